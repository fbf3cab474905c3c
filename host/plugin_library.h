// One plug-in library loaded by the host: dlopen/dlsym/dlclose and the calls
// of its protocol exports (DBSync, LibExit) with the binary interface the
// libraries are built against. What the exports do is the library's business;
// exceptions they raise pass through to the caller unchanged.
#pragma once

#include <string>

namespace db { class Connection; }

namespace host {

// The binary interface of the exports.
using DBSyncExport = void (*)(void* unused1, db::Connection* handle, void* unused3);
using LibExitExport = void (*)();
using RegistryExport = void (*)(void* unused, bool modal);

class PluginLibrary {
 public:
  // "Quillet_2" / "Quillet" name a library of `plugins_dir` (lib<NAME>.so);
  // anything with a slash or ending in ".so" is a path.
  static std::string Resolve(const std::string& name_or_path, const std::string& plugins_dir);

  // Loads the library (RTLD_NOW | RTLD_LOCAL); raises Exception with the
  // loader's reason when it cannot.
  explicit PluginLibrary(const std::string& path);
  ~PluginLibrary();  // unloads when still loaded
  PluginLibrary(const PluginLibrary&) = delete;
  PluginLibrary& operator=(const PluginLibrary&) = delete;

  const std::string& Path() const { return path_; }
  bool Loaded() const { return handle_ != nullptr; }

  // The address of an export, nullptr when the library has none of that name.
  void* Find(const std::string& export_name) const;
  // The same, raising "A biblioteca X não exporta 'NOME'." when missing.
  void* Require(const std::string& export_name) const;

  void DBSync(db::Connection* handle);
  void LibExit();
  void CallRegistry(const std::string& export_name, bool modal);

  // dlclose. Anything the library created (exception objects included) must
  // be gone by then.
  void Unload();

 private:
  std::string path_;
  void* handle_ = nullptr;
};

}  // namespace host
