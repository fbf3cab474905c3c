// Editing a TQuery: refused without a way to write, written at once through
// a TUpdateSQL, or kept in the cache and applied all-or-nothing.
#include "tests/db/components_fixture.h"

namespace {

// The query is left closed and without an update object, so that each test can choose how changes
// are written before it opens the query.
class UpdatesTest : public ComponentsTest {
 protected:
  void SetUp() override {
    ComponentsTest::SetUp();
    if (IsSkipped()) return;
    SeedItems();
    query_ = MakeQuery("Q_Itens", "SELECT ID, NOME, PRECO FROM KORVA.ITEM ORDER BY ID");
    update_ = std::make_unique<TUpdateSQL>();
    update_->SetName("UPD_Itens");
    // A plain parameter takes the field's new value and an OLD_ one the value as read. That lets
    // the statement change the key itself: with ID going from 1 to 21, it sets 21 where ID is 1.
    update_->ModifySQL().SetText(
        "UPDATE KORVA.ITEM SET ID = :ID, NOME = :NOME, PRECO = :PRECO WHERE ID = :OLD_ID");
    // Only the insert carries a tag, which the failure test looks for in the error message.
    update_->InsertSQL().SetText(
        "/*PRG#77*/ INSERT INTO KORVA.ITEM (ID, NOME, PRECO) VALUES (:ID, :NOME, :PRECO)");
    update_->DeleteSQL().SetText("DELETE FROM KORVA.ITEM WHERE ID = :OLD_ID");
  }

  // Reads the table through a new query, so it shows what was really written, while Rows(*query_)
  // shows the edited result. The two also differ in order: this one sorts by ID, the edited result
  // keeps rows where they were placed.
  std::string TableRows() {
    auto q = MakeQuery("Q_Tabela", "SELECT ID, NOME FROM KORVA.ITEM ORDER BY ID");
    q->Open();
    return Rows(*q);
  }

  std::unique_ptr<TQuery> query_;
  // The fixture owns the update object; tests hand the query only a plain pointer to it.
  std::unique_ptr<TUpdateSQL> update_;
};

TEST_P(UpdatesTest, WithoutCacheOrUpdateObjectPostIsRefused) {
  query_->Open();
  query_->Edit();
  query_->FieldByName("NOME")->SetAsString("Maminha");
  // Edit and field changes are allowed; the refusal comes at Post, when there is nowhere to write.
  // The query stays in dsEdit, so the caller must still Cancel to get the row as read.
  EXPECT_EQ(MessageOf<EDatabaseError>([&] { query_->Post(); }), "Q_Itens: consulta somente leitura");
  EXPECT_EQ(query_->State(), dsEdit);
  query_->Cancel();
  EXPECT_EQ(query_->FieldByName("NOME")->AsString(), "Picanha");
  EXPECT_EQ(TableRows(), "1:Picanha,2:Alcatra,3:Costela");
}

TEST_P(UpdatesTest, WithUpdateObjectPostAndDeleteWriteAtOnce) {
  query_->SetUpdateObject(update_.get());
  query_->Open();
  query_->Edit();
  query_->FieldByName("ID")->SetAsInteger(11);  // the key itself: :OLD_ID finds the row
  query_->FieldByName("NOME")->SetAsString("Maminha");
  // Runs the ModifySQL with :ID = 11 and :OLD_ID = 1.
  query_->Post();
  EXPECT_EQ(TableRows(), "2:Alcatra,3:Costela,11:Maminha");
  // If the old value stayed 1, the next edit of this row would search the table for a key that no
  // longer exists.
  EXPECT_EQ(query_->FieldByName("ID")->OldValue().AsInteger(), 11) << "the written row is the new original";

  query_->Locate("ID", 2);
  query_->Delete();
  EXPECT_EQ(TableRows(), "3:Costela,11:Maminha");
  // The changed row keeps its first place in the open result, although the table sorted by ID
  // lists 11 last.
  EXPECT_EQ(Rows(*query_), "11:Maminha,3:Costela");

  query_->Append();
  query_->FieldByName("ID")->SetAsInteger(4);
  query_->FieldByName("NOME")->SetAsString("Cupim");
  query_->Post();
  EXPECT_EQ(TableRows(), "3:Costela,4:Cupim,11:Maminha");

  // A write that changes no row fails and leaves the edit open.
  Exec("DELETE FROM KORVA.ITEM WHERE ID = 3");
  // The row was deleted from the table by another query, but this result still holds it. Locate
  // therefore finds it, and the update then matches no row.
  query_->Locate("ID", 3);
  query_->Edit();
  query_->FieldByName("NOME")->SetAsString("Fraldinha");
  std::string message = MessageOf<EDatabaseError>([&] { query_->Post(); });
  EXPECT_NE(message.find("Q_Itens"), std::string::npos) << message;
  EXPECT_EQ(query_->State(), dsEdit);
}

TEST_P(UpdatesTest, CachedUpdatesApplyInsertModifyDeleteWithOldValues) {
  query_->SetCachedUpdates(true);
  query_->SetUpdateObject(update_.get());
  query_->Open();

  query_->Edit();
  query_->FieldByName("ID")->SetAsInteger(21);
  query_->FieldByName("NOME")->SetAsString("Picanha Maturada");
  query_->Post();
  EXPECT_EQ(query_->UpdateStatus(), usModified);
  EXPECT_EQ(query_->FieldByName("ID")->OldValue().AsInteger(), 1);
  EXPECT_EQ(query_->FieldByName("ID")->NewValue().AsInteger(), 21);

  // The delete of 2 comes before the insert of a new 2. Applying the insert first would hit the
  // primary key still held by Alcatra.
  query_->Locate("ID", 2);
  query_->Delete();
  query_->Append();
  query_->FieldByName("ID")->SetAsInteger(2);  // the deleted key again: changes apply in the order made
  query_->FieldByName("NOME")->SetAsString("Alcatra Nova");
  query_->Post();
  EXPECT_EQ(query_->UpdateStatus(), usInserted);

  EXPECT_TRUE(query_->UpdatesPending());
  EXPECT_EQ(TableRows(), "1:Picanha,2:Alcatra,3:Costela") << "nothing written before ApplyUpdates";
  // The cached result already shows all three changes while the table shows none. The appended row
  // stands last because it was added at the end, whatever its ID.
  EXPECT_EQ(Rows(*query_), "21:Picanha Maturada,3:Costela,2:Alcatra Nova");

  query_->ApplyUpdates();
  EXPECT_EQ(TableRows(), "2:Alcatra Nova,3:Costela,21:Picanha Maturada");
  // ApplyUpdates writes the rows; after CommitUpdates nothing is pending and the values written
  // are the new originals, so the old value of ID becomes 21.
  query_->CommitUpdates();
  EXPECT_FALSE(query_->UpdatesPending());
  query_->First();
  EXPECT_EQ(query_->UpdateStatus(), usUnmodified);
  EXPECT_EQ(query_->FieldByName("ID")->OldValue().AsInteger(), 21);
}

TEST_P(UpdatesTest, FailingStatementRollsBackEverythingAndKeepsTheCache) {
  query_->SetCachedUpdates(true);
  query_->SetUpdateObject(update_.get());
  query_->Open();
  // A valid change goes first on purpose: its update has already run when the insert fails, so
  // there is something to roll back.
  query_->Edit();
  query_->FieldByName("NOME")->SetAsString("Primeira");
  query_->Post();
  query_->Append();
  query_->FieldByName("ID")->SetAsInteger(3);  // duplicate key: the insert fails
  query_->FieldByName("NOME")->SetAsString("Duplicada");
  query_->Post();

  // The second pass uses the same cache as the first, which works only because a failed
  // ApplyUpdates discards nothing.
  for (bool in_transaction : {false, true}) {
    SCOPED_TRACE(in_transaction ? "inside a transaction" : "outside a transaction");
    if (in_transaction) database_->StartTransaction();
    try {
      query_->ApplyUpdates();
      FAIL() << "applied a duplicate key";
    } catch (const EDatabaseError& e) {
      EXPECT_NE(e.Message.find("ORA-00001"), std::string::npos) << e.Message;
      EXPECT_NE(e.Message.find("\nOrigem do erro: Q_Itens /*PRG#77*/"), std::string::npos)
          << e.Message;
    }
    // ApplyUpdates must leave the transaction state as it found it: none left open when the caller
    // had none, and the caller's own still open when there was one.
    EXPECT_EQ(database_->InTransaction(), in_transaction);
    // The caller commits after the failure, and the table is still unchanged. The first update was
    // therefore undone within the caller's transaction and not merely left for the caller to roll
    // back.
    if (in_transaction) database_->Commit();
    EXPECT_EQ(TableRows(), "1:Picanha,2:Alcatra,3:Costela");
    EXPECT_TRUE(query_->UpdatesPending());
    EXPECT_EQ(Rows(*query_), "1:Primeira,2:Alcatra,3:Costela,3:Duplicada");
  }

  // Fixing the row lets the same cache apply.
  query_->Last();
  // The cursor is on the duplicate, which was appended last. Changing its ID to 30 leaves it a
  // pending insert, and the earlier change to row 1 is applied along with it.
  query_->Edit();
  query_->FieldByName("ID")->SetAsInteger(30);
  query_->Post();
  query_->ApplyUpdates();
  query_->CommitUpdates();
  EXPECT_EQ(TableRows(), "1:Primeira,2:Alcatra,3:Costela,30:Duplicada");
}

TEST_P(UpdatesTest, UpdateErrorHandlerActions) {
  struct Case {
    int line;
    TUpdateAction action;
    bool raises_database_error;
    bool raises_abort;
    std::string table_after;
  };
  // uaSkip passes over the failed row and goes on, so item 9 is written. uaFail raises the
  // database error and uaAbort raises EAbort; both leave the table as it was.
  std::vector<Case> cases = {
      {__LINE__, uaSkip, false, false, "1:Picanha,2:Alcatra,3:Costela,9:Nova"},
      {__LINE__, uaFail, true, false, "1:Picanha,2:Alcatra,3:Costela"},
      {__LINE__, uaAbort, false, true, "1:Picanha,2:Alcatra,3:Costela"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line));
    // The skip case writes item 9, so without a new start the later cases would find it in their
    // table.
    SetUp();  // fresh database and query
    query_->SetCachedUpdates(true);
    query_->SetUpdateObject(update_.get());
    query_->Open();
    query_->Append();
    query_->FieldByName("ID")->SetAsInteger(2);  // fails
    query_->Post();
    query_->Append();
    query_->FieldByName("ID")->SetAsInteger(9);
    query_->FieldByName("NOME")->SetAsString("Nova");
    query_->Post();
    std::vector<std::string> seen;
    // The handler answers through the action argument, and the dataset it receives stands on the
    // row that failed, which is how the ID can be read.
    query_->OnUpdateError = [&](TDataSet* ds, EDatabaseError& e, TUpdateKind kind, TUpdateAction& action) {
      seen.push_back(ds->FieldByName("ID")->AsString() + (kind == ukInsert ? " insert" : " other"));
      action = c.action;
    };
    bool database_error = false, aborted = false;
    try {
      query_->ApplyUpdates();
    } catch (const EDatabaseError&) {
      database_error = true;
    } catch (const EAbort&) {
      aborted = true;
    }
    EXPECT_EQ(database_error, c.raises_database_error);
    EXPECT_EQ(aborted, c.raises_abort);
    // One call is expected in every case: after a skip the insert of 9 succeeds, and after a
    // failure or abort it is not tried.
    EXPECT_EQ(seen, std::vector<std::string>{"2 insert"});
    EXPECT_EQ(TableRows(), c.table_after);
  }
}

// A handler for each cached row replaces the automatic write and reports through action what
// became of it: uaApplied for a row it wrote itself, uaSkip for one to leave alone.
TEST_P(UpdatesTest, OnUpdateRecordWritesInsteadOfTheUpdateObject) {
  query_->SetCachedUpdates(true);
  query_->SetUpdateObject(update_.get());
  query_->Open();
  std::vector<std::string> calls;
  query_->OnUpdateRecord = [&](TDataSet* ds, TUpdateKind kind, TUpdateAction& action) {
    // The kind is logged as its number, 0 for a modified row and 2 for a deleted one. The deleted
    // row's fields can still be read here, giving "2:2:Alcatra".
    calls.push_back(std::to_string(kind) + ":" + ds->FieldByName("ID")->AsString() + ":" +
                    ds->FieldByName("NOME")->OldValue().AsString());
    if (kind == ukDelete) {
      action = uaSkip;  // keeps the row in the table
      return;
    }
    // Runs the update object's statement for the row being handled. Without this call nothing
    // would be written, although the action says the row was applied.
    update_->Apply(kind);
    action = uaApplied;
  };
  query_->Edit();
  query_->FieldByName("NOME")->SetAsString("Picanha Nobre");
  query_->Post();
  query_->Next();
  query_->Delete();
  query_->ApplyUpdates();
  EXPECT_EQ(calls, (std::vector<std::string>{"0:1:Picanha", "2:2:Alcatra"}));
  // Alcatra is still in the table because its delete was skipped.
  EXPECT_EQ(TableRows(), "1:Picanha Nobre,2:Alcatra,3:Costela");
}

TEST_P(UpdatesTest, CancelUpdatesAndRevertRecordRestoreTheRowsRead) {
  query_->SetCachedUpdates(true);
  query_->Open();
  for (const char* nome : {"W", "X"}) {  // a second change keeps the row read as the old values
    query_->Edit();
    query_->FieldByName("NOME")->SetAsString(nome);
    query_->Post();
  }
  EXPECT_EQ(query_->FieldByName("NOME")->OldValue().AsString(), "Picanha");
  query_->Next();
  query_->Edit();
  query_->FieldByName("NOME")->SetAsString("Y");
  query_->Post();
  // Reverts the current row only: row 2 is Alcatra again while row 1 keeps its pending "X".
  query_->RevertRecord();
  EXPECT_EQ(Rows(*query_), "1:X,2:Alcatra,3:Costela");
  EXPECT_EQ(query_->FieldByName("NOME")->OldValue().AsString(), "Alcatra");
  query_->Last();
  query_->Delete();
  query_->Append();
  query_->FieldByName("ID")->SetAsInteger(8);
  query_->FieldByName("NOME")->SetAsString("Z");
  query_->Post();
  EXPECT_EQ(Rows(*query_), "1:X,2:Alcatra,8:Z");
  // One modified, one deleted and one inserted row are pending here. Cancelling restores Picanha,
  // brings Costela back and removes item 8.
  query_->CancelUpdates();
  EXPECT_EQ(Rows(*query_), "1:Picanha,2:Alcatra,3:Costela");
  EXPECT_FALSE(query_->UpdatesPending());
}

TEST_P(UpdatesTest, ScrollingPostsThePendingEdit) {
  query_->SetCachedUpdates(true);
  query_->Open();
  query_->Edit();
  query_->FieldByName("NOME")->SetAsString("Picanha Nobre");
  // Moving away while editing posts the change first, so no explicit Post is needed and the cursor
  // still arrives on row 2.
  query_->Next();
  EXPECT_EQ(query_->State(), dsBrowse);
  EXPECT_EQ(query_->FieldByName("ID")->AsInteger(), 2);
  query_->Prior();
  EXPECT_EQ(query_->FieldByName("NOME")->AsString(), "Picanha Nobre");
  EXPECT_EQ(query_->UpdateStatus(), usModified);

  // An edit with no change is dropped, not posted.
  query_->Next();
  // This edit assigns no field, so scrolling away must not mark the row as modified; otherwise
  // ApplyUpdates would have a change to write for it.
  query_->Edit();
  query_->Next();
  query_->Prior();
  EXPECT_EQ(query_->UpdateStatus(), usUnmodified);
}

TEST_P(UpdatesTest, DataSourceTellsStateAndDataChanges) {
  query_->SetCachedUpdates(true);
  TDataSource ds;
  ds.SetDataSet(query_.get());
  std::vector<std::string> seen;
  ds.OnStateChange = [&](TDataSource* s) { seen.push_back("state " + std::to_string(s->State())); };
  // A null field means that the record as a whole changed, and a field means that only its value
  // did.
  ds.OnDataChange = [&](TDataSource*, TField* f) { seen.push_back(f ? "field " + f->FieldName() : "data"); };
  query_->Open();
  // Drops the events fired by Open, so the list below holds only those of the edit.
  seen.clear();
  ds.Edit();  // AutoEdit
  EXPECT_EQ(query_->State(), dsEdit);
  query_->FieldByName("NOME")->SetAsString("X");
  query_->Post();
  // State 2 is dsEdit and state 1 is dsBrowse. Each change of state is followed by a notice for
  // the whole record, and the assignment between them names its field.
  EXPECT_EQ(seen, (std::vector<std::string>{"state 2", "data", "field NOME", "state 1", "data"}));

  // With AutoEdit off, Edit on the source does nothing and raises nothing; the query stays in
  // browse.
  ds.SetAutoEdit(false);
  ds.Edit();
  EXPECT_EQ(query_->State(), dsBrowse);
  // A disabled source passes on no events and reports dsInactive, though the query behind it is
  // still open.
  ds.SetEnabled(false);
  seen.clear();
  query_->Next();
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(ds.State(), dsInactive);

  // Destroying the query fires no event and leaves the source empty.
  ds.SetEnabled(true);
  bool closed_event = false;
  query_->AfterClose = [&](TDataSet*) { closed_event = true; };
  // The source was given only a plain pointer, so destroying the query has to clear it there, or
  // DataSet() would point to a destroyed object.
  query_.reset();
  EXPECT_FALSE(closed_event);
  EXPECT_EQ(ds.DataSet(), nullptr);
}

// Statements made only of a comment let a form edit rows that are never written. ApplyUpdates
// accepts them without the error that a real update changing no row would raise.
TEST_P(UpdatesTest, CommentOnlyStatementsEditInMemory) {
  query_->SetCachedUpdates(true);
  TUpdateSQL memory_only;
  memory_only.ModifySQL().SetText("/* inserido para permitir alterar */");
  memory_only.InsertSQL().SetText("/* inserido para permitir inserir */");
  memory_only.DeleteSQL().SetText("/* inserido para permitir excluir */");
  query_->SetUpdateObject(&memory_only);
  query_->Open();
  query_->Edit();
  query_->FieldByName("NOME")->SetAsString("Só na memória");
  query_->Post();
  query_->ApplyUpdates();
  query_->CommitUpdates();
  // After CommitUpdates the edit lives on in the open result, while the table keeps the original
  // name.
  EXPECT_EQ(Rows(*query_), "1:Só na memória,2:Alcatra,3:Costela");
  EXPECT_EQ(TableRows(), "1:Picanha,2:Alcatra,3:Costela");
}

TEST_P(UpdatesTest, EditingEventsAndInsertPosition) {
  query_->SetCachedUpdates(true);
  query_->Open();
  std::vector<std::string> events;
  query_->BeforeInsert = [&](TDataSet*) { events.push_back("BeforeInsert"); };
  // Runs for Insert and Append alike and fills in a starting price. Such values leave Modified()
  // false, so a new row counts as changed only once something else is assigned.
  query_->OnNewRecord = [&](TDataSet* ds) {
    events.push_back("OnNewRecord");
    ds->FieldByName("PRECO")->SetAsFloat(1.0);
  };
  query_->BeforePost = [&](TDataSet*) { events.push_back("BeforePost"); };
  query_->AfterPost = [&](TDataSet*) { events.push_back("AfterPost"); };
  query_->BeforeCancel = [&](TDataSet*) { events.push_back("BeforeCancel"); };
  query_->Next();
  query_->Insert();  // before the current row
  EXPECT_EQ(query_->State(), dsInsert);
  EXPECT_EQ(query_->FieldByName("PRECO")->AsFloat(), 1.0);
  EXPECT_FALSE(query_->Modified()) << "OnNewRecord's values do not count as a change";
  query_->FieldByName("ID")->SetAsInteger(5);
  query_->FieldByName("NOME")->SetAsString("Nova");
  query_->Post();
  query_->Append();
  query_->Cancel();
  // The cancelled append fires neither post event, and BeforeInsert comes before OnNewRecord both
  // times.
  EXPECT_EQ(events, (std::vector<std::string>{"BeforeInsert", "OnNewRecord", "BeforePost", "AfterPost",
                                              "BeforeInsert", "OnNewRecord", "BeforeCancel"}));
  // Insert was called on row 2, so the new item 5 stands between 1 and 2.
  EXPECT_EQ(Rows(*query_), "1:Picanha,5:Nova,2:Alcatra,3:Costela");

  // A required field left empty stops Post and keeps the insert open.
  query_->FieldByName("NOME")->SetRequired(true);
  query_->Append();
  query_->FieldByName("ID")->SetAsInteger(6);
  std::string message = MessageOf<EDatabaseError>([&] { query_->Post(); });
  // The message must name the empty field, so that the user can tell what to fill in.
  EXPECT_NE(message.find("NOME"), std::string::npos) << message;
  EXPECT_EQ(query_->State(), dsInsert);
}

}  // namespace

// Runs the suite once for each engine in kEngines; the tests inherited code from ComponentsTest
// but are registered under their own suite name.
INSTANTIATE_TEST_SUITE_P(Engines, UpdatesTest, engines::kEngines, engines::EngineCaseName);
