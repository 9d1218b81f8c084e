/*
 * Implements the directory bundle: an auxiliary executable is found by its file name under
 * Contents/MacOS, every string lookup returns its fallback, and the one known nib builds a view in
 * memory that owns a button and three text fields, which the outlets then point at.
 */
#include "platform/bundle.h"

#include <sys/stat.h>

namespace trovix::platform {

Button& View::addButton() { return *buttons_.emplace_back(std::make_unique<Button>()); }

TextField& View::addTextField() { return *fields_.emplace_back(std::make_unique<TextField>()); }

std::string DirectoryBundle::localizedString(std::string_view, std::string_view fallback) const {
  return std::string(fallback);
}

std::optional<std::string> DirectoryBundle::auxiliaryExecutablePath(std::string_view name) const {
  // Rejects any name that could leave Contents/MacOS: an empty name, any slash, "." and "..". For
  // example, "helper" maps to <path>/Contents/MacOS/helper.
  if (name.empty() || name.find('/') != std::string_view::npos || name == "." || name == "..") {
    return std::nullopt;
  }
  std::string candidate = path_ + "/Contents/MacOS/" + std::string(name);
  struct stat info {};
  // Only existence is checked here, because stat must succeed; the file's type and mode are not
  // looked at.
  if (::stat(candidate.c_str(), &info) != 0) return std::nullopt;
  return candidate;
}

bool DirectoryBundle::loadNib(std::string_view name, NibOutlets& outlets) {
  if (name != "PDE") return false;
  outlets.pdeView = std::make_unique<View>();
  outlets.hiddenModalPanel = std::make_unique<Window>();
  View& view = *outlets.pdeView;
  outlets.settingsButton = &view.addButton();
  outlets.copyRight = &view.addTextField();
  outlets.copyRight2 = &view.addTextField();
  outlets.versionString = &view.addTextField();
  return true;
}

}  // namespace trovix::platform
