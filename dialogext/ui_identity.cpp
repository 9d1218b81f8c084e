/*
 * Answers the identity queries by trying platform sources in order of preference. It turns
 * platform strings into UTF-8 through MultiFormString, and a null UTF-8 form becomes the empty
 * text.
 */
#include "dialogext/ui_identity.h"

#include "dialogext/text_forms.h"

namespace trovix {

std::string consoleUserName(const platform::ConsoleUser& source) {
  if (std::optional<platform::PlatformString> console = source.consoleUser()) {
    MultiFormString name(&*console);
    return name.utf8() != nullptr ? name.utf8() : "";
  }
  if (std::optional<std::string> name = source.passwordDatabaseName()) return *name;
  if (std::optional<std::string> name = source.loginName()) return *name;
  return "";
}

std::string printerIdOf(const PrinterRef& ref) {
  if (ref.printer == nullptr) return "";
  std::optional<platform::PlatformString> id = ref.printer->identifier();
  if (!id) return "";
  MultiFormString text(&*id);
  return text.utf8() != nullptr ? text.utf8() : "";
}

SystemVersion systemVersionOf(const platform::SystemInfo& info) {
  // Each part the info cannot give falls back to 0 on its own.
  return {info.majorVersion().value_or(0), info.minorVersion().value_or(0)};
}

}  // namespace trovix
