// PL/SQL anonymous blocks: BEGIN stmt; ... END; with DML, procedure calls,
// LOCK, COMMIT / ROLLBACK, NULL, IF / ELSIF / ELSE on SQL%attributes and
// FOR reg IN (SELECT ...) LOOP ... END LOOP, nested BEGIN ... END.
// Refuses DECLARE, EXCEPTION handlers, cursors, SELECT INTO, assignments.
#include "platform/db/oracle/parser.h"

namespace oracle {

StmtPtr Parser::ParseBlock() {
  auto stmt = NewNode<Stmt>();
  stmt->kind = StmtKind::Block;
  ExpectWord("BEGIN");
  stmt->body = ParseBlockStatements({"END", "EXCEPTION"});
  if (IsWord("EXCEPTION")) Refuse("EXCEPTION");
  ExpectWord("END");
  if (AtName() && !IsReserved(Peek())) Take();  // END label
  return stmt;
}

std::vector<StmtPtr> Parser::ParseBlockStatements(std::initializer_list<Word> terminators) {
  Nesting nesting(*this);
  std::vector<StmtPtr> out;
  while (true) {
    for (const Word& word : terminators) {
      if (IsWord(word)) {
        if (out.empty()) SyntaxError("comando");
        return out;
      }
    }
    if (Peek().kind == Tok::End) SyntaxError(terminators.begin()->text);
    if (IsWord("DECLARE") || IsWord("CURSOR") || IsWord("OPEN") || IsWord("FETCH") ||
        IsWord("CLOSE") || IsWord("WHILE") || IsWord("RAISE") || IsWord("GOTO") ||
        IsWord("EXECUTE") || IsWord("RETURN") || IsWord("EXIT")) {
      Refuse(UpperAscii(Peek().text));
    }
    if (IsWord("LOOP")) Refuse("LOOP");
    out.push_back(ParseStatement(true));
    ExpectSym(";");
  }
}

StmtPtr Parser::ParseIf() {
  auto stmt = NewNode<Stmt>();
  stmt->kind = StmtKind::If;
  ExpectWord("IF");
  while (true) {
    ExprPtr cond = ParseExpr();
    ExpectWord("THEN");
    std::vector<StmtPtr> body = ParseBlockStatements({"ELSIF", "ELSE", "END"});
    stmt->branches.emplace_back(std::move(cond), std::move(body));
    if (AcceptWord("ELSIF")) continue;
    break;
  }
  if (AcceptWord("ELSE")) {
    stmt->has_else = true;
    stmt->else_body = ParseBlockStatements({"END"});
  }
  ExpectWord("END");
  ExpectWord("IF");
  return stmt;
}

StmtPtr Parser::ParseFor() {
  auto stmt = NewNode<Stmt>();
  stmt->kind = StmtKind::For;
  ExpectWord("FOR");
  stmt->loop_var = TakeName().text;
  ExpectWord("IN");
  if (!IsSym("(")) Refuse("FOR sem SELECT entre parênteses");
  Take();
  if (!IsWord("SELECT")) Refuse("FOR sem SELECT entre parênteses");
  stmt->select = ParseQuery();
  ExpectSym(")");
  ExpectWord("LOOP");
  stmt->body = ParseBlockStatements({"END"});
  ExpectWord("END");
  ExpectWord("LOOP");
  return stmt;
}

}  // namespace oracle
