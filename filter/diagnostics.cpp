/*
 * Escapes outside text for log lines and writes one error line to the given stream, flushing it at
 * once so the line is not held in the stream's buffer.
 */
#include "filter/diagnostics.h"

#include <cstring>

namespace trovix {

std::string escapeForLog(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\n':
        escaped += "\\n";
        break;
      case '\t':
        escaped += "\\t";
        break;
      case '\r':
        escaped += "\\r";
        break;
      case '\\':
        escaped += "\\\\";
        break;
      default:
        // The named escapes are matched first; any other byte below 0x20, and DEL, becomes two
        // upper-case hex digits, so byte 0x07 gives "\x07".
        if (byte < 0x20 || byte == 0x7F) {
          escaped += "\\x";
          escaped += kHex[byte >> 4];
          escaped += kHex[byte & 0xF];
        } else {
          escaped += c;
        }
    }
  }
  return escaped;
}

void reportError(std::FILE* err, std::string_view message, int error) {
  if (err == nullptr) return;
  std::string line = "ERROR: ";
  line += message;
  if (error != 0) {
    line += ": ";
    line += std::strerror(error);
  }
  line += '\n';
  std::fwrite(line.data(), 1, line.size(), err);
  std::fflush(err);
}

}  // namespace trovix
