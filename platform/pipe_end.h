// One end of an anonymous pipe: whole reads and writes that retry what the
// kernel splits, and a non-blocking attempt for short messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace trovix::platform {

class PipeEnd {
 public:
  // No descriptor.
  PipeEnd() = default;
  // Takes the descriptor over; it is closed with the end.
  static PipeEnd adopt(int fd) { return PipeEnd(fd, true); }
  // Uses a descriptor that stays open (standard input or output).
  static PipeEnd borrow(int fd) { return PipeEnd(fd, false); }

  ~PipeEnd() { close(); }
  PipeEnd(PipeEnd&& other) noexcept;
  PipeEnd& operator=(PipeEnd&& other) noexcept;
  PipeEnd(const PipeEnd&) = delete;
  PipeEnd& operator=(const PipeEnd&) = delete;

  int fd() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes an adopted descriptor now; a borrowed one is only forgotten.
  void close();

  struct ReadResult {
    std::size_t count = 0;   // bytes placed into the buffer
    bool endOfFile = false;  // the writers have all gone
    int error = 0;           // errno of a failed read (never EINTR), else 0
  };
  // Blocks until `buffer` is full, the pipe ends or a read fails; interrupted
  // reads are retried. Fewer bytes than asked come only with end of file or
  // an error.
  ReadResult readExactly(std::span<std::uint8_t> buffer);

  // Writes every byte, continuing partial writes and retrying interrupted
  // ones. Returns 0 or the errno of the failure; a reader that has gone gives
  // EPIPE, and never a SIGPIPE signal, whatever the process's disposition.
  int writeAll(std::span<const std::uint8_t> bytes);

  // Writes a message of at most PIPE_BUF bytes whole, or nothing when the
  // pipe has no room for it now. Returns 0, EAGAIN (no room), EMSGSIZE (too
  // long to be written whole) or the errno of another failure. The caller
  // keeps other writers of this end away meanwhile (it switches the end to
  // non-blocking for the attempt).
  int tryWriteWhole(std::span<const std::uint8_t> bytes);

 private:
  PipeEnd(int fd, bool owned) : fd_(fd), owned_(owned) {}
  int fd_ = -1;
  bool owned_ = false;
};

struct PipePair {
  PipeEnd readEnd;
  PipeEnd writeEnd;
};

// A new pipe, both ends close-on-exec. Raises PlatformException when none can
// be made.
PipePair makePipe();

}  // namespace trovix::platform
