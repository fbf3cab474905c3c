// Trade bill Senquiro on the host's RDPrintDup: the titles of the selected
// invoices (CHAVE 1) in the currency of each title's index, refused before
// anything prints when an index has no value; nothing is written back.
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
#include "platform/rtl/exceptions.h"

namespace {

using F = TFormatoCampo;

// The factor of the current title: 1 in reais (no index, or the index
// "REAL"), else the value of its index at the invoice's issue date; an index
// without a value is refused.
double FatorTitulo(const TQuery& titulo) {
  const TField* chave = titulo.FindField("sequencial_titulo_receber");
  if (chave == nullptr || chave->IsNull()) return 1;
  auto indice = QueryDoLayout(kIndiceTitulo);
  indice->ParamByName("p_sequencial_titulo_receber")->SetAsFloat(chave->AsFloat());
  indice->Open();
  if (indice->IsEmpty() || indice->FieldByName("codigo_indice")->IsNull() ||
      UpperCase(Trim(indice->FieldByName("descricao")->AsString())) == "REAL")
    return 1;
  if (indice->FieldByName("valor_indice")->IsNull())
    throw Exception("O índice " + indice->FieldByName("codigo_indice")->AsString() + " do título " +
                    TextoTitulo(titulo, "numero_titulo") + " não tem valor em " +
                    indice->FieldByName("data_emissao")->AsString() + ". Nenhuma duplicata foi impressa.");
  return indice->FieldByName("valor_indice")->AsFloat();
}

// A column of the Senquiro rows, or of the invoice rows of the Zivuduru case
// that lack it.
const TField* Coluna(const TQuery& t, const char* campo, const char* alternativa) {
  const TField* f = t.FindField(campo);
  return f != nullptr ? f : t.FieldByName(alternativa);
}

// The bill being placed: its title and its index's factor.
struct TDuplicataSenquiro {
  const TF_Nota_Faturada& form;
  const TQuery& titulo;
  double fator;

  TDateTime Emissao() const { return titulo.FieldByName("data_emissao")->AsDateTime(); }
  std::string Data(const char* formato) const { return FormatDateTime(formato, Emissao()); }
  std::string Praca() const { return Coluna(titulo, "praca_pagamento", "cidade_cobranca")->AsString(); }
};
using D = TDuplicataSenquiro;

double ValorConvertido(const TQuery& titulo, double fator) {
  return Coluna(titulo, "valor_duplicata", "valor")->AsFloat() * fator;
}
std::string ValorNota(const D& d) {
  return ValorAlinhado(",0.00", Coluna(d.titulo, "valor_nota_saida", "valor_nota")->AsFloat(), 10);
}
std::string Valor(const D& d) { return ValorAlinhado(",0.00", ValorConvertido(d.titulo, d.fator), 10); }
// Of collection, else the customer's.
std::string Endereco(const D& d) {
  const std::string endereco = TextoTitulo(d.titulo, "endereco_cobranca");
  return Trim(endereco).empty() ? TextoTitulo(d.titulo, "endereco") : endereco;
}
std::string Praca(const D& d) { return d.Praca(); }
std::string Uf(const D& d) { return TextoTitulo(d.titulo, "uf_cobranca") + " "; }
std::string Mora(const D& d) {
  const TField* mora = d.titulo.FindField("mora_diaria");
  return ValorAlinhado(",0.00", mora == nullptr ? 0.0 : mora->AsFloat(), 5);
}
std::string Dia(const D& d) { return d.Data("dd"); }
std::string Mes(const D& d) { return d.Data("mm"); }
std::string Ano(const D& d) { return d.Data("yyyy"); }

// The bill, in the order it prints (a later text wins where two meet).
const std::vector<TCampoPagina<D>> kDuplicata = {
    Calculado("Issue date in words", 7, 39, &EmissaoPorExtensoDe<D>),
    {{"Currency (invoice)", 12, 3, F::Literal, "R$"}},
    {{"Currency (bill)", 12, 28, F::Literal, "R$"}},
    Calculado("Invoice amount", 12, 5, &ValorNota),
    {{"Invoice number", 12, 16, F::Texto, "nota_saida"}},
    Calculado("Bill amount", 12, 30, &Valor),
    {{"Title number", 12, 41, F::Texto, "numero_titulo"}},
    Calculado("Due date", 12, 53, &VencimentoDe<D>, Comp12),
    {{"Discount", 14, 28, F::Texto, "desconto"}},
    {{"Discount blank", 14, 43, F::Literal, "_", "", 0, Comp12}},
    {{"Discount date blank", 14, 50, F::Literal, "_", "", 0, Comp12, "", "data_desconto"}},
    {{"Discount date", 14, 50, F::Texto, "data_desconto", "", 0, 0, "", "", "data_desconto"}},
    {{"Customer", 18, 27, F::Texto, "razao_social"}},
    Calculado("Address", 19, 27, &Endereco),
    Calculado("Payment place", 20, 27, &Praca),
    Calculado("Collection state", 20, 63, &Uf, Comp17),
    Calculado("Payment place (postal code line)", 21, 27, &Praca),
    {{"Collection postal code", 21, 63, F::Texto, "cep_cobranca", "", 0, Comp17}},
    Calculado("Tax number", 22, 27, &CgcCpfDe<D>, Comp17),
    {{"State registration", 22, 59, F::Texto, "inscricao_estadual", "", 0, Comp17}},
    Calculado("Amount in words 1", 24, 28, &ExtensoDe<1, D>),
    Calculado("Amount in words 2", 25, 28, &ExtensoDe<2, D>),
    Calculado("Amount in words 3", 26, 28, &ExtensoDe<3, D>),
    Calculado("Daily interest", 30, 27, &Mora),
    Calculado("Issue day", 32, 23, &Dia),
    Calculado("Issue month", 32, 29, &Mes),
    Calculado("Issue year", 32, 35, &Ano),
};

// The Zivuduru case: no title under the selection and a load of
// commission-3 agents; the invoice rows are read.
void AbreTitulosSenquiro(TF_Nota_Faturada& form) {
  TQuery& titulos = *form.Q_Impressao_Duplicata_Senquiro;
  titulos.Close();
  titulos.Open();
  if (!titulos.IsEmpty() || !CargaZivuduru(form)) return;
  titulos.Close();
  titulos.SQL().SetText(form.Q_Duplicata_Zivuduru->SQL().Text() +
                        "and nf.sequencial_nota_saida in ( SELECT NUMERO FROM KORVA.CLAUSULA_IN WHERE CHAVE = 0) "
                        "\norder by nf.nota_saida");
  titulos.Open();
}

// Every factor known before the first bill prints; nothing is written back.
// The titles' statement is the host's again afterwards.
class TDuplicatasSenquiro : public TTipoDocumento {
 public:
  explicit TDuplicatasSenquiro(TF_Nota_Faturada& form)
      : form_(form), titulos_(*form.Q_Impressao_Duplicata_Senquiro), sql_(titulos_.SQL().Text()) {}
  ~TDuplicatasSenquiro() override {
    if (titulos_.SQL().Text() == sql_) return;
    titulos_.Close();
    titulos_.SQL().SetText(sql_);
  }

  void AbreSelecao() override {
    AbreTitulosSenquiro(form_);
    for (titulos_.First(); !titulos_.Eof(); titulos_.Next()) fatores_.push_back(FatorTitulo(titulos_));
    titulos_.First();
  }
  bool Fim() const override { return titulos_.Eof(); }
  void Proximo() override {
    titulos_.Next();
    ++k_;
  }
  void PreparaDocumento(TRDprint&) override {
    GuardaExtenso(form_, ValorConvertido(titulos_, fatores_[k_]), kCorteExtensoDuplicata);
  }
  bool Grava(const TRDprint&) override { return false; }
  TNumeroDocumento Numera(TNumerador&, bool) override { return {0, TResultadoNumero::Reimpressao}; }
  void ImprimePagina(TDocumentoEmImpressao& duplicata) override {
    ImprimeCamposPagina(duplicata.impressora, kDuplicata, {form_, titulos_, fatores_[k_]}, {&titulos_, 0, ""});
  }
  void GravaDocumento(const TNumeroDocumento&) override {}

 private:
  TF_Nota_Faturada& form_;
  TQuery& titulos_;
  const std::string sql_;
  std::vector<double> fatores_;
  size_t k_ = 0;
};

}  // namespace

void impressao_duplicata_senquiro(TF_Nota_Faturada* form) {
  TDuplicatasSenquiro duplicatas(*form);
  ImprimeDocumentos(duplicatas, ExecucaoDuplicata(*form, TMomentoGravacao::Pagina));
}
