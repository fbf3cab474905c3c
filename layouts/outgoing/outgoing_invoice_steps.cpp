// Steps shared by several outgoing families (see outgoing_invoice_steps.h).
// The layout's own queries (classifications, driver) run on "Data_Base" and
// are freed here; missing rows leave their areas empty.
#include "layouts/outgoing/outgoing_invoice_steps.h"

#include "core/dbhelpers/db_helpers.h"
#include "core/dbhelpers/text_routines.h"
#include "core/printtext/print_text.h"
#include "host/forms/nota_faturada.h"
#include "layouts/common/layout_query.h"
#include "layouts/common/print_run.h"
#include "platform/db/read_ahead.h"
#include "platform/forms/dialogs.h"
#include "platform/print/printer_ports.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"

// Judged by the invoice's issue date and not by today's, so a later reprint of the same data gives
// the same answer. A registration without an expiry date counts as not valid, and one that expires
// at the very moment of issue still counts.
bool FlagSuframa(const TQuery& cabecalho) {
  if (cabecalho.FieldByName("VALIDA_SUFRAMA")->AsFloat() == 0) return false;
  if (cabecalho.FieldByName("SUFRAMA")->IsNull()) return false;
  const TField* validade = cabecalho.FieldByName("DATA_VALIDADE_SUFRAMA");
  if (validade->IsNull()) return false;
  return cabecalho.FieldByName("DATA_EMISSAO")->AsDateTime() <= validade->AsDateTime();
}

// Returns the sentence at full length, a zero amount included. Whether to print it and whether it
// fits are for the caller to settle.
std::string TextoFrete(double frete) {
  return "VENDA SOB. CLAUSULA CIF. FRETE INCLUSO NO VALOR DA MERCADORIA......FRETE R$ " +
         FormatFloat("#,###,##0.00", frete);
}

int ImprimeResumo(TNotaEmImpressao& nota, const TPosResumo& pos, double menos_base, double menos_imposto) {
  TQuery& resumo = *nota.form.Q_Resumo;
  AbreDaNota(resumo, "Sequencial_nota_saida", nota.SequencialNota());
  int linha = pos.linha_antes;
  for (resumo.First(); !resumo.Eof(); resumo.Next()) {
    ++linha;
    TRDprint& p = nota.impressora;
    p.Imp(linha, pos.cfop, AlinhaDireita(resumo.FieldByName("CODIGO_NATUREZA_OPERACAO")->AsString(), 7));
    p.Imp(linha, pos.base,
          ValorAlinhado("#,###,##0.00", resumo.FieldByName("BASE_CALCULO")->AsFloat() - menos_base, 12));
    // With column 0 the width is not used either, so a page without this column can leave both at
    // 0.
    if (pos.observacao != 0)
      p.Imp(linha, pos.observacao,
            AlinhaEsquerda(resumo.FieldByName("OBSERVACAO")->AsString(), pos.largura_observacao));
    p.Imp(linha, pos.imposto,
          ValorAlinhado("#,###,##0.00", resumo.FieldByName("IMPOSTO_DEBITADO")->AsFloat() - menos_imposto, 12));
    p.Imp(linha, pos.aliquota, FormatFloat("##0.00", resumo.FieldByName("Aliquota")->AsFloat()));
  }
  resumo.Close();
  return linha;
}

namespace {

// The classifications' query for the invoice, not opened yet.
std::unique_ptr<TQuery> ConsultaClassificacoes(TNotaEmImpressao& nota, const std::string& etiqueta) {
  // DISTINCT because several items may share a classification, which the form lists once. The
  // fixed order keeps the entries in the same places on a reprint. An item whose product has no
  // classification drops out through the joins. The tag stands before DISTINCT, so it has to be
  // something SQL accepts there, such as a comment.
  auto query = QueryDoLayout(
      " SELECT " + etiqueta + " DISTINCT CF.Codigo_Classificacao Codigo_Classificacao, \n" +
      "        CF.CODIGO_NCM Classificacao_Fiscal \n" +
      "   FROM Korva_Fis.Classificacao_Fiscal CF, \n        KORVA_VEN.PRODUTO P, \n" +
      "        KORVA_VEN.ITEM_SAIDA_PRODUTO NS \n" +
      "  WHERE CF.Id_Classificacao_Fiscal          = P.Id_Classificacao_Fiscal \n" +
      "    AND P.Sequencial_Produto                = NS.Sequencial_Produto \n" +
      "    AND NS.SEQUENCIAL_NOTA_SAIDA            = :SEQ_NOTA \n" +
      "  ORDER BY 1, 2 ");
  query->ParamByName("SEQ_NOTA")->SetAsFloat(nota.SequencialNota());
  return query;
}

// Puts the Frig text into Q_Item_Nota itself, so steps that read the items need not know which
// text is in use. Nothing here puts the former text back: a later step that wants another text has
// to assign it.
void PreparaItensFrig(TNotaEmImpressao& nota) {
  TQuery& itens = *nota.form.Q_Item_Nota;
  // Closed before its text is replaced, as the query may still be open from the invoice before.
  itens.Close();
  itens.SQL().Assign(nota.form.Q_Item_Nota_Frig->SQL());
  PreparaDaNota(itens, "sequencial_nota_saida", nota.SequencialNota());
}

}  // namespace

// Built by the same function as the read sent ahead, so text, tag and parameter agree when both
// are given the same `etiqueta`.
std::unique_ptr<TQuery> AbreClassificacoes(TNotaEmImpressao& nota, const std::string& etiqueta) {
  auto query = ConsultaClassificacoes(nota, etiqueta);
  query->Open();
  return query;
}

// Prepares the form's queries without opening them and sends their reads together. The texts and
// parameters set here have to stay equal to those the later steps set, or the rows read ahead do
// not serve them.
void AdiantaLeiturasDaNota(TNotaEmImpressao& nota, const std::string& etiqueta) {
  TF_Nota_Faturada& form = nota.form;
  const double sequencial = nota.SequencialNota();
  PreparaDaNota(*form.Q_Fatura, "Sequencial_Nota_Saida", sequencial);
  PreparaItensFrig(nota);
  // Runs before Q_Observacao is prepared, so the read sent ahead is that of the query as the rule
  // leaves it.
  AplicaRegraObservacao(form);
  PreparaDaNota(*form.Q_Observacao, "sequencial_nota_saida", sequencial);
  PreparaDaNota(*form.Q_Resumo, "Sequencial_nota_saida", sequencial);
  auto classificacoes = ConsultaClassificacoes(nota, etiqueta);
  // The freight's kind comes from the items ("1" or "2"): both are read, the
  // one the page opens is served, the other dropped.
  std::unique_ptr<TQuery> fretes[2];
  // When the connection cannot read ahead the loop body does not run, and both pointers reach
  // ReadQueriesAhead as null.
  for (int tipo = 0; tipo < 2 && db::CanReadAhead(form.Q_Frete->Connection()); ++tipo) {
    // Each kind gets a query of its own with Q_Frete's text, because one query holds one value per
    // parameter. Q_Frete itself is left untouched for AbreParametrosEFrete.
    fretes[tipo] = QueryDoLayout(form.Q_Frete->SQL().Text());
    fretes[tipo]->ParamByName("sequencial_nota_saida")->SetAsFloat(sequencial);
    fretes[tipo]->ParamByName("TIPO_FRETE")->SetAsString(tipo == 0 ? "1" : "2");
  }
  // Passes plain pointers. The classifications and freight queries are freed when this function
  // returns, so nothing may hold on to them after that.
  ReadQueriesAhead({form.Q_Fatura, form.Q_Item_Nota, form.Q_Observacao, form.Q_Resumo, classificacoes.get(),
                    fretes[0].get(), fretes[1].get()});
}

// Fills the lines from left to right. With four a line, the sixth entry (n = 5) goes to the second
// line, 5 / 4 = 1, at the second column, 5 % 4 = 1. `por_linha` must not be 0, and `colunas` needs
// at least that many entries: `at` throws when a column is missing.
void ImprimeClassificacoes(TNotaEmImpressao& nota, const TPosClassificacoes& pos) {
  auto query = AbreClassificacoes(nota, pos.etiqueta);
  int n = 0;
  for (query->First(); !query->Eof() && (pos.maximo == 0 || n < pos.maximo);
       query->Next(), ++n) {
    ImprimeTexto(nota.impressora, pos.linha + n / pos.por_linha, pos.colunas.at(n % pos.por_linha),
                 query->FieldByName("Codigo_Classificacao")->AsString() + "-" +
                     query->FieldByName("Classificacao_Fiscal")->AsString(),
                 pos.estilo);
  }
}

void ImprimeMotorista(TNotaEmImpressao& nota, const TPosMotorista& pos, const std::string& etiqueta) {
  // The load number serves as both the query's parameter and the key of the value kept for the
  // run. The word before it in the key keeps it apart from other kept values, such as "empresa".
  const Variant romaneio = nota.cabecalho.FieldByName("SEQUENCIAL_ROMANEIO")->Value();
  // The invoices of a run share their delivery: its driver is read once.
  // Null: the delivery has no driver row.
  const Variant motorista = TLeiturasDaExecucao::Le("motorista " + romaneio.AsString(), [&] {
    auto query = QueryDoLayout(
        " SELECT " + etiqueta + " R.SEQUENCIAL_ROMANEIO, \n" +
        "        R.CODIGO_MOTORISTA, F.NOME NOME_MOTORISTA \n" +
        "   FROM KORVA_VEN.ROMANEIO R, \n        KORVA_RH.FUNCIONARIO F\n" +
        "  WHERE R.CODIGO_MOTORISTA     = F.CODIGO_FUNCIONARIO \n" +
        "    AND R.SEQUENCIAL_ROMANEIO  = :SEQUENCIAL_ROMANEIO ");
    query->ParamByName("SEQUENCIAL_ROMANEIO")->SetValue(romaneio);
    query->Open();
    // Null stands for no row, as distinct from a driver whose name is empty, for whom the label
    // still prints.
    if (query->IsEmpty()) return Variant::Null();
    return Variant(query->FieldByName("NOME_MOTORISTA")->AsString());
  });
  if (motorista.IsNull()) return;
  // The cut counts the label too: its 11 characters leave 9 for the name when `tamanho` is 20.
  nota.impressora.Imp(pos.linha, pos.coluna, Copy("Motorista: " + motorista.AsString(), 1, pos.tamanho));
}

void AbreItensFrig(TNotaEmImpressao& nota) {
  PreparaItensFrig(nota);
  nota.form.Q_Item_Nota->Open();
}

// Needs Q_Item_Nota open and on a row of the invoice, since the freight's kind is read from it.
// Leaves Q_Parametros and Q_Frete open for the freight box, the seal and the tax summary.
void AbreParametrosEFrete(TNotaEmImpressao& nota) {
  TQuery& parametros = *nota.form.Q_Parametros;
  // The connection's company and its parameters do not change while the run
  // prints: read for its first invoice, kept open for the others.
  const Variant empresa = TLeiturasDaExecucao::Le("empresa", [] { return EmpresaAtual(); });
  TParam& codigo_empresa = *parametros.ParamByName("codigo_empresa");
  // The null test comes before the comparison, so a parameter that was never set is not taken for
  // company 0.
  const bool aberta = parametros.Active() && !codigo_empresa.IsNull() &&
                      codigo_empresa.AsFloat() == empresa.AsFloat();
  // The first invoice of a run reads the parameters again even if the query is already open for
  // this company, so values left from an earlier run are not used. Later invoices reopen it only
  // if it was closed or bound to another company meanwhile.
  if (TLeiturasDaExecucao::Primeira("Q_Parametros " + empresa.AsString()) || !aberta) {
    parametros.Close();
    codigo_empresa.SetValue(empresa);
    parametros.Open();
  } else {
    // Back to the first row, in case a step of the invoice before moved the query.
    parametros.First();
  }
  TQuery& itens = *nota.form.Q_Item_Nota;
  TQuery& frete = *nota.form.Q_Frete;
  // Unlike the parameters, the freight belongs to one invoice, so it is read again for each.
  frete.Close();
  frete.ParamByName("sequencial_nota_saida")->SetAsFloat(nota.SequencialNota());
  frete.ParamByName("TIPO_FRETE")->SetAsString(itens.FieldByName("tipo_frete")->AsString());
  frete.Open();
}

// Kind 1 shows its amount even where the company does not print freight: with the parameter at 0,
// a freight of kind 2 gives "0,00" and one of kind 1 gives FRETE. A missing parameter row counts
// as not printing, and a missing freight row as not kind 1. Both queries must be open.
std::string TextoCaixaFrete(TNotaEmImpressao& nota) {
  TQuery& parametros = *nota.form.Q_Parametros;
  TQuery& frete = *nota.form.Q_Frete;
  const bool imprime_frete =
      !parametros.IsEmpty() && parametros.FieldByName("imprime_frete_nota")->AsFloat() != 0;
  const bool frete_1 = !frete.IsEmpty() && frete.FieldByName("tipo_frete")->AsFloat() == 1;
  if (!imprime_frete && !frete_1) return "0,00";
  return FormatFloat("###,###,##0.00", nota.cabecalho.FieldByName("FRETE")->AsFloat());
}

// `tamanho` covers the label as well: its 9 characters leave 31 for the name when it is 40.
void ImprimeCanhotoCliente(TNotaEmImpressao& nota, TPos pos, int tamanho) {
  ImprimeTexto(nota.impressora, pos, Copy("Cliente: " + nota.cabecalho.FieldByName("NOME_CLIENTE")->AsString(), 1, tamanho));
}

void ImprimeSeloFiscal(TNotaEmImpressao& nota, TPos pos) {
  const TQuery& parametros = *nota.form.Q_Parametros;
  // Tests that the query is open and has a row before reading it, so a call made before
  // AbreParametrosEFrete prints nothing. The parameter must be exactly 1, whereas the freight
  // parameter accepts any value but 0.
  if (pos.linha != 0 && parametros.Active() && !parametros.IsEmpty() && parametros.FieldByName("utiliza_selo_fiscal")->AsFloat() == 1)
    ImprimeTexto(nota.impressora, pos,
                 "ESTA NF ACOMPANHA SELO FISCAL N. " + nota.cabecalho.FieldByName("SELO_FISCAL")->AsString());
}

// The query closes first because its text is replaced. It stays open on return for the caller to
// read, and keeps the new text afterwards.
void AbreObservacoesMetodoC(TNotaEmImpressao& nota) {
  TQuery& observacao = *nota.form.Q_Observacao;
  observacao.Close();
  observacao.SQL().Assign(nota.form.Q_Observacao_MetodoC->SQL());
  AbreDaNota(observacao, "sequencial_nota_saida", nota.SequencialNota());
}

// Compares for exact equality, so a difference of one cent counts, and so does a base above the
// products total. A base of 0 on products of 100 counts as well.
bool BaseIcmsReduzida(const TQuery& cabecalho) {
  return cabecalho.FieldByName("TOTAL_PRODUTOS")->AsFloat() != cabecalho.FieldByName("BASE_ICMS")->AsFloat();
}

int ImprimePedacosObservacoes(TRDprint& impressora, TQuery& observacoes, const TPosPedacosObservacao& pos) {
  int linha = pos.linha - 1;
  for (observacoes.First(); !observacoes.Eof(); observacoes.Next()) {
    // Starts again for each observation, so the special column applies to the third piece of each
    // and not just of the first.
    int n = 0;
    for (const std::string& pedaco :
         PedacosDoTexto(JuntaLinhas(observacoes.FieldByName("OBSERVACAO")->AsString()), pos.tamanho, pos.pedacos))
      ImprimeTexto(impressora, ++linha, ++n == 3 && pos.coluna_terceiro != 0 ? pos.coluna_terceiro : pos.coluna,
                   pedaco, pos.estilo);
  }
  return linha;
}

// The heading prints even when the summary has no rows, unlike in the Ostravel family's road. Its
// place is independent of the rows, so the caller keeps `titulo` above the line after
// `linha_antes`.
int ImprimeResumoComTitulo(TNotaEmImpressao& nota, TPos titulo, const TPosResumo& pos) {
  ImprimeTexto(nota.impressora, titulo, "Nat. Op. Base Calculo ICMS                     Valor do ICMS  Aliquota");
  return ImprimeResumo(nota, pos);
}

// Two independent parts: the contract number comes from the invoice and the observation from its
// order, so a missing contract does not hold back the observation.
void ImprimeExportacao(TNotaEmImpressao& nota, const std::string& etiqueta, const TPosExportacao& pos) {
  auto contrato = QueryDoLayout("SELECT " + etiqueta +
                                " KORVA_PCP.NUMERO_CONTRATO(N.SEQUENCIAL_NOTA_SAIDA) NUMERO_CONTRATO \n"
                                "  FROM KORVA_MAT.NOTA_SAIDA N \n WHERE N.SEQUENCIAL_NOTA_SAIDA = :sequencial_nota_saida ");
  contrato->ParamByName("sequencial_nota_saida")->SetAsFloat(nota.SequencialNota());
  contrato->Open();
  if (!contrato->IsEmpty()) ImprimeTexto(nota.impressora, pos.contrato, contrato->FieldByName("NUMERO_CONTRATO")->AsString());
  // Frees the first query before the second one opens, so the two are not held together.
  contrato.reset();

  // Carriage returns are removed in the database, while line feeds stay in the text. They are
  // joined below when `limpa` is set.
  auto pedido = QueryDoLayout("SELECT " + etiqueta + " REPLACE(observacao_nota, CHR(13), '') observacao_nota \n"
                              "  FROM KORVA_VEN.PEDIDO \n WHERE sequencial_pedido = :sequencial_pedido ");
  pedido->ParamByName("sequencial_pedido")->SetValue(nota.cabecalho.FieldByName("SEQUENCIAL_PEDIDO")->Value());
  pedido->Open();
  // Leaves without an observation when the order is not found. A null order number ends here too,
  // as it matches no row, and the contract number is printed by then.
  if (pedido->IsEmpty()) return;
  const std::string texto = pedido->FieldByName("observacao_nota")->AsString();
  int linha = pos.observacao.linha;
  // Cleans first, then joins, then cuts, so the pieces are measured on the text as it will print.
  for (const std::string& pedaco :
       PedacosDoTexto(pos.limpa ? JuntaLinhas(LimpaTextoImpressao(texto)) : texto, pos.tamanho, pos.pedacos))
    nota.impressora.Imp(linha++, pos.observacao.coluna, pedaco);
}

// Kind and category must match as a pair: "NS" with category 150 gives 3, not 5. They are compared
// as text, so the category has to be written exactly so.
int TipoFaturamento(const TQuery& cabecalho) {
  const std::string especie = cabecalho.FieldByName("ESPECIE")->AsString();
  const std::string categoria = cabecalho.FieldByName("CATEGORIA_PEDIDO_NOTA")->AsString();
  if (especie == "NS" && categoria == "99") return 4;
  if (especie == "NA" && categoria == "150") return 5;
  return 3;
}

// The port is looked up and checked before it is assigned, so a failure on the way leaves the
// printer's former port in place.
void DefinePortaTipoFaturamento(TRDprint& impressora, const TQuery& cabecalho, const std::string& etiqueta) {
  auto query = QueryDoLayout(" SELECT " + etiqueta + " porta_impressora FROM KORVA_VEN.TIPO_FATURAMENTO \n" +
                             "  WHERE id_tipo_faturamento = :tipo_faturamento ");
  query->ParamByName("tipo_faturamento")->SetAsInteger(TipoFaturamento(cabecalho));
  query->Open();
  // A missing row and a port of blanks are treated alike.
  if (query->IsEmpty() || Trim(query->FieldByName("porta_impressora")->AsString()).empty()) {
    // Frees the query before the message, which waits for the user, so it is not held open
    // meanwhile.
    query.reset();
    MessageDlg("Não há cadastro de porta para impressão para o tipo de faturamento.", mtWarning, {mbOK});
    // EAbort ends the operation without a second message, as the user has just seen the warning.
    throw EAbort();
  }
  const std::string porta = Trim(query->FieldByName("porta_impressora")->AsString());
  // Stands before the assignment so that a port the site has not configured never reaches the
  // printer.
  RequirePrinterPort(porta);
  impressora.PortaComunicacao = porta;
}

TVarianteNotaSaida ComPortaTipoFaturamento(TVarianteNotaSaida variante, const std::string& etiqueta) {
  // The tag is captured by value because the function runs later, for each invoice, when the
  // parameter no longer exists. Replaces a PreparaNota that `variante` may already have.
  variante.PreparaNota = [etiqueta](TF_Nota_Faturada& form, TQuery& cabecalho) {
    DefinePortaTipoFaturamento(*form.RDprint, cabecalho, etiqueta);
  };
  return variante;
}

// Counts code points and not bytes, so an accented letter takes one column. Goes through the text
// once, remembering the last blank, and breaks there when a later character passes the width. "AB
// CD EF" at 5 gives "AB CD " and "EF": the blank that ends a line stays with it and may stand one
// past the width.
std::vector<std::string> QuebraTexto(const std::string& texto, int largura) {
  const std::vector<char32_t> cps = StringToCodePoints(texto);
  std::vector<std::string> linhas;
  size_t inicio = 0;
  size_t quebra = std::string::npos;  // the last blank or tab of the current line
  for (size_t i = 0; i < cps.size(); ++i) {
    if (cps[i] == U' ' || cps[i] == U'\t') quebra = i;
    // `quebra < i` lets a blank that itself passes the width stay on its line; the break waits for
    // the next character. Without a blank in the line nothing is cut, so a long word runs on to
    // the next blank.
    if (static_cast<int>(i - inicio + 1) > largura && quebra != std::string::npos && quebra < i) {
      linhas.push_back(CodePointsToString({cps.begin() + inicio, cps.begin() + quebra + 1}));
      // The next line starts right after the blank, so no character of the text is lost or
      // repeated.
      inicio = quebra + 1;
      quebra = cps[i] == U' ' || cps[i] == U'\t' ? i : std::string::npos;
    }
  }
  // Adds what follows the last break. An empty text gives an empty list, not one blank line.
  if (inicio < cps.size()) linhas.push_back(CodePointsToString({cps.begin() + inicio, cps.end()}));
  return linhas;
}

// Leaves the formatting to the database function, which needs the kind of person and the state
// besides the number. Each call costs a query, so keep the result if it is needed twice.
std::string InscricaoEstadualCliente(const TQuery& cabecalho) {
  auto query = QueryDoLayout(
      "Select korva.formata_rg_inscricao(:inscricao, :tipo_pessoa, :uf ) "
      "INSCRICAO_ESTADUAL_CLIENTE From DUAL ");
  query->ParamByName("inscricao")->SetAsString(cabecalho.FieldByName("INSCRICAO_ESTADUAL_CLIENTE")->AsString());
  query->ParamByName("tipo_pessoa")->SetAsString(cabecalho.FieldByName("TIPO_PESSOA")->AsString());
  query->ParamByName("uf")->SetAsString(cabecalho.FieldByName("UF_CLIENTE")->AsString());
  query->Open();
  // Read without a test for an empty result, because a SELECT from DUAL returns one row.
  return query->FieldByName("INSCRICAO_ESTADUAL_CLIENTE")->AsString();
}
