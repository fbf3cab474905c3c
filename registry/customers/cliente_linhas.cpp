// The customer's product lines and their SIF restrictions: the two queries,
// the line dialog with its lookup of the lines the customer lacks, the exit
// step, and the restrictions added and deleted from the dialog.
#include "registry/customers/cliente_linhas.h"

#include <string>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/forms/refusal.h"
#include "core/lookup/f_pesquisa_global5.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "registry/entities/form_parts.h"

namespace {

// An SQL comment that travels inside the statement text, so it marks the query without changing
// what it returns.
const char* const kTag = "/*PRG#4358*/";
const char* const kAdvertencia = ".:: Advertência ::.";

// Only the table's own columns go to the write statements. CODIGO_LINHA, DESCRICAO and
// SIF_BLOQUEADO come from a join and a function, so they must stay out of this list even though
// the query reads them.
const char* const kColunasLinha[] = {"ID_LINHA_CLIENTE", "SEQUENCIAL_LINHA", "CODIGO_CLIENTE",
                                     "LIMITE_DATA_PRODUCAO"};

void Adverte(const char* mensagem) { Application()->MessageBox(mensagem, kAdvertencia, MB_ICONWARNING | MB_OK); }

}  // namespace

// ---- The lists ------------------------------------------------------------------------------

TLinhasCliente CriaLinhasCliente(TComponent* owner, const TClienteAtual* cliente) {
  // Both after_insert handlers below keep the `cliente` pointer and read its code when a row is
  // inserted, not when the queries are built. The object must therefore outlive the two data sets.
  TLinhasCliente l;
  // The outer join keeps a customer line in the list even when its SEQUENCIAL_LINHA matches no row
  // of LINHA; its code and description are then null. The blocked-SIF text is cut to its first 250
  // characters.
  const TDeclaredDataSet linhas = DeclareDataSet(
      owner,
      {.query_name = "Q_Cliente_Linha",
       .update_name = "Upd_Cliente_Linha",
       .source_name = "DS_Cliente_Linha",
       .select = std::string("SELECT ") + kTag +
                 " LC.ID_LINHA_CLIENTE, LC.SEQUENCIAL_LINHA, LC.CODIGO_CLIENTE, LC.LIMITE_DATA_PRODUCAO, "
                 "L.CODIGO_LINHA, L.DESCRICAO, SUBSTR(KORVA_FIN.PKG_CLIENTE.SIF_BLOQUEADO(LC.ID_LINHA_CLIENTE), 1, 250) "
                 "SIF_BLOQUEADO FROM KORVA_VEN.LINHA_CLIENTE LC, KORVA_VEN.LINHA L "
                 "WHERE L.SEQUENCIAL_LINHA(+) = LC.SEQUENCIAL_LINHA AND LC.CODIGO_CLIENTE = :CODIGO_CLIENTE "
                 "ORDER BY L.CODIGO_LINHA, LC.ID_LINHA_CLIENTE",
       .write = TableWriteStatements("KORVA_VEN.LINHA_CLIENTE", kColunasLinha, "ID_LINHA_CLIENTE", kTag),
       .key_sequence = "KORVA_VEN.SQ_LINHA_CLIENTE",
       .key = "ID_LINHA_CLIENTE",
       .after_insert =
           [cliente](TDataSet* d) { d->FieldByName("CODIGO_CLIENTE")->SetValue(cliente->codigo_cliente); },
       .before_post =
           [](TDataSet* d) {
             // The user types CODIGO_LINHA but the table stores SEQUENCIAL_LINHA, so the number is
             // looked up again just before posting. This covers a post that was not preceded by
             // the dialog's exit step. With no code there is nothing to look up and the row posts
             // as it is.
             TField* codigo = d->FieldByName("CODIGO_LINHA");
             if (codigo->IsNull()) return;
             const Variant seq = PegaValorCampo("KORVA_VEN.LINHA", "SEQUENCIAL_LINHA", "CODIGO_LINHA", "",
                                                Variant(codigo->AsString()));
             if (!seq.IsNull()) d->FieldByName("SEQUENCIAL_LINHA")->SetValue(seq);
           }});
  l.Q_Cliente_Linha = linhas.query;
  l.DS_Cliente_Linha = linhas.source;
  const char* const restricao[] = {"ID_RESTRICAO_SIF_CLIENTE", "CODIGO_CLIENTE", "CODIGO_SIF", "ID_LINHA_CLIENTE"};
  // The generated insert and delete are kept, while the generated update is replaced just below.
  TWriteStatements escrita = TableWriteStatements("KORVA_VEN.RESTRICAO_SIF_CLIENTE", restricao,
                                                  "ID_RESTRICAO_SIF_CLIENTE");
  // A changed restriction rewrites its SIF code alone. The customer and the line it was inserted
  // with stay as they were, and the row is found by its key.
  escrita.modify = "UPDATE KORVA_VEN.RESTRICAO_SIF_CLIENTE SET CODIGO_SIF = :CODIGO_SIF "
                   "WHERE ID_RESTRICAO_SIF_CLIENTE = :OLD_ID_RESTRICAO_SIF_CLIENTE";
  // The restrictions hang on the current line through `parent` and `parent_key`. The after_insert
  // handler fills just the customer, so the link to the line rests on that declaration.
  const TDeclaredDataSet sif = DeclareDataSet(
      owner, {.query_name = "Q_RestricaoSIFCliente",
              .update_name = "Upd_RestricaoSIFCliente",
              .source_name = "DS_RestricaoSIFCliente",
              .select = "SELECT R.ID_RESTRICAO_SIF_CLIENTE, R.CODIGO_CLIENTE, R.CODIGO_SIF, R.ID_LINHA_CLIENTE "
                        "FROM KORVA_VEN.RESTRICAO_SIF_CLIENTE R WHERE R.ID_LINHA_CLIENTE = :ID_LINHA_CLIENTE "
                        "ORDER BY R.ID_RESTRICAO_SIF_CLIENTE",
              .write = escrita,
              .key_sequence = "KORVA_VEN.SQ_RESTRICAO_SIF_CLIENTE",
              .key = "ID_RESTRICAO_SIF_CLIENTE",
              .parent = linhas.query,
              .parent_key = "ID_LINHA_CLIENTE",
              .after_insert =
                  [cliente](TDataSet* d) { d->FieldByName("CODIGO_CLIENTE")->SetValue(cliente->codigo_cliente); },
              .before_post =
                  [](TDataSet* d) {
                    TField* sif = d->FieldByName("CODIGO_SIF");
                    // Trim makes a code of nothing but spaces count as missing, so "   " is
                    // refused just like a null.
                    if (sif->IsNull() || Trim(sif->AsString()).empty()) {
                      MessageDlg("Atenção! É necessário informar o Código SIF.", mtError, {mbOK});
                      // EAbort is the silent exception: it stops the post, and the user sees no
                      // second message after the one above.
                      throw EAbort();
                    }
                  },
              .write_each_change = true});
  l.Q_RestricaoSIFCliente = sif.query;
  l.DS_RestricaoSIFCliente = sif.source;
  return l;
}

// The query is closed before the parameter changes and then opened again, so the rows shown are
// those of the new customer. A null code equals no row's CODIGO_CLIENTE, which gives an empty
// list.
void AbreLinhasCliente(const TLinhasCliente& linhas, const Variant& codigo_cliente) {
  linhas.Q_Cliente_Linha->Close();
  linhas.Q_Cliente_Linha->ParamByName("CODIGO_CLIENTE")->SetValue(codigo_cliente);
  linhas.Q_Cliente_Linha->Open();
}

// ---- The dialog -----------------------------------------------------------------------------

TF_Entidade2_ClienteLinha::TF_Entidade2_ClienteLinha(TComponent* owner, const TLinhasCliente& linhas,
                                                     const TClienteAtual* cliente)
    : TF_DetailGrid5(owner), linhas_(linhas), cliente_(cliente) {
  SetName("F_Entidade2_ClienteLinha");
  SetCaption("Preferências por Linha de Produto");
  SetWidth(520);
  SetHeight(400);
  TPanel* dados = Painel(this, this, "pnlDados", alTop, 100);
  // This edit is bound to a joined column that is not written. What reaches the table is the
  // SEQUENCIAL_LINHA that the exit step derives from the code typed here.
  dbCodigoLinha = NovoControleDados<TDBEdit>(this, dados, "dbCodigoLinha", linhas_.DS_Cliente_Linha, "CODIGO_LINHA");
  RotuloAcima(NovoControle<TLabel>(this, dados, "Label1", "Linha"), dbCodigoLinha, 8, 8, 80);
  psqLinha = NovoControle<TSpeedButton>(this, dados, "psqLinha", "...");
  psqLinha->SetBounds(90, 24, 22, 21);
  dbLbDescricao = NovoControleDados<TDBText>(this, dados, "dbLbDescricao", linhas_.DS_Cliente_Linha, "DESCRICAO");
  dbLbDescricao->SetBounds(118, 27, 380, 15);
  dbLimiteProducao =
      NovoControleDados<TDBEdit>(this, dados, "dbLimiteProducao", linhas_.DS_Cliente_Linha, "LIMITE_DATA_PRODUCAO");
  RotuloAcima(NovoControle<TLabel>(this, dados, "Label2", "Dias máximo produção aceito"), dbLimiteProducao, 8, 52,
              180);

  GroupBox1 = NewChild<TGroupBox>(this, this, "GroupBox1");
  GroupBox1->SetCaption("Restrição SIF");
  GroupBox1->SetAlign(alClient);
  TPanel* botoes = Painel(this, GroupBox1, "pnlBotoesRestricao", alTop, 30);
  b_addRestricao = NovoControle<TSpeedButton>(this, botoes, "b_addRestricao", "&Adiciona");
  b_addRestricao->SetBounds(8, 4, 90, 22);
  b_ExcluiRestricao = NovoControle<TSpeedButton>(this, botoes, "b_ExcluiRestricao", "&Exclui");
  b_ExcluiRestricao->SetBounds(104, 4, 90, 22);
  cxGrid = NovoControle<TDBGrid>(this, GroupBox1, "cxGrid");
  cxGrid->SetAlign(alClient);
  // The grid works straight on the restrictions' data set, so typing in a cell puts that row in
  // edit or insert. PostaRestricaoPendente later settles a row left in that state.
  cxGrid->SetDataSource(linhas_.DS_RestricaoSIFCliente);
  NovaColuna(cxGrid, "CODIGO_SIF", "SIF não Permitido (Lista Negra)", 260);
  cxGrid->SetPopupMenu(PopupMenu2);
  // Restrictions are changed directly in the grid, so the inherited menu keeps its add and delete
  // entries and loses the modify one.
  Modifica1->SetVisible(false);
  Modifica1->SetEnabled(false);
  FirstTabField = dbCodigoLinha;

  psqLinha->OnClick = [this](TComponent* s) { psqLinhaClick(s); };
  // Both edits share the exit step and the F3 key, so leaving the production limit checks the line
  // code again as well.
  for (TDBEdit* e : {dbCodigoLinha, dbLimiteProducao}) {
    e->OnExit = [this](TComponent* s) { dbCodigoLinhaExit(s); };
    e->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
      // F3 goes through the button, and a disabled button switches the key off too.
      if (key == VK_F3 && psqLinha->Enabled()) psqLinha->Click();
    };
  }
  // Each button and its menu entry call the same handler. The handler tests the button's Enabled,
  // so disabling the button also blocks the menu entry.
  b_addRestricao->OnClick = [this](TComponent* s) { b_addRestricaoClick(s); };
  Adiciona1->OnClick = [this](TComponent* s) { b_addRestricaoClick(s); };
  b_ExcluiRestricao->OnClick = [this](TComponent* s) { b_ExcluiRestricaoClick(s); };
  Exclui1->OnClick = [this](TComponent* s) { b_ExcluiRestricaoClick(s); };
}

// The restrictions are read again for the line on show, after the base class has done its part, so
// rows read for a line shown earlier do not remain in the grid.
void TF_Entidade2_ClienteLinha::FormShow(TComponent* Sender) {
  TF_DetailGrid5::FormShow(Sender);
  TQuery* r = linhas_.Q_RestricaoSIFCliente;
  r->Close();
  r->ParamByName("ID_LINHA_CLIENTE")->SetValue(Linha()->FieldByName("ID_LINHA_CLIENTE")->Value());
  r->Open();
}

void TF_Entidade2_ClienteLinha::psqLinhaClick(TComponent*) {
  FocaControle(dbCodigoLinha);
  // The search offers the lines that have no stored row for this customer. If the register holds
  // 10, 20 and 30 and the customer already has 10 and 20, only 30 is listed.
  const Variant v = F_PesquisaGlobal5->Open(
      ComNumero("SELECT L.CODIGO_LINHA \"Linha\", L.DESCRICAO \"Descrição\" FROM KORVA_VEN.LINHA L "
                "WHERE NOT EXISTS (SELECT 1 FROM KORVA_VEN.LINHA_CLIENTE LC WHERE LC.SEQUENCIAL_LINHA = "
                "L.SEQUENCIAL_LINHA AND LC.CODIGO_CLIENTE = :CLIENTE) ORDER BY L.CODIGO_LINHA",
                ":CLIENTE", cliente_->codigo_cliente),
      1, 2, 3, pgWordSearch, "");
  // A null or empty answer means no line was chosen, and the record is left untouched, not even
  // put in edit.
  if (v.IsNull() || VarToStr(v).empty()) return;
  if (!EmEdicao(Linha())) Linha()->Edit();
  Linha()->FieldByName("CODIGO_LINHA")->SetAsString(VarToStr(v));
  // Setting the field from code does not fire the edit's OnExit, so the step is called by hand to
  // fill the description and the line's number.
  dbCodigoLinhaExit(dbCodigoLinha);
}

void TF_Entidade2_ClienteLinha::dbCodigoLinhaExit(TComponent*) {
  // Outside edit or insert the fields cannot be assigned, and there is no new code to check.
  if (!EmEdicao(Linha())) return;
  TField* codigo = Linha()->FieldByName("CODIGO_LINHA");
  TField* descricao = Linha()->FieldByName("DESCRICAO");
  // Erasing the code also clears the description and the stored number; otherwise the row would
  // still point to the line it had before.
  if (codigo->IsNull() || Trim(codigo->AsString()).empty()) {
    descricao->Clear();
    Linha()->FieldByName("SEQUENCIAL_LINHA")->Clear();
    return;
  }
  const Variant chave(codigo->AsString());
  // The description doubles as the test of existence: a null lookup becomes an empty string and is
  // refused further down. A registered line with a blank description is refused in the same way.
  descricao->SetAsString(VarToStr(PegaValorCampo("KORVA_VEN.LINHA", "DESCRICAO", "CODIGO_LINHA", "", chave)));
  const Variant seq = PegaValorCampo("KORVA_VEN.LINHA", "SEQUENCIAL_LINHA", "CODIGO_LINHA", "", chave);
  if (!seq.IsNull()) Linha()->FieldByName("SEQUENCIAL_LINHA")->SetValue(seq);
  if (descricao->AsString().empty()) {
    Adverte("Linha não cadastrada!");
    // The focus returns to the code before EAbort leaves the handler, so the user can correct it
    // at once. The exception also stops whatever called this step.
    FocaControle(dbCodigoLinha);
    throw EAbort();
  }
}

// A restriction refers to its line by ID_LINHA_CLIENTE, so the line is stored before its
// restrictions change. Going back to edit lets the user continue in the same dialog, and a line
// that is merely being browsed is not written.
void TF_Entidade2_ClienteLinha::GravaLinhaEmEdicao() {
  if (!EmEdicao(Linha())) return;
  Grava();
  Linha()->Edit();
}

void TF_Entidade2_ClienteLinha::b_addRestricaoClick(TComponent*) {
  if (!b_addRestricao->Enabled()) return;
  // The order matters: pending exit checks first, then the line, then the new restriction. An
  // exception in either of the first two steps means no restriction row is opened.
  ExecutaOnExit();
  GravaLinhaEmEdicao();
  Restricoes()->Insert();
  FocaControle(cxGrid);
}

void TF_Entidade2_ClienteLinha::b_ExcluiRestricaoClick(TComponent*) {
  if (!b_ExcluiRestricao->Enabled()) return;
  // Checked before the question, so the user is never asked to confirm deleting from an empty
  // list.
  if (Restricoes()->IsEmpty()) {
    Adverte("Não existe nenhum registro para ser excluído!");
    return;
  }
  // A restriction goes only when the user says so.
  if (MessageDlg("Deseja excluir registro?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
  // These steps come after the confirmation, so answering No neither stores the line nor touches
  // the restriction.
  ExecutaOnExit();
  GravaLinhaEmEdicao();
  Restricoes()->Delete();
}

// Settles a restriction still open in the grid. A new row with a blank code is cancelled, because
// posting it would raise the refusal in before_post. An existing row whose code was erased is
// posted on purpose and meets that refusal, so a blank never silently replaces a stored code.
void TF_Entidade2_ClienteLinha::PostaRestricaoPendente() {
  if (!EmEdicao(Restricoes())) return;
  TField* sif = Restricoes()->FieldByName("CODIGO_SIF");
  if (Restricoes()->State() == dsInsert && (sif->IsNull() || Trim(sif->AsString()).empty()))
    Restricoes()->Cancel();
  else
    Restricoes()->Post();
}

void TF_Entidade2_ClienteLinha::FormClose(TComponent* Sender, TCloseAction& Action) {
  // Runs before the base class closes the form. If the post is refused, the exception leaves this
  // method and the base step does not run.
  PostaRestricaoPendente();
  TF_DetailGrid5::FormClose(Sender, Action);
}

void TF_Entidade2_ClienteLinha::B_GravaClick(TComponent* Sender) {
  // The open restriction is settled before the base class stores the line, so a refused SIF code
  // stops the save as well.
  PostaRestricaoPendente();
  TF_DetailGrid5::B_GravaClick(Sender);
}
