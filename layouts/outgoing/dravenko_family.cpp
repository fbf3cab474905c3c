// Shared steps of the Dravenko layouts. The layout's own queries (price
// table, classifications, driver) run on "Data_Base" and are freed here;
// missing rows leave their areas empty.
#include "layouts/outgoing/dravenko_family.h"

#include <algorithm>

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/outgoing/layout_query.h"
#include "platform/rtl/sysutils.h"

namespace {

// At most this many products are listed in a fiscal price list.
constexpr int kMaxProdutosPauta = 12;

}  // namespace

bool FlagSuframa(const TQuery& cabecalho) {
  if (cabecalho.FieldByName("VALIDA_SUFRAMA")->AsFloat() == 0) return false;
  if (cabecalho.FieldByName("SUFRAMA")->IsNull()) return false;
  const TField* validade = cabecalho.FieldByName("DATA_VALIDADE_SUFRAMA");
  if (validade->IsNull()) return false;
  return cabecalho.FieldByName("DATA_EMISSAO")->AsDateTime() <= validade->AsDateTime();
}

void ImprimeTextoCorpo(TRDprint& impressora, const std::string& texto, int coluna,
                       TCorpoNota& corpo) {
  std::string resto = LimpaTextoImpressao(texto);
  resto.erase(std::remove(resto.begin(), resto.end(), '\n'), resto.end());
  for (size_t cr; (cr = resto.find('\r')) != std::string::npos;) {
    impressora.Imp(corpo.linha, coluna, resto.substr(0, cr));
    resto.erase(0, cr + 1);
    ++corpo.linha;
    ++corpo.contagem;
  }
  if (!resto.empty()) impressora.Imp(corpo.linha, coluna, resto);
}

void ImprimeObservacaoFiscal(TRDprint& impressora, const std::string& texto, int tamanho,
                             int coluna, bool avanca_antes, TCorpoNota& corpo) {
  for (const std::string& pedaco : PedacosDoTexto(JuntaLinhas(texto), tamanho, 3)) {
    if (avanca_antes) ++corpo.linha;
    impressora.Imp(corpo.linha, coluna, pedaco);
    if (!avanca_antes) ++corpo.linha;
    ++corpo.contagem;
  }
}

std::string TextoPlanta(TF_Nota_Faturada& form) {
  TQuery& cursor = *form.Q_Nota_Fiscal;
  if (!cursor.Active() || cursor.IsEmpty() || cursor.FieldByName("SIF")->IsNull()) return {};
  std::string produtor;
  switch (cursor.FieldByName("CODIGO_EMPRESA")->AsInteger()) {
    case 2: produtor = "FRIGORIFICO CORDAMEL S/A"; break;
    case 6: produtor = "IND. COM. ALIM. PRADOVEL LTDA"; break;
    default: produtor = cursor.FieldByName("RAZAO_SOCIAL_EMPRESA")->AsString();
  }
  return "MERCADORIA PRODUZIDA POR " + produtor + " SIF " + cursor.FieldByName("SIF")->AsString();
}

std::string TextoFrete(double frete) {
  return "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ " +
         FormatFloat("#,###,##0.00", frete);
}

int ImprimeResumo(TNotaEmImpressao& nota, const TPosResumo& pos) {
  TQuery& resumo = *nota.form.Q_Resumo;
  AbreDaNota(resumo, "Sequencial_nota_saida", nota.SequencialNota());
  int linha = pos.linha_antes;
  for (resumo.First(); !resumo.Eof(); resumo.Next()) {
    ++linha;
    TRDprint& p = nota.impressora;
    p.Imp(linha, pos.cfop, AlinhaDireita(resumo.FieldByName("CODIGO_NATUREZA_OPERACAO")->AsString(), 7));
    p.Imp(linha, pos.base, ValorAlinhado("#,###,##0.00", resumo.FieldByName("BASE_CALCULO")->AsFloat(), 12));
    p.Imp(linha, pos.observacao,
          AlinhaEsquerda(resumo.FieldByName("OBSERVACAO")->AsString(), pos.largura_observacao));
    p.Imp(linha, pos.imposto,
          ValorAlinhado("#,###,##0.00", resumo.FieldByName("IMPOSTO_DEBITADO")->AsFloat(), 12));
    p.Imp(linha, pos.aliquota, FormatFloat("##0.00", resumo.FieldByName("Aliquota")->AsFloat()));
  }
  resumo.Close();
  return linha;
}

void ImprimePautaFiscal(TNotaEmImpressao& nota, const TPosPauta& pos) {
  auto tabela = QueryDoLayout("SELECT " + pos.etiqueta + " C.tabela_pauta  \n  FROM korva.config_korva C");
  tabela->Open();
  const double tabela_pauta = tabela->IsEmpty() ? 0 : tabela->FieldByName("tabela_pauta")->AsFloat();
  tabela.reset();

  TQuery& itens = *nota.form.Q_Item_Nota;
  TQuery& pauta = *nota.form.Q_VerificaPauta;
  const int por_coluna = pos.ultima_linha - pos.linha_cabecalho;
  const int maximo = std::min(kMaxProdutosPauta, por_coluna * pos.colunas);
  int listados = 0;
  for (itens.First(); !itens.Eof() && listados < maximo; itens.Next()) {
    pauta.Close();
    pauta.ParamByName("Sequencial_Produto")->SetValue(itens.FieldByName("Sequencial_Produto")->Value());
    pauta.ParamByName("Sequencial_Tabela_Preco")->SetAsFloat(tabela_pauta);
    pauta.Open();
    if (pauta.IsEmpty()) continue;
    const double preco = pauta.FieldByName("PRECO")->AsFloat();
    if (!(preco > itens.FieldByName("VALOR_UNITARIO")->AsFloat())) continue;
    const int coluna = pos.coluna + (listados / por_coluna) * pos.passo;
    const int linha = pos.linha_cabecalho + 1 + listados % por_coluna;
    if (listados == 0) nota.impressora.Imp(pos.linha_titulo, pos.coluna_titulo, "Pauta Fiscal:");
    if (listados % por_coluna == 0)
      nota.impressora.Imp(pos.linha_cabecalho, coluna, "Produto   Valor Pauta");
    nota.impressora.Imp(linha, coluna, AlinhaDireita(itens.FieldByName("CODIGO_PRODUTO")->AsString(), 7));
    nota.impressora.Imp(linha, coluna + pos.deslocamento_preco, ValorAlinhado("#,###,##0.00", preco, 12));
    ++listados;
  }
  pauta.Close();
}

void ImprimeClassificacoes(TNotaEmImpressao& nota, const TPosClassificacoes& pos) {
  auto query = QueryDoLayout(
      " SELECT " + pos.etiqueta + " DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, \n" +
      "        CF.CODIGO_NCM Classificacao_Fiscal \n" +
      "   FROM Korva_Fis.Classificacao_Fiscal CF, \n        KORVA_VEN.PRODUTO P, \n" +
      "        KORVA_VEN.ITEM_SAIDA_PRODUTO NS \n" +
      "  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal \n" +
      "    AND P.Sequencial_Produto                = NS.Sequencial_Produto \n" +
      "    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA ");
  query->ParamByName("SEQ_NOTA")->SetAsFloat(nota.SequencialNota());
  query->Open();
  int n = 0;
  for (query->First(); !query->Eof() && (pos.maximo == 0 || n < pos.maximo);
       query->Next(), ++n) {
    nota.impressora.Imp(pos.linha + n / pos.por_linha, pos.colunas.at(n % pos.por_linha),
                        query->FieldByName("Codigo_Classificacao")->AsString() + "-" +
                            query->FieldByName("Classificacao_Fiscal")->AsString());
  }
}

void ImprimeMotorista(TNotaEmImpressao& nota, int linha, int coluna, int tamanho,
                      const std::string& etiqueta) {
  auto query = QueryDoLayout(
      " SELECT " + etiqueta + " R.SEQUENCIAL_ROMANEIO, \n" +
      "        R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA \n" +
      "   FROM KORVA_VEN.ROMANEIO R, \n        KORVA_RH.FUNCIONARIO F\n" +
      "  WHERE R.CODIGO_MOTORISTA     = F.CODIGO_FUNCIONARIO \n" +
      "    AND R.SEQUENCIAL_ROMANEIO  = :SEQUENCIAL_ROMANEIO ");
  query->ParamByName("SEQUENCIAL_ROMANEIO")
      ->SetValue(nota.cabecalho.FieldByName("SEQUENCIAL_ROMANEIO")->Value());
  query->Open();
  if (query->IsEmpty()) return;
  nota.impressora.Imp(linha, coluna,
                      Copy("Motorista: " + query->FieldByName("NOME_MOTORISTA")->AsString(), 1, tamanho));
}

void AbreItensFrig(TNotaEmImpressao& nota) {
  TQuery& itens = *nota.form.Q_Item_Nota;
  itens.Close();
  itens.SQL().Assign(nota.form.Q_Item_Nota_Frig->SQL());
  AbreDaNota(itens, "sequencial_nota_saida", nota.SequencialNota());
}

void AbreParametrosEFrete(TNotaEmImpressao& nota) {
  TQuery& parametros = *nota.form.Q_Parametros;
  parametros.Close();
  parametros.ParamByName("codigo_empresa")->SetValue(EmpresaAtual());
  parametros.Open();
  TQuery& itens = *nota.form.Q_Item_Nota;
  TQuery& frete = *nota.form.Q_Frete;
  frete.Close();
  frete.ParamByName("sequencial_nota_saida")->SetAsFloat(nota.SequencialNota());
  frete.ParamByName("TIPO_FRETE")->SetAsString(itens.FieldByName("tipo_frete")->AsString());
  frete.Open();
}

std::string TextoCaixaFrete(TNotaEmImpressao& nota) {
  TQuery& parametros = *nota.form.Q_Parametros;
  TQuery& frete = *nota.form.Q_Frete;
  const bool imprime_frete =
      !parametros.IsEmpty() && parametros.FieldByName("imprime_frete_nota")->AsFloat() != 0;
  const bool frete_1 = !frete.IsEmpty() && frete.FieldByName("tipo_frete")->AsFloat() == 1;
  if (!imprime_frete && !frete_1) return "0,00";
  return FormatFloat("###,###,##0.00", nota.cabecalho.FieldByName("FRETE")->AsFloat());
}
