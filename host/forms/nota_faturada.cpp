// Construction of the host's invoiced-notes form: every component by name,
// the queries on "Data_Base" of the host forms' session with their SQL texts
// (nota_faturada_sql.cpp), the write-back blocks' parameter types, and the
// printer components with their design-time page settings.
#include "host/forms/nota_faturada.h"

#include "host/forms/host_form_session.h"
#include "host/forms/nota_faturada_sql.h"

namespace {

// Builds a form that owns a set of closed queries, ready for a layout to bind and open or run, and
// the printers to go with them. NewQuery and NewPrinter give their components the same set-up, and
// Type fixes the parameter types of the write-back blocks. The SQL text has to be set before Type
// is called, because ParamByName looks among the parameters found in that text. Components belong
// to the form through the owner argument, so the destructor has nothing to delete.
TQuery* NewQuery(TComponent* owner, const char* name, const std::string& sql) {
  auto* query = new TQuery(owner);
  query->SetName(name);
  query->SetDatabaseName("Data_Base");
  query->SQL().SetText(sql);
  return query;
}

void Type(TQuery* query, const char* param, TFieldType type) {
  query->ParamByName(param)->SetDataType(type);
}

TRDprint* NewPrinter(TComponent* owner, const char* name, int lines, int columns,
                     TTamanhoQteLPP lpp, TFonteTamanho pitch) {
  auto* printer = new TRDprint(owner);
  printer->SetName(name);
  printer->TamanhoQteLinhas = lines;
  printer->TamanhoQteColunas = columns;
  printer->TamanhoQteLPP = lpp;
  printer->FonteTamanhoPadrao = pitch;
  printer->UsaGerenciadorImpr = true;
  printer->NumerodeCopias = 1;
  printer->OpcoesPreview.Preview = false;
  return printer;
}

}  // namespace

TF_Nota_Faturada::TF_Nota_Faturada(TComponent* owner, THostFormSession& data) : TForm(owner) {
  namespace sql = hostforms_sql;
  SetName("F_Nota_Faturada");
  SetCaption("Notas Faturadas");
  // NewQuery names only the database, so the scope must be open before the first query is created
  // for the queries to belong to this session.
  TSessionScope scope(data.Session());

  Q_Nota_Fiscal = NewQuery(this, "Q_Nota_Fiscal", sql::kNotaFiscal);
  Q_Imprime_Nota = NewQuery(this, "Q_Imprime_Nota", sql::kBaseImprimeNota);
  // Starts with the same text as Q_Item_Nota_Frig, as Q_Observacao does with that of
  // Q_Observacao_MetodoC; a layout that needs another variant copies its text over this default.
  Q_Item_Nota = NewQuery(this, "Q_Item_Nota", sql::kItemNotaFrig);
  Q_Fatura = NewQuery(this, "Q_Fatura", sql::kFatura);
  Q_Observacao = NewQuery(this, "Q_Observacao", sql::kObservacaoMetodoC);
  Q_Resumo = NewQuery(this, "Q_Resumo", sql::kResumo);
  Q_Item_Pedido = NewQuery(this, "Q_Item_Pedido", sql::kItemPedido);
  Q_TituloNota = NewQuery(this, "Q_TituloNota", sql::kTituloNota);
  Q_Item_Nota_Zulmaret = NewQuery(this, "Q_Item_Nota_Zulmaret", sql::kItemNotaZulmaret);
  Q_Item_Nota_Frig = NewQuery(this, "Q_Item_Nota_Frig", sql::kItemNotaFrig);
  Q_Item_Nota_MetodoC = NewQuery(this, "Q_Item_Nota_MetodoC", sql::kItemNotaMetodoC);
  Q_Item_Nota_Brisolet = NewQuery(this, "Q_Item_Nota_Brisolet", sql::kItemNotaBrisolet);
  Q_Item_Nota_Geral = NewQuery(this, "Q_Item_Nota_Geral", sql::kItemNotaGeral);
  Q_Observacao_MetodoC = NewQuery(this, "Q_Observacao_MetodoC", sql::kObservacaoMetodoC);
  Q_ObservacaoZivuduru = NewQuery(this, "Q_ObservacaoZivuduru", sql::kObservacaoZivuduru);
  Q_VerificaZivuduru = NewQuery(this, "Q_VerificaZivuduru", sql::kVerificaZivuduru);
  Q_Duplicata_Zivuduru = NewQuery(this, "Q_Duplicata_Zivuduru", sql::kDuplicataZivuduru);
  Q_VerificaDistribuicao = NewQuery(this, "Q_VerificaDistribuicao", sql::kVerificaDistribuicao);
  Q_DuplicataSemTitulo = NewQuery(this, "Q_DuplicataSemTitulo", sql::kDuplicataSemTitulo);
  Q_Impressao_Duplicata = NewQuery(this, "Q_Impressao_Duplicata", sql::kImpressaoDuplicata);
  Q_Impressao_Duplicata_Senquiro =
      NewQuery(this, "Q_Impressao_Duplicata_Senquiro", sql::kImpressaoDuplicataSenquiro);
  Q_Titulo_Observacao = NewQuery(this, "Q_Titulo_Observacao", sql::kTituloObservacao);
  Q_Frete = NewQuery(this, "Q_Frete", sql::kFrete);
  Q_Parametros = NewQuery(this, "Q_Parametros", sql::kParametros);
  Q_PesoNota = NewQuery(this, "Q_PesoNota", sql::kPesoNota);
  Q_PesquisaEmpresa = NewQuery(this, "Q_PesquisaEmpresa", sql::kPesquisaEmpresa);
  Q_Nota_Farinha = NewQuery(this, "Q_Nota_Farinha", sql::kNotaFarinha);
  Q_Obs_Senquiro = NewQuery(this, "Q_Obs_Senquiro", sql::kObsSenquiro);
  Q_VerificaPauta = NewQuery(this, "Q_VerificaPauta", sql::kVerificaPauta);
  Q_VerificaReducao = NewQuery(this, "Q_VerificaReducao", sql::kVerificaReducao);

  Q_Atualiza_NotaC = NewQuery(this, "Q_Atualiza_NotaC", sql::kAtualizaNotaC);
  // serie and especie fill text columns, while nota and the keys are numbers. The types are set
  // here because a null value bound later carries no type of its own.
  Type(Q_Atualiza_NotaC, "serie", ftString);
  Type(Q_Atualiza_NotaC, "especie", ftString);
  for (const char* p : {"nota", "sequencial_nota_saida", "sequencial_pedido", "empresa"})
    Type(Q_Atualiza_NotaC, p, ftFloat);
  // Takes the parameters of Q_Atualiza_NotaC without serie and especie: this block writes SERIE
  // '1' itself and leaves ESPECIE as it is.
  Q_Atualiza_Nota = NewQuery(this, "Q_Atualiza_Nota", sql::kAtualizaNota);
  for (const char* p : {"nota", "sequencial_nota_saida", "sequencial_pedido", "empresa"})
    Type(Q_Atualiza_Nota, p, ftFloat);
  // There is no empresa here, because this block changes titles only and does not touch the
  // company's invoice counter.
  Q_Atualiza_Titulo = NewQuery(this, "Q_Atualiza_Titulo", sql::kAtualizaTitulo);
  for (const char* p : {"nota", "sequencial_pedido", "sequencial_nota_saida"})
    Type(Q_Atualiza_Titulo, p, ftFloat);

  Extenso1 = new TExtenso(this);
  Extenso1->SetName("Extenso1");
  // Page height follows from lines and lines per inch: 72 at six is 12 inches, 64 at eight is 8
  // inches, and the 36 at six of RDPrintDup is 6 inches.
  RDprint = NewPrinter(this, "RDprint", 72, 170, Seis, S20cpp);
  RDprint1 = NewPrinter(this, "RDprint1", 64, 80, Oito, S17cpp);
  RDprint2 = NewPrinter(this, "RDprint2", 66, 80, Seis, S12cpp);
  RDprint3 = NewPrinter(this, "RDprint3", 66, 80, Seis, S12cpp);
  RDprint4 = NewPrinter(this, "RDprint4", 66, 80, Seis, S10cpp);
  RDPrintDup = NewPrinter(this, "RDPrintDup", 36, 80, Seis, S10cpp);
  PrintDialog1 = new TPrintDialog(this);
  PrintDialog1->SetName("PrintDialog1");

  // A layout puts its filter and order into the query's own text, so it needs this unchanged copy
  // to start from on the next print.
  SQLBaseImprimeNota = sql::kBaseImprimeNota;
  SQLBaseDuplicata = sql::kBaseDuplicata;
}

TF_Nota_Faturada::~TF_Nota_Faturada() = default;
