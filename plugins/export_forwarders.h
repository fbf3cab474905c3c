// Turns the rows of an export list included after this header into the
// library's exports: a BUILT row becomes an extern "C" forwarder that passes
// its arguments unchanged, in the same order, to the row's routine inside
// the library's scope (TLibraryScope); a PLANNED row makes nothing; a
// PROTOCOL row (DBSync, LibExit: the core defines them) is only checked.
// At compile time every routine and protocol export must have exactly the
// function type the row's argument kinds give, so a row cannot claim another
// number or kind of arguments than the code has.
#pragma once

#include <type_traits>

#include "core/library/exports.h"
#include "core/library/library_globals.h"
#include "plugins/export_kinds.h"
#include "plugins/export_rows.h"

#define EXPORT_ROW(state, name, routine, ...) \
  EXPORT_ROWS_CAT(EXPORT_ROW_, state)(name, routine __VA_OPT__(, ) __VA_ARGS__)

#define EXPORT_ROW_PROTOCOL(name, routine, ...)                                     \
  static_assert(std::is_same_v<decltype(&name), EXPORT_POINTER_TYPE(__VA_ARGS__)>, \
                #name " takes other arguments than its row says");

#define EXPORT_ROW_PLANNED(name, routine, ...)

#define EXPORT_ROW_BUILT(name, routine, ...)                                           \
  static_assert(std::is_same_v<decltype(&routine), EXPORT_POINTER_TYPE(__VA_ARGS__)>, \
                #routine " takes other arguments than the row of " #name " says");   \
  QUILLET_EXPORT void name(EXPORT_PARAMS(__VA_ARGS__)) {                              \
    TLibraryScope scope;                                                              \
    routine(EXPORT_ARGS(__VA_ARGS__));                                                \
  }
