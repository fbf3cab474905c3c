// DBSync and LibExit: the hand-over rows become Database1's parameters, the
// language follows "LANGUAGE", Database1 stays bound to the host's handle,
// "Data_Base" is the library's own, the data sets open on Database1 close
// before it is bound again, and LibExit frees the globals once.
#include <memory>
#include <vector>

#include "library_fixture.h"
#include "platform/db/query.h"

namespace {

struct Row {
  std::string name;
  Variant value;
  // Written to n_value; the parameters are added in ascending order of it, not in the order the
  // rows were inserted.
  double order;
};

struct HandOverCase {
  int line;
  std::vector<Row> rows;
  std::string params_text;  // Database1's parameters afterwards
  int language;
  int64_t rows_left;        // hand-over rows the library must not consume
};

TEST_F(PluginLibraryTest, DBSyncTakesTheHandOverRows) {
  // Only names beginning with "*BDE*" in upper case are taken, and each "*BDE*" inside them is
  // removed, so "*BDE*A*BDE*B" becomes "AB". In the first case the orders 1, 2, 3 put USER NAME
  // before LANGUAGE and SERVER NAME. A null value gives "NULO=". A language that is missing, not a
  // number or outside 1 to 3 becomes 1.
  const std::vector<HandOverCase> cases = {
      {__LINE__,
       {{"*BDE*SERVER NAME", "srv", 3}, {"*BDE*USER NAME", "joao", 1}, {"*BDE*LANGUAGE", "2", 2}},
       "USER NAME=joao\r\nLANGUAGE=2\r\nSERVER NAME=srv\r\n", 2, 0},
      {__LINE__, {{"*BDE*A*BDE*B", "x", 1}}, "AB=x\r\n", 1, 0},
      {__LINE__, {{"X*BDE*NOT", "no", 1}, {"*BDE*YES", "y", 2}}, "YES=y\r\n", 1, 1},
      {__LINE__, {{"*BDE*NULO", Variant::Null(), 1}}, "NULO=\r\n", 1, 0},
      {__LINE__, {{"*bde*minusculo", "m", 1}}, "", 1, 1},
      {__LINE__, {{"*BDE*LANGUAGE", "3", 1}}, "LANGUAGE=3\r\n", 3, 0},
      {__LINE__, {{"*BDE*LANGUAGE", "abc", 1}}, "LANGUAGE=abc\r\n", 1, 0},
      {__LINE__, {{"*BDE*LANGUAGE", "7", 1}}, "LANGUAGE=7\r\n", 1, 0},
      {__LINE__, {{"*BDE*USER NAME", "u", 1}}, "USER NAME=u\r\n", 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("case at line " + std::to_string(c.line));
    // Rows the library leaves behind, such as "X*BDE*NOT", would otherwise count in the next
    // case's rows_left.
    Run("delete korva.korva_session");
    for (const auto& r : c.rows) HandOver(r.name, r.value, r.order);
    DBSync(nullptr, host.get(), nullptr);
    TDatabase* database = DataModule_Library->Database1;
    EXPECT_EQ(c.params_text, database->Params().Text());
    // The data module lives through the whole loop. The "abc" case follows the one that set
    // language 3, so its 1 shows a reset and not a value that was never changed.
    EXPECT_EQ(c.language, DataModule_Library->siLangDispatcher_Main->ActiveLanguage());
    EXPECT_EQ(host.get(), database->Handle());
    EXPECT_EQ(c.rows_left, Count("select count(*) from korva.korva_session"));
  }
}

// The first call consumes the rows, so the second finds none. It must not keep the earlier values:
// the parameters end empty and the language returns to 1.
TEST_F(PluginLibraryTest, SecondDBSyncWithoutRowsEmptiesParamsAndKeepsTheBinding) {
  HandOver("*BDE*LANGUAGE", "3", 1);
  HandOver("*BDE*USER NAME", "joao", 2);
  DBSync(nullptr, host.get(), nullptr);
  // Makes sure the language really left its initial 1; without this the check for 1 below would
  // prove nothing.
  ASSERT_EQ(3, DataModule_Library->siLangDispatcher_Main->ActiveLanguage());

  DBSync(nullptr, host.get(), nullptr);
  TDatabase* database = DataModule_Library->Database1;
  EXPECT_EQ(0, database->Params().Count());
  EXPECT_EQ(1, DataModule_Library->siLangDispatcher_Main->ActiveLanguage());
  EXPECT_EQ(host.get(), database->Handle());
  EXPECT_TRUE(LibraryApplication()->HandleAllocated());
}

TEST_F(PluginLibraryTest, FailingHandOverLeavesDatabaseBoundWithItsParams) {
  DBSync(nullptr, host.get(), nullptr);
  DataModule_Library->Database1->Params().SetText("ANTES=1");
  // Runs directly on the engine, without the Oracle translation Run uses, and takes away the table
  // behind korva.korva_session so that reading the rows fails.
  host->Execute("DROP TABLE temp.\"KORVA.KORVA_SESSION\"", {});
  try {
    DBSync(nullptr, host.get(), nullptr);
    FAIL() << "DBSync did not fail";
  } catch (const EDatabaseError& e) {
    // ORA-00942 is Oracle's code for a table or view that does not exist.
    EXPECT_NE(std::string::npos, e.Message.find("ORA-00942")) << e.Message;
  }
  EXPECT_EQ(host.get(), DataModule_Library->Database1->Handle());
  // The old parameters survive the failure, so they may be replaced only after the rows have been
  // read.
  EXPECT_EQ("ANTES=1\r\n", DataModule_Library->Database1->Params().Text());
}

TEST_F(PluginLibraryTest, DataBaseIsTheLibrarysOwn) {
  TDatabase host_side;  // the host's own "Data_Base" in the process's session
  host_side.SetDatabaseName("Data_Base");
  DBSync(nullptr, host.get(), nullptr);
  // The same name gives two databases: the process's session finds the host's here, and within the
  // TLibraryScope below the lookup finds Database1.
  EXPECT_EQ(&host_side, Session().FindDatabase("Data_Base"));
  TLibraryScope scope;
  EXPECT_EQ(DataModule_Library->Database1, Session().FindDatabase("Data_Base"));
  TQuery query;
  query.SetDatabaseName("Data_Base");
  query.SQL().Add("select 1 um from dual");
  query.Open();
  // The query was created inside the scope, so its database name resolves to Database1 and,
  // through it, to the host's connection.
  EXPECT_EQ(host.get(), query.Database()->Handle());
}

TEST_F(PluginLibraryTest, DBSyncClosesTheDataSetsOpenOnDatabase1) {
  DBSync(nullptr, host.get(), nullptr);
  TLibraryScope scope;
  TDatabase* database = DataModule_Library->Database1;
  TQuery rows, closed;
  // Held on the heap so that it can be destroyed while still open, ahead of the other two queries.
  auto freed = std::make_unique<TQuery>();
  for (TQuery* query : {&rows, &closed, freed.get()}) {
    query->SetDatabaseName("Data_Base");
    query->SQL().Add("select user as usuario from dual");
    query->Open();
  }
  closed.Close();
  int close_events = 0;
  // Counts the closing done by DBSync, which must fire the event exactly once, as an ordinary
  // close does.
  rows.AfterClose = [&](TDataSet*) { ++close_events; };
  freed.reset();  // a query freed while open leaves the list too
  // Of the three opened queries, one left the list on Close and one on destruction, so only `rows`
  // remains.
  ASSERT_EQ(1, database->DataSetCount());
  EXPECT_EQ(&rows, database->DataSets(0));

  // Bound to another session: the rows read in the old one are gone.
  dbside::CreateUser(*host, "MARIA", "segredo1");
  auto other = db::OpenConnection({{"PATH", DatabasePath()}, {"USER NAME", "MARIA"},
                                   {"PASSWORD", "segredo1"}});
  DBSync(nullptr, other.get(), nullptr);
  EXPECT_FALSE(rows.Active());
  EXPECT_EQ(1, close_events);
  EXPECT_EQ(0, database->DataSetCount());
  // Reopening runs the statement on the new session, which is why the user is now MARIA.
  rows.Open();
  EXPECT_EQ("MARIA", rows.FieldByName("usuario")->AsString());
  DBSync(nullptr, host.get(), nullptr);  // back to the host's session before `other` goes
  EXPECT_FALSE(rows.Active());
}

TEST_F(PluginLibraryTest, EventFailuresReachTheErrorFormOnlyAfterDBSync) {
  TForm* form = nullptr;
  {
    TLibraryScope scope;
    // Owned by the library's application object, so no delete is needed here: unloading in
    // TearDown frees it.
    form = new TForm(LibraryApplication());
    form->SetName("F_Teste");
  }
  auto fail = [] { throw EDatabaseError("ORA-01400: cannot insert NULL into (X.Y.Z)"); };

  // No handler of the library is installed yet, so the application shows the raw engine message.
  ui.ExpectDialog("ORA-01400", mrOk);  // before DBSync: the application's own message
  InvokeEvent(form, fail);
  ASSERT_EQ(1u, ui.Dialogs().size());
  EXPECT_EQ(DialogKind::ShowException, ui.Dialogs()[0].request.kind);

  DBSync(nullptr, host.get(), nullptr);
  std::string shown;
  // The script runs while the error form is modal: it copies the text first and then closes the
  // form with its button.
  ui.ExpectModal("F_Erro", [&](TForm& f) {
    shown = FindControl<TMemo>(f, "Memo1").Text();
    ClickOn(f, "SpeedButton1");
  });
  InvokeEvent(form, fail);
  // The ORA-01400 text is turned into a message for the user, keeping the name in parentheses,
  // "X.Y.Z".
  EXPECT_EQ("Campo obrigatório não informado: X.Y.Z.", shown);
  // Still the one dialog from before DBSync: the error form replaces the application's message and
  // does not add to it.
  EXPECT_EQ(1u, ui.Dialogs().size());
}

TEST_F(PluginLibraryTest, LibExitFreesTheGlobalsOnce) {
  DBSync(nullptr, host.get(), nullptr);
  LibExit();
  EXPECT_EQ(nullptr, F_Erro);
  EXPECT_EQ(nullptr, DataModule_Library);
  EXPECT_NE(nullptr, LibraryApplication()) << "the application object stays until unload";
  LibExit();  // nothing left to free

  // The handler DBSync installed stays: with no error form the application shows it.
  TForm* form = nullptr;
  {
    TLibraryScope scope;
    form = new TForm(LibraryApplication());
  }
  ui.ExpectDialog("depois", mrOk);
  InvokeEvent(form, [] { throw Exception("falha depois do LibExit"); });
  // The data module is gone after LibExit, so a later DBSync raises an error; it does not create a
  // new one.
  EXPECT_THROW(DBSync(nullptr, host.get(), nullptr), Exception);
}

TEST_F(PluginLibraryTest, UnloadWithoutLibExitFreesEverything) {
  DBSync(nullptr, host.get(), nullptr);
  // Unloading does the work of LibExit as well and also frees the application object, which
  // LibExit leaves in place.
  FinalizaBiblioteca();
  EXPECT_EQ(nullptr, LibraryApplication());
  EXPECT_EQ(nullptr, F_Erro);
  EXPECT_EQ(nullptr, DataModule_Library);
  // Loading again gives a fresh library (TearDown unloads it).
  InicializaBiblioteca("again");
  EXPECT_NE(nullptr, DataModule_Library);
  EXPECT_FALSE(DataModule_Library->Database1->Connected());
}

}  // namespace
