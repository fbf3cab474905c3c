// The Tremazin, Sarnukel and RolvexAlimentos guides and certificates: style
// A with a data block of the layout's own (TBlocoFirma). The certificates
// run the edible check (only whether the invoice has products) and mark a
// break inside the remark with "CONTINUA..." where their block ends; the
// Tremazin guide runs it too. Sarnukel's guide has two arrangements, chosen
// by the host's VarianteFormulario. RolvexAlimentos prints the first 34
// characters of the consignee, compared whole.
#include "layouts/certificates/style_layouts.h"
#include "layouts/certificates/style_runs.h"

namespace {

// Prints three firms' guides and certificates, differing by tables of numbers rather than by code.
// Each entry function picks a TBlocoFirma, which gives a line and column for each field, and
// passes it with the item area and columns to Imprime. Imprime turns them into the item and
// style-A settings and calls ImprimeEstiloA, whose footer callback prints the block at each page
// break and at the end. The blocks use absolute lines and begin below the last item line of their
// layout, so an area that grows needs its block checked as well.
const TBlocoFirma kGuiaTremazin = {.notas = {31, 22},
                                   .serie = {31, 53},
                                   .peso_total = {31, 76},
                                   .quantidade_total = {31, 97},
                                   .graus = {31, 110},
                                   .ponto_embarque = {34, 34},
                                   .remetente = {34, 90},
                                   .marca = {35, 34},
                                   .consignatario = {35, 90},
                                   .origem = {36, 34},
                                   .embarcador = {36, 90},
                                   .transporte = {38, 34},
                                   .destino = {38, 90},
                                   .hora_lacre = {39, 34},
                                   .lacre = {39, 90},
                                   .vias = {40, 61},
                                   .local = {44, 39},
                                   .dia = {44, 84},
                                   .mes = {44, 105},
                                   .ano = {44, 130},
                                   .marca_fixa = "TREMAZIN"};
const TBlocoFirma kGuiaSarnukel = {.notas = {25, 25},
                                   .serie = {25, 57},
                                   .peso_total = {25, 70},
                                   .quantidade_total = {25, 90},
                                   .graus = {25, 110},
                                   .ponto_embarque = {27, 32},
                                   .remetente = {27, 92},
                                   .marca = {28, 30},
                                   .consignatario = {28, 97},
                                   .origem = {29, 37},
                                   .embarcador = {29, 95},
                                   .transporte = {31, 30},
                                   .destino = {31, 90},
                                   .hora_lacre = {32, 39},
                                   .lacre = {32, 92},
                                   .vias = {34, 78},
                                   .local = {36, 50},
                                   .dia = {36, 95},
                                   .mes = {36, 108},
                                   .ano = {36, 134}};
const TBlocoFirma kGuiaSarnukelAlternativa = {.notas = {29, 32},
                                              .serie = {29, 63},
                                              .peso_total = {29, 70},
                                              .quantidade_total = {29, 90},
                                              .graus = {29, 114},
                                              .ponto_embarque = {31, 27},
                                              .remetente = {31, 98},
                                              .marca = {33, 26},
                                              .consignatario = {33, 103},
                                              .origem = {35, 35},
                                              .embarcador = {35, 102},
                                              .transporte = {37, 28},
                                              .destino = {37, 97},
                                              .hora_lacre = {39, 36},
                                              .lacre = {39, 100},
                                              .vias = {41, 75},
                                              .local = {49, 50},
                                              .dia = {49, 92},
                                              .mes = {49, 103},
                                              .ano = {49, 134}};
const TBlocoFirma kGuiaRolvex = {.notas = {24, 33},
                                 .serie = {24, 64},
                                 .peso_total = {24, 75},
                                 .quantidade_total = {24, 95},
                                 .graus = {24, 119},
                                 .ponto_embarque = {25, 36},
                                 .remetente = {25, 100},
                                 .marca = {26, 34},
                                 .consignatario = {26, 104},
                                 .origem = {27, 44},
                                 .embarcador = {27, 102},
                                 .transporte = {28, 36},
                                 .destino = {28, 97},
                                 .hora_lacre = {29, 45},
                                 .lacre = {29, 101},
                                 .vias = {30, 87},
                                 .local = {33, 38},
                                 .dia = {33, 84},
                                 .mes = {33, 95},
                                 .ano = {33, 132}};

// The certificate's block: the guide's places but for the date, without the
// place of issue, the quantity total in three decimals.
const TBlocoFirma kCertificadoTremazin = [] {
  // Starts from a copy, so a change to the guide's places, or to its marca_fixa, also reaches the
  // certificate, except for the fields set below. The guide's block must stay defined above this
  // one.
  TBlocoFirma bloco = kGuiaTremazin;
  bloco.local = {};
  bloco.dia = {44, 76};
  bloco.mes = {44, 100};
  bloco.ano = {44, 120};
  bloco.quantidade_3_decimais = true;
  return bloco;
}();
const TBlocoFirma kCertificadoSarnukel = {.notas = {24, 20},
                                          .serie = {24, 54},
                                          .peso_total = {24, 78},
                                          .quantidade_total = {24, 95},
                                          .graus = {24, 111},
                                          .ponto_embarque = {26, 25},
                                          .remetente = {26, 93},
                                          .marca = {27, 24},
                                          .consignatario = {27, 94},
                                          .origem = {28, 28},
                                          .embarcador = {28, 93},
                                          .transporte = {29, 25},
                                          .destino = {29, 92},
                                          .hora_lacre = {30, 29},
                                          .lacre = {30, 93},
                                          .vias = {31, 61},
                                          .local = {},
                                          .dia = {33, 95},
                                          .mes = {33, 105},
                                          .ano = {33, 134},
                                          .quantidade_3_decimais = true};
const TBlocoFirma kCertificadoRolvex = {.notas = {24, 25},
                                        .serie = {24, 55},
                                        .peso_total = {24, 75},
                                        .quantidade_total = {24, 95},
                                        .graus = {24, 120},
                                        .ponto_embarque = {26, 25},
                                        .remetente = {26, 87},
                                        .marca = {27, 23},
                                        .consignatario = {27, 89},
                                        .origem = {28, 32},
                                        .embarcador = {28, 88},
                                        .transporte = {29, 25},
                                        .destino = {29, 84},
                                        .hora_lacre = {30, 32},
                                        .lacre = {30, 87},
                                        .vias = {31, 64},
                                        .local = {},
                                        .dia = {34, 87},
                                        .mes = {34, 95},
                                        .ano = {34, 132},
                                        .quantidade_3_decimais = true};

// Shared by the breaks between items, the guides' closing break and the certificates' breaks
// inside the remark.
inline constexpr int kColunaContinua = 125;
// Reaches the run as corte_consignatario, so a consignee of 40 characters prints its first 34.
inline constexpr int kCorteRolvex = 34;

// A layout: its item area and columns, W, its block, its edible check's tag
// (nullptr: no check) and where its remark's "CONTINUA..." goes.
struct TFirma {
  // The entry functions fill these by position, so their order must not change. In these layouts
  // peso, quantidade and embalagem equal the columns of peso_total, quantidade_total and graus in
  // the block, which puts the totals under their item columns; move both together.
  int primeira, linhas, descricao, peso, quantidade, embalagem, largura;
  // A reference, not a copy: it must name a block that outlives the printing, as the constants
  // above do.
  const TBlocoFirma& bloco;
  const char* verificacao = nullptr;
  // Also tells the two kinds apart: above 0 means a certificate, 0 a guide. The values in use, 33
  // and 25, fall on a free line between the block's first two rows of fields.
  int linha_continua_observacao = 0;  // certificates: the line the block ends on
  int corte = 0;
};

void Imprime(TFormaCertificado& forma, const TFirma& f) {
  // Runs before anything is printed; no result is used here.
  if (f.verificacao) NotaComComestivel(forma, f.verificacao);
  const TEstiloItens itens = {.primeira = f.primeira,
                              .linhas = f.linhas,
                              .item = ItemCertificado(f.descricao, f.peso, f.quantidade, f.embalagem),
                              .coluna_continua = kColunaContinua};
  // A guide leaves a full page in the closing step, marked at the last item line, and its breaks
  // inside the remark carry no mark. A certificate has no closing step: a full page is left when
  // the first remark piece needs room, with the mark on the given line. So a memo of blank lines
  // after a full page opens a new page in a guide but not in a certificate.
  const bool certificado = f.linha_continua_observacao > 0;
  const TEstiloA a = {.largura = f.largura,
                      .coluna = f.descricao,
                      .coluna_fechamento = certificado ? 0 : kColunaContinua,
                      .continua_observacao = certificado ? TPos{f.linha_continua_observacao, kColunaContinua} : TPos{}};
  // Lets the callback hold the block itself rather than the whole TFirma.
  const TBlocoFirma& bloco = f.bloco;
  ImprimeEstiloA(
      forma, itens, [&bloco](const TCorridaEstilo& c) { ImprimeBlocoFirma(c, bloco); }, a, f.corte);
}

}  // namespace

void impressao_guia_transito_tremazin(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  Imprime(FormaCertificado(forma), {14, 16, 5, 76, 97, 110, 132, kGuiaTremazin, "/*PRG#8939*/"});
}

void impressao_guia_transito_avulso_sarnukel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** referencia) {
  TFormaCertificado& forma = FormaCertificado(referencia);
  if (forma.VarianteFormulario != 0)
    Imprime(forma, {16, 12, 8, 70, 90, 114, 128, kGuiaSarnukelAlternativa});
  else
    Imprime(forma, {15, 9, 8, 70, 90, 110, 128, kGuiaSarnukel});
}

// nullptr and 0 are written out only to reach the cut, the last member: no check, and still a
// guide.
void impressao_guia_transito_rolvex_alimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  Imprime(FormaCertificado(forma), {12, 12, 13, 75, 95, 119, 125, kGuiaRolvex, nullptr, 0, kCorteRolvex});
}

// The same area and columns as the guide; the 33 at the end switches Imprime to the certificate's
// breaks.
void impressao_certificado_sanitario_tremazin(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  Imprime(FormaCertificado(forma), {14, 16, 5, 76, 97, 110, 132, kCertificadoTremazin, "/*PRG#8938*/", 33});
}

void impressao_certificado_sanitario_avulso_sarnukel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  Imprime(FormaCertificado(forma), {14, 10, 5, 78, 95, 111, 132, kCertificadoSarnukel, "/*PRG#8938*/", 25});
}

void impressao_certificado_sanitario_rolvex_alimentos(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  Imprime(FormaCertificado(forma), {12, 11, 7, 75, 95, 120, 130, kCertificadoRolvex, "/*PRG#8990*/", 25, kCorteRolvex});
}
