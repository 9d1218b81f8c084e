#include "filter/line_reader.h"

#include "filter/output.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace trovix {

namespace {

inline bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// Eight bytes at a time, for the tails of the vector loops and for processors
// without SSE2.
constexpr std::uint64_t kOnes = 0x0101010101010101ull;
constexpr std::uint64_t kHighs = 0x8080808080808080ull;

inline std::uint64_t load8(const char* data) {
  std::uint64_t word;
  std::memcpy(&word, data, 8);
  return word;
}

// Non-zero exactly when some byte of `word` equals `byte`.
inline std::uint64_t hasByte(std::uint64_t word, char byte) {
  const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(byte));
  return (x - kOnes) & ~x & kHighs;
}

#if defined(__SSE2__)
// Bit i set when byte i of the 16 is LF or CR.
inline std::uint32_t lineEndMask(__m128i bytes) {
  const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')),
                                    _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')));
  return static_cast<std::uint32_t>(_mm_movemask_epi8(ends));
}

inline __m128i load16(const char* data) {
  return _mm_loadu_si128(reinterpret_cast<const __m128i*>(data));
}

// Bit i set when byte i of the 16 equals `value` (all 16 bytes of it).
inline std::uint32_t equalMask(__m128i bytes, __m128i value) {
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, value)));
}

// Whether any of the 64 bytes at `data` equals the bytes of `value`.
inline bool anyEqual64(const char* data, __m128i value) {
  const __m128i any = _mm_or_si128(
      _mm_or_si128(_mm_cmpeq_epi8(load16(data), value), _mm_cmpeq_epi8(load16(data + 16), value)),
      _mm_or_si128(_mm_cmpeq_epi8(load16(data + 32), value), _mm_cmpeq_epi8(load16(data + 48), value)));
  return _mm_movemask_epi8(any) != 0;
}

// The 64 bytes at `data`: bit i of the result set when byte i is a line end,
// bit i of `marks` when it equals the bytes of `marker`. Written out rather
// than as a loop so that no compiler setting is needed to unroll it.
inline std::uint64_t lineEnds64(const char* data, __m128i marker, std::uint64_t& marks) {
  const __m128i b0 = load16(data);
  const __m128i b1 = load16(data + 16);
  const __m128i b2 = load16(data + 32);
  const __m128i b3 = load16(data + 48);
  marks = std::uint64_t{equalMask(b0, marker)} | std::uint64_t{equalMask(b1, marker)} << 16 |
          std::uint64_t{equalMask(b2, marker)} << 32 | std::uint64_t{equalMask(b3, marker)} << 48;
  return std::uint64_t{lineEndMask(b0)} | std::uint64_t{lineEndMask(b1)} << 16 |
         std::uint64_t{lineEndMask(b2)} << 32 | std::uint64_t{lineEndMask(b3)} << 48;
}
#endif

}  // namespace

std::size_t findLineEnd(const char* data, std::size_t size) {
  std::size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= size; i += 16) {
    const std::uint32_t ends = lineEndMask(load16(data + i));
    if (ends != 0) return i + static_cast<std::size_t>(__builtin_ctz(ends));
  }
#endif
  for (; i + 8 <= size; i += 8) {
    const std::uint64_t word = load8(data + i);
    if ((hasByte(word, '\n') | hasByte(word, '\r')) != 0) break;
  }
  for (; i < size; ++i) {
    if (isLineEnd(data[i])) return i;
  }
  return size;
}

std::size_t findWholeLines(const char* data, std::size_t size) {
  std::size_t i = size;
#if defined(__SSE2__)
  for (; i >= 16; i -= 16) {
    const std::uint32_t ends = lineEndMask(load16(data + i - 16));
    // Just after the highest set bit, 31 - clz.
    if (ends != 0) return i - 16 + 32 - static_cast<std::size_t>(__builtin_clz(ends));
  }
#endif
  for (; i > 0; --i) {
    if (isLineEnd(data[i - 1])) return i;
  }
  return 0;
}

std::size_t findMarkedLine(const char* data, std::size_t size, char marker,
                           std::size_t& wholeLines) {
  // The marker is rare in most jobs: 64 bytes without it cost one compare
  // each, and line ends are only looked at around a marker.
  std::size_t i = 0;
#if defined(__SSE2__)
  const __m128i markerBytes = _mm_set1_epi8(marker);
  for (; i + 64 <= size; i += 64) {
    if (!anyEqual64(data + i, markerBytes)) continue;
    std::uint64_t marks;
    const std::uint64_t ends = lineEnds64(data + i, markerBytes, marks);
    const std::uint64_t endBefore = i > 0 && isLineEnd(data[i - 1]) ? 1 : 0;
    const std::uint64_t hits = ((ends << 1) | endBefore) & marks;  // marked line starts
    if (hits != 0) {
      wholeLines = i + static_cast<std::size_t>(__builtin_ctzll(hits));
      return wholeLines;
    }
  }
#endif
  for (; i < size; ++i) {
    // Skip eight bytes at a time while none of them is the marker.
    while (i + 8 <= size && hasByte(load8(data + i), marker) == 0) i += 8;
    if (i == size) break;
    if (data[i] == marker && i > 0 && isLineEnd(data[i - 1])) {
      wholeLines = i;
      return i;
    }
  }
  wholeLines = findWholeLines(data, size);
  return size;
}

std::optional<std::string_view> LineReader::readLine() {
  for (;;) {
    const std::size_t from = pos_ + scanned_;
    const std::size_t found = from + findLineEnd(chunk_.get() + from, fill_ - from);
    if (found < fill_) return take(found + 1);
    if (!refill()) return takeRest();
  }
}

std::optional<std::string_view> LineReader::readLines(char marker) {
  for (;;) {
    if (pos_ < fill_ && chunk_[pos_] == marker) return readLine();
    // The held bytes up to pos_ + scanned_ hold no line end, so the scan may
    // start there: the byte before it ends no line, or it is pos_ itself.
    const std::size_t from = pos_ + scanned_;
    std::size_t whole = 0;
    const std::size_t marked =
        from + findMarkedLine(chunk_.get() + from, fill_ - from, marker, whole);
    if (marked < fill_) return take(marked);
    if (whole > 0) {
      const std::string_view lines = take(from + whole);
      scanned_ = fill_ - pos_;
      return lines;
    }
    if (!refill()) return takeRest();
  }
}

// Hands out the held bytes from pos_ up to `end`.
std::string_view LineReader::take(std::size_t end) {
  const std::string_view bytes(chunk_.get() + pos_, end - pos_);
  pos_ = end;
  scanned_ = 0;
  return bytes;
}

// At the end of the input: the last line, which has no terminator, if any.
std::optional<std::string_view> LineReader::takeRest() {
  if (pos_ == fill_) return std::nullopt;
  return take(fill_);
}

// For when the held bytes end inside a line: keeps them at the front and
// reads on until a line end is held. False when the input is over.
bool LineReader::refill() {
  if (pos_ > 0) {
    std::memmove(chunk_.get(), chunk_.get() + pos_, fill_ - pos_);
    fill_ -= pos_;
    pos_ = 0;
  }
  scanned_ = fill_;
  if (end_) return false;
  fill();
  return true;
}

// Reads until a line end is held or the input ends. Bytes of an overlong
// line are written through and dropped.
void LineReader::fill() {
  for (;;) {
    if (fill_ > kPassThroughLimit) {
      passThrough(fill_);
      passingThrough_ = true;
    }
    if (!grow(fill_ + kReadStep)) {
      failed_ = true;
      error_ = ENOMEM;
      end_ = true;
    } else {
      ssize_t got;
      do {
        got = ::read(fd_, chunk_.get() + fill_, kReadStep);
      } while (got < 0 && errno == EINTR);
      if (got < 0) {
        failed_ = true;
        error_ = errno;
      }
      if (got <= 0) {
        end_ = true;
      } else {
        const std::size_t start = fill_;
        fill_ += static_cast<std::size_t>(got);
        const std::size_t at = start + findLineEnd(chunk_.get() + start, fill_ - start);
        if (at < fill_) {
          if (!passingThrough_) return;
          // The overlong line ends here: its rest goes through as well.
          passThrough(at + 1);
          passingThrough_ = false;
          scanned_ = 0;
          return;
        }
        scanned_ = fill_;
        continue;
      }
    }
    // The input is over.
    if (passingThrough_) {
      passThrough(fill_);
      passingThrough_ = false;
    }
    return;
  }
}

// Writes the first `count` held bytes and drops them.
void LineReader::passThrough(std::size_t count) {
  if (out_ != nullptr) writeBytes(out_, chunk_.get(), count);
  std::memmove(chunk_.get(), chunk_.get() + count, fill_ - count);
  fill_ -= count;
  scanned_ = 0;
}

bool LineReader::grow(std::size_t wanted) {
  if (capacity_ >= wanted) return true;
  // At least double, so that a line that keeps growing is copied a bounded
  // number of times.
  const std::size_t size = std::max(wanted, 2 * capacity_);
  std::unique_ptr<char[]> bigger(new (std::nothrow) char[size]);
  if (!bigger) return false;
  if (fill_ > 0) std::memcpy(bigger.get(), chunk_.get(), fill_);
  chunk_ = std::move(bigger);
  capacity_ = size;
  return true;
}

}  // namespace trovix
