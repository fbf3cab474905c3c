// The text-file trade bills (see text_file_bills.h).
#include "layouts/outgoing/text_file_bills.h"

#include <functional>
#include <utility>
#include <vector>

#include "host/forms/nota_faturada.h"
#include "layouts/common/layout_query.h"
#include "layouts/common/port_file_report.h"
#include "layouts/common/print_run.h"
#include "platform/print/rdprint.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"

// Turns the rows of Q_Impressao_Duplicata into bills of fixed height and sends them as one report,
// marking titles in a later step. The two print functions share one print-run kind and differ in
// the callback that opens the query and in whether titles are marked. For each row the amount in
// words is stored on the form first, and the pieces of the plan read it back from there. Row keys
// are collected while the cursor moves, so the marking works from that list and not from the
// query.
bool CargaZivuduru(TF_Nota_Faturada& form) {
  TQuery& cursor = *form.Q_Nota_Fiscal;
  if (!cursor.Active() || cursor.IsEmpty()) return false;
  TQuery& verifica = *form.Q_VerificaZivuduru;
  verifica.Close();
  verifica.ParamByName("SEQUENCIAL_ROMANEIO")->SetValue(cursor.FieldByName("SEQUENCIAL_ROMANEIO")->Value());
  verifica.Open();
  return verifica.FieldByName("QUANTIDADE")->AsFloat() > 0;
}

namespace {

const char kEsc = 27;
const char* const kFimLinha = "\r\n";
const char* const kPortaDuplicata = "PRN";

// The selection of Pimbrosk and Mervanti on the form's base trade-bill SQL.
void AbreSelecao(TF_Nota_Faturada& form) {
  TQuery& titulos = *form.Q_Impressao_Duplicata;
  titulos.Close();
  // The fragment starts with "and", so the base text must end inside a WHERE clause and with white
  // space. The invoice keys come from the table, which must be filled beforehand. Titles of one
  // invoice have no fixed order among themselves.
  titulos.SQL().SetText(form.SQLBaseDuplicata +
                        "and nf.sequencial_nota_saida in ( SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0) "
                        "\norder by nf.nota_saida");
  titulos.Open();
}

// A delivery of commission-3 agents bills the invoices themselves: when the
// selection has no title, the rows of Q_Duplicata_Zivuduru are read. The
// form's base SQL is the host's again afterwards.
void SelecionaTitulos(TF_Nota_Faturada& form) {
  AbreSelecao(form);
  if (!form.Q_Impressao_Duplicata->IsEmpty() || !CargaZivuduru(form)) return;
  const std::string base = form.SQLBaseDuplicata;
  form.SQLBaseDuplicata = form.Q_Duplicata_Zivuduru->SQL().Text();
  // AbreSelecao takes its text from the form, so the substitute has to be placed there. A failed
  // open restores the base before rethrowing, or later selections would start from the wrong
  // statement.
  try {
    AbreSelecao(form);
  } catch (...) {
    form.SQLBaseDuplicata = base;
    throw;
  }
  form.SQLBaseDuplicata = base;
}

// The amount in words in three lines of 90 characters.
const TCorteExtenso kCorteExtenso = {.tamanho = 90, .linhas = 3};

// Works in two switches: literals and amounts in words are answered first, because they have no
// column and the field lookup below must not run for them.
std::string TextoPeca(TF_Nota_Faturada& form, const TQuery& titulos, const TPedacoDuplicata& p) {
  switch (p.peca) {
    case TPecaDuplicata::Literal:
      return p.fonte;
    case TPecaDuplicata::Extenso: {
      const std::string& linha =
          p.linha_extenso == 1 ? form.ExtensoLinha1 : p.linha_extenso == 2 ? form.ExtensoLinha2 : form.ExtensoLinha3;
      return UpperCase(linha);
    }
    default:
      break;
  }
  const TField* campo = titulos.FieldByName(p.fonte);
  switch (p.peca) {
    case TPecaDuplicata::Data:
      return campo->IsNull() ? std::string() : FormatDateTime("dd/mm/yyyy", campo->AsDateTime());
    case TPecaDuplicata::Numero:
      return FormatFloat("000000", campo->AsFloat());
    case TPecaDuplicata::Valor:
      return FormatFloat("###,###,##0.00", campo->AsFloat());
    case TPecaDuplicata::TextoAparado:
      return Trim(campo->AsString());
    case TPecaDuplicata::Ajustado: {
      // The width counts code points, not UTF-8 bytes: "São" at width 5 gets two blanks although
      // it takes four bytes. The resize both pads and cuts, and a width left at 0 gives an empty
      // text.
      std::vector<char32_t> cps = StringToCodePoints(Trim(campo->AsString()));
      cps.resize(static_cast<size_t>(p.largura), U' ');
      return CodePointsToString(cps);
    }
    default:
      return campo->AsString();
  }
}

}  // namespace

void GuardaExtenso(TF_Nota_Faturada& form, double valor, const TCorteExtenso& corte) {
  TExtensoCortado cortado = CortaExtenso(*form.Extenso1, valor, corte);
  form.ValorExtenso = std::move(cortado.texto);
  // The checked access throws if the cut gives fewer than three lines, so `corte` must yield at
  // least three.
  form.ExtensoLinha1 = std::move(cortado.linhas.at(0));
  form.ExtensoLinha2 = std::move(cortado.linhas.at(1));
  form.ExtensoLinha3 = std::move(cortado.linhas.at(2));
}

std::string TextoDuplicata(TF_Nota_Faturada& form, const TQuery& titulos,
                           const std::vector<TLinhaDuplicata>& plano) {
  GuardaExtenso(form, titulos.FieldByName("valor")->AsFloat(), kCorteExtenso);
  std::vector<std::string> linhas(kLinhasDuplicata);
  // The braces make a string of the two characters 27 and 15; parentheses would make 27 copies of
  // character 15.
  linhas[0] = std::string{kEsc, 15};
  for (const TLinhaDuplicata& linha : plano) {
    std::string texto;
    // Blanks count from the end of the previous piece, not from the margin: 5 blanks, "000123" and
    // 2 blanks put the next piece at column 14. A piece of varying length therefore shifts those
    // after it.
    for (const TPedacoDuplicata& p : linha.pedacos)
      texto += std::string(p.brancos, ' ') + TextoPeca(form, titulos, p);
    linhas.at(linha.linha - 1) = TranslitForPrinter(texto);
  }
  std::string bytes;
  for (const std::string& l : linhas) bytes += l + kFimLinha;
  return bytes;
}

// The condition on 'G' leaves titles in another state alone, so running it again on a marked title
// changes nothing.
std::string TextoMarcaDuplicata() {
  return "UPDATE korva_fin.titulo_receber tr                                 "
         "   SET tr.situacao_duplicata = 'I'                               "
         " WHERE tr.sequencial_titulo_receber = :p_sequencial_titulo_receber "
         "   AND tr.situacao_duplicata = 'G'                               ";
}

void MarcaDuplicatas(const std::vector<TGravacaoPendente>& titulos) {
  for (const TGravacaoPendente& titulo : titulos) {
    auto marcacao = QueryDoLayout(TextoMarcaDuplicata());
    marcacao->ParamByName("p_sequencial_titulo_receber")->SetAsFloat(titulo.chave);
    marcacao->ExecSQL();
  }
}

namespace {

// The bills of the rows of Q_Impressao_Duplicata as a kind of the print run:
// one byte report for the selection (an empty one sends nothing), each title
// marked, when `marca`, once the port took the report.
class TDuplicatasArquivo : public TTipoDocumento {
 public:
  // The plan is held by reference and must outlive the print run; the selection callback is owned.
  TDuplicatasArquivo(TF_Nota_Faturada& form, const std::vector<TLinhaDuplicata>& plano, bool marca,
                     std::function<void()> seleciona)
      : form_(form), titulos_(*form.Q_Impressao_Duplicata), plano_(plano), marca_(marca),
        seleciona_(std::move(seleciona)) {}

  void AbreSelecao() override {
    seleciona_();
    titulos_.First();
  }
  bool Fim() const override { return titulos_.Eof(); }
  void Proximo() override { titulos_.Next(); }
  // A row without a title (an invoice billed itself) marks nothing.
  bool Grava(const TRDprint&) override { return marca_ && !Chave().IsNull(); }
  TNumeroDocumento Numera(TNumerador&, bool) override { return {}; }
  void ImprimePagina(TDocumentoEmImpressao& duplicata) override {
    duplicata.arquivo->Escreve(TextoDuplicata(form_, titulos_, plano_));
  }
  void GravaDocumento(const TNumeroDocumento&) override {}
  // Takes the key while the cursor is still on the row, since GravaPendentes runs after it has
  // moved on.
  TGravacaoPendente Pendente(const TNumeroDocumento&) override { return {Chave().AsFloat()}; }
  void GravaPendentes(const std::vector<TGravacaoPendente>& gravacoes, bool) override {
    MarcaDuplicatas(gravacoes);
  }

 private:
  const TField& Chave() const { return *titulos_.FieldByName("sequencial_titulo_receber"); }

  TF_Nota_Faturada& form_;
  TQuery& titulos_;
  const std::vector<TLinhaDuplicata>& plano_;
  // When false, Grava answers without reading the key column.
  bool marca_;
  std::function<void()> seleciona_;
};

void EnviaDuplicatas(TF_Nota_Faturada& form, const std::vector<TLinhaDuplicata>& plano, const std::string& layout,
                     bool marca, std::function<void()> seleciona) {
  TDuplicatasArquivo tipo(form, plano, marca, std::move(seleciona));
  TRelatorioArquivo arquivo(kPortaDuplicata, layout, std::string{kEsc, 18} + kFimLinha);  // out of condensed mode
  TExecucaoImpressao execucao;
  execucao.arquivo = &arquivo;
  execucao.setup = false;
  execucao.relatorio = TRelatorioImpressao::PrimeiroDocumento;
  execucao.gravacao = TMomentoGravacao::AposRelatorio;
  ImprimeDocumentos(tipo, execucao);
}

}  // namespace

void ImprimeDuplicatasArquivo(TF_Nota_Faturada& form, const std::vector<TLinhaDuplicata>& plano,
                              const std::string& layout) {
  EnviaDuplicatas(form, plano, layout, /*marca=*/true, [&] { SelecionaTitulos(form); });
}

void ImprimeDuplicatasArquivoSemMarca(TF_Nota_Faturada& form, const std::vector<TLinhaDuplicata>& plano,
                                      const std::string& layout, const std::string& sql) {
  // The given statement replaces the text whole, with no invoice filter added. It must supply
  // "valor", which TextoDuplicata reads for every row, besides the columns of the plan.
  EnviaDuplicatas(form, plano, layout, /*marca=*/false, [&] {
    TQuery& titulos = *form.Q_Impressao_Duplicata;
    titulos.Close();
    titulos.SQL().SetText(sql);
    titulos.Open();
  });
}
