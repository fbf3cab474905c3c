// The exports every plug-in library shares: DBSync and LibExit, with the C
// names the host looks up. Each library's own ex_ exports are made from its
// export list (plugins/). Only DBSync, LibExit and the ex_ exports are
// visible (plugins/exports.map).
//
// Exceptions leave the exports as C++ exceptions, as the original hands them
// to the host: host and plug-ins are built by the same compiler and link the
// same platform library, so the exception types match across the boundary
// (g++ compares type names, so hidden copies of the typeinfo match too).
#pragma once

namespace db { class Connection; }

#define QUILLET_EXPORT extern "C" __attribute__((visibility("default")))

// Attaches the library to the host's open session (`handle`); the other two
// arguments are not read.
QUILLET_EXPORT void DBSync(void* unused1, db::Connection* handle, void* unused3);
// Frees the library's global objects; a second call does nothing.
QUILLET_EXPORT void LibExit();
