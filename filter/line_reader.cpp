#include "filter/line_reader.h"

#include "filter/output.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>
#include <unistd.h>

namespace trovix {

std::size_t findLineEnd(const char* data, std::size_t size) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHighs = 0x8080808080808080ull;
  constexpr std::uint64_t kLf = kOnes * '\n';
  constexpr std::uint64_t kCr = kOnes * '\r';
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word;
    std::memcpy(&word, data + i, 8);
    const std::uint64_t lf = word ^ kLf;
    const std::uint64_t cr = word ^ kCr;
    // Non-zero exactly when some byte of the word is LF or CR.
    if ((((lf - kOnes) & ~lf) | ((cr - kOnes) & ~cr)) & kHighs) break;
  }
  for (; i < size; ++i) {
    if (data[i] == '\n' || data[i] == '\r') return i;
  }
  return size;
}

std::optional<std::string_view> LineReader::readLine() {
  for (;;) {
    const std::size_t found = pos_ + scanned_ + findLineEnd(chunk_.data() + pos_ + scanned_,
                                                            fill_ - pos_ - scanned_);
    if (found < fill_) {
      std::string_view line(chunk_.data() + pos_, found + 1 - pos_);
      pos_ = found + 1;
      scanned_ = 0;
      return line;
    }
    // No line end held: keep the unconsumed bytes at the front.
    if (pos_ > 0) {
      std::memmove(chunk_.data(), chunk_.data() + pos_, fill_ - pos_);
      fill_ -= pos_;
      pos_ = 0;
    }
    scanned_ = fill_;
    if (end_) {
      if (fill_ == 0) return std::nullopt;
      std::string_view last(chunk_.data(), fill_);
      fill_ = 0;
      scanned_ = 0;
      return last;
    }
    fill();
  }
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
      end_ = true;
    } else {
      ssize_t got;
      do {
        got = ::read(fd_, chunk_.data() + fill_, kReadStep);
      } while (got < 0 && errno == EINTR);
      if (got < 0) failed_ = true;
      if (got <= 0) {
        end_ = true;
      } else {
        const std::size_t start = fill_;
        fill_ += static_cast<std::size_t>(got);
        const std::size_t at = start + findLineEnd(chunk_.data() + start, fill_ - start);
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
  if (out_ != nullptr) writeBytes(out_, chunk_.data(), count);
  std::memmove(chunk_.data(), chunk_.data() + count, fill_ - count);
  fill_ -= count;
  scanned_ = 0;
}

bool LineReader::grow(std::size_t wanted) {
  if (chunk_.size() >= wanted) return true;
  try {
    chunk_.resize(wanted);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

}  // namespace trovix
