// Layout Dravenko: the firm's single-sheet invoice form, 86 lines by 160
// columns at 8 lines per inch and 20 characters per inch, one print job per
// invoice, item limit 20. Invoices under the host's cursor of companies 4 and
// 5 go to the plant layouts. Its page is the tables below; the numbering and
// write-back are the shared print sequence's.
#include <vector>

#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/dravenko_family.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "platform/print/extenso.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";

const std::vector<TCampoNota> kCabecalho = {
    {"Exit mark", 6, 98, F::Literal, "XX"},
    {"Invoice number", 4, 98, F::NumeroNota, "", "000000", 0, Expandido},
    {"Nature of operation", 12, 1, F::Corta, "DESCRICAO_NATUREZA_OPERACAO", "", 40, Comp17},
    {"Operation code", 12, 51, F::Cfop, "CODIGO_NATUREZA_OPERACAO"},
    {"Customer", 16, 1, F::Texto, "NOME_CLIENTE"},
    {"CNPJ or CPF", 16, 96, F::CgcCpf, "CGC_CLIENTE"},
    {"Issue date", 16, 140, F::Texto, "DATA_EMISSAO"},
    {"Address", 19, 1, F::Texto, "ENDERECO_CLIENTE"},
    {"District", 19, 83, F::Texto, "BAIRRO_CLIENTE"},
    {"Postal code", 19, 112, F::Texto, "CEP_CLIENTE"},
    {"Exit date", 19, 140, F::Texto, "DATA_SAIDA"},
    {"City", 21, 1, F::Texto, "CIDADE_CLIENTE"},
    {"Phone", 21, 61, F::Texto, "FONE_CLIENTE"},
    {"State", 21, 89, F::Texto, "UF_CLIENTE"},
    {"State registration", 21, 96, F::Inscricao, "INSCRICAO_ESTADUAL_CLIENTE"},
    {"Exit time", 21, 140, F::Texto, "HORA_SAIDA"},
};

// Columns of a product row; the weight and the ICMS rate follow conditions.
const std::vector<TCampoNota> kItemProduto = {
    {"Product code", L, 1, F::Valor, "CODIGO_PRODUTO", "#######", 7},
    {"Description", L, 11, F::Corta, "DESCRICAO", "", 40},
    {"Quantity (when not 0)", L, 60, F::ValorNaoZero, "QUANTIDADE", "00#.###", 7},
    {"Classification", L, 69, F::Corta, "CODIGO_CLASSIFICACAO", "", 5},
    {"Tax situation", L, 76, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
    {"Unit", L, 84, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
    {"Unit price", L, 113, F::Valor, "VALOR_UNITARIO", kValor, 10},
    {"Item total", L, 135, F::Valor, "TOTAL_ITEM", kValor, 10},
};
const TCampoNota kPeso = {"Net weight", L, 97, F::Valor, "PESO_LIQUIDO", "#####.00", 7};
const TCampoNota kQuantidadeFaturada = {"Billed quantity", L, 60, F::Valor, "QUANTIDADE", "00#.###", 7};
const TCampoNota kAliquota = {"ICMS rate", L, 149, F::Valor, "ALIQUOTA_ICMS", "#0.0"};

const std::vector<TCampoNota> kTotais = {
    {"ICMS base", 56, 19, F::Valor, "BASE_ICMS", kValor},
    {"ICMS", 56, 50, F::Valor, "IMPOSTO_ICMS", kValor},
    {"ST base", 56, 85, F::Valor, "BASE_ICMS_SUBSTITUICAO", kValor},
    {"ST ICMS", 56, 115, F::Valor, "IMPOSTO_ICMS_SUBSTITUICAO", kValor},
    {"Products total", 56, 145, F::Valor, "TOTAL_PRODUTOS", kValor},
    {"Insurance", 59, 50, F::Literal, "0,00"},
    {"Other expenses", 59, 85, F::Valor, "DESPESAS_ACESSORIAS", kValor},
    {"IPI", 59, 115, F::Valor, "VALOR_TOTAL_IPI", kValor},
    {"Invoice total", 59, 145, F::Valor, "VALOR_TOTAL", kValor},
    {"Carrier", 63, 2, F::Texto, "RAZAO_SOCIAL_TRANSPORTADORA"},
    {"Freight payer", 63, 95, F::Texto, "TIPO_FRETE"},
    {"Plate", 63, 100, F::Texto, "PLACA_VEICULO", "", 0, Comp12},
    {"Carrier CNPJ", 63, 126, F::Texto, "CGC_TRANSPORTADORA"},
    {"Carrier address", 65, 2, F::Texto, "ENDERECO_TRANSPORTADORA"},
    {"Carrier city", 65, 90, F::Texto, "CIDADE_TRANSPORTADORA"},
    {"Carrier state", 65, 120, F::Texto, "UF_TRANSPORTADORA"},
    {"Carrier registration", 65, 126, F::Texto, "INSCRICAO_ESTADUAL_TRANSP"},
    {"Volumes (when not 0)", 68, 11, F::TextoNaoZero, "QUANTIDADE_VOLUMES"},
    {"Kind", 68, 20, F::Texto, "ESPECIE_VOLUMES"},
    {"Brand", 68, 51, F::Texto, "MARCA"},
    {"Gross weight", 68, 120, F::Valor, "PESO_BRUTO", "###.00"},
    {"Net weight", 68, 146, F::Valor, "PESO_LIQUIDO", "###.00"},
    {"Order", 70, 23, F::Texto, "NUMERO_PEDIDO", "", 0, 0, "Pedido No. - "},
    {"Stub total", 86, 104, F::Valor, "VALOR_TOTAL", kValor, 0, 0, "Valor Total: "},
};

const TPosResumo kResumo = {71, 81, 90, 103, 22, 128, 145};
const TPosPauta kPauta = {72, 2, 73, 77, 2, 24, 3, "/*PRG#7780*/"};
const TPosClassificacoes kClassificacoes = {77, {84, 100, 116, 132}, "/*PRG#7780*/"};

const TVarianteNotaSaida& Variante() {
  static const TVarianteNotaSaida variante = [] {
    TVarianteNotaSaida v;
    v.layout = "impressao_nota_saida_dravenko";
    v.impressora = &TF_Nota_Faturada::RDprint;
    v.numeracao = TNumeracaoNota::Proxima;
    v.gravacao = TGravacaoNota::NotaC;
    v.guarda = TGuardaGravacao::NaoPreviewNaoImpressa;
    v.titulos_antes = true;
    v.botao_preview = true;
    v.limite_itens = 20;
    v.pagina = {86, 160, Oito, S20cpp, true, true};
    return v;
  }();
  return variante;
}

// Step 9: the amount in words, from line 25; returns the line it ended on.
int ImprimeExtenso(TNotaEmImpressao& nota) {
  TF_Nota_Faturada& form = nota.form;
  form.Extenso1->Value = nota.cabecalho.FieldByName("VALOR_TOTAL")->AsFloat();
  form.ValorExtenso = AnsiUpperCase(form.Extenso1->Text());
  int linha = 25;
  bool primeira = true;
  for (const std::string& pedaco : PedacosDoTexto(form.ValorExtenso, 80, 3)) {
    if (!primeira) ++linha;
    primeira = false;
    nota.impressora.Imp(linha, 14, LimpaTextoImpressao(pedaco));
  }
  return linha;
}

// Step 10: up to five due dates, the first on the amount's last line.
void ImprimeFaturas(TNotaEmImpressao& nota, int linha) {
  TQuery& fatura = *nota.form.Q_Fatura;
  AbreDaNota(fatura, "Sequencial_Nota_Saida", nota.SequencialNota());
  int n = 0;
  for (fatura.First(); !fatura.Eof() && n < 5; fatura.Next(), ++n) {
    if (n > 0) ++linha;
    nota.impressora.Imp(linha, 101, fatura.FieldByName("numero_titulo")->AsString());
    nota.impressora.Imp(linha, 123, fatura.FieldByName("data_vencimento")->AsString());
    nota.impressora.Imp(linha, 145, ValorAlinhado(kValor, fatura.FieldByName("valor")->AsFloat(), 10));
  }
  fatura.Close();
}

// Steps 11 to 14: items, fiscal observations and the freight text.
TCorpoNota ImprimeCorpo(TNotaEmImpressao& nota, bool suframa) {
  TQuery& itens = *nota.form.Q_Item_Nota;
  AbreItensFrig(nota);
  TFonteCampos fonte{&itens, nota.Numero(), ""};
  TCorpoNota corpo{32, 0};
  for (itens.First(); !itens.Eof(); itens.Next()) {
    ++corpo.linha;
    ++corpo.contagem;
    if (!itens.FieldByName("CODIGO_PRODUTO")->IsNull()) {
      ImprimeCampos(nota.impressora, kItemProduto, fonte, corpo.linha);
      if (itens.FieldByName("CODIGO_UNIDADE_MEDIDA_FATURAM")->IsNull())
        ImprimeCampos(nota.impressora, {kPeso}, fonte, corpo.linha);
      else
        ImprimeCampos(nota.impressora, {kQuantidadeFaturada}, fonte, corpo.linha);
      if (!suframa) ImprimeCampos(nota.impressora, {kAliquota}, fonte, corpo.linha);
    } else if (itens.FieldByName("OBSERVACAO_CORPO")->IsNull()) {
      nota.impressora.Imp(corpo.linha, 11, Copy(itens.FieldByName("DESCRICAO")->AsString(), 1, 50));
      const double total = itens.FieldByName("TOTAL_ITEM")->AsFloat();
      if (total > 0)
        nota.impressora.Imp(corpo.linha, 135, CompletaEspacosEsquerda(FormatFloat(kValor, total), 10));
    } else {
      ImprimeTextoCorpo(nota.impressora, itens.FieldByName("OBSERVACAO_CORPO")->AsString(), 11, corpo);
      const double desconto = itens.FieldByName("DESCONTO_SUFRAMA")->AsFloat();
      if (desconto != 0)
        nota.impressora.Imp(corpo.linha, 135, CompletaEspacosEsquerda(FormatFloat(kValor, desconto), 10));
    }
  }

  ++corpo.linha;
  AplicaRegraObservacao(nota.form);
  TQuery& observacao = *nota.form.Q_Observacao;
  AbreDaNota(observacao, "sequencial_nota_saida", nota.SequencialNota());
  for (observacao.First(); !observacao.Eof(); observacao.Next())
    ImprimeObservacaoFiscal(nota.impressora, observacao.FieldByName("OBSERVACAO")->AsString(), 143,
                            11, /*avanca_antes=*/false, corpo);
  observacao.Close();

  if (corpo.contagem < 19) ++corpo.linha;
  const double frete = nota.cabecalho.FieldByName("FRETE")->AsFloat();
  if (frete > 0) {
    ++corpo.contagem;
    nota.impressora.Imp(corpo.linha, 11, TextoFrete(frete));
  }
  return corpo;
}

void ImprimeNota(TNotaEmImpressao& nota) {
  const TFonteCampos fonte = nota.Fonte();
  ImprimeCampos(nota.impressora, kCabecalho, fonte);
  const bool suframa = FlagSuframa(nota.cabecalho);
  ImprimeFaturas(nota, ImprimeExtenso(nota));
  const TCorpoNota corpo = ImprimeCorpo(nota, suframa);
  nota.VerificaLimite(corpo.contagem);

  AbreParametrosEFrete(nota);
  ImprimeCampos(nota.impressora, kTotais, fonte);
  nota.impressora.Imp(59, 19, TextoCaixaFrete(nota));
  nota.impressora.Imp(86, 36, Copy("Cliente: " + nota.cabecalho.FieldByName("NOME_CLIENTE")->AsString(), 1, 60));

  const std::string planta = TextoPlanta(nota.form);
  if (!planta.empty()) nota.impressora.Imp(71, 2, planta);

  if (suframa) {
    if (!nota.cabecalho.FieldByName("SUFRAMA")->IsNull())
      nota.impressora.Imp(73, 2, "CADASTRO SUFRAMA Nº " + nota.cabecalho.FieldByName("SUFRAMA")->AsString());
  } else if (!nota.cabecalho.FieldByName("UF_CLIENTE")->AsString().empty()) {
    if (nota.form.Q_Parametros->FieldByName("PERCENTUAL_BASE")->AsFloat() == 0)
      ImprimeResumo(nota, kResumo);
    ImprimePautaFiscal(nota, kPauta);
  }
  ImprimeClassificacoes(nota, kClassificacoes);
  ImprimeMotorista(nota, 78, 2, 80, "/*PRG#7780*/");
}

}  // namespace

void impressao_nota_saida_dravenko(TF_Nota_Faturada* form) {
  EntregaPorEmpresa(*form, {{4, &impressao_nota_saida_dravenko_lemmadi},
                            {5, &impressao_nota_saida_dravenko_parvik}});
  ImprimeNotasSaida(*form, Variante(), &ImprimeNota);
}
