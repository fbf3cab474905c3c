// The certificate form's footer blocks (see certificate_footers.h). A row
// prints when its condition holds; a place of {0, 0} in the column set in
// force prints nothing. Where two rows share a place the later one wins, as
// on every position table. M: the billing method "METODO_C" in the
// configuration; D: the company prints its own data on certificates; V: the
// certificate prints "DIVERSOS".
#include "layouts/certificates/certificate_footers.h"

#include <vector>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_avulsa.h"
#include "platform/db/fields.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"

namespace {

// Prints a certificate's or guide's footer from position tables whose rows pair a condition and
// two places with a function that yields the text. Each public routine hands one table and a
// settings name to ImprimeRodape, which gathers the shared values in a TRodape, settles the
// conditions once and walks the rows in order. The value functions read the form's controls, its
// queries and its running totals. Nothing here moves Q_Relatorio, so the footer describes the row
// the caller left current, and the totals must be complete before the call.
struct TRodape {
  TFormaCertificado& forma;
  // Taken once per footer, so day, month and year belong to the same instant even when printing
  // runs past midnight.
  TDateTime hoje;
  std::string inspecao;  // "S.I.F. " and the plant's inspection number
  std::string planta;    // the plant's name and number (Castellun)
};

// D and NaoD exclude each other, as do V and NaoV. Two rows with opposite conditions therefore act
// as an either/or, and each may have its own place.
enum class TQuando { Sempre, D, NaoD, V, NaoV };

struct TCampoRodape {
  const char* campo;
  TQuando quando;
  TPos com_m;  // with M
  TPos sem_m;  // otherwise
  // A function instead of a ready text: it runs only once the row is known to print, so skipped
  // rows read no fields.
  std::string (*valor)(const TRodape&);
  TFonteEstilo fonte = kFonte17;
};

// Gives an empty text when the report has no rows, and ImprimeRodape then leaves the place blank.
std::string Linha(const TRodape& r, const char* coluna) { return CampoDaLinha(r.forma, coluna); }
std::string Empresa(const TRodape& r, const char* coluna) {
  // Only CidadeEmpresa and NomeEmpresa come through here, and the tables use them only under D. A
  // form without NotaAvulsa therefore raises only when the company prints its own data.
  if (r.forma.NotaAvulsa == nullptr) throw Exception("O certificado não tem os dados da empresa.");
  return r.forma.NotaAvulsa->Q_Empresa->FieldByName(coluna)->AsString();
}

std::string Notas(const TRodape& r) { return Linha(r, "NOTAS"); }
std::string Serie(const TRodape& r) { return r.forma.edSerie->Text(); }
// Mask and width 15 equal those of the weight field in ItemCertificado, so a total placed at the
// items' weight column ends under their last digit.
std::string PesoTotal(const TRodape& r) { return AlinhaDireita(FormatFloat(",0.000", r.forma.TotalPeso), 15); }
std::string QuantidadeTotal(const TRodape& r) {
  // Width 10 and two decimals repeat the quantity field of ItemCertificado; change both together
  // or the columns drift apart.
  return AlinhaDireita(FormatFloat(",0.00", r.forma.TotalQuantidade), 10);
}
std::string GrausRodape(const TRodape& r) { return Graus(r.forma); }
std::string PontoEmbarque(const TRodape& r) { return Linha(r, "PONTO_EMBARQUE"); }
std::string Remetente(const TRodape& r) { return Linha(r, "REMETENTE"); }
std::string Embarcador(const TRodape& r) { return Linha(r, "EMBARCADOR"); }
std::string CidadeEmpresa(const TRodape& r) { return Empresa(r, "CIDADE"); }
std::string NomeEmpresa(const TRodape& r) { return Empresa(r, "NOME_EMPRESA"); }
std::string Ulvestad(const TRodape&) { return "ULVESTAD"; }
std::string Diversos(const TRodape&) { return "DIVERSOS"; }
std::string Consignatario(const TRodape& r) { return r.forma.ConsignatarioAnterior; }
std::string Destino(const TRodape& r) { return Linha(r, "DESTINO"); }
// Settles the V choice inside the value, so tables where both texts share one place need a single
// Sempre row instead of a V and NaoV pair.
std::string ConsignatarioOuDiversos(const TRodape& r) {
  return r.forma.ConsignatarioDiversos ? Diversos(r) : Consignatario(r);
}
std::string DestinoOuDiversos(const TRodape& r) { return r.forma.ConsignatarioDiversos ? Diversos(r) : Destino(r); }
std::string Inspecao(const TRodape& r) { return r.inspecao; }
std::string Planta(const TRodape& r) { return r.planta; }
// The number here is the one typed in EdtSif, while Inspecao and Planta use the number from the
// settings; the two can differ on one footer.
std::string OrigemSif(const TRodape& r) {
  return Linha(r, "ESTABELECIMENTO_ORIGEM") + "- S.I.F " + r.forma.EdtSif->Text();
}
// The establishment typed for this print, untrimmed, else the company's.
std::string OrigemDigitadaOuSif(const TRodape& r) {
  const std::string digitada = r.forma.edtEstabelecimentoOrigem->Text();
  // Only a truly empty field falls back: a single typed blank is kept and takes the place of the
  // company's origin.
  return digitada.empty() ? OrigemSif(r) : digitada;
}
std::string Transporte(const TRodape& r) { return r.forma.edMeioTransporte->Text(); }
std::string Rodoviario(const TRodape& r) { return "Rodoviário - " + Transporte(r); }
bool ImprimeDados(const TRodape& r) {
  TQuery& q = *r.forma.Q_Verifica_Imprime_Dados;
  // An empty query means no, and only the value 1 means yes. IsEmpty comes first so that no field
  // is read without a row.
  return !q.IsEmpty() && q.FieldByName("IMPRIME_DADOS_CERTIFICADO")->AsFloat() == 1;
}
// Asks for D itself, because kKindrossa prints both forms of the transport at the same place
// through one Sempre row.
std::string TransporteKindrossa(const TRodape& r) { return ImprimeDados(r) ? Rodoviario(r) : Transporte(r); }
std::string Hora(const TRodape& r) { return HoraLacre(r.forma); }
std::string Lacre(const TRodape& r) { return r.forma.edNumeroLacre->Text(); }
std::string ViasRodape(const TRodape& r) { return Vias(r.forma); }
// Right alignment in 24 characters keeps the comma at a fixed column for shorter city names.
// Because of the comma the text is never empty, so this row prints even without a city.
std::string LocalEmissao(const TRodape& r) { return AlinhaDireita(Linha(r, "CIDADE"), 24) + ","; }
std::string Dia(const TRodape& r) { return FormatDateTime("dd", r.hoje); }
std::string Mes(const TRodape& r) { return NomeDoMes(DecompoeDataHora(r.hoje).Mes); }
std::string Ano(const TRodape& r) { return FormatDateTime("yyyy", r.hoje); }
// Day, month and year of the note each call this and read the same current row, so the three parts
// agree. With no rows a zero date stands in, since there is no field to read.
TDateTime DataDaNota(const TRodape& r) {
  TQuery& relatorio = *r.forma.Q_Relatorio;
  return relatorio.IsEmpty() ? TDateTime(0) : relatorio.FieldByName("DATA_EMISSAO")->AsDateTime();
}
std::string DiaNota(const TRodape& r) { return FormatDateTime("dd", DataDaNota(r)); }
std::string MesNota(const TRodape& r) { return NomeDoMes(DecompoeDataHora(DataDaNota(r)).Mes); }
std::string AnoNota(const TRodape& r) { return FormatDateTime("yyyy", DataDaNota(r)); }

using Q = TQuando;

// The two places in a row may differ in line as well as column: "consignatário" goes to 27, 99
// with M but to 26, 95 without it, where "remetente" has no place of its own.
const std::vector<TCampoRodape> kCertificadoUlvestad = {
    {"notas", Q::Sempre, {23, 24}, {23, 32}, &Notas},
    {"série", Q::Sempre, {23, 44}, {23, 60}, &Serie},
    {"peso total", Q::Sempre, {23, 66}, {23, 76}, &PesoTotal},
    {"quantidade total", Q::Sempre, {23, 87}, {23, 97}, &QuantidadeTotal},
    {"graus", Q::Sempre, {23, 103}, {23, 113}, &GrausRodape},
    {"ponto de embarque", Q::Sempre, {26, 31}, {}, &PontoEmbarque},
    {"remetente", Q::Sempre, {26, 95}, {}, &Remetente},
    {"embarcador", Q::Sempre, {28, 97}, {}, &Embarcador},
    {"cidade da empresa", Q::D, {26, 37}, {26, 37}, &CidadeEmpresa},
    {"nome da empresa", Q::D, {26, 103}, {26, 103}, &NomeEmpresa},
    {"planta", Q::Sempre, {27, 25}, {27, 33}, &Ulvestad},
    {"consignatário diversos", Q::V, {27, 89}, {27, 103}, &Diversos},
    {"consignatário", Q::NaoV, {27, 99}, {26, 95}, &Consignatario},
    {"inspeção", Q::D, {28, 47}, {28, 47}, &Inspecao},
    {"nome da empresa", Q::D, {28, 103}, {28, 103}, &NomeEmpresa},
    {"transporte", Q::NaoD, {29, 28}, {29, 35}, &Transporte},
    {"transporte rodoviário", Q::D, {29, 39}, {29, 39}, &Rodoviario},
    {"destino diversos", Q::V, {29, 96}, {29, 96}, &Diversos},
    {"destino", Q::NaoV, {29, 92}, {29, 96}, &Destino},
    {"hora do lacre", Q::Sempre, {30, 38}, {30, 47}, &Hora},
    {"lacre", Q::Sempre, {30, 89}, {30, 100}, &Lacre},
    {"vias", Q::Sempre, {31, 79}, {31, 87}, &ViasRodape},
    {"dia", Q::Sempre, {34, 87}, {34, 94}, &Dia, kFonte10},
    {"mês", Q::Sempre, {34, 97}, {34, 106}, &Mes, kFonte10},
    {"ano", Q::Sempre, {34, 122}, {34, 135}, &Ano, kFonte10},
};

// With M many rows stand two lines above the certificate's, such as "planta" (25 against 27),
// "lacre" (28 against 30) and "dia" (32 against 34), while the D rows keep theirs. The tables are
// independent, so a moved field must be changed in each.
const std::vector<TCampoRodape> kGuiaUlvestad = {
    {"notas", Q::Sempre, {23, 25}, {23, 32}, &Notas},
    {"série", Q::Sempre, {23, 55}, {23, 60}, &Serie},
    {"peso total", Q::Sempre, {23, 71}, {23, 76}, &PesoTotal},
    {"quantidade total", Q::Sempre, {23, 92}, {23, 97}, &QuantidadeTotal},
    {"graus", Q::Sempre, {23, 107}, {23, 113}, &GrausRodape},
    {"ponto de embarque", Q::Sempre, {24, 31}, {}, &PontoEmbarque},
    {"remetente", Q::Sempre, {24, 95}, {}, &Remetente},
    {"embarcador", Q::Sempre, {26, 97}, {}, &Embarcador},
    {"origem e S.I.F.", Q::Sempre, {26, 41}, {}, &OrigemSif},
    {"cidade da empresa", Q::D, {26, 37}, {26, 37}, &CidadeEmpresa},
    {"nome da empresa", Q::D, {26, 103}, {26, 103}, &NomeEmpresa},
    {"planta", Q::Sempre, {25, 28}, {27, 33}, &Ulvestad},
    {"consignatário diversos", Q::V, {25, 98}, {27, 103}, &Diversos},
    {"consignatário", Q::NaoV, {25, 98}, {27, 103}, &Consignatario},
    {"inspeção", Q::D, {28, 47}, {28, 47}, &Inspecao},
    {"nome da empresa", Q::D, {28, 103}, {28, 103}, &NomeEmpresa},
    {"transporte", Q::NaoD, {27, 30}, {28, 35}, &Transporte},
    {"transporte rodoviário", Q::D, {29, 39}, {29, 39}, &Rodoviario},
    {"destino diversos", Q::V, {27, 92}, {27, 92}, &Diversos},
    {"destino", Q::NaoV, {27, 92}, {29, 96}, &Destino},
    {"hora do lacre", Q::Sempre, {28, 40}, {30, 47}, &Hora},
    {"lacre", Q::Sempre, {28, 96}, {30, 100}, &Lacre},
    {"vias", Q::Sempre, {29, 80}, {31, 87}, &ViasRodape},
    {"local de emissão", Q::Sempre, {32, 25}, {}, &LocalEmissao, kFonte10},
    {"dia", Q::Sempre, {32, 77}, {34, 94}, &Dia, kFonte10},
    {"mês", Q::Sempre, {32, 95}, {34, 106}, &Mes, kFonte10},
    {"ano", Q::Sempre, {32, 126}, {34, 135}, &Ano, kFonte10},
};

// One column set: the same place with M and otherwise.
TCampoRodape Unico(const char* campo, TQuando quando, TPos pos, std::string (*valor)(const TRodape&),
                   TFonteEstilo fonte = kFonte17) {
  // Copying the place into both column sets makes the row ignore M, so ImprimeRodape needs no
  // separate case for such tables.
  return {campo, quando, pos, pos, valor, fonte};
}

// Serves both the certificate and the guide, so a moved row changes both prints. Under D,
// "inspeção" and "nome da empresa" both aim at 43, 41, which makes their order part of the layout;
// without D, "origem e S.I.F." takes that place.
const std::vector<TCampoRodape> kKindrossa = {
    Unico("notas", Q::Sempre, {38, 25}, &Notas),
    Unico("série", Q::Sempre, {38, 83}, &Serie),
    Unico("graus", Q::Sempre, {38, 135}, &GrausRodape),
    Unico("ponto de embarque", Q::Sempre, {41, 34}, &PontoEmbarque),
    Unico("remetente", Q::Sempre, {41, 101}, &Remetente),
    Unico("consignatário", Q::Sempre, {42, 103}, &ConsignatarioOuDiversos),
    Unico("origem e S.I.F.", Q::NaoD, {43, 41}, &OrigemSif),
    Unico("inspeção", Q::D, {43, 41}, &Inspecao),
    Unico("nome da empresa", Q::D, {43, 41}, &NomeEmpresa),
    Unico("embarcador", Q::Sempre, {43, 100}, &Embarcador),
    Unico("transporte", Q::Sempre, {44, 33}, &TransporteKindrossa),
    Unico("destino", Q::Sempre, {44, 98}, &DestinoOuDiversos),
    Unico("hora do lacre", Q::Sempre, {45, 48}, &Hora),
    Unico("lacre", Q::Sempre, {46, 30}, &Lacre),
    Unico("vias", Q::Sempre, {47, 99}, &ViasRodape),
    Unico("local de emissão", Q::Sempre, {51, 68}, &LocalEmissao, kFonte10),
    Unico("dia", Q::Sempre, {51, 114}, &Dia, kFonte10),
    Unico("mês", Q::Sempre, {51, 125}, &Mes, kFonte10),
    Unico("ano", Q::Sempre, {51, 151}, &Ano, kFonte10),
};

// Unlike the other tables, this one dates the footer from the note's DATA_EMISSAO and not from the
// day of printing, and it lets an origin typed on the form replace the company's.
const std::vector<TCampoRodape> kGuiaCastellun = {
    Unico("notas", Q::Sempre, {24, 25}, &Notas),
    Unico("série", Q::Sempre, {24, 55}, &Serie),
    Unico("peso total", Q::Sempre, {24, 71}, &PesoTotal),
    Unico("quantidade total", Q::Sempre, {24, 89}, &QuantidadeTotal),
    Unico("graus", Q::Sempre, {24, 107}, &GrausRodape),
    Unico("ponto de embarque", Q::Sempre, {27, 28}, &PontoEmbarque),
    Unico("remetente", Q::Sempre, {27, 88}, &Remetente),
    Unico("embarcador", Q::Sempre, {29, 90}, &Embarcador),
    Unico("origem", Q::Sempre, {29, 36}, &OrigemDigitadaOuSif),
    Unico("cidade da empresa", Q::D, {29, 37}, &CidadeEmpresa),
    Unico("nome da empresa", Q::D, {29, 103}, &NomeEmpresa),
    Unico("planta", Q::Sempre, {28, 26}, &Planta),
    Unico("consignatário", Q::Sempre, {28, 90}, &ConsignatarioOuDiversos),
    Unico("inspeção", Q::D, {29, 47}, &Inspecao),
    Unico("nome da empresa", Q::D, {29, 103}, &NomeEmpresa),
    Unico("transporte", Q::NaoD, {30, 27}, &Transporte),
    Unico("transporte rodoviário", Q::D, {30, 39}, &Rodoviario),
    Unico("destino", Q::Sempre, {30, 87}, &DestinoOuDiversos),
    Unico("hora do lacre", Q::Sempre, {31, 38}, &Hora),
    Unico("lacre", Q::Sempre, {31, 89}, &Lacre),
    Unico("vias", Q::Sempre, {32, 78}, &ViasRodape),
    Unico("local de emissão", Q::Sempre, {35, 28}, &LocalEmissao, kFonte10),
    Unico("dia da nota", Q::Sempre, {35, 73}, &DiaNota, kFonte10),
    Unico("mês da nota", Q::Sempre, {35, 96}, &MesNota, kFonte10),
    Unico("ano da nota", Q::Sempre, {35, 121}, &AnoNota, kFonte10),
};

// `rotina`: the settings' name of the routine, for its inspection number.
void ImprimeRodape(TFormaCertificado& forma, const std::vector<TCampoRodape>& tabela, const char* rotina) {
  // A missing setting gives an empty number, and the inspection text is then just its "S.I.F. "
  // prefix.
  const std::string numero = ConfiguracaoCertificado(rotina, "SIF");
  // The initializers follow the order of TRodape's fields. The struct only refers to the form and
  // lives for this one call, so value functions must not keep it.
  const TRodape rodape{forma, DataEmissao(), "S.I.F. " + numero, "CASTELLUN - S.I.F.: " + numero};
  const bool m = MetodoC();
  // Read once before the loop, so all D and NaoD rows of one footer follow the same answer.
  const bool d = ImprimeDados(rodape);
  const bool v = forma.ConsignatarioDiversos;
  for (const TCampoRodape& campo : tabela) {
    // With d true and v false, for example, the Sempre, D and NaoV rows print while NaoD and V are
    // passed over.
    const bool vale = campo.quando == Q::Sempre || (campo.quando == Q::D && d) || (campo.quando == Q::NaoD && !d) ||
                      (campo.quando == Q::V && v) || (campo.quando == Q::NaoV && !v);
    const TPos pos = m ? campo.com_m : campo.sem_m;
    if (!vale || pos.linha == 0) continue;
    const std::string texto = campo.valor(rodape);
    if (!texto.empty()) forma.RDprint1->ImpF(pos.linha, forma.DeslocamentoColuna + pos.coluna, texto, campo.fonte);
  }
}

}  // namespace

bool MetodoC() {
  const Variant calculo = PegaConfiguracao("calculo_faturamento");
  // The null test comes first, so a missing setting selects the arrangement without M. The
  // comparison is exact, so "metodo_c" would not match.
  return !calculo.IsNull() && calculo.AsString() == "METODO_C";
}

void ImprimeRodapeCertificadoUlvestad(TFormaCertificado& forma) {
  // The last argument is the LAYOUT key that ConfiguracaoCertificado looks up. It must match the
  // stored rows, or the inspection number comes back empty.
  ImprimeRodape(forma, kCertificadoUlvestad, "RODAPE_CERTIFICADO_ULVESTAD");
}
void ImprimeRodapeGuiaUlvestad(TFormaCertificado& forma) {
  ImprimeRodape(forma, kGuiaUlvestad, "RODAPE_GUIA_ULVESTAD");
}
void ImprimeRodapeCertificadoKindrossa(TFormaCertificado& forma) {
  ImprimeRodape(forma, kKindrossa, "RODAPE_KINDROSSA");
}
// Shares the settings name as well as the table, so one stored inspection number serves
// certificate and guide.
void ImprimeRodapeGuiaKindrossa(TFormaCertificado& forma) { ImprimeRodape(forma, kKindrossa, "RODAPE_KINDROSSA"); }
void ImprimeRodapeGuiaCastellun(TFormaCertificado& forma) {
  ImprimeRodape(forma, kGuiaCastellun, "RODAPE_GUIA_CASTELLUN");
}
