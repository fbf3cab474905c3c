// Shared fixture of the database component tests, on each engine: a fresh
// database with two tiny tables, a session of the test's own made current,
// and "Data_Base" bound to the connection.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/oracle/generate_postgres.h"
#include "platform/db/oracle/translator.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/update_sql.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/sysutils.h"
#include "tests/support/engines.h"

class ComponentsTest : public engines::EngineTest {
 protected:
  ComponentsTest() : scope_(session_) {}

  void SetUp() override {
    database_.reset();
    engines::EngineTest::SetUp();
    if (IsSkipped()) return;
    if (IsPostgres()) {
      for (const std::string& sql : oracle::PostgresRuntimeStatements()) conn_->Execute(sql, {});
    }
    Ddl("CREATE TABLE KORVA.ITEM (ID NUMBER PRIMARY KEY, NOME VARCHAR2(40), PRECO NUMBER, DATA DATE, PEDIDO NUMBER)");
    Ddl("CREATE TABLE KORVA.PEDIDO (PEDIDO NUMBER PRIMARY KEY, CLIENTE VARCHAR2(40))");
    database_ = std::make_unique<TDatabase>();
    database_->SetName("Database1");
    database_->SetDatabaseName("Data_Base");
    database_->SetHandle(conn_.get());
  }

  void TearDown() override {
    database_.reset();
    engines::EngineTest::TearDown();
  }

  // Oracle DDL in the engine's statements.
  void Ddl(const std::string& oracle_ddl) {
    for (const std::string& sql : oracle::TranslateDdl(oracle_ddl, conn_->GetCatalog(), conn_->Dialect())) {
      conn_->Execute(sql, {});
    }
  }

  // Runs Oracle text through a throw-away query.
  void Exec(const std::string& sql) {
    TQuery q;
    q.SetName("Q_Exec");
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText(sql);
    q.ExecSQL();
  }

  // Adds the rows used by most tests: three items of two orders.
  void SeedItems() {
    Exec("INSERT INTO KORVA.PEDIDO (PEDIDO, CLIENTE) VALUES (10, 'Açougue Boi Gordo')");
    Exec("INSERT INTO KORVA.PEDIDO (PEDIDO, CLIENTE) VALUES (20, 'Frigorífico Sul')");
    InsertItem(1, "Picanha", 59.9, EncodeDate(2024, 3, 5), 10);
    InsertItem(2, "Alcatra", 42.5, EncodeDateTime(2024, 3, 6, 14, 30, 0, 0), 10);
    InsertItem(3, "Costela", 3.0, EncodeDate(2024, 3, 7), 20);
  }

  void InsertItem(int id, const std::string& nome, double preco, TDateTime data, int pedido) {
    TQuery q;
    q.SetName("Q_Insert");
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText(
        "INSERT INTO KORVA.ITEM (ID, NOME, PRECO, DATA, PEDIDO) VALUES (:id, :nome, :preco, :data, :pedido)");
    q.ParamByName("id")->SetAsInteger(id);
    q.ParamByName("nome")->SetAsString(nome);
    q.ParamByName("preco")->SetAsFloat(preco);
    q.ParamByName("data")->SetAsDateTime(data);
    q.ParamByName("pedido")->SetAsInteger(pedido);
    q.ExecSQL();
  }

  // A query on Data_Base named `name` with `sql`.
  std::unique_ptr<TQuery> MakeQuery(const std::string& name, const std::string& sql) {
    auto q = std::make_unique<TQuery>();
    q->SetName(name);
    q->SetDatabaseName("Data_Base");
    q->SQL().SetText(sql);
    return q;
  }

  // A single value read back with a fresh query.
  Variant Scalar(const std::string& sql) {
    auto q = MakeQuery("Q_Scalar", sql);
    q->Open();
    return q->IsEmpty() ? Variant::Null() : q->Fields(0)->Value();
  }

  // "1:Picanha,2:Alcatra" — the ids and names of the visible rows, in order.
  static std::string Rows(TQuery& q) {
    std::string out;
    int keep = q.GetBookmark();
    for (q.First(); !q.Eof(); q.Next()) {
      if (!out.empty()) out += ",";
      out += q.FieldByName("ID")->AsString() + ":" + q.FieldByName("NOME")->AsString();
    }
    if (q.BookmarkValid(keep)) q.GotoBookmark(keep);
    return out;
  }

  TSession session_;
  TSessionScope scope_;
  std::unique_ptr<TDatabase> database_;
};

// Runs `fn` and returns the message of the exception it raised ("" if none).
template <typename E = Exception, typename F>
std::string MessageOf(F&& fn) {
  try {
    fn();
  } catch (const E& e) {
    return e.Message;
  }
  return {};
}
