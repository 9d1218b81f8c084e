// Overwrites memory that held a secret so that the compiler cannot drop the
// stores as dead.
#pragma once

#include <string.h>

#include <cstddef>
#include <string>
#include <vector>

namespace trovix {

inline void secureWipe(void* data, std::size_t size) {
  if (data != nullptr && size != 0) ::explicit_bzero(data, size);
}

// Wipes the whole allocation, then empties the container.
inline void secureWipe(std::string& text) {
  secureWipe(text.data(), text.capacity());
  text.clear();
}
inline void secureWipe(std::vector<std::uint8_t>& bytes) {
  secureWipe(bytes.data(), bytes.capacity());
  bytes.clear();
}

}  // namespace trovix
