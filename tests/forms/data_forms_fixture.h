// Fixture of the data-aware control tests: the forms fixture plus a fresh
// in-memory database with a small item table, "Data_Base" bound to it, and a
// form holding a query on the items and its data source.
#pragma once

#include <memory>
#include <string>

#include "forms_fixture.h"
#include "platform/db/data_source.h"
#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/update_sql.h"

// Gives each test its own in-memory database and a form whose query reads three items in ID order.
// SetUp opens the connection, hands it to the database component, fills the tables through `Exec`
// and then wires query, update statement and data source together. The query is left closed, so
// tests bind controls and open it themselves. `ItemText` reads the table through a separate query,
// which tells stored values from those still being edited.
class DataFormsTest : public FormsTest {
 protected:
  // `scope_` takes `session_`, so `session_` must stay declared before it.
  DataFormsTest() : scope_(session_) {}

  void SetUp() override {
    conn_ = db::OpenConnection({{"PATH", ":memory:"}});
    conn_->Execute(R"(CREATE TABLE "KORVA.ITEM"("ID" NUMBER PRIMARY KEY, "NOME" VARCHAR2(40), )"
                   R"("PRECO" NUMBER, "DATA" DATE, "ATIVO" VARCHAR2(1), "GRUPO" NUMBER))",
                   {});
    conn_->Execute(R"(CREATE TABLE "KORVA.GRUPO"("GRUPO" NUMBER PRIMARY KEY, "DESCRICAO" VARCHAR2(40)))",
                   {});
    database_ = std::make_unique<TDatabase>();
    database_->SetName("Database1");
    database_->SetDatabaseName("Data_Base");
    // The handle is a plain pointer; `conn_` keeps ownership. `Exec` finds the database by name,
    // so it works only from here on.
    database_->SetHandle(conn_.get());
    Exec("INSERT INTO KORVA.GRUPO VALUES (1, 'Bovinos')");
    Exec("INSERT INTO KORVA.GRUPO VALUES (2, 'Suínos')");
    Exec("INSERT INTO KORVA.ITEM VALUES (1, 'Picanha', 59.9, TO_DATE('05/03/2024','DD/MM/YYYY'), 'S', 1)");
    Exec("INSERT INTO KORVA.ITEM VALUES (2, 'Alcatra', 1234.5, TO_DATE('06/03/2024','DD/MM/YYYY'), 'N', 1)");
    Exec("INSERT INTO KORVA.ITEM VALUES (3, 'Pernil', 18, TO_DATE('07/03/2024','DD/MM/YYYY'), 'S', 2)");

    form = MakeForm("F_Itens");
    query = new TQuery(form);
    query->SetName("Q_Itens");
    query->SetDatabaseName("Data_Base");
    query->SQL().SetText("SELECT ID, NOME, PRECO, DATA, ATIVO, GRUPO FROM KORVA.ITEM ORDER BY ID");
    update = new TUpdateSQL(form);
    update->SetName("UPD_Itens");
    // The row is found by :OLD_ID, the key as it was before the edit.
    update->ModifySQL().SetText(
        "UPDATE KORVA.ITEM SET NOME = :NOME, PRECO = :PRECO, DATA = :DATA, ATIVO = :ATIVO, "
        "GRUPO = :GRUPO WHERE ID = :OLD_ID");
    query->SetUpdateObject(update);
    source = new TDataSource(form);
    source->SetName("DS_Itens");
    source->SetDataSet(query);
  }

  void TearDown() override {
    FormsTest::TearDown();
    // The form goes first, since its query uses the database, and the database before the
    // connection it points to.
    delete form;
    database_.reset();
    conn_.reset();
  }

  void Exec(const std::string& sql) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText(sql);
    q.ExecSQL();
  }

  // `column` is pasted into the SQL, so it must be a column name; only the ID is a parameter.
  std::string ItemText(int id, const std::string& column) {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText("SELECT " + column + " FROM KORVA.ITEM WHERE ID = :ID");
    q.ParamByName("ID")->SetAsInteger(id);
    q.Open();
    return q.Fields(0)->AsString();
  }

  TSession session_;
  TSessionScope scope_;
  std::unique_ptr<db::Connection> conn_;
  std::unique_ptr<TDatabase> database_;
  TForm* form = nullptr;
  TQuery* query = nullptr;
  TUpdateSQL* update = nullptr;
  TDataSource* source = nullptr;
};
