// Statement level of the parser: token access, the statement dispatch, and
// INSERT / UPDATE / DELETE (with or without FROM) / LOCK TABLE / SET ROLE /
// COMMIT / ROLLBACK; DDL is passed through whole. Refuses MERGE, WITH,
// multi-column SET and anything that is not a statement we know.
#include "platform/db/oracle/parser.h"

#include <endian.h>

#include <algorithm>
#include <cstring>

#include "platform/rtl/exceptions.h"

namespace oracle {

namespace {

// The token storage of the thread's last parser, taken by the next one: a
// translation then spends no allocation on it. Kept up to a bound.
thread_local std::vector<Token> spare_tokens;
// Counted in tokens, not bytes. A parser whose vector grew past this frees it on destruction, so
// one huge script does not pin its memory to the thread.
constexpr size_t kSpareTokens = 16384;

}  // namespace

// Moving out of spare_tokens means a second parser alive on the same thread starts with storage of
// its own. The text is held by reference and names are views into it, so the caller's string must
// outlive both the parser and the tree.
Parser::Parser(const std::string& text) : text_(text), tokens_(std::move(spare_tokens)) {
  // The pointers are set after tokenizing because filling the vector may move its storage. The
  // count, not tokens_.size(), locates the End token: reused storage can hold stale tokens beyond
  // it.
  const size_t count = TokenizeInto(text, false, tokens_, first_param_);  // ends with one End token
  cur_ = tokens_.data();
  last_ = cur_ + count - 1;
}

// The storage is kept whole (tokens are written over, never made anew).
Parser::~Parser() {
  // With parsers overlapping on a thread, the larger storage wins: a parser of 300 tokens leaves a
  // spare of 500 in place.
  if (tokens_.size() > kSpareTokens || spare_tokens.size() >= tokens_.size()) return;
  spare_tokens = std::move(tokens_);
}

std::vector<std::string> Parser::ParamNames() const {
  // Stops at the End token, so leftovers of an earlier text are not read. It does not depend on
  // how far parsing has advanced.
  return oracle::ParamNames(std::span<const Token>(tokens_.data() + first_param_, last_ + 1));
}

// Reached when ExpectWord has failed without moving, so the error points at the token found in
// place of the word.
void Parser::ExpectedWord(const Word& word) const { SyntaxError(word.text); }

void Parser::ExpectedSym(const Word& sym) const { SyntaxError(std::string("'") + sym.text + "'"); }

// Yields the name as later comparisons need it: unquoted in capitals, quoted in its own case.
// Reserved words pass here, so a caller with an optional alias must first rule out the keyword
// that may follow.
NamePart Parser::TakeOtherName() {
  const Token& t = Peek();
  if (t.kind == Tok::QuotedIdent) {
    Take();
    return {t.doubled ? ArenaText(t.Value()) : t.text, true};
  }
  if (t.kind != Tok::Ident) SyntaxError("nome");
  Take();
  // a name written in capitals is its own text (the source outlives the tree)
  if (!t.folded) return {t.text, false};
  if (t.text.size() <= 16) {  // the key holds the capitals already
    // The first character sits in the lowest byte of key_lo, so little-endian order lays the
    // letters out in reading order on any host. For emp the buffer starts with EMP and only 3 of
    // its 16 bytes are used.
    uint64_t words[2] = {htole64(t.key_lo), htole64(t.key_hi)};
    char capitals[16];
    std::memcpy(capitals, words, sizeof capitals);
    return {ArenaText(std::string_view(capitals, t.text.size())), false};
  }
  // a longer name: capitals in the arena
  char* capitals = static_cast<char*>(CurrentArena().Allocate(t.text.size(), 1));
  for (size_t i = 0; i < t.text.size(); ++i) {
    const char c = t.text[i];
    // Folds ASCII letters only; other bytes, such as those of accented letters, are copied as they
    // are, so the length never changes.
    capitals[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return {std::string_view(capitals, t.text.size()), false};
}

void Parser::Refuse(const std::string& construct, const Token& at) const {
  std::string snippet = SnippetAt(text_, at.begin);
  throw ESqlTranslateError("Construção SQL não suportada: " + construct + " (linha " +
                               std::to_string(at.line) + ", coluna " +
                               std::to_string(at.column) + "): " + snippet,
                           at.line, at.column, snippet);
}

// Nesting undoes its own increment before calling this, since a constructor that throws gets no
// destructor call. Level 200 passes and level 201 is refused.
void Parser::TooDeep(const Token& at) const {
  Refuse("aninhamento com mais de " + std::to_string(kMaxNesting) + " níveis", at);
}

void Parser::SyntaxError(const std::string& expected) const {
  const Token& at = Peek();
  std::string snippet = at.kind == Tok::End ? "(fim do texto)" : SnippetAt(text_, at.begin);
  throw ESqlTranslateError("Erro de sintaxe SQL: esperado " + expected + " (linha " +
                               std::to_string(at.line) + ", coluna " +
                               std::to_string(at.column) + "): " + snippet,
                           at.line, at.column, snippet);
}

StmtPtr Parser::ParseProgram() {
  if (Peek().kind == Tok::End) SyntaxError("comando SQL");
  StmtPtr stmt = ParseStatement(false);
  // Read after parsing, because the flag is raised while the expressions are being read.
  stmt->expression_selects = features_.subqueries;
  // Each terminator is optional and taken at most once, in this order; a second ';' fails the End
  // test below.
  AcceptSym(";");
  AcceptSym("/");
  if (Peek().kind != Tok::End) SyntaxError("fim do comando");
  return stmt;
}

StmtPtr Parser::ParseStatement(bool in_block) {
  // The reference stays valid while the cursor moves, as the token vector does not change during
  // parsing. The branches and the position set at the end rely on it.
  const Token& start = Peek();
  StmtPtr stmt;
  if (start.Is("SELECT") || start.Is("WITH") || IsSym("(")) {
    if (in_block) Refuse("SELECT INTO");
    stmt = NewNode<Stmt>();
    stmt->kind = StmtKind::Select;
    stmt->select = ParseQuery();
  } else if (start.Is("INSERT")) {
    stmt = ParseInsert();
  } else if (start.Is("UPDATE")) {
    stmt = ParseUpdate();
  } else if (start.Is("DELETE")) {
    stmt = ParseDelete();
  } else if (start.Is("LOCK")) {
    stmt = ParseLock();
  } else if (start.Is("SET") && IsWord("ROLE", 1)) {
    if (in_block) Refuse("SET ROLE em bloco");
    stmt = ParseSetRole();
  } else if (start.Is("COMMIT") || start.Is("ROLLBACK")) {
    Take();
    if (IsWord("TO")) Refuse("ROLLBACK TO SAVEPOINT");
    AcceptWord("WORK");
    stmt = NewNode<Stmt>();
    stmt->kind = start.Is("COMMIT") ? StmtKind::Commit : StmtKind::Rollback;
  } else if (start.Is("BEGIN")) {
    stmt = ParseBlock();
  } else if (start.Is("DECLARE")) {
    Refuse("DECLARE");
  } else if (!in_block && (start.Is("CREATE") || start.Is("DROP") || start.Is("ALTER"))) {
    stmt = NewNode<Stmt>();
    stmt->kind = StmtKind::Ddl;
    // Copies the source from its very beginning, so comments ahead of the keyword are kept.
    // Trailing blanks and semicolons go: "DROP TABLE T ; " becomes "DROP TABLE T".
    std::string text = text_;
    while (!text.empty() && (isspace(static_cast<unsigned char>(text.back())) || text.back() == ';')) {
      text.pop_back();
    }
    // The tokens are then consumed unread, so that ParseProgram finds the End token it requires.
    stmt->text = text;
    while (Peek().kind != Tok::End) Take();
  } else if (in_block && start.Is("NULL")) {
    Take();
    stmt = NewNode<Stmt>();
    stmt->kind = StmtKind::Null;
  } else if (in_block && start.Is("IF")) {
    stmt = ParseIf();
  } else if (in_block && start.Is("FOR")) {
    stmt = ParseFor();
  } else if (in_block && AtName() && !IsReserved(start)) {
    // Must come after the NULL and IF branches: neither word is in kReserved, so both would be
    // taken here as procedure names.
    stmt = NewNode<Stmt>();
    stmt->kind = StmtKind::Call;
    ExprPtr call = ParseNameOrCall();
    // A bare Name is a call without parentheses; any other expression cannot stand as a statement.
    if (call->kind != ExprKind::Call && call->kind != ExprKind::Name) SyntaxError("chamada");
    if (IsSym(":=")) Refuse("atribuição (:=)");
    stmt->call = call;
  } else if (start.kind == Tok::Param && in_block) {
    Refuse("atribuição (:=)");
  } else {
    Refuse(start.kind == Tok::Ident ? UpperAscii(start.text) : "comando desconhecido");
  }
  // Set once for every kind, so the sub-parsers need not record where their statement starts.
  stmt->line = start.line;
  stmt->column = start.column;
  stmt->begin = start.begin;
  return stmt;
}

void Parser::ParseTableName(TableRef& ref) {
  NamePart first = TakeName();
  if (AcceptSym(".")) {
    const std::string_view second = TakeName().text;
    // The two parts are joined into one arena string: hr.emp gives 2 + 1 + 3 = 6 bytes, HR.EMP. A
    // third part is a syntax error.
    const size_t size = first.text.size() + 1 + second.size();
    char* full = static_cast<char*>(CurrentArena().Allocate(size, 1));
    std::memcpy(full, first.text.data(), first.text.size());
    full[first.text.size()] = '.';
    std::memcpy(full + first.text.size() + 1, second.data(), second.size());
    ref.name.Share(std::string_view(full, size));
  } else {
    ref.name.Share(first.text);  // the source or the arena
  }
  if (IsSym(".")) SyntaxError("nome de tabela");
  ref.dual = ref.name == "DUAL" || ref.name.view().ends_with(".DUAL");  // any schema's DUAL
}

StmtPtr Parser::ParseInsert() {
  auto stmt = NewNode<Stmt>();
  stmt->kind = StmtKind::Insert;
  ExpectWord("INSERT");
  if (IsWord("ALL") || IsWord("FIRST")) Refuse("INSERT " + UpperAscii(Peek().text));
  ExpectWord("INTO");
  ParseTableName(stmt->table);
  // VALUES and SELECT are plain identifiers to AtName, so without these tests they would be
  // swallowed as the alias.
  if (AtName() && !IsWord("VALUES") && !IsWord("SELECT")) stmt->table.alias.Share(TakeName().text);
  // A parenthesis directly before SELECT opens the source query, not a column list. Without a
  // list, columns stays empty.
  if (IsSym("(") && !IsWord("SELECT", 1)) {
    Take();
    do {
      NamePart col = TakeName();
      while (AcceptSym(".")) col = TakeName();  // t.col: the column
      stmt->columns.emplace_back(col.text);
    } while (AcceptSym(","));
    ExpectSym(")");
  }
  if (AcceptWord("VALUES")) {
    ExpectSym("(");
    do {
      stmt->values.push_back(ParseExpr());
    } while (AcceptSym(","));
    ExpectSym(")");
  } else if (IsWord("SELECT") || IsSym("(")) {
    stmt->select = ParseQuery();
  } else {
    SyntaxError("VALUES ou SELECT");
  }
  if (IsWord("RETURNING")) Refuse("RETURNING");
  return stmt;
}

StmtPtr Parser::ParseUpdate() {
  auto stmt = NewNode<Stmt>();
  stmt->kind = StmtKind::Update;
  ExpectWord("UPDATE");
  ParseTableName(stmt->table);
  if (AtName() && !IsWord("SET")) stmt->table.alias.Share(TakeName().text);
  ExpectWord("SET");
  do {
    if (IsSym("(")) Refuse("SET com lista de colunas");
    NamePart col = TakeName();
    while (AcceptSym(".")) col = TakeName();
    ExpectSym("=");
    // The order in which the two arguments are evaluated does not matter: col.text views the
    // source or the arena, which ParseExpr leaves intact.
    stmt->sets.emplace_back(std::string(col.text), ParseExpr());
  } while (AcceptSym(","));
  if (AcceptWord("WHERE")) {
    // Tested before ParseExpr, which would otherwise read CURRENT as a column name. Without WHERE,
    // stmt->where stays null.
    if (IsWord("CURRENT")) Refuse("WHERE CURRENT OF");
    stmt->where = ParseExpr();
  }
  if (IsWord("RETURNING")) Refuse("RETURNING");
  return stmt;
}

StmtPtr Parser::ParseDelete() {
  auto stmt = NewNode<Stmt>();
  stmt->kind = StmtKind::Delete;
  ExpectWord("DELETE");
  AcceptWord("FROM");
  ParseTableName(stmt->table);
  if (AtName() && !IsWord("WHERE")) stmt->table.alias.Share(TakeName().text);
  if (AcceptWord("WHERE")) {
    if (IsWord("CURRENT")) Refuse("WHERE CURRENT OF");
    stmt->where = ParseExpr();
  }
  if (IsWord("RETURNING")) Refuse("RETURNING");
  return stmt;
}

StmtPtr Parser::ParseLock() {
  auto stmt = NewNode<Stmt>();
  stmt->kind = StmtKind::Lock;
  ExpectWord("LOCK");
  ExpectWord("TABLE");
  ParseTableName(stmt->table);
  // Checked ahead of IN so that a table list is refused by name rather than as a missing word.
  if (IsSym(",")) Refuse("LOCK TABLE de várias tabelas");
  ExpectWord("IN");
  if (!IsWord("EXCLUSIVE")) Refuse("LOCK TABLE IN " + UpperAscii(Peek().text) + " MODE");
  Take();
  ExpectWord("MODE");
  AcceptWord("NOWAIT");
  return stmt;
}

StmtPtr Parser::ParseSetRole() {
  // Errors here never show the text: it may hold a password.
  auto stmt = NewNode<Stmt>();
  stmt->kind = StmtKind::SetRole;
  // Replaces SyntaxError, which quotes the source around the token; the snippet passed here is a
  // fixed text.
  auto fail = [&]() {
    const Token& at = Peek();
    throw ESqlTranslateError("Erro de sintaxe SQL: SET ROLE (linha " + std::to_string(at.line) +
                                 ", coluna " + std::to_string(at.column) + ")",
                             at.line, at.column, "SET ROLE ...");
  };
  // SET and ROLE were already matched by ParseStatement, so they are skipped without a check.
  Take();
  Take();
  if (!AtName()) fail();
  stmt->role = TakeName().text;
  if (AcceptWord("IDENTIFIED")) {
    if (!AcceptWord("BY")) fail();
    if (!AtName() && Peek().kind != Tok::Number) fail();
    // The password, a name, quoted text or number, is stepped over and never stored in the tree.
    Take();
  }
  // Leaving this test to ParseProgram would raise its ordinary syntax error, with a snippet of the
  // text.
  if (!IsSym(";") && Peek().kind != Tok::End) fail();
  return stmt;
}

}  // namespace oracle
