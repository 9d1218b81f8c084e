#include "util/conversions.h"

#include <array>
#include <charconv>
#include <cstdlib>
#include <cstring>

namespace trovix {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr char kBase64Alphabet[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr std::uint8_t kInvalidSymbol = 0xFF;

// Symbol value of every byte; 0xFF for bytes outside the alphabet. Built at
// compile time, so concurrent first use needs no guard.
constexpr std::array<std::uint8_t, 256> makeDecodeTable() {
  std::array<std::uint8_t, 256> table{};
  for (auto& entry : table) entry = kInvalidSymbol;
  for (std::uint8_t i = 0; i < 64; ++i) table[static_cast<unsigned char>(kBase64Alphabet[i])] = i;
  return table;
}
constexpr std::array<std::uint8_t, 256> kDecodeTable = makeDecodeTable();

bool isBase64OrPad(char c) {
  return c == '=' || kDecodeTable[static_cast<unsigned char>(c)] != kInvalidSymbol;
}

void appendHexByte(std::string& out, std::uint8_t byte) {
  out.push_back(kHexDigits[byte >> 4]);
  out.push_back(kHexDigits[byte & 0x0F]);
}

// White space as the C locale's isspace sees it.
bool isCSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// The number at the start of `text` as the C library's scan would read it:
// white space, optional sign, decimal digits. The magnitude saturates at
// 2^64-1 instead of overflowing. False when no digit follows.
bool scanNumber(const char* text, bool& negative, std::uint64_t& magnitude) {
  if (text == nullptr) return false;
  const char* p = text;
  while (isCSpace(*p)) ++p;
  negative = false;
  if (*p == '+' || *p == '-') {
    negative = *p == '-';
    ++p;
  }
  if (*p < '0' || *p > '9') return false;
  constexpr std::uint64_t kMax = UINT64_MAX;
  magnitude = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    const auto digit = static_cast<std::uint64_t>(*p - '0');
    if (magnitude > (kMax - digit) / 10) {
      magnitude = kMax;  // keep reading digits; the value stays saturated
    } else {
      magnitude = magnitude * 10 + digit;
    }
  }
  return true;
}

// Clamped unsigned parse. A negative number wraps as in the C library's
// unsigned scan, so any non-zero negative value ends at the maximum.
bool parseUnsigned(const char* text, std::uint64_t maximum, std::uint64_t& out) {
  bool negative = false;
  std::uint64_t magnitude = 0;
  if (!scanNumber(text, negative, magnitude)) return false;
  std::uint64_t value = negative ? (magnitude == 0 ? 0 : UINT64_MAX) : magnitude;
  out = value > maximum ? maximum : value;
  return true;
}

// Length in bytes of the UTF-8 character whose lead byte is `b`; 0 when `b`
// cannot start a character.
int utf8LeadLength(unsigned char b) {
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}

bool isContinuation(unsigned char b) { return b >= 0x80 && b <= 0xBF; }

// Lead and continuation bytes are well formed (overlong forms and
// surrogates are not looked for).
bool isWellFormedUtf8(const char* s) {
  const auto* p = reinterpret_cast<const unsigned char*>(s);
  while (*p != 0) {
    const int len = utf8LeadLength(*p);
    if (len == 0) return false;
    for (int i = 1; i < len; ++i) {
      if (!isContinuation(p[i])) return false;  // also stops at the terminator
    }
    p += len;
  }
  return true;
}

}  // namespace

RegexGuard::RegexGuard(const char* pattern, int cflags) {
  if (pattern != nullptr) compiled_ = regcomp(&regex_, pattern, cflags) == 0;
}

RegexGuard::~RegexGuard() {
  if (compiled_) regfree(&regex_);
}

std::string toDecimalString(std::uint32_t value) {
  return toDecimalString(static_cast<std::uint64_t>(value));
}

std::string toDecimalString(std::int32_t value) {
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

std::string toDecimalString(std::uint64_t value) {
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

std::string toDecimalString(std::int64_t value) {
  char buf[24];
  const auto res = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, res.ptr);
}

std::string stringFromBuffer(const void* data, std::uint64_t length) {
  if (data == nullptr || length == 0) return {};
  const auto* text = static_cast<const char*>(data);
  if (length == UINT64_MAX) return std::string(text);
  const void* zero = std::memchr(text, 0, static_cast<std::size_t>(length));
  const std::size_t n = zero != nullptr ? static_cast<std::size_t>(static_cast<const char*>(zero) - text)
                                        : static_cast<std::size_t>(length);
  return std::string(text, n);
}

std::string toHexString(const void* data, std::uint64_t length) {
  std::string out;
  if (data == nullptr || length == 0) return out;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out.reserve(static_cast<std::size_t>(length) * 2);
  for (std::uint64_t i = 0; i < length; ++i) appendHexByte(out, bytes[i]);
  return out;
}

std::string toHexString(std::uint64_t value) {
  std::string out;
  int shift = 56;
  while (shift > 0 && (value >> shift) == 0) shift -= 8;
  for (; shift >= 0; shift -= 8) appendHexByte(out, static_cast<std::uint8_t>(value >> shift));
  return out;
}

std::string formatFixed(double value, std::uint8_t precision) {
  // std::to_chars with a precision gives exactly the text of "%.*f" in the
  // "C" locale, without reading or changing the process-wide locale. The
  // largest double needs 309 integer digits plus sign, point and decimals.
  constexpr std::size_t kLimit = 255;
  char buf[400];
  const int digits = precision < 16 ? precision : 16;
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, digits);
  if (res.ec != std::errc{}) return {};
  std::size_t n = static_cast<std::size_t>(res.ptr - buf);
  if (n > kLimit) n = kLimit;
  return std::string(buf, n);
}

bool parseUInt16(const char* text, std::uint16_t& out) {
  std::uint64_t value = 0;
  if (!parseUnsigned(text, UINT16_MAX, value)) return false;
  out = static_cast<std::uint16_t>(value);
  return true;
}

bool parseUInt32(const char* text, std::uint32_t& out) {
  std::uint64_t value = 0;
  if (!parseUnsigned(text, UINT32_MAX, value)) return false;
  out = static_cast<std::uint32_t>(value);
  return true;
}

bool parseInt32(const char* text, std::int32_t& out) {
  bool negative = false;
  std::uint64_t magnitude = 0;
  if (!scanNumber(text, negative, magnitude)) return false;
  if (negative) {
    out = magnitude >= 2147483648ULL ? INT32_MIN : -static_cast<std::int32_t>(magnitude);
  } else {
    out = magnitude > static_cast<std::uint64_t>(INT32_MAX) ? INT32_MAX : static_cast<std::int32_t>(magnitude);
  }
  return true;
}

std::string base64Encode(const void* data, std::uint64_t length) {
  std::string out;
  if (data == nullptr || length == 0) return out;
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  // Sized once and filled through a pointer: four characters per three bytes.
  out.resize(static_cast<std::size_t>((length + 2) / 3 * 4));
  char* next = out.data();
  const auto put = [&next](std::uint32_t group) {
    next[0] = kBase64Alphabet[(group >> 18) & 0x3F];
    next[1] = kBase64Alphabet[(group >> 12) & 0x3F];
    next[2] = kBase64Alphabet[(group >> 6) & 0x3F];
    next[3] = kBase64Alphabet[group & 0x3F];
    next += 4;
  };
  std::uint64_t i = 0;
  for (; length - i >= 3; i += 3) {
    put(std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2]);
  }
  const std::uint64_t left = length - i;
  if (left > 0) {
    std::uint32_t group = std::uint32_t{bytes[i]} << 16;
    if (left > 1) group |= std::uint32_t{bytes[i + 1]} << 8;
    put(group);
    next[-1] = '=';
    if (left == 1) next[-2] = '=';
  }
  return out;
}

bool base64Decode(std::string_view text, std::uint8_t* out, std::uint64_t limit, std::uint64_t& outLength) {
  outLength = 0;
  if (out == nullptr) limit = 0;
  if (text.empty()) return true;
  if (text.size() < 4) return false;

  // Stray characters at the end (a trailing line break, say) would spoil the
  // padding test: decode a cleaned copy instead.
  const std::size_t size = text.size();
  for (std::size_t i = size - 3; i < size; ++i) {
    if (!isBase64OrPad(text[i])) {
      std::string cleaned;
      cleaned.reserve(size);
      for (char c : text) {
        if (isBase64OrPad(c)) cleaned.push_back(c);
      }
      return base64Decode(std::string_view(cleaned), out, limit, outLength);
    }
  }

  const std::size_t pad = text[size - 1] != '=' ? 0 : (text[size - 2] == '=' ? 2 : 1);
  const std::size_t zone = size - pad;  // first position of the padding zone

  std::size_t pos = 0;
  for (;;) {
    std::uint32_t group = 0;
    int symbols = 0;
    while (symbols < 4) {
      if (pos >= size) return false;  // the text ends inside a group
      std::uint8_t value = 0;
      if (pos < zone) {
        value = kDecodeTable[static_cast<unsigned char>(text[pos])];
        if (value == kInvalidSymbol) {  // '=', bytes >= 0x80, anything else
          ++pos;
          continue;
        }
      }
      group = (group << 6) | value;
      ++symbols;
      ++pos;
    }
    const std::size_t end = pos;
    const std::uint8_t bytes[3] = {static_cast<std::uint8_t>(group >> 16),
                                   static_cast<std::uint8_t>(group >> 8),
                                   static_cast<std::uint8_t>(group)};
    const bool produce[3] = {true, end < zone || pad < 2, end < zone || pad == 0};
    for (int i = 0; i < 3; ++i) {
      if (produce[i] && outLength < limit) out[outLength++] = bytes[i];
    }
    if (end >= zone) return true;
  }
}

bool base64Decode(const char* text, std::uint8_t* out, std::uint64_t limit, std::uint64_t& outLength) {
  return base64Decode(text != nullptr ? std::string_view(text) : std::string_view(), out, limit, outLength);
}

std::string utf8ToLatin1(std::string_view text) {
  // Decode strictly (no overlong forms, no surrogates, nothing beyond
  // U+10FFFF); any character that has no ISO-8859-1 form leaves the input.
  const std::size_t zero = text.find('\0');
  const std::string_view body = zero == std::string_view::npos ? text : text.substr(0, zero);
  std::string result;
  result.reserve(body.size());
  const auto* p = reinterpret_cast<const unsigned char*>(body.data());
  const std::size_t n = body.size();
  std::size_t i = 0;
  while (i < n) {
    const unsigned char lead = p[i];
    const int len = utf8LeadLength(lead);
    if (len == 0 || i + static_cast<std::size_t>(len) > n) return std::string(text);
    std::uint32_t cp = len == 1 ? lead : lead & (0x7F >> len);
    for (int k = 1; k < len; ++k) {
      if (!isContinuation(p[i + k])) return std::string(text);
      cp = (cp << 6) | (p[i + k] & 0x3F);
    }
    const bool overlong = (len == 3 && cp < 0x800) || (len == 4 && cp < 0x10000);
    if (overlong || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return std::string(text);
    if (cp > 0xFF) return std::string(text);
    result.push_back(static_cast<char>(cp));
    i += static_cast<std::size_t>(len);
  }
  return result;
}

char* copyUtf8Bounded(char* dst, const char* src, std::uint64_t size) {
  if (dst == nullptr) return dst;
  if (size == 0) return dst;
  const auto n = static_cast<std::size_t>(size);
  if (src == nullptr) {
    std::memset(dst, 0, n);
    return dst;
  }
  const std::size_t room = n - 1;
  std::size_t written = 0;
  if (isWellFormedUtf8(src)) {
    const auto* p = reinterpret_cast<const unsigned char*>(src);
    while (p[written] != 0 && written < room) {
      // Checked as well formed above, so the whole character is there.
      const auto len = static_cast<std::size_t>(utf8LeadLength(p[written]));
      if (written + len > room) break;
      std::memcpy(dst + written, p + written, len);
      written += len;
    }
  } else {
    for (; src[written] != 0 && written < room; ++written) {
      const auto b = static_cast<unsigned char>(src[written]);
      dst[written] = b >= 0x80 ? '?' : src[written];
    }
  }
  std::memset(dst + written, 0, n - written);
  return dst;
}

// What each byte becomes in an identifier: letters lowered, digits and "_"
// kept, everything else 0 (dropped).
constexpr std::array<char, 256> kIdentifierBytes = [] {
  std::array<char, 256> table{};
  for (int c = '0'; c <= '9'; ++c) table[c] = static_cast<char>(c);
  for (int c = 'a'; c <= 'z'; ++c) table[c] = static_cast<char>(c);
  for (int c = 'A'; c <= 'Z'; ++c) table[c] = static_cast<char>(c - 'A' + 'a');
  table['_'] = '_';
  return table;
}();

void appendIdentifier(std::string& out, const char* text, std::uint64_t length) {
  if (text == nullptr) return;
  std::size_t size = 0;
  while (size < length && text[size] != 0) ++size;
  // Appended whole, then filtered in place and cut to what was kept.
  const std::size_t start = out.size();
  out.append(text, size);
  char* const begin = out.data() + start;
  char* next = begin;
  for (std::size_t i = 0; i < size; ++i) {
    const char c = kIdentifierBytes[static_cast<unsigned char>(begin[i])];
    *next = c;
    next += c != 0 ? 1 : 0;
  }
  out.resize(start + static_cast<std::size_t>(next - begin));
}

std::string toIdentifier(const char* text, std::uint64_t length) {
  std::string out;
  appendIdentifier(out, text, length);
  return out;
}

std::vector<std::string> regexSubmatches(const regex_t& regex, const char* text, int eflags) {
  std::vector<std::string> parts;
  if (text == nullptr) return parts;
  std::vector<regmatch_t> slots(regex.re_nsub + 1, regmatch_t{});
  if (regexec(&regex, text, slots.size(), slots.data(), eflags) != 0) return parts;
  parts.reserve(slots.size());
  for (const regmatch_t& m : slots) {
    if (m.rm_so < 0 || m.rm_eo < m.rm_so) {
      parts.emplace_back();
    } else {
      parts.emplace_back(text + m.rm_so, static_cast<std::size_t>(m.rm_eo - m.rm_so));
    }
  }
  return parts;
}

}  // namespace trovix
