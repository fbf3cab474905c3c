// Steps of the Mervanti and Ambrelios forms (see mervanti_ambrelios_family.h).
#include "layouts/outgoing/mervanti_ambrelios_family.h"

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "platform/rtl/sysutils.h"

namespace {

// Holds the printing steps that wide invoice forms put together, each writing at positions given
// by the layout's tables. The steps are chained by line numbers and counts: ImprimeItensLinha
// returns the row count, LinhasPorItens turns it into start lines, and ImprimeBlocoIcms returns
// the last line used so that the caller can go on below it. The data comes from the host form's
// shared queries. Q_Parametros and Q_Frete must already be open for the invoice when
// ImprimeBlocoIcms runs, while the item and observation steps open their own.
std::string Texto(const TQuery& q, const char* campo) { return q.FieldByName(campo)->AsString(); }
// An empty query reads as 0, so a missing parameters row acts as switches turned off and a missing
// freight row as a rate of 0.
double Numero(const TQuery& q, const char* campo) { return q.IsEmpty() ? 0.0 : q.FieldByName(campo)->AsFloat(); }
std::string ValorIcms(double valor) { return ValorAlinhado("#,###,##0.00", valor, 12); }

// The transport service's lines; returns the last one.
int ImprimeTransporte(TNotaEmImpressao& nota, const TBlocoIcms& bloco, double percentual, double frete,
                      double aliquota_frete) {
  TRDprint& p = nota.impressora;
  int linha = bloco.linha;
  p.Imp(linha, bloco.coluna_titulo, "SERVICO DE TRANSPORTE(CONV.ICMS No 25/90 CLAUSULA 2a)");
  p.Imp(++linha, bloco.coluna_valores, "VALOR DA PRESTACAO R$        " + ValorIcms(frete));
  TQuery& empresa = *nota.form.Q_PesquisaEmpresa;
  // The company query is needed only to compare the two states, so it is run only for blocks that
  // have that rule.
  if (bloco.retencao_entre_estados) {
    empresa.Close();
    empresa.ParamByName("sequencial_nota_saida")->SetAsFloat(nota.SequencialNota());
    empresa.Open();
  }
  // The order of the test matters: without the state rule the query was not opened here, and the
  // short circuit avoids reading it.
  if (!bloco.retencao_entre_estados || Texto(empresa, "uf_empresa") != Texto(empresa, "uf_nota")) {
    // With a percentage of 80, a freight of 1,000.00 and a rate of 12, the base is 800.00 and the
    // ICMS to withhold is 96.00.
    const double base = percentual * frete / 100;
    p.Imp(++linha, bloco.coluna_valores, "BASE DE CALCULO    R$        " + ValorIcms(base));
    p.Imp(++linha, bloco.coluna_valores, "ICMS A SER RETIDO  R$        " + ValorIcms(aliquota_frete * base / 100));
  }
  // An empty text means the block has no such line. The pointer itself is read, so it must not be
  // null.
  if (*bloco.responsavel) {
    const TQuery& cursor = *nota.form.Q_Nota_Fiscal;
    const bool fob = cursor.Active() && !cursor.IsEmpty() && Texto(cursor, "tipo_frete") == "F";
    // Freight type "F" prints a blank instead of the text but still uses the line, so the returned
    // line is the same in both cases.
    p.Imp(++linha, bloco.coluna_titulo, fob ? std::string(" ") : std::string(bloco.responsavel));
  }
  return linha;
}

// The fields are handled in table order, so a label must stand before the value that has
// apos_rotulo set.
void ImprimeLinhaFrete(TRDprint& p, int linha, const std::vector<TCampoFrete>& campos, double frete,
                       double aliquota_frete) {
  int apos_rotulo = 0;  // the column after the last label
  for (const TCampoFrete& c : campos) {
    if (c.peca == TPecaFrete::Rotulo) {
      p.Imp(linha, c.coluna, c.texto);
      // In the Mervanti table the label at column 42 has 17 characters, which gives 59, while its
      // value starts at 58. The printing routine therefore receives both columns.
      apos_rotulo = c.coluna + Length(c.texto);
      continue;
    }
    // The ICMS here is taken on the whole freight, without the base percentage: 500.00 at 12 gives
    // 60.00.
    const double valor = c.peca == TPecaFrete::Base   ? frete
                         : c.peca == TPecaFrete::Icms ? aliquota_frete * frete / 100
                                                      : aliquota_frete;
    if (c.apos_rotulo) ImprimeAlinhadoAposTexto(p, linha, c.coluna, c.largura, apos_rotulo, FormatFloat(c.mascara, valor));
    else p.Imp(linha, c.coluna, ValorAlinhado(c.mascara, valor, c.largura));
  }
}

}  // namespace

// The printer is given as a pointer to a member, not to an object, so a layout can keep the result
// in a static and use it with any form.
TVarianteNotaSaida VarianteFormularioLargo(const std::string& layout, TGravacaoNota gravacao, TPaginaNota pagina) {
  return {.layout = layout, .impressora = &TF_Nota_Faturada::RDprint, .selecao = TSelecaoNotas::Tabela,
          .numeracao = TNumeracaoNota::Proxima, .gravacao = gravacao, .guarda = TGuardaGravacao::Sempre,
          .portao = true, .relatorio_por_nota = false, .mostra_setup = false, .pagina = pagina};
}

// Returns trimmed upper-case text, so callers can compare it directly with names such as
// "METODO_C"; a null setting gives an empty string.
std::string CalculoFaturamento() {
  const Variant valor = PegaConfiguracao("calculo_faturamento");
  return valor.IsNull() ? std::string() : UpperCase(Trim(valor.AsString()));
}

// The search has no end check, so the table must be in ascending order and close with a row no
// count can exceed. In the Mervanti table 10 rows pick the second entry, 11 and 12 the third, and
// 13 the last.
const TLinhasPorItens& LinhasPorItens(const std::vector<TLinhasPorItens>& tabela, int itens) {
  auto linhas = tabela.begin();
  while (itens > linhas->ate_itens) ++linhas;
  return *linhas;
}

// The caller decides the registration text; Mervanti, for example, passes "ISENTO" for a customer
// who is not of type "J".
void ImprimePessoa(TNotaEmImpressao& nota, const TPosPessoa& pos, const std::string& inscricao) {
  const TQuery& cab = nota.cabecalho;
  ImprimeTexto(nota.impressora, pos.cgc,
               FormataCgcCpf(Texto(cab, "TIPO_PESSOA") == "J" ? "J" : "F", Texto(cab, "CGC_CLIENTE")));
  ImprimeTexto(nota.impressora, pos.inscricao, inscricao);
  // Q_Parametros as it stands: the host's for the first invoice, then ours.
  if (Numero(*nota.form.Q_Parametros, "utiliza_selo_fiscal") == 1)
    ImprimeTexto(nota.impressora, pos.selo, "ESTA NF ACOMPANHA SELO FISCAL N. " + Texto(cab, "SELO_FISCAL"));
}

int ImprimeItensLinha(TNotaEmImpressao& nota, const TPosItensLinha& pos, bool metodo_c) {
  TQuery& itens = *nota.form.Q_Item_Nota;
  itens.Close();
  // The text is exchanged while the query is closed and before AbreDaNota opens it for this
  // invoice.
  if (metodo_c) itens.SQL().Assign(nota.form.Q_Item_Nota_MetodoC->SQL());
  AbreDaNota(itens, "sequencial_nota_saida", nota.SequencialNota());
  const TFonteCampos fonte{&itens, nota.Numero(), ""};
  int contagem = 0;
  for (itens.First(); !itens.Eof(); itens.Next(), ++contagem) {
    // A row without a product prints nothing, yet the loop still counts it. Its line stays blank,
    // and the returned count is that of lines taken, not of products printed.
    if (itens.FieldByName("CODIGO_PRODUTO")->IsNull()) continue;
    const int linha = pos.primeira_linha + contagem;
    ImprimeCampos(nota.impressora, pos.campos, fonte, linha);
    // Column 0 means that the layout has no such column.
    if (pos.coluna_ncm) nota.impressora.Imp(linha, pos.coluna_ncm, AlinhaDireita(Texto(itens, "CODIGO_NCM"), 8));
  }
  if (!itens.IsEmpty()) itens.Last();
  return contagem;
}

void ImprimeObservacoesCorpo(TNotaEmImpressao& nota, const TPosObservacoesCorpo& pos, int linha) {
  AplicaRegraObservacao(nota.form);
  TQuery& observacao = *nota.form.Q_Observacao;
  AbreDaNota(observacao, "sequencial_nota_saida", nota.SequencialNota());
  // The lambda changes the method's own running line, so the observations continue right below the
  // body text.
  const auto imprime = [&](const TField* texto, int tamanho) {
    if (texto->IsNull()) return;
    const std::string junto = JuntaLinhas(texto->AsString());
    for (const std::string& pedaco :
         pos.pedacos ? PedacosDoTexto(junto, tamanho, pos.pedacos) : QuebraTexto(junto, tamanho)) {
      // A last line of 0 means no limit. The return leaves only the lambda; later observations are
      // still read, but each stops here at once.
      if (pos.ultima_linha && linha > pos.ultima_linha) return;
      nota.impressora.Imp(linha++, pos.coluna, pedaco);
    }
  };
  imprime(nota.cabecalho.FieldByName("OBSERVACOES_CORPO"), pos.tamanho_corpo);
  for (observacao.First(); !observacao.Eof(); observacao.Next())
    imprime(observacao.FieldByName("observacao"), pos.tamanho_observacao);
  observacao.Close();
}

// Returns the last line printed. When nothing is printed it returns the line before the block, so
// a caller that advances first starts on the block's own line: for 57 it gets 56 and continues on
// 57.
int ImprimeBlocoIcms(TNotaEmImpressao& nota, const TBlocoIcms& bloco, const TResumoIcms& resumo) {
  const TQuery& parametros = *nota.form.Q_Parametros;
  const double percentual = Numero(parametros, "PERCENTUAL_BASE");
  const double frete = Numero(nota.cabecalho, "FRETE");
  const double aliquota_frete = Numero(*nota.form.Q_Frete, "ALIQUOTA_ICMS");
  // The sign of the percentage picks the block: above 0 the transport lines, if freight is
  // printed, below 0 nothing, and exactly 0 the summary.
  if (percentual > 0) {
    if (Numero(parametros, "imprime_frete_nota") != 1) return bloco.linha - 1;
    return ImprimeTransporte(nota, bloco, percentual, frete, aliquota_frete);
  }
  if (percentual < 0) return bloco.linha - 1;
  nota.impressora.Imp(bloco.linha, bloco.coluna_titulo, bloco.titulo_resumo);
  // When freight is to be taken off, the summary also receives the freight and its ICMS, for
  // example 500.00 and 60.00 at a rate of 12.
  int linha = resumo.desconta_frete
                  ? ImprimeResumo(nota, resumo.colunas, frete, aliquota_frete * frete / 100)
                  : ImprimeResumo(nota, resumo.colunas);
  if (!resumo.linha_frete) return linha;
  ImprimeLinhaFrete(nota.impressora, ++linha, bloco.frete, frete, aliquota_frete);
  return linha;
}

// Returns a new table at each call, so a layout can join its own fields to it, as Mervanti does
// with the NCM heading, without affecting another layout.
std::vector<TCampoNota> CabecalhoMervanti() {
  using F = TFormatoCampo;
  return {
      {"Invoice number", 7, 148, F::NumeroNota, "", "000000", 0, Expandido},
      {"Nature", 14, 5, F::Corta, "DESCRICAO_NATUREZA_OPERACAO", "", 40, Comp17},
      {"Nature code", 14, 48, F::Texto, "CODIGO_NATUREZA_OPERACAO"},
      {"Customer", 17, 5, F::Texto, "NOME_CLIENTE"},
      {"Issue date", 17, 150, F::Texto, "DATA_EMISSAO"},
      {"Address", 19, 5, F::Texto, "ENDERECO_CLIENTE"},
      {"District", 19, 85, F::Texto, "BAIRRO_CLIENTE"},
      {"Postal code", 19, 128, F::Texto, "CEP_CLIENTE"},
      {"Exit date", 19, 150, F::Texto, "DATA_SAIDA"},
      {"City", 21, 5, F::Texto, "CIDADE_CLIENTE"},
      {"Phone", 21, 70, F::Texto, "FONE_CLIENTE"},
      {"State", 21, 98, F::Texto, "UF_CLIENTE"},
  };
}
