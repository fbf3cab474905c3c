// The Ostravel family's road (see ostravel_family.h). The driver query is
// the layout's own, on "Data_Base", freed after use.
#include "layouts/outgoing/ostravel_family.h"

#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/common/layout_query.h"
#include "platform/rtl/sysutils.h"

namespace {

// The last three digits are fixed, so an amount of zero prints with its decimals and not as a
// blank.
const char* const kValor = "###,###,##0.00";

// Prints the titles in the order Q_Fatura returns them. An invoice without titles leaves the area
// blank.
void ImprimeVencimentos(TNotaEmImpressao& nota, const TPosVencimentos& pos) {
  TQuery& fatura = *nota.form.Q_Fatura;
  AbreDaNota(fatura, "Sequencial_Nota_Saida", nota.SequencialNota());
  TRDprint& p = nota.impressora;
  // Stops at whichever ends first, the titles or the columns: with four columns a fifth title is
  // not printed, and with two titles the last two columns stay empty.
  for (size_t k = 0; !fatura.Eof() && k < pos.colunas.size(); fatura.Next(), ++k) {
    const int coluna = pos.colunas[k];
    p.Imp(pos.linha_numero, coluna, AlinhaDireita(fatura.FieldByName("numero_titulo")->AsString(), 20));
    p.Imp(pos.linha_vencimento, coluna, AlinhaDireita(fatura.FieldByName("data_vencimento")->AsString(), 20));
    p.Imp(pos.linha_valor, coluna, ValorAlinhado(kValor, fatura.FieldByName("valor")->AsFloat(), 20));
  }
  fatura.Close();
}

// Reads the driver through the load, the employee and the employee's entity. The joins are inner,
// so a load without a driver, or a driver without an entity, gives no row and prints nothing.
void ImprimeMotoristaDocumento(TNotaEmImpressao& nota, const TPosMotoristaDocumento& pos,
                               const std::string& etiqueta) {
  auto query = QueryDoLayout(
      " SELECT " + etiqueta + " F.NOME NOME_MOTORISTA, E.CPF_CNPJ, E.TIPO_ENTIDADE \n" +
      "   FROM KORVA_VEN.ROMANEIO R, \n        KORVA_RH.FUNCIONARIO F, \n" +
      "        KORVA_VEN.ENTIDADE E \n" +
      "  WHERE R.CODIGO_MOTORISTA     = F.CODIGO_FUNCIONARIO \n" +
      "    AND F.ID_ENTIDADE          = E.ID_ENTIDADE \n" +
      "    AND R.SEQUENCIAL_ROMANEIO  = :SEQUENCIAL_ROMANEIO ");
  // Passed as a Variant so that a null load number stays null. In SQL equality with null matches
  // no row, so such an invoice prints no driver.
  query->ParamByName("SEQUENCIAL_ROMANEIO")
      ->SetValue(nota.cabecalho.FieldByName("SEQUENCIAL_ROMANEIO")->Value());
  query->Open();
  if (query->IsEmpty()) return;
  // The document is kept as digits only, as the customer's.
  std::string digitos;
  // Drops dots, slashes and dashes before the mask is applied: 12.345.678/0001-90 becomes
  // 12345678000190.
  for (char c : query->FieldByName("CPF_CNPJ")->AsString())
    if (c >= '0' && c <= '9') digitos += c;
  // Anything but "J", an empty kind included, takes the mask of a person.
  const std::string tipo = query->FieldByName("TIPO_ENTIDADE")->AsString() == "J" ? "J" : "F";
  nota.impressora.Imp(pos.linha, pos.coluna_nome, query->FieldByName("NOME_MOTORISTA")->AsString());
  nota.impressora.Imp(pos.linha, pos.coluna_documento, FormataCgcCpf(tipo, digitos));
}

// Step 17: the SUFRAMA line, or for a customer with a state the tax summary
// (PERCENTUAL_BASE 0, where the page has one) and the fiscal price list.
void ImprimeDadosAdicionais(TNotaEmImpressao& nota, const TPaginaEstrada& pagina, bool suframa) {
  TQuery& cabecalho = nota.cabecalho;
  if (suframa) {
    if (!cabecalho.FieldByName("SUFRAMA")->IsNull())
      nota.impressora.Imp(pagina.suframa.linha, pagina.suframa.coluna,
                          "CADASTRO SUFRAMA Nº " + cabecalho.FieldByName("SUFRAMA")->AsString());
    // Ends here even when nothing was printed, so the summary and price list never share the area
    // with the SUFRAMA line.
    return;
  }
  if (cabecalho.FieldByName("UF_CLIENTE")->AsString().empty()) return;
  if (pagina.titulo_resumo.linha != 0 &&
      nota.form.Q_Parametros->FieldByName("PERCENTUAL_BASE")->AsFloat() == 0) {
    // The rows go first because their return value tells whether there were any: from 78, no rows
    // return 78 and the heading is left out, while one row returns 79. Printing by position lets
    // the heading above them come later.
    if (ImprimeResumo(nota, pagina.resumo) > pagina.resumo.linha_antes)
      nota.impressora.Imp(pagina.titulo_resumo.linha, pagina.titulo_resumo.coluna, kTituloResumoEstrada);
  }
  // Does not depend on the summary: it also runs when PERCENTUAL_BASE is not 0.
  ImprimePautaFiscal(nota, pagina.pauta);
}

}  // namespace

TVarianteNotaSaida VarianteEstrada(const std::string& layout) {
  TVarianteNotaSaida v = VarianteProximoNumero(layout, 100, 165, Oito, 20);
  v.titulos_so_gravados = true;
  return v;
}

// Lets a layout choose columns only. The description's width is the same for the family: 45 from
// column 20 ends at 64, clear of Ostravel's quantity at 79.
std::vector<TCampoNota> CamposProdutoEstrada(const TColunasProdutoEstrada& c) {
  return CamposProduto({.codigo = c.codigo, .descricao = c.descricao, .quantidade = c.quantidade,
                        .situacao = c.situacao, .unidade = c.unidade, .peso = c.peso, .unitario = c.unitario,
                        .total = c.total, .largura_descricao = 45, .faturada = false});
}

// The text and amount columns are fixed here and do not follow `c`. Ostravel's product row also
// has its description at 20 and its total at 145, which keeps body texts and amounts in line with
// the products.
TPosItens ItensEstrada(int linha_antes, const TColunasProdutoEstrada& c, int coluna_aliquota) {
  return {
      .linha_antes = linha_antes,
      .produto = CamposProdutoEstrada(c),
      .aliquota = {CampoAliquotaIcms(coluna_aliquota)},
      .coluna_descricao = 20, .largura_descricao = 40, .coluna_texto = 20, .coluna_valor = 145,
      .tamanho_observacao = 133, .omite_descricao_ponto = true,
  };
}

void ImprimeNotaEstrada(TNotaEmImpressao& nota, const TPaginaEstrada& pagina) {
  const TFonteCampos fonte = nota.Fonte();
  ImprimeCampos(nota.impressora, pagina.cabecalho, fonte);
  // Worked out once and handed to both the items and the additional data, so the two parts of the
  // form agree.
  const bool suframa = FlagSuframa(nota.cabecalho);
  ImprimeVencimentos(nota, pagina.vencimentos);

  // Carries the current line and the count of body lines through the items and the observations,
  // so the second step goes on where the first stopped.
  TCorpoNota corpo{pagina.itens.linha_antes, 0};
  ImprimeItensNota(nota, pagina.itens, suframa, corpo);
  // Moves one line down without adding to the count, so this step does not use up the limit tested
  // below.
  ++corpo.linha;
  ImprimeObservacoesFiscais(nota, pagina.itens.tamanho_observacao, pagina.itens.coluna_texto,
                            /*avanca_antes=*/false, corpo);
  // Comes after both steps, so the count takes in the items and the observations together.
  nota.VerificaLimite(corpo.contagem);

  // Must follow the items, because the freight query takes its kind from the current row of
  // Q_Item_Nota, and must precede the freight box and the tax summary, which read the parameters.
  AbreParametrosEFrete(nota);
  ImprimeCampos(nota.impressora, pagina.totais, fonte);
  nota.impressora.Imp(pagina.caixa_frete.linha, pagina.caixa_frete.coluna, TextoCaixaFrete(nota));
  if (pagina.motorista.linha != 0) ImprimeMotoristaDocumento(nota, pagina.motorista, pagina.etiqueta);
  ImprimeDadosAdicionais(nota, pagina, suframa);
  if (pagina.classificacoes.linha != 0) ImprimeClassificacoes(nota, pagina.classificacoes);
}
