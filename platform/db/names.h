// Small helpers of the database components: case-insensitive names (ASCII,
// as identifiers are), the "/*PRG#...*/" tag of a statement, and the context
// line appended to database errors. Kept apart so every component file says
// the same thing the same way.
#pragma once

#include <string>
#include <vector>

namespace dbnames {

bool Same(const std::string& a, const std::string& b);
std::string Upper(std::string s);
std::string Trim(const std::string& s);
// Splits "A;B; C" into trimmed, non-empty names.
std::vector<std::string> SplitFieldNames(const std::string& names);
// The first "/*PRG#...*/" comment of a statement, or "".
std::string StatementTag(const std::string& sql);
// The line added to a database error to tell where it happened:
// "\nOrigem do erro: Q_Itens /*PRG#4492*/" (the name or the tag alone when
// the other is missing; "" when both are).
std::string ErrorContextLine(const std::string& component_name, const std::string& sql);
// Puts the driver's own first line before a database message that has one:
// a delete refused by a child record reads "Master has detail records...".
void AddDriverText(std::string& message);

}  // namespace dbnames
