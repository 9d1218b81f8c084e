// Loading a shared library that a bundle carries and finding its exported
// functions.
#pragma once

#include <string>

namespace trovix::platform {

class PluginLoader {
 public:
  virtual ~PluginLoader() = default;
  // Loads the library at `path`, resolving every symbol now and keeping its
  // own symbols to itself; it is never unloaded. Null when it cannot be
  // loaded.
  virtual void* loadLibrary(const std::string& path) = 0;
  // The address of the exported `name` in a loaded library; null when it
  // has none.
  virtual void* findSymbol(void* library, const char* name) = 0;
};

// dlopen and dlsym.
class DlopenPluginLoader : public PluginLoader {
 public:
  void* loadLibrary(const std::string& path) override;
  void* findSymbol(void* library, const char* name) override;
};

}  // namespace trovix::platform
