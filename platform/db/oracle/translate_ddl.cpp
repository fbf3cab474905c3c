// Oracle DDL of the schema files as each engine's statements: CREATE TABLE
// (Oracle types, DEFAULT, NOT NULL, named PRIMARY KEY / UNIQUE / CHECK /
// FOREIGN KEY), CREATE [UNIQUE] INDEX, CREATE SEQUENCE, CREATE [OR REPLACE]
// VIEW, ALTER TABLE ... ADD / RENAME COLUMN / RENAME TO, ALTER SEQUENCE ... RESTART, the guard trigger (a row trigger whose body
// only raises an error WHEN its condition holds) and the INSTEAD OF trigger
// that writes a view's inserted or deleted row into its table. On SQLite a schema-qualified name is one
// table "SCHEMA.NAME", constraint and index names take the table's schema,
// and a sequence is a row of "SYS.SEQUENCES"; on PostgreSQL the schema is
// made first, types become NUMERIC / varchar / timestamp(0) / bytea, and
// constraint and index names live in the table's schema. Expressions
// (DEFAULT, CHECK) and view queries go through the translator itself.
// Anything else is refused, naming the construct.
#include <optional>

#include "platform/db/oracle/generate_postgres.h"
#include "platform/db/oracle/program.h"
#include "platform/db/oracle/tokenizer.h"
#include "platform/rtl/exceptions.h"

namespace oracle {
namespace {

// A catalog without tables or routines: names in DEFAULT and CHECK are the
// table's own columns, written as they are.
class NoCatalog : public db::Catalog {
 public:
  bool HasTable(const std::string&) const override { return false; }
  std::optional<db::ColumnKind> ColumnType(const std::string&, const std::string&) const override {
    return std::nullopt;
  }
  std::vector<std::string> Columns(const std::string&) const override { return {}; }
  const std::vector<db::CatalogColumn>* TableColumns(std::string_view) const override { return nullptr; }
  bool HasRoutine(const std::string&) const override { return false; }
  uint64_t Generation() const override { return 0; }
};

class DdlTranslator {
 public:
  DdlTranslator(const std::string& text, const db::Catalog& catalog, bool postgres)
      : text_(text), catalog_(catalog), postgres_(postgres), tokens_(Tokenize(text)) {}

  std::vector<std::string> Run() {
    if (Accept("CREATE")) {
      if (Accept("OR")) {
        Expect("REPLACE");
        if (!Peek().Is("VIEW") && !Peek().Is("FORCE") && !Peek().Is("TRIGGER")) Refuse("CREATE OR REPLACE", Peek());
      }
      if (Accept("TABLE")) CreateTable();
      else if (Accept("UNIQUE")) CreateIndex(true);
      else if (Accept("INDEX")) CreateIndex(false);
      else if (Accept("SEQUENCE")) CreateSequence();
      else if (Accept("FORCE") || Peek().Is("VIEW")) CreateView();
      else if (Accept("TRIGGER")) CreateTrigger();
      else Refuse("CREATE " + std::string(Peek().text), Peek());
    } else if (Accept("ALTER")) {
      if (Accept("SEQUENCE")) AlterSequence();
      else AlterTable();
    } else {
      Refuse(std::string(Peek().text), Peek());
    }
    Accept(";");
    if (Peek().kind != Tok::End) Refuse(std::string(Peek().text), Peek());
    return std::move(out_);
  }

 private:
  const Token& Peek(int ahead = 0) const {
    const size_t at = std::min(pos_ + static_cast<size_t>(ahead), tokens_.size() - 1);
    return tokens_[at];
  }
  const Token& Take() {
    const Token& t = tokens_[pos_];
    if (pos_ + 1 < tokens_.size()) ++pos_;
    return t;
  }
  bool Accept(const Word& w) {
    if (!Peek().Is(w)) return false;
    Take();
    return true;
  }
  void Expect(const Word& w) {
    if (!Accept(w)) Refuse(std::string("esperado ") + w.text, Peek());
  }

  [[noreturn]] void Refuse(const std::string& construct, const Token& at) const {
    std::string snippet = SnippetAt(text_, at.begin);
    throw ESqlTranslateError("Construção SQL não suportada: " + construct + " (linha " +
                                 std::to_string(at.line) + ", coluna " + std::to_string(at.column) +
                                 "): " + snippet,
                             at.line, at.column, snippet);
  }

  // One part of a name: capitals unless quoted.
  std::string NamePart() {
    const Token& t = Peek();
    if (t.kind == Tok::QuotedIdent) return Take().Value();
    if (t.kind != Tok::Ident) Refuse("nome esperado", t);
    return UpperAscii(Take().text);
  }

  // SCHEMA.NAME (or NAME).
  std::string DottedName() {
    std::string name = NamePart();
    while (Peek().Is(".")) {
      Take();
      name += '.' + NamePart();
    }
    return name;
  }

  static std::string SchemaOf(const std::string& name) {
    const size_t dot = name.find('.');
    return dot == std::string::npos ? std::string() : name.substr(0, dot);
  }

  // The engine's name of a table, view or sequence.
  std::string ObjectName(const std::string& name) const {
    std::string out;
    if (postgres_) AppendSchemaName(name, out);
    else AppendQuotedName(name, out);
    return out;
  }

  // A constraint's or index's name: in the schema of its table.
  std::string MemberName(const std::string& name, const std::string& table) const {
    const std::string bare = name.substr(name.rfind('.') == std::string::npos ? 0 : name.rfind('.') + 1);
    const std::string schema = SchemaOf(table);
    return QuoteName(postgres_ || schema.empty() ? bare : schema + '.' + bare);
  }

  void MakeSchema(const std::string& name) {
    const std::string schema = SchemaOf(name);
    if (postgres_ && !schema.empty()) out_.push_back("CREATE SCHEMA IF NOT EXISTS " + QuoteName(schema));
  }

  // (a, b, c) as quoted column names.
  std::string ColumnList() {
    Expect("(");
    std::string out = "(";
    do {
      if (out.size() > 1) out += ", ";
      out += QuoteName(NamePart());
      if (Accept("DESC")) out += " DESC";
      else Accept("ASC");
    } while (Accept(","));
    Expect(")");
    return out + ')';
  }

  // The source text of an expression up to the ')' that closes its brackets,
  // or (a DEFAULT) up to a ',' or ')' outside brackets or one of the words that
  // end a column clause.
  std::string ExpressionText(bool bracketed = false) {
    const size_t begin = Peek().begin;
    size_t end = begin;
    int depth = 0;
    while (Peek().kind != Tok::End) {
      const Token& t = Peek();
      if (depth == 0 && bracketed && t.Is(")")) break;
      if (depth == 0 && !bracketed && (t.Is(",") || t.Is(")") || t.Is("NOT") || t.Is("NULL") || t.Is("CONSTRAINT") ||
                         t.Is("PRIMARY") || t.Is("UNIQUE") || t.Is("CHECK") || t.Is("REFERENCES"))) {
        // NULL alone is a default value, not the NULL constraint
        if (!(t.Is("NULL") && end == begin)) break;
      }
      if (t.Is("(")) ++depth;
      if (t.Is(")")) --depth;
      end = Take().end;
    }
    if (end == begin) Refuse("expressão esperada", Peek());
    return text_.substr(begin, end - begin);
  }

  // An Oracle expression in the engine's SQL (through the translator).
  std::string Expression(const std::string& oracle) const {
    static const NoCatalog none;
    auto program = Compile("SELECT " + oracle + " DDL_VALOR FROM DUAL", none, postgres_ ? kPostgresDialect : "sqlite");
    std::string sql = program->EngineSql();
    const std::string head = "SELECT ", tail = " AS \"DDL_VALOR\"";
    if (!program->ParamNames().empty() || sql.compare(0, head.size(), head) != 0 ||
        sql.size() < head.size() + tail.size() || sql.compare(sql.size() - tail.size(), tail.size(), tail) != 0) {
      throw EDatabaseError("Expressão não aceita em DDL: " + oracle);
    }
    return sql.substr(head.size(), sql.size() - head.size() - tail.size());
  }

  std::string DefaultValue() {
    const Token& at = Peek();
    const std::string oracle = ExpressionText();
    if (EqualIgnoringAsciiCase(oracle, "SYSDATE")) {
      return postgres_ ? "ora.sysdate()" : "(ora_sysdate())";  // the session's clock, as SYSDATE
    }
    if (at.kind == Tok::Number || at.kind == Tok::String || EqualIgnoringAsciiCase(oracle, "NULL")) {
      if (at.kind == Tok::String && at.Value().empty()) return "NULL";
      return oracle;
    }
    return '(' + Expression(oracle) + ')';
  }

  // NUMBER(p, s), VARCHAR2(n BYTE), DATE ... in the engine's type.
  std::string Type() {
    const Token& at = Peek();
    if (at.kind != Tok::Ident) Refuse("tipo esperado", at);
    std::string name = UpperAscii(Take().text);
    if (name == "LONG" && Peek().Is("RAW")) {
      Take();
      name = "LONG RAW";
    }
    std::string size;  // "(n)" or "(p,s)"
    if (Accept("(")) {
      size = "(";
      while (!Peek().Is(")")) {
        const Token& t = Take();
        if (t.kind == Tok::End) Refuse("tipo sem fim", t);
        if (t.Is("BYTE") || t.Is("CHAR")) continue;
        size += t.Is(",") ? std::string(",") : std::string(t.text);
      }
      Take();
      size += ')';
    }
    tamanho_texto_ = 0;
    if ((name == "VARCHAR2" || name == "VARCHAR" || name == "NVARCHAR2" || name == "CHAR" || name == "NCHAR") &&
        size.size() > 2 && size.find(',') == std::string::npos)
      tamanho_texto_ = std::stoll(size.substr(1, size.size() - 2));
    if (!postgres_) return name + size;
    if (name == "NUMBER" || name == "NUMERIC" || name == "DECIMAL") return size.empty() || size == "(*)" ? "numeric" : "numeric" + size;
    if (name == "INTEGER" || name == "INT" || name == "SMALLINT") return "numeric(38)";
    if (name == "FLOAT") return "numeric";
    if (name == "VARCHAR2" || name == "VARCHAR" || name == "NVARCHAR2") return "varchar" + size;
    if (name == "CHAR" || name == "NCHAR") return "char" + (size.empty() ? "(1)" : size);
    if (name == "DATE") return "timestamp(0)";
    if (name == "TIMESTAMP") return "timestamp" + size;
    if (name == "CLOB" || name == "NCLOB" || name == "LONG") return "text";
    if (name == "BLOB" || name == "RAW" || name == "LONG RAW") return "bytea";
    Refuse("tipo " + name, at);
  }

  // (REFERENCES) table [(columns)] [ON DELETE CASCADE | SET NULL]
  std::string References() {
    std::string out = " REFERENCES " + ObjectName(DottedName());
    if (Peek().Is("(")) out += ' ' + ColumnList();
    if (Accept("ON")) {
      Expect("DELETE");
      if (Accept("CASCADE")) {
        out += " ON DELETE CASCADE";
      } else {
        Expect("SET");
        Expect("NULL");
        out += " ON DELETE SET NULL";
      }
    }
    return out;
  }

  std::string CheckClause() {
    Expect("(");
    const std::string oracle = ExpressionText(true);
    Expect(")");
    return " CHECK (" + Expression(oracle) + ')';
  }

  // A column: name, type, DEFAULT, NULL / NOT NULL and constraints of its own.
  std::string ColumnDefinition(const std::string& table) {
    const std::string column = NamePart();  // read before the type
    std::string out = QuoteName(column);
    out += ' ' + Type();
    // SQLite stores a text of any length: the declared length is checked as
    // the server does, by a constraint whose name the error mapping reads.
    if (!postgres_ && tamanho_texto_ > 0) {
      out += " CONSTRAINT " + QuoteName(std::string(kPrefixoTamanhoTexto) + table + '.' + column + ':' +
                                        std::to_string(tamanho_texto_)) +
             " CHECK (length(" + QuoteName(column) + ") <= " + std::to_string(tamanho_texto_) + ')';
    }
    while (true) {
      if (Accept("DEFAULT")) {
        out += " DEFAULT " + DefaultValue();
      } else if (Accept("NOT")) {
        Expect("NULL");
        out += " NOT NULL";
      } else if (Accept("NULL")) {
      } else if (Peek().Is("CONSTRAINT") || Peek().Is("PRIMARY") || Peek().Is("UNIQUE") || Peek().Is("CHECK") ||
                 Peek().Is("REFERENCES")) {
        out += ' ' + ConstraintOf(table, true);
      } else {
        return out;
      }
    }
  }

  // [CONSTRAINT name] PRIMARY KEY | UNIQUE | CHECK | FOREIGN KEY ... REFERENCES.
  std::string ConstraintOf(const std::string& table, bool of_column) {
    std::string out;
    if (Accept("CONSTRAINT")) out = "CONSTRAINT " + MemberName(DottedName(), table) + ' ';
    if (Accept("PRIMARY")) {
      Expect("KEY");
      out += "PRIMARY KEY";
      if (!of_column) out += ' ' + ColumnList();
    } else if (Accept("UNIQUE")) {
      out += "UNIQUE";
      if (!of_column) out += ' ' + ColumnList();
    } else if (Peek().Is("CHECK")) {
      Take();
      out += CheckClause().substr(1);
    } else if (!of_column && Accept("FOREIGN")) {
      Expect("KEY");
      out += "FOREIGN KEY " + ColumnList();
      Expect("REFERENCES");
      out += References();
    } else if (of_column && Accept("REFERENCES")) {
      out += References().substr(1);
    } else {
      Refuse("restrição", Peek());
    }
    Accept("ENABLE");
    return out;
  }

  void CreateTable() {
    const std::string table = DottedName();
    MakeSchema(table);
    std::string sql = "CREATE TABLE " + ObjectName(table) + " (";
    Expect("(");
    bool first = true;
    do {
      if (!first) sql += ", ";
      first = false;
      const Token& t = Peek();
      if (t.Is("CONSTRAINT") || t.Is("PRIMARY") || t.Is("UNIQUE") || t.Is("CHECK") || t.Is("FOREIGN")) {
        sql += ConstraintOf(table, false);
      } else {
        sql += ColumnDefinition(table);
      }
    } while (Accept(","));
    Expect(")");
    out_.push_back(sql + ')');
  }

  void CreateIndex(bool unique) {
    if (unique) Expect("INDEX");
    const std::string index = DottedName();
    Expect("ON");
    const std::string table = DottedName();
    out_.push_back(std::string(unique ? "CREATE UNIQUE INDEX " : "CREATE INDEX ") + MemberName(index, table) +
                   " ON " + ObjectName(table) + ' ' + ColumnList());
  }

  long long SignedNumber() {
    const bool negative = Accept("-");
    const Token& t = Peek();
    if (t.kind != Tok::Number) Refuse("número esperado", t);
    const long long n = std::stoll(std::string(Take().text));
    return negative ? -n : n;
  }

  void CreateSequence() {
    const std::string name = DottedName();
    long long start = 1, increment = 1;
    while (Peek().kind != Tok::End && !Peek().Is(";")) {
      if (Accept("START")) {
        Expect("WITH");
        start = SignedNumber();
      } else if (Accept("INCREMENT")) {
        Expect("BY");
        increment = SignedNumber();
      } else if (Accept("MINVALUE") || Accept("MAXVALUE") || Accept("CACHE")) {
        SignedNumber();
      } else if (Accept("NOMINVALUE") || Accept("NOMAXVALUE") || Accept("NOCACHE") || Accept("NOCYCLE") ||
                 Accept("ORDER") || Accept("NOORDER")) {
      } else {
        Refuse("opção de sequência " + std::string(Peek().text), Peek());
      }
    }
    if (!postgres_) {
      std::string literal;
      AppendQuotedText(name, literal);
      out_.push_back("INSERT INTO \"SYS.SEQUENCES\" (\"NAME\", \"LAST_VALUE\", \"INCREMENT_BY\") VALUES (" + literal +
                     ", " + std::to_string(start - increment) + ", " + std::to_string(increment) + ")");
      return;
    }
    MakeSchema(name);
    std::string sql = "CREATE SEQUENCE " + ObjectName(name) + " START WITH " + std::to_string(start) +
                      " INCREMENT BY " + std::to_string(increment);
    if (start < 1) sql += " MINVALUE " + std::to_string(start);
    out_.push_back(sql);
  }

  void CreateView() {
    Expect("VIEW");
    const std::string view = DottedName();
    Expect("AS");
    const size_t begin = Peek().begin;
    size_t end = begin;
    while (Peek().kind != Tok::End && !Peek().Is(";")) end = Take().end;
    auto program = Compile(text_.substr(begin, end - begin), catalog_, postgres_ ? kPostgresDialect : "sqlite");
    if (program->Kind() != ProgramKind::Select || !program->ParamNames().empty()) {
      throw EDatabaseError("Visão sem SELECT ou com parâmetros: " + view);
    }
    MakeSchema(view);
    if (postgres_) out_.push_back("CREATE OR REPLACE VIEW " + ObjectName(view) + " AS " + program->EngineSql());
    else out_.push_back("CREATE VIEW " + ObjectName(view) + " AS " + program->EngineSql());
  }

  // CREATE TRIGGER name BEFORE|AFTER INSERT|UPDATE|DELETE ON table [FOR EACH
  // ROW] [WHEN (condition)] BEGIN RAISE_APPLICATION_ERROR(n, 'text'); END: the
  // error when the condition holds for a row (the guards of the schema).
  // CREATE TRIGGER name INSTEAD OF INSERT|DELETE ON view [FOR EACH ROW] BEGIN
  // INSERT INTO table (c, ...) VALUES (:NEW.c, ...); END, or BEGIN DELETE FROM
  // table WHERE c = :OLD.c [AND ...]; END: a view that takes inserts or
  // deletes, each row written into the table beneath it.
  void CreateTrigger() {
    const std::string name = DottedName();
    std::string timing;
    if (Accept("BEFORE")) timing = "BEFORE";
    else if (Accept("AFTER")) timing = "AFTER";
    else if (Accept("INSTEAD")) {
      Expect("OF");
      timing = "INSTEAD OF";
    } else Refuse("gatilho sem BEFORE / AFTER", Peek());
    const bool instead = timing == "INSTEAD OF";
    std::string event;
    if (Accept("INSERT")) event = "INSERT";
    else if (!instead && Accept("UPDATE")) event = "UPDATE";
    else if (Accept("DELETE")) event = "DELETE";
    else Refuse("evento de gatilho", Peek());
    if (Peek().Is("OR")) Refuse("gatilho de vários eventos", Peek());
    Expect("ON");
    const std::string table = DottedName();
    if (Accept("FOR")) {
      Expect("EACH");
      Expect("ROW");
    }
    std::string condition;
    if (!instead && Accept("WHEN")) {
      Expect("(");
      condition = RowNames(Expression(ExpressionText(true)));
      Expect(")");
    }
    Expect("BEGIN");
    const std::string body = instead ? RowWrite(event) : Raise();
    Expect(";");
    Expect("END");
    // a trigger named with a schema lives there, else in its table's
    const std::string owner = SchemaOf(name).empty() ? table : name;
    const std::string on = timing + ' ' + event + " ON " + ObjectName(table);
    if (!postgres_) {
      out_.push_back("CREATE TRIGGER " + MemberName(name, owner) + ' ' + on + (instead ? " FOR EACH ROW" : "") +
                     (condition.empty() ? "" : " WHEN " + condition) + " BEGIN " +
                     (instead ? body : "SELECT RAISE(ABORT, " + body + ")") + "; END");
      return;
    }
    // the function that acts, in the trigger's schema, then the trigger that calls it
    const std::string schema = SchemaOf(owner);
    const std::string bare = name.substr(name.rfind('.') == std::string::npos ? 0 : name.rfind('.') + 1);
    const std::string function = schema.empty() ? QuoteName(bare) : QuoteName(schema) + '.' + QuoteName(bare);
    MakeSchema(owner);
    const std::string act = instead ? body + "; " : "RAISE EXCEPTION '%', " + body + "; ";
    out_.push_back("CREATE OR REPLACE FUNCTION " + function + "() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN " +
                   (condition.empty() ? act : "IF " + condition + " THEN " + act + "END IF; ") +
                   "IF TG_OP = 'DELETE' THEN RETURN OLD; END IF; RETURN NEW; END $$");
    out_.push_back("CREATE OR REPLACE TRIGGER " + QuoteName(bare) + ' ' + on + " FOR EACH ROW EXECUTE FUNCTION " +
                   function + "()");
  }

  // A guard's body: RAISE_APPLICATION_ERROR(n, 'text'), as the quoted text.
  std::string Raise() {
    // a name of more than 16 bytes: compared as text
    if (Peek().kind != Tok::Ident || !EqualIgnoringAsciiCase(Peek().text, "RAISE_APPLICATION_ERROR")) {
      Refuse("corpo de gatilho além de RAISE_APPLICATION_ERROR", Peek());
    }
    Take();
    Expect("(");
    SignedNumber();
    Expect(",");
    if (Peek().kind != Tok::String) Refuse("mensagem do gatilho", Peek());
    std::string message;
    AppendQuotedText(Take().Value(), message);
    Expect(")");
    return message;
  }

  // An INSTEAD OF trigger's body: the view's row inserted into, or deleted
  // from, the table beneath, in the engine's SQL.
  std::string RowWrite(const std::string& event) {
    if (event == "INSERT") {
      Expect("INSERT");
      Expect("INTO");
      const std::string table = DottedName();
      const std::string columns = ColumnList();
      Expect("VALUES");
      Expect("(");
      std::string values;
      do {
        if (!values.empty()) values += ", ";
        values += RowColumn("NEW");
      } while (Accept(","));
      Expect(")");
      return "INSERT INTO " + ObjectName(table) + ' ' + columns + " VALUES (" + values + ')';
    }
    Expect("DELETE");
    Expect("FROM");
    const std::string table = DottedName();
    Expect("WHERE");
    std::string condition;
    do {
      if (!condition.empty()) condition += " AND ";
      condition += QuoteName(NamePart());
      Expect("=");
      condition += " = " + RowColumn("OLD");
    } while (Accept("AND"));
    return "DELETE FROM " + ObjectName(table) + " WHERE " + condition;
  }

  // :NEW.c (or :OLD.c) of a trigger's body as the engine names it.
  std::string RowColumn(const char* row) {
    const Token& at = Peek();
    if (at.kind != Tok::Param || !EqualIgnoringAsciiCase(at.text, row)) Refuse(std::string(":") + row + ".coluna", at);
    Take();
    Expect(".");
    return std::string(row) + '.' + QuoteName(NamePart());
  }

  // NEW.x and OLD.x of a trigger as the engine names the row.
  static std::string RowNames(std::string sql) {
    for (const char* row : {"NEW", "OLD"}) {
      const std::string quoted = std::string("\"") + row + "\".";
      for (size_t at = sql.find(quoted); at != std::string::npos; at = sql.find(quoted, at)) {
        sql.replace(at, quoted.size(), std::string(row) + '.');
      }
    }
    return sql;
  }

  // ALTER TABLE t ADD (column, ...) or ADD column: one statement per column.
  // ALTER SEQUENCE s RESTART START WITH n: the next NEXTVAL gives n. On SQLite
  // a NEXTVAL first, so that a missing sequence fails as it does on the server.
  void AlterSequence() {
    const std::string name = DottedName();
    Expect("RESTART");
    Expect("START");
    Expect("WITH");
    const long long start = SignedNumber();
    if (postgres_) {
      out_.push_back("ALTER SEQUENCE " + ObjectName(name) + " RESTART WITH " + std::to_string(start));
      return;
    }
    std::string literal;
    AppendQuotedText(name, literal);
    out_.push_back("SELECT ora_nextval(" + literal + ")");
    out_.push_back("UPDATE \"SYS.SEQUENCES\" SET \"LAST_VALUE\" = " + std::to_string(start) +
                   " - \"INCREMENT_BY\" WHERE \"NAME\" = " + literal);
  }

  // ALTER TABLE t RENAME COLUMN a TO b; ALTER TABLE t RENAME TO u (u stays
  // in t's schema, as on Oracle).
  void AlterTable() {
    Expect("TABLE");
    const std::string table = DottedName();
    if (Accept("RENAME")) {
      if (Accept("COLUMN")) {
        const std::string column = NamePart();
        Expect("TO");
        out_.push_back("ALTER TABLE " + ObjectName(table) + " RENAME COLUMN " + QuoteName(column) + " TO " +
                       QuoteName(NamePart()));
      } else {
        Expect("TO");
        out_.push_back("ALTER TABLE " + ObjectName(table) + " RENAME TO " + MemberName(NamePart(), table));
      }
      return;
    }
    Expect("ADD");
    const bool list = Accept("(");
    do {
      out_.push_back("ALTER TABLE " + ObjectName(table) + " ADD COLUMN " + ColumnDefinition(table));
    } while (list && Accept(","));
    if (list) Expect(")");
  }

  const std::string& text_;
  const db::Catalog& catalog_;
  bool postgres_;
  long long tamanho_texto_ = 0;  // the length of the last text type read (0: none)
  std::vector<Token> tokens_;
  size_t pos_ = 0;
  std::vector<std::string> out_;
};

}  // namespace

std::vector<std::string> TranslateDdl(const std::string& text, const db::Catalog& catalog,
                                      const std::string& dialect) {
  if (dialect != "sqlite" && dialect != kPostgresDialect) {
    throw EDatabaseError("Dialeto SQL não suportado pelo tradutor: " + dialect);
  }
  return DdlTranslator(text, catalog, dialect == kPostgresDialect).Run();
}

}  // namespace oracle
