// The transit guides that print their items and remark and leave the data
// block to a footer: Zonnivet and Kindrossa (style A), Castellun, Ulvestad
// and Ulvestad_Merrowind (style B). Castellun, Ulvestad and Kindrossa print
// the certificate form's footers; Zonnivet and Ulvestad_Merrowind their own.
#include <vector>

#include "core/printtext/print_text.h"
#include "layouts/certificates/certificate_footers.h"
#include "layouts/certificates/style_layouts.h"
#include "layouts/certificates/style_runs.h"
#include "platform/rtl/sysutils.h"

namespace {

using TCampo = TCampoPagina<TCorridaEstilo>;

// ---- Zonnivet: the edible check (only whether the invoice has products)
// and a block of its own, lines 26 to 36.

const TBlocoFirma kBlocoZonnivet = {.notas = {26, 19},
                                    .serie = {26, 52},
                                    .peso_total = {26, 76},
                                    .quantidade_total = {26, 96},
                                    .graus = {26, 113},
                                    .ponto_embarque = {28, 33},
                                    .remetente = {28, 89},
                                    .marca = {29, 33},
                                    .consignatario = {29, 89},
                                    .origem = {30, 33},
                                    .embarcador = {30, 89},
                                    .transporte = {31, 33},
                                    .destino = {31, 89},
                                    .hora_lacre = {32, 33},
                                    .lacre = {32, 89},
                                    .vias = {34, 69},
                                    .local = {},
                                    .dia = {36, 94},
                                    .mes = {36, 107},
                                    .ano = {36, 130},
                                    .marca_fixa = "ZONNIVET"};

// ---- Ulvestad_Merrowind: a block of its own, lines 24 to 34. Line 28
// holds the origin at 22, then (the company printing its own data) the
// company's city at 32 and its name at 22: the later text wins.

std::string Linha(const TCorridaEstilo& c, const char* coluna) { return CampoDaLinha(c.forma, coluna); }
// Returns an empty text without reading the company's data when the form is not set to print it.
// The fields for the company's city and name both go through here, so they fill or stay empty
// together.
std::string DadoEmpresa(const TCorridaEstilo& c, const char* coluna) {
  return ImprimeDadosEmpresa(c.forma) ? DadoDaEmpresa(c.forma, coluna) : std::string();
}

const std::vector<TCampo> kBlocoMerrowind = {
    Calculado<TCorridaEstilo>(
        "notas", 24, 20, [](const TCorridaEstilo& c) { return Linha(c, "NOTAS"); }, kFonte17),
    Calculado<TCorridaEstilo>(
        "série", 24, 50, [](const TCorridaEstilo& c) { return c.forma.edSerie->Text(); }, kFonte17),
    Calculado<TCorridaEstilo>(
        "peso total", 24, 68,
        [](const TCorridaEstilo& c) { return AlinhaDireita(FormatFloat(",0.000", c.Peso()), 15); }, kFonte17),
    Calculado<TCorridaEstilo>(
        "quantidade total", 24, 91,
        [](const TCorridaEstilo& c) { return AlinhaDireita(FormatFloat(",0.00", c.Quantidade()), 10); }, kFonte17),
    Calculado<TCorridaEstilo>(
        "graus", 24, 107, [](const TCorridaEstilo& c) { return Graus(c.forma); }, kFonte17),
    Calculado<TCorridaEstilo>(
        "ponto de embarque", 26, 21, [](const TCorridaEstilo& c) { return Linha(c, "PONTO_EMBARQUE"); }, kFonte17),
    Calculado<TCorridaEstilo>(
        "remetente", 26, 84, [](const TCorridaEstilo& c) { return Linha(c, "REMETENTE"); }, kFonte17),
    Calculado<TCorridaEstilo>(
        "embarcador", 28, 84, [](const TCorridaEstilo& c) { return Copy(Linha(c, "EMBARCADOR"), 1, 35); }, kFonte17),
    Calculado<TCorridaEstilo>(
        "origem e S.I.F.", 28, 22,
        [](const TCorridaEstilo& c) {
          // The S.I.F. number is the form's typed text as it stands, with no fallback to a column
          // of the row. The separator prints even when one of the two sides is empty.
          return Linha(c, "ESTABELECIMENTO_ORIGEM") + "- S.I.F " + c.forma.EdtSif->Text();
        },
        kFonte17),
    Calculado<TCorridaEstilo>(
        "cidade da empresa", 28, 32, [](const TCorridaEstilo& c) { return DadoEmpresa(c, "CIDADE"); }, kFonte17),
    Calculado<TCorridaEstilo>(
        "planta", 27, 20, [](const TCorridaEstilo&) { return ConfiguracaoCertificado("ULVESTAD_MERROWIND", "FIRMA"); },
        kFonte17),
    Calculado<TCorridaEstilo>(
        "consignatário", 27, 85, [](const TCorridaEstilo& c) { return DiversosOu(c.forma, c.Consignatario()); },
        kFonte17),
    Calculado<TCorridaEstilo>(
        "nome da empresa", 28, 22, [](const TCorridaEstilo& c) { return Copy(DadoEmpresa(c, "NOME_EMPRESA"), 1, 35); },
        kFonte17),
    Calculado<TCorridaEstilo>(
        "transporte", 29, 21,
        [](const TCorridaEstilo& c) {
          // The choice follows the company-data option, not whether a means of transport was
          // typed: with the option on, edMeioTransporte is ignored and the plate is printed.
          return ImprimeDadosEmpresa(c.forma) ? "Rodoviário - " + c.forma.edPlaca->Text()
                                              : c.forma.edMeioTransporte->Text();
        },
        kFonte17),
    Calculado<TCorridaEstilo>(
        "destino", 29, 82, [](const TCorridaEstilo& c) { return DiversosOu(c.forma, Linha(c, "DESTINO")); }, kFonte17),
    Calculado<TCorridaEstilo>(
        "hora do lacre", 30, 31, [](const TCorridaEstilo& c) { return HoraLacre(c.forma); }, kFonte17),
    Calculado<TCorridaEstilo>(
        "lacre", 30, 82, [](const TCorridaEstilo& c) { return c.forma.edNumeroLacre->Text(); }, kFonte17),
    Calculado<TCorridaEstilo>(
        "vias", 31, 55, [](const TCorridaEstilo& c) { return Vias(c.forma); }, kFonte17),
    Calculado<TCorridaEstilo>(
        "local", 34, 20, [](const TCorridaEstilo& c) { return AlinhaDireita(Linha(c, "CIDADE"), 24) + ","; }, kFonte10),
    Calculado<TCorridaEstilo>(
        "dia", 34, 70, [](const TCorridaEstilo&) { return FormatDateTime("dd", DataEmissao()); }, kFonte10),
    Calculado<TCorridaEstilo>(
        "mês", 34, 90, [](const TCorridaEstilo&) { return MesPorExtenso(DecompoeDataHora(DataEmissao()).Mes); },
        kFonte10),
    Calculado<TCorridaEstilo>(
        "ano", 34, 115, [](const TCorridaEstilo&) { return FormatDateTime("yy", DataEmissao()); }, kFonte10),
};

}  // namespace

void ImpressaoGuiaTransitoZonnivet(TF_Rel_Nota_Avulsa_Certificado_Inspecao** referencia) {
  TFormaCertificado& forma = FormaCertificado(referencia);
  // The result is dropped on purpose of control flow: the call matters because an invoice without
  // products ends here with EAbort, before anything is printed. It therefore has to stay ahead of
  // the style run.
  NotaComComestivel(forma);
  const TEstiloA a = {.largura = 133, .coluna = 4, .coluna_fechamento = 139};
  ImprimeEstiloA(
      forma, {.primeira = 15, .linhas = 10, .item = ItemCertificado(4, 76, 96, 113), .coluna_continua = 124},
      [](const TCorridaEstilo& c) { ImprimeBlocoFirma(c, kBlocoZonnivet); }, a);
}

void impressao_guia_transito_kindrossa(TF_Rel_Nota_Avulsa_Certificado_Inspecao** referencia) {
  const TEstiloA a = {.largura = 150, .coluna = 7, .coluna_fechamento = 120};
  // The footer function ignores the reason for the footer, so a break in the items, a break in the
  // remark and the end of the guide all print the same block.
  ImprimeEstiloA(
      FormaCertificado(referencia),
      {.primeira = 15, .linhas = 22, .item = ItemCertificado(7, 93, 113, 130), .coluna_continua = 120},
      [](const TCorridaEstilo& c) { ImprimeRodapeGuiaKindrossa(c.forma); }, a);
}

// The items have ten lines, 14 to 23. No product check runs first, unlike in Zonnivet.
void impressao_guia_transito_castellun(TF_Rel_Nota_Avulsa_Certificado_Inspecao** referencia) {
  // The first continuation and the later ones have different columns here, 97 and 87, and the item
  // area uses a third, 122. They are set separately, so changing one leaves the others where they
  // are.
  const TEstiloB b = {.coluna_fechamento = 60,
                      .estrelas = 74,
                      .coluna_estrelas = 5,
                      .largura = 119,
                      .coluna = 12,
                      .continua_primeiro = 97,
                      .continua_outros = 87};
  ImprimeEstiloB(
      FormaCertificado(referencia),
      {.primeira = 14, .linhas = 10, .item = ItemCertificado(5, 70, 86, 110), .coluna_continua = 122},
      [](const TCorridaEstilo& c) { ImprimeRodapeGuiaCastellun(c.forma); }, b);
}

void impressaoGuiaTransitoUlvestad(TF_Rel_Nota_Avulsa_Certificado_Inspecao** referencia) {
  TFormaCertificado& forma = FormaCertificado(referencia);
  // Read once and kept, so that first line, line count and columns all follow the same answer
  // within one guide.
  const bool m = MetodoC();
  // Without "METODO_C" everything stands 5 columns further right: 15, 76, 97, 113 and 125 against
  // 10, 71, 92, 108 and 120. These two values also feed the style's parameters below, which keeps
  // the remark in step with the item columns.
  const int descricao = m ? 10 : 15, continua = m ? 120 : 125;
  // Without "METODO_C" the footer's first line is 23: the items stop on 22.
  ImprimeEstiloB(
      forma,
      {.primeira = m ? 11 : 12,
       .linhas = m ? 12 : 11,
       .item = m ? ItemCertificado(10, 71, 92, 108) : ItemCertificado(15, 76, 97, 113),
       .coluna_continua = continua},
      [](const TCorridaEstilo& c) { ImprimeRodapeGuiaUlvestad(c.forma); }, EstiloBNaDescricao(descricao, continua));
}

void impressao_guia_transito_ulvestad_merrowind(TF_Rel_Nota_Avulsa_Certificado_Inspecao** referencia) {
  // The closing column and both continuation columns are 120, the same as coluna_continua of the
  // item area. To keep them in one column, all four have to be changed together.
  const TEstiloB b = {.coluna_fechamento = 120,
                      .estrelas = 70,
                      .coluna_estrelas = 3,
                      .largura = 126,
                      .coluna = 10,
                      .continua_primeiro = 120,
                      .continua_outros = 120};
  ImprimeEstiloB(
      FormaCertificado(referencia),
      {.primeira = 11, .linhas = 12, .item = ItemCertificado(2, 68, 92, 108), .coluna_continua = 120},
      [](const TCorridaEstilo& c) {
        // Every entry of the table is calculated, so the texts come from the run `c` at this
        // moment, with the totals of the page being closed. The row source is passed because the
        // printing call takes one.
        ImprimeCamposPagina(*c.forma.RDprint1, kBlocoMerrowind, c, FonteDaForma(c.forma));
      },
      b);
}
