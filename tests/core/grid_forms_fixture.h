// Fixture of the base edit and list form tests: the library attached to the
// host's connection, a small table KORVA.TESTE_GRADE (code, text, amount)
// with three rows, a cached-updates query over it with its update statements,
// and the rights of the session user (SYSTEM) on every form.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "library_fixture.h"
#include "platform/db/database.h"
#include "platform/db/query.h"
#include "platform/db/update_sql.h"
#include "platform/forms/scripted_controls.h"

class GridFormsTest : public PluginLibraryTest {
 protected:
  void SetUp() override {
    PluginLibraryTest::SetUp();
    host->Execute(
        "CREATE TABLE \"KORVA.TESTE_GRADE\" (\"CODIGO\" NUMBER PRIMARY KEY, "
        "\"DESCRICAO\" VARCHAR2(40) NOT NULL, \"VALOR\" NUMBER)",
        {});
    for (const char* row : {"(1, 'Alcatra', 10)", "(2, 'Picanha', 20)", "(3, 'Maminha', 30)"})
      host->Execute(std::string("INSERT INTO \"KORVA.TESTE_GRADE\" VALUES ") + row, {});
    DBSync(nullptr, host.get(), nullptr);
    scope_.emplace();
  }

  void TearDown() override {
    scope_.reset();
    PluginLibraryTest::TearDown();
  }

  // The rights of SYSTEM on every form; no call means everything allowed.
  void SetRights(int no_insert, int no_update, int no_delete) {
    host->Execute("DELETE FROM \"KORVA.DIREITO_FORMULARIO\"", {});
    host->Execute("INSERT INTO \"KORVA.DIREITO_FORMULARIO\" VALUES ('SYSTEM', '*', ?1, ?2, ?3)",
                  {Variant(no_insert), Variant(no_update), Variant(no_delete)});
  }

  // A query over the table as the registry forms build theirs.
  std::unique_ptr<TQuery> NewTableQuery(TComponent* owner = nullptr) {
    auto query = std::make_unique<TQuery>(owner);
    query->SetName("Q_Teste");
    query->SetDatabaseName("Data_Base");
    query->SQL().Add("SELECT codigo, descricao, valor FROM korva.teste_grade");
    query->SQL().Add("ORDER BY codigo");
    query->SetCachedUpdates(true);
    update_ = std::make_unique<TUpdateSQL>();
    update_->InsertSQL().Add(
        "INSERT INTO korva.teste_grade (codigo, descricao, valor) "
        "VALUES (:CODIGO, :DESCRICAO, :VALOR)");
    update_->ModifySQL().Add(
        "UPDATE korva.teste_grade SET codigo = :CODIGO, descricao = :DESCRICAO, valor = :VALOR "
        "WHERE codigo = :OLD_CODIGO");
    update_->DeleteSQL().Add("DELETE FROM korva.teste_grade WHERE codigo = :OLD_CODIGO");
    query->SetUpdateObject(update_.get());
    return query;
  }

  // Rows of the table as "code:text" joined by blanks, in code order.
  std::string TableRows() {
    auto rows = Run("select codigo, descricao from korva.teste_grade order by codigo").rows.rows;
    std::string text;
    for (const auto& row : rows) {
      if (!text.empty()) text += ' ';
      text += row.at(0).AsString() + ":" + row.at(1).AsString();
    }
    return text;
  }

  TUpdateSQL& Updates() { return *update_; }

 private:
  std::unique_ptr<TUpdateSQL> update_;
  std::optional<TLibraryScope> scope_;
};
