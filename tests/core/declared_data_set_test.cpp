// A data set declared once over KORVA.TESTE_GRADE: a new row's key drawn
// from the sequence and the parent's value copied before the form's own
// new-row handler, the generated statements writing through the engine (the
// key never changed by a modify, a column's own value expression), a refusal
// before post writing nothing, and rows written at once when asked.
#include <memory>
#include <string>

#include "core/forms/declared_data_set.h"
#include "grid_forms_fixture.h"
#include "platform/rtl/exceptions.h"

namespace {

const char* const kColunas[] = {"CODIGO", "DESCRICAO", "VALOR"};
const char kSequencia[] = "KORVA.SQ_PREFERENCIA_USUARIO";

class DeclaredDataSetTest : public GridFormsTest {
 protected:
  void SetUp() override {
    GridFormsTest::SetUp();
    // New codes come after the table's three rows.
    host->Execute("UPDATE \"SYS.SEQUENCES\" SET \"LAST_VALUE\" = 10 WHERE \"NAME\" = ?1",
                  {Variant(std::string(kSequencia))});
    owner_ = std::make_unique<TComponent>(nullptr);
    parent_ = new TQuery(owner_.get());
    parent_->SetDatabaseName("Data_Base");
    parent_->SQL().Add("SELECT 77 VALOR FROM DUAL");
    parent_->Open();
  }
  void TearDown() override {
    owner_.reset();
    GridFormsTest::TearDown();
  }

  TDataSetDeclaration Declaration() {
    return {.query_name = "Q_Grade",
            .update_name = "Upd_Grade",
            .source_name = "DS_Grade",
            .select = "SELECT codigo, descricao, valor FROM korva.teste_grade\nORDER BY codigo",
            .write = TableWriteStatements("KORVA.TESTE_GRADE", kColunas, "CODIGO", "/*PRG#1*/",
                                          {{"DESCRICAO", "UPPER(:DESCRICAO)"}}),
            .key_sequence = kSequencia,
            .key = "CODIGO",
            .parent = parent_,
            .parent_key = "VALOR"};
  }

  std::unique_ptr<TComponent> owner_;
  TQuery* parent_ = nullptr;
};

TEST_F(DeclaredDataSetTest, BuildsTheNamedBundle) {
  const TDeclaredDataSet d = DeclareDataSet(owner_.get(), Declaration());
  EXPECT_EQ(d.query, owner_->FindComponent("Q_Grade"));
  EXPECT_EQ(d.update, owner_->FindComponent("Upd_Grade"));
  EXPECT_EQ(d.source, owner_->FindComponent("DS_Grade"));
  EXPECT_EQ(d.update, d.query->UpdateObject());
  EXPECT_EQ(d.query, d.source->DataSet());
  EXPECT_TRUE(d.query->CachedUpdates());
  // The select keeps its lines: a title click replaces the order line.
  EXPECT_EQ(2, d.query->SQL().Count());
}

TEST_F(DeclaredDataSetTest, NewRowGetsItsKeyAndParentBeforeTheFormsHandler) {
  TDataSetDeclaration declaration = Declaration();
  Variant chave_vista, valor_visto;
  declaration.after_insert = [&](TDataSet* q) {
    chave_vista = q->FieldByName("CODIGO")->Value();
    valor_visto = q->FieldByName("VALOR")->Value();
    q->FieldByName("DESCRICAO")->SetAsString("fraldinha");
  };
  const TDeclaredDataSet d = DeclareDataSet(owner_.get(), declaration);
  d.query->Open();
  d.query->Append();
  EXPECT_EQ(11, chave_vista.AsInteger());
  EXPECT_EQ(77, valor_visto.AsInteger());
  d.query->Post();
  d.query->ApplyUpdates();
  d.query->CommitUpdates();
  EXPECT_EQ("1:Alcatra 2:Picanha 3:Maminha 11:FRALDINHA", TableRows());
}

TEST_F(DeclaredDataSetTest, ModifyAndDeleteFindTheRowByTheKeyAsRead) {
  const TDeclaredDataSet d = DeclareDataSet(owner_.get(), Declaration());
  d.query->Open();
  ASSERT_TRUE(d.query->Locate("CODIGO", Variant(2.0)));
  d.query->Edit();
  d.query->FieldByName("CODIGO")->SetAsInteger(9);  // the key is never rewritten
  d.query->FieldByName("DESCRICAO")->SetAsString("picanha fatiada");
  d.query->Post();
  ASSERT_TRUE(d.query->Locate("CODIGO", Variant(3.0)));
  d.query->Delete();
  d.query->ApplyUpdates();
  d.query->CommitUpdates();
  EXPECT_EQ("1:Alcatra 2:PICANHA FATIADA", TableRows());
}

TEST_F(DeclaredDataSetTest, RefusalBeforePostWritesNothing) {
  TDataSetDeclaration declaration = Declaration();
  declaration.before_post = [](TDataSet* q) {
    if (q->FieldByName("DESCRICAO")->AsString().empty()) throw EAbort();
  };
  declaration.write_each_change = true;
  const TDeclaredDataSet d = DeclareDataSet(owner_.get(), declaration);
  d.query->Open();
  d.query->Append();
  EXPECT_THROW(d.query->Post(), EAbort);
  d.query->Cancel();
  EXPECT_EQ("1:Alcatra 2:Picanha 3:Maminha", TableRows());
}

// Each posted or deleted row is in the table at once, and none stays cached.
TEST_F(DeclaredDataSetTest, WritesEachChangeWhenAsked) {
  TDataSetDeclaration declaration = Declaration();
  declaration.after_insert = [](TDataSet* q) { q->FieldByName("DESCRICAO")->SetAsString("cupim"); };
  declaration.write_each_change = true;
  const TDeclaredDataSet d = DeclareDataSet(owner_.get(), declaration);
  d.query->Open();
  d.query->Append();
  d.query->Post();
  EXPECT_EQ(4, Count("select count(*) from korva.teste_grade"));
  ASSERT_TRUE(d.query->Locate("CODIGO", Variant(1.0)));
  d.query->Delete();
  EXPECT_EQ(3, Count("select count(*) from korva.teste_grade"));
  EXPECT_FALSE(d.query->UpdatesPending());
}

}  // namespace
