// The postal-code register: list, edit form with the city lookup, listing.
#include "registry/entities/cep_cadastro.h"

#include <memory>

#include "core/dbhelpers/db_helpers.h"
#include "core/forms/declared_data_set.h"
#include "core/library/library_globals.h"
#include "core/lookup/f_pesquisa_global2.h"
#include "platform/db/unit_of_work.h"
#include "platform/forms/application.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/keys.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "registry/entities/form_parts.h"

namespace {

// Keeps the postal codes: a read-only list, an edit form that lives as long as the list, and a
// printed listing. The grid, the edit form and the report share the list's one query, so a record
// chosen in the grid is the one edited or deleted. Buttons on the list call the edit form, whose
// Grava and ExcluiCep write inside a unit of work and clear the cached changes after it commits.
// FormCreate must come before the buttons are used, because it makes the edit form.
const char* const kSqlCep =
    "SELECT * FROM (SELECT C.CEP, C.LOGRADOURO, C.CODIGO_CIDADE, CI.DESCRICAO CIDADE "
    "FROM KORVA_FIN.CEP C, KORVA_FIN.CIDADE CI WHERE CI.ID_CIDADE(+) = C.CODIGO_CIDADE)";

}  // namespace

// ---- edit form ----

TF_CepCadastroDetalhe::TF_CepCadastroDetalhe(TComponent* owner, TDataSource* fonte) : TF_DetailGrid2(owner) {
  SetName("F_CepCadastroDetalhe");
  SetCaption("Detalhes Cep");
  // A label above each field; the city's code, its look-up and its name in a row.
  SetWidth(470);
  SetHeight(215);
  TPanel* dados = Painel(this, this, "pnlDados", alClient);
  DBEdit1 = NovoControleDados<TDBEdit>(this, dados, "DBEdit1", fonte, "CEP");
  RotuloAcima(NovoControle<TLabel>(this, dados, "Label1", "Cep"), DBEdit1, 8, 8, 100);
  DBEdit2 = NovoControleDados<TDBEdit>(this, dados, "DBEdit2", fonte, "LOGRADOURO");
  RotuloAcima(NovoControle<TLabel>(this, dados, "Label2", "Logradouro"), DBEdit2, 8, 48, 450);
  DBEdit3 = NovoControleDados<TDBEdit>(this, dados, "DBEdit3", fonte, "CODIGO_CIDADE");
  RotuloAcima(NovoControle<TLabel>(this, dados, "Label3", "Cidade"), DBEdit3, 8, 88, 80);
  b_cep = NovoControle<TSpeedButton>(this, dados, "b_cep", "...");
  b_cep->SetBounds(90, 104, 22, 21);
  DBEdit4 = NovoControleDados<TDBEdit>(this, dados, "DBEdit4", fonte, "CIDADE");
  DBEdit4->SetBounds(116, 104, 342, 21);
  // The city's name comes from the join and is not in the write statements; it just follows the
  // code typed in DBEdit3.
  DBEdit4->SetReadOnly(true);
  DBEdit4->SetEnabled(false);

  b_cep->OnClick = [this](TComponent* s) { b_cepClick(s); };
  // Leaving the code refreshes the name beside it; F3 in the same field does what the "..." button
  // does.
  DBEdit3->OnExit = [this](TComponent* s) { DBEdit3Exit(s); };
  DBEdit3->OnKeyDown = [this](TComponent*, WORD& key, TShiftState) {
    if (key == VK_F3) b_cep->Click();
  };
}

void TF_CepCadastroDetalhe::FormShow(TComponent* Sender) {
  FirstTabField = DBEdit1;
  TF_DetailGrid2::FormShow(Sender);
}

// Puts the chosen city's code in the row and then has DBEdit3Exit fetch the name. A lookup closed
// without a choice returns null and leaves the row as it was.
void TF_CepCadastroDetalhe::b_cepClick(TComponent*) {
  if (DBEdit3->CanFocus()) SetActiveControl(DBEdit3);
  const Variant codigo = F_PesquisaGlobal2->Open(
      "select id_cidade \"Código\", descricao \"Descrição\", uf \"UF\" from korva_fin.cidade", 1, 2, 1,
      pgWordSearch);
  if (codigo.IsNull()) return;
  // A field can be set only while the row is being edited or inserted, and the button may be
  // pressed before the user has typed anything.
  if (!EmEdicao(MainTable)) MainTable->Edit();
  MainTable->FieldByName("CODIGO_CIDADE")->SetValue(codigo);
  // Setting the field from code is not an exit from the control, so the name would stay that of
  // the former city without this call.
  DBEdit3Exit(DBEdit3);
}

// Shows the name of the typed city. An empty code gives an empty name without a query, and an
// unknown code also just empties the name: the refusal comes in Grava.
void TF_CepCadastroDetalhe::DBEdit3Exit(TComponent*) {
  TField* codigo = MainTable->FieldByName("CODIGO_CIDADE");
  const Variant nome = codigo->IsNull() ? Variant::Null()
                                        : PegaValorCampo("KORVA_FIN.CIDADE", "DESCRICAO", "ID_CIDADE", "",
                                                         Variant(codigo->AsString()));
  // Leaving the field while merely browsing must not write to the row.
  if (!EmEdicao(MainTable)) return;
  MainTable->FieldByName("CIDADE")->SetValue(nome.IsNull() ? Variant::Null() : nome);
}

// Saves the row in two stages: the city check, which can stop with nothing written, then the post
// and the database write as one unit of work.
void TF_CepCadastroDetalhe::Grava() {
  // Runs before the check, so a value changed by an exit handler is checked too.
  ExecutaOnExit();
  if (EmEdicao(MainTable)) {
    TField* codigo = MainTable->FieldByName("CODIGO_CIDADE");
    // A row without a city is accepted; a code that finds no city is not. The check repeats the
    // lookup because DBEdit3Exit lets an unknown code pass.
    if (!codigo->IsNull() && PegaValorCampo("KORVA_FIN.CIDADE", "ID_CIDADE", "ID_CIDADE", "",
                                            Variant(codigo->AsString()))
                                 .IsNull()) {
      MessageDlg("Cidade não cadastrada!", mtError, {mbOK});
      if (DBEdit3->CanFocus()) SetActiveControl(DBEdit3);
      // Thrown before the unit of work opens, so the row stays in edit with what the user typed.
      throw EAbort();
    }
  }
  try {
    TUnitOfWork gravacao(*MainTable->Database());
    // Post moves the edit into the cached changes and ApplyUpdates sends those to the database, so
    // the order matters. OnCommit runs before the commit: if it throws, the commit is not reached.
    if (EmEdicao(MainTable)) MainTable->Post();
    MainTable->ApplyUpdates();
    OnCommit(0);
    gravacao.Commit();
  } catch (...) {
    try {
      MainTable->Edit();  // the user goes on with the row
    } catch (...) {
      // the save's own failure is the one to report
    }
    // Rethrows the save's exception, not one raised by Edit above, which the inner catch swallows.
    throw;
  }
  // Clears the cached changes once the database has accepted them. Done earlier, a failed save
  // would lose track of what is still to be written.
  MainTable->CommitUpdates();
}

// Deletes the current row after a confirmation. The caller has to make sure the query is open and
// not empty.
void TF_CepCadastroDetalhe::ExcluiCep(TQuery* tabela) {
  if (MessageDlg("Deseja excluir registro?", mtConfirmation, {mbYes, mbNo}) != mrYes) return;
  // The delete is called directly with the list's query, and the steps below work through
  // MainTable, so it is set first.
  MainTable = tabela;
  try {
    TUnitOfWork exclusao(*MainTable->Database());
    MainTable->Delete();
    MainTable->ApplyUpdates();
    OnCommit(1);
    exclusao.Commit();
  } catch (...) {
    // Drops the cached delete, so the row the database still has comes back to the list.
    MainTable->CancelUpdates();
    throw;
  }
  MainTable->CommitUpdates();
}

// ---- listing ----

TF_Relatorio_Cep::TF_Relatorio_Cep(TComponent* owner, TDataSet* dados) : TF_Relatorio_Default(owner) {
  SetName("F_Relatorio_Cep");
  QRLabel1->SetCaption("Cep");
  SetDataSet(dados);

  ColumnHeaderBand1 = new TQRBand(this, rbColumnHeader);
  ColumnHeaderBand1->SetName("ColumnHeaderBand1");
  ColumnHeaderBand1->SetHeight(7);
  // The shape belongs to the band, which is why the report keeps a plain pointer to it.
  auto linha = [&](const char* nome, double topo) {
    auto* s = new TQRShape(ColumnHeaderBand1);
    s->SetName(nome);
    s->SetShape(qrsHorLine);
    s->SetPenWidth(0.5);
    s->SetBounds(0, topo, 190, 1);
    return s;
  };
  auto titulo = [&](const char* nome, const char* texto, double esquerda) {
    auto* l = new TQRLabel(ColumnHeaderBand1);
    l->SetName(nome);
    l->SetCaption(texto);
    l->SetBounds(esquerda, 1.5, 40, 4);
    l->Font().Size = 8;
    l->Font().Bold = true;
    return l;
  };
  QRShapeCabecalho1 = linha("QRShapeCabecalho1", 0);
  QRLabelCep = titulo("QRLabelCep", "Cep", 2);
  QRLabelCidade = titulo("QRLabelCidade", "Cidade", 30);
  // The titles start at 1.5 and are 4 high, so this line at 5.5 closes right under them, inside
  // the band's height of 7.
  QRShapeCabecalho2 = linha("QRShapeCabecalho2", 5.5);

  DetailBand1 = new TQRBand(this, rbDetail);
  DetailBand1->SetName("DetailBand1");
  DetailBand1->SetHeight(4.5);
  auto dado = [&](const char* nome, const char* campo, double esquerda, double largura) {
    auto* t = new TQRDBText(DetailBand1);
    t->SetName(nome);
    t->SetDataSet(dados);
    t->SetDataField(campo);
    // With a fixed width a long value can't run into the next column: the code takes 2 to 28 and
    // the city 30 to 180, within the 190 of the header's lines. The left edges 2 and 30 must match
    // those of the titles.
    t->SetAutoSize(false);
    t->SetBounds(esquerda, 0.5, largura, 3.5);
    t->Font().Size = 8;
    return t;
  };
  QRDBTextCep = dado("QRDBTextCep", "CEP", 2, 26);
  QRDBTextCidade = dado("QRDBTextCidade", "CIDADE", 30, 150);
}

// ---- list ----

TF_CepCadastro::TF_CepCadastro(TComponent* owner) : TF_EntryGrid2(owner) {
  SetName("F_CepCadastro");
  SetCaption("Cep");
  // The postal code itself may change: the row is the one of the old code.
  const TDeclaredDataSet cep = DeclareDataSet(
      this, {.query_name = "Q_Cep",
             .update_name = "Upd_Cep",
             .source_name = "DS_Cep",
             .select = kSqlCep,
             .write = {.insert = "INSERT INTO KORVA_FIN.CEP (CEP, LOGRADOURO, CODIGO_CIDADE) "
                                 "VALUES (:CEP, :LOGRADOURO, :CODIGO_CIDADE)",
                       .modify = "UPDATE KORVA_FIN.CEP SET CEP = :CEP, LOGRADOURO = :LOGRADOURO, "
                                 "CODIGO_CIDADE = :CODIGO_CIDADE WHERE CEP = :OLD_CEP",
                       .remove = "DELETE FROM KORVA_FIN.CEP WHERE CEP = :OLD_CEP"},
             .key = "CEP"});
  Q_Cep = cep.query;
  DS_Cep = cep.source;
  // Set before FormShow opens the query, since the mask is applied at each open.
  Q_Cep->AfterOpen = [this](TDataSet* d) { Q_CepAfterOpen(d); };

  SetWidth(640);
  SetHeight(440);
  DBGrid1 = NovoControle<TDBGrid>(this, this, "DBGrid1");
  DBGrid1->SetAlign(alClient);
  DBGrid1->SetDataSource(DS_Cep);
  DBGrid1->SetReadOnly(true);
  NovaColuna(DBGrid1, "CEP", "Cep", 90);
  NovaColuna(DBGrid1, "LOGRADOURO", "Logradouro", 330);
  NovaColuna(DBGrid1, "CIDADE", "Cidade", 180);
  DBGrid1->OnTitleClick = [this](TColumn* c) { OnCliqueTitulo(c); };
  DBGrid1->OnDblClick = [this](TComponent* s) { B_Altera->Click(); (void)s; };
  B_Novo->OnClick = [this](TComponent* s) { B_NovoClick(s); };
  B_Print->SetEnabled(true);
}

// Called here because in a base destructor virtual calls no longer reach this class, and
// FormDestroy has an override that frees the edit form.
TF_CepCadastro::~TF_CepCadastro() { BeforeDestruction(); }

void TF_CepCadastro::FormCreate(TComponent* Sender) {
  TF_EntryGrid2::FormCreate(Sender);
  MainTable = Q_Cep;
  // Made once and reused by insert, edit and delete. It needs DS_Cep, which the constructor has
  // already declared.
  F_CepCadastroDetalhe = NewForm<TF_CepCadastroDetalhe>(this, DS_Cep);
}

void TF_CepCadastro::FormShow(TComponent* Sender) {
  TF_EntryGrid2::FormShow(Sender);
  // Closing first forces a fresh read each time the list is shown.
  Q_Cep->Close();
  Q_Cep->Open();
}

void TF_CepCadastro::FormDestroy(TComponent* Sender) {
  TF_EntryGrid2::FormDestroy(Sender);
  if (F_CepCadastroDetalhe) F_CepCadastroDetalhe->Free();
  // Cleared so that a second FormDestroy finds nothing to free.
  F_CepCadastroDetalhe = nullptr;
}

void TF_CepCadastro::Q_CepAfterOpen(TDataSet* DataSet) {
  // The mask takes five digits, a fixed hyphen and three digits, as in 01234-567. The 1 keeps the
  // hyphen in the value, so it is part of the stored code; the underscore marks the blanks still
  // to fill.
  DataSet->FieldByName("CEP")->SetEditMask("00000\\-000;1;_");
}

void TF_CepCadastro::B_NovoClick(TComponent*) {
  if (NO_Insert) return;
  F_CepCadastroDetalhe->NovoRegistro(Q_Cep);
}

void TF_CepCadastro::B_AlteraClick(TComponent*) {
  // The query is tested for being open before it is asked for its rows.
  if (!Q_Cep->Active() || Q_Cep->IsEmpty()) return;
  F_CepCadastroDetalhe->AlteraRegistro(Q_Cep);
}

void TF_CepCadastro::B_ExcluiClick(TComponent*) {
  if (NO_Delete || !Q_Cep->Active() || Q_Cep->IsEmpty()) return;
  F_CepCadastroDetalhe->ExcluiCep(Q_Cep);
}

void TF_CepCadastro::B_PrintClick(TComponent* Sender) {
  // The base's print runs first: without a grid of its own it prints nothing.
  Grid = nullptr;
  TF_EntryGrid2::B_PrintClick(Sender);
  // Prints from the list's own query, so the report shows the rows the list holds; it is freed
  // when the preview returns.
  auto relatorio = std::make_unique<TF_Relatorio_Cep>(this, Q_Cep);
  relatorio->Preview();
}

void AbreCadastroCep() {
  TApplication* app = LibraryApplication();
  auto* form = NewForm<TF_CepCadastro>(app);
  // Frees the list when the modal window closes, also if ShowModal throws.
  const FreedForm<TF_CepCadastro> guarda(form);
  form->ShowModal();
}
