// Layouts Dravenko_Lemmadi and Dravenko_Parvik: the two plants' invoice
// forms of 96 lines by 150 columns, one program with a position table per
// plant. Parvik prints four titles instead of five, its fiscal price list in
// its own place and no stub item list. They hand over to nobody.
//
// Parvik's price list has one product line (61, under its heading on 60),
// and its driver line starts at 61, 5 too. The first product stays where the
// form has it; a second one goes to column 118, right of the classifications
// and of the longest driver line, so that nothing else lands on it.
#include <vector>

#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/dravenko_family.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";

struct TItemPlanta {
  int codigo, descricao, quantidade, situacao, unidade, peso, unitario, total, aliquota;
  int total_descricao;  // total of a description row; SUFRAMA discount
};

struct TPlanta {
  TVarianteNotaSaida variante;
  std::vector<TCampoNota> cabecalho;
  std::vector<TCampoNota> totais;
  int titulos_linha;     // first line of the titles grid
  int titulos_maximo;    // 5 (the fifth at the right, on the third line) or 4
  int primeira_linha_item;
  TItemPlanta item;
  int caixa_frete_linha;
  int planta_linha;      // plant text from here, pieces of 48 at column 5
  int suframa_linha;
  TPosResumo resumo;
  TPosPauta pauta;
  TPosClassificacoes classificacoes;
  int motorista_linha;
  int canhoto_linha;
  bool lista_canhoto;    // the stub's item list (Lemmadi)
  std::string etiqueta;
};

std::vector<TCampoNota> Canhoto(int linha) {
  return {
      {"Stub: emission date", linha, 20, F::Texto, "DATA_EMISSAO"},
      {"Stub: total", linha, 90, F::Valor, "VALOR_TOTAL", kValor, 0, 0, "Valor Total: "},
      {"Stub: invoice number", linha, 118, F::NumeroNota, "", "000000", 0, Expandido},
  };
}

TVarianteNotaSaida VariantePlanta(const std::string& layout, const std::string& etiqueta) {
  TVarianteNotaSaida v;
  v.layout = layout;
  v.impressora = &TF_Nota_Faturada::RDprint;
  v.numeracao = TNumeracaoNota::Proxima;
  v.gravacao = TGravacaoNota::NotaC;
  v.guarda = TGuardaGravacao::NaoPreviewNaoImpressa;
  v.titulos_antes = true;
  v.botao_preview = true;
  v.limite_itens = 20;
  v.etiqueta_numeracao = etiqueta;
  v.pagina = {96, 150, Oito, S20cpp, true, true};
  return v;
}

const TPlanta& Lemmadi() {
  static const TPlanta planta = [] {
    TPlanta p;
    p.variante = VariantePlanta("impressao_nota_saida_dravenko_lemmadi", "");
    p.cabecalho = {
        {"Exit mark", 3, 87, F::Literal, "XX"},
        {"Invoice number", 3, 120, F::NumeroNota, "", "000000", 0, Expandido},
        {"Nature of operation", 8, 5, F::Corta, "DESCRICAO_NATUREZA_OPERACAO", "", 40},
        {"CFOP", 8, 48, F::Cfop, "CODIGO_NATUREZA_OPERACAO"},
        {"Customer", 11, 5, F::Texto, "NOME_CLIENTE"},
        {"Tax id", 11, 92, F::CgcCpf, "CGC_CLIENTE"},
        {"Emission date", 11, 123, F::Texto, "DATA_EMISSAO"},
        {"Address", 13, 5, F::Texto, "ENDERECO_CLIENTE"},
        {"District", 13, 81, F::Texto, "BAIRRO_CLIENTE"},
        {"Postal code", 13, 104, F::Texto, "CEP_CLIENTE"},
        {"Exit date", 13, 123, F::Texto, "DATA_SAIDA"},
        {"City", 15, 5, F::Texto, "CIDADE_CLIENTE"},
        {"Phone", 15, 61, F::Texto, "FONE_CLIENTE"},
        {"State", 15, 83, F::Texto, "UF_CLIENTE"},
        {"State registration", 15, 92, F::Inscricao, "INSCRICAO_ESTADUAL_CLIENTE"},
        {"Exit time", 15, 123, F::Texto, "HORA_SAIDA"},
    };
    p.totais = {
        {"ICMS base", 43, 21, F::Valor, "BASE_ICMS", kValor},
        {"ICMS", 43, 46, F::Valor, "IMPOSTO_ICMS", kValor},
        {"Substitution base", 43, 75, F::Literal, "0,00"},
        {"Substitution tax", 43, 101, F::Literal, "0,00"},
        {"Products total", 43, 126, F::Valor, "TOTAL_PRODUTOS", kValor},
        {"Insurance", 45, 46, F::Literal, "0,00"},
        {"Other expenses", 45, 75, F::Valor, "DESPESAS_ACESSORIAS", kValor},
        {"IPI", 45, 101, F::Valor, "VALOR_TOTAL_IPI", kValor},
        {"Invoice total", 45, 126, F::Valor, "VALOR_TOTAL", kValor},
        {"Carrier", 48, 5, F::Texto, "RAZAO_SOCIAL_TRANSPORTADORA"},
        {"Freight kind", 48, 89, F::Texto, "TIPO_FRETE"},
        {"Plate", 48, 92, F::Texto, "PLACA_VEICULO"},
        {"Carrier tax id", 48, 120, F::Texto, "CGC_TRANSPORTADORA"},
        {"Carrier address", 50, 5, F::Texto, "ENDERECO_TRANSPORTADORA"},
        {"Carrier city", 50, 74, F::Texto, "CIDADE_TRANSPORTADORA"},
        {"Carrier state", 50, 102, F::Texto, "UF_TRANSPORTADORA"},
        {"Carrier registration", 50, 120, F::Texto, "INSCRICAO_ESTADUAL_TRANSP"},
        {"Volumes (when not 0)", 52, 11, F::TextoNaoZero, "QUANTIDADE_VOLUMES"},
        {"Volume kind", 52, 32, F::Texto, "ESPECIE_VOLUMES"},
        {"Brand", 52, 52, F::Texto, "MARCA"},
        {"Gross weight", 52, 100, F::Valor, "PESO_BRUTO", "###.00"},
        {"Net weight", 52, 120, F::Valor, "PESO_LIQUIDO", "###.00"},
        {"Order", 54, 30, F::Texto, "NUMERO_PEDIDO", "", 0, 0, "Pedido No. - "},
    };
    p.canhoto_linha = 66;
    for (TCampoNota& c : Canhoto(p.canhoto_linha)) p.totais.push_back(c);
    p.titulos_linha = 17;
    p.titulos_maximo = 5;
    p.primeira_linha_item = 22;
    p.item = {6, 16, 68, 78, 82, 91, 104, 122, 134, 122};
    p.caixa_frete_linha = 45;
    p.planta_linha = 55;
    p.suframa_linha = 55;
    p.resumo = {54, 54, 63, 76, 18, 95, 111};
    p.pauta = {56, 5, 57, 61, 5, 27, 3, "/*PRG#7889*/"};
    p.classificacoes = {62, {54, 70, 86, 102}, "/*PRG#7889*/"};
    p.motorista_linha = 63;
    p.lista_canhoto = true;
    p.etiqueta = "/*PRG#7889*/";
    return p;
  }();
  return planta;
}

const TPlanta& Parvik() {
  static const TPlanta planta = [] {
    TPlanta p;
    p.variante = VariantePlanta("impressao_nota_saida_dravenko_parvik", "/*PRG#7926*/");
    p.cabecalho = {
        {"Exit mark", 2, 85, F::Literal, "XX"},
        {"Invoice number", 2, 120, F::NumeroNota, "", "000000", 0, Expandido},
        {"Nature of operation", 7, 5, F::Corta, "DESCRICAO_NATUREZA_OPERACAO", "", 40},
        {"CFOP", 7, 47, F::Cfop, "CODIGO_NATUREZA_OPERACAO"},
        {"Customer", 10, 5, F::Texto, "NOME_CLIENTE"},
        {"Tax id", 11, 88, F::CgcCpf, "CGC_CLIENTE"},
        {"Emission date", 11, 123, F::Texto, "DATA_EMISSAO"},
        {"Address", 12, 5, F::Texto, "ENDERECO_CLIENTE"},
        {"District", 13, 81, F::Texto, "BAIRRO_CLIENTE"},
        {"Postal code", 13, 103, F::Texto, "CEP_CLIENTE"},
        {"Exit date", 13, 123, F::Texto, "DATA_SAIDA"},
        {"City", 14, 5, F::Texto, "CIDADE_CLIENTE"},
        {"Phone", 15, 61, F::Texto, "FONE_CLIENTE"},
        {"State", 15, 81, F::Texto, "UF_CLIENTE"},
        {"State registration", 15, 92, F::Inscricao, "INSCRICAO_ESTADUAL_CLIENTE"},
        {"Exit time", 15, 123, F::Texto, "HORA_SAIDA"},
    };
    p.totais = {
        {"ICMS base", 39, 21, F::Valor, "BASE_ICMS", kValor},
        {"ICMS", 39, 46, F::Valor, "IMPOSTO_ICMS", kValor},
        {"Substitution base", 39, 75, F::Literal, "0,00"},
        {"Substitution tax", 39, 101, F::Literal, "0,00"},
        {"Products total", 39, 126, F::Valor, "TOTAL_PRODUTOS", kValor},
        {"Insurance", 41, 46, F::Literal, "0,00"},
        {"Other expenses", 41, 75, F::Valor, "DESPESAS_ACESSORIAS", kValor},
        {"IPI", 41, 101, F::Valor, "VALOR_TOTAL_IPI", kValor},
        {"Invoice total", 41, 126, F::Valor, "VALOR_TOTAL", kValor},
        {"Carrier", 45, 5, F::Texto, "RAZAO_SOCIAL_TRANSPORTADORA"},
        {"Freight kind", 45, 89, F::Texto, "TIPO_FRETE"},
        {"Plate", 45, 92, F::Texto, "PLACA_VEICULO"},
        {"Carrier tax id", 45, 120, F::Texto, "CGC_TRANSPORTADORA"},
        {"Carrier address", 46, 5, F::Texto, "ENDERECO_TRANSPORTADORA"},
        {"Carrier city", 47, 74, F::Texto, "CIDADE_TRANSPORTADORA"},
        {"Carrier state", 47, 102, F::Texto, "UF_TRANSPORTADORA"},
        {"Carrier registration", 47, 120, F::Texto, "INSCRICAO_ESTADUAL_TRANSP"},
        {"Volumes (when not 0)", 48, 11, F::TextoNaoZero, "QUANTIDADE_VOLUMES"},
        {"Volume kind", 48, 32, F::Texto, "ESPECIE_VOLUMES"},
        {"Brand", 48, 52, F::Texto, "MARCA"},
        {"Gross weight", 49, 100, F::Valor, "PESO_BRUTO", "###.00"},
        {"Net weight", 49, 120, F::Valor, "PESO_LIQUIDO", "###.00"},
        {"Order", 50, 30, F::Texto, "NUMERO_PEDIDO", "", 0, 0, "Pedido No. - "},
    };
    p.canhoto_linha = 64;
    for (TCampoNota& c : Canhoto(p.canhoto_linha)) p.totais.push_back(c);
    p.titulos_linha = 17;
    p.titulos_maximo = 4;
    p.primeira_linha_item = 21;
    p.item = {6, 16, 72, 83, 87, 91, 100, 118, 133, 122};
    p.caixa_frete_linha = 41;
    p.planta_linha = 51;
    p.suframa_linha = 55;
    p.resumo = {50, 54, 63, 76, 18, 95, 111};
    p.pauta = {59, 5, 60, 61, 5, 113, 2, "/*PRG#7926*/"};
    p.classificacoes = {59, {54, 70, 86, 102}, "/*PRG#7926*/"};
    p.motorista_linha = 61;
    p.lista_canhoto = false;
    p.etiqueta = "/*PRG#7926*/";
    return p;
  }();
  return planta;
}

// Titles in a grid: 1 left, 2 right, 3 left on the next line, 4 right, 5 right below.
void ImprimeTitulos(TNotaEmImpressao& nota, const TPlanta& planta) {
  TQuery& fatura = *nota.form.Q_Fatura;
  AbreDaNota(fatura, "Sequencial_Nota_Saida", nota.SequencialNota());
  int n = 0;
  for (fatura.First(); !fatura.Eof() && n < planta.titulos_maximo; fatura.Next(), ++n) {
    const int linha = planta.titulos_linha + n / 2;
    const bool direita = n % 2 == 1 || n == 4;
    const int numero = direita ? 79 : 12, vencimento = direita ? 104 : 38, valor = direita ? 123 : 57;
    nota.impressora.Imp(linha, numero, fatura.FieldByName("numero_titulo")->AsString());
    nota.impressora.Imp(linha, vencimento, fatura.FieldByName("data_vencimento")->AsString());
    nota.impressora.Imp(linha, valor, ValorAlinhado(kValor, fatura.FieldByName("valor")->AsFloat(), 10));
  }
  fatura.Close();
}

TCorpoNota ImprimeCorpo(TNotaEmImpressao& nota, const TPlanta& planta, bool suframa) {
  const TItemPlanta& c = planta.item;
  const std::vector<TCampoNota> produto = {
      {"Product code", L, c.codigo, F::Valor, "CODIGO_PRODUTO", "#######", 7},
      {"Description", L, c.descricao, F::Corta, "DESCRICAO", "", 40},
      {"Quantity (when not 0)", L, c.quantidade, F::ValorNaoZero, "QUANTIDADE", "00#.###", 7},
      {"Tax situation", L, c.situacao, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
      {"Unit", L, c.unidade, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
      {"Unit price", L, c.unitario, F::Valor, "VALOR_UNITARIO", kValor, 10},
      {"Item total", L, c.total, F::Valor, "TOTAL_ITEM", kValor, 10},
  };
  const TCampoNota peso = {"Weight", L, c.peso, F::Valor, "PESO_LIQUIDO", "#####.00", 7};
  const TCampoNota quantidade = {"Billed quantity", L, c.peso, F::Valor, "QUANTIDADE", "00#.###", 7};
  const TCampoNota aliquota = {"ICMS rate", L, c.aliquota, F::Valor, "ALIQUOTA_ICMS", "#0.0"};

  TQuery& itens = *nota.form.Q_Item_Nota;
  AbreItensFrig(nota);
  TFonteCampos fonte{&itens, nota.Numero(), ""};
  TCorpoNota corpo{planta.primeira_linha_item - 1, 0};
  for (itens.First(); !itens.Eof(); itens.Next()) {
    ++corpo.linha;
    ++corpo.contagem;
    if (!itens.FieldByName("CODIGO_PRODUTO")->IsNull()) {
      ImprimeCampos(nota.impressora, produto, fonte, corpo.linha);
      const bool faturada = !itens.FieldByName("CODIGO_UNIDADE_MEDIDA_FATURAM")->IsNull();
      ImprimeCampos(nota.impressora, {faturada ? quantidade : peso}, fonte, corpo.linha);
      if (!suframa) ImprimeCampos(nota.impressora, {aliquota}, fonte, corpo.linha);
    } else if (itens.FieldByName("OBSERVACAO_CORPO")->IsNull()) {
      nota.impressora.Imp(corpo.linha, c.descricao, Copy(itens.FieldByName("DESCRICAO")->AsString(), 1, 40));
      const double total = itens.FieldByName("TOTAL_ITEM")->AsFloat();
      if (total > 0) nota.impressora.Imp(corpo.linha, c.total_descricao, ValorAlinhado(kValor, total, 10));
    } else {
      ImprimeTextoCorpo(nota.impressora, itens.FieldByName("OBSERVACAO_CORPO")->AsString(), c.descricao, corpo);
      const double desconto = itens.FieldByName("DESCONTO_SUFRAMA")->AsFloat();
      if (desconto != 0)
        nota.impressora.Imp(corpo.linha, c.total_descricao, ValorAlinhado(kValor, desconto, 10));
    }
  }

  ++corpo.linha;  // one blank line before the fiscal observations
  AplicaRegraObservacao(nota.form);
  TQuery& observacao = *nota.form.Q_Observacao;
  AbreDaNota(observacao, "sequencial_nota_saida", nota.SequencialNota());
  for (observacao.First(); !observacao.Eof(); observacao.Next())
    ImprimeObservacaoFiscal(nota.impressora, observacao.FieldByName("OBSERVACAO")->AsString(), 122,
                            c.descricao, /*avanca_antes=*/true, corpo);
  observacao.Close();

  if (corpo.contagem < 19) ++corpo.linha;
  const double frete = nota.cabecalho.FieldByName("FRETE")->AsFloat();
  if (frete > 0) {
    ++corpo.linha;
    ++corpo.contagem;
    nota.impressora.Imp(corpo.linha, c.descricao, TextoFrete(frete));
  }
  return corpo;
}

// The stub's item list of Lemmadi: customer, delivery and number, date, items.
void ImprimeListaCanhoto(TNotaEmImpressao& nota) {
  TQuery& cab = nota.cabecalho;
  TRDprint& p = nota.impressora;
  p.Imp(70, 11, Copy(cab.FieldByName("NOME_CLIENTE")->AsString(), 1, 52));
  p.Imp(70, 75, Copy(cab.FieldByName("SEQUENCIAL_ROMANEIO")->AsString() + "/" +
                         FormatFloat("000000", nota.Numero()), 1, 52));
  p.Imp(70, 114, cab.FieldByName("DATA_EMISSAO")->AsString());
  TQuery& itens = *nota.form.Q_Item_Nota;
  int linha = 72;
  for (itens.First(); !itens.Eof(); itens.Next(), ++linha) {
    if (itens.FieldByName("CODIGO_PRODUTO")->IsNull()) continue;
    p.Imp(linha, 9, ValorAlinhado("#######", itens.FieldByName("CODIGO_PRODUTO")->AsFloat(), 7));
    p.Imp(linha, 17, Copy(itens.FieldByName("DESCRICAO")->AsString(), 1, 70));
    p.Imp(linha, 101, ValorAlinhado("#####.00", itens.FieldByName("PESO_LIQUIDO")->AsFloat(), 7));
    p.Imp(linha, 108, ValorAlinhado(kValor, itens.FieldByName("VALOR_UNITARIO")->AsFloat(), 10));
    p.Imp(linha, 122, ValorAlinhado(kValor, itens.FieldByName("TOTAL_ITEM")->AsFloat(), 10));
  }
}

void ImprimeNotaPlanta(TNotaEmImpressao& nota, const TPlanta& planta) {
  const TFonteCampos fonte = nota.Fonte();
  ImprimeCampos(nota.impressora, planta.cabecalho, fonte);
  const bool suframa = FlagSuframa(nota.cabecalho);
  ImprimeTitulos(nota, planta);
  const TCorpoNota corpo = ImprimeCorpo(nota, planta, suframa);
  nota.VerificaLimite(corpo.contagem);

  AbreParametrosEFrete(nota);
  ImprimeCampos(nota.impressora, planta.totais, fonte);
  nota.impressora.Imp(planta.caixa_frete_linha, 21, TextoCaixaFrete(nota));
  nota.impressora.Imp(planta.canhoto_linha, 36,
                      Copy("Cliente: " + nota.cabecalho.FieldByName("NOME_CLIENTE")->AsString(), 1, 52));

  int linha = planta.planta_linha;
  for (const std::string& pedaco : PedacosDoTexto(JuntaLinhas(TextoPlanta(nota.form)), 48, 3))
    nota.impressora.Imp(linha++, 5, pedaco);

  if (suframa) {
    if (!nota.cabecalho.FieldByName("SUFRAMA")->IsNull())
      nota.impressora.Imp(planta.suframa_linha, 5,
                          "CADASTRO SUFRAMA Nº " + nota.cabecalho.FieldByName("SUFRAMA")->AsString());
  } else if (!nota.cabecalho.FieldByName("UF_CLIENTE")->AsString().empty()) {
    if (nota.form.Q_Parametros->FieldByName("PERCENTUAL_BASE")->AsFloat() == 0)
      ImprimeResumo(nota, planta.resumo);
    ImprimePautaFiscal(nota, planta.pauta);
  }
  ImprimeClassificacoes(nota, planta.classificacoes);
  ImprimeMotorista(nota, planta.motorista_linha, 5, 100, planta.etiqueta);
  if (planta.lista_canhoto) ImprimeListaCanhoto(nota);
}

}  // namespace

void impressao_nota_saida_dravenko_lemmadi(TF_Nota_Faturada* form) {
  ImprimeNotasSaida(*form, Lemmadi().variante,
                    [](TNotaEmImpressao& nota) { ImprimeNotaPlanta(nota, Lemmadi()); });
}

void impressao_nota_saida_dravenko_parvik(TF_Nota_Faturada* form) {
  ImprimeNotasSaida(*form, Parvik().variante,
                    [](TNotaEmImpressao& nota) { ImprimeNotaPlanta(nota, Parvik()); });
}
