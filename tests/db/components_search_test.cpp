// Locate, Lookup and filters (the Filter text language and OnFilterRecord).
#include "tests/db/components_fixture.h"

namespace {

// Adds two rows to the seeded items. Row 4, "picanha suína", differs from "Picanha" in case and
// length, and row 5 has nothing but its ID, to show how searches and filters treat nulls.
class SearchTest : public ComponentsTest {
 protected:
  void SetUp() override {
    ComponentsTest::SetUp();
    // The return in the base SetUp ends only that function, so the skip must be tested again here
    // before using tables that were not created.
    if (IsSkipped()) return;
    SeedItems();
    InsertItem(4, "picanha suína", 19.9, EncodeDate(2024, 3, 8), 20);
    Exec("INSERT INTO KORVA.ITEM (ID, NOME) VALUES (5, NULL)");
    query_ = MakeQuery("Q_Itens", "SELECT ID, NOME, PRECO, DATA, PEDIDO FROM KORVA.ITEM ORDER BY ID");
    query_->Open();
  }
  std::unique_ptr<TQuery> query_;
};

TEST_P(SearchTest, LocateByKeysAndOptions) {
  struct Case {
    int line;
    std::string fields;
    std::vector<Variant> values;
    TLocateOptions options;
    int found_id;  // 0: not found
  };
  // "PICANHA S" with both options passes over row 1, whose name is shorter than the key, and stops
  // at row 4. A space after the semicolon in the field list is accepted, a null key finds the null
  // name, and text that is no number is simply not found in ID.
  std::vector<Case> cases = {
      {__LINE__, "ID", {3}, {}, 3},
      {__LINE__, "id", {Variant("2")}, {}, 2},  // text key for a number field
      {__LINE__, "NOME", {"Picanha"}, {}, 1},
      {__LINE__, "NOME", {"PICANHA"}, {}, 0},
      {__LINE__, "NOME", {"PICANHA"}, {loCaseInsensitive}, 1},
      {__LINE__, "NOME", {"Pic"}, {}, 0},
      {__LINE__, "NOME", {"Pic"}, {loPartialKey}, 1},
      {__LINE__, "NOME", {"PICANHA S"}, {loPartialKey, loCaseInsensitive}, 4},
      {__LINE__, "PEDIDO;NOME", {20, "Costela"}, {}, 3},
      {__LINE__, "PEDIDO; NOME", {10, "Costela"}, {}, 0},
      {__LINE__, "NOME", {Variant::Null()}, {}, 5},
      {__LINE__, "DATA", {Variant::FromDate(EncodeDate(2024, 3, 7))}, {}, 3},
      {__LINE__, "ID", {"abc"}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line));
    // Each case starts on the last row, ID 5. Finding an earlier row shows that the search covers
    // the whole result, and a failed search must leave the cursor on 5.
    query_->Last();
    bool found = query_->Locate(c.fields, c.values, c.options);
    EXPECT_EQ(found, c.found_id != 0);
    if (found) EXPECT_EQ(query_->FieldByName("ID")->AsInteger(), c.found_id);
    else EXPECT_EQ(query_->FieldByName("ID")->AsInteger(), 5) << "a failed Locate does not move";
  }
  // Lookup returns a field of the matching row, or null when no row matches. An unknown field name
  // is different: it raises an error, as Locate shows below.
  EXPECT_EQ(query_->Lookup("ID", {2}, "NOME").AsString(), "Alcatra");
  EXPECT_TRUE(query_->Lookup("ID", {99}, "NOME").IsNull());
  std::string message = MessageOf<EDatabaseError>([&] { query_->Locate("CODIGO", 1); });
  EXPECT_EQ(message, "Q_Itens: Campo 'CODIGO' não encontrado");
}

TEST_P(SearchTest, FilterExpressions) {
  struct Case {
    int line;
    std::string filter;
    std::string ids;
  };
  // Row 5 fails comparisons because its values are null, even "pedido <> 10". Row 2 passes "DATA >
  // '06/03/2024'" since 14:30 is later than the start of that day. A final * matches any ending
  // but respects case, so "Pic*" takes row 1 and not row 4.
  std::vector<Case> cases = {
      {__LINE__, "PEDIDO = 10", "1,2"},
      {__LINE__, "pedido <> 10", "3,4"},
      {__LINE__, "PRECO >= 42.5", "1,2"},
      {__LINE__, "PRECO < 20 AND PEDIDO = 20", "3,4"},
      {__LINE__, "PRECO < 4 OR NOME = 'Picanha'", "1,3"},
      {__LINE__, "NOT (PEDIDO = 10) AND NOME IS NOT NULL", "3,4"},
      {__LINE__, "NOME IS NULL", "5"},
      {__LINE__, "NOME = 'Pic*'", "1"},
      {__LINE__, "[NOME] <> 'Pic*'", "2,3,4"},
      {__LINE__, "NOME = 'Costela' OR (PEDIDO = 10 AND PRECO > 50)", "1,3"},
      {__LINE__, "DATA > '06/03/2024'", "2,3,4"},
      {__LINE__, "NOME = 'D''Ávila'", ""},
      {__LINE__, "", "1,2,3,4,5"},
  };
  // Filtering is on throughout, so each SetFilter below takes effect at once on the open result,
  // and the empty text lets all rows pass.
  query_->SetFiltered(true);
  for (const Case& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line) + ": " + c.filter);
    query_->SetFilter(c.filter);
    std::string ids;
    for (query_->First(); !query_->Eof(); query_->Next())
      ids += (ids.empty() ? "" : ",") + query_->FieldByName("ID")->AsString();
    EXPECT_EQ(ids, c.ids);
    // Ids here have one digit, so n of them with commas take 2n - 1 characters: "2,3,4" has 5, and
    // (5 + 1) / 2 = 3. An id of two digits would break this count.
    EXPECT_EQ(query_->RecordCount(), static_cast<int>(c.ids.empty() ? 0 : (c.ids.size() + 1) / 2));
  }
  query_->SetFilter("PEDIDO = 10");
  query_->SetFiltered(false);
  EXPECT_EQ(query_->RecordCount(), 5);
}

TEST_P(SearchTest, BadFilterIsRefusedAndTheOldOneStays) {
  query_->SetFilter("PEDIDO = 10");
  query_->SetFiltered(true);
  // In turn: a missing value, an open quote, an open parenthesis, an unknown operator, and IS
  // without NULL.
  for (const char* bad : {"PEDIDO = ", "PEDIDO = 'x", "(PEDIDO = 1", "PEDIDO ! 1", "PEDIDO IS 1"}) {
    SCOPED_TRACE(bad);
    std::string message = MessageOf<EDatabaseError>([&] { query_->SetFilter(bad); });
    EXPECT_NE(message.find("Filtro inválido"), std::string::npos) << message;
  }
  // A filter on a field the result lacks is refused when applied.
  std::string message = MessageOf<EDatabaseError>([&] { query_->SetFilter("CODIGO = 1"); });
  EXPECT_EQ(message, "Q_Itens: Campo 'CODIGO' não encontrado");
  // After all the refusals the first filter is still both stored and in force, giving the two
  // items of order 10.
  EXPECT_EQ(query_->Filter(), "PEDIDO = 10");
  EXPECT_EQ(query_->RecordCount(), 2);
}

TEST_P(SearchTest, OnFilterRecordAndEditsOfFilteredRows) {
  // Prices above 10 are 59.9, 42.5 and 19.9, so three rows pass; Costela at 3.0 and the row
  // without a price do not.
  query_->OnFilterRecord = [](TDataSet* ds, bool& accept) {
    accept = ds->FieldByName("PRECO")->AsFloat() > 10;
  };
  query_->SetFiltered(true);
  EXPECT_EQ(query_->RecordCount(), 3);
  // Without an update object, Post is accepted only because changes go to the cache.
  query_->SetCachedUpdates(true);
  query_->Edit();
  query_->FieldByName("PRECO")->SetAsFloat(5);  // leaves the filter once posted
  query_->Post();
  EXPECT_EQ(query_->RecordCount(), 2);
  // The edited row was hidden, not lost: turning the filter off shows all five rows again.
  query_->SetFiltered(false);
  EXPECT_EQ(query_->RecordCount(), 5);
}

}  // namespace

// Google Test instantiates parameterized tests per suite, so this derived fixture needs its own
// line to run on the engines.
INSTANTIATE_TEST_SUITE_P(Engines, SearchTest, engines::kEngines, engines::EngineCaseName);
