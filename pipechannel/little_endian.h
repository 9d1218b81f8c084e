// Little-endian integers of the pipe protocol's frames and payloads.
#pragma once

#include <cstddef>
#include <cstdint>

namespace trovix {

inline std::uint32_t loadLittleEndian32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Writes the low `N` bytes of `value`, lowest first.
template <std::size_t N>
void storeLittleEndian(std::uint64_t value, std::uint8_t (&out)[N]) {
  static_assert(N <= 8);
  for (std::size_t i = 0; i < N; ++i) out[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

}  // namespace trovix
