// Turns the invoice forms' positions into field tables and prints the small
// blocks those layouts repeat. The fields' formats, masks and widths are the
// same on every form of the family; only their places differ, and those come
// from the calling layout.
#include "layouts/outgoing/invoice_form_blocks.h"

#include "core/dbhelpers/text_routines.h"
#include "host/forms/nota_faturada.h"
#include "layouts/common/body_text.h"
#include "platform/rtl/sysutils.h"

namespace {

using F = TFormatoCampo;
// Shared amount mask. The closing 0.00 forces a digit and two decimals, so a zero amount still
// prints as a zero instead of vanishing.
const char* const kValor = "###,###,##0.00";

}  // namespace

std::vector<TCampoNota> CamposCabecalho(const TPosCabecalho& pos) {
  std::vector<TCampoNota> campos = {
      {"Exit mark", pos.marca.linha, pos.marca.coluna, F::Literal, "XX", "", 0, pos.estilo_marca},
      {"Invoice number", pos.numero.linha, pos.numero.coluna, F::NumeroNota, "", "000000", 0, Expandido},
  };
  // The stub repeats the number with the same mask and style as the main one, so both copies on
  // the sheet read alike.
  if (pos.numero_canhoto.linha != 0)
    campos.push_back({"Invoice number (stub)", pos.numero_canhoto.linha, pos.numero_canhoto.coluna,
                      F::NumeroNota, "", "000000", 0, Expandido});
  const std::vector<TCampoNota> resto = {
      {"Nature of operation", pos.natureza.linha, pos.natureza.coluna, F::Corta,
       "DESCRICAO_NATUREZA_OPERACAO", "", 40, pos.estilo_natureza},
      {"Operation code", pos.cfop.linha, pos.cfop.coluna, F::Cfop, "CODIGO_NATUREZA_OPERACAO"},
      {"Customer", pos.cliente.linha, pos.cliente.coluna, F::Texto, "NOME_CLIENTE"},
      {"CNPJ or CPF", pos.cgc.linha, pos.cgc.coluna, F::CgcCpf, "CGC_CLIENTE"},
      {"Issue date", pos.emissao.linha, pos.emissao.coluna, F::Texto, "DATA_EMISSAO"},
      {"Address", pos.endereco.linha, pos.endereco.coluna, F::Texto, "ENDERECO_CLIENTE"},
      {"District", pos.bairro.linha, pos.bairro.coluna, F::Texto, "BAIRRO_CLIENTE"},
      {"Postal code", pos.cep.linha, pos.cep.coluna, F::Texto, "CEP_CLIENTE"},
      {"Exit date", pos.saida.linha, pos.saida.coluna, F::Texto, "DATA_SAIDA"},
      {"City", pos.cidade.linha, pos.cidade.coluna, F::Texto, "CIDADE_CLIENTE"},
      {"Phone", pos.fone.linha, pos.fone.coluna, F::Texto, "FONE_CLIENTE"},
      {"State", pos.uf.linha, pos.uf.coluna, F::Texto, "UF_CLIENTE"},
      {"State registration", pos.inscricao.linha, pos.inscricao.coluna, F::Inscricao,
       "INSCRICAO_ESTADUAL_CLIENTE"},
  };
  campos.insert(campos.end(), resto.begin(), resto.end());
  if (pos.hora.linha != 0)
    campos.push_back({"Exit time", pos.hora.linha, pos.hora.coluna, F::Texto, "HORA_SAIDA"});
  return campos;
}

// The standard boxes come first and `extras` follow them unchanged. Nothing is filtered here,
// unlike CamposTotais12, so each position in `pos` must be a real place on the form.
std::vector<TCampoNota> CamposTotais(const TPosTotais& pos, const std::vector<TCampoNota>& extras) {
  auto valor = [](const char* campo, TPos p, const char* fonte) {
    return TCampoNota{campo, p.linha, p.coluna, F::Valor, fonte, kValor};
  };
  // The text to print takes the slot where other fields name their column. The row is not
  // consulted, and the decimal comma is typed in because no mask is applied.
  auto zero = [](const char* campo, TPos p) {
    return TCampoNota{campo, p.linha, p.coluna, F::Literal, "0,00"};
  };
  auto texto = [](const char* campo, TPos p, const char* fonte) {
    return TCampoNota{campo, p.linha, p.coluna, F::Texto, fonte};
  };
  // `st_zerada` swaps both ST boxes together from their columns to a fixed "0,00", as Heskamor
  // asks. Insurance is a fixed zero on every form that uses this table, so it needs a place but no
  // column.
  std::vector<TCampoNota> campos = {
      valor("ICMS base", pos.base_icms, "BASE_ICMS"),
      valor("ICMS", pos.icms, "IMPOSTO_ICMS"),
      pos.st_zerada ? zero("ST base", pos.base_st) : valor("ST base", pos.base_st, "BASE_ICMS_SUBSTITUICAO"),
      pos.st_zerada ? zero("ST ICMS", pos.icms_st)
                    : valor("ST ICMS", pos.icms_st, "IMPOSTO_ICMS_SUBSTITUICAO"),
      valor("Products total", pos.produtos, "TOTAL_PRODUTOS"),
      zero("Insurance", pos.seguro),
      valor("Other expenses", pos.despesas, "DESPESAS_ACESSORIAS"),
      valor("IPI", pos.ipi, "VALOR_TOTAL_IPI"),
      valor("Invoice total", pos.total, "VALOR_TOTAL"),
      texto("Carrier", pos.transportadora, "RAZAO_SOCIAL_TRANSPORTADORA"),
      texto("Freight payer", pos.frete, "TIPO_FRETE"),
      {"Plate", pos.placa.linha, pos.placa.coluna, F::Texto, "PLACA_VEICULO", "", 0, pos.estilo_placa},
      texto("Carrier CNPJ", pos.cgc_transp, "CGC_TRANSPORTADORA"),
      texto("Carrier address", pos.endereco_transp, "ENDERECO_TRANSPORTADORA"),
      texto("Carrier city", pos.cidade_transp, "CIDADE_TRANSPORTADORA"),
      texto("Carrier state", pos.uf_transp, "UF_TRANSPORTADORA"),
      texto("Carrier registration", pos.inscricao_transp, "INSCRICAO_ESTADUAL_TRANSP"),
      {"Volumes (when not 0)", pos.volumes.linha, pos.volumes.coluna, F::TextoNaoZero, "QUANTIDADE_VOLUMES"},
      texto("Kind", pos.especie, "ESPECIE_VOLUMES"),
      texto("Brand", pos.marca, "MARCA"),
      {"Gross weight", pos.peso_bruto.linha, pos.peso_bruto.coluna, F::Valor, "PESO_BRUTO", "###.00",
       pos.largura_pesos},
      {"Net weight", pos.peso_liquido.linha, pos.peso_liquido.coluna, F::Valor, "PESO_LIQUIDO", "###.00",
       pos.largura_pesos},
      {"Order", pos.pedido.linha, pos.pedido.coluna, F::Texto, "NUMERO_PEDIDO", "", 0, 0, "Pedido No. - "},
  };
  campos.insert(campos.end(), extras.begin(), extras.end());
  return campos;
}

// Covers only the customer block; the number, nature and tax fields must come from the calling
// layout. The name is read from NOME_ENTIDADE_CLIENTE, not the NOME_CLIENTE of CamposCabecalho, so
// the row given to this table needs that column.
std::vector<TCampoNota> CamposCabecalho12(const TPosCabecalho12& p) {
  auto texto = [&](const char* campo, TPos pos, const char* fonte) {
    return TCampoNota{campo, pos.linha, pos.coluna, F::Texto, fonte, "", 0, p.estilo};
  };
  return {
      texto("Customer", p.cliente, "NOME_ENTIDADE_CLIENTE"), texto("Issue date", p.emissao, "DATA_EMISSAO"),
      texto("Address", p.endereco, "ENDERECO_CLIENTE"),      texto("District", p.bairro, "BAIRRO_CLIENTE"),
      texto("Postal code", p.cep, "CEP_CLIENTE"),            texto("Exit date", p.saida, "DATA_SAIDA"),
      texto("City", p.cidade, "CIDADE_CLIENTE"),             texto("Phone", p.fone, "FONE_CLIENTE"),
      texto("State", p.uf, "UF_CLIENTE"),
  };
}

// Every field carries kLinhaCorrente, so the print line comes from the ImprimeCampos call and one
// table serves all rows. The ICMS rate sits inside the row table here, while TPosItens keeps it in
// a separate table that ImprimeItensNota can hold back under SUFRAMA.
std::vector<TCampoNota> CamposItem12(const TPosItem12& p) {
  constexpr int L = kLinhaCorrente;
  return {
      {"Product code", L, p.codigo, F::Valor, "CODIGO_PRODUTO", p.mascara_codigo, 5, p.estilo},
      {"Description", L, p.descricao, F::Corta, "DESCRICAO", "", 40, p.estilo},
      {"Tax situation", L, p.situacao, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA", "", 0, p.estilo},
      {"Unit", L, p.unidade, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", p.largura_unidade, p.estilo},
      {"Quantity", L, p.quantidade, F::Valor, "QUANTIDADE", "00#.###", 7, p.estilo},
      {"Net weight", L, p.peso, F::Valor, "PESO_LIQUIDO", "#####.00", 6, p.estilo},
      {"Unit price", L, p.unitario, F::Valor, "VALOR_UNITARIO", "###,##0.00", 8, p.estilo},
      {"Item total", L, p.total, F::Valor, "TOTAL_ITEM", kValor, 10, p.estilo},
      {"ICMS rate", L, p.aliquota, F::Valor, "ALIQUOTA_ICMS", "#0", 0, p.estilo},
  };
}

// Similar boxes to CamposTotais, but with one style for all of them and the ST values fixed at
// zero with no switch.
std::vector<TCampoNota> CamposTotais12(const TPosTotais12& p) {
  auto valor = [&](const char* campo, TPos pos, const char* fonte) {
    return TCampoNota{campo, pos.linha, pos.coluna, F::Valor, fonte, kValor, 0, p.estilo};
  };
  auto zero = [&](const char* campo, TPos pos) {
    return TCampoNota{campo, pos.linha, pos.coluna, F::Literal, "0,00", "", 0, p.estilo};
  };
  auto texto = [&](const char* campo, TPos pos, const char* fonte) {
    return TCampoNota{campo, pos.linha, pos.coluna, F::Texto, fonte, "", 0, p.estilo};
  };
  const TPos cidade = p.cidade_transp;
  // A box the form lacks is given kLinhaCorrente as its line and is dropped by this filter. The
  // carrier's city has two shapes: width 0 prints the column as plain text, any other width cuts
  // it to fit.
  return CamposImpressos({
      valor("ICMS base", p.base_icms, "BASE_ICMS"), valor("ICMS", p.icms, "IMPOSTO_ICMS"),
      zero("ST base", p.base_st), zero("ST ICMS", p.icms_st), valor("Products total", p.produtos, "TOTAL_PRODUTOS"),
      zero("Insurance", p.seguro), valor("Other expenses", p.despesas, "DESPESAS_ACESSORIAS"),
      valor("IPI total", p.ipi, "VALOR_TOTAL_IPI"), valor("Invoice total", p.total, "VALOR_TOTAL"),
      texto("Carrier", p.transportadora, "RAZAO_SOCIAL_TRANSPORTADORA"), texto("Freight type", p.frete, "TIPO_FRETE"),
      texto("Vehicle plate", p.placa, "PLACA_VEICULO"), texto("Carrier tax number", p.cgc_transp, "CGC_TRANSPORTADORA"),
      texto("Carrier address", p.endereco_transp, "ENDERECO_TRANSPORTADORA"),
      p.largura_cidade_transp == 0
          ? texto("Carrier city", cidade, "CIDADE_TRANSPORTADORA")
          : TCampoNota{"Carrier city", cidade.linha, cidade.coluna, F::Corta, "CIDADE_TRANSPORTADORA", "",
                       p.largura_cidade_transp, p.estilo},
      texto("Carrier state", p.uf_transp, "UF_TRANSPORTADORA"),
      texto("Carrier registration", p.inscricao_transp, "INSCRICAO_ESTADUAL_TRANSP"),
      texto("Volumes", p.volumes, "QUANTIDADE_VOLUMES"),
      {"Gross weight", p.peso_bruto.linha, p.peso_bruto.coluna, F::Valor, "PESO_BRUTO", "###.000", 0, p.estilo},
  });
}

// Prints from the row `itens` stands on and moves neither the query nor the line; both are up to
// the caller.
void ImprimeLinhaDescricao(TRDprint& impressora, const TQuery& itens, int linha, int coluna_descricao,
                           int coluna_valor) {
  impressora.Imp(linha, coluna_descricao, Copy(itens.FieldByName("DESCRICAO")->AsString(), 1, 40));
  const double total = itens.FieldByName("TOTAL_ITEM")->AsFloat();
  // A zero or negative total leaves the value column blank, so a pure text row shows no amount.
  if (total > 0) impressora.Imp(linha, coluna_valor, ValorAlinhado(kValor, total, 10));
}

// Reads kLinhaCorrente as "absent from this form", which holds only for fields with fixed places.
// Never pass an item table through it: all the fields of CamposItem12 or CamposProduto carry that
// line, and the result would be empty. The table is taken by value, so a caller's named table
// keeps its fields.
std::vector<TCampoNota> CamposImpressos(std::vector<TCampoNota> campos) {
  std::erase_if(campos, [](const TCampoNota& campo) { return campo.linha == kLinhaCorrente; });
  return campos;
}

// The two labels are blank-padded to the same length, so whatever follows either of them starts in
// the same column. Only the limits of the body differ between callers.
TPosTransporte PosTransporteContinuo(int primeira_linha, int ultima_linha) {
  return TransporteDoCorpo({.coluna_texto = 10, .a_transportar = "A TRANSPORTAR....           ",
                            .de_transporte = "DE TRANSPORTE....           ", .mascara = "##,###,##0.00", .largura = 0},
                           primeira_linha, ultima_linha);
}

// Fixes numbering, write-back and pitch for the family, leaving name, page size, line spacing and
// item limit to the layout; Heskamor passes 66, 160, Seis and 13. The printer is a pointer to
// member, not an object, so a variant is tied to no form and can be kept static.
TVarianteNotaSaida VarianteProximoNumero(const std::string& layout, int linhas, int colunas,
                                         TTamanhoQteLPP lpp, int limite_itens) {
  return {.layout = layout, .impressora = &TF_Nota_Faturada::RDprint, .numeracao = TNumeracaoNota::Proxima,
          .gravacao = TGravacaoNota::NotaC, .guarda = TGuardaGravacao::NaoPreviewNaoImpressa, .titulos_antes = true,
          .botao_preview = true, .limite_itens = limite_itens, .pagina = {linhas, colunas, lpp, S20cpp, true, true}};
}

// The last three arguments are columns, not values. Q_Fatura must already be open and on a title;
// the caller advances it.
void ImprimeLinhaTitulo(TNotaEmImpressao& nota, int linha, int numero, int vencimento, int valor) {
  TQuery& fatura = *nota.form.Q_Fatura;
  nota.impressora.Imp(linha, numero, fatura.FieldByName("numero_titulo")->AsString());
  nota.impressora.Imp(linha, vencimento, fatura.FieldByName("data_vencimento")->AsString());
  nota.impressora.Imp(linha, valor, ValorAlinhado(kValor, fatura.FieldByName("valor")->AsFloat(), 10));
}

// Column 0 marks a field the form does not have, for the classification and the weight only. The
// billed quantity has no column of its own and depends on the weight's.
std::vector<TCampoNota> CamposProduto(const TPosProduto& pos) {
  std::vector<TCampoNota> campos = {
      {"Product code", kLinhaCorrente, pos.codigo, F::Valor, "CODIGO_PRODUTO", "#######", 7},
      {"Description", kLinhaCorrente, pos.descricao, F::Corta, "DESCRICAO", "", pos.largura_descricao},
      {"Quantity (when not 0)", kLinhaCorrente, pos.quantidade, F::ValorNaoZero, "QUANTIDADE", "00#.###",
       pos.largura_quantidade},
  };
  if (pos.classificacao != 0)
    campos.push_back({"Classification", kLinhaCorrente, pos.classificacao, F::Corta, "CODIGO_CLASSIFICACAO",
                      "", 5});
  campos.push_back({"Tax situation", kLinhaCorrente, pos.situacao, F::Texto, "CODIGO_SITUACAO_TRIBUTARIA"});
  campos.push_back({"Unit", kLinhaCorrente, pos.unidade, F::Corta, "CODIGO_UNIDADE_MEDIDA", "", 3});
  if (pos.peso != 0) {
    TCampoNota peso = {"Net weight", kLinhaCorrente, pos.peso, F::Valor, "PESO_LIQUIDO", "#####.00",
                       pos.largura_peso};
    // Weight and billed quantity share one column, so they need opposite conditions on the same
    // source field: the weight for rows without a billing unit, the quantity for rows with one.
    // Dropping either condition would print one over the other.
    if (pos.faturada) peso.quando_nulo = "CODIGO_UNIDADE_MEDIDA_FATURAM";
    campos.push_back(peso);
  }
  if (pos.peso != 0 && pos.faturada) {
    TCampoNota faturada = {"Billed quantity", kLinhaCorrente, pos.peso, F::Valor, "QUANTIDADE", "00#.###",
                           pos.largura_faturada};
    faturada.quando_preenchido = "CODIGO_UNIDADE_MEDIDA_FATURAM";
    campos.push_back(faturada);
  }
  campos.push_back({"Unit price", kLinhaCorrente, pos.unitario, F::Valor, "VALOR_UNITARIO", kValor, 10});
  campos.push_back({"Item total", kLinhaCorrente, pos.total, F::Valor, "TOTAL_ITEM", kValor, 10});
  return campos;
}

// Kept apart from the product table so that it can go into TPosItens.aliquota and be skipped under
// SUFRAMA. The mask gives one decimal, so a rate of 18 shows its zero tenth, where CamposItem12
// shows whole numbers.
TCampoNota CampoAliquotaIcms(int coluna) {
  return {"ICMS rate", kLinhaCorrente, coluna, F::Valor, "ALIQUOTA_ICMS", "#0.0"};
}

std::vector<TLugarTitulo> LugaresTitulos(const std::vector<TColunaTitulos>& colunas) {
  std::vector<TLugarTitulo> lugares;
  for (const TColunaTitulos& c : colunas)
    for (int i = 0; i < c.quantos; ++i) lugares.push_back({c.primeira_linha + i, c.numero, c.vencimento, c.valor});
  return lugares;
}

// Pairs titles with places in order and stops when either runs out, so the number of places is the
// most titles the form shows.
void ImprimeTitulosNosLugares(TNotaEmImpressao& nota, const std::vector<TLugarTitulo>& lugares) {
  TQuery& fatura = *nota.form.Q_Fatura;
  AbreDaNota(fatura, "Sequencial_Nota_Saida", nota.SequencialNota());
  for (auto lugar = lugares.begin(); !fatura.Eof() && lugar != lugares.end(); fatura.Next(), ++lugar)
    ImprimeLinhaTitulo(nota, lugar->linha, lugar->numero, lugar->vencimento, lugar->valor);
  fatura.Close();
}

void ImprimeTitulosEmColuna(TNotaEmImpressao& nota, const TPosTitulosEmColuna& pos) {
  ImprimeTitulosNosLugares(nota, LugaresTitulos({{pos.linha_antes + 1, pos.ultima_linha - pos.linha_antes, pos.numero,
                                                  pos.vencimento, pos.valor}}));
}

// `corpo` is both input and result: on entry its line is the last one used, and on return it is
// the last line the items took. A row is a product, a plain description or a body observation,
// decided by which columns are null.
void ImprimeItensNota(TNotaEmImpressao& nota, const TPosItens& pos, bool suframa, TCorpoNota& corpo) {
  TQuery& itens = *nota.form.Q_Item_Nota;
  AbreItensFrig(nota);
  const TFonteCampos fonte{&itens, nota.Numero(), ""};
  for (itens.First(); !itens.Eof(); itens.Next()) {
    ++corpo.linha;
    ++corpo.contagem;
    if (!itens.FieldByName("CODIGO_PRODUTO")->IsNull()) {
      ImprimeCampos(nota.impressora, pos.produto, fonte, corpo.linha);
      if (!suframa) ImprimeCampos(nota.impressora, pos.aliquota, fonte, corpo.linha);
    } else if (itens.FieldByName("OBSERVACAO_CORPO")->IsNull()) {
      const std::string descricao = itens.FieldByName("DESCRICAO")->AsString();
      // A description of "." can be left out, but the row still uses its line and its total is
      // still printed.
      if (!(pos.omite_descricao_ponto && descricao == "."))
        nota.impressora.Imp(corpo.linha, pos.coluna_descricao, Copy(descricao, 1, pos.largura_descricao));
      const double total = itens.FieldByName("TOTAL_ITEM")->AsFloat();
      if (total > 0) nota.impressora.Imp(corpo.linha, pos.coluna_valor, ValorAlinhado(kValor, total, 10));
    } else {
      // Further lines of a long text are requested from `corpo`, not worked out here. The returned
      // line is the text's last, which puts the discount below beside the end of the text.
      corpo.linha = ImprimeTextoCorpo(nota.impressora, itens.FieldByName("OBSERVACAO_CORPO")->AsString(),
                                      pos.coluna_texto, corpo.linha, [&corpo] { return corpo.ProximaLinha(); });
      const double desconto = itens.FieldByName("DESCONTO_SUFRAMA")->AsFloat();
      // Tests for non-zero, not for positive as the total does, so a negative discount prints too.
      if (desconto != 0)
        nota.impressora.Imp(corpo.linha, pos.coluna_valor, ValorAlinhado(kValor, desconto, 10));
    }
  }
}

// Places items, observations and freight in that order, each starting from where `corpo` was left.
// The line and the count differ on purpose: blank lines move the line only, so the `contagem` that
// Heskamor checks against its limit leaves them out.
TCorpoNota ImprimeCorpoNota(TNotaEmImpressao& nota, const TPosItens& pos, bool suframa) {
  TCorpoNota corpo{pos.linha_antes, 0};
  ImprimeItensNota(nota, pos, suframa, corpo);
  // With `observacao_avanca_antes` the first observation goes one line below this one; without it,
  // on this very line.
  ++corpo.linha;  // one blank line before the fiscal observations
  ImprimeObservacoesFiscais(nota, pos.tamanho_observacao, pos.coluna_texto, pos.observacao_avanca_antes,
                            corpo);
  // The spacer is given up once the body is nearly full: with Heskamor's 12, a count of 11 still
  // gets it and a count of 12 does not.
  if (corpo.contagem < pos.contagem_branco) ++corpo.linha;
  const double frete = nota.cabecalho.FieldByName("FRETE")->AsFloat();
  if (frete > 0) {
    if (pos.frete_avanca) ++corpo.linha;
    ++corpo.contagem;
    nota.impressora.Imp(corpo.linha, pos.coluna_texto, TextoFrete(frete));
  }
  return corpo;
}

// The rule is applied to the form before its observation query is opened, and that order should
// stay. All observations share `corpo`, so each continues below the previous one.
void ImprimeObservacoesFiscais(TNotaEmImpressao& nota, int tamanho, int coluna, bool avanca_antes,
                               TCorpoNota& corpo) {
  AplicaRegraObservacao(nota.form);
  TQuery& observacao = *nota.form.Q_Observacao;
  AbreDaNota(observacao, "sequencial_nota_saida", nota.SequencialNota());
  for (observacao.First(); !observacao.Eof(); observacao.Next())
    ImprimeObservacaoFiscal(nota.impressora, observacao.FieldByName("OBSERVACAO")->AsString(), tamanho,
                            coluna, avanca_antes, corpo);
  observacao.Close();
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
