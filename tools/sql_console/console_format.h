// Text forms of the console: how values print (NULL empty, numbers in plain
// decimal notation with ".", dates "dd/mm/yyyy hh:nn:ss") and how bind values
// typed as ":name=value" are read (numbers when the whole text is a number).
#pragma once

#include <ostream>
#include <string>

#include "platform/db/driver.h"

namespace console {

std::string FormatValue(const Variant& value);
void PrintResult(std::ostream& out, const db::ResultSet& rows);
Variant ParseBindValue(const std::string& text);

}  // namespace console
