// The certificates of the Dravenko plants: Dravenko (two arrangements by the
// edible-product check), Dravenko_Corvanel, Dravenko_Ostwen and DravenkoPavrel
// (one arrangement each): page plans of the ladder run (ladder.h).
#include "layouts/certificates/certificate_layouts.h"
#include "layouts/certificates/ladder.h"

namespace {

const TPlanoEscada kComestivel = {
    .primeira_linha = 16, .linhas = 18, .peso = 80, .quantidade = 103, .embalagem = 122,
    .notas = {35, 30}, .serie = {35, 60}, .peso_total = {35, 80}, .quantidade_total = {35, 103},
    .graus = {35, 122}, .ponto_embarque = {37, 37}, .remetente = {37, 106}, .firma = {39, 37},
    .consignatario = {39, 106}, .sif = {41, 49}, .embarcador = {41, 106}, .transporte = {43, 36},
    .destino = {43, 106}, .hora_lacre = {45, 49}, .lacre = {45, 106}, .vias = {47, 99}, .local = {50, 64},
    .dia = {50, 101}, .mes = {50, 115}, .ano = {50, 150}};
const TPlanoEscada kOutro = {
    .primeira_linha = 19, .linhas = 14, .peso = 78, .quantidade = 100, .embalagem = 119,
    .notas = {34, 30}, .serie = {34, 60}, .peso_total = {34, 78}, .quantidade_total = {34, 100},
    .graus = {34, 120}, .ponto_embarque = {36, 37}, .remetente = {36, 106}, .firma = {38, 37},
    .consignatario = {38, 106}, .sif = {40, 49}, .embarcador = {40, 106}, .transporte = {42, 36},
    .destino = {42, 106}, .hora_lacre = {45, 49}, .lacre = {45, 106}, .vias = {47, 95}, .local = {49, 62},
    .dia = {49, 101}, .mes = {49, 115}, .ano = {49, 150}};
const TPlanoEscada kCorvanel = {
    .primeira_linha = 17, .linhas = 12, .peso = 85, .quantidade = 106, .embalagem = 130,
    .notas = {29, 30}, .serie = {29, 60}, .peso_total = {29, 85}, .quantidade_total = {29, 106},
    .graus = {29, 132}, .ponto_embarque = {33, 37}, .remetente = {33, 106}, .firma = {35, 37},
    .consignatario = {35, 106}, .sif = {37, 40}, .embarcador = {37, 106}, .transporte = {39, 34},
    .destino = {39, 106}, .hora_lacre = {41, 49}, .lacre = {41, 106}, .vias = {43, 85}, .local = {47, 62},
    .dia = {47, 101}, .mes = {47, 117}, .ano = {47, 150}};
const TPlanoEscada kOstwen = {
    .primeira_linha = 20, .linhas = 16, .peso = 77, .quantidade = 100, .embalagem = 130,
    .notas = {38, 30}, .serie = {38, 60}, .peso_total = {38, 77}, .quantidade_total = {38, 100},
    .graus = {38, 130}, .ponto_embarque = {40, 37}, .remetente = {40, 115}, .firma = {42, 37},
    .consignatario = {42, 115}, .sif = {44, 40}, .embarcador = {44, 115}, .transporte = {46, 34},
    .destino = {46, 115}, .hora_lacre = {48, 49}, .lacre = {48, 115}, .vias = {50, 90}, .local = {53, 62},
    .dia = {53, 101}, .mes = {53, 117}, .ano = {53, 150}};


// The plans are held by reference, so they must stay objects that live as long as the layout. The
// name is also the key under which the setting FIRMA is looked up.
const TLayoutEscada kDravenko = {.nome = "DRAVENKO", .comestivel = kComestivel, .padrao = kOutro};
const TLayoutEscada kDravenkoCorvanel = {.nome = "DRAVENKO_CORVANEL", .comestivel = kCorvanel, .padrao = kCorvanel};
// Naming one plan twice makes the edible result irrelevant to the arrangement, but the check still
// runs and still stops an invoice without products.
const TLayoutEscada kDravenkoOstwen = {.nome = "DRAVENKO_OSTWEN", .comestivel = kOstwen, .padrao = kOstwen,
                                       .sem_hora_lacre = "XXXXXX", .formato_ano = "yy"};
// Shares the edible plan of Dravenko, so a change to kComestivel moves this certificate too. The
// tag goes into the check's statement.
const TLayoutEscada kDravenkoPavrel = {.nome = "DRAVENKOPAVREL", .comestivel = kComestivel, .padrao = kComestivel,
                                       .marca_verificacao = "/*PRG#8276*/"};

}  // namespace

void impressao_certificado_sanitario_dravenko(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  ImprimeEscada(FormaCertificado(forma), kDravenko);
}
void impressao_certificado_sanitario_dravenko_corvanel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  ImprimeEscada(FormaCertificado(forma), kDravenkoCorvanel);
}
void impressao_certificado_sanitario_dravenko_ostwen(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  ImprimeEscada(FormaCertificado(forma), kDravenkoOstwen);
}
void ImpressaoCertificadoSanitarioDravenkoPavrel(TF_Rel_Nota_Avulsa_Certificado_Inspecao** forma) {
  ImprimeEscada(FormaCertificado(forma), kDravenkoPavrel);
}
