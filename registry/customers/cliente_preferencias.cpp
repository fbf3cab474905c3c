// The customer form's preferences page and its fixed-due-days and freight pages.
#include "registry/customers/cliente_preferencias.h"

#include <functional>
#include <utility>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/refusal.h"
#include "core/lookup/f_pesquisa_global.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "platform/rtl/utf8.h"
#include "registry/customers/cliente_campos.h"
#include "registry/customers/cliente_menus.h"
#include "registry/customers/entidade2_cliente.h"
#include "registry/customers/tipo_tabela.h"
#include "registry/entities/consulta.h"
#include "registry/entities/form_parts.h"
#include "registry/entities/mestre_entidade.h"

namespace {

// SQL block comment that ComTag puts right after SELECT; the database skips it, so it changes no
// result.
const char* const kTag = "/*PRG#4358*/";
// Indexed from 0 with Sunday first, so position i stands for stored day number i + 1. The same
// text serves as the box's caption and as the end of its control name.
const char* const kDias[7] = {"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sab"};
constexpr int kHorarioMaximo = 50;  // characters of HORARIO_RECEBIMENTO

std::string ComTag(const std::string& sql) { return "SELECT " + std::string(kTag) + " " + sql; }

// The first-generation lookup over `sql` (description, then the code it
// returns), filtered by the search word.
Variant PorDescricao(const std::string& sql) {
  // The lookup form is a shared global, so its query is closed and its text, result column and
  // word search are set again before each Open. The WHERE is appended to `sql`, which therefore
  // must carry no WHERE or ORDER BY of its own. ResultField 2 is the code, because callers select
  // the description first.
  F_PesquisaGlobal->Query->Close();
  F_PesquisaGlobal->Query->SQL().SetText(ComTag(sql + " WHERE Descricao LIKE :WordSearch"));
  F_PesquisaGlobal->ResultField = 2;
  F_PesquisaGlobal->WordSearch = true;
  return F_PesquisaGlobal->Open();
}

// The fifth-generation lookup over `sql` (the code it returns first).
Variant PorCodigo(const std::string& sql) { return F_PesquisaGlobal5->Open(sql, 1, 1, 2, pgWordSearch, ""); }

}  // namespace

// Turns the ticks into the stored text, a comma-separated list of day numbers from 1 (Sunday) to 7
// (Saturday) in ascending order. Sunday and Tuesday ticked, positions 0 and 2, give "1,3"; no tick
// gives an empty string, which DiaClicado stores as null.
std::string CodificaDiasSemana(const bool (&dias)[7]) {
  std::string texto;
  for (int i = 0; i < 7; ++i)
    if (dias[i]) texto += (texto.empty() ? "" : ",") + std::to_string(i + 1);
  return texto;
}

// Reverse of CodificaDiasSemana, but tolerant of spaces, repeats and stray pieces. "1, 3,9" ticks
// positions 0 and 2 and drops the 9.
void DecodificaDiasSemana(const std::string& texto, bool (&dias)[7]) {
  // The caller's array is overwritten completely; days missing from the text end up false.
  for (bool& d : dias) d = false;
  size_t inicio = 0;
  // The test is <= so that empty text and a trailing comma still give one last, empty piece;
  // substr accepts a start equal to the size. The loop ends because the last piece sets fim to the
  // size and inicio to one past it.
  while (inicio <= texto.size()) {
    size_t fim = texto.find(',', inicio);
    if (fim == std::string::npos) fim = texto.size();
    // A piece that is not a number becomes 0, which the range test below drops together with
    // values above 7.
    const int dia = StrToIntDef(Trim(texto.substr(inicio, fim - inicio)), 0);
    if (dia >= 1 && dia <= 7) dias[dia - 1] = true;
    inicio = fim + 1;
  }
}

// The link reports each data change to ShowField, so the boxes follow the record without the page
// having to refresh them.
TDBDiasSemana::TDBDiasSemana(TComponent* owner) : TGroupBox(owner) {
  link_.OnDataChange = [this] { ShowField(); };
}

TDBDiasSemana::~TDBDiasSemana() = default;

// Creates the seven boxes on the first call only, with a null first box as the sign that they are
// still missing; a later call just moves the link to another source. The box names are built from
// Name(), so the control must have its name before this is called.
void TDBDiasSemana::SetDataSource(TDataSource* source) {
  if (!dias_[0]) {
    auto* linha = NewChild<TRowPanel>(Owner(), this, "R_" + Name());
    for (int i = 0; i < 7; ++i) {
      dias_[i] = NovoControle<TCheckBox>(Owner(), linha, Name() + "_" + kDias[i], kDias[i]);
      // Captures i by value, so each box keeps its own index after the loop has ended.
      dias_[i]->OnClick = [this, i](TComponent*) { DiaClicado(i); };
    }
  }
  link_.SetDataSource(source);
  ShowField();
}

// Field to boxes. Without a linked field all days show as unticked. Boxes not yet created are
// skipped, so a data change may arrive before SetDataSource has built them.
void TDBDiasSemana::ShowField() {
  bool dias[7] = {};
  if (const TField* f = link_.Field()) DecodificaDiasSemana(f->AsString(), dias);
  // Changing a box from code can raise its OnClick; while this flag is up DiaClicado returns at
  // once, so showing a record does not write to it or put it in edit.
  mostrando_ = true;
  for (int i = 0; i < 7; ++i)
    if (dias_[i]) dias_[i]->SetChecked(dias[i]);
  mostrando_ = false;
}

// Boxes to field, for a click by the user. The text is rebuilt from all seven boxes rather than
// patched for the one clicked, so the stored list stays sorted and free of repeats.
void TDBDiasSemana::DiaClicado(int indice) {
  if (mostrando_) return;
  TField* f = link_.Field();
  if (!f) return;
  if (!link_.Edit()) {  // nothing may change: the box shows the field again
    // The click has already toggled the box, so toggling it once more restores the former state;
    // the flag keeps that change from coming back here as another click.
    mostrando_ = true;
    dias_[indice]->SetChecked(!dias_[indice]->Checked());
    mostrando_ = false;
    return;
  }
  bool dias[7];
  for (int i = 0; i < 7; ++i) dias[i] = dias_[i]->Checked();
  const std::string texto = CodificaDiasSemana(dias);
  // Writing the field can call ShowField through the link, which sets the boxes again; the flag
  // marks those changes as not the user's.
  mostrando_ = true;
  // No day ticked is stored as null, not as an empty list.
  if (texto.empty()) f->Clear();
  else f->SetAsString(texto);
  mostrando_ = false;
}

// Lets through digits, the comma, Backspace (8) and Enter (13). Setting the key to 0 discards any
// other one before it reaches the edit.
void FiltraTeclaDiasVencimento(char32_t& key) {
  if ((key >= U'0' && key <= U'9') || key == U',' || key == 8 || key == 13) return;
  key = 0;
}

// Tells whether the current company's parameters make the receiving hours mandatory. Only a stored
// 1 counts: NVL turns a null into 0, and a company without a parameter row gives false.
bool ObrigaHorarioRecebimento() {
  auto q = ConsultaCadastro(ComTag("NVL(OBRIGA_INF_HORARIO_RECEBIMENTO, 0) FROM KORVA_VEN.PARAMETROS "
                                   "WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"));
  q->ParamByName("CODIGO_EMPRESA")->SetValue(EmpresaAtual());
  q->Open();
  return !q->IsEmpty() && q->Fields(0)->AsInteger() == 1;
}

// Builds the pages in code and wires their events. The order matters: the controls must exist
// before the handlers are attached at the end, since several handlers copy control pointers. No
// query is opened here; Abre loads the lists and sets what is enabled for the record shown.
TClientePreferencias::TClientePreferencias(TF_Entidade2_Cliente* f) : TClienteAba(f) {
  TDataSource* ds = f->dsCliente;
  TPanel* campos = Painel(f, Aba("tsPreferencias"), "pnlPreferencias", alClient);
  auto linha = [f, campos](const std::string& nome) { return NewChild<TRowPanel>(f, campos, "R_" + nome); };
  auto rotulo = [f](TWinControl* pai, const std::string& nome, const std::string& texto) {
    return NovoControle<TLabel>(f, pai, nome, texto);
  };
  // Check box bound to a column that holds 1 when ticked and 0 when not.
  auto marca = [f, ds](TWinControl* pai, const char* nome, const char* coluna, const char* legenda) {
    auto* c = NovoControleDados<TDBCheckBox>(f, pai, nome, ds, coluna);
    c->SetCaption(legenda);
    c->SetValueChecked("1");
    c->SetValueUnchecked("0");
    return c;
  };
  // Radio group bound to a column. Each pair is the stored value and then its caption, so {"M",
  // "Dias do Mês Permitidos"} shows the caption and stores "M".
  auto opcoes = [f, ds](TWinControl* pai, const char* nome, const char* coluna, const char* legenda,
                        std::initializer_list<std::pair<const char*, const char*>> itens, int largura) {
    auto* g = NovoControleDados<TDBRadioGroup>(f, pai, nome, ds, coluna);
    g->SetCaption(legenda);
    // Items and Values are parallel lists: both must grow together, or a caption would store its
    // neighbour's value.
    for (auto [valor, texto] : itens) {
      g->Items().Add(texto);
      g->Values().Add(valor);
    }
    // One column per option puts them all side by side on a single line, which the fixed heights
    // below count on.
    g->SetColumns(static_cast<int>(itens.size()));
    g->SetWidth(largura);
    g->SetHeight(*legenda ? 60 : 40);  // a title takes a line of its own
    return g;
  };
  // The coded fields: label, edit, lookup button and description, in rows.
  struct TCodigo {
    // Filled by position in the table below, so the order of these fields must match it: caption,
    // edit name, column of the code, button name, column of the description.
    const char *legenda, *edit, *coluna, *botao, *descricao;
    // References to the page's own members: when `codigo` assigns through them, DBETIPOTAB,
    // b_tipo_tabela and the others receive the new controls. Before that call those members must
    // not be used.
    TDBEdit*& e;
    TSpeedButton*& b;
  };
  const TCodigo codigos[] = {
      {"Tipo Tabela", "DBETIPOTAB", "ID_TIPO_TABELA", "b_tipo_tabela", "DESCRICAO_TIPO_TABELA", DBETIPOTAB,
       b_tipo_tabela},
      {"Tipo Faturamento", "dbeTipoFaturamento", "ID_TIPO_FATURAMENTO", "b_TipoFaturamento",
       "DESCRICAO_TIPO_FATURAMENTO", dbeTipoFaturamento, b_TipoFaturamento},
      {"Arquivo Exportar Faturamento", "edtArquivoExportarFaturamento", "ID_ARQUIVO_FATURAMENTO",
       "btnArquivoExportarFaturamento", "DESCRICAO_ARQUIVO_FATURAMENTO", edtArquivoExportarFaturamento,
       btnArquivoExportarFaturamento},
      {"Layout Etiqueta", "DBE_LayoutEtiqueta", "LAYOUT_ETQ_CLIENTE_EXPEDICAO", "Btn_LayoutEtiqueta",
       "LAYOUT_ETQ_CLIENTE_DESCRICAO", DBE_LayoutEtiqueta, Btn_LayoutEtiqueta},
      {"Forma de Análise Crédito", "DBEditFormaAnaliseCredito", "FORMA_ANALISE_CREDITO", "b_formaAnaliseCredito",
       "DESC_FORMA_ANALISE_CREDITO", DBEditFormaAnaliseCredito, b_formaAnaliseCredito},
      {"Layout Arquivo", "DBEdit_LayoutExpedicao", "ID_LAYOUT_ARQUIVO_EXP_REC", "btn_LayoutExpedicao",
       "DESCRICAO_LAYOUT", DBEdit_LayoutExpedicao, btn_LayoutExpedicao},
  };
  // A description last in its row (no width of its own) takes what the row has left.
  constexpr int kDescricao = 230, kDescricaoUltima = 0;
  // Lays out one entry of the table in the given row and stores its edit and button in the
  // members. The description is a TDBText, for display only; the exit steps fill the field behind
  // it.
  auto codigo = [&](TWinControl* pai, const TCodigo& c, int largura_descricao) {
    rotulo(pai, std::string("L_") + c.edit, c.legenda);
    c.e = CampoCliente(f, pai, c.edit, c.coluna, 60);
    c.b = NovoControle<TSpeedButton>(f, pai, c.botao, "...");
    auto* t = NovoControleDados<TDBText>(f, pai, std::string("txt") + c.edit, ds, c.descricao);
    if (largura_descricao > 0) t->SetWidth(largura_descricao);
  };

  // Rows are filled from left to right in order of creation. `r` is reused for each new row, so a
  // control lands in the row most recently assigned to it.
  TRowPanel* r = linha("TipoTabela");
  codigo(r, codigos[0], kDescricao);
  b_cad_tipo_tabela = NovoControle<TSpeedButton>(f, r, "b_cad_tipo_tabela", "+");
  b_cad_tipo_tabela->SetHint("Cadastrar Tipo de Tabela");
  b_cad_tipo_tabela->SetShowHint(true);
  codigo(r, codigos[1], kDescricaoUltima);
  r = linha("Arquivo");
  codigo(r, codigos[2], kDescricao);
  codigo(r, codigos[3], kDescricaoUltima);
  r = linha("Analise");
  codigo(r, codigos[4], kDescricao);
  rotulo(r, "L_cxDBCB_HorarioRecebimento", "Horário Recebimento");
  cxDBCB_HorarioRecebimento =
      NovoControleDados<TcxDBComboBox>(f, r, "cxDBCB_HorarioRecebimento", ds, "HORARIO_RECEBIMENTO");
  cxDBCB_HorarioRecebimento->SetWidth(200);
  r = linha("Expedicao");
  DBCHK_enviaemail = marca(r, "DBCHK_enviaemail", "ENVIAR_ARQUIVO_EXPEDICAO_EMAIL",
                           "Enviar Arquivo Da Expedição por e-mail no Faturamento");
  codigo(r, codigos[5], kDescricaoUltima);
  r = linha("Opcoes1");
  DBCheckBox4 = marca(r, "DBCheckBox4", "INCLUIR_TAXA_ADICIONAL",
                      "Incluir Taxa Adicional para Vendas Abaixo do Valor Mínimo");
  DBCheckBox5 = marca(r, "DBCheckBox5", "PERMITIR_DESCONTO_ESPECIAL", "Permite Desconto Especial");
  DBCheckBox6 = marca(r, "DBCheckBox6", "REGIME_RICMS_DECRETO_49113", "Regime RCMS - Decreto 49113");
  r = linha("Opcoes2");
  DBCheckBox3 = marca(r, "DBCheckBox3", "INCLUIR_TELEMARKETING", "Incluir no Telemarketing");
  DBCheckBox9 = marca(r, "DBCheckBox9", "ISENTA_PEPS", "Isentar Controle de PEPS na Expedição");
  DBCheckBox10 = marca(r, "DBCheckBox10", "CONSUMIDOR_FINAL", "Consumidor Final");
  DBCheckBoxIsenscaoSubstituicao = marca(r, "DBCheckBoxIsenscaoSubstituicao", "ISENTO_SUBSTITUICAO_TRIBUTARIA",
                                         "Isenção de Substituição Tributária");
  r = linha("Opcoes3");
  ckbExigeInfPedidoCompraXML =
      marca(r, "ckbExigeInfPedidoCompraXML", "EXIGE_INF_PEDIDO_COMPRA_XML",
            "Exige informações do Pedido de Compra no XML das Notas Fiscais de Venda");
  ckbExpedirProdutosVencidos = marca(r, "ckbExpedirProdutosVencidos", "PERMITE_EXPEDIR_PROD_VENCIDO",
                                     "Expedir Produtos vencidos para Pedidos Liberados");
  r = linha("Opcoes4");
  cbxImprimePesoPadrao = marca(r, "cbxImprimePesoPadrao", "IMPRIMIR_PESO_PADRAO_DANFE",
                               "Imprimir Produto de Peso Padrão em Caixa no Danfe");
  DBCHK_LiminarExcluirICMS =
      marca(r, "DBCHK_LiminarExcluirICMS", "LIMINAR_EXCLUIR_ICMS_BASE_PIS",
            "Possui liminar sobre \"Exclusão do ICMS e FECP da base de cálculo de PIS/COFINS\"");
  r = linha("Opcoes5");
  DBRadioGroup1 = opcoes(r, "DBRadioGroup1", "UTILIZA_PARAMETRO_EXPORTACAO", "Título a receber de exportação",
                         {{"1", "Usar moeda do parâmetro exportação"}, {"0", "Gerar na moeda nacional"}}, 470);
  r = linha("Opcoes6");
  DBCkB_Calcula_Icmsst_Antecipado = marca(r, "DBCkB_Calcula_Icmsst_Antecipado", "CALCULA_ICMSST_ANTECIPADO",
                                          "Não calcula Antecipação do ICMS ST");
  // The reason for the check box beside it; HabilitaMotivoIcmsSt enables it only while that box is
  // ticked.
  RdG_MotivoAntecipacaoICMSST = opcoes(r, "RdG_MotivoAntecipacaoICMSST", "MOTIVO_ICMSST_ANTECIPADO", "Motivo",
                                       {{"0", "Possui Liminar"}, {"1", "Envia Guia Paga"}}, 320);

  // "Dias Fixos de Vencimento".
  TTabSheet* dias = Aba("tbDiasFixos");
  auto* topo = NewChild<TRowPanel>(f, Painel(f, dias, "pnlDiasFixos", alTop, 30), "R_DiasFixos");
  chkDiasFixos = marca(topo, "chkDiasFixos", "UTILIZA_DIAS_FIXOS_VENCIMENTO", "Utiliza Dias Fixos de Vencimento");
  grbDiasFixos = NovoControle<TGroupBox>(f, dias, "grbDiasFixos");
  grbDiasFixos->SetAlign(alClient);
  r = NewChild<TRowPanel>(f, grbDiasFixos, "R_TipoMes");
  // Its value picks which of the two inputs below is open: "M" for the days of the month, "S" for
  // the weekdays. See rdgTipoMesClick.
  rdgTipoMes = opcoes(r, "rdgTipoMes", "TIPO_DIAS_PERMITIDOS", "",
                      {{"M", "Dias do Mês Permitidos"}, {"S", "Dias Semana Permitidos"}}, 400);
  r = NewChild<TRowPanel>(f, grbDiasFixos, "R_DiasPermitidos");
  edtDiasPermitidos = CampoCliente(f, r, "edtDiasPermitidos", "DIAS_VENCIMENTO_PERMITIDOS", 250);
  rotulo(r, "L_edtDiasPermitidos", "(Informe valores entre 1 e 31, separados por vírgula)");
  r = NewChild<TRowPanel>(f, grbDiasFixos, "R_DiasSemana");
  rdgDiasSemana = NewChild<TDBDiasSemana>(f, r, "rdgDiasSemana");
  // The column is named before the source is set, because SetDataSource ends by showing the field.
  rdgDiasSemana->SetDataField("DIAS_SEMANA_PERMITIDOS");
  rdgDiasSemana->SetDataSource(ds);
  rdgDiasSemana->SetWidth(400);
  rdgDiasSemana->SetHeight(45);

  // "Frete".
  TTabSheet* frete = Aba("TabSheet5");
  r = NewChild<TRowPanel>(f, frete, "R_Frete");
  chkCobrarFreteVenda = marca(r, "chkCobrarFreteVenda", "COBRAR_FRETE_VENDA", "Cobrar Frete Venda");
  r = NewChild<TRowPanel>(f, frete, "R_Modalidade");
  rotulo(r, "L_cmdCombobox", "Modalidade Frete");
  // The numeric CODIGO is the key the combo matches, and sorting on the number puts 10 after 9,
  // where text order would put it right after 1. DESCRICAO_MODALIDADE joins the code and the first
  // 100 characters of the description for the list.
  Q_ModalidadeFrete = NovaQuery(
      f, "Q_ModalidadeFrete",
      ComTag("M.*, TO_NUMBER(M.CODIGO_MODALIDADE_FRETE) CODIGO, CASE M.TIPO_TRANSPORTE WHEN 'P' THEN 'Próprio' "
             "WHEN 'T' THEN 'Terceiro' WHEN 'X' THEN '-' END TIPO_TRANSPORTE_DESC, "
             "M.CODIGO_MODALIDADE_FRETE || ' - ' || SUBSTR(M.DESCRICAO, 1, 100) DESCRICAO_MODALIDADE "
             "FROM KORVA_FIS.MODALIDADE_FRETE_NFE M ORDER BY TO_NUMBER(M.CODIGO_MODALIDADE_FRETE)"));
  // Created with the form as owner, which frees it; the page must not delete it.
  DS_ModalidadeFrete = new TDataSource(f);
  DS_ModalidadeFrete->SetName("DS_ModalidadeFrete");
  DS_ModalidadeFrete->SetDataSet(Q_ModalidadeFrete);
  cmdCombobox = NovoControleDados<TcxDBLookupComboBox>(f, r, "cmdCombobox", ds, "CODIGO_MODALIDADE_FRETE");
  cmdCombobox->SetListSource(DS_ModalidadeFrete);
  // The customer stores the key, CODIGO, while the user sees DESCRICAO_MODALIDADE; both names must
  // match aliases in the query above.
  cmdCombobox->SetKeyField("CODIGO");
  cmdCombobox->SetListField("DESCRICAO_MODALIDADE");
  cmdCombobox->SetWidth(450);
  // Offers the hours already used by other customers, each once. P_HorarioRecebimento opens it,
  // copies the values and closes it again.
  Q_HorarioRecebimento = NovaQuery(f, "Q_HorarioRecebimento",
                                   ComTag("DISTINCT HORARIO_RECEBIMENTO FROM KORVA_FIN.CLIENTE "
                                          "WHERE HORARIO_RECEBIMENTO IS NOT NULL ORDER BY HORARIO_RECEBIMENTO"));

  // The lookups: F3 in an edit clicks its button (the price-table type's
  // only while that button is enabled).
  auto liga = [this](TDBEdit* edit, TSpeedButton* botao, void (TClientePreferencias::*clique)(),
                     void (TClientePreferencias::*saida)(), bool so_habilitado) {
    // Wires one coded field: the button runs the search, leaving the edit runs the exit step, and
    // F3 stands in for the button. The control pointers are copied into the handlers, so `liga`
    // must come after `codigo` has created both controls.
    botao->OnClick = [this, clique](TComponent*) { (this->*clique)(); };
    edit->OnExit = [this, saida](TComponent*) { (this->*saida)(); };
    edit->OnKeyDown = [botao, so_habilitado](TComponent*, WORD& key, TShiftState) {
      if (key != VK_F3) return;
      if (so_habilitado) Encaminha(botao);
      else botao->Click();
    };
  };
  using P = TClientePreferencias;
  liga(DBETIPOTAB, b_tipo_tabela, &P::b_tipo_tabelaClick, &P::DBETIPOTABExit, true);
  liga(dbeTipoFaturamento, b_TipoFaturamento, &P::b_TipoFaturamentoClick, &P::dbeTipoFaturamentoExit, false);
  liga(edtArquivoExportarFaturamento, btnArquivoExportarFaturamento, &P::btnArquivoExportarFaturamentoClick,
       &P::edtArquivoExportarFaturamentoExit, false);
  liga(DBE_LayoutEtiqueta, Btn_LayoutEtiqueta, &P::Btn_LayoutEtiquetaClick, &P::DBE_LayoutEtiquetaExit, false);
  liga(DBEditFormaAnaliseCredito, b_formaAnaliseCredito, &P::b_formaAnaliseCreditoClick,
       &P::DBEditFormaAnaliseCreditoExit, false);
  liga(DBEdit_LayoutExpedicao, btn_LayoutExpedicao, &P::btn_LayoutExpedicaoClick, &P::DBEdit_LayoutExpedicaoExit,
       false);
  b_cad_tipo_tabela->OnClick = [this](TComponent*) { b_cad_tipo_tabelaClick(); };
  DBCHK_enviaemail->OnClick = [this](TComponent*) { DBCHK_enviaemailClick(); };
  DBCkB_Calcula_Icmsst_Antecipado->OnClick = [this](TComponent*) { DBCkB_Calcula_Icmsst_AntecipadoClick(); };
  chkDiasFixos->OnClick = [this](TComponent*) { chkDiasFixosClick(); };
  rdgTipoMes->OnClick = [this](TComponent*) { rdgTipoMesClick(); };
  edtDiasPermitidos->OnKeyPress = [](TComponent*, char32_t& key) { FiltraTeclaDiasVencimento(key); };
  // Receiving hours: upper case, at most the column's width.
  cxDBCB_HorarioRecebimento->OnKeyPress = [this](TComponent*, char32_t& key) {
    // Backspace and the other control characters pass untouched, so the text can still be
    // corrected when it is full.
    if (key == 8 || key < 0x20) return;
    // Counts characters, not bytes: in UTF-8 an accented letter takes two bytes but is one
    // character here. With 49 characters typed one more is accepted; with 50 the key is dropped.
    if (static_cast<int>(utf8::Count(cxDBCB_HorarioRecebimento->Text())) >= kHorarioMaximo) {
      key = 0;
      return;
    }
    // AnsiUpperCase works on strings, so the key goes to UTF-8, is raised and is decoded back into
    // a single code point; "ã" arrives as "Ã".
    std::string letra;
    utf8::Append(letra, key);
    size_t pos = 0;
    key = utf8::Next(AnsiUpperCase(letra), pos);
  };
}

// Looks the column up in the customer query, so the name must be one of that query's fields,
// descriptions included.
TField* TClientePreferencias::Campo(const char* nome) const { return form_->qryCliente->FieldByName(nome); }

// The enabling rules of the page go through here, so that none of them can reopen a control while
// the record is read-only. In that mode it does nothing, neither enabling nor disabling.
void TClientePreferencias::Habilita(TControl* c, bool habilita) {
  if (!SomenteLeitura()) c->SetEnabled(habilita);
}

// Prepares the page for the record now shown. The read-only state is stored first, because the
// steps below go through Habilita, which depends on it.
void TClientePreferencias::Abre(bool somente_leitura) {
  somente_leitura_ = somente_leitura;
  // The form's lock leaves these combos alone: they follow it here.
  cmdCombobox->SetEnabled(!somente_leitura);
  cxDBCB_HorarioRecebimento->SetEnabled(!somente_leitura);
  // "Incluir no Telemarketing" is never unchecked again here.
  Habilita(DBCheckBox3, !DBCheckBox3->Checked());
  // Closing before opening makes the list read the table again each time.
  Q_ModalidadeFrete->Close();
  Q_ModalidadeFrete->Open();
  // The credit analysis form and its button open only when this setting is not zero. The
  // "Consumidor Final" box further down works the other way round: it opens only when its setting
  // is zero.
  const bool terceiros = ValorConfigInt(form_->Mestre()->ConfigKorva(), "ANALISE_CREDITO_TERCEIROS") != 0;
  Habilita(DBEditFormaAnaliseCredito, terceiros);
  Habilita(b_formaAnaliseCredito, terceiros);
  Habilita(DBCheckBox10, ValorConfigInt(form_->Mestre()->ConfigKorva(), "ATUALIZA_CONSUMIDOR_FINAL") == 0);
  P_HorarioRecebimento();
  // No click has happened yet, so the states that normally follow clicks are derived here from the
  // record's values. chkDiasFixosClick also runs rdgTipoMesClick, which covers the inner controls.
  HabilitaLayoutExpedicao(DBCHK_enviaemail->Checked());
  chkDiasFixosClick();
}

// Brings the charging page to the front and sets the state of the ICMS ST reason from the stored
// field, not from the check box.
void TClientePreferencias::Ativa() {
  form_->PgCtrl_Preferencias->SetActivePage(Aba("tsEspecieCobranca"));
  HabilitaMotivoIcmsSt(Campo("CALCULA_ICMSST_ANTECIPADO")->AsInteger() == 1);
}

// Rebuilds the list of receiving hours from the database. It is cleared first, so repeated calls
// do not pile up duplicates.
void TClientePreferencias::P_HorarioRecebimento() {
  TStringList& itens = cxDBCB_HorarioRecebimento->Items();
  itens.Clear();
  Q_HorarioRecebimento->Close();
  Q_HorarioRecebimento->Open();
  for (; !Q_HorarioRecebimento->Eof(); Q_HorarioRecebimento->Next()) itens.Add(Q_HorarioRecebimento->Fields(0)->AsString());
  // With no hours stored anywhere, one blank entry keeps the list from being empty.
  if (itens.Count() == 0) itens.Add("");
  Q_HorarioRecebimento->Close();
}

void TClientePreferencias::Pesquisa(TDBEdit* edit, const char* coluna, void (TClientePreferencias::*saida)(),
                                    const std::function<Variant()>& consulta) {
  // Common path of the lookup buttons: focus the edit, run the search, store the chosen code, then
  // run the field's exit step to fill in the description. A null result means nothing was chosen,
  // and the record stays as it was.
  FocaControle(edit);
  const Variant valor = consulta();
  if (valor.IsNull()) return;
  // Must come before the value is set and before the exit step, which returns at once unless the
  // record is in edit.
  if (!form_->Editando()) form_->qryCliente->Edit();
  Campo(coluna)->SetValue(valor);
  (this->*saida)();
}

[[noreturn]] void TClientePreferencias::RecusaSaida(TDBEdit* edit, const std::string& mensagem) {
  // Shows the message, returns the focus to the edit and raises EAbort, the silent exception, so
  // the action that caused the exit stops without a second message. It never returns; callers rely
  // on this and put no return after it.
  MessageDlg(mensagem, mtError, {mbOK});
  FocaControle(edit);
  throw EAbort();
}

// ---- The lookups ----

void TClientePreferencias::b_tipo_tabelaClick() {
  // The description is selected first and the code second, as PorDescricao expects; the same holds
  // for the invoicing type below.
  Pesquisa(DBETIPOTAB, "ID_TIPO_TABELA", &TClientePreferencias::DBETIPOTABExit, [] {
    return PorDescricao("Descricao \"Descrição\", Id_Tipo_Tabela \"Código\" FROM KORVA_VEN.Tipo_Tabela");
  });
}

void TClientePreferencias::b_TipoFaturamentoClick() {
  Pesquisa(dbeTipoFaturamento, "ID_TIPO_FATURAMENTO", &TClientePreferencias::dbeTipoFaturamentoExit, [] {
    return PorDescricao("Descricao \"Descrição\", Id_Tipo_Faturamento \"Código\" FROM KORVA_VEN.Tipo_Faturamento");
  });
}

void TClientePreferencias::btnArquivoExportarFaturamentoClick() {
  Pesquisa(edtArquivoExportarFaturamento, "ID_ARQUIVO_FATURAMENTO",
           &TClientePreferencias::edtArquivoExportarFaturamentoExit, [] {
             // Here the code comes first, as PorCodigo returns it, and the statement is passed
             // complete, with its own ORDER BY.
             return PorCodigo(ComTag("ID_ARQUIVO_FATURAMENTO \"Código\", DESCRICAO \"Descrição\" "
                                     "FROM KORVA_VEN.ARQUIVO_FATURAMENTO ORDER BY DESCRICAO"));
           });
}

void TClientePreferencias::Btn_LayoutEtiquetaClick() {
  Pesquisa(DBE_LayoutEtiqueta, "LAYOUT_ETQ_CLIENTE_EXPEDICAO", &TClientePreferencias::DBE_LayoutEtiquetaExit, [] {
    // Only active layouts are offered; a code typed by hand is checked for this in
    // DBE_LayoutEtiquetaExit.
    return PorCodigo(
        ComTag("id_layout_exp \"Código\", descricao \"Descrição\" FROM KORVA_VEN.layout_exp WHERE ativo = 1"));
  });
}

void TClientePreferencias::b_formaAnaliseCreditoClick() {
  Pesquisa(DBEditFormaAnaliseCredito, "FORMA_ANALISE_CREDITO", &TClientePreferencias::DBEditFormaAnaliseCreditoExit,
           [] {
             return PorCodigo("SELECT ID_TIPO_ANALISE_CREDITO \"Código\", DESCRICAO \"Descrição\" "
                              "FROM KORVA_FIN.TIPO_ANALISE_CREDITO ORDER BY ID_TIPO_ANALISE_CREDITO");
           });
}

void TClientePreferencias::btn_LayoutExpedicaoClick() {
  Pesquisa(DBEdit_LayoutExpedicao, "ID_LAYOUT_ARQUIVO_EXP_REC", &TClientePreferencias::DBEdit_LayoutExpedicaoExit,
           [] {
             // The filter matches the checks in DBEdit_LayoutExpedicaoExit: a layout listed here
             // is active and meant for expedition.
             return PorCodigo(ComTag("id_layout_arquivo_exp_rec \"Código\", descricao \"Descrição\" "
                                     "FROM KORVA_VEN.layout_arquivo_exp_rec WHERE expedicao = 1 AND ativo = 1"));
           });
}

void TClientePreferencias::b_cad_tipo_tabelaClick() { AbreCadastroTipoTabela(); }

// ---- The exit steps (only while the record is being edited) ----

void TClientePreferencias::Descreve(const char* tabela, const char* campo, const char* chave, const char* codigo,
                                    const char* descricao, bool vazio_em_branco) {
  // Reads `campo` from the row of `tabela` whose `chave` equals the customer's `codigo`, and
  // writes it to the `descricao` field. With vazio_em_branco, a null code or a null result gives
  // an empty description; without it, a null code returns before the description is touched and
  // the result is stored as it came.
  if (!form_->Editando()) return;
  const TField* c = Campo(codigo);
  if (c->IsNull()) {
    if (vazio_em_branco) Campo(descricao)->SetAsString("");
    return;
  }
  const Variant v = PegaValorCampo(tabela, campo, chave, "", c->Value());
  if (vazio_em_branco) Campo(descricao)->SetAsString(v.AsString());
  else Campo(descricao)->SetValue(v);
}

void TClientePreferencias::DBETIPOTABExit() {
  Descreve("KORVA_VEN.TIPO_TABELA", "Descricao", "ID_TIPO_TABELA", "ID_TIPO_TABELA", "DESCRICAO_TIPO_TABELA", false);
}

void TClientePreferencias::dbeTipoFaturamentoExit() {
  Descreve("KORVA_VEN.TIPO_FATURAMENTO", "Descricao", "ID_TIPO_FATURAMENTO", "ID_TIPO_FATURAMENTO",
           "DESCRICAO_TIPO_FATURAMENTO", false);
}

void TClientePreferencias::edtArquivoExportarFaturamentoExit() {
  Descreve("KORVA_VEN.ARQUIVO_FATURAMENTO", "DESCRICAO", "ID_ARQUIVO_FATURAMENTO", "ID_ARQUIVO_FATURAMENTO",
           "DESCRICAO_ARQUIVO_FATURAMENTO", true);
}

void TClientePreferencias::DBEditFormaAnaliseCreditoExit() {
  // The key column and the customer's column differ here: ID_TIPO_ANALISE_CREDITO in the table is
  // matched against FORMA_ANALISE_CREDITO in the record.
  Descreve("KORVA_FIN.TIPO_ANALISE_CREDITO", "DESCRICAO", "ID_TIPO_ANALISE_CREDITO", "FORMA_ANALISE_CREDITO",
           "DESC_FORMA_ANALISE_CREDITO", true);
}

void TClientePreferencias::DBE_LayoutEtiquetaExit() {
  // Unlike the steps that only describe, this one also validates. The code must exist and be
  // active; otherwise the description is cleared and the exit refused, with the code left in the
  // field. The description is written only after both checks pass.
  if (!form_->Editando()) return;
  const TField* codigo = Campo("LAYOUT_ETQ_CLIENTE_EXPEDICAO");
  TField* descricao = Campo("LAYOUT_ETQ_CLIENTE_DESCRICAO");
  if (codigo->IsNull()) {
    descricao->Clear();
    return;
  }
  // Kept for the messages only; the searches use the field's own value.
  const std::string texto = Trim(codigo->AsString());
  const Variant nome = PegaValorCampo("KORVA_VEN.LAYOUT_EXP", "DESCRICAO", "ID_LAYOUT_EXP", "", codigo->Value());
  if (nome.IsNull()) {
    descricao->Clear();
    RecusaSaida(DBE_LayoutEtiqueta, "Layout (" + texto + ") inexistente! Por favor, verifique!");
  }
  // Needed apart from the search above, which finds inactive layouts too.
  if (LayoutExportacaoAtivo(codigo->AsFloat()) == 0) {
    descricao->Clear();
    RecusaSaida(DBE_LayoutEtiqueta, "O Layout (" + texto + ") encontra-se inativo! Por favor, verifique! ");
  }
  descricao->SetValue(nome);
}

void TClientePreferencias::DBEdit_LayoutExpedicaoExit() {
  if (!form_->Editando()) return;
  TField* codigo = Campo("ID_LAYOUT_ARQUIVO_EXP_REC");
  TField* descricao = Campo("DESCRICAO_LAYOUT");
  if (codigo->IsNull()) {
    descricao->SetAsString("");
    return;
  }
  // Checks in two stages, first that the layout exists and then that it may be used. A refusal at
  // either stage clears the code as well, so the field is left empty.
  const Variant nome =
      PegaValorCampo("KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC", "DESCRICAO", "ID_LAYOUT_ARQUIVO_EXP_REC", "", codigo->Value());
  // Written before the test, so a layout that is not found also wipes the description of the
  // previous one.
  descricao->SetValue(nome);
  if (nome.IsNull() || nome.AsString().empty()) {
    FocaControle(DBEdit_LayoutExpedicao);
    MessageDlg("O Layout Arquivo escolhido não existe ou ainda não foi cadastrado!", mtError, {mbOK});
    codigo->Clear();
    throw EAbort();
  }
  // An inactive layout (A) or an active one that is not for expedition (B).
  auto q = ConsultaCadastro(ComTag("'A' SITUACAO FROM KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC "
                                   "WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :id_layout_parameto AND ATIVO = 0 "
                                   "UNION SELECT 'B' SITUACAO FROM KORVA_VEN.LAYOUT_ARQUIVO_EXP_REC "
                                   "WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :id_layout_parameto AND ATIVO = 1 "
                                   "AND EXPEDICAO = 0"));
  // The name appears twice in the statement, once in each half of the UNION, and is given its
  // value once by name.
  q->ParamByName("id_layout_parameto")->SetValue(codigo->Value());
  q->Open();
  // The query looks for reasons to refuse, so no row means the layout is accepted. ATIVO = 0 gives
  // "A"; ATIVO = 1 with EXPEDICAO = 0 gives "B".
  if (q->IsEmpty()) return;
  const std::string situacao = q->Fields(0)->AsString();
  FocaControle(DBEdit_LayoutExpedicao);
  MessageDlg(situacao == "A" ? "O Layout Arquivo escolhido não está Ativo!  Por favor, verifique o Cadastro de "
                               "Layout Arquivo Expedição/Recepção!"
                             : "O Layout Arquivo escolhido não é do Tipo \"Expedição\"!  Por favor, verifique o "
                               "Cadastro de Layout Arquivo Expedição/Recepção!",
             mtError, {mbOK});
  // Both fields are cleared before the abort, so neither the refused code nor its description
  // stays in the record.
  codigo->Clear();
  descricao->Clear();
  throw EAbort();
}

// ---- Enabling ----

void TClientePreferencias::HabilitaLayoutExpedicao(bool flag) {
  // The colour is set directly, not through Habilita, so it follows the flag on a read-only record
  // too.
  DBEdit_LayoutExpedicao->SetColor(flag ? clWindow : clBtnFace);
  Habilita(DBEdit_LayoutExpedicao, flag);
  // Takes the edit's resulting state rather than the flag, which keeps the button and the edit in
  // step.
  Habilita(btn_LayoutExpedicao, DBEdit_LayoutExpedicao->Enabled());
}

void TClientePreferencias::DBCHK_enviaemailClick() { HabilitaLayoutExpedicao(DBCHK_enviaemail->Checked()); }

void TClientePreferencias::HabilitaMotivoIcmsSt(bool flag) { Habilita(RdG_MotivoAntecipacaoICMSST, flag); }

// Runs on each change of the box. The reason's enabled state always follows the box; the stored
// reason is touched only when the box is cleared in a record being edited.
void TClientePreferencias::DBCkB_Calcula_Icmsst_AntecipadoClick() {
  const bool marcado = DBCkB_Calcula_Icmsst_Antecipado->Checked();
  HabilitaMotivoIcmsSt(marcado);
  // The user's uncheck (the box has put the record in edit) takes the reason
  // back to "Possui Liminar"; a record only shown is left as it is stored.
  if (marcado || SomenteLeitura() || !form_->Editando()) return;
  TField* motivo = Campo("MOTIVO_ICMSST_ANTECIPADO");
  const std::string atual = Trim(motivo->AsString());
  // An empty or already zero reason is left alone, which avoids a needless change to the record. A
  // stored "1" goes on and is set to 0.
  if (atual.empty() || atual == "0") return;
  motivo->SetValue(Variant(0.0));
}

// Two levels of enabling: the box opens or closes the whole group, then rdgTipoMesClick decides
// which input inside it is open. Abre calls this as well.
void TClientePreferencias::chkDiasFixosClick() {
  Habilita(grbDiasFixos, chkDiasFixos->Checked());
  rdgTipoMesClick();
}

// At most one of the two inputs is open: "M" opens the list of month days, "S" the weekday boxes.
// With no option chosen ItemIndex is negative, the type is taken as empty and both are closed. The
// values held by the closed input are not erased.
void TClientePreferencias::rdgTipoMesClick() {
  const std::string tipo = rdgTipoMes->ItemIndex() < 0 ? std::string() : rdgTipoMes->Value();
  Habilita(edtDiasPermitidos, tipo == "M");
  Habilita(rdgDiasSemana, tipo == "S");
}
