// The query every database helper runs: a TQuery on the alias "Data_Base" of
// the current session, owned by the caller through std::unique_ptr so that it
// is freed on every path. Private to the helpers of this folder.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/db/query.h"

namespace dbhelpers {

// A closed query on "Data_Base" holding `lines` as its SQL.
std::unique_ptr<TQuery> HelperQuery(const std::vector<std::string>& lines);

}  // namespace dbhelpers
