// The driver configuration: administrator settings read from the file
// "trovix.conf" in the printing system's server root ($CUPS_SERVERROOT,
// /etc/cups when unset). One "Key value" per line; lines whose first
// non-blank character is "#" are comments; unknown keys are ignored.
//
//   DefaultPassword    text of 1 to 8 bytes, no control characters
//   TicketKeyMaterial  40 hex digits (20 bytes) for enciphering job-ticket secrets
//
// A missing file, or a missing or malformed value, keeps the built-in value.
// Values are secrets: nothing here logs or prints them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace trovix {

inline constexpr std::size_t kDefaultPasswordMaxBytes = 8;
inline constexpr std::size_t kTicketKeyMaterialSize = 20;
using TicketKeyMaterial = std::array<std::uint8_t, kTicketKeyMaterialSize>;

struct DriverConfig {
  // Default text of the record's password fields.
  std::string defaultPassword;
  // Source of the key and initialisation vector of the ticket cipher.
  TicketKeyMaterial ticketKeyMaterial{};
};

// The built-in values ("quimbret" and the built-in key material).
DriverConfig builtinDriverConfig();

// "$CUPS_SERVERROOT/trovix.conf", or "/etc/cups/trovix.conf" when the
// variable is unset or empty.
std::string driverConfigPath();

// The built-in values with every valid setting of the file at `path` applied
// (a later valid line wins). A file that cannot be read gives the built-in
// values. Reads the file at every call: tests use it with a path of their own.
DriverConfig loadDriverConfig(const std::string& path);

// The configuration of this process: read from driverConfigPath() on first
// use (thread-safe), unchanged afterwards.
const DriverConfig& driverConfig();

}  // namespace trovix
