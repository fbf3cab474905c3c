// Trade bill Zulmaret on the host's RDPrintDup: the titles of the selection
// (CHAVE 2), the special conditions asked once per form, the rural producer
// of a point-of-sale sale in place of the customer's address, the title's
// observations a line each; a title is marked printed only once its job was
// accepted.
#include <memory>
#include <string>
#include <vector>

#include "core/dbhelpers/text_routines.h"
#include "host/forms/nota_faturada.h"
#include "layouts/common/layout_query.h"
#include "layouts/common/print_fields.h"
#include "layouts/outgoing/duplicatas_rdprintdup.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "layouts/outgoing/text_file_bills.h"
#include "platform/forms/input_box.h"

namespace {

using F = TFormatoCampo;
// Fills the row place in kObservacao, whose row is not fixed in the table but passed as `linha`
// when a note prints.
constexpr int L = kLinhaCorrente;

// The bill being placed: its title, the producer of its sale (if any) and
// the commercial-agreement mark.
struct TDuplicataZulmaret {
  // The struct holds references and is filled by position in ImprimePagina, so the order of its
  // members matters and it must not outlive that call.
  const TF_Nota_Faturada& form;
  const TQuery& titulo;
  // May hold no row; DoProdutor tests for that before reading it.
  const TQuery& produtor;
  // Empty when the title has no agreement.
  std::string acordo;

  TDateTime Emissao() const { return titulo.FieldByName("data_emissao")->AsDateTime(); }
  // The producer's column when it has a value, else the title's.
  std::string DoProdutor(const char* campo_produtor, const char* campo_titulo) const {
    // Without a producer row no column is read and the value counts as blank.
    const std::string valor = produtor.IsEmpty() ? std::string() : TextoTitulo(produtor, campo_produtor);
    // The choice is made column by column: a producer with a city but a blank postal code prints
    // its own city and the title's postal code.
    return Trim(valor).empty() ? TextoTitulo(titulo, campo_titulo) : valor;
  }
};
using D = TDuplicataZulmaret;

std::string Mes(const D& d) { return MesEmMaiusculas(d.Emissao()); }
std::string Ano(const D& d) { return FormatDateTime("yyyy", d.Emissao()); }
// The rebate with the agreement mark; without one, the discount and its date.
std::string Abatimento(const D& d) {
  const double abatimento = ValorTitulo(d.titulo, "abatimento");
  // A rebate of 50 gives "R$ ", the amount with two decimals, a space and the mark; with zero the
  // field stays blank.
  return abatimento > 0 ? "R$ " + FormatFloat(",0.00", abatimento) + " " + d.acordo : "";
}
// Keeps rebate and discount apart, since they share row 13 at columns 36 and 38. With rebate 10
// and discount 5 only the rebate prints; with 0 and 5 the discount and its date do.
bool ComDesconto(const D& d) {
  return ValorTitulo(d.titulo, "abatimento") <= 0 && ValorTitulo(d.titulo, "desconto") > 0;
}
std::string Desconto(const D& d) {
  return ComDesconto(d) ? FormatFloat(",0.00", ValorTitulo(d.titulo, "desconto")) : "";
}
std::string DataDesconto(const D& d) { return ComDesconto(d) ? TextoTitulo(d.titulo, "data_desconto") : ""; }
// The text that PerguntaCondicoesEspeciais left on the form, the same for each title of the run.
std::string Condicoes(const D& d) { return d.form.CondicoesEspeciais; }
std::string Endereco(const D& d) { return d.DoProdutor("endereco", "endereco"); }
// The title's city comes under the alias descricao in kTitulosZulmaret.
std::string Cidade(const D& d) { return d.DoProdutor("cidade", "descricao"); }
std::string Cep(const D& d) { return d.DoProdutor("cep", "cep"); }
std::string Uf(const D& d) { return d.DoProdutor("uf", "uf") + " "; }
// The two sources name this column differently: inscricao_produtor for the producer,
// inscricao_estadual for the customer.
std::string Inscricao(const D& d) { return d.DoProdutor("inscricao_produtor", "inscricao_estadual"); }

// The bill, in the order it prints (a later text wins where two meet).
const std::vector<TCampoPagina<D>> kDuplicata = {
    Calculado("Issue date in words", 7, 56, &EmissaoPorExtensoDe<D>),
    Calculado("Issue month", 9, 7, &Mes),
    Calculado("Issue year", 9, 22, &Ano),
    {{"Title number", 11, 29, F::Texto, "numero_titulo", "", 0, Comp17}},
    {{"Currency", 11, 38, F::Literal, "R$"}},
    {{"Amount", 11, 41, F::Valor, "valor", ",0.00", 10}},
    {{"Title number (order)", 11, 53, F::Texto, "numero_titulo", "", 0, Comp17}},
    Calculado("Due date", 11, 62, &VencimentoDe<D>, Comp12),
    Calculado("Rebate", 13, 36, &Abatimento, Comp17),
    Calculado("Discount", 13, 38, &Desconto),
    Calculado("Discount date", 13, 60, &DataDesconto),
    Calculado("Special conditions", 14, 38, &Condicoes, Comp17),
    {{"Customer", 15, 39, F::Texto, "razao_social"}},
    Calculado("Address", 16, 39, &Endereco),
    Calculado("City", 17, 39, &Cidade),
    Calculado("Postal code", 17, 66, &Cep, Comp17),
    Calculado("State", 17, 77, &Uf, Comp17),
    {{"Payment place", 18, 39, F::Corta, "praca_pagamento", "", 70, Comp17}},
    {{"Collection district", 19, 39, F::Corta, "bairro_cobranca", "", 50, Comp17}},
    Calculado("Tax number", 20, 39, &CgcCpfDe<D>, Comp17),
    Calculado("State registration", 20, 66, &Inscricao, Comp17),
    Calculado("Amount in words 1", 22, 38, &ExtensoDe<1, D>),
    Calculado("Amount in words 2", 23, 38, &ExtensoDe<2, D>),
    Calculado("Amount in words 3", 24, 38, &ExtensoDe<3, D>),
    {{"Invoice exit day", 31, 29, F::Texto, "nota_dia_saida"}},
    {{"Collection kind", 32, 29, F::Texto, "descricao_especie_cobranca"}},
    {{"Agent", 33, 29, F::Corta, "representante", "", 36, 0, "REPRESENTANTE.: "}},
};
// A row of the title's observations a line, the first on kLinhaObservacoes.
const int kLinhaObservacoes = 13;
// These notes stand in columns 2 to 17, left of the bill's own fields, which from row 13 down
// start at column 29 or later. The columns come from kObservacaoTitulo, and the fourth is printed
// as an amount.
const std::vector<TCampoNota> kObservacao = {
    {"Observation 1", L, 2, F::Texto, "observacao1"},
    {"Observation 2", L, 5, F::Texto, "observacao2"},
    {"Observation 3", L, 13, F::Texto, "observacao3"},
    {"Observation 4", L, 17, F::Valor, "observacao4", "0.00", 10},
};

void PerguntaCondicoesEspeciais(TF_Nota_Faturada& form) {
  if (form.CondicoesEspeciaisInformadas) return;
  const std::string resposta = InputBox("Condições Especiais", "", "5,00%");
  // The answer "5,00%" gives "APOS VCTO COBRAR COMIS.DE PERMANEN.DE 5,00% AO MES"; a blank answer
  // leaves no text at all.
  form.CondicoesEspeciais =
      Trim(resposta).empty() ? std::string() : "APOS VCTO COBRAR COMIS.DE PERMANEN.DE " + resposta + " AO MES";
  // Set after a blank answer too, so that choosing no conditions is not asked about again.
  form.CondicoesEspeciaisInformadas = true;
}

// The titles of the selection, each marked printed once its job was accepted.
class TDuplicatasZulmaret : public TTipoDocumento {
 public:
  explicit TDuplicatasZulmaret(TF_Nota_Faturada& form) : form_(form), titulos_(*form.Q_Impressao_Duplicata) {}

  // Must run before any page: it gives the observation query its statement and creates the
  // producer query. Both are only opened later, title by title, in ImprimePagina.
  void AbreSelecao() override {
    titulos_.Close();
    titulos_.SQL().SetText(kTitulosZulmaret);
    titulos_.Open();
    form_.Q_Titulo_Observacao->Close();
    form_.Q_Titulo_Observacao->SQL().SetText(kObservacaoTitulo);
    produtor_ = QueryDoLayout(kProdutorTitulo);
    titulos_.First();
  }
  bool Fim() const override { return titulos_.Eof(); }
  void Proximo() override { titulos_.Next(); }
  // Works out what depends on the current title before its page prints; acordo_ is then handed to
  // the bill in ImprimePagina.
  void PreparaDocumento(TRDprint&) override {
    auto acordo = QueryDoLayout(kAcordoTitulo);
    acordo->ParamByName("p_sequencial_titulo_receber")->SetAsFloat(Chave());
    acordo->Open();
    // The statement is a bare COUNT, which returns one row even when nothing matches, so the field
    // can be read without testing for an empty result.
    acordo_ = acordo->FieldByName("quantidade")->AsFloat() > 0 ? "REF. ACORDO COMERCIAL" : "";
    GuardaExtenso(form_, ValorTitulo(titulos_, "valor"), kCorteExtensoDuplicata);
  }
  bool Grava(const TRDprint&) override { return true; }
  // The bill prints the title's own numero_titulo, so no number is drawn.
  TNumeroDocumento Numera(TNumerador&, bool) override { return {}; }
  void ImprimePagina(TDocumentoEmImpressao& duplicata) override {
    // The producer must be reopened before the fields print, or the address would be that of the
    // previous title's sale.
    Reabre(*produtor_, "p_sequencial_titulo_receber");
    ImprimeCamposPagina(duplicata.impressora, kDuplicata, {form_, titulos_, *produtor_, acordo_}, {&titulos_, 0, ""});
    TQuery& observacoes = *form_.Q_Titulo_Observacao;
    Reabre(observacoes, "sequencial_titulo_receber");
    int linha = kLinhaObservacoes;
    // Three observations land on rows 13, 14 and 15; a title without any prints none.
    for (observacoes.First(); !observacoes.Eof(); observacoes.Next(), ++linha)
      ImprimeCampos(duplicata.impressora, kObservacao, {&observacoes, 0, ""}, linha);
  }
  void GravaDocumento(const TNumeroDocumento&) override {}
  // Takes the key while the cursor is still on this title, because the marking happens later, when
  // titulos_ may have moved on.
  TGravacaoPendente Pendente(const TNumeroDocumento&) override { return {Chave()}; }
  void GravaPendentes(const std::vector<TGravacaoPendente>& gravacoes, bool) override {
    MarcaDuplicatas(gravacoes);
  }

 private:
  // Reads the row under the cursor, so its result changes with each Proximo.
  double Chave() const { return ValorTitulo(titulos_, "sequencial_titulo_receber"); }
  // `query` opened again for the current title.
  void Reabre(TQuery& query, const char* parametro) {
    // Closed first so that Open runs the statement again with the new key. The parameter's name is
    // passed in because the two statements spell it differently, one with the prefix p_ and one
    // without.
    query.Close();
    query.ParamByName(parametro)->SetAsFloat(Chave());
    query.Open();
  }

  TF_Nota_Faturada& form_;
  TQuery& titulos_;
  // Null until AbreSelecao has run.
  std::unique_ptr<TQuery> produtor_;
  std::string acordo_;
};

}  // namespace

void impressao_duplicata_zulmaret(TF_Nota_Faturada* form) {
  // Asked before the run starts, since Condicoes reads the answer from the form while the pages
  // print.
  PerguntaCondicoesEspeciais(*form);
  TDuplicatasZulmaret duplicatas(*form);
  // With AposRelatorio the keys gathered by Pendente are what GravaPendentes marks.
  ImprimeDocumentos(duplicatas, ExecucaoDuplicata(*form, TMomentoGravacao::AposRelatorio));
}
