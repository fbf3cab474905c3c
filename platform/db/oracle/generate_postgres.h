// The PostgreSQL generator: the shared writer (generate_sqlite.h) with
// PostgreSQL's spelling. Parameters are $1..$N; "SCHEMA.TABLE" is the real
// schema's table "SCHEMA"."TABLE"; stored routines "SCHEMA.PKG.FN" are
// "SCHEMA"."PKG.FN"; numbers are NUMERIC with the operators of the engine
// (decimal already), dates are timestamp(0) with day arithmetic through the
// runtime library; Oracle's built-ins are the functions of the ora schema
// (PostgresRuntimeSql) where the engine's own differ.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/db/oracle/generate_sqlite.h"

namespace oracle {

inline constexpr const char* kPostgresDialect = "postgres";

class PostgresGenerator : public SqlGenerator {
 public:
  PostgresGenerator() : SqlGenerator('$') {}

 protected:
  void WriteOperator(const Expr& e, SqlOut& out) override;
  void WriteNegative(const Expr& e, SqlOut& out) override;
  void WriteLikeOperand(const Expr& e, SqlOut& out) override;
  void WriteTableName(std::string_view name, SqlOut& out) override;
  void WriteRoutineName(std::string_view name, SqlOut& out) override;
  void WriteEngineCall(const Expr& e, SqlOut& out) override;
  void WriteRowId(const Expr& e, SqlOut& out) override;
  const char* NullSafeEquals() const override { return "IS NOT DISTINCT FROM"; }
  // "A, B LEFT JOIN T ON T.x = A.y": PostgreSQL joins B and T first and
  // refuses the ON; a CROSS JOIN keeps the items in one left-to-right tree.
  const char* CommaBeforeJoin() const override { return " CROSS JOIN "; }
  void WriteSubqueryAlias(SqlOut& out) override;
  void WriteLimit(const Expr& limit, SqlOut& out) override;

 private:
  // An operand where a number is due: a parameter is cast (its type is not
  // known to the engine otherwise).
  void WriteNumber(const Expr& e, SqlOut& out);
  // An operand where a text is due: numbers in Oracle's canonical text,
  // dates in the default date format, parameters as text.
  void WriteText(const Expr& e, SqlOut& out);
  void WriteArithmetic(const char* op, const Expr& e, SqlOut& out);
  void WriteDateArithmetic(const Expr& e, SqlOut& out);
  // + and - with a bind of no known kind: the runtime's ora.add / ora.sub.
  void WriteBindArithmetic(const Expr& e, std::string_view op, SqlOut& out);
  // name(args): the first `texts` arguments as text, the rest as written.
  void WriteRuntime(const char* name, const Expr& e, size_t texts, SqlOut& out);
  // A date as text in `model` (the default format when null).
  void WriteDateText(const Expr& date, const Expr* model, SqlOut& out);
};

// "SCHEMA.NAME" as "SCHEMA"."NAME" (the rest of the name, dots and all, is
// the object's own name); a name without a schema stays one identifier.
void AppendSchemaName(std::string_view name, std::string& out);
void AppendSchemaName(std::string_view name, SqlOut& out);

// The runtime library (schema ora) the generated SQL calls: Oracle's
// TO_CHAR / TO_DATE / TO_NUMBER masks, SUBSTR / INSTR / LPAD / TRIM / ROUND /
// TRUNC / MOD semantics, day arithmetic, SYSDATE / USER / SYS_CONTEXT. Run once
// per database (CREATE OR REPLACE: running it again is harmless).
const std::string& PostgresRuntimeSql();
// The same, one statement each (for drivers that run one at a time).
const std::vector<std::string>& PostgresRuntimeStatements();

}  // namespace oracle
