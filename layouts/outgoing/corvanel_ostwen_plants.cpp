// Layouts Dravenko_Corvanel and Dravenko_Ostwen: the continuous forms of 88
// lines by 165 columns of two plants, each its position table and its due
// dates over the continuous page of corvanel_ostwen_body.cpp. Invoices under
// the host's cursor of companies 4 and 5 go to the Lemmadi and Parvik plants.
// Neither prints a price guideline; Corvanel prints no amount in words and
// no freight sentence.
#include <vector>

#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/corvanel_ostwen_body.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
const char* const kValor = "###,###,##0.00";

TVarianteNotaSaida VarianteContinua(const std::string& layout) {
  TVarianteNotaSaida v;
  v.layout = layout;
  v.impressora = &TF_Nota_Faturada::RDprint;
  v.numeracao = TNumeracaoNota::Proxima;
  v.gravacao = TGravacaoNota::NotaC;
  v.guarda = TGuardaGravacao::NaoPreviewNaoImpressa;
  v.titulos_antes = true;
  v.botao_preview = true;
  v.limite_itens = 0;  // long invoices continue on further pages
  v.pagina = {88, 165, Oito, S20cpp, true, true};
  return v;
}

void LinhaTitulo(TNotaEmImpressao& nota, int linha, int numero, int vencimento, int valor) {
  TQuery& fatura = *nota.form.Q_Fatura;
  nota.impressora.Imp(linha, numero, fatura.FieldByName("numero_titulo")->AsString());
  nota.impressora.Imp(linha, vencimento, fatura.FieldByName("data_vencimento")->AsString());
  nota.impressora.Imp(linha, valor, ValorAlinhado(kValor, fatura.FieldByName("valor")->AsFloat(), 10));
}

// Corvanel: titles 1-4 on lines 22-25 at the left, 5-9 on lines 22-26 at the right.
void TitulosCorvanel(TNotaEmImpressao& nota) {
  TQuery& fatura = *nota.form.Q_Fatura;
  AbreDaNota(fatura, "Sequencial_Nota_Saida", nota.SequencialNota());
  int linha = 22;
  for (int n = 0; !fatura.Eof() && linha <= 26; fatura.Next(), ++n, ++linha) {
    if (n == 4) linha = 22;
    if (n < 4) LinhaTitulo(nota, linha, 22, 34, 50);
    else LinhaTitulo(nota, linha, 60, 75, 85);
  }
  fatura.Close();
}

// Ostwen: up to six titles on lines 19 to 24.
void TitulosOstwen(TNotaEmImpressao& nota) {
  TQuery& fatura = *nota.form.Q_Fatura;
  AbreDaNota(fatura, "Sequencial_Nota_Saida", nota.SequencialNota());
  for (int linha = 18; !fatura.Eof() && linha <= 23; fatura.Next()) LinhaTitulo(nota, ++linha, 107, 130, 149);
  fatura.Close();
}

const TPlantaContinua& Corvanel() {
  static const TPlantaContinua planta = [] {
    TPlantaContinua p;
    p.variante = VarianteContinua("impressao_nota_saida_corvanel");
    p.cabecalho = {
        {"Exit mark", 3, 104, F::Literal, "XX"},
        {"Invoice number", 1, 147, F::NumeroNota, "", "000000", 0, Expandido},
        {"Invoice number (foot)", 81, 147, F::NumeroNota, "", "000000", 0, Expandido},
        {"Nature of operation", 9, 2, F::Corta, "DESCRICAO_NATUREZA_OPERACAO", "", 40, Comp20},
        {"Operation code", 9, 48, F::Cfop, "CODIGO_NATUREZA_OPERACAO"},
        {"Customer", 13, 3, F::Texto, "NOME_CLIENTE"},
        {"CNPJ or CPF", 13, 104, F::CgcCpf, "CGC_CLIENTE"},
        {"Issue date", 13, 150, F::Texto, "DATA_EMISSAO"},
        {"Address", 16, 3, F::Texto, "ENDERECO_CLIENTE"},
        {"District", 16, 90, F::Texto, "BAIRRO_CLIENTE"},
        {"Postal code", 16, 119, F::Texto, "CEP_CLIENTE"},
        {"Exit date", 16, 150, F::Texto, "DATA_SAIDA"},
        {"City", 19, 3, F::Texto, "CIDADE_CLIENTE"},
        {"Phone", 19, 66, F::Texto, "FONE_CLIENTE"},
        {"State", 19, 95, F::Texto, "UF_CLIENTE"},
        {"State registration", 19, 103, F::Inscricao, "INSCRICAO_ESTADUAL_CLIENTE"},
        {"Exit time", 19, 150, F::Texto, "HORA_SAIDA"},
    };
    p.linha_cabecalho = 27;
    p.capacidade = 24;
    p.extenso_linha_antes = 0;
    p.titulos = &TitulosCorvanel;
    p.item = {1, 10, 53, 64, 70, 75, 79, 88, 110, 132, 10, 140};
    p.linha_frete = false;
    p.totais = {
        {"ICMS base", 53, 18, F::Valor, "BASE_ICMS", kValor},
        {"ICMS", 53, 45, F::Valor, "IMPOSTO_ICMS", kValor},
        {"ST base", 53, 80, F::Valor, "BASE_ICMS_SUBSTITUICAO", kValor},
        {"ST ICMS", 53, 110, F::Valor, "IMPOSTO_ICMS_SUBSTITUICAO", kValor},
        {"Products total", 53, 145, F::Valor, "TOTAL_PRODUTOS", kValor},
        {"Insurance", 56, 45, F::Literal, "0,00"},
        {"Other expenses", 56, 80, F::Valor, "DESPESAS_ACESSORIAS", kValor},
        {"IPI", 56, 110, F::Valor, "VALOR_TOTAL_IPI", kValor},
        {"Invoice total", 56, 145, F::Valor, "VALOR_TOTAL", kValor},
        {"Carrier", 60, 3, F::Texto, "RAZAO_SOCIAL_TRANSPORTADORA"},
        {"Freight payer", 60, 92, F::Texto, "TIPO_FRETE"},
        {"Plate", 60, 98, F::Texto, "PLACA_VEICULO", "", 0, Comp12},
        {"Carrier CNPJ", 60, 133, F::Texto, "CGC_TRANSPORTADORA"},
        {"Carrier address", 62, 3, F::Texto, "ENDERECO_TRANSPORTADORA"},
        {"Carrier city", 62, 80, F::Texto, "CIDADE_TRANSPORTADORA"},
        {"Carrier state", 62, 119, F::Texto, "UF_TRANSPORTADORA"},
        {"Carrier registration", 62, 133, F::Texto, "INSCRICAO_ESTADUAL_TRANSP"},
        {"Volumes (when not 0)", 65, 11, F::TextoNaoZero, "QUANTIDADE_VOLUMES"},
        {"Kind", 65, 23, F::Texto, "ESPECIE_VOLUMES"},
        {"Brand", 65, 55, F::Texto, "MARCA"},
        {"Gross weight", 65, 117, F::Valor, "PESO_BRUTO", "###.00", 10},
        {"Net weight", 65, 145, F::Valor, "PESO_LIQUIDO", "###.00", 10},
        {"Order", 67, 23, F::Texto, "NUMERO_PEDIDO", "", 0, 0, "Pedido No. - "},
        {"Stub customer", 84, 2, F::Corta, "NOME_CLIENTE", "", 60 - 9, 0, "Cliente: "},
        {"Stub total", 84, 68, F::Valor, "VALOR_TOTAL", kValor, 0, 0, "Valor Total: "},
    };
    p.caixa_frete_linha = 56;
    p.caixa_frete_coluna = 19;
    p.asteriscos = {
        {"Totals", 53, 18, F::Literal, "********"},  {"", 53, 45, F::Literal, "********"},
        {"", 53, 80, F::Literal, "********"},        {"", 53, 110, F::Literal, "********"},
        {"", 53, 145, F::Literal, "********"},       {"Totals 2", 56, 19, F::Literal, "********"},
        {"", 56, 45, F::Literal, "********"},        {"", 56, 80, F::Literal, "********"},
        {"", 56, 110, F::Literal, "********"},       {"", 56, 145, F::Literal, "********"},
        {"Carrier", 60, 2, F::Literal, "********"},  {"", 60, 92, F::Literal, "*"},
        {"", 60, 98, F::Literal, "********"},        {"", 60, 133, F::Literal, "********"},
        {"Carrier address", 62, 3, F::Literal, "********"}, {"", 62, 80, F::Literal, "********"},
        {"", 62, 119, F::Literal, "**"},             {"", 62, 133, F::Literal, "********"},
        {"Volumes", 65, 5, F::Literal, "********"},  {"", 65, 23, F::Literal, "********"},
        {"", 65, 117, F::Literal, "********"},       {"", 65, 145, F::Literal, "********"},
    };
    p.planta_linha = 68;
    p.nomes_planta = {{2, "FRIGORIFICO CORDAMEL S/A"}, {6, "IND. COM. ALIM. PRADOVEL LTDA"}};
    p.suframa_linha = 69;
    p.resumo = {70, 3, 10, 26, 22, 44, 60};
    p.classificacoes_linha = 73;
    p.motorista_linha = 76;
    return p;
  }();
  return planta;
}

const TPlantaContinua& Ostwen() {
  static const TPlantaContinua planta = [] {
    TPlantaContinua p;
    p.variante = VarianteContinua("impressao_nota_saida_dravenko_ostwen");
    p.cabecalho = {
        {"Exit mark", 2, 102, F::Literal, "XX"},
        {"Invoice number", 3, 145, F::NumeroNota, "", "000000", 0, Expandido},
        {"Invoice number (foot)", 83, 145, F::NumeroNota, "", "000000", 0, Expandido},
        {"Nature of operation", 9, 3, F::Corta, "DESCRICAO_NATUREZA_OPERACAO", "", 40, Comp17},
        {"Operation code", 9, 55, F::Cfop, "CODIGO_NATUREZA_OPERACAO"},
        {"Customer", 12, 3, F::Texto, "NOME_CLIENTE"},
        {"CNPJ or CPF", 12, 104, F::CgcCpf, "CGC_CLIENTE"},
        {"Issue date", 12, 150, F::Texto, "DATA_EMISSAO"},
        {"Address", 14, 3, F::Texto, "ENDERECO_CLIENTE"},
        {"District", 14, 90, F::Texto, "BAIRRO_CLIENTE"},
        {"Postal code", 14, 119, F::Texto, "CEP_CLIENTE"},
        {"Exit date", 14, 150, F::Texto, "DATA_SAIDA"},
        {"City", 16, 3, F::Texto, "CIDADE_CLIENTE"},
        {"Phone", 16, 64, F::Texto, "FONE_CLIENTE"},
        {"State", 16, 93, F::Texto, "UF_CLIENTE"},
        {"State registration", 16, 103, F::Inscricao, "INSCRICAO_ESTADUAL_CLIENTE"},
        {"Exit time", 16, 150, F::Texto, "HORA_SAIDA"},
    };
    p.linha_cabecalho = 26;
    p.capacidade = 25;
    p.extenso_linha_antes = 18;
    p.titulos = &TitulosOstwen;
    p.item = {2, 14, 61, 71, 79, 89, 100, 120, 140, 153, 14, 140};
    p.linha_frete = true;
    p.totais = {
        {"ICMS base", 52, 19, F::Valor, "BASE_ICMS", kValor},
        {"ICMS", 52, 50, F::Valor, "IMPOSTO_ICMS", kValor},
        {"ST base", 52, 85, F::Valor, "BASE_ICMS_SUBSTITUICAO", kValor},
        {"ST ICMS", 52, 115, F::Valor, "IMPOSTO_ICMS_SUBSTITUICAO", kValor},
        {"Products total", 52, 145, F::Valor, "TOTAL_PRODUTOS", kValor},
        {"Insurance", 54, 50, F::Literal, "0,00"},
        {"Other expenses", 54, 85, F::Valor, "DESPESAS_ACESSORIAS", kValor},
        {"IPI", 54, 115, F::Valor, "VALOR_TOTAL_IPI", kValor},
        {"Invoice total", 54, 145, F::Valor, "VALOR_TOTAL", kValor},
        {"Carrier", 58, 3, F::Texto, "RAZAO_SOCIAL_TRANSPORTADORA"},
        {"Freight payer", 58, 99, F::Texto, "TIPO_FRETE"},
        {"Plate", 58, 107, F::Texto, "PLACA_VEICULO", "", 0, Comp12},
        {"Carrier CNPJ", 58, 133, F::Texto, "CGC_TRANSPORTADORA"},
        {"Carrier address", 60, 3, F::Texto, "ENDERECO_TRANSPORTADORA"},
        {"Carrier city", 60, 96, F::Texto, "CIDADE_TRANSPORTADORA"},
        {"Carrier state", 60, 126, F::Texto, "UF_TRANSPORTADORA"},
        {"Carrier registration", 60, 133, F::Texto, "INSCRICAO_ESTADUAL_TRANSP"},
        {"Volumes (when not 0)", 62, 11, F::TextoNaoZero, "QUANTIDADE_VOLUMES"},
        {"Kind", 62, 23, F::Texto, "ESPECIE_VOLUMES"},
        {"Brand", 62, 55, F::Texto, "MARCA"},
        {"Gross weight", 62, 125, F::Valor, "PESO_BRUTO", "###.00", 10},
        {"Net weight", 62, 149, F::Valor, "PESO_LIQUIDO", "###.00", 10},
        {"Order", 65, 3, F::Texto, "NUMERO_PEDIDO", "", 0, 0, "Pedido No. - "},
        {"Stub invoice number", 69, 108, F::NumeroNota, "", "000000"},
        {"Stub customer", 84, 40, F::Corta, "NOME_CLIENTE", "", 60 - 9, 0, "Cliente: "},
        {"Stub total", 84, 108, F::Valor, "VALOR_TOTAL", kValor, 0, 0, "Valor Total: "},
    };
    p.caixa_frete_linha = 54;
    p.caixa_frete_coluna = 19;
    p.asteriscos = {
        {"Totals", 52, 19, F::Literal, "********"},  {"", 52, 50, F::Literal, "********"},
        {"", 52, 85, F::Literal, "********"},        {"", 52, 115, F::Literal, "********"},
        {"", 52, 145, F::Literal, "********"},       {"Totals 2", 54, 19, F::Literal, "********"},
        {"", 54, 50, F::Literal, "********"},        {"", 54, 85, F::Literal, "********"},
        {"", 54, 115, F::Literal, "********"},       {"", 54, 145, F::Literal, "********"},
        {"Carrier", 58, 2, F::Literal, "********"},  {"", 58, 99, F::Literal, "*"},
        {"", 58, 107, F::Literal, "********"},       {"", 58, 133, F::Literal, "********"},
        {"Carrier address", 60, 3, F::Literal, "********"}, {"", 60, 96, F::Literal, "********"},
        {"", 60, 126, F::Literal, "**"},             {"", 60, 133, F::Literal, "********"},
        {"Volumes", 62, 5, F::Literal, "********"},  {"", 62, 23, F::Literal, "********"},
        {"", 62, 125, F::Literal, "********"},       {"", 62, 149, F::Literal, "********"},
    };
    p.planta_linha = 66;
    p.nomes_planta = {{2, "FRIGORIFICO CORDAMEL S/A"},
                      {6, "IND. COM. ALIM. PRADOVEL LTDA"},
                      {9, "TESSARO IND. COM. ALIM. LTDA."}};
    p.suframa_linha = 67;
    p.resumo = {68, 3, 12, 26, 22, 46, 65};
    p.classificacoes_linha = 70;
    p.motorista_linha = 75;
    return p;
  }();
  return planta;
}

}  // namespace

void impressao_nota_saida_corvanel(TF_Nota_Faturada* form) {
  EntregaPorEmpresa(*form, {{4, &impressao_nota_saida_dravenko_lemmadi},
                            {5, &impressao_nota_saida_dravenko_parvik}});
  ImprimeNotasSaida(*form, Corvanel().variante,
                    [](TNotaEmImpressao& nota) { ImprimeNotaContinua(nota, Corvanel()); });
}

void impressao_nota_saida_dravenko_ostwen(TF_Nota_Faturada* form) {
  EntregaPorEmpresa(*form, {{4, &impressao_nota_saida_dravenko_lemmadi},
                            {5, &impressao_nota_saida_dravenko_parvik}});
  ImprimeNotasSaida(*form, Ostwen().variante,
                    [](TNotaEmImpressao& nota) { ImprimeNotaContinua(nota, Ostwen()); });
}
