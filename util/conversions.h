// Text and number conversions shared by the whole driver: decimal and
// hexadecimal text, fixed-point text for PostScript, base64 for the record
// image, clamped parsing of option values, UTF-8 to ISO-8859-1, identifier
// forms of names, bounded UTF-8 copies and regular-expression sub-matches.
//
// None of these functions keeps state between calls or touches the locale;
// bad input never raises, it shows only in the result.
#pragma once

#include <regex.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trovix {

// Width and height in whatever unit the producer states.
struct PaperDimensions {
  std::uint32_t width = 0;
  std::uint32_t height = 0;

  PaperDimensions() = default;
  PaperDimensions(std::uint32_t w, std::uint32_t h) : width(w), height(h) {}
  bool operator==(const PaperDimensions&) const = default;
  // No paper: a width or a height of 0.
  bool isEmpty() const { return width == 0 || height == 0; }
};

// Owns a compiled POSIX regular expression and frees it on leaving scope.
class RegexGuard {
 public:
  // Compiles `pattern` with the given regcomp flags; ok() tells whether it
  // compiled. A null pattern never compiles.
  RegexGuard(const char* pattern, int cflags);
  ~RegexGuard();
  RegexGuard(const RegexGuard&) = delete;
  RegexGuard& operator=(const RegexGuard&) = delete;

  [[nodiscard]] bool ok() const { return compiled_; }
  // Only meaningful when ok().
  const regex_t& get() const { return regex_; }

 private:
  regex_t regex_{};
  bool compiled_ = false;
};

// Decimal text ("%lu", "%ld", "%llu").
std::string toDecimalString(std::uint32_t value);
std::string toDecimalString(std::int32_t value);
std::string toDecimalString(std::uint64_t value);
// Signed 64-bit values: converted lengths that may not fit 32 bits.
std::string toDecimalString(std::int64_t value);

// All-ones length: the NUL-terminated text at `data`. Null or length 0: "".
// Otherwise the first `length` bytes, cut at the first zero byte among them.
std::string stringFromBuffer(const void* data, std::uint64_t length);

// Two upper-case hex digits per byte; null or length 0 gives "".
std::string toHexString(const void* data, std::uint64_t length);
// The value's big-endian bytes without leading zero bytes (0 gives "00").
std::string toHexString(std::uint64_t value);

// "%.*f" with min(precision, 16) decimals in the "C" convention (a point,
// no grouping) whatever the locale; at most 255 characters.
std::string formatFixed(double value, std::uint8_t precision);

// Parse a number at the start of `text` (leading white space and a sign
// allowed; stops at the first non-digit). True and the clamped value when
// there is at least one digit; false with `out` untouched otherwise.
// The unsigned forms read a negative number as wrapped, so it clamps to the
// maximum ("-1" gives 65535 for parseUInt16); "-0" gives 0.
[[nodiscard]] bool parseUInt16(const char* text, std::uint16_t& out);
[[nodiscard]] bool parseUInt32(const char* text, std::uint32_t& out);
[[nodiscard]] bool parseInt32(const char* text, std::int32_t& out);

// Standard base64 with "=" padding and no line breaks.
std::string base64Encode(const void* data, std::uint64_t length);

// Decodes base64 text, skipping characters outside the alphabet. Writes at
// most `limit` bytes to `out` and sets `outLength` to the bytes produced.
// False when the text ends inside a group (bytes of earlier groups stay
// written and counted). A null `out` takes no bytes.
[[nodiscard]] bool base64Decode(std::string_view text, std::uint8_t* out, std::uint64_t limit,
                                std::uint64_t& outLength);
// Same, for a NUL-terminated text; a null text counts as empty.
[[nodiscard]] bool base64Decode(const char* text, std::uint8_t* out, std::uint64_t limit,
                                std::uint64_t& outLength);

// The ISO-8859-1 form of a UTF-8 text (read up to its first zero byte), or
// the input unchanged when it is not valid UTF-8 or holds a character beyond
// U+00FF.
std::string utf8ToLatin1(std::string_view text);

// Copies at most size-1 bytes of `src` into `dst` and zero-fills the rest.
// A valid UTF-8 source is never cut inside a character; an invalid one is
// copied with "?" for every byte of 0x80 or above. Returns `dst`.
char* copyUtf8Bounded(char* dst, const char* src, std::uint64_t size);

// Letters, digits and "_" of the text in order, letters in lower case; reads
// up to the terminator or `length` bytes (all-ones: up to the terminator).
std::string toIdentifier(const char* text, std::uint64_t length);
// The same, appended to `out` (for texts built from many identifiers).
void appendIdentifier(std::string& out, const char* text, std::uint64_t length);

// The whole match and every group ("" for a group that did not take part);
// the empty list when the expression does not match. `text` is read up to
// its first zero byte; a null text never matches.
std::vector<std::string> regexSubmatches(const regex_t& regex, const char* text, int eflags);

}  // namespace trovix
