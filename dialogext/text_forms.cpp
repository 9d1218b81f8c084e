/*
 * Implements the UTF-8 and UTF-32 converters and the string that holds one text in three forms.
 * Both converters only count when the output is null; otherwise they stop a character short of the
 * terminator's slot, which UnitSink keeps free for the decoder. Each assign method runs a
 * converter twice, first counting to size the buffer and then writing into exactly that size. It
 * builds the platform form last, from the UTF-8 form.
 */
#include "dialogext/text_forms.h"

#include <cstring>

namespace trovix {
namespace {

// Stands in for each rejected byte when decoding and for each out-of-range unit when encoding.
constexpr char32_t kReplacement = U'?';

// Writes units while one more and the terminator fit; counts all of them.
class UnitSink {
 public:
  UnitSink(char32_t* out, std::uint64_t capacity) : out_(out), capacity_(capacity) {}

  // False once the output is full (writing mode only).
  bool put(char32_t unit) {
    if (out_ != nullptr) {
      // Keeps the last slot for the terminator: with capacity 3, two units are written and the
      // third put fails without being counted.
      if (count_ + 1 >= capacity_) return false;
      out_[count_] = unit;
    }
    ++count_;
    return true;
  }
  std::uint64_t finish() {
    if (out_ != nullptr) out_[count_] = 0;
    return count_ + 1;
  }

 private:
  char32_t* out_;
  std::uint64_t capacity_;
  std::uint64_t count_ = 0;
};

bool isContinuation(unsigned char byte) { return (byte & 0xC0u) == 0x80u; }

// The largest value of the form one byte shorter than a k-byte form.
constexpr std::uint32_t kShorterFormMaximum[7] = {0, 0, 0x7F, 0x7FF, 0xFFFF, 0x1FFFFF, 0x3FFFFFF};

// Counts the high set bits: 0x41 gives 0, 0x80 gives 1, 0xE2 gives 3 and 0xFF gives 8.
int leadingOnes(unsigned char byte) {
  int k = 0;
  while (k < 8 && (byte & (0x80u >> k)) != 0) ++k;
  return k;
}

bool badPairing(const void* out, std::uint64_t capacity) {
  // The pairing is invalid when exactly one of "null output" and "zero capacity" holds.
  return (out == nullptr) != (capacity == 0);
}

}  // namespace

std::uint64_t utf8ToUtf32(char32_t* out, const char* in, std::uint64_t capacity) {
  if (in == nullptr || badPairing(out, capacity)) return 0;
  const auto* bytes = reinterpret_cast<const unsigned char*>(in);
  UnitSink sink(out, capacity);
  std::size_t i = 0;
  bool room = true;
  while (room && bytes[i] != 0) {
    const unsigned char lead = bytes[i];
    const int k = leadingOnes(lead);
    if (k == 0) {
      room = sink.put(lead);
      ++i;
    } else if (k == 1) {
      room = sink.put(kReplacement);
      ++i;
    } else if (k >= 7) {
      // 0xFE and 0xFF start nothing; they swallow up to seven continuations.
      room = sink.put(kReplacement);
      ++i;
      for (int n = 0; room && n < 7 && isContinuation(bytes[i]); ++n, ++i) {
        room = sink.put(kReplacement);
      }
    } else {
      // The lead byte keeps 7-k payload bits; E2 82 AC builds 0x2, then 0x82, then 0x20AC.
      std::uint32_t value = lead & (0x7Fu >> k);
      int read = 1;
      // Stops at the first byte that is not a continuation, so read < k marks a cut sequence; the
      // NUL terminator also stops it.
      while (read < k && isContinuation(bytes[i + read])) {
        value = (value << 6) | (bytes[i + read] & 0x3Fu);
        ++read;
      }
      // C0 80 decodes to 0, which is at most 0x7F, so it is overlong and becomes two question
      // marks.
      if (read < k || value <= kShorterFormMaximum[k]) {
        // Cut (the breaking byte is converted anew) or overlong.
        for (int n = 0; room && n < read; ++n) room = sink.put(kReplacement);
      } else {
        room = sink.put(static_cast<char32_t>(value));
      }
      i += static_cast<std::size_t>(read);
    }
  }
  return sink.finish();
}

std::uint64_t utf32ToUtf8(char* out, const char32_t* in, std::uint64_t capacity) {
  if (in == nullptr || badPairing(out, capacity)) return 0;
  std::uint64_t count = 0;
  for (std::size_t i = 0; in[i] != 0; ++i) {
    std::uint32_t value = static_cast<std::uint32_t>(in[i]) & 0x7FFFFFFFu;
    if (value > 0x10FFFF) value = kReplacement;
    unsigned char encoded[4];
    std::size_t length;
    if (value <= 0x7F) {
      encoded[0] = static_cast<unsigned char>(value);
      length = 1;
    } else if (value <= 0x7FF) {
      encoded[0] = static_cast<unsigned char>(0xC0 | (value >> 6));
      encoded[1] = static_cast<unsigned char>(0x80 | (value & 0x3F));
      length = 2;
    } else if (value <= 0xFFFF) {
      encoded[0] = static_cast<unsigned char>(0xE0 | (value >> 12));
      encoded[1] = static_cast<unsigned char>(0x80 | ((value >> 6) & 0x3F));
      encoded[2] = static_cast<unsigned char>(0x80 | (value & 0x3F));
      length = 3;
    } else {
      encoded[0] = static_cast<unsigned char>(0xF0 | (value >> 18));
      encoded[1] = static_cast<unsigned char>(0x80 | ((value >> 12) & 0x3F));
      encoded[2] = static_cast<unsigned char>(0x80 | ((value >> 6) & 0x3F));
      encoded[3] = static_cast<unsigned char>(0x80 | (value & 0x3F));
      length = 4;
    }
    if (out != nullptr) {
      // Stops before a character that would leave no byte for the terminator: capacity 4 with two
      // 2-byte characters writes only the first and answers 3.
      if (count + length + 1 > capacity) break;
      std::memcpy(out + count, encoded, length);
    }
    count += length;
  }
  if (out != nullptr) out[count] = '\0';
  return count + 1;
}

MultiFormString::MultiFormString(const platform::PlatformString* text) {
  if (text != nullptr) assignUtf8(text->utf8().c_str());
}

void MultiFormString::assignUtf8(const char* utf8) {
  clear();
  if (utf8 == nullptr) return;
  // The first pass counts; the second writes into exactly that many units.
  const std::uint64_t units = utf8ToUtf32(nullptr, utf8, 0);
  wide_ = std::make_unique<char32_t[]>(units);
  utf8ToUtf32(wide_.get(), utf8, units);
  // The UTF-8 form is the input copied byte for byte, not re-encoded.
  const std::size_t bytes = std::strlen(utf8) + 1;
  utf8_ = std::make_unique<char[]>(bytes);
  std::memcpy(utf8_.get(), utf8, bytes);
  makePlatformForm();
}

void MultiFormString::assignWide(const char32_t* wide) {
  clear();
  if (wide == nullptr) return;
  const std::uint64_t bytes = utf32ToUtf8(nullptr, wide, 0);
  utf8_ = std::make_unique<char[]>(bytes);
  utf32ToUtf8(utf8_.get(), wide, bytes);
  std::size_t units = 0;
  while (wide[units] != 0) ++units;
  wide_ = std::make_unique<char32_t[]>(units + 1);
  // The wide form is the input verbatim, terminator included, so units the encoder altered stay as
  // given here.
  std::memcpy(wide_.get(), wide, (units + 1) * sizeof(char32_t));
  makePlatformForm();
}

void MultiFormString::makePlatformForm() {
  platform_ = platform::PlatformString::fromUtf8(utf8_.get());
}

void MultiFormString::clear() noexcept {
  utf8_.reset();
  wide_.reset();
  platform_.reset();
}

}  // namespace trovix
