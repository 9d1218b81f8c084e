// Bounded text fields: the only way a char[N] field of the settings record is
// written from another text. The field always ends in a zero byte and every
// byte after the text's terminator is zero, so equal texts give equal bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace trovix {

// Copies at most N-1 bytes of `src` into `dst[N]` and zero-fills the rest.
// A null source, or one whose N bytes overlap the destination, clears it;
// assigning a field to itself changes nothing.
template <std::size_t N>
void assignFixedText(char (&dst)[N], const char* src) {
  static_assert(N > 0);
  if (src == dst) return;
  // Compare addresses as integers: `src + N` may lie beyond a shorter source
  // text, and forming such a pointer is not allowed.
  const auto s = reinterpret_cast<std::uintptr_t>(src);
  const auto d = reinterpret_cast<std::uintptr_t>(dst);
  const bool overlaps = src != nullptr && s < d + N && d < s + N;
  if (src == nullptr || overlaps) {
    std::memset(dst, 0, N);
    return;
  }
  dst[N - 1] = 0;
  std::size_t i = 0;
  for (; i < N - 1 && src[i] != 0; ++i) dst[i] = src[i];
  for (; i < N - 1; ++i) dst[i] = 0;
}

// A char[N] text field. Plain bytes, alignment 1, so it packs into the record
// without padding and copies as part of the record's single block.
template <std::size_t N>
struct FixedText {
  static constexpr std::size_t kSize = N;
  char data[N] = {};

  // Bounded copy of another text (null clears the field).
  void assign(const char* text) { assignFixedText(data, text); }
  // Bounded copy of another field of the same size: at most N-1 bytes of its
  // text, even when the source carries no terminator.
  void assign(const FixedText& other) { assignFixedText(data, other.data); }
  const char* c_str() const { return data; }
  // Length of the text, never running past the field.
  std::size_t length() const { return strnlen(data, N); }
};

}  // namespace trovix
