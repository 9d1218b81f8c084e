// One text held at once as UTF-8, UTF-32 and the platform's string form,
// and the two converters between UTF-8 and UTF-32 that build it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/platform_string.h"

namespace trovix {

// Both converters: a null input answers 0 and writes nothing. With a null
// output and capacity 0 (counting) they answer the units the whole input
// needs, terminator included. With an output and a capacity above 0
// (writing) they convert whole characters while the character and the
// terminator after it fit, always write the terminator, and answer the
// units written, terminator included. Any other pairing answers 0.
//
// UTF-8 in: bad bytes become "?" (a stray continuation byte, each byte of
// a cut or overlong sequence, 0xFE or 0xFF and up to seven continuation
// bytes after it); 5- and 6-byte forms are taken; surrogates and values
// above U+10FFFF are not rejected.
std::uint64_t utf8ToUtf32(char32_t* out, const char* in, std::uint64_t capacity);
// UTF-32 in: bit 31 of each unit is ignored; values above U+10FFFF become
// "?"; surrogate values are encoded like any other.
std::uint64_t utf32ToUtf8(char* out, const char32_t* in, std::uint64_t capacity);

// Built from one text and read at once; never copied. A form that is none
// reads as the empty text. Invalid UTF-8 is kept byte for byte in utf8(),
// shows "?" in wide() and has no platform form.
class MultiFormString {
 public:
  MultiFormString() = default;
  explicit MultiFormString(const char* utf8) { assignUtf8(utf8); }
  explicit MultiFormString(const char32_t* wide) { assignWide(wide); }
  explicit MultiFormString(const platform::PlatformString* text);
  ~MultiFormString() = default;
  MultiFormString(const MultiFormString&) = delete;
  MultiFormString& operator=(const MultiFormString&) = delete;

  void assignUtf8(const char* utf8);
  void assignWide(const char32_t* wide);
  void clear() noexcept;

  const char* utf8() const { return utf8_.get(); }
  const char32_t* wide() const { return wide_.get(); }
  const platform::PlatformString* platform() const { return platform_ ? &*platform_ : nullptr; }

 private:
  void makePlatformForm();

  std::unique_ptr<char[]> utf8_;
  std::unique_ptr<char32_t[]> wide_;
  std::optional<platform::PlatformString> platform_;
};

}  // namespace trovix
