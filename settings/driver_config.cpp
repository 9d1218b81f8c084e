/*
 * Produces the driver configuration by starting from compiled-in values and then overwriting a
 * field only when a line of the configuration file gives a value that parses. Each file line is
 * trimmed, blank and "#" lines are skipped, and the rest is split at the first blank into key and
 * value, which applyLine hands to the parser for that key. driverConfig keeps its first result for
 * the rest of the process, while loadDriverConfig opens and reads the file again on every call.
 */
#include "settings/driver_config.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "util/recursive_mutex.h"

namespace trovix {

namespace {

constexpr char kBuiltinPassword[] = "quimbret";
constexpr char kConfigFileName[] = "trovix.conf";
constexpr char kDefaultServerRoot[] = "/etc/cups";

// The built-in key material is never stored as one piece: byte i of the
// value table (its low-order byte) goes to the position that entry i of the
// position table names.
constexpr std::uint32_t kMaterialPositions[kTicketKeyMaterialSize] = {
    10, 15, 0, 3, 17, 8, 1, 11, 5, 14, 12, 7, 9, 19, 6, 4, 2, 16, 13, 18};
constexpr std::uint32_t kMaterialValues[kTicketKeyMaterialSize] = {
    0xC5EDA35D, 0xFA81BAB8, 0x65BBFC6A, 0xCEC113AB, 0x933674D7, 0xF96E7C4A, 0x81054680,
    0x4503D758, 0xAC9FCFD1, 0x3CECE6FA, 0x20E07227, 0x7B311F9B, 0xD29208C3, 0x518AE8CC,
    0xB12CAEF2, 0xD5D63C64, 0x32F4F9F7, 0x7E7070DC, 0x5B279EA2, 0x5654E49F};

// Each position from 0 to 19 appears exactly once in the position table, so every byte of the
// material is written once; the size check keeps an out-of-range entry from writing past the
// array.
TicketKeyMaterial assembleBuiltinMaterial() {
  TicketKeyMaterial material{};
  for (std::size_t i = 0; i < kTicketKeyMaterialSize; ++i) {
    const std::uint32_t pos = kMaterialPositions[i];
    if (pos < material.size()) material[pos] = static_cast<std::uint8_t>(kMaterialValues[i] & 0xFF);
  }
  return material;
}

// The six C-locale whitespace characters, tested directly so the result does not depend on the
// current locale or on whether char is signed.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Counts bytes, not characters, against kDefaultPasswordMaxBytes; only bytes below 0x20 and DEL
// are refused, so bytes 0x80 and up pass. On refusal `out` keeps its earlier value.
bool parsePassword(std::string_view value, std::string& out) {
  if (value.empty() || value.size() > kDefaultPasswordMaxBytes) return false;
  for (char c : value) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return false;
  }
  out.assign(value);
  return true;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Wants exactly two hex digits per byte, high nibble first, in either case: "0aFF" starts the
// bytes 0x0A, 0xFF. Decoding goes into a local array, so a bad digit halfway through leaves `out`
// untouched.
bool parseKeyMaterial(std::string_view value, TicketKeyMaterial& out) {
  if (value.size() != 2 * kTicketKeyMaterialSize) return false;
  TicketKeyMaterial material{};
  for (std::size_t i = 0; i < material.size(); ++i) {
    const int hi = hexValue(value[2 * i]);
    const int lo = hexValue(value[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    material[i] = static_cast<std::uint8_t>(hi << 4 | lo);
  }
  out = material;
  return true;
}

// The value is everything after the key, trimmed at both ends, so inner blanks survive:
// "DefaultPassword  ab cd " gives key "DefaultPassword" and value "ab cd". Keys match
// case-sensitively.
void applyLine(std::string_view line, DriverConfig& config) {
  line = trim(line);
  if (line.empty() || line.front() == '#') return;
  std::size_t keyEnd = 0;
  while (keyEnd < line.size() && !isBlank(line[keyEnd])) ++keyEnd;
  const std::string_view key = line.substr(0, keyEnd);
  const std::string_view value = trim(line.substr(keyEnd));
  // A malformed value leaves whatever the configuration held before.
  if (key == "DefaultPassword") {
    (void)parsePassword(value, config.defaultPassword);
  } else if (key == "TicketKeyMaterial") {
    (void)parseKeyMaterial(value, config.ticketKeyMaterial);
  }
}

}  // namespace

DriverConfig builtinDriverConfig() {
  DriverConfig config;
  config.defaultPassword = kBuiltinPassword;
  config.ticketKeyMaterial = assembleBuiltinMaterial();
  return config;
}

std::string driverConfigPath() {
  const char* root = std::getenv("CUPS_SERVERROOT");
  std::string path = root != nullptr && root[0] != '\0' ? root : kDefaultServerRoot;
  // path is never empty here, so back() is valid; a root of "/srv/cups" becomes
  // "/srv/cups/trovix.conf".
  if (path.back() != '/') path += '/';
  return path + kConfigFileName;
}

DriverConfig loadDriverConfig(const std::string& path) {
  DriverConfig config = builtinDriverConfig();
  // C stdio rather than a C++ stream: the first stream sets up the C++
  // locale machinery, which took a tenth of the filter's start-up.
  std::FILE* in = std::fopen(path.c_str(), "r");
  if (in == nullptr) return config;
  std::string line;
  // Splits only at "\n"; a "\r" before it stays in the line until trim strips it as a blank, so
  // CRLF files parse the same.
  for (int c = std::getc(in); c != EOF; c = std::getc(in)) {
    if (c != '\n') {
      line.push_back(static_cast<char>(c));
    } else {
      applyLine(line, config);
      line.clear();
    }
  }
  if (!line.empty()) applyLine(line, config);
  std::fclose(in);
  return config;
}

const DriverConfig& driverConfig() {
  static LazyValue<DriverConfig> config;
  return config.get([] { return loadDriverConfig(driverConfigPath()); });
}

}  // namespace trovix
