// Layout Heskamor: the firm's single-sheet invoice form, 66 lines by 160
// columns at 6 lines per inch and 20 characters per inch, one print job per
// invoice, item limit 13 body lines. It hands over to nobody and carries
// nothing to a next page: a longer invoice is refused. The numbering, titles
// and write-back are the shared print sequence's.
#include <vector>

#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/dravenko_family.h"
#include "layouts/outgoing/outgoing_layouts.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
constexpr int L = kLinhaCorrente;
const char* const kValor = "###,###,##0.00";

const std::vector<TCampoNota> kCabecalho = {
    {"Exit mark", 4, 96, F::Literal, "XX"},
    {"Invoice number", 4, 128, F::NumeroNota, "", "000000", 0, Expandido},
    {"Nature of operation", 9, 1, F::Corta, "DESCRICAO_NATUREZA_OPERACAO", "", 40, Comp17},
    {"Operation code", 9, 52, F::Cfop, "CODIGO_NATUREZA_OPERACAO"},
    {"Customer", 12, 1, F::Texto, "NOME_CLIENTE"},
    {"Customer tax id", 12, 96, F::CgcCpf, "CGC_CLIENTE"},
    {"Issue date", 12, 138, F::Texto, "DATA_EMISSAO"},
    {"Address", 14, 1, F::Texto, "ENDERECO_CLIENTE"},
    {"District", 14, 83, F::Texto, "BAIRRO_CLIENTE"},
    {"Postal code", 14, 111, F::Texto, "CEP_CLIENTE"},
    {"Exit date", 14, 138, F::Texto, "DATA_SAIDA"},
    {"City", 16, 1, F::Texto, "CIDADE_CLIENTE"},
    {"Phone", 16, 68, F::Texto, "FONE_CLIENTE"},
    {"State", 16, 90, F::Texto, "UF_CLIENTE"},
    {"State registration", 16, 96, F::Inscricao, "INSCRICAO_ESTADUAL_CLIENTE"},
};

// A product row; the ICMS rate stays blank under the SUFRAMA flag.
const std::vector<TCampoNota> kItemProduto = {
    {"Product code", L, 1, F::Valor, "CODIGO_PRODUTO", "#####", 5},
    {"Description", L, 9, F::Corta, "DESCRICAO", "", 40},
    {"Fiscal classification", L, 76, F::Corta, "CODIGO_CLASSIFICACAO", "", 5},
    {"Tax situation", L, 84, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"},
    {"Unit", L, 93, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3},
    {"Net weight", L, 97, F::Valor, "PESO_LIQUIDO", "#####.00", 7},
    {"Unit price", L, 108, F::Valor, "VALOR_UNITARIO", kValor, 10},
    {"Item total", L, 127, F::Valor, "TOTAL_ITEM", kValor, 10},
};
const TCampoNota kAliquota = {"ICMS rate", L, 145, F::Valor, "ALIQUOTA_ICMS", "#0.0"};

const std::vector<TCampoNota> kTotais = {
    {"ICMS base", 41, 19, F::Valor, "BASE_ICMS", kValor},
    {"ICMS", 41, 50, F::Valor, "IMPOSTO_ICMS", kValor},
    {"Substitution base", 41, 85, F::Literal, "0,00"},
    {"Substitution ICMS", 41, 115, F::Literal, "0,00"},
    {"Products total", 41, 140, F::Valor, "TOTAL_PRODUTOS", kValor},
    {"Insurance", 43, 50, F::Literal, "0,00"},
    {"Other expenses", 43, 85, F::Valor, "DESPESAS_ACESSORIAS", kValor},
    {"IPI total", 43, 115, F::Valor, "VALOR_TOTAL_IPI", kValor},
    {"Invoice total", 43, 140, F::Valor, "VALOR_TOTAL", kValor},
    {"Carrier", 46, 2, F::Texto, "RAZAO_SOCIAL_TRANSPORTADORA"},
    {"Freight type", 46, 73, F::Texto, "TIPO_FRETE"},
    {"Vehicle plate", 46, 79, F::Texto, "PLACA_VEICULO", "", 0, Comp12},
    {"Carrier tax id", 46, 105, F::Texto, "CGC_TRANSPORTADORA"},
    {"Carrier address", 48, 2, F::Texto, "ENDERECO_TRANSPORTADORA"},
    {"Carrier city", 48, 70, F::Texto, "CIDADE_TRANSPORTADORA"},
    {"Carrier state", 48, 97, F::Texto, "UF_TRANSPORTADORA"},
    {"Carrier state registration", 48, 105, F::Texto, "INSCRICAO_ESTADUAL_TRANSP"},
    {"Volumes (when not 0)", 50, 11, F::TextoNaoZero, "QUANTIDADE_VOLUMES"},
    {"Kind of volumes", 50, 20, F::Texto, "ESPECIE_VOLUMES"},
    {"Brand", 50, 51, F::Texto, "MARCA"},
    {"Gross weight", 50, 105, F::Valor, "PESO_BRUTO", "###.00"},
    {"Net weight", 50, 138, F::Valor, "PESO_LIQUIDO", "###.00"},
    {"Order", 51, 23, F::Texto, "NUMERO_PEDIDO", "", 0, 0, "Pedido No. - "},
};

const TVarianteNotaSaida& Variante() {
  static const TVarianteNotaSaida variante = [] {
    TVarianteNotaSaida v;
    v.layout = "ImpressaoNotaSaidaHeskamor";
    v.impressora = &TF_Nota_Faturada::RDprint;
    v.numeracao = TNumeracaoNota::Proxima;
    v.gravacao = TGravacaoNota::NotaC;
    v.guarda = TGuardaGravacao::NaoPreviewNaoImpressa;
    v.titulos_antes = true;
    v.botao_preview = true;
    v.limite_itens = 13;
    v.pagina = {66, 160, Seis, S20cpp, true, true};
    return v;
  }();
  return variante;
}

// Due dates side by side from line 18, a new line when the next entry would
// pass column 146.
void ImprimeFaturas(TNotaEmImpressao& nota) {
  TQuery& fatura = *nota.form.Q_Fatura;
  AbreDaNota(fatura, "Sequencial_Nota_Saida", nota.SequencialNota());
  int linha = 18, coluna = 1;
  for (fatura.First(); !fatura.Eof(); fatura.Next()) {
    const std::string entrada = fatura.FieldByName("numero_titulo")->AsString() + "  " +
                                fatura.FieldByName("data_vencimento")->AsString() + "  " +
                                FormatFloat(kValor, fatura.FieldByName("valor")->AsFloat());
    const int tamanho = Length(entrada);
    if (tamanho + coluna > 146) {
      ++linha;
      coluna = 1;
    }
    nota.impressora.Imp(linha, coluna, entrada);
    coluna += tamanho + 10;
  }
  fatura.Close();
}

// Items, fiscal observations and the freight clause; the body-line count.
TCorpoNota ImprimeCorpo(TNotaEmImpressao& nota, bool suframa) {
  TQuery& itens = *nota.form.Q_Item_Nota;
  AbreItensFrig(nota);
  const TFonteCampos fonte{&itens, nota.Numero(), ""};
  TCorpoNota corpo{21, 0};
  for (itens.First(); !itens.Eof(); itens.Next()) {
    ++corpo.linha;
    ++corpo.contagem;
    if (!itens.FieldByName("CODIGO_PRODUTO")->IsNull()) {
      ImprimeCampos(nota.impressora, kItemProduto, fonte, corpo.linha);
      if (!suframa) ImprimeCampos(nota.impressora, {kAliquota}, fonte, corpo.linha);
    } else if (itens.FieldByName("OBSERVACAO_CORPO")->IsNull()) {
      nota.impressora.Imp(corpo.linha, 9, Copy(itens.FieldByName("DESCRICAO")->AsString(), 1, 40));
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

  if (corpo.contagem < 12) ++corpo.linha;  // a blank line before the clause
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
  ImprimeFaturas(nota);
  nota.VerificaLimite(ImprimeCorpo(nota, suframa).contagem);

  AbreParametrosEFrete(nota);
  ImprimeCampos(nota.impressora, kTotais, fonte);
  nota.impressora.Imp(43, 19, TextoCaixaFrete(nota));
}

}  // namespace

void ImpressaoNotaSaidaHeskamor(TF_Nota_Faturada* form) {
  ImprimeNotasSaida(*form, Variante(), &ImprimeNota);
}
