// Reads a job line by line from a file descriptor, holding one chunk of input
// at a time. A line ends at the first LF or CR byte and includes it, so a
// CR LF pair gives two lines. Lines are byte ranges: NUL and any other byte
// pass unchanged.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <optional>
#include <string_view>

namespace trovix {

class LineReader {
 public:
  // Small enough that the chunk stays in the processor's cache between the
  // read, the scan and the copy to the output (reads of 1 MiB measured up to
  // twice as slow on a busy machine), large enough for few system calls.
  static constexpr std::size_t kReadStep = 1u << 16;          // 64 KiB per read
  static constexpr std::size_t kPassThroughLimit = 5u << 20;  // 5 MiB without a line end

  // `fd` is read with read(2); `out` takes the bytes of lines too long to be
  // handed out, which are passed straight through.
  LineReader(int fd, std::FILE* out) : fd_(fd), out_(out) {}

  // The next line, terminator included, or none at the end of the input.
  // The bytes stay valid until the next call.
  [[nodiscard]] std::optional<std::string_view> readLine();

  // The next whole lines, terminators included, or none at the end of the
  // input: a line that begins with `marker` comes alone; otherwise as many
  // lines as are held, up to the next line that begins with `marker`. Lets
  // a caller that only looks at marked lines take the others in bulk.
  // `marker` must not be a line end byte. The bytes stay valid until the
  // next call.
  [[nodiscard]] std::optional<std::string_view> readLines(char marker);

  // True when the input ended because of a read error (not its end) or
  // because the chunk could not be grown.
  [[nodiscard]] bool failed() const { return failed_; }
  // The errno of the failed read (ENOMEM when the chunk could not grow); 0
  // while nothing failed.
  [[nodiscard]] int error() const { return error_; }

 private:
  [[nodiscard]] std::string_view take(std::size_t end);
  [[nodiscard]] std::optional<std::string_view> takeRest();
  [[nodiscard]] bool refill();
  void fill();
  void passThrough(std::size_t count);
  [[nodiscard]] bool grow(std::size_t wanted);

  int fd_;
  std::FILE* out_;
  // Not zero-filled: read(2) writes the bytes before anything reads them.
  std::unique_ptr<char[]> chunk_;
  std::size_t capacity_ = 0;
  std::size_t fill_ = 0;      // bytes held
  std::size_t pos_ = 0;       // bytes already handed out
  std::size_t scanned_ = 0;   // bytes from pos_ known to hold no line end
  bool end_ = false;
  bool failed_ = false;
  int error_ = 0;
  bool passingThrough_ = false;
};

// Position of the first LF or CR in [data, data + size), or size. One pass
// over the bytes.
[[nodiscard]] std::size_t findLineEnd(const char* data, std::size_t size);

// The position of the first line start in [data, data + size) that holds
// `marker`, or size; `data` itself is a line start that does not count.
// `wholeLines` is set to the end of the last line end before that position
// (0 when there is none). One pass looks for the marker; line ends are only
// examined next to a marker, and backwards from the end when none is found.
[[nodiscard]] std::size_t findMarkedLine(const char* data, std::size_t size, char marker,
                                         std::size_t& wholeLines);

// The end of the last line end in [data, data + size) (the position after
// it), or 0 when there is none; scans backwards.
[[nodiscard]] std::size_t findWholeLines(const char* data, std::size_t size);

}  // namespace trovix
