// Values of the filter dialogs: how a typed value enters a criterion, by the
// kind of the list column it is compared with. Text becomes a quoted literal
// (embedded quotes doubled), numbers and dates are validated and normalised;
// nothing typed is ever written into a statement any other way. The dialogs'
// messages and statements are theirs.
#pragma once

#include <string>

#include "platform/db/db_types.h"
#include "platform/rtl/datetime.h"

namespace filtros {

enum class ColumnKind { kText, kNumber, kDate };

ColumnKind KindOfFieldType(TFieldType type);

// 'D''AVILA' for D'AVILA.
std::string TextLiteral(const std::string& value);

// A typed number, Brazilian ("1.234,56", "-12,5") or plain ("1234.56"),
// normalised as a SQL numeric literal ("1234.56", "-12.5"). False when the
// text is not a number (no exponent, no blanks inside, thousands groups of 3).
bool NormaliseNumber(const std::string& typed, std::string& literal);

// A typed date in the short date format dd/mm/yyyy (a real calendar day).
bool ReadDate(const std::string& typed, TDateTime& date);

// TO_DATE('dd/mm/yyyy', 'DD-MM-YYYY') for a date.
std::string DateLiteral(TDateTime date);

// "NOME" with embedded double quotes doubled.
std::string QuotedColumn(const std::string& name);

}  // namespace filtros
