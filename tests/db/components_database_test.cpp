// TDatabase, sessions and master-detail through a TDataSource.
#include <filesystem>
#include <unistd.h>

#include "tests/db/components_fixture.h"

namespace {

// Two TDatabase objects in two sessions hold one connection. A transaction begun or ended through
// either, or by a COMMIT inside a block, must show in both.
TEST_P(ComponentsTest, HandleBoundElsewhereSharesTheTransaction) {
  // The host opened the connection; the library's own database binds to it.
  TSession library_session;
  // Makes library_session the current one, so library_db registers there and does not clash with
  // the host's database of the same name.
  TSessionScope in_library(library_session);
  TDatabase library_db;
  library_db.SetDatabaseName("Data_Base");
  int connects = 0;
  library_db.AfterConnect = [&](TDatabase*) { ++connects; };
  library_db.SetHandle(database_->Handle());
  // Binding to an open handle counts as connected but is not a connect, so the event stays silent.
  EXPECT_EQ(connects, 0);
  EXPECT_TRUE(library_db.Connected());
  // Each session finds its own object, whatever the case of the name.
  EXPECT_EQ(library_session.FindDatabase("DATA_BASE"), &library_db);
  EXPECT_EQ(session_.FindDatabase("data_base"), database_.get());

  database_->StartTransaction();
  EXPECT_TRUE(library_db.InTransaction());
  EXPECT_EQ(MessageOf<EDatabaseError>([&] { library_db.StartTransaction(); }), "Transação já ativa");

  TQuery q;
  q.SetName("Q_Bloco");
  q.SetDatabaseName("Data_Base");
  // The COMMIT makes row 1 permanent, which the count further down relies on.
  q.SQL().SetText(
      "BEGIN\n  INSERT INTO KORVA.PEDIDO (PEDIDO, CLIENTE) VALUES (1, 'A');\n  COMMIT;\nEND;");
  q.ExecSQL();
  EXPECT_FALSE(database_->InTransaction()) << "COMMIT in a block ends the host's transaction";
  EXPECT_FALSE(library_db.InTransaction());

  // Now the other way round: begun on the library's side and rolled back on the host's.
  library_db.StartTransaction();
  Exec("INSERT INTO KORVA.PEDIDO (PEDIDO, CLIENTE) VALUES (2, 'B')");
  database_->Rollback();
  EXPECT_FALSE(library_db.InTransaction());
  // Row 1 was committed by the block and row 2 rolled back, which leaves 1.
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM KORVA.PEDIDO").AsInteger(), 1);

  library_db.Close();  // only unbinds: the host's connection stays usable
  EXPECT_FALSE(library_db.Connected());
  EXPECT_TRUE(database_->Connected());
  // Runs straight on the host's connection, without any component in between.
  auto count = oracle::Translate("SELECT COUNT(*) FROM KORVA.PEDIDO", conn_->GetCatalog(), conn_->Dialect());
  EXPECT_EQ(oracle::Run(*count, *conn_, {}).rows.rows.at(0).at(0).AsInteger(), 1);
}

TEST_P(ComponentsTest, OpenFromParamsFiresAfterConnect) {
  // The process id keeps test processes running at the same time off each other's file.
  auto path = std::filesystem::temp_directory_path() /
              ("quillet_dbcomp_" + std::to_string(::getpid()) + ".db");
  std::filesystem::remove(path);
  db::OpenConnection({{"PATH", path.string()}, {"CREATE", "1"}});
  {
    // The inner block destroys the query and then the database before the session is checked and
    // the file removed.
    TDatabase own;
    own.SetDatabaseName("Arquivo");
    own.SetDriverName("ORACLE");
    own.Params().Add("SERVER NAME=" + path.string());
    std::vector<std::string> seen;
    own.AfterConnect = [&](TDatabase* d) { seen.push_back(d->DatabaseName()); };
    own.Open();
    EXPECT_EQ(seen, std::vector<std::string>{"Arquivo"});
    ASSERT_NE(own.Handle(), nullptr);
    own.Execute("CREATE TABLE \"KORVA.X\"(\"A\" NUMBER)");
    own.Close();
    EXPECT_EQ(own.Handle(), nullptr);

    // A query opens its database when it is not connected yet.
    TQuery q;
    q.SetDatabaseName("arquivo");
    q.SQL().SetText("SELECT COUNT(*) N FROM KORVA.X");
    q.Open();
    EXPECT_EQ(q.FieldByName("N")->AsInteger(), 0);
    // One event from the explicit Open and one from the query reopening the closed database.
    EXPECT_EQ(seen.size(), 2u);
  }
  EXPECT_EQ(session_.FindDatabase("Arquivo"), nullptr) << "a destroyed database leaves its session";
  // SQLite may leave these companion files; remove() just returns false for one that does not
  // exist.
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(path.string() + suffix);
}

TEST_P(ComponentsTest, SessionsKeepSameNamedDatabasesApart) {
  TSession other;
  {
    TSessionScope scope(other);
    EXPECT_EQ(&Session(), &other);
    TDatabase db_other;
    db_other.SetDatabaseName("Data_Base");
    EXPECT_EQ(other.FindDatabase("Data_Base"), &db_other);
    EXPECT_EQ(session_.FindDatabase("Data_Base"), database_.get());
    // A query made in this session finds this session's (unconnected) database.
    TQuery q;
    q.SetName("Q_Outro");
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText("SELECT 1 FROM DUAL");
    // The failure is the proof: had the query picked the connected database of session_, it would
    // have opened. The text names the parameter this one lacks.
    std::string message = MessageOf<EDatabaseError>([&] { q.Open(); });
    EXPECT_NE(message.find("SERVER NAME"), std::string::npos) << message;
  }
  EXPECT_EQ(&Session(), &session_);
  // db_other was destroyed with the block, while its session still lives.
  EXPECT_EQ(other.FindDatabase("Data_Base"), nullptr);
}

TEST_P(ComponentsTest, DetailFollowsTheMasterRecord) {
  SeedItems();
  auto master = MakeQuery("Q_Pedidos", "SELECT PEDIDO, CLIENTE FROM KORVA.PEDIDO ORDER BY PEDIDO");
  TDataSource ds_master;
  ds_master.SetDataSet(master.get());
  // :pedido has the name of a master field, which is where its value comes from once the data
  // source is set.
  auto detail = MakeQuery("Q_Itens", "SELECT ID, NOME FROM KORVA.ITEM WHERE PEDIDO = :pedido ORDER BY ID");
  detail->SetDataSource(&ds_master);
  int detail_opens = 0;
  detail->AfterOpen = [&](TDataSet*) { ++detail_opens; };

  master->Open();
  detail->Open();
  EXPECT_EQ(Rows(*detail), "1:Picanha,2:Alcatra");
  master->Next();
  EXPECT_EQ(Rows(*detail), "3:Costela");
  // One opening by the explicit Open and one by the master's move.
  EXPECT_EQ(detail_opens, 2);

  // While controls are disabled the detail waits; enabling catches up.
  master->DisableControls();
  master->First();
  // The master is back on the first order, but the detail still shows the items of the second.
  EXPECT_EQ(Rows(*detail), "3:Costela");
  master->EnableControls();
  EXPECT_EQ(Rows(*detail), "1:Picanha,2:Alcatra");

  // A parameter bound by hand is left alone.
  auto fixed = MakeQuery("Q_Fixo", "SELECT ID, NOME FROM KORVA.ITEM WHERE PEDIDO = :pedido ORDER BY ID");
  // 20 is not the order the master stands on, so a value taken from the master would show other
  // rows.
  fixed->ParamByName("pedido")->SetAsInteger(20);
  fixed->SetDataSource(&ds_master);
  fixed->Open();
  EXPECT_EQ(Rows(*fixed), "3:Costela");

  std::vector<TDataSetState> states;
  // Attached only now, so the earlier openings and moves are not recorded and closing gives a
  // single entry.
  ds_master.OnStateChange = [&](TDataSource* s) { states.push_back(s->State()); };
  master->Close();
  EXPECT_EQ(states, std::vector<TDataSetState>{dsInactive});
}

}  // namespace

// Runs each test above once per entry of kEngines.
INSTANTIATE_TEST_SUITE_P(Engines, ComponentsTest, engines::kEngines, engines::EngineCaseName);
