// Layout Fennoris (service invoices): the selected loose service invoices on
// the plant's pre-printed ISS form, 64 lines x 165 columns at 8 lines per inch
// and 20 cpi, one job for the selection, one page or more per invoice. It
// prints the number each invoice has, reads only Q_NotaSaida, Q_Itens and
// Q_Tributacao of the host's form, and marks the electronic-invoice record
// "A" in the host's transaction (no COMMIT here). An error or a cancelled
// setup discards the open report: nothing half-printed reaches the printer.
#include "layouts/outgoing/outgoing_layouts.h"

#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_avulsa.h"
#include "layouts/common/body_text.h"
#include "layouts/common/layout_query.h"
#include "layouts/common/print_fields.h"
#include "layouts/common/layout_query.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

const char* const kValor = "###,###,##0.00";
constexpr int kUltimaLinhaCorpo = 45;  // past it, the items go on on a new page
constexpr int kPrimeiraLinhaItem = 22;

class TNotaServico {
 public:
  TNotaServico(TF_Nota_Avulsa& form, TRDprint& impressora)
      : nota_(*form.Q_NotaSaida), itens_(*form.Q_Itens), tributacao_(*form.Q_Tributacao),
        imp_(impressora) {}

  void Imprime() {
    continuacao_ = false;
    linha_ = 55;
    ImprimeCabecalho();
    continuacao_ = true;
    ImprimeItens();
    ImprimeObservacao();
    ImprimeTributos();
    MarcaNotaEletronica();
  }

 private:
  // Acts only past the body's last line: a continuation page of the invoice
  // starts with a new page; the header goes on it and the items restart.
  void ImprimeCabecalho() {
    if (linha_ <= kUltimaLinhaCorpo) return;
    if (continuacao_ && !nota_.Eof()) imp_.ProximaPagina();
    imp_.Imp(13, 2, AlinhaEsquerda(Texto("DESCRICAO_NATUREZA_OPERACAO"), 30));
    imp_.Imp(13, 42, Texto("CODIGO_NATUREZA_OPERACAO"));
    imp_.Imp(13, 60, FormatDateTime("dd/mm/yyyy", nota_.FieldByName("DATA_EMISSAO")->AsDateTime()));
    imp_.ImpF(13, 140, Texto("NOTA_SAIDA"), Comp17);
    imp_.Imp(16, 13, Texto("NOME_CLIENTE"));
    imp_.Imp(17, 13, Texto("ENDERECO_CLIENTE"));
    imp_.Imp(17, 100, Texto("CIDADE_CLIENTE"));
    imp_.Imp(17, 150, Texto("UF_CLIENTE"));
    imp_.Imp(18, 13, FormataCgcCpf(Texto("TIPO_PESSOA") == "J" ? "J" : "F", Texto("CNPJ_CLIENTE")));
    imp_.Imp(18, 75, Texto("INSCRICAO_ESTADUAL_CLIENTE"));
    linha_ = kPrimeiraLinhaItem;
  }

  void ImprimeItens() {
    AbreDaNota(itens_, "SEQUENCIAL_NOTA_SAIDA", Sequencial());
    linha_ = kPrimeiraLinhaItem;
    for (itens_.First(); !itens_.Eof(); itens_.Next()) {
      const std::string descricao =
          JuntaLinhas(LimpaTextoImpressao(itens_.FieldByName("DESCRICAO")->AsString()));
      imp_.Imp(linha_, 1, AlinhaDireita(itens_.FieldByName("CODIGO_PRODUTO")->AsString(), 7));
      const double quantidade = itens_.FieldByName("QUANTIDADE")->AsFloat();
      if (quantidade != 0) imp_.Imp(linha_, 20, AlinhaDireita(FormatFloat("00#.###", quantidade), 7));
      bool primeira = true;
      for (const std::string& pedaco : PedacosDoTexto(descricao, 84, 4)) {
        if (!primeira) {
          ++linha_;
          ImprimeCabecalho();
        }
        primeira = false;
        imp_.Imp(linha_, 31, pedaco);
      }
      imp_.Imp(linha_, 124, ValorAlinhado(kValor, itens_.FieldByName("VALOR_UNITARIO")->AsFloat(), 10));
      imp_.Imp(linha_, 150, ValorAlinhado(kValor, itens_.FieldByName("VALOR_TOTAL")->AsFloat(), 10));
      ++linha_;
      ImprimeCabecalho();
    }
    itens_.Close();
  }

  void ImprimeObservacao() {
    if (linha_ < 47) linha_ = 47;
    const TField* corpo = nota_.FieldByName("OBSERVACOES_CORPO");
    if (corpo->IsNull()) return;
    int linha = linha_;
    for (const std::string& pedaco : PedacosDoTexto(corpo->AsString(), 140, 3)) {
      linha = ImprimeTextoCorpo(imp_, pedaco, 2, linha, [&linha] { return ++linha; });
      ++linha;  // the next piece starts on the line after this one's last
    }
    linha_ = linha;
  }

  void ImprimeTributos() {
    if (linha_ < 54) linha_ = 54;
    AbreDaNota(tributacao_, "SEQUENCIAL_NOTA_SAIDA", Sequencial());
    // An invoice without its taxation row prints the empty query's values.
    const auto valor = [&](const char* campo) { return tributacao_.FieldByName(campo)->AsFloat(); };
    imp_.Imp(linha_, 30, AlinhaDireita(FormatFloat(kValor, valor("BASE_CALCULO")), 7));
    imp_.Imp(linha_, 48, AlinhaDireita(FormatFloat("00#.###", valor("ALIQUOTA")), 7));
    imp_.Imp(linha_, 79, AlinhaDireita(FormatFloat(kValor, valor("IMPOSTO_DEBITADO")), 10));
    tributacao_.Close();
    imp_.Imp(linha_, 150, ValorAlinhado(kValor, nota_.FieldByName("VALOR_TOTAL")->AsFloat(), 10));
  }

  void MarcaNotaEletronica() {
    auto query = QueryDoLayout(
        " UPDATE korva_nfe.nota_fiscal t\n    SET t.situacao = 'A' \n"
        "  WHERE t.id_nota_fiscal in (  SELECT s.id_nota_fiscal \n"
        "                                 FROM korva_mat.nota_saida s  \n"
        "                                WHERE s.sequencial_nota_saida = :sequencial_nota_saida ) ");
    query->ParamByName("sequencial_nota_saida")->SetAsFloat(Sequencial());
    query->ExecSQL();
  }

  std::string Texto(const char* campo) const { return nota_.FieldByName(campo)->AsString(); }
  double Sequencial() const { return nota_.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsFloat(); }

  TQuery& nota_;
  TQuery& itens_;
  TQuery& tributacao_;
  TRDprint& imp_;
  int linha_ = 0;
  bool continuacao_ = false;
};

}  // namespace

void impressao_nota_saida_avulsa_servico_Fennoris(TF_Nota_Avulsa* form, TRDprint* impressora) {
  if (form == nullptr || impressora == nullptr)
    throw Exception("Formulário ou impressora não informados para a nota de serviço.");
  TRDprint& imp = *impressora;
  imp.TamanhoQteLinhas = 64;
  imp.TamanhoQteColunas = 165;
  imp.TamanhoQteLPP = Oito;
  imp.FonteTamanhoPadrao = S20cpp;
  imp.UsaGerenciadorImpr = true;
  imp.Abrir();
  if (!imp.Setup()) throw EAbort();  // the component discarded the report
  TRDprintReportGuard descarte(imp);  // an error leaves no open report behind
  TQuery& notas = *form->Q_NotaSaida;
  notas.Close();
  notas.Open();
  notas.First();
  TNotaServico nota(*form, imp);
  while (!notas.Eof()) {
    nota.Imprime();
    notas.Next();
    if (!notas.Eof()) imp.ProximaPagina();
  }
  notas.Close();
  imp.Fechar();
}
