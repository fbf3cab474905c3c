// TQuery over a real SQLite connection: parameters by name and position, the
// re-scan of SQL, navigation, field types and their text, and the errors that
// name the query, the field and the statement's tag.
#include <sstream>

#include "tests/db/components_fixture.h"

namespace {

// Both placeholders take their name from the text after the colon, so ":1" is a parameter named
// "1". Its index in Params() is also 1, but only because it comes second: indexes start at 0.
TEST_P(ComponentsTest, ParamsByNameIgnoreCaseAndByPosition) {
  SeedItems();
  auto q = MakeQuery("Q_Itens", "SELECT ID, NOME FROM KORVA.ITEM WHERE PEDIDO = :Pedido AND PRECO > :1 ORDER BY ID");
  ASSERT_EQ(q->ParamCount(), 2);
  EXPECT_EQ(q->Params()[0]->Name(), "Pedido");
  EXPECT_EQ(q->Params()[1]->Name(), "1");
  q->ParamByName("PEDIDO")->SetAsInteger(10);
  // Order 10 has Picanha at 59.9 and Alcatra at 42.5, so a limit of 50 leaves only the first.
  q->Params()[1]->SetAsFloat(50.0);
  q->Open();
  EXPECT_EQ(Rows(*q), "1:Picanha");

  // The query is closed before new values are set, and the next Open runs the same SQL with them.
  // Order 20 with a limit of 0 gives Costela at 3.0, now reached through the names "pedido" and
  // "1".
  q->Close();
  q->ParamByName("pedido")->SetAsInteger(20);
  q->ParamByName("1")->SetAsFloat(0);
  q->Open();
  EXPECT_EQ(Rows(*q), "3:Costela");
}

// A new SQL text is scanned for parameters again, and the new list is matched to the old one by
// name, ignoring case. Here :pedido becomes :PEDIDO and keeps 10, :minimo disappears, and :nome
// arrives without a value.
TEST_P(ComponentsTest, ChangingSqlClosesAndRescansKeepingValuesOfNamesThatStay) {
  SeedItems();
  auto q = MakeQuery("Q_Itens", "SELECT ID, NOME FROM KORVA.ITEM WHERE PEDIDO = :pedido AND ID > :minimo");
  q->ParamByName("pedido")->SetAsInteger(10);
  q->ParamByName("minimo")->SetAsInteger(0);
  q->Open();
  EXPECT_EQ(q->RecordCount(), 2);

  // The query is still open here. Setting the text closes it, since the rows held belong to the
  // old statement.
  q->SQL().SetText("SELECT ID, NOME FROM KORVA.ITEM WHERE PEDIDO = :PEDIDO AND NOME LIKE :nome ORDER BY ID");
  EXPECT_FALSE(q->Active());
  ASSERT_EQ(q->ParamCount(), 2);
  EXPECT_EQ(q->ParamByName("pedido")->AsInteger(), 10);
  EXPECT_FALSE(q->ParamByName("nome")->Bound());
  // FindParam answers a missing name with nullptr, whereas ParamByName raises an error.
  EXPECT_EQ(q->Params().FindParam("minimo"), nullptr);

  // An unbound parameter is the engine's error, with the query named.
  std::string message = MessageOf<EDatabaseError>([&] { q->Open(); });
  EXPECT_NE(message.find("ORA-01008"), std::string::npos) << message;
  EXPECT_NE(message.find("Q_Itens"), std::string::npos) << message;

  // The failed Open leaves the query usable: binding the missing value is enough to open it. Of
  // order 10's items only Alcatra starts with "A".
  q->ParamByName("nome")->SetAsString("A%");
  q->Open();
  EXPECT_EQ(Rows(*q), "2:Alcatra");
}

// A form sets the same text again for every document: the values stay, and
// the query still follows the schema when it changes in between.
TEST_P(ComponentsTest, SameTextAgainKeepsValuesAndASchemaChangeRenewsTheTranslation) {
  // SELECT * makes the column list depend on the table, so a column added later shows whether Open
  // works from the current schema.
  SeedItems();
  auto q = MakeQuery("Q_Itens", "SELECT * FROM KORVA.ITEM WHERE PEDIDO = :pedido ORDER BY ID");
  q->ParamByName("pedido")->SetAsInteger(10);
  q->Open();
  EXPECT_EQ(Rows(*q), "1:Picanha,2:Alcatra");
  EXPECT_EQ(q->FindField("PESO"), nullptr);

  // The text goes through a separate list so that Assign receives equal lines from another object.
  // Even with nothing changed the query closes, but the value 10 bound to :pedido stays.
  TStringList same;
  same.SetText(q->SQL().Text());
  q->SQL().Assign(same);
  EXPECT_FALSE(q->Active());
  EXPECT_EQ(q->ParamByName("pedido")->AsInteger(), 10);

  // The column is added while the query is closed and its SQL untouched. If the next Open reused
  // the column list of the first one, PESO would be missing from the result.
  Ddl("ALTER TABLE KORVA.ITEM ADD (PESO NUMBER)");
  Exec("UPDATE KORVA.ITEM SET PESO = 2.5 WHERE ID = 1");
  q->Open();
  ASSERT_NE(q->FindField("PESO"), nullptr);
  EXPECT_EQ(q->FieldByName("PESO")->AsFloat(), 2.5);
}

TEST_P(ComponentsTest, UnknownParameterNamesTheQuery) {
  auto q = MakeQuery("Q_Itens", "SELECT ID FROM KORVA.ITEM WHERE ID = :id");
  // The error comes from the lookup itself, as the query is never opened. The whole message is
  // compared, so its wording and the query name in front are both fixed by this test.
  EXPECT_EQ(MessageOf<EDatabaseError>([&] { q->ParamByName("codigo"); }),
            "Q_Itens: Parâmetro 'codigo' não encontrado");
}

// The parameter list stands alone here, with no query or connection behind it. One parameter,
// created as ftUnknown, goes through all the setters in turn, so each case also shows that the
// type left by the previous setter is replaced.
TEST_P(ComponentsTest, ParamSettersFixTheDataType) {
  TParams params("Q");
  TParam* p = params.CreateParam(ftUnknown, "x", ptInput);
  struct Case {
    int line;
    std::function<void()> set;
    TFieldType type;
    std::string text;
  };
  // The expected texts use a decimal comma and day/month/year order, and a date without a time of
  // day shows no time: 1.5 reads "1,5" and 31 January 2024 reads "31/01/2024".
  std::vector<Case> cases = {
      {__LINE__, [&] { p->SetAsString("abc"); }, ftString, "abc"},
      {__LINE__, [&] { p->SetAsInteger(42); }, ftInteger, "42"},
      {__LINE__, [&] { p->SetAsFloat(1.5); }, ftFloat, "1,5"},
      {__LINE__, [&] { p->SetAsCurrency(2.25); }, ftCurrency, "2,25"},
      {__LINE__, [&] { p->SetAsDateTime(EncodeDate(2024, 1, 31)); }, ftDateTime, "31/01/2024"},
      {__LINE__, [&] { p->SetAsBlob("\x01\x02"); }, ftBlob, "\x01\x02"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line));
    c.set();
    EXPECT_EQ(p->DataType(), c.type);
    EXPECT_EQ(p->AsString(), c.text);
    EXPECT_TRUE(p->Bound());
  }
  // Clear gives the parameter a null value, which still counts as bound. That differs from a
  // parameter never set, which makes Open fail with ORA-01008.
  p->Clear();
  EXPECT_TRUE(p->IsNull());
  EXPECT_TRUE(p->Bound());
  p->SetAsString("abc");
  // Reading "abc" as an integer raises an error instead of returning 0, and the message quotes the
  // parameter's name.
  std::string message = MessageOf<EConvertError>([&] { p->AsInteger(); });
  EXPECT_NE(message.find("'x'"), std::string::npos) << message;
}

TEST_P(ComponentsTest, NavigationEofBofAndRecordCount) {
  SeedItems();
  auto q = MakeQuery("Q_Itens", "SELECT ID, NOME FROM KORVA.ITEM ORDER BY ID");
  q->Open();
  EXPECT_EQ(q->RecordCount(), 3);
  // A freshly opened result stands on row 1 with Bof already true, without any attempt to move
  // back.
  EXPECT_TRUE(q->Bof());
  EXPECT_FALSE(q->Eof());
  EXPECT_EQ(q->RecNo(), 1);

  // Two steps lead from row 1 to row 3. Standing on the last row is not yet Eof; that takes one
  // more Next that finds nothing, which is why a loop ending on Eof still handles the last row.
  q->Next();
  q->Next();
  EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 3);
  EXPECT_FALSE(q->Eof());
  q->Next();  // past the last: Eof, still on the last row
  EXPECT_TRUE(q->Eof());
  EXPECT_EQ(q->FieldByName("ID")->AsInteger(), 3);

  // The cursor never left row 3 at Eof, so Prior goes to row 2, not back to row 3, and Eof is
  // cleared.
  q->Prior();
  EXPECT_FALSE(q->Eof());
  EXPECT_EQ(q->RecNo(), 2);
  q->First();
  q->Prior();
  EXPECT_TRUE(q->Bof());
  EXPECT_EQ(q->RecNo(), 1);

  // Last sets Eof at once, unlike reaching the same row with Next.
  q->Last();
  EXPECT_TRUE(q->Eof());
  // MoveBy returns the rows really moved. From row 3 there are only two above, so a request for -5
  // gives -2, and falling short sets Bof.
  EXPECT_EQ(q->MoveBy(-5), -2);
  EXPECT_TRUE(q->Bof());

  // The cursor is on row 1 after MoveBy, so this Next puts the bookmark on row 2, Alcatra.
  q->Next();
  TBookmark mark = q->GetBookmark();
  q->Last();
  q->GotoBookmark(mark);
  EXPECT_EQ(q->FieldByName("NOME")->AsString(), "Alcatra");

  // With no rows Eof and Bof are true together, so a loop on Eof runs zero times. The fields still
  // exist and read as null instead of raising.
  auto empty = MakeQuery("Q_Vazio", "SELECT ID FROM KORVA.ITEM WHERE ID < 0");
  empty->Open();
  EXPECT_TRUE(empty->IsEmpty());
  EXPECT_TRUE(empty->Eof());
  EXPECT_TRUE(empty->Bof());
  EXPECT_TRUE(empty->FieldByName("ID")->IsNull());
}

TEST_P(ComponentsTest, FieldTypesAndTheirText) {
  SeedItems();
  auto q = MakeQuery("Q_Itens",
                     "SELECT ID, NOME, PRECO, DATA, PRECO * 2 DOBRO FROM KORVA.ITEM ORDER BY ID");
  q->Open();
  // A plain NUMBER column is a float field even when it holds whole ids, so code must not expect
  // ftInteger for a key. The lower-case name also shows that field lookup ignores case.
  EXPECT_EQ(q->FieldByName("id")->DataType(), ftFloat);
  EXPECT_EQ(q->FieldByName("NOME")->DataType(), ftString);
  EXPECT_EQ(q->FieldByName("DATA")->DataType(), ftDateTime);
  EXPECT_EQ(q->FieldCount(), 5);
  // A computed column takes its alias as field name, and Fields() counts from 0, so the fifth
  // column is index 4.
  EXPECT_EQ(q->Fields(4)->FieldName(), "DOBRO");

  EXPECT_EQ(q->FieldByName("PRECO")->AsString(), "59,9");
  EXPECT_EQ(q->FieldByName("ID")->AsString(), "1");
  EXPECT_EQ(q->FieldByName("DATA")->AsString(), "05/03/2024");
  EXPECT_EQ(q->FieldByName("DATA")->AsDateTime(), EncodeDate(2024, 3, 5));
  EXPECT_EQ(q->FieldByName("DOBRO")->AsFloat(), 119.8);
  q->Next();
  // The text of a date field includes the time only when there is one: row 1 has a bare date, row
  // 2 has 14:30.
  EXPECT_EQ(q->FieldByName("DATA")->AsString(), "06/03/2024 14:30:00");
  q->Next();
  // A whole number prints without decimals, yet its value stays a Double. Callers can rely on that
  // type whatever number a row happens to hold.
  EXPECT_EQ(q->FieldByName("PRECO")->AsString(), "3");
  EXPECT_EQ(q->FieldByName("PRECO")->AsInteger(), 3);
  EXPECT_EQ(q->FieldByName("PRECO")->Value().Type(), VarType::Double);
}

TEST_P(ComponentsTest, BlobsTravelAsBytes) {
  Ddl("CREATE TABLE KORVA.ARQUIVO (ID NUMBER, CONTEUDO BLOB)");
  // The length is passed because the data has a zero byte after "PK"; built from the literal
  // alone, the string would stop at 2 characters instead of 9. The \xff byte is not valid UTF-8,
  // so treating the content as text anywhere on the way would show up as a difference.
  const std::string bytes("PK\x00\x01\xff fim", 9);
  auto ins = MakeQuery("Q_Ins", "INSERT INTO KORVA.ARQUIVO (ID, CONTEUDO) VALUES (1, :conteudo)");
  std::istringstream in(bytes);
  // The type is given along with the stream, so the parameter is a blob rather than a string when
  // the insert runs.
  ins->ParamByName("conteudo")->LoadFromStream(in, ftBlob);
  EXPECT_EQ(ins->ParamByName("conteudo")->DataType(), ftBlob);
  ins->ExecSQL();
  auto q = MakeQuery("Q_Arquivo", "SELECT ID, CONTEUDO FROM KORVA.ARQUIVO");
  q->Open();
  EXPECT_EQ(q->FieldByName("CONTEUDO")->DataType(), ftBlob);
  EXPECT_EQ(q->FieldByName("CONTEUDO")->AsBlob(), bytes);
}

TEST_P(ComponentsTest, DisplayFormatShapesDisplayTextOnly) {
  SeedItems();
  auto q = MakeQuery("Q_Itens", "SELECT ID, PRECO, DATA, NOME FROM KORVA.ITEM WHERE ID = 2");
  q->Open();
  struct Case {
    int line;
    std::string field, format, display, text;
  };
  // For a number the format shapes both DisplayText and Text; for a date it shapes only
  // DisplayText, and Text keeps the full date and time. A string field ignores the number format.
  // With "000000", 42.5 rounds up to 43 before it is padded, and an empty format brings back the
  // default "42,5".
  std::vector<Case> cases = {
      {__LINE__, "PRECO", "###,##0.00", "42,50", "42,50"},
      {__LINE__, "PRECO", "000000", "000043", "000043"},
      {__LINE__, "PRECO", "", "42,5", "42,5"},
      {__LINE__, "DATA", "dd/mm/yy", "06/03/24", "06/03/2024 14:30:00"},
      {__LINE__, "DATA", "hh:nn", "14:30", "06/03/2024 14:30:00"},
      {__LINE__, "NOME", "###", "Alcatra", "Alcatra"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("line " + std::to_string(c.line));
    TField* f = q->FieldByName(c.field);
    // The cases share one open row and the same field objects, so each format replaces the one set
    // before it.
    f->SetDisplayFormat(c.format);
    EXPECT_EQ(f->DisplayText(), c.display);
    EXPECT_EQ(f->Text(), c.text);
  }
  // Display settings survive a re-open.
  q->FieldByName("PRECO")->SetDisplayFormat("#0.000");
  q->Close();
  q->Open();
  EXPECT_EQ(q->FieldByName("PRECO")->DisplayText(), "42,500");
}

TEST_P(ComponentsTest, FieldErrorsNameTheFieldAndTheQuery) {
  Exec("INSERT INTO KORVA.ITEM (ID, NOME) VALUES (7, 'abc')");
  auto q = MakeQuery("Q_Itens", "SELECT ID, NOME FROM KORVA.ITEM");
  q->Open();

  // A conversion error names the query, the field and the offending value, enough to find the bad
  // row's data from the message alone.
  std::string conversion = MessageOf<EConvertError>([&] { q->FieldByName("NOME")->AsInteger(); });
  EXPECT_NE(conversion.find("Q_Itens"), std::string::npos) << conversion;
  EXPECT_NE(conversion.find("'NOME'"), std::string::npos) << conversion;
  EXPECT_NE(conversion.find("'abc'"), std::string::npos) << conversion;

  EXPECT_EQ(MessageOf<EDatabaseError>([&] { q->FieldByName("CODIGO"); }),
            "Q_Itens: Campo 'CODIGO' não encontrado");
  // FindField is the quiet form of the lookup: it returns nullptr where FieldByName raises.
  EXPECT_EQ(q->FindField("CODIGO"), nullptr);

  // The query is open but Edit was not called. The assignment is refused before the value changes,
  // so the field still reads "abc" afterwards.
  EXPECT_EQ(MessageOf<EDatabaseError>([&] { q->FieldByName("NOME")->SetAsString("x"); }),
            "Q_Itens: Dataset não está em modo de edição ou inserção");
  EXPECT_EQ(q->FieldByName("NOME")->AsString(), "abc");
}

// The comment at the start of the SQL serves as a tag for tracing errors. A last line "Origem do
// erro:" carries the query's name followed by the tag, or just one of them when the other is
// absent.
TEST_P(ComponentsTest, EngineAndTranslatorErrorsCarryQueryNameAndTag) {
  auto missing = MakeQuery("Q_Itens", "/*PRG#4492*/ SELECT X FROM KORVA.NAO_EXISTE");
  try {
    missing->Open();
    FAIL() << "opened a missing table";
  } catch (const EDatabaseError& e) {
    EXPECT_NE(e.Message.find("ORA-00942"), std::string::npos) << e.Message;
    EXPECT_NE(e.Message.find("\nOrigem do erro: Q_Itens /*PRG#4492*/"), std::string::npos)
        << e.Message;
  }
  // An Open that fails must leave the query closed.
  EXPECT_FALSE(missing->Active());

  // The doubled "=" is refused while the SQL is translated, so the error is an ESqlTranslateError,
  // yet it gets the same origin line as an engine error.
  auto bad = MakeQuery("Q_Ruim", "SELECT ID FROM KORVA.ITEM WHERE ID = = 1");
  std::string message = MessageOf<ESqlTranslateError>([&] { bad->Open(); });
  EXPECT_NE(message.find("\nOrigem do erro: Q_Ruim"), std::string::npos) << message;

  // An unnamed query tells its tag alone, or nothing: no stray class name line.
  for (const char* sql : {"/*PRG#4492*/ SELECT X FROM KORVA.NAO_EXISTE", "SELECT X FROM KORVA.NAO_EXISTE"}) {
    auto unnamed = MakeQuery("", sql);
    message = MessageOf<EDatabaseError>([&] { unnamed->Open(); });
    EXPECT_EQ(message.find("TDataSet"), std::string::npos) << message;
    // When the message has no line break, rfind returns npos and adding 1 wraps to 0, so the whole
    // message counts as its last line.
    const std::string last_line = message.substr(message.rfind('\n') + 1);
    // The tagged statement must end with the tag alone. The untagged one has no origin line, so
    // its last line is the engine error itself; rfind with position 0 tests for a prefix.
    EXPECT_TRUE(last_line.rfind("ORA-00942", 0) == 0 ||
                last_line == "Origem do erro: /*PRG#4492*/")
        << message;
  }

  // This query is built by hand because MakeQuery would bind it to "Data_Base". The name has no
  // database behind it, and that is the error reported.
  auto no_db = std::make_unique<TQuery>();
  no_db->SetName("Q_SemBanco");
  no_db->SetDatabaseName("Outro_Banco");
  no_db->SQL().SetText("SELECT 1 FROM DUAL");
  EXPECT_EQ(MessageOf<EDatabaseError>([&] { no_db->Open(); }),
            "Q_SemBanco: Banco de dados 'Outro_Banco' não encontrado");
}

TEST_P(ComponentsTest, ResultReadWholeLetsTheSameSessionUpdateAndCommit) {
  SeedItems();
  // The updates below run on the connection that supplied the open result, inside one transaction,
  // while the loop is still walking that result.
  database_->StartTransaction();
  auto q = MakeQuery("Q_Itens", "SELECT ID, PRECO FROM KORVA.ITEM ORDER BY ID");
  q->Open();
  auto upd = MakeQuery("Q_Upd", "UPDATE KORVA.ITEM SET PRECO = PRECO + 1 WHERE ID = :id");
  for (q->First(); !q->Eof(); q->Next()) {
    upd->ParamByName("id")->SetAsInteger(q->FieldByName("ID")->AsInteger());
    upd->ExecSQL();
    EXPECT_EQ(upd->RowsAffected(), 1);
  }
  database_->Commit();
  EXPECT_FALSE(database_->InTransaction());
  // Commit does not close the open query or drop its rows.
  EXPECT_EQ(q->RecordCount(), 3);
  // Each of the three items went up by 1, so the sum grows by 3, from 105.4 to 108.4.
  EXPECT_EQ(Scalar("SELECT SUM(PRECO) FROM KORVA.ITEM").AsFloat(), 59.9 + 42.5 + 3.0 + 3);

  // The open result still shows what it read; Refresh reads again in place.
  q->First();
  q->Next();
  EXPECT_EQ(q->FieldByName("PRECO")->AsFloat(), 42.5);
  // Row 2 was read as 42.5 and the table now holds 43.5. Refresh fetches the new price and returns
  // to row 2 instead of the first row.
  q->Refresh();
  EXPECT_EQ(q->RecNo(), 2);
  EXPECT_EQ(q->FieldByName("PRECO")->AsFloat(), 43.5);
}

}  // namespace
