// Shared fixture of the filter dialog tests: an in-memory database with one
// small customer list (text, number and date columns), "Data_Base" bound to
// it in a session of the test's own, the list's query open on it, and a
// scripted user interface with helpers to answer input boxes.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/db/database.h"
#include "platform/db/driver.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/forms/scripted_controls.h"
#include "platform/forms/scripted_ui.h"

namespace filters_test {

inline const char kBase[] = "SELECT CODIGO, NOME, NASCIMENTO, CIDADE FROM LISTA.CLIENTE";

class FilterTest : public ::testing::Test {
 protected:
  FilterTest() : session_scope_(session_), ui_scope_(&ui) {}

  void SetUp() override {
    conn_ = db::OpenConnection({{"PATH", ":memory:"}});
    conn_->Execute("CREATE TABLE \"LISTA.CLIENTE\" (CODIGO NUMBER(10), NOME VARCHAR2(40), "
                   "NASCIMENTO DATE, CIDADE VARCHAR2(30))", {});
    database_ = std::make_unique<TDatabase>();
    database_->SetName("Database1");
    database_->SetDatabaseName("Data_Base");
    database_->SetHandle(conn_.get());
    const char* rows[][4] = {{"1", "ANA", "10/01/1980", "LONDRINA"},
                             {"2", "D'AVILA", "05/06/1975", "MARINGA"},
                             {"3", "BRUNO", "20/12/1990", ""},
                             {"4", "CARLA", "01/03/2000", "LONDRINA"}};
    for (auto& r : rows) {
      TQuery q;
      q.SetDatabaseName("Data_Base");
      q.SQL().SetText("insert into lista.cliente (codigo, nome, nascimento, cidade) values "
                      "(:c, :n, to_date(:d, 'DD/MM/YYYY'), :m)");
      q.ParamByName("c")->SetAsInteger(std::stoi(r[0]));
      q.ParamByName("n")->SetAsString(r[1]);
      q.ParamByName("d")->SetAsString(r[2]);
      if (*r[3]) q.ParamByName("m")->SetAsString(r[3]); else q.ParamByName("m")->Clear();
      q.ExecSQL();
    }
    lista.SetName("MainTable");
    lista.SetDatabaseName("Data_Base");
    lista.SQL().SetText(kBase);
    lista.Open();
  }

  void TearDown() override {
    EXPECT_EQ(0, ui.PendingAnswers()) << "dialog answers left unused";
    EXPECT_EQ(0, ui.PendingScripts()) << "modal scripts left unused";
  }

  // The next input box is answered with `text` and OK.
  void AnswerInput(const std::string& text) {
    ui.ExpectModal("InputBoxForm", [text](TForm& f) {
      TypeInto(f, "Edit", text);
      ClickOn(f, "OKButton");
    });
  }

  // CODIGO of every row of `q`, in order.
  static std::vector<int> Codes(TQuery& q) {
    std::vector<int> out;
    for (q.First(); !q.Eof(); q.Next()) out.push_back(static_cast<int>(q.FieldByName("CODIGO")->AsInteger()));
    return out;
  }

  // Rows of the customer table, to show that nothing was changed.
  int64_t TableRows() {
    TQuery q;
    q.SetDatabaseName("Data_Base");
    q.SQL().SetText("select count(*) from lista.cliente");
    q.Open();
    return q.Fields(0)->AsInteger();
  }

  TSession session_;
  TSessionScope session_scope_;
  ScriptedUserInterface ui;
  TUserInterfaceScope ui_scope_;
  std::unique_ptr<db::Connection> conn_;
  std::unique_ptr<TDatabase> database_;
  TQuery lista;
};

}  // namespace filters_test
