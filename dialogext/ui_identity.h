// Who and what the settings user interface is told about: the console
// user's name, the printer's identifier and the system version the file
// panels and the runner choose by.
#pragma once

#include <cstdint>
#include <string>

#include "platform/print_dialog.h"
#include "platform/system_services.h"

namespace trovix {

// Holds the dialog's printer for the length of one answer.
struct PrinterRef {
  const platform::Printer* printer = nullptr;
};

// The user at the console, else the password-database name of the real
// user, else the login name; "" when all fail. UTF-8, not checked.
std::string consoleUserName(const platform::ConsoleUser& source);

// The printer's identifier; "" without a printer or identifier.
std::string printerIdOf(const PrinterRef& ref);

// Major and minor version, each 0 when unknown.
struct SystemVersion {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
};
SystemVersion systemVersionOf(const platform::SystemInfo& info);

}  // namespace trovix
