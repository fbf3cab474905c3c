// The Lornavik certificate form (see lornavik_form.h).
#include "layouts/certificates/lornavik_form.h"

#include <vector>

#include "core/printtext/print_text.h"
#include "layouts/common/layout_query.h"
#include "platform/db/fields.h"
#include "platform/rtl/sysutils.h"

namespace {

using TCampo = TCampoPagina<TCertificadoLornavik>;

const std::vector<TCampoNota> kItem = ItemCertificado(9, 76, 97, 110);

// Reads the row the form's query stands on when the text is asked for, not the row last printed.
// The item loop calls Next before it tests for a full page, so the footer of a page that filled up
// takes these columns from the row that opens the next page.
std::string Linha(const TCertificadoLornavik& c, const char* coluna) {
  return CampoDaLinha(c.forma, coluna);
}

// A value in c.notas wins even when it is an empty string; only an unset optional falls back to
// the row.
std::string Notas(const TCertificadoLornavik& c) { return c.notas ? *c.notas : Linha(c, "NOTAS"); }
std::string Serie(const TCertificadoLornavik& c) { return c.forma.edSerie->Text(); }
// A variant without totals gives an empty text. With totals, a certificate that has no item area
// prints a formatted zero instead of failing on the null pointer. The 15 columns from 76 put the
// right edge at 90.
std::string PesoTotal(const TCertificadoLornavik& c) {
  return c.variante.imprime_totais ? AlinhaDireita(FormatFloat(",0.000", c.area ? c.area->Peso() : 0), 15) : "";
}
std::string QuantidadeTotal(const TCertificadoLornavik& c) {
  return c.variante.imprime_totais ? AlinhaDireita(FormatFloat(",0.00", c.area ? c.area->Quantidade() : 0), 10)
                                   : "";
}
std::string GrausDaForma(const TCertificadoLornavik& c) { return Graus(c.forma); }
std::string Remetente(const TCertificadoLornavik& c) { return c.remetente; }
std::string Consignatario(const TCertificadoLornavik& c) { return c.consignatario; }
// Must agree with IniciaCertificadoLornavik: for a variant without the plant's sender that
// function leaves c.embarcador unset, so the text has to come from the row at each footer.
std::string Embarcador(const TCertificadoLornavik& c) {
  return c.variante.remetente_da_planta ? c.embarcador : Linha(c, "EMBARCADOR");
}
std::string Transporte(const TCertificadoLornavik& c) {
  return c.forma.edMeioTransporte->Text() + " - " + c.forma.edPlaca->Text();
}
std::string Destino(const TCertificadoLornavik& c) { return Linha(c, "DESTINO"); }
std::string Hora(const TCertificadoLornavik& c) { return HoraLacre(c.forma); }
std::string Lacre(const TCertificadoLornavik& c) { return c.forma.edNumeroLacre->Text(); }
std::string ViasDaForma(const TCertificadoLornavik& c) { return Vias(c.forma); }
std::string Dia(const TCertificadoLornavik&) { return FormatDateTime("dd", DataEmissao()); }
std::string Mes(const TCertificadoLornavik&) { return MesPorExtenso(DecompoeDataHora(DataEmissao()).Mes); }
std::string Ano(const TCertificadoLornavik&) { return FormatDateTime("yy", DataEmissao()); }

// The table holds functions, not values, so one table serves every page and variant: totals and
// row fields are worked out as each footer prints.
const std::vector<TCampo> kRodape = {
    Calculado("notas", 24, 22, &Notas, kFonte17),
    Calculado("série", 24, 52, &Serie, kFonte17),
    Calculado("peso total da página", 24, 76, &PesoTotal, kFonte17),
    Calculado("quantidade total da página", 24, 97, &QuantidadeTotal, kFonte17),
    Calculado("graus", 24, 116, &GrausDaForma, kFonte17),
    Calculado("remetente", 26, 86, &Remetente, kFonte17),
    Calculado("consignatário", 27, 86, &Consignatario, kFonte17),
    Calculado("embarcador", 28, 86, &Embarcador, kFonte17),
    Calculado("transporte", 29, 29, &Transporte, kFonte17),
    Calculado("destino", 29, 86, &Destino, kFonte17),
    Calculado("hora do lacre", 30, 30, &Hora, kFonte17),
    Calculado("lacre", 30, 86, &Lacre, kFonte17),
    Calculado("vias", 31, 61, &ViasDaForma, kFonte17),
    Calculado("dia de emissão", 34, 76, &Dia, kFonte10),
    Calculado("mês de emissão", 34, 86, &Mes, kFonte10),
    Calculado("ano de emissão", 34, 126, &Ano, kFonte10),
};

// The setting is text but the key is a number: a text that is no number gives an empty name
// without touching the database, and so does a code with no company.
std::string RazaoSocial(const std::string& empresa) {
  double codigo = 0;
  if (!TryStrToFloat(empresa, codigo)) return "";
  auto query = QueryDoLayout("Select Razao_Social\n  from korva_fis.empresa\n where codigo_empresa = :codigo_empresa");
  query->ParamByName("codigo_empresa")->SetAsFloat(codigo);
  query->Open();
  return query->IsEmpty() ? std::string() : query->FieldByName("Razao_Social")->AsString();
}

}  // namespace

// Has to run while the query still stands on the first row, before the item loop moves it; what is
// stored here then stays the same in all footers.
void IniciaCertificadoLornavik(TCertificadoLornavik& c) {
  c.consignatario = Linha(c, "CONSIGNATARIO");
  const char* layout = c.variante.layout;
  if (!c.variante.remetente_da_planta) {
    c.remetente = ConfiguracaoCertificado(layout, "REMETENTE");
    return;
  }
  const std::string planta = ConfiguracaoCertificado(layout, "REMETENTE_PLANTA");
  const std::string remetente = Linha(c, "REMETENTE");
  // The test for an empty setting matters: without it, an unset REMETENTE_PLANTA would equal a row
  // with a blank REMETENTE, and the plant's names would replace the row's.
  if (!planta.empty() && remetente == planta) {
    c.remetente = RazaoSocial(ConfiguracaoCertificado(layout, "EMPRESA_REMETENTE"));
    c.embarcador = ConfiguracaoCertificado(layout, "EMBARCADOR");
  } else {
    c.remetente = remetente;
    c.embarcador = Linha(c, "EMBARCADOR");
  }
}

// Prints only; the caller keeps the line, the page break, the sums and the move to the next row.
void ImprimeItemLornavik(TFormaCertificado& forma, int linha) {
  ImprimeCampos(*forma.RDprint1, kItem, FonteDaForma(forma), linha);
}

void ImprimeRodapeLornavik(const TCertificadoLornavik& c) {
  ImprimeCamposPagina(*c.forma.RDprint1, kRodape, c, FonteDaForma(c.forma));
}
