// Loading and calling a plug-in library through the dynamic loader.
#include "host/plugin_library.h"

#include <dlfcn.h>

#include <filesystem>

#include "platform/rtl/exceptions.h"

namespace host {

// Turns a library name into a path, loads that file and looks up an export's address anew for each
// call. handle_ is the shared state: null means not loaded, which Find answers with null and
// Unload ignores. Protocol calls go through Require, so a missing export raises instead of jumping
// to a null address.
std::string PluginLibrary::Resolve(const std::string& name_or_path,
                                   const std::string& plugins_dir) {
  // "Quillet_2" becomes libQuillet_2.so inside plugins_dir, while "x.so" stays as given and is not
  // looked up there.
  const bool is_path = name_or_path.find('/') != std::string::npos ||
                       (name_or_path.size() > 3 &&
                        name_or_path.compare(name_or_path.size() - 3, 3, ".so") == 0);
  if (is_path) return name_or_path;
  return (std::filesystem::path(plugins_dir) / ("lib" + name_or_path + ".so")).string();
}

PluginLibrary::PluginLibrary(const std::string& path) : path_(path) {
  // With an error_code, a failing existence check reads as "not found" and raises no filesystem
  // exception of its own.
  std::error_code ec;
  if (!std::filesystem::exists(path_, ec))
    throw Exception("Biblioteca não encontrada: " + path_);
  // Clears any older loader error, so the reason read below belongs to this dlopen.
  dlerror();
  handle_ = dlopen(path_.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* reason = dlerror();
    throw Exception("Não foi possível carregar a biblioteca " + path_ + ": " +
                    (reason != nullptr ? reason : "motivo desconhecido"));
  }
}

PluginLibrary::~PluginLibrary() { Unload(); }

void* PluginLibrary::Find(const std::string& export_name) const {
  if (handle_ == nullptr) return nullptr;
  dlerror();
  return dlsym(handle_, export_name.c_str());
}

void* PluginLibrary::Require(const std::string& export_name) const {
  void* address = Find(export_name);
  if (address == nullptr)
    throw Exception("A biblioteca " + path_ + " não exporta '" + export_name + "'.");
  return address;
}

void PluginLibrary::DBSync(db::Connection* handle) {
  reinterpret_cast<DBSyncExport>(Require("DBSync"))(nullptr, handle, nullptr);
}

void PluginLibrary::LibExit() { reinterpret_cast<LibExitExport>(Require("LibExit"))(); }

void PluginLibrary::CallRegistry(const std::string& export_name, bool modal) {
  reinterpret_cast<RegistryExport>(Require(export_name))(nullptr, modal);
}

void PluginLibrary::Unload() {
  if (handle_ == nullptr) return;
  dlclose(handle_);
  // Makes a later Unload, such as the destructor's after an explicit one, do nothing.
  handle_ = nullptr;
}

}  // namespace host
