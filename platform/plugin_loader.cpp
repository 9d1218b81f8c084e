/*
 * Passes loads and look-ups straight to dlopen and dlsym; findSymbol answers null for a null
 * library or name without calling dlsym.
 */
#include "platform/plugin_loader.h"

#include <dlfcn.h>

namespace trovix::platform {

void* DlopenPluginLoader::loadLibrary(const std::string& path) {
  return ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* DlopenPluginLoader::findSymbol(void* library, const char* name) {
  if (library == nullptr || name == nullptr) return nullptr;
  return ::dlsym(library, name);
}

}  // namespace trovix::platform
