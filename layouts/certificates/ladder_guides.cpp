// The transit guides on the ladder run (ladder.h): Dravenko (two
// arrangements by the edible check), Dravenko Corvanel, Dravenko Pavrel,
// Pavrel and Fennori, and the Velquor certificate. Each is its page plans and
// its parameters.
//
// Pavrel: its edible arrangement keeps the standard 12-line item area (a
// 13th line would share line 27 with the footer's totals); what differs is
// where the footer block prints the "3" of series "1", the copies and the
// date line's font. Fennori prints on a 48-line page at 8 lines an inch:
// its date line goes on line 48, the last of the page.
#include "layouts/certificates/certificate_layouts.h"
#include "layouts/certificates/ladder.h"

#include <utility>
#include <vector>

namespace {

// ---- Dravenko
const TPlanoEscada kDravenkoPadrao = {
    .primeira_linha = 17, .linhas = 17, .peso = 80, .quantidade = 103, .embalagem = 122,
    .notas = {35, 30}, .serie = {35, 60}, .peso_total = {35, 80}, .quantidade_total = {35, 103},
    .graus = {35, 122}, .ponto_embarque = {37, 37}, .remetente = {37, 107}, .firma = {39, 37},
    .consignatario = {39, 107}, .sif = {42, 49}, .embarcador = {42, 107}, .transporte = {44, 36},
    .destino = {44, 107}, .hora_lacre = {46, 49}, .lacre = {46, 107}, .vias = {48, 104}, .local = {50, 64},
    .dia = {50, 101}, .mes = {50, 115}, .ano = {50, 150}};
const TPlanoEscada kDravenkoComestivel = {
    .primeira_linha = 17, .linhas = 18, .peso = 80, .quantidade = 103, .embalagem = 122,
    .notas = {36, 30}, .serie = {36, 60}, .peso_total = {36, 80}, .quantidade_total = {36, 103},
    .graus = {36, 122}, .ponto_embarque = {38, 37}, .remetente = {38, 107}, .firma = {40, 37},
    .consignatario = {40, 107}, .sif = {42, 49}, .embarcador = {42, 107}, .transporte = {44, 37},
    .destino = {44, 107}, .hora_lacre = {46, 49}, .lacre = {46, 107}, .vias = {49, 104}, .local = {51, 64},
    .dia = {51, 101}, .mes = {51, 115}, .ano = {51, 150}};
const TLayoutEscada kDravenko = {.nome = "GUIA_DRAVENKO", .comestivel = kDravenkoComestivel,
                                 .padrao = kDravenkoPadrao, .serie_um_como_tres = true};

// ---- Dravenko Corvanel: one page plan for both arrangements
const TPlanoEscada kCorvanel = {
    .primeira_linha = 17, .linhas = 12, .peso = 85, .quantidade = 106, .embalagem = 130,
    .notas = {29, 30}, .serie = {29, 60}, .peso_total = {29, 85}, .quantidade_total = {29, 106},
    .graus = {29, 132}, .ponto_embarque = {33, 37}, .remetente = {33, 107}, .firma = {35, 37},
    .consignatario = {35, 107}, .sif = {37, 40}, .embarcador = {37, 107}, .transporte = {39, 34},
    .destino = {39, 107}, .hora_lacre = {41, 49}, .lacre = {41, 107}, .vias = {43, 85}, .local = {47, 62},
    .dia = {47, 101}, .mes = {47, 117}, .ano = {47, 150}};
const TLayoutEscada kDravenkoCorvanel = {.nome = "GUIA_DRAVENKO_CORVANEL", .comestivel = kCorvanel,
                                         .padrao = kCorvanel, .serie_um_como_tres = true};

// ---- Dravenko Pavrel: the sender and the consignee one column further
// right in the footers printed at a page break inside the items (the sender
// only in the standard arrangement).
// The page plan of both arrangements, sender and consignee aside.
TPlanoEscada PlanoDravenkoPavrel(std::vector<TCampoEscada> extras) {
  return {.primeira_linha = 16, .linhas = 18, .peso = 80, .quantidade = 103, .embalagem = 122,
          .notas = {35, 30}, .serie = {35, 60}, .peso_total = {35, 80}, .quantidade_total = {35, 103},
          .graus = {35, 122}, .ponto_embarque = {37, 37}, .firma = {39, 37}, .sif = {41, 49},
          .embarcador = {41, 106}, .transporte = {43, 36}, .destino = {43, 106}, .hora_lacre = {45, 49},
          .lacre = {45, 106}, .vias = {47, 99}, .local = {50, 64}, .dia = {50, 101}, .mes = {50, 115},
          .ano = {50, 150}, .extras = std::move(extras)};
}
constexpr unsigned kForaDasQuebrasDeItens = kQuebraFechamento | kFimDocumento;
const TCampoEscada kConsignatario107 = {"consignatário", {39, 107}, &ConsignatarioEscada, kFonte17, kQuebraItens};
const TCampoEscada kConsignatario106 = {"consignatário", {39, 106}, &ConsignatarioEscada, kFonte17,
                                        kForaDasQuebrasDeItens};
const TPlanoEscada kDravenkoPavrelComestivel = PlanoDravenkoPavrel(
    {{"remetente", {37, 106}, &RemetenteEscada}, kConsignatario107, kConsignatario106});
const TPlanoEscada kDravenkoPavrelPadrao =
    PlanoDravenkoPavrel({{"remetente", {37, 107}, &RemetenteEscada, kFonte17, kQuebraItens},
                         {"remetente", {37, 106}, &RemetenteEscada, kFonte17, kForaDasQuebrasDeItens},
                         kConsignatario107, kConsignatario106});
const TLayoutEscada kDravenkoPavrel = {.nome = "GUIA_DRAVENKOPAVREL", .comestivel = kDravenkoPavrelComestivel,
                                       .padrao = kDravenkoPavrelPadrao, .marca_verificacao = "/*PRG#8275*/"};

// ---- Pavrel: the product code before the description, the brand in the
// firm's place, the row's SIF, a two-digit year.
// The page plan of both arrangements: the series, the copies and the date
// line are the arrangement's extras.
TPlanoEscada PlanoPavrel(std::vector<TCampoEscada> extras) {
  return {.primeira_linha = 15, .linhas = 12, .descricao = 20, .peso = 80, .quantidade = 101, .embalagem = 122,
          .codigo_produto = 7, .notas = {27, 26}, .peso_total = {27, 80}, .quantidade_total = {27, 101},
          .graus = {27, 116}, .ponto_embarque = {29, 40}, .remetente = {29, 104}, .firma = {30, 40},
          .consignatario = {30, 104}, .sif = {31, 40}, .embarcador = {31, 104}, .transporte = {32, 40},
          .destino = {32, 104}, .hora_lacre = {33, 40}, .lacre = {33, 104}, .extras = std::move(extras)};
}
// The date line in one font at the places `lugares`.
std::vector<TCampoEscada> DataPavrel(TFonteEstilo estilo, unsigned lugares) {
  return {{"local de emissão", {40, 49}, &LocalEscada, estilo, lugares},
          {"dia de emissão", {40, 99}, &DiaEscada, estilo, lugares},
          {"mês de emissão", {40, 113}, &MesEscada, estilo, lugares},
          {"ano de emissão", {40, 143}, &AnoEscada, estilo, lugares}};
}
std::vector<TCampoEscada> Juntos(std::vector<TCampoEscada> a, const std::vector<TCampoEscada>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
const TPlanoEscada kPavrelPadrao = PlanoPavrel(
    Juntos({{"série", {27, 53}, &SerieEscada},
            {"vias", {34, 89}, &ViasEscada, kFonte17, kQuebraItens},
            {"vias", {34, 104}, &ViasEscada, kFonte17, kForaDasQuebrasDeItens}},
           Juntos(DataPavrel(kFonte10, kQuebraItens | kQuebraFechamento), DataPavrel(kFonte17, kFimDocumento))));
const TPlanoEscada kPavrelComestivel = PlanoPavrel(
    Juntos({{"série", {27, 53}, &SerieSeNaoUm},
            {"série 1 como 3", {27, 60}, &TresSeSerieUm, kFonte17, kQuebraItens},
            {"série 1 como 3", {27, 53}, &TresSeSerieUm, kFonte17, kForaDasQuebrasDeItens},
            {"vias", {34, 89}, &ViasEscada}},
           Juntos(DataPavrel(kFonte17, kQuebraItens), DataPavrel(kFonte10, kForaDasQuebrasDeItens))));
const TLayoutEscada kPavrel = {.nome = "GUIA_PAVREL", .comestivel = kPavrelComestivel, .padrao = kPavrelPadrao,
                               .serie_um_como_tres = true, .sif_digitado = false,
                               .marca_no_lugar_da_firma = true, .formato_ano = "yy"};

// ---- Fennori: one arrangement, remark lines of 131 characters, every
// column 7 to the left when the remark takes all eight lines.
const TPlanoEscada kFennori = {
    .primeira_linha = 17, .linhas = 14, .peso = 75, .quantidade = 93, .embalagem = 115,
    .notas = {33, 25}, .serie = {33, 48}, .peso_total = {33, 75}, .quantidade_total = {33, 93},
    .graus = {33, 122}, .ponto_embarque = {36, 29}, .remetente = {36, 90}, .firma = {38, 29},
    .consignatario = {38, 90}, .sif = {40, 39}, .embarcador = {40, 90}, .transporte = {42, 32},
    .destino = {42, 90}, .hora_lacre = {44, 49}, .lacre = {44, 90}, .vias = {46, 88}, .local = {48, 40},
    .dia = {48, 80}, .mes = {48, 90}, .ano = {48, 130}};
const TLayoutEscada kFennoriGuia = {.nome = "GUIA_FENNORI", .comestivel = kFennori, .padrao = kFennori,
                                    .firma = "FENNORI", .largura_observacao = 131,
                                    .deslocamento_passos_cheios = -7, .linhas_pagina = 48,
                                    .linhas_polegada = Oito};

// ---- Velquor certificate: the edible arrangement's columns stand 4 to 7
// further right than the standard one's.
const TPlanoEscada kVelquorComestivel = {
    .primeira_linha = 18, .linhas = 16, .descricao = 12, .peso = 84, .quantidade = 107, .embalagem = 126,
    .coluna_observacao = 12, .notas = {35, 34}, .serie = {35, 64}, .peso_total = {35, 84},
    .quantidade_total = {35, 107}, .graus = {35, 126}, .ponto_embarque = {37, 41}, .remetente = {37, 110},
    .firma = {39, 41}, .consignatario = {39, 110}, .sif = {41, 53}, .embarcador = {41, 110},
    .transporte = {43, 40}, .destino = {43, 110}, .hora_lacre = {45, 53}, .lacre = {45, 110},
    .vias = {47, 103}, .local = {49, 57}, .dia = {49, 96}, .mes = {49, 112}, .ano = {49, 146}};
const TPlanoEscada kVelquorPadrao = {
    .primeira_linha = 18, .linhas = 14, .peso = 78, .quantidade = 100, .embalagem = 119,
    .notas = {34, 30}, .serie = {34, 60}, .peso_total = {34, 78}, .quantidade_total = {34, 100},
    .graus = {34, 120}, .ponto_embarque = {36, 37}, .remetente = {36, 106}, .firma = {38, 37},
    .consignatario = {38, 106}, .sif = {40, 49}, .embarcador = {40, 106}, .transporte = {42, 36},
    .destino = {42, 106}, .hora_lacre = {45, 49}, .lacre = {45, 106}, .vias = {47, 95}, .local = {49, 62},
    .dia = {49, 101}, .mes = {49, 115}, .ano = {49, 150}};
const TLayoutEscada kVelquor = {.nome = "VELQUOR", .comestivel = kVelquorComestivel, .padrao = kVelquorPadrao,
                                .marca_verificacao = "/*PRG#8156*/"};

}  // namespace

void impressao_guia_transito_dravenko(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  ImprimeEscada(FormaCertificado(forma), kDravenko);
}
void impressao_guia_transito_dravenko_corvanel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  ImprimeEscada(FormaCertificado(forma), kDravenkoCorvanel);
}
void ImpressaoGuiaTransitoDravenkoPavrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  ImprimeEscada(FormaCertificado(forma), kDravenkoPavrel);
}
void impressao_guia_transito_pavrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  ImprimeEscada(FormaCertificado(forma), kPavrel);
}
void impressao_guia_transito_fennori(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  ImprimeEscada(FormaCertificado(forma), kFennoriGuia);
}
void impressao_certificado_sanitario_velquor(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  ImprimeEscada(FormaCertificado(forma), kVelquor);
}
