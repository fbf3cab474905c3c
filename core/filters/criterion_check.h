// The check of a selection criterion typed as text in the filter and sort
// builder. The text may only hold what the dialog's operator buttons write:
// a list column compared with a literal (=, <>, <, >, <=, >=, LIKE, BETWEEN),
// joined by AND / OR and grouped by parentheses. It comes back rewritten in
// one canonical form; anything else (another column, a function, a comment,
// a second statement) is refused. Running the statement is the dialog's.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/db/db_types.h"
#include "platform/rtl/exceptions.h"

namespace filtros {

// A column the criterion may name: the field name of the list's query and its type.
struct ListColumn {
  std::string name;
  TFieldType type = ftString;
};

// Raised with a Portuguese message naming what was refused.
class ECriterioInvalido : public Exception {
 public:
  using Exception::Exception;
};

// The criterion rewritten canonically ("" for a blank text); ECriterioInvalido
// when it holds anything but the dialog's conditions on `columns`.
std::string NormalizaCriterio(const std::string& text, const std::vector<ListColumn>& columns);

}  // namespace filtros
