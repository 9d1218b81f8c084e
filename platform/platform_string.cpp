/*
 * Checks UTF-8 by decoding each sequence and testing the decoded value, so fromUtf8 builds a
 * PlatformString only from text that passes and every instance holds well-formed UTF-8.
 */
#include "platform/platform_string.h"

#include <cstdint>

namespace trovix::platform {

bool PlatformString::isValidUtf8(std::string_view utf8) {
  std::size_t i = 0;
  const std::size_t n = utf8.size();
  while (i < n) {
    const auto lead = static_cast<std::uint8_t>(utf8[i]);
    if (lead < 0x80) {
      ++i;
      continue;
    }
    std::size_t length;
    std::uint32_t value;
    std::uint32_t minimum;
    // Leads 0xC0 and 0xC1 could only encode values below 0x80, so they fall into the rejecting
    // else.
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, value = lead & 0x1Fu, minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, value = lead & 0x0Fu, minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, value = lead & 0x07u, minimum = 0x10000;
    } else {
      return false;  // continuation byte, C0/C1 overlong lead, or beyond U+10FFFF
    }
    // A sequence cut off by the end of the text fails here before any continuation byte is read.
    if (n - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const auto c = static_cast<std::uint8_t>(utf8[i + k]);
      if ((c & 0xC0u) != 0x80u) return false;
      value = (value << 6) | (c & 0x3Fu);
    }
    // Traced: E0 80 80 decodes to 0, below 0x800 (overlong); ED A0 80 decodes to 0xD800 (a
    // surrogate); F4 90 80 80 decodes to 0x110000, beyond the range. All three fail.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

std::optional<PlatformString> PlatformString::fromUtf8(std::string_view utf8) {
  if (!isValidUtf8(utf8)) return std::nullopt;
  return PlatformString(std::string(utf8));
}

}  // namespace trovix::platform
