// The slip forms' designs as data (see slip_form_designs.h).
#include "bankslip/slip_form_designs.h"

#include <algorithm>
#include <iterator>
#include <utility>

// Holds the registered slip's drawing as literal data and returns it by value, so DesenhoBoleto
// and the variants built on it can edit their copy freely. The order of the four sections is a
// contract: DesenhoBoleto021 and DesenhoBoleto104 address them by index, with 0 the delivery
// receipt, 1 the payer's receipt, 2 the registration sheet and 3 the section with the bar code.
// Inserting or reordering a section here means revising both of those functions and their
// per-section arrays.
static TDesenhoBoleto DesenhoBase() {
  TDesenhoBoleto d;
  {
    // The reference returned by emplace_back points into d.secoes and dies when the next
    // emplace_back makes the vector grow. The block around each section ends the life of `s`
    // before that happens, so keep one block per section and don't carry `s` over.
    TSecaoDesenho& s = d.secoes.emplace_back();
    s.banda = "QRBandComprovanteEntrega";
    // The height must cover everything placed in the band, because positions are relative to it:
    // the frame here closes at 160 and the cut line is at 173, both inside 187. When something is
    // moved lower, raise this figure with it.
    s.altura = 187;
    // A rectangle is left, top, width, height, so the right edge has to be added up: the
    // beneficiary name runs from 3 to 3 + 294 = 297 and stops short of the vertical line at 300,
    // while the agency field starts at 304 on its other side. After the rectangle come the font
    // size, a flag, the alignment letter, the memo flag and the text. Entries run from top to
    // bottom, but the functions below find them by exact name, so renaming one here quietly
    // disconnects it from them.
    s.campos = {
        {"txtCodigoBancoEntrega", {141, 7, 84, 30}, 16, true, 'C', false, ""},
        {"txtNomeBancoEntrega", {3, 15, 137, 16}, 9, true, 'C', false, ""},
        {"QRLabel7", {226, 15, 481, 19}, 11, false, 'R', false, "Comprovante de Entrega"},
        {"QRLabel8", {3, 39, 294, 11}, 6, false, 'L', false, "Beneficiário"},
        {"QRLabel9", {304, 39, 135, 18}, 6, false, 'L', false, "Agência/Código Beneficiário"},
        {"QRLabel30", {443, 39, 270, 11}, 6, false, 'C', false, "Motivos de não entrega(para uso da empresa entregadora)"},
        {"txtNomeCedenteEntrega", {3, 49, 294, 13}, 7, false, 'L', false, ""},
        {"txtAgenciaCodigoCedenteEntrega", {304, 49, 135, 14}, 7, false, 'L', false, ""},
        {"QRLabel10", {3, 63, 291, 11}, 6, false, 'L', false, "Pagador"},
        {"QRLabel12", {304, 63, 89, 11}, 6, false, 'L', false, "Nosso Número"},
        {"QRLabel31", {445, 63, 67, 11}, 6, false, 'L', false, "(  ) Mudou-se"},
        {"QRLabel34", {521, 64, 86, 11}, 6, false, 'L', false, "(  ) Ausente"},
        {"QRLabel37", {616, 65, 97, 11}, 6, false, 'L', false, "(  ) Não existe n. indicado"},
        {"txtSacadoNomeEntrega", {3, 71, 291, 15}, 7, false, 'L', false, ""},
        {"txtNossoNumeroEntrega", {304, 73, 137, 14}, 7, false, 'L', false, ""},
        {"QRLabel32", {445, 78, 67, 11}, 6, false, 'L', false, "(  ) Recusado"},
        {"QRLabel35", {521, 79, 86, 11}, 6, false, 'L', false, "(  ) Não Procurado"},
        {"QRLabel38", {616, 79, 97, 11}, 6, false, 'L', false, "(  ) Falecido"},
        {"QRLabel14", {3, 87, 80, 11}, 6, false, 'L', false, "Vencimento"},
        {"QRLabel16", {87, 87, 113, 11}, 6, false, 'L', false, "N. do Documento"},
        {"QRLabel18", {206, 87, 87, 11}, 6, false, 'L', false, "Espécie Moeda"},
        {"QRLabel19", {304, 87, 134, 11}, 6, false, 'L', false, "Valor do Documento"},
        {"QRLabel33", {445, 93, 67, 11}, 6, false, 'L', false, "(  ) Desconhecido"},
        {"QRLabel36", {521, 93, 86, 11}, 6, false, 'L', false, "(  ) Endereço insuficiente"},
        {"QRLabel39", {616, 93, 97, 11}, 6, false, 'L', false, "(  ) Outros(anotar no verso)"},
        {"txtDataVencimentoEntrega", {3, 98, 80, 13}, 7, false, 'L', false, ""},
        {"txtNumeroDocumentoEntrega", {87, 98, 113, 13}, 7, false, 'L', false, ""},
        {"txtEspecieMoedaEntrega", {206, 98, 63, 14}, 7, false, 'C', false, ""},
        {"txtValorDocumentoEntrega", {304, 98, 134, 14}, 7, false, 'L', false, ""},
        {"QRLabel22", {3, 112, 138, 11}, 6, false, 'L', false, "Recebi(emos) o bloqueto"},
        {"QRLabel23", {145, 112, 86, 11}, 6, false, 'L', false, "Data"},
        {"QRLabel24", {234, 112, 202, 11}, 6, false, 'L', false, "Assinatura"},
        {"QRLabel25", {442, 112, 86, 11}, 6, false, 'L', false, "Data"},
        {"QRLabel26", {532, 112, 184, 11}, 6, false, 'L', false, "Entregador"},
        {"QRLabel28", {619, 136, 86, 11}, 6, false, 'L', false, "Data Processamento"},
        {"lblLocalPagamentoEntrega", {3, 137, 613, 11}, 6, false, 'L', false, "Local de Pagamento"},
        {"txtLocalPagamentoEntrega", {3, 148, 613, 13}, 7, false, 'L', false, ""},
        {"txtDataProcessamentoEntrega", {619, 148, 90, 15}, 7, false, 'L', false, ""},
    };
    // The pictures of the different banks occupy nearly the same spot over the bank name, and
    // nothing in this list chooses between them. The names matter beyond this table: AjustaLogos
    // compares them to set the drawing mode, so a new picture whose name is not covered there
    // keeps the default mode.
    s.logos = {
        {"imgNomeBancoEntregaIndustrial", {7, 3, 96, 29}, true},
        {"imgNomeBancoEntregaPine", {6, 4, 136, 32}, true},
        {"imgNomeBancoEntregaSicoob", {3, 5, 136, 32}, true},
        {"imgNomeBancoEntregaSicredi", {3, 3, 136, 32}, true},
        {"imgNomeBancoEntrega", {17, 7, 108, 27}, true},
        {"imgNomeBancoEntregaReal", {2, 3, 136, 19}, true},
        {"imgNomeBancoEntregaItau", {1, 3, 136, 32}, true},
        {"imgNomeBancoEntregaSantander", {3, 3, 136, 32}, true},
        {"imgNomeBancoEntregaABC", {3, 3, 136, 32}, true},
        {"imgNomeBancoEntregaOriginal", {6, 4, 131, 32}, true},
        {"imgNomeBancoEntregaVoiter", {7, 3, 96, 29}, true},
        {"imgNomeBancoEntregaQI", {7, 5, 127, 27}, true},
        {"imgNomeBancoEntregaUY3", {7, 6, 127, 27}, true},
        {"imgNomeBancoEntregaFinaxis", {5, 5, 127, 27}, true},
    };
    s.horizontais = {{0, 0, 716, false}, {37, 0, 716, false}, {61, 0, 441, false}, {84, 0, 441, false}, {109, 0, 716, false}, {134, 0, 716, false}, {160, 1, 716, false}, {173, 1, 721, true},};
    // A vertical line swaps the roles: its left position comes first, then its top and its length.
    // The one at 85 starts at 85 and is 25 long, so it ends at 110 and divides just the row
    // between the horizontals 84 and 109. Moving a horizontal line therefore means adjusting the
    // start or length of the verticals that meet it.
    s.verticais = {{0, 0, 161, false}, {85, 85, 25, false}, {143, 110, 25, false}, {203, 85, 25, false}, {232, 110, 25, false}, {300, 37, 73, false}, {440, 38, 97, false}, {529, 110, 25, false}, {617, 134, 26, false}, {716, 0, 160, false},};
  }
  {
    TSecaoDesenho& s = d.secoes.emplace_back();
    s.banda = "QRSubDetail1";
    // The frame of this section closes at 309 and the cut line is at 343, leaving room between
    // them for the three lines about payment by cheque, the last of which ends at 328 + 11 = 339.
    // DesenhoBoleto104 raises this height because it puts a further text block below them.
    s.altura = 367;
    // The amounts and codes in the right-hand column share one right edge although their
    // rectangles differ: 512 + 177, 510 + 179 and 514 + 175 all give 689. Change left and width
    // together to keep that alignment. At the top right, both receipt titles and txtLinhaDigitavel
    // have overlapping rectangles, at tops 0, 12 and 17; DesenhoBoleto104 removes lblReciboPagador
    // and txtLinhaDigitavel, moves the remaining title and adds its own digit line.
    s.campos = {
        {"lblReciboPagador", {224, 0, 481, 19}, 10, false, 'R', false, "Recibo do Pagador"},
        {"txtCodigoBanco", {136, 5, 84, 30}, 18, true, 'C', false, ""},
        {"txtNomeBanco", {5, 8, 128, 25}, 10, true, 'C', false, ""},
        {"lblReciboSacado", {225, 12, 481, 19}, 11, false, 'R', false, "Recibo do Pagador"},
        {"txtLinhaDigitavel", {224, 17, 481, 18}, 11, false, 'R', false, ""},
        {"lblDataVencimento", {516, 36, 53, 11}, 6, false, 'L', false, "Vencimento"},
        {"lblLocalPagamento", {2, 37, 510, 19}, 6, false, 'L', false, "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"},
        {"txtLocalPagamento", {8, 45, 502, 15}, 8, false, 'L', false, ""},
        {"txtDataVencimento", {512, 45, 177, 17}, 9, true, 'R', false, ""},
        {"txtNomeCedente", {48, 61, 460, 15}, 8, false, 'L', false, ""},
        {"lblAgenciaCodigoCedente", {516, 61, 190, 11}, 6, false, 'L', false, "Agência/Código Beneficiario"},
        {"lblNomeCedente", {2, 63, 44, 11}, 6, false, 'L', false, "Beneficiário"},
        {"txtAgenciaCodigoCedente", {510, 71, 179, 15}, 8, false, 'R', false, ""},
        {"txtEnderecoCedente", {2, 74, 507, 8}, 5, false, 'L', false, ""},
        {"lblDataDocumento", {2, 84, 129, 11}, 6, false, 'L', false, "Data do Documento"},
        {"lblNumeroDocumento", {132, 84, 95, 11}, 6, false, 'L', false, "Número do Documento"},
        {"lblEspecieDocumento", {234, 84, 69, 11}, 6, false, 'L', false, "Espécie Doc."},
        {"lblAceite", {314, 84, 61, 11}, 6, false, 'L', false, "Aceite"},
        {"lblDataProcessamento", {386, 84, 117, 11}, 6, false, 'L', false, "Data do Processamento"},
        {"lblNossoNumero", {516, 84, 190, 13}, 6, false, 'L', false, "Nosso Número"},
        {"txtAceite", {309, 95, 71, 15}, 8, false, 'C', false, ""},
        {"txtDataDocumento", {1, 96, 117, 15}, 8, false, 'C', false, ""},
        {"txtNumeroDocumento", {128, 96, 103, 15}, 8, false, 'C', false, ""},
        {"txtEspecieDocumento", {230, 96, 79, 15}, 8, false, 'C', false, ""},
        {"txtDataProcessamento", {381, 96, 128, 15}, 8, false, 'C', false, ""},
        {"txtNossoNumero", {514, 96, 175, 15}, 8, false, 'R', false, ""},
        {"lblUsoBanco", {2, 109, 91, 11}, 6, false, 'L', false, "Uso do Banco"},
        {"QRLabel1", {99, 109, 22, 11}, 6, false, 'L', false, "CIP"},
        {"lblCarteira", {132, 109, 45, 11}, 6, false, 'L', false, "Carteira"},
        {"lblEspecieMoeda", {184, 109, 47, 33}, 6, false, 'L', false, "Espécie"},
        {"lblValorMoeda", {386, 109, 117, 13}, 6, false, 'L', false, "Valor"},
        {"lblValorDocumento", {516, 109, 101, 11}, 6, false, 'L', false, "(=) Valor do Documento"},
        {"lblQuantidadeMoeda", {233, 110, 54, 11}, 6, false, 'L', false, "Quantidade"},
        {"txtValorDocumento", {512, 118, 177, 23}, 9, true, 'R', false, ""},
        {"txtUsoBanco", {3, 120, 91, 15}, 8, false, 'C', false, ""},
        {"txtCIP", {99, 120, 25, 15}, 8, false, 'C', false, ""},
        {"txtCarteira", {128, 120, 53, 15}, 8, false, 'C', false, ""},
        {"txtEspecieMoeda", {179, 120, 52, 15}, 8, false, 'C', false, ""},
        {"txtQuantidadeMoeda", {230, 120, 153, 15}, 8, false, 'C', false, ""},
        {"txtValorMoeda", {381, 120, 128, 15}, 8, false, 'C', false, ""},
        {"lblInstrucoes", {2, 132, 510, 11}, 6, false, 'L', false, "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)"},
        {"lblValorDescontoAbatimento", {516, 133, 190, 11}, 6, false, 'L', false, "(-) Desconto/Abatimento"},
        {"txtInstrucoes", {7, 144, 502, 105}, 7, false, 'L', true, ""},
        {"txtValorDescontoAbatimento", {510, 144, 179, 15}, 8, false, 'R', false, ""},
        {"lblOutrasDeducoes", {516, 157, 190, 11}, 6, false, 'L', false, "(-) Outras Deduções"},
        {"txtValorDescontoAbatimentoB", {510, 168, 179, 15}, 8, false, 'R', false, ""},
        {"lblValorMoraMulta", {516, 181, 190, 11}, 6, false, 'L', false, "(+) Mora/Multa"},
        {"txtValorMoraMulta", {510, 192, 179, 15}, 8, false, 'R', false, ""},
        {"lblOutrosAcrescimos", {516, 206, 190, 11}, 6, false, 'L', false, "(+) Outros Acréscimos"},
        {"txtValorMoraMultaB", {510, 216, 179, 16}, 8, false, 'R', false, ""},
        {"lblValorCobrado", {516, 229, 190, 11}, 6, false, 'L', false, "(=) Valor Cobrado"},
        {"txtValorCobrado", {510, 240, 179, 15}, 8, false, 'R', false, ""},
        {"lblSacadoCPFCGC", {516, 253, 190, 11}, 6, false, 'L', false, "CPF/CNPJ do Pagador"},
        {"txtSacadoNome", {32, 256, 475, 15}, 8, false, 'L', false, ""},
        {"lblSacado", {1, 258, 510, 11}, 6, false, 'L', false, "Pagador"},
        {"txtSacadoCPFCGC", {528, 264, 181, 25}, 8, false, 'L', false, ""},
        {"txtSacadoRuaNumeroComplemento", {32, 270, 475, 15}, 8, false, 'L', false, ""},
        {"lblCodigoBaixa", {516, 283, 190, 11}, 6, false, 'L', false, "Código de Baixa"},
        {"txtSacadoCEPBairroCidadeEstado", {32, 284, 475, 15}, 8, false, 'L', false, ""},
        {"txtCodigoBaixa", {528, 294, 181, 16}, 8, false, 'L', false, ""},
        {"lblSacadoAvalista", {1, 298, 510, 11}, 6, false, 'L', false, "Sacador / Avalista "},
        {"txtSacadoAvalistaNome", {70, 298, 306, 11}, 6, true, 'L', false, ""},
        {"txtSacadoAvalistaCPFCGC", {381, 298, 121, 11}, 6, true, 'L', false, ""},
        {"lblRecebidoComCheque", {8, 310, 233, 11}, 6, false, 'L', false, "Recebimento através do cheque núm.                             do banco"},
        {"lblAutenticacaoMecanica", {516, 311, 190, 11}, 6, false, 'L', false, "Autenticação mecânica"},
        {"lblRecebidoComChequeB", {8, 319, 233, 11}, 6, false, 'L', false, "Esta quitação só terá validade após o pagamento do cheque pelo"},
        {"lblRecebidoComChequeC", {8, 328, 233, 11}, 6, false, 'L', false, "banco pagador."},
    };
    // Left and top may be negative, as in {-4, -1, 134, 32}, which places a picture slightly
    // outside the band's corner; the coordinates must stay signed. The plain imgNomeBanco has no
    // bank suffix and is a picture of its own, not a prefix rule, which is why AjustaLogos
    // compares it for equality.
    s.logos = {
        {"imgNomeBancoIndustrial", {5, 4, 132, 30}, true},
        {"imgNomeBancoFibra1", {1, 2, 134, 32}, true},
        {"imgNomeBancoPine1", {-4, -1, 134, 32}, true},
        {"imgNomeBancoDaycoval1", {1, 2, 134, 32}, true},
        {"imgNomeBancoSicoob", {1, 2, 134, 32}, true},
        {"imgNomeBancoSicredi", {1, 2, 134, 33}, true},
        {"imgNomeBanco", {4, 4, 120, 27}, true},
        {"imgNomeBancoReal", {3, 2, 120, 32}, true},
        {"imgNomeBancoItau", {1, 1, 123, 32}, true},
        {"imgNomeBancoSantander", {2, 2, 130, 32}, true},
        {"imgNomeBancoABC", {-4, 2, 134, 32}, true},
        {"imgNomeBancoOriginal", {2, 3, 128, 32}, true},
        {"imgNomeBancoVoiter", {18, 3, 96, 30}, true},
        {"imgNomeBancoQI", {2, 2, 128, 31}, true},
        {"imgNomeBancoUY3", {3, 2, 129, 31}, true},
        {"imgNomeBancoFinaxis", {3, 2, 129, 31}, true},
    };
    // The four lines at 156, 180, 204 and 228 start at 512 and are 205 long, ending at 717. They
    // divide just the column of deductions and additions and leave the area to their left open for
    // the instructions memo, which spans 7 to 509. Of these lines, the one at 343 alone carries
    // the cut flag, and DesenhoBoleto104 finds it by that flag and not by its position.
    s.horizontais = {{35, 0, 717, false}, {58, 0, 716, false}, {83, 1, 716, false}, {108, 1, 716, false}, {132, 1, 716, false}, {156, 512, 205, false}, {180, 512, 205, false}, {204, 512, 205, false}, {228, 512, 205, false}, {252, 1, 716, false}, {309, 0, 717, false}, {343, 1, 721, true},};
    // The lengths show which rows a column belongs to. The line at 125 runs 48 from 84 to 132 and
    // divides both document rows, the one at 309 runs 24 and divides just the upper row, and those
    // at 96 and 180 start at 109 and divide just the lower one. DesenhoBoleto104 looks up 96, 125
    // and 180 by these exact values, so shifting one here makes its adjustment find nothing.
    s.verticais = {{0, 36, 273, false}, {96, 109, 25, false}, {125, 84, 48, false}, {180, 109, 24, false}, {229, 84, 48, false}, {309, 84, 24, false}, {381, 84, 48, false}, {512, 36, 216, false}, {716, 36, 273, false},};
  }
  {
    TSecaoDesenho& s = d.secoes.emplace_back();
    s.banda = "QRFichaRegistro";
    // This section is shorter than the payer's receipt because it has no digit line, no guarantor
    // fields and no cheque text. Its frame closes at 304 and its cut line is at 333, within the
    // 339.
    s.altura = 339;
    // The names are those of the payer's receipt with the suffix 2, and DesenhoBoleto104 relies on
    // that when it builds names from a stem and a suffix. The rows sit 3 or 4 higher than there,
    // with captions at 81 instead of 84 and values at 92 instead of 96, so coordinates cannot be
    // copied across unchanged. The right-hand values end at 511 + 179 = 690 here. Letter case
    // counts too: the CIP value is txtCip2, while its counterparts are txtCIP and txtCIP3.
    s.campos = {
        {"txtNomeBanco2", {0, 1, 136, 30}, 10, true, 'C', false, ""},
        {"txtCodigoBanco2", {136, 1, 84, 30}, 18, true, 'C', false, ""},
        {"lblFichaCaixa", {224, 13, 481, 19}, 12, false, 'R', false, "Ficha de Registro"},
        {"lblLocalPagamento2", {3, 33, 510, 11}, 6, false, 'L', false, "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"},
        {"lblDataVencimento2", {516, 33, 190, 11}, 6, false, 'L', false, "Vencimento"},
        {"txtLocalPagamento2", {8, 42, 502, 15}, 8, false, 'L', false, ""},
        {"txtDataVencimento2", {511, 42, 179, 16}, 9, true, 'R', false, ""},
        {"txtNomeCedente2", {48, 59, 460, 15}, 8, false, 'L', false, ""},
        {"lblAgenciaCodigoCedente2", {516, 59, 190, 11}, 6, false, 'L', false, "Agência/Código Beneficiário"},
        {"lblNomeCedente2", {3, 61, 43, 11}, 6, false, 'L', false, "Beneficiário"},
        {"txtAgenciaCodigoCedente2", {511, 68, 179, 15}, 8, false, 'R', false, ""},
        {"txtEnderecoCedente2", {3, 72, 507, 8}, 5, false, 'L', false, ""},
        {"lblDataDocumento2", {3, 81, 129, 11}, 6, false, 'L', false, "Data do Documento"},
        {"lblNumeroDocumento2", {131, 81, 95, 11}, 6, false, 'L', false, "Número do Documento"},
        {"lblEspecieDocumento2", {234, 81, 69, 11}, 6, false, 'L', false, "Espécie Doc."},
        {"lblAceite2", {314, 81, 61, 11}, 6, false, 'L', false, "Aceite"},
        {"lblDataProcessamento2", {386, 81, 117, 11}, 6, false, 'L', false, "Data do Processamento"},
        {"lblNossoNumero2", {516, 81, 190, 11}, 6, false, 'L', false, "Nosso Número"},
        {"txtDataDocumento2", {8, 92, 117, 15}, 8, false, 'C', false, ""},
        {"txtNumeroDocumento2", {128, 92, 103, 15}, 8, false, 'C', false, ""},
        {"txtEspecieDocumento2", {230, 92, 79, 15}, 8, false, 'C', false, ""},
        {"txtAceite2", {310, 92, 71, 15}, 8, false, 'C', false, ""},
        {"txtDataProcessamento2", {381, 92, 128, 15}, 8, false, 'C', false, ""},
        {"txtNossoNumero2", {511, 92, 179, 15}, 8, false, 'R', false, ""},
        {"lblUsoBanco2", {3, 105, 91, 11}, 6, false, 'L', false, "Uso do Banco"},
        {"QRLabel2", {99, 105, 22, 11}, 6, false, 'L', false, "CIP"},
        {"lblCarteira2", {132, 105, 45, 11}, 6, false, 'L', false, "Carteira"},
        {"lblEspecieMoeda2", {184, 105, 47, 11}, 6, false, 'L', false, "Espécie"},
        {"lblQuantidadeMoeda2", {234, 105, 143, 11}, 6, false, 'L', false, "Quantidade"},
        {"lblValorMoeda2", {386, 105, 117, 11}, 6, false, 'L', false, "Valor"},
        {"lblValorDocumento2", {516, 105, 190, 11}, 6, false, 'L', false, "(=) Valor do Documento"},
        {"txtValorDocumento2", {511, 115, 179, 16}, 9, true, 'R', false, ""},
        {"txtUsoBanco2", {3, 116, 91, 15}, 8, false, 'C', false, ""},
        {"txtCip2", {99, 116, 25, 15}, 8, false, 'C', false, ""},
        {"txtCarteira2", {128, 116, 53, 15}, 8, false, 'C', false, ""},
        {"txtEspecieMoeda2", {179, 116, 52, 15}, 8, false, 'C', false, ""},
        {"txtQuantidadeMoeda2", {230, 116, 153, 15}, 8, false, 'C', false, ""},
        {"txtValorMoeda2", {381, 116, 128, 15}, 8, false, 'C', false, ""},
        {"lblInstrucoes2", {3, 129, 510, 11}, 6, false, 'L', false, "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)"},
        {"lblValorDescontoAbatimento2", {516, 129, 190, 11}, 6, false, 'L', false, "(-) Desconto/Abatimento"},
        {"txtValorDescontoAbatimento2", {511, 140, 179, 15}, 8, false, 'R', false, ""},
        {"txtInstrucoes2", {8, 141, 502, 105}, 7, false, 'L', true, ""},
        {"lblOutrasDeducoes2", {516, 155, 190, 11}, 6, false, 'L', false, "(-) Outras Deduções"},
        {"txtValorDescontoAbatimentoB2", {511, 164, 179, 15}, 8, false, 'R', false, ""},
        {"lblMoraMulta2", {516, 177, 190, 11}, 6, false, 'L', false, "(+) Mora/Multa"},
        {"txtValorMoraMulta2", {511, 187, 179, 15}, 8, false, 'R', false, ""},
        {"lblOutrosAcrescimos2", {516, 202, 190, 11}, 6, false, 'L', false, "(+) Outros Acréscimos"},
        {"txtValorMoraMultaB2", {511, 212, 179, 16}, 8, false, 'R', false, ""},
        {"lblValorCobrado2", {516, 225, 190, 11}, 6, false, 'L', false, "(=) Valor Cobrado"},
        {"txtValorCobrado2", {511, 236, 179, 15}, 8, false, 'R', false, ""},
        {"lblSacadoCPFCGC2", {516, 249, 190, 11}, 6, false, 'L', false, "CPF/CNPJ do Pagador"},
        {"txtSacadoNome2", {36, 252, 471, 15}, 8, false, 'L', false, ""},
        {"lblSacado2", {1, 254, 510, 11}, 6, false, 'L', false, "Pagador"},
        {"txtSacadoCPFCGC2", {528, 260, 181, 25}, 8, false, 'L', false, ""},
        {"txtSacadoRuaNumeroComplemento2", {36, 265, 471, 15}, 8, false, 'L', false, ""},
        {"lblCodigoBaixa2", {516, 278, 190, 11}, 6, false, 'L', false, "Código de Baixa"},
        {"txtSacadoCEPBairroCidadeEstado2", {35, 280, 471, 16}, 8, false, 'L', false, ""},
        {"txtCodigoBaixa2", {528, 290, 181, 16}, 8, false, 'L', false, ""},
        {"lblAutenticacaoMecanica2", {516, 307, 190, 11}, 6, false, 'L', false, "Autenticação mecânica"},
    };
    // These pictures start higher than those of the other sections, with tops from -1 to 4,
    // because this section's header ends at the line at 30, whereas the payer's receipt has its
    // first line at 35. A picture 32 high placed at -1 therefore ends at 31, about on that line.
    s.logos = {
        {"imgNomeBancoIndustrial2", {1, 1, 132, 30}, true},
        {"imgNomeBancoPine2", {4, -1, 132, 32}, true},
        {"imgNomeBancoSicoob2", {1, -1, 132, 32}, true},
        {"imgNomeBancoSicredi2", {1, -1, 132, 32}, true},
        {"imgNomeBanco2", {17, 2, 108, 27}, true},
        {"imgNomeBancoReal2", {2, 0, 133, 29}, true},
        {"imgNomeBancoItau2", {1, -1, 132, 32}, true},
        {"imgNomeBancoSantander2", {1, -1, 132, 32}, true},
        {"imgNomeBancoABC2", {1, -1, 132, 32}, true},
        {"imgNomeBancoOriginal2", {4, -1, 132, 32}, true},
        {"imgNomeBancoVoiter2", {1, 1, 96, 30}, true},
        {"imgNomeBancoQI2", {4, 1, 127, 28}, true},
        {"imgNomeBancoDaycoval2", {4, 4, 130, 27}, true},
        {"imgNomebancoFibra2", {3, 0, 129, 28}, true},
        {"imgNomeBancoUY32", {2, 2, 128, 31}, true},
        {"imgNomeBancoFinaxis2", {4, 1, 128, 31}, true},
    };
    // The cut line starts at -1 and is 721 long, so it sticks out of the frame on both sides. The
    // frame itself is closed by the line at 304, where the outer verticals also end, since 31 +
    // 273 = 304.
    s.horizontais = {{30, 0, 717, false}, {55, 0, 716, false}, {80, 1, 716, false}, {104, 1, 716, false}, {128, 1, 716, false}, {153, 512, 205, false}, {176, 512, 205, false}, {200, 512, 205, false}, {224, 512, 205, false}, {248, 1, 716, false}, {304, 1, 716, false}, {333, -1, 721, true},};
    // The first column boundary of the document rows is at 126 here but at 125 in the neighbouring
    // sections. That one unit is why DesenhoBoleto104 has to move both values to reach the same
    // target in every section.
    s.verticais = {{0, 31, 273, false}, {96, 105, 25, false}, {126, 81, 48, false}, {180, 105, 24, false}, {229, 81, 48, false}, {309, 81, 24, false}, {381, 81, 48, false}, {512, 31, 217, false}, {716, 31, 273, false},};
  }
  {
    TSecaoDesenho& s = d.secoes.emplace_back();
    s.banda = "bandDetalhe";
    // The bar code sets the space needed at the bottom: it starts at 316 and is 49 high, ending at
    // 365, which leaves 13 units up to the 378 of the band.
    s.altura = 378;
    // The suffix is 3 throughout the fields that mirror the payer's receipt. The digit line is
    // centred over the right part of the header, and the caption of the mechanical authentication
    // starts at 516, clear of the bar code that ends at 415. The instructions memo begins at 145
    // and is 105 high, so it ends at 250, just above the line at 252; longer text has no further
    // room inside the frame.
    s.campos = {
        {"txtNomeBanco3", {-1, 6, 136, 30}, 10, true, 'C', false, ""},
        {"txtCodigoBanco3", {136, 6, 84, 30}, 18, true, 'C', false, ""},
        {"txtLinhaDigitavel3", {225, 16, 481, 19}, 12, false, 'C', false, ""},
        {"lblLocalPagamento3", {2, 37, 510, 11}, 6, false, 'L', false, "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"},
        {"lblDataVencimento3", {516, 37, 190, 11}, 6, false, 'L', false, "Vencimento"},
        {"txtDataVencimento3", {510, 46, 179, 16}, 9, true, 'R', false, ""},
        {"txtLocalPagamento3", {8, 47, 502, 15}, 8, false, 'L', false, ""},
        {"lblAgenciaCodigoCedente3", {516, 61, 190, 11}, 6, false, 'L', false, "Agência/Código Beneficiário"},
        {"txtNomeCedente3", {48, 63, 457, 15}, 8, false, 'L', false, ""},
        {"lblNomeCedente3", {2, 65, 43, 11}, 6, false, 'L', false, "Beneficiário"},
        {"txtAgenciaCodigoCedente3", {510, 72, 179, 15}, 8, false, 'R', false, ""},
        {"txtEnderecoCedente3", {2, 76, 503, 8}, 5, false, 'L', false, ""},
        {"lblDataDocumento3", {2, 85, 129, 11}, 6, false, 'L', false, "Data do Documento"},
        {"lblNumeroDocumento3", {132, 85, 95, 11}, 6, false, 'L', false, "Número do Documento"},
        {"lblEspecieDocumento3", {234, 85, 69, 11}, 6, false, 'L', false, "Espécie Doc."},
        {"lblAceite3", {314, 85, 61, 11}, 6, false, 'L', false, "Aceite"},
        {"lblDataProcessamento3", {386, 85, 117, 11}, 6, false, 'L', false, "Data do Processamento"},
        {"lblNossoNumero3", {516, 85, 190, 11}, 6, false, 'L', false, "Nosso Número"},
        {"txtDataDocumento3", {8, 96, 117, 15}, 8, false, 'C', false, ""},
        {"txtNumeroDocumento3", {128, 96, 103, 15}, 8, false, 'C', false, ""},
        {"txtEspecieDocumento3", {230, 96, 79, 15}, 8, false, 'C', false, ""},
        {"txtAceite3", {310, 96, 71, 15}, 8, false, 'C', false, ""},
        {"txtDataProcessamento3", {381, 96, 128, 15}, 8, false, 'C', false, ""},
        {"txtNossoNumero3", {510, 96, 179, 15}, 8, false, 'R', false, ""},
        {"lblUsoBanco3", {2, 109, 91, 11}, 6, false, 'L', false, "Uso do Banco"},
        {"QRLabel3", {99, 109, 22, 11}, 6, false, 'L', false, "CIP"},
        {"lblCarteira3", {132, 109, 45, 11}, 6, false, 'L', false, "Carteira"},
        {"lblEspecieMoeda3", {184, 109, 47, 11}, 6, false, 'L', false, "Espécie"},
        {"lblQuantidadeMoeda3", {234, 109, 143, 11}, 6, false, 'L', false, "Quantidade"},
        {"lblValorMoeda3", {386, 109, 117, 11}, 6, false, 'L', false, "Valor"},
        {"lblValorDocumento3", {516, 109, 190, 11}, 6, false, 'L', false, "(=) Valor do Documento"},
        {"txtValorDocumento3", {510, 119, 179, 16}, 9, true, 'R', false, ""},
        {"txtUsoBanco3", {2, 120, 91, 15}, 8, false, 'C', false, ""},
        {"txtCIP3", {99, 120, 25, 15}, 8, false, 'C', false, ""},
        {"txtCarteira3", {128, 120, 53, 15}, 8, false, 'C', false, ""},
        {"txtEspecieMoeda3", {179, 120, 52, 15}, 8, false, 'C', false, ""},
        {"txtQuantidadeMoeda3", {230, 120, 153, 15}, 8, false, 'C', false, ""},
        {"txtValorMoeda3", {381, 120, 128, 15}, 8, false, 'C', false, ""},
        {"lblValorDescontoAbatimento3", {516, 133, 190, 11}, 6, false, 'L', false, "(-) Desconto/Abatimento"},
        {"lblInstrucoes3", {2, 134, 510, 11}, 6, false, 'L', false, "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do beneficiário.)"},
        {"txtValorDescontoAbatimento3", {510, 144, 179, 15}, 8, false, 'R', false, ""},
        {"txtInstrucoes3", {8, 145, 502, 105}, 7, false, 'L', true, ""},
        {"lblOutrasDeducoes3", {516, 159, 190, 11}, 6, false, 'L', false, "(-) Outras Deduções"},
        {"txtValorDescontoAbatimentoB3", {510, 168, 179, 15}, 8, false, 'R', false, ""},
        {"lblMoraMulta3", {516, 181, 190, 11}, 6, false, 'L', false, "(+) Mora/Multa"},
        {"txtValorMoraMulta3", {510, 191, 179, 15}, 8, false, 'R', false, ""},
        {"lblOutrosAcrescimos3", {516, 206, 190, 11}, 6, false, 'L', false, "(+) Outros Acréscimos"},
        {"txtValorMoraMultaB3", {510, 216, 179, 15}, 8, false, 'R', false, ""},
        {"lblValorCobrado3", {516, 229, 190, 11}, 6, false, 'L', false, "(=) Valor Cobrado"},
        {"txtValorCobrado3", {510, 240, 179, 15}, 8, false, 'R', false, ""},
        {"lblSacadoCPFCGC3", {516, 253, 190, 11}, 6, false, 'L', false, "CPF/CNPJ do Pagador"},
        {"txtSacadoNome3", {32, 256, 475, 15}, 8, false, 'L', false, ""},
        {"lblSacado3", {1, 258, 510, 11}, 6, false, 'L', false, "Pagador"},
        {"txtSacadoCPFCGC3", {528, 264, 181, 25}, 8, false, 'L', false, ""},
        {"txtSacadoRuaNumeroComplemento3", {32, 270, 475, 15}, 8, false, 'L', false, ""},
        {"lblCodigoBaixa3", {516, 282, 190, 11}, 6, false, 'L', false, "Código de Baixa"},
        {"txtSacadoCEPBairroCidadeEstado3", {32, 284, 475, 16}, 8, false, 'L', false, ""},
        {"txtCodigoBaixa3", {528, 294, 181, 16}, 8, false, 'L', false, ""},
        {"lblSacadoAvalista3", {2, 298, 510, 11}, 6, false, 'L', false, "Sacador / Avalista "},
        {"txtSacadoAvalistaNome3", {70, 298, 306, 11}, 6, true, 'L', false, ""},
        {"txtSacadoAvalistaCPFCGC3", {381, 298, 121, 11}, 6, true, 'L', false, ""},
        {"lblAutenticacaoMecanica3", {516, 311, 190, 11}, 6, false, 'L', false, "Autenticação mecânica - Ficha de Compensação"},
    };
    // The plain picture of this section is called imgNomeBanco03, with a zero, unlike the suffixes
    // of its neighbours. AjustaLogos tests for exactly that spelling, so imgNomeBanco3 would not
    // receive the natural-size mode. The list order differs from the other sections too, which has
    // no effect on the functions in this code because they go by name.
    s.logos = {
        {"imgNomeBancoOriginal3", {-4, -1, 132, 32}, true},
        {"imgNomeBancoIndustrial3", {1, 1, 132, 32}, true},
        {"imgNomeBancoFibra3", {1, 2, 134, 32}, true},
        {"imgNomeBancoPine3", {1, 1, 132, 32}, true},
        {"imgNomeBancoDaycoval3", {1, 2, 135, 32}, true},
        {"imgNomeBancoSicoob3", {1, 2, 132, 32}, true},
        {"imgNomeBancoSicredi3", {1, 2, 132, 32}, true},
        {"imgNomeBanco03", {17, 6, 108, 27}, true},
        {"imgNomeBancoReal3", {2, 2, 132, 32}, true},
        {"imgNomeBancoItau3", {1, -1, 132, 32}, true},
        {"imgNomeBancoSantander3", {1, 2, 132, 32}, true},
        {"imgNomeBancoABC3", {1, 2, 132, 32}, true},
        {"imgNomeBancoVoiter3", {7, 2, 96, 32}, true},
        {"imgNomeBancoQI3", {5, 1, 127, 33}, true},
        {"imgNomeBancoUY33", {2, 2, 128, 31}, true},
        {"imgNomeBancoFinaxis3", {3, 3, 128, 31}, true},
    };
    // No line here carries the cut flag: this is the last section, and its list ends with the
    // frame line at 309. Code that looks for the flag must accept finding none.
    s.horizontais = {{36, 0, 717, false}, {59, 0, 716, false}, {84, 0, 716, false}, {108, 0, 716, false}, {132, 0, 716, false}, {156, 512, 205, false}, {180, 512, 205, false}, {204, 512, 205, false}, {228, 512, 205, false}, {252, 0, 716, false}, {309, 0, 716, false},};
    s.verticais = {{0, 37, 273, false}, {96, 109, 25, false}, {125, 85, 48, false}, {180, 109, 24, false}, {229, 85, 47, false}, {309, 85, 24, false}, {381, 85, 48, false}, {512, 37, 216, false}, {716, 37, 273, false},};
    // This is the one section that sets a bar code rectangle; the others leave the member at its
    // default. It starts at 316, below the frame's bottom line at 309, and its width of 415 keeps
    // it left of the authentication caption at 516. DesenhoBoleto104 overwrites it with its own
    // measures.
    s.codigo_barras = {0, 316, 415, 49};
  }
  return d;
}

// A complete second set of data for the unregistered slip, not a variation computed from
// DesenhoBase, so a layout change wanted on both must be made twice. It has the same four bands in
// the same order. The captions say Cedente and Sacado where the other says Beneficiário and
// Pagador, there is an instalment field beside the due date in the last three sections, and the
// CIP column is absent.
static TDesenhoBoleto DesenhoBaseSemRegistro() {
  TDesenhoBoleto d;
  {
    TSecaoDesenho& s = d.secoes.emplace_back();
    s.banda = "QRBandComprovanteEntrega";
    s.altura = 187;
    // Apart from the captions, this section follows the registered one almost number for number,
    // with small shifts such as the payer's name at top 73 instead of 71. The likeness ends at the
    // next section, so the matching rows here are no guide to the positions there.
    s.campos = {
        {"txtNomeBancoEntrega", {2, 5, 137, 29}, 9, true, 'C', false, ""},
        {"txtCodigoBancoEntrega", {141, 7, 84, 30}, 16, true, 'C', false, ""},
        {"QRLabel7", {223, 15, 481, 19}, 11, false, 'R', false, "Comprovante de Entrega"},
        {"QRLabel8", {3, 39, 294, 11}, 6, false, 'L', false, "Cedente"},
        {"QRLabel9", {304, 39, 135, 18}, 6, false, 'L', false, "Agência/Código Cedente"},
        {"QRLabel30", {443, 39, 270, 11}, 6, false, 'C', false, "Motivos de não entrega(para uso da empresa entregadora)"},
        {"txtNomeCedenteEntrega", {3, 49, 294, 13}, 7, false, 'L', false, ""},
        {"txtAgenciaCodigoCedenteEntrega", {304, 49, 135, 14}, 7, false, 'L', false, ""},
        {"QRLabel10", {3, 63, 291, 11}, 6, false, 'L', false, "Sacado"},
        {"QRLabel12", {304, 63, 89, 11}, 6, false, 'L', false, "Nosso Número"},
        {"QRLabel31", {445, 63, 67, 11}, 6, false, 'L', false, "(  ) Mudou-se"},
        {"QRLabel34", {521, 64, 86, 11}, 6, false, 'L', false, "(  ) Ausente"},
        {"QRLabel37", {616, 65, 97, 11}, 6, false, 'L', false, "(  ) Não existe n. indicado"},
        {"txtSacadoNomeEntrega", {3, 73, 291, 15}, 7, false, 'L', false, ""},
        {"txtNossoNumeroEntrega", {304, 73, 137, 13}, 7, false, 'L', false, ""},
        {"QRLabel32", {445, 78, 67, 11}, 6, false, 'L', false, "(  ) Recusado"},
        {"QRLabel35", {521, 79, 86, 11}, 6, false, 'L', false, "(  ) Não Procurado"},
        {"QRLabel38", {616, 79, 97, 11}, 6, false, 'L', false, "(  ) Falecido"},
        {"QRLabel14", {3, 87, 80, 11}, 6, false, 'L', false, "Vencimento"},
        {"QRLabel16", {87, 87, 113, 11}, 6, false, 'L', false, "N. do Documento"},
        {"QRLabel18", {206, 87, 87, 11}, 6, false, 'L', false, "Espécie Moeda"},
        {"QRLabel19", {304, 87, 134, 11}, 6, false, 'L', false, "Valor do Documento"},
        {"QRLabel33", {445, 93, 67, 11}, 6, false, 'L', false, "(  ) Desconhecido"},
        {"QRLabel36", {521, 93, 86, 11}, 6, false, 'L', false, "(  ) Endereço insuficiente"},
        {"QRLabel39", {616, 93, 97, 11}, 6, false, 'L', false, "(  ) Outros(anotar no verso)"},
        {"txtDataVencimentoEntrega", {3, 98, 80, 13}, 7, false, 'L', false, ""},
        {"txtNumeroDocumentoEntrega", {87, 98, 113, 13}, 7, false, 'L', false, ""},
        {"txtEspecieMoedaEntrega", {206, 98, 63, 14}, 7, false, 'C', false, ""},
        {"txtValorDocumentoEntrega", {304, 98, 134, 14}, 7, false, 'L', false, ""},
        {"QRLabel22", {3, 112, 138, 11}, 6, false, 'L', false, "Recebi(emos) o bloqueto"},
        {"QRLabel23", {145, 112, 86, 11}, 6, false, 'L', false, "Data"},
        {"QRLabel24", {234, 112, 202, 11}, 6, false, 'L', false, "Assinatura"},
        {"QRLabel25", {442, 112, 86, 11}, 6, false, 'L', false, "Data"},
        {"QRLabel26", {532, 112, 184, 11}, 6, false, 'L', false, "Entregador"},
        {"QRLabel28", {619, 136, 86, 11}, 6, false, 'L', false, "Data Processamento"},
        {"lblLocalPagamentoEntrega", {3, 137, 613, 11}, 6, false, 'L', false, "Local de Pagamento"},
        {"txtLocalPagamentoEntrega", {3, 148, 613, 13}, 7, false, 'L', false, ""},
        {"txtDataProcessamentoEntrega", {619, 148, 90, 15}, 7, false, 'L', false, ""},
    };
    // Far fewer pictures than in the registered design: the plain one and the one ending in Real.
    // Both keep names known from there, so AjustaLogos treats them alike, giving the plain picture
    // its natural size and leaving the other at the default mode.
    s.logos = {
        {"imgNomeBancoEntrega", {17, 7, 108, 27}, true},
        {"imgNomeBancoEntregaReal", {2, 3, 136, 32}, true},
    };
    s.horizontais = {{0, 0, 716, false}, {37, 0, 716, false}, {61, 0, 441, false}, {84, 0, 441, false}, {109, 0, 716, false}, {134, 0, 716, false}, {160, 1, 716, false}, {173, 1, 721, true},};
    s.verticais = {{0, 0, 161, false}, {85, 85, 25, false}, {143, 110, 25, false}, {203, 85, 25, false}, {232, 110, 25, false}, {300, 37, 73, false}, {440, 38, 97, false}, {529, 110, 25, false}, {617, 134, 26, false}, {716, 0, 160, false},};
  }
  {
    TSecaoDesenho& s = d.secoes.emplace_back();
    s.banda = "QRSubDetail1";
    // The beneficiary's address takes two extra lines at 86 and 100, which pushes the rows below
    // it 30 units down: the document date caption is at 114 instead of 84 and the instructions
    // caption at 162 instead of 132. The height grows by 21, from 367 to 388, and the cut line at
    // 383 stays inside it.
    s.altura = 388;
    // Generic names do not mean the same as in the registered design. QRLabel1 and QRLabel2
    // caption the other deductions and other additions here, but the CIP boxes there, so a removal
    // list written for one design must not be applied to the other. This receipt has no digit
    // line; the header holds the notice of unregistered collection and the receipt title instead.
    // The due date is centred in a box shared with the instalment, not right-aligned as in the
    // registered form.
    s.campos = {
        {"txtNomeBanco", {0, 5, 136, 30}, 10, true, 'C', false, ""},
        {"txtCodigoBanco", {136, 5, 84, 30}, 18, true, 'C', false, ""},
        {"QRLabel5", {225, 14, 285, 19}, 12, false, 'R', false, "CNR - COBRANÇA NÃO REGISTRADA"},
        {"lblReciboSacado", {406, 14, 296, 19}, 12, false, 'R', false, "Recibo do Sacado"},
        {"lblParcela", {516, 36, 53, 11}, 6, false, 'L', false, "Parcela"},
        {"lblDataVencimento", {608, 36, 53, 11}, 6, false, 'L', false, "Vencimento"},
        {"lblLocalPagamento", {2, 37, 510, 19}, 6, false, 'L', false, "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"},
        {"txtLocalPagamento", {8, 46, 502, 15}, 8, false, 'L', false, ""},
        {"txtParcela", {519, 46, 78, 17}, 9, true, 'C', false, ""},
        {"txtDataVencimento", {615, 46, 98, 17}, 9, true, 'C', false, ""},
        {"lblNomeCedente", {2, 61, 510, 11}, 6, false, 'L', false, "Cedente"},
        {"lblAgenciaCodigoCedente", {516, 61, 190, 11}, 6, false, 'L', false, "Agência/Código Cedente"},
        {"txtNomeCedente", {8, 71, 502, 15}, 8, false, 'L', false, ""},
        {"txtAgenciaCodigoCedente", {510, 71, 179, 15}, 8, false, 'R', false, ""},
        {"txtCedenteRuaNumeroComplementoBairro", {8, 86, 475, 15}, 8, false, 'L', false, ""},
        {"lbUsoBanco", {516, 86, 190, 13}, 6, false, 'L', false, "Para Uso do Banco"},
        {"txtCedenteCEPEstado", {8, 100, 475, 15}, 8, false, 'L', false, ""},
        {"lblDataDocumento", {2, 114, 129, 11}, 6, false, 'L', false, "Data de Emissão"},
        {"lblNumeroDocumento", {132, 114, 95, 11}, 6, false, 'L', false, "Número do Documento"},
        {"lblEspecieDocumento", {234, 114, 69, 11}, 6, false, 'L', false, "Espécie Doc."},
        {"lblAceite", {314, 114, 61, 11}, 6, false, 'L', false, "Aceite"},
        {"lblDataProcessamento", {386, 114, 117, 11}, 6, false, 'L', false, "Data do Processamento"},
        {"lblNossoNumero", {516, 114, 190, 13}, 6, false, 'L', false, "Nosso Número"},
        {"txtDataDocumento", {1, 126, 117, 15}, 8, false, 'C', false, ""},
        {"txtNumeroDocumento", {128, 126, 103, 15}, 8, false, 'C', false, ""},
        {"txtEspecieDocumento", {230, 126, 79, 15}, 8, false, 'C', false, ""},
        {"txtAceite", {310, 126, 71, 15}, 8, false, 'C', false, ""},
        {"txtDataProcessamento", {381, 126, 128, 15}, 8, false, 'C', false, ""},
        {"txtNossoNumero", {514, 126, 175, 15}, 8, false, 'R', false, ""},
        {"lblUsoBanco", {2, 139, 129, 11}, 6, false, 'L', false, "Uso do Banco"},
        {"lblCarteira", {132, 139, 45, 11}, 6, false, 'L', false, "Carteira"},
        {"lblEspecieMoeda", {184, 139, 47, 33}, 6, false, 'L', false, "Espécie"},
        {"lblValorDocumento", {516, 139, 101, 11}, 6, false, 'L', false, "(=) Valor do Documento"},
        {"lblQuantidadeMoeda", {233, 140, 54, 11}, 6, false, 'L', false, "Quantidade"},
        {"lblValorMoeda", {386, 140, 117, 13}, 6, false, 'L', false, "Valor"},
        {"txtValorDocumento", {512, 148, 177, 23}, 9, true, 'R', false, ""},
        {"txtUsoBanco", {8, 150, 117, 15}, 8, false, 'C', false, ""},
        {"txtCarteira", {128, 150, 53, 15}, 8, false, 'C', false, ""},
        {"txtEspecieMoeda", {179, 150, 52, 15}, 8, false, 'C', false, ""},
        {"txtQuantidadeMoeda", {230, 150, 153, 15}, 8, false, 'C', false, ""},
        {"txtValorMoeda", {381, 150, 128, 15}, 8, false, 'C', false, ""},
        {"lblInstrucoes", {2, 162, 510, 11}, 6, false, 'L', false, "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do cedente.)"},
        {"lblValorDescontoAbatimento", {516, 163, 190, 11}, 6, false, 'L', false, "(-) Desconto/Abatimento"},
        {"txtInstrucoes", {7, 174, 502, 105}, 7, false, 'L', true, ""},
        {"txtValorDescontoAbatimento", {510, 174, 179, 15}, 8, false, 'R', false, ""},
        {"QRLabel1", {516, 187, 190, 11}, 6, false, 'L', false, "(-) Outras Deduções"},
        {"txtValorDescontoAbatimentoB", {510, 198, 179, 15}, 8, false, 'R', false, ""},
        {"lblValorMoraMulta", {516, 211, 190, 11}, 6, false, 'L', false, "(+) Mora/Multa"},
        {"txtValorMoraMulta", {510, 222, 179, 15}, 8, false, 'R', false, ""},
        {"QRLabel2", {516, 236, 190, 11}, 6, false, 'L', false, "(+) Outros Acréscimos"},
        {"txtValorMoraMultaB", {510, 246, 179, 16}, 8, false, 'R', false, ""},
        {"lblValorCobrado", {516, 259, 190, 11}, 6, false, 'L', false, "(=) Valor Cobrado"},
        {"txtValorCobrado", {510, 270, 179, 15}, 8, false, 'R', false, ""},
        {"lblSacadoCPFCGC", {516, 283, 190, 11}, 6, false, 'L', false, "CPF/CNPJ do Sacado"},
        {"txtSacadoNome", {32, 286, 475, 15}, 8, false, 'L', false, ""},
        {"lblSacado", {2, 288, 510, 11}, 6, false, 'L', false, "Sacado"},
        {"txtSacadoCPFCGC", {528, 294, 181, 25}, 8, false, 'L', false, ""},
        {"txtSacadoRuaNumeroComplemento", {32, 300, 475, 15}, 8, false, 'L', false, ""},
        {"lblCodigoBaixa", {516, 313, 190, 11}, 6, false, 'L', false, "Código de Baixa"},
        {"txtSacadoCEPBairroCidadeEstado", {32, 314, 475, 15}, 8, false, 'L', false, ""},
        {"txtCodigoBaixa", {528, 324, 181, 16}, 8, false, 'L', false, ""},
        {"lblSacadoAvalista", {2, 328, 510, 11}, 6, false, 'L', false, "Sacador / Avalista "},
        {"txtSacadoAvalistaNome", {70, 328, 306, 11}, 6, true, 'L', false, ""},
        {"txtSacadoAvalistaCPFCGC", {381, 328, 121, 11}, 6, true, 'L', false, ""},
        {"lblRecebidoComCheque", {8, 340, 233, 11}, 6, false, 'L', false, "Recebimento através do cheque núm.                             do banco"},
        {"lblAutenticacaoMecanica", {516, 341, 190, 11}, 6, false, 'L', false, "Autenticação mecânica"},
        {"lblRecebidoComChequeB", {8, 349, 233, 11}, 6, false, 'L', false, "Esta quitação só terá validade após o pagamento do cheque pelo"},
        {"lblRecebidoComChequeC", {8, 358, 233, 11}, 6, false, 'L', false, "banco sacado."},
    };
    s.logos = {
        {"imgNomeBanco3", {25, 721, 108, 27}, false},
        {"imgNomeBanco", {17, 6, 108, 27}, true},
        {"imgNomeBancoReal", {2, 2, 132, 32}, true},
    };
    // The row between 83 and 113 is 30 high, against 24 or 25 for its neighbours, because it has
    // to hold the two address lines. The lines below it are 30 lower than in the registered
    // receipt, except that 309 becomes 340 and the cut line goes from 343 to 383.
    s.horizontais = {{35, 0, 717, false}, {59, 0, 716, false}, {83, 1, 716, false}, {113, 1, 716, false}, {138, 1, 716, false}, {162, 1, 716, false}, {186, 512, 205, false}, {210, 512, 205, false}, {234, 512, 205, false}, {258, 512, 205, false}, {282, 1, 716, false}, {340, 0, 717, false}, {383, 1, 721, true},};
    // The line at 603 separates the instalment, which ends at 519 + 78 = 597, from the due date,
    // which starts at 615. It is 25 long from 35, so it reaches 60 and stops at the first row's
    // lower line. There is no line at 96, since no CIP column has to be divided off.
    s.verticais = {{0, 35, 306, false}, {125, 114, 48, false}, {181, 139, 24, false}, {229, 114, 48, false}, {309, 114, 24, false}, {382, 114, 48, false}, {511, 36, 246, false}, {603, 35, 25, false}, {716, 35, 306, false},};
  }
  {
    TSecaoDesenho& s = d.secoes.emplace_back();
    s.banda = "QRFichaRegistro";
    s.altura = 339;
    // Here the address lines of the receipt are not repeated, so the rows return to the positions
    // of the registered sheet: captions at 81 and 105, values at 92 and 116. Without a CIP box the
    // bank-use value widens from 91 to 117 and fills the space up to the column line at 126.
    s.campos = {
        {"txtNomeBanco2", {0, 1, 136, 30}, 10, true, 'C', false, ""},
        {"txtCodigoBanco2", {136, 1, 84, 30}, 18, true, 'C', false, ""},
        {"lblFichaCaixa", {224, 13, 481, 19}, 12, false, 'R', false, "Ficha de Registro"},
        {"lblLocalPagamento2", {3, 33, 510, 11}, 6, false, 'L', false, "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"},
        {"lblParcela2", {516, 33, 53, 11}, 6, false, 'L', false, "Parcela"},
        {"lblDataVencimento2", {608, 33, 53, 11}, 6, false, 'L', false, "Vencimento"},
        {"txtParcela2", {519, 43, 78, 18}, 9, true, 'C', false, ""},
        {"txtDataVencimento2", {615, 43, 98, 16}, 9, true, 'C', false, ""},
        {"txtLocalPagamento2", {8, 44, 502, 15}, 8, false, 'L', false, ""},
        {"lblNomeCedente2", {3, 58, 510, 11}, 6, false, 'L', false, "Cedente"},
        {"lblAgenciaCodigoCedente2", {516, 59, 190, 18}, 6, false, 'L', false, "Agência/Código Cedente"},
        {"txtNomeCedente2", {8, 68, 502, 15}, 8, false, 'L', false, ""},
        {"txtAgenciaCodigoCedente2", {517, 68, 179, 15}, 8, false, 'R', false, ""},
        {"lblDataDocumento2", {3, 81, 129, 11}, 6, false, 'L', false, "Data de Emissão"},
        {"lblNumeroDocumento2", {131, 81, 95, 11}, 6, false, 'L', false, "Número do Documento"},
        {"lblEspecieDocumento2", {234, 81, 69, 11}, 6, false, 'L', false, "Espécie Doc."},
        {"lblAceite2", {314, 81, 61, 11}, 6, false, 'L', false, "Aceite"},
        {"lblDataProcessamento2", {386, 81, 117, 11}, 6, false, 'L', false, "Data do Processamento"},
        {"lblNossoNumero2", {516, 81, 190, 11}, 6, false, 'L', false, "Nosso Número"},
        {"txtDataDocumento2", {8, 92, 117, 15}, 8, false, 'C', false, ""},
        {"txtNumeroDocumento2", {128, 92, 103, 15}, 8, false, 'C', false, ""},
        {"txtEspecieDocumento2", {230, 92, 79, 15}, 8, false, 'C', false, ""},
        {"txtAceite2", {310, 92, 71, 15}, 8, false, 'C', false, ""},
        {"txtDataProcessamento2", {381, 92, 128, 15}, 8, false, 'C', false, ""},
        {"txtNossoNumero2", {511, 92, 179, 15}, 8, false, 'R', false, ""},
        {"lblUsoBanco2", {3, 105, 129, 11}, 6, false, 'L', false, "Uso do Banco"},
        {"lblCarteira2", {132, 105, 45, 11}, 6, false, 'L', false, "Carteira"},
        {"lblEspecieMoeda2", {184, 105, 47, 11}, 6, false, 'L', false, "Espécie"},
        {"lblQuantidadeMoeda2", {234, 105, 143, 11}, 6, false, 'L', false, "Quantidade"},
        {"lblValorMoeda2", {386, 105, 117, 11}, 6, false, 'L', false, "Valor"},
        {"lblValorDocumento2", {516, 105, 190, 11}, 6, false, 'L', false, "(=) Valor do Documento"},
        {"txtValorDocumento2", {511, 115, 179, 16}, 9, true, 'R', false, ""},
        {"txtUsoBanco2", {8, 116, 117, 15}, 8, false, 'C', false, ""},
        {"txtCarteira2", {128, 116, 53, 15}, 8, false, 'C', false, ""},
        {"txtEspecieMoeda2", {179, 116, 52, 15}, 8, false, 'C', false, ""},
        {"txtQuantidadeMoeda2", {230, 116, 153, 15}, 8, false, 'C', false, ""},
        {"txtValorMoeda2", {381, 116, 128, 15}, 8, false, 'C', false, ""},
        {"lblInstrucoes2", {3, 129, 510, 11}, 6, false, 'L', false, "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do cedente.)"},
        {"lblValorDescontoAbatimento2", {516, 129, 190, 11}, 6, false, 'L', false, "(-) Desconto/Abatimento"},
        {"txtInstrucoes2", {8, 140, 502, 105}, 7, false, 'L', true, ""},
        {"txtValorDescontoAbatimento2", {511, 140, 179, 15}, 8, false, 'R', false, ""},
        {"QRLabel11", {516, 155, 190, 11}, 6, false, 'L', false, "(-) Outras Deduções"},
        {"txtValorDescontoAbatimentoB2", {511, 164, 179, 15}, 8, false, 'R', false, ""},
        {"lblMoraMulta2", {516, 177, 190, 11}, 6, false, 'L', false, "(+) Mora/Multa"},
        {"txtValorMoraMulta2", {511, 187, 179, 15}, 8, false, 'R', false, ""},
        {"QRLabel13", {516, 202, 190, 11}, 6, false, 'L', false, "(+) Outros Acréscimos"},
        {"txtValorMoraMultaB2", {511, 212, 179, 16}, 8, false, 'R', false, ""},
        {"lblValorCobrado2", {516, 225, 190, 11}, 6, false, 'L', false, "(=) Valor Cobrado"},
        {"txtValorCobrado2", {511, 236, 179, 15}, 8, false, 'R', false, ""},
        {"lblSacadoCPFCGC2", {516, 249, 190, 11}, 6, false, 'L', false, "CPF/CNPJ do Sacado"},
        {"txtSacadoNome2", {32, 252, 475, 15}, 8, false, 'L', false, ""},
        {"lblSacado2", {3, 254, 510, 11}, 6, false, 'L', false, "Sacado"},
        {"txtSacadoCPFCGC2", {528, 260, 181, 25}, 8, false, 'L', false, ""},
        {"txtSacadoRuaNumeroComplemento2", {32, 265, 475, 15}, 8, false, 'L', false, ""},
        {"lblCodigoBaixa2", {516, 278, 190, 11}, 6, false, 'L', false, "Código de Baixa"},
        {"txtSacadoCEPBairroCidadeEstado2", {31, 280, 475, 16}, 8, false, 'L', false, ""},
        {"txtCodigoBaixa2", {528, 290, 181, 16}, 8, false, 'L', false, ""},
        {"lblAutenticacaoMecanica2", {516, 307, 190, 11}, 6, false, 'L', false, "Autenticação mecânica"},
    };
    s.logos = {
        {"imgNomeBanco2", {17, 2, 108, 27}, true},
        {"imgNomeBancoReal2", {2, 0, 133, 29}, true},
    };
    // The first inner line is at 57 instead of the registered sheet's 55, making room for the
    // instalment and due date values, which start at 43 and are up to 18 high. The remaining lines
    // match that sheet.
    s.horizontais = {{30, 0, 717, false}, {57, 0, 716, false}, {80, 1, 716, false}, {104, 1, 716, false}, {128, 1, 716, false}, {153, 512, 205, false}, {176, 512, 205, false}, {200, 512, 205, false}, {224, 512, 205, false}, {248, 1, 716, false}, {304, 1, 716, false}, {333, -1, 721, true},};
    // Two differences from the registered sheet: the CIP line at 96 is gone, and a line at 603
    // from 30 to 58 divides the instalment from the due date.
    s.verticais = {{0, 31, 273, false}, {126, 81, 48, false}, {180, 105, 24, false}, {229, 81, 48, false}, {309, 81, 24, false}, {381, 81, 48, false}, {512, 31, 217, false}, {603, 30, 28, false}, {716, 31, 273, false},};
  }
  {
    TSecaoDesenho& s = d.secoes.emplace_back();
    s.banda = "bandDetalhe";
    s.altura = 378;
    // As in the registered design, the digit line is found in this section, centred in the header.
    // QRLabel3 and QRLabel4 caption the other deductions and other additions; in the registered
    // design QRLabel3 is the CIP caption. The bank-use value runs from 8 to 8 + 117 = 125 and ends
    // exactly at the first column line.
    s.campos = {
        {"txtNomeBanco3", {-1, 6, 136, 30}, 10, true, 'C', false, ""},
        {"txtCodigoBanco3", {136, 6, 84, 30}, 18, true, 'C', false, ""},
        {"txtLinhaDigitavel3", {224, 17, 481, 19}, 12, false, 'C', false, ""},
        {"lblLocalPagamento3", {2, 37, 510, 11}, 6, false, 'L', false, "Local de Pagamento (Pagável preferencialmente em qualquer agência até o vencimento)"},
        {"lblParcela3", {516, 37, 53, 11}, 6, false, 'L', false, "Parcela"},
        {"lblDataVencimento3", {608, 37, 53, 11}, 6, false, 'L', false, "Vencimento"},
        {"txtParcela3", {519, 47, 78, 16}, 9, true, 'C', false, ""},
        {"txtDataVencimento3", {615, 47, 98, 16}, 9, true, 'C', false, ""},
        {"txtLocalPagamento3", {8, 48, 502, 15}, 8, false, 'L', false, ""},
        {"lblNomeCedente3", {2, 61, 510, 11}, 6, false, 'L', false, "Cedente"},
        {"lblAgenciaCodigoCedente3", {516, 61, 190, 11}, 6, false, 'L', false, "Agência/Código Cedente"},
        {"txtNomeCedente3", {6, 72, 502, 15}, 8, false, 'L', false, ""},
        {"txtAgenciaCodigoCedente3", {510, 72, 179, 15}, 8, false, 'R', false, ""},
        {"lblDataDocumento3", {2, 85, 129, 11}, 6, false, 'L', false, "Data de Emissão"},
        {"lblNumeroDocumento3", {132, 85, 95, 11}, 6, false, 'L', false, "Número do Documento"},
        {"lblEspecieDocumento3", {234, 85, 69, 11}, 6, false, 'L', false, "Espécie Doc."},
        {"lblAceite3", {314, 85, 61, 11}, 6, false, 'L', false, "Aceite"},
        {"lblDataProcessamento3", {386, 85, 117, 11}, 6, false, 'L', false, "Data do Processamento"},
        {"lblNossoNumero3", {516, 85, 190, 11}, 6, false, 'L', false, "Nosso Número"},
        {"txtDataDocumento3", {8, 96, 117, 15}, 8, false, 'C', false, ""},
        {"txtNumeroDocumento3", {128, 96, 103, 15}, 8, false, 'C', false, ""},
        {"txtEspecieDocumento3", {230, 96, 79, 15}, 8, false, 'C', false, ""},
        {"txtAceite3", {310, 96, 71, 15}, 8, false, 'C', false, ""},
        {"txtDataProcessamento3", {381, 96, 128, 15}, 8, false, 'C', false, ""},
        {"txtNossoNumero3", {510, 96, 179, 15}, 8, false, 'R', false, ""},
        {"lblUsoBanco3", {2, 109, 129, 11}, 6, false, 'L', false, "Uso do Banco"},
        {"lblCarteira3", {132, 109, 45, 11}, 6, false, 'L', false, "Carteira"},
        {"lblEspecieMoeda3", {184, 109, 47, 11}, 6, false, 'L', false, "Espécie"},
        {"lblQuantidadeMoeda3", {234, 109, 143, 11}, 6, false, 'L', false, "Quantidade"},
        {"lblValorMoeda3", {386, 109, 117, 11}, 6, false, 'L', false, "Valor"},
        {"lblValorDocumento3", {516, 109, 190, 11}, 6, false, 'L', false, "(=) Valor do Documento"},
        {"txtValorDocumento3", {510, 119, 179, 16}, 9, true, 'R', false, ""},
        {"txtUsoBanco3", {8, 120, 117, 15}, 8, false, 'C', false, ""},
        {"txtCarteira3", {128, 120, 53, 15}, 8, false, 'C', false, ""},
        {"txtEspecieMoeda3", {179, 120, 52, 15}, 8, false, 'C', false, ""},
        {"txtQuantidadeMoeda3", {230, 120, 153, 15}, 8, false, 'C', false, ""},
        {"txtValorMoeda3", {381, 120, 128, 15}, 8, false, 'C', false, ""},
        {"lblValorDescontoAbatimento3", {516, 133, 190, 11}, 6, false, 'L', false, "(-) Desconto/Abatimento"},
        {"lblInstrucoes3", {2, 134, 510, 11}, 6, false, 'L', false, "Instruções (Todas as informações deste bloqueto são de exclusiva responsabilidade do cedente.)"},
        {"txtValorDescontoAbatimento3", {510, 144, 179, 15}, 8, false, 'R', false, ""},
        {"txtInstrucoes3", {8, 145, 502, 105}, 7, false, 'L', true, ""},
        {"QRLabel3", {516, 159, 190, 11}, 6, false, 'L', false, "(-) Outras Deduções"},
        {"txtValorDescontoAbatimentoB3", {510, 168, 179, 15}, 8, false, 'R', false, ""},
        {"lblMoraMulta3", {516, 181, 190, 11}, 6, false, 'L', false, "(+) Mora/Multa"},
        {"txtValorMoraMulta3", {510, 191, 179, 15}, 8, false, 'R', false, ""},
        {"QRLabel4", {516, 206, 190, 11}, 6, false, 'L', false, "(+) Outros Acréscimos"},
        {"txtValorMoraMultaB3", {510, 216, 179, 15}, 8, false, 'R', false, ""},
        {"lblValorCobrado3", {516, 229, 190, 11}, 6, false, 'L', false, "(=) Valor Cobrado"},
        {"txtValorCobrado3", {510, 240, 179, 15}, 8, false, 'R', false, ""},
        {"lblSacadoCPFCGC3", {516, 253, 190, 11}, 6, false, 'L', false, "CPF/CNPJ do Sacado"},
        {"txtSacadoNome3", {32, 256, 475, 15}, 8, false, 'L', false, ""},
        {"lblSacado3", {2, 258, 510, 11}, 6, false, 'L', false, "Sacado"},
        {"txtSacadoCPFCGC3", {528, 264, 181, 25}, 8, false, 'L', false, ""},
        {"txtSacadoRuaNumeroComplemento3", {32, 270, 475, 15}, 8, false, 'L', false, ""},
        {"lblCodigoBaixa3", {516, 282, 190, 11}, 6, false, 'L', false, "Código de Baixa"},
        {"txtSacadoCEPBairroCidadeEstado3", {32, 284, 475, 16}, 8, false, 'L', false, ""},
        {"txtCodigoBaixa3", {528, 294, 181, 16}, 8, false, 'L', false, ""},
        {"lblSacadoAvalista3", {2, 298, 510, 11}, 6, false, 'L', false, "Sacador / Avalista "},
        {"txtSacadoAvalistaNome3", {70, 298, 306, 11}, 6, true, 'L', false, ""},
        {"txtSacadoAvalistaCPFCGC3", {381, 298, 121, 11}, 6, true, 'L', false, ""},
        {"lblAutenticacaoMecanica3", {516, 311, 190, 11}, 6, false, 'L', false, "Autenticação mecânica - Ficha de Compensação"},
    };
    s.logos = {
        {"imgNomeBanco03", {17, 6, 108, 27}, true},
        {"imgNomeBancoReal3", {2, 2, 132, 32}, true},
    };
    s.horizontais = {{36, 0, 717, false}, {60, 0, 716, false}, {84, 0, 716, false}, {108, 0, 716, false}, {132, 0, 716, false}, {156, 512, 205, false}, {180, 512, 205, false}, {204, 512, 205, false}, {228, 512, 205, false}, {252, 0, 716, false}, {309, 0, 716, false},};
    s.verticais = {{0, 37, 273, false}, {125, 85, 48, false}, {180, 109, 24, false}, {229, 85, 47, false}, {309, 85, 24, false}, {381, 85, 48, false}, {512, 37, 216, false}, {603, 37, 24, false}, {716, 37, 273, false},};
    // Same corner and height as in the registered design but 389 wide instead of 415. The
    // rectangle is part of each design's own data, so changing the width in one leaves the other
    // as it was.
    s.codigo_barras = {0, 316, 389, 49};
  }
  return d;
}

// Searches the sections in order and returns the first field with exactly this name, case
// included; a second field of the same name would be unreachable through it. The pointer leads
// into a vector held by this design, so it allows editing in place but becomes invalid once fields
// are added to or removed from that section. Use it at once and don't store it.
TCampoDesenho* TDesenhoBoleto::Campo(const std::string& nome) {
  for (TSecaoDesenho& s : secoes)
    for (TCampoDesenho& c : s.campos)
      if (c.nome == nome) return &c;
  // Null tells the caller that the design has no such field. Posiciona takes that as nothing to
  // do, while DesenhoBoleto104 dereferences one result directly and so depends on the name being
  // there.
  return nullptr;
}

namespace {

// Deletes the named fields from all sections and keeps the order of those that remain. A name that
// matches nothing is passed over without a sign, so a misspelt entry leaves its field on the form.
// Pointers obtained earlier from Campo must not be used afterwards.
void RemoveCampos(TDesenhoBoleto& d, const std::vector<std::string>& nomes) {
  for (TSecaoDesenho& s : d.secoes)
    std::erase_if(s.campos, [&](const TCampoDesenho& c) {
      // The whole name must match. Removing txtNomeBanco therefore leaves txtNomeBanco2,
      // txtNomeBanco3 and txtNomeBancoEntrega alone, and callers have to list each suffixed name
      // they want gone.
      return std::find(nomes.begin(), nomes.end(), c.nome) != nomes.end();
    });
}

// Replaces the complete rectangle of one field, so the caller states all four numbers even when
// one of them changes. Font, alignment and text are kept. If the field is absent, nothing happens,
// and the same call can serve designs that lack it; the price is that a wrong name goes unnoticed.
void Posiciona(TDesenhoBoleto& d, const std::string& nome, TRetanguloDesenho r) {
  if (TCampoDesenho* c = d.Campo(nome)) c->r = r;
}

// Shifts the vertical lines standing at exactly `de` to `para`, keeping their start and length.
// With no line at `de` it does nothing, which lets DesenhoBoleto104 apply the same calls to
// sections whose boundary is at 125 or at 126.
void MoveVertical(TSecaoDesenho& s, int de, int para) {
  for (TLinhaDesenho& l : s.verticais)
    if (l.a == de) l.a = para;
}

}  // namespace

// The HSBC pictures keep their natural size; Itaú's and the payer's-receipt
// Sicredi picture are drawn unscaled from the corner; the others stretch.
static void AjustaLogos(TDesenhoBoleto& d) {
  for (TSecaoDesenho& s : d.secoes)
    for (TLogoDesenho& l : s.logos) {
      // These four are compared for equality because imgNomeBanco is the beginning of nearly all
      // other picture names; a prefix test would give the natural-size mode to them all. The Itaú
      // test can use prefixes, since it should catch the suffixes 2 and 3 as well, and it needs a
      // second prefix because the delivery picture has Entrega in the middle. The Sicredi test is
      // exact again, so imgNomeBancoSicredi2 and imgNomeBancoSicredi3 keep the default mode.
      if (l.nome == "imgNomeBancoEntrega" || l.nome == "imgNomeBanco" || l.nome == "imgNomeBanco2" ||
          l.nome == "imgNomeBanco03")
        l.ajuste = 'N';
      else if (l.nome.starts_with("imgNomeBancoItau") || l.nome.starts_with("imgNomeBancoEntregaItau") ||
               l.nome == "imgNomeBancoSicredi")
        l.ajuste = 'U';
    }
}

// Builds the common form: the literal data followed by the picture modes. The modes are set last
// because they are looked up from the names already in the lists. Each call constructs a new
// design, and DesenhoBoleto021 and DesenhoBoleto104 start from such a copy.
TDesenhoBoleto DesenhoBoleto() {
  TDesenhoBoleto d = DesenhoBase();
  AjustaLogos(d);
  return d;
}

TDesenhoBoleto DesenhoBoletoSemRegistro() {
  TDesenhoBoleto d = DesenhoBaseSemRegistro();
  AjustaLogos(d);
  return d;
}

// Derives bank 021's form from the common one in three steps: the bank name texts and all pictures
// give way to a single Banestes picture per section, an ASBACE key field is added to the last
// three sections, and the instructions memos are shortened to make room for it. It relies on the
// four sections of DesenhoBase and their order.
TDesenhoBoleto DesenhoBoleto021() {
  TDesenhoBoleto d = DesenhoBoleto();
  RemoveCampos(d, {"txtNomeBancoEntrega", "txtNomeBanco", "txtNomeBanco2", "txtNomeBanco3"});
  // One picture per section, in section order. The entries give just a name and a rectangle, so
  // their other members take the defaults. AjustaLogos has already run inside DesenhoBoleto and
  // does not see these pictures; a special drawing mode for one of them would have to be set here.
  const TLogoDesenho banestes[] = {{"imgNomeBancoEntregaBanestes", {2, 3, 136, 32}},
                                   {"imgNomeBancoBanestes1", {2, 2, 131, 32}},
                                   {"imgNomeBancoBanestes2", {1, 0, 132, 28}},
                                   {"imgNomeBancoBanestes3", {4, 5, 128, 26}}};
  // These rectangles belong to sections 1 to 3. Each is 12 high and sits at the foot of the
  // instructions area: in the payer's receipt 240 + 12 = 252, which is the line closing that area,
  // and in the registration sheet 236 + 12 = 248, likewise its line.
  const TRetanguloDesenho chaves[] = {{5, 240, 504, 12}, {5, 236, 504, 12}, {5, 239, 504, 12}};
  for (size_t i = 0; i < d.secoes.size(); ++i) {
    // The assignment discards the whole list of the common form and leaves one picture. The loop
    // runs over the sections while the array has a fixed four entries, so a section added to
    // DesenhoBase needs an entry here as well.
    d.secoes[i].logos = {banestes[i]};
    // The delivery receipt has no instructions area and gets no key. For the others the section
    // index serves as the suffix and, less one, as the index into the rectangles: section 1 gets
    // txtChaveASBACE1 at top 240, section 3 gets txtChaveASBACE3 at top 239.
    if (i > 0)
      d.secoes[i].campos.push_back(
          {"txtChaveASBACE" + std::to_string(i), chaves[i - 1], 6, true, 'L', false, "CHAVE ASBACE"});
  }
  // The memo loses 9 of its 105 units of height so that it ends at 144 + 96 = 240, exactly where
  // the key field begins. The next call does the same for the registration sheet with 140 + 96 =
  // 236. Altering a key rectangle above means altering the matching height here.
  Posiciona(d, "txtInstrucoes", {7, 144, 502, 96});
  Posiciona(d, "txtInstrucoes2", {8, 140, 502, 96});
  Posiciona(d, "txtInstrucoes3", {8, 145, 502, 95});
  Posiciona(d, "txtCodigoBanco", {135, 6, 84, 30});
  Posiciona(d, "lblLocalPagamento", {2, 37, 510, 20});
  return d;
}

// Derives bank 104's form from the common one. It drops the CIP column, replaces the pictures,
// rewords several captions, moves the column lines and the fields between them, and adds a digit
// line and a service text to the payer's receipt. Most edits go by exact name, caption or line
// position from DesenhoBase and do nothing when these no longer match, so check this function
// after any change to that data.
TDesenhoBoleto DesenhoBoleto104() {
  TDesenhoBoleto d = DesenhoBoleto();
  // Grows from 367 to 390 to hold the service text, which ends at 343 + 36 = 379, and the cut line
  // below it at 380.
  d.secoes[1].altura = 390;
  d.secoes[3].altura = 380;
  // Takes out the CIP values and the receipt's CIP caption, together with the common digit line
  // and one of the two receipt titles. Since names match exactly, txtLinhaDigitavel3 in the last
  // section survives. The spelling txtCip2 follows the data and has to stay that way.
  RemoveCampos(d, {"QRLabel1", "txtCIP", "txtCip2", "txtCIP3", "txtLinhaDigitavel", "lblReciboPagador"});
  // QRLabel2 and QRLabel3 are the CIP captions of the registration sheet and of the last section.
  // Restricting each removal to its section keeps it from touching a field of the same generic
  // name elsewhere.
  std::erase_if(d.secoes[2].campos, [](const TCampoDesenho& c) { return c.nome == "QRLabel2"; });
  std::erase_if(d.secoes[3].campos, [](const TCampoDesenho& c) { return c.nome == "QRLabel3"; });
  // Three of these names are ones that AjustaLogos gives the natural-size mode, but that step ran
  // inside DesenhoBoleto, before these entries replaced the lists. They therefore keep the default
  // mode; calling AjustaLogos again after this point would change how they are drawn.
  const TLogoDesenho logos[] = {{"imgNomeBancoEntrega", {3, 3, 136, 32}},
                                {"imgNomeBanco", {1, 2, 134, 32}},
                                {"imgNomeBanco2", {1, -1, 132, 32}},
                                {"imgNomeBanco3", {1, 2, 132, 32}}};
  for (size_t i = 0; i < d.secoes.size(); ++i) d.secoes[i].logos = {logos[i]};
  Posiciona(d, "txtNomeBanco", {0, 10, 136, 19});
  Posiciona(d, "txtNomeBanco3", {0, 10, 136, 19});
  // The reference stays valid through the rest of the function because no section is added or
  // removed from here on. Adding fields to recibo.campos may move the fields in memory but not the
  // section itself.
  TSecaoDesenho& recibo = d.secoes[1];
  Posiciona(d, "lblReciboSacado", {581, 1, 125, 19});
  // This dereferences the result without a test, so lblReciboSacado must exist in the common form
  // and must not join the removal list above. The smaller font, 9 instead of 11, goes with the
  // narrower rectangle of 125 units in the top right corner.
  d.Campo("lblReciboSacado")->fonte = 9;
  // Takes the place of the removed txtLinhaDigitavel under a name of its own, larger and centred.
  // It runs from 16 to 35 and so ends at the header's lower line. Whatever fills the digit line
  // has to know this name, as the old one is no longer in the design.
  recibo.campos.push_back({"txtLinhaDigitavel4", {224, 16, 481, 19}, 12, false, 'C', false, ""});
  // A memo field, since the text has three lines separated by line breaks. It begins at 343, the
  // height at which the common form has its cut line, and that is why the cut line is moved next.
  recibo.campos.push_back(
      {"QRMemo1", {43, 343, 633, 36}, 7, false, 'C', true,
       "SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios)\n"
       "Para pessoas com deficiência auditiva ou de fala: 0800 726 2492\n"
       "Ouvidoria: 0800 725 7474    www.caixa.gov.br"});
  // Selects the line by its flag, so it is still found if its position in DesenhoBase changes. The
  // flag is set again in the new value because the whole line is overwritten. From 343 it goes to
  // 380, one unit below the end of the service text and 10 above the end of the band.
  for (TLinhaDesenho& l : recibo.horizontais)
    if (l.corte) l = {380, 1, 721, true};
  // Pairs of an old caption and its replacement, compared as whole texts. "Espécie" therefore
  // changes the currency caption but not "Espécie Doc.", and "Valor" leaves "(=) Valor do
  // Documento" as it is. No replacement equals a later old caption, which matters because the loop
  // below goes on through the list after a hit; keep that true when adding pairs.
  const std::pair<const char*, const char*> legendas[] = {
      {"Espécie", "Espécie Moeda"},
      {"Quantidade", "Quantidade Moeda "},
      {"Valor", "xValor"},
      {"(-) Desconto/Abatimento", "(-) Desconto"},
      {"(-) Outras Deduções", "(-) Outras Deduções/Abatimentos"},
      {"(+) Mora/Multa", "(+) Mora/Multa/Juros"}};
  // Starts at 1 because the delivery receipt has no CIP column, and its own column lines and
  // captions stay as they are.
  for (size_t i = 1; i < d.secoes.size(); ++i) {
    TSecaoDesenho& s = d.secoes[i];
    // This line divided the bank-use box from the CIP box and has no purpose once the latter is
    // gone.
    std::erase_if(s.verticais, [](const TLinhaDesenho& l) { return l.a == 96; });
    // The receipt and the last section have this boundary at 125 and the registration sheet at
    // 126, so in each section one of the two calls finds a line and the other does nothing. With
    // the third call, the receipt's verticals 0, 96, 125, 180, 229 become 0, 110, 168, 229. The
    // targets 110 and 168 are not searched for by a later call, so no line moves twice.
    MoveVertical(s, 125, 110);
    MoveVertical(s, 126, 110);
    MoveVertical(s, 180, 168);
    for (TCampoDesenho& c : s.campos) {
      for (const auto& [de, para] : legendas)
        if (c.texto == de) c.texto = para;
      // The prefix covers txtInstrucoes and its variants with 2 and 3. Testing the memo flag as
      // well keeps a plain field with such a name out. The service text is also a memo but has
      // another name and keeps its font of 7.
      if (c.memo && c.nome.starts_with("txtInstrucoes")) {
        c.fonte = 6;
        c.r.width = 500;
      }
    }
  }
  // The position in this list is also the column index of the table below: the empty suffix stands
  // for the payer's receipt, 2 for the registration sheet and 3 for the last section.
  const char* sufixos[] = {"", "2", "3"};
  // One row per name in `campos` and one rectangle per section. Tops and heights repeat the common
  // form; the left edges and widths change to fit the moved lines. In the receipt the document
  // number now starts at 113, right of the line at 110, the wallet value ends at 113 + 53 = 166
  // before the line at 168, and the currency runs from 172 to 227 before the one at 229. Moving a
  // line above means reworking these numbers.
  const TRetanguloDesenho colunas[][3] = {
      {{2, 84, 99, 11}, {3, 81, 107, 11}, {2, 85, 106, 11}},
      {{1, 96, 100, 15}, {8, 92, 100, 15}, {8, 96, 100, 15}},
      {{113, 84, 95, 11}, {113, 81, 95, 11}, {113, 85, 95, 11}},
      {{113, 96, 103, 15}, {113, 92, 103, 15}, {113, 96, 103, 15}},
      {{114, 109, 45, 11}, {114, 105, 45, 11}, {116, 109, 46, 11}},
      {{113, 120, 53, 15}, {113, 116, 53, 15}, {113, 120, 53, 15}},
      {{172, 109, 55, 33}, {172, 105, 55, 11}, {172, 109, 55, 11}},
      {{172, 120, 55, 15}, {172, 116, 55, 15}, {172, 120, 55, 15}}};
  // Same order as the table's rows, so the two must be extended together: the loop takes its limit
  // from this list and would read past the table if it had fewer rows.
  const char* campos[] = {"lblDataDocumento", "txtDataDocumento", "lblNumeroDocumento", "txtNumeroDocumento",
                          "lblCarteira",      "txtCarteira",      "lblEspecieMoeda",    "txtEspecieMoeda"};
  // The full name is the stem plus the suffix. For c = 4 and s = 1 that is lblCarteira2, which
  // receives {114, 105, 45, 11}. Because Posiciona ignores unknown names, a typing error in a stem
  // shows up just as a field left in its old place.
  for (size_t c = 0; c < std::size(campos); ++c)
    for (int s = 0; s < 3; ++s) Posiciona(d, std::string(campos[c]) + sufixos[s], colunas[c][s]);
  // Widened from 54 to 68 for the longer caption set above. The same caption in the other two
  // sections is already 143 wide and needs no change.
  Posiciona(d, "lblQuantidadeMoeda", {233, 110, 68, 11});
  // Brings the receipt's value to the same top, 96, as the other values in its row; the common
  // form has it at 95 and one unit further left.
  Posiciona(d, "txtAceite", {310, 96, 71, 15});
  // Moves the title up by 2 and its left edge out by 2, with the width raised to match, so the
  // right edge that the text is aligned to stays at 705.
  Posiciona(d, "lblFichaCaixa", {222, 11, 483, 19});
  Posiciona(d, "txtLinhaDigitavel3", {224, 17, 481, 19});
  Posiciona(d, "txtSacadoNomeEntrega", {3, 73, 291, 15});
  // Shifts the bar code 21 units to the right and makes it 50 high, so it ends at 366, within the
  // 380 set for this band at the start. It is written as a whole, replacing the rectangle copied
  // from DesenhoBase.
  d.secoes[3].codigo_barras = {21, 316, 413, 50};
  return d;
}
