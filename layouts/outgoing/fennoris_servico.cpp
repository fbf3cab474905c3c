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
#include "layouts/common/paging.h"
#include "layouts/common/print_run.h"
#include "layouts/common/print_fields.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

const char* const kValor = "###,###,##0.00";
using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
// Past the body's last line a row goes to a continuation page of the
// invoice, with the header again (look-ahead break).
const TPaginacao kPaginacao = {.politica = TPoliticaPaginacao::QuebraAntecipada,
                               .primeira_linha = 22,
                               .ultima_linha = 45};

// The header of every page: the nature (30 columns, blank-filled) and the
// issue date ("dd/mm/yyyy") at their places, then the table.
const TPos kNatureza = {13, 2}, kEmissao = {13, 60};
const std::vector<TCampoNota> kCabecalho = {
    {"Operation code", 13, 42, F::Texto, "CODIGO_NATUREZA_OPERACAO"},
    {"Invoice number", 13, 140, F::Texto, "NOTA_SAIDA", "", 0, Comp17},
    {"Customer", 16, 13, F::Texto, "NOME_CLIENTE"},
    {"Address", 17, 13, F::Texto, "ENDERECO_CLIENTE"},
    {"City", 17, 100, F::Texto, "CIDADE_CLIENTE"},
    {"State", 17, 150, F::Texto, "UF_CLIENTE"},
    {"CNPJ or CPF", 18, 13, F::CgcCpf, "CNPJ_CLIENTE"},
    {"State registration", 18, 75, F::Texto, "INSCRICAO_ESTADUAL_CLIENTE"},
};

// An item row: code and quantity (when not 0), the description in pieces of
// 84 (at most 4) on consecutive lines, then the unit price and the total on
// the description's last line.
const std::vector<TCampoNota> kItemInicio = {
    {"Product code", L, 1, F::Texto, "CODIGO_PRODUTO"},
    {"Quantity (when not 0)", L, 20, F::ValorNaoZero, "QUANTIDADE", "00#.###", 7},
};
constexpr int kColunaDescricao = 31;
const std::vector<TCampoNota> kItemFim = {
    {"Unit price", L, 124, F::Valor, "VALOR_UNITARIO", kValor, 10},
    {"Item total", L, 150, F::Valor, "VALOR_TOTAL", kValor, 10},
};

// The body observation from line 47 (or the line after the items), pieces of
// 140 (at most 3) cut at carriage returns, from column 2.
constexpr int kLinhaObservacao = 47, kColunaObservacao = 2;
// The taxes and the total from line 54 (or the line after the observation).
constexpr int kLinhaTributos = 54;
const std::vector<TCampoNota> kTributos = {
    {"ISS base", L, 30, F::Valor, "BASE_CALCULO", kValor, 7},
    {"ISS rate", L, 48, F::Valor, "ALIQUOTA", "00#.###", 7},
    {"ISS", L, 79, F::Valor, "IMPOSTO_DEBITADO", kValor, 10},
};
const TCampoNota kTotal = {"Invoice total", L, 150, F::Valor, "VALOR_TOTAL", kValor, 10};

// The service-invoice kind: the host's selection, each invoice printed with
// the number it has; its electronic-invoice record is marked in the host's
// transaction once its page is placed.
class TNotaServico : public TTipoDocumento {
 public:
  TNotaServico(TF_Nota_Avulsa& form, TRDprint& impressora)
      : nota_(*form.Q_NotaSaida), itens_(*form.Q_Itens), tributacao_(*form.Q_Tributacao),
        imp_(impressora), quebra_(kPaginacao.QuebraAntecipada([this] { NovaPagina(); })) {}

  void AbreSelecao() override {
    nota_.Close();
    nota_.Open();
    nota_.First();
  }
  bool Fim() const override { return nota_.Eof(); }
  void Proximo() override { nota_.Next(); }
  void FechaSelecao() override { nota_.Close(); }
  bool Grava(const TRDprint&) override { return true; }
  TNumeroDocumento Numera(TNumerador&, bool) override {
    return {nota_.FieldByName("NOTA_SAIDA")->AsFloat(), TResultadoNumero::Numerado};
  }
  void ImprimePagina(TDocumentoEmImpressao&) override {
    ImprimeCabecalho();
    ImprimeItens();
    ImprimeObservacao();
    ImprimeTributos();
  }
  void GravaDocumento(const TNumeroDocumento&) override { MarcaNotaEletronica(); }

 private:
  void NovaPagina() {
    if (!nota_.Eof()) imp_.ProximaPagina();
    ImprimeCabecalho();
  }

  void ImprimeCabecalho() {
    imp_.Imp(kNatureza.linha, kNatureza.coluna, AlinhaEsquerda(Texto("DESCRICAO_NATUREZA_OPERACAO"), 30));
    imp_.Imp(kEmissao.linha, kEmissao.coluna,
             FormatDateTime("dd/mm/yyyy", nota_.FieldByName("DATA_EMISSAO")->AsDateTime()));
    TFonteCampos fonte;
    fonte.dados = &nota_;
    fonte.tipo_pessoa.assign(1, Texto("TIPO_PESSOA") == "J" ? 'J' : 'F');
    ImprimeCampos(imp_, kCabecalho, fonte);
  }

  void ImprimeItens() {
    AbreDaNota(itens_, "SEQUENCIAL_NOTA_SAIDA", Sequencial());
    linha_ = quebra_.PrimeiraLinha();
    TFonteCampos fonte;
    fonte.dados = &itens_;
    for (itens_.First(); !itens_.Eof(); itens_.Next()) {
      const std::string descricao =
          JuntaLinhas(LimpaTextoImpressao(itens_.FieldByName("DESCRICAO")->AsString()));
      imp_.Imp(linha_, kItemInicio[0].coluna, AlinhaDireita(itens_.FieldByName("CODIGO_PRODUTO")->AsString(), 7));
      ImprimeCampos(imp_, {kItemInicio[1]}, fonte, linha_);
      bool primeira = true;
      for (const std::string& pedaco : PedacosDoTexto(descricao, 84, 4)) {
        if (!primeira) linha_ = quebra_.Linha(linha_ + 1);
        primeira = false;
        imp_.Imp(linha_, kColunaDescricao, pedaco);
      }
      ImprimeCampos(imp_, kItemFim, fonte, linha_);
      linha_ = quebra_.Linha(linha_ + 1);
    }
    itens_.Close();
  }

  void ImprimeObservacao() {
    if (linha_ < kLinhaObservacao) linha_ = kLinhaObservacao;
    const TField* corpo = nota_.FieldByName("OBSERVACOES_CORPO");
    if (corpo->IsNull()) return;
    int linha = linha_;
    for (const std::string& pedaco : PedacosDoTexto(corpo->AsString(), 140, 3)) {
      linha = ImprimeTextoCorpo(imp_, pedaco, kColunaObservacao, linha, [&linha] { return ++linha; });
      ++linha;  // the next piece starts on the line after this one's last
    }
    linha_ = linha;
  }

  void ImprimeTributos() {
    if (linha_ < kLinhaTributos) linha_ = kLinhaTributos;
    AbreDaNota(tributacao_, "SEQUENCIAL_NOTA_SAIDA", Sequencial());
    // An invoice without its taxation row prints the empty query's values.
    TFonteCampos fonte;
    fonte.dados = &tributacao_;
    ImprimeCampos(imp_, kTributos, fonte, linha_);
    tributacao_.Close();
    fonte.dados = &nota_;
    ImprimeCampos(imp_, {kTotal}, fonte, linha_);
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
  TQuebraAntecipada quebra_;
  int linha_ = 0;
};

}  // namespace

void impressao_nota_saida_avulsa_servico_Fennoris(TF_Nota_Avulsa* form, TRDprint* impressora) {
  if (form == nullptr || impressora == nullptr)
    throw Exception("Formulário ou impressora não informados para a nota de serviço.");
  TExecucaoImpressao execucao;
  execucao.impressora = impressora;
  execucao.relatorio = TRelatorioImpressao::Execucao;  // one job for the selection
  execucao.recusa_saida = "A nota não foi impressa.";
  execucao.folha = {64, 165, Oito, S20cpp, /*define_lpp_pitch=*/true, /*usa_gerenciador=*/true};
  execucao.paginacao = kPaginacao;
  TNotaServico notas(*form, *impressora);
  ImprimeDocumentos(notas, execucao);
}
