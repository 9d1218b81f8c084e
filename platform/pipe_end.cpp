/*
 * Wraps one pipe descriptor with a flag for whether it owns it. A move hands both on and leaves
 * the source empty, so each descriptor is closed at most once. readExactly and writeAll loop over
 * short transfers and EINTR; the writes run under SigpipeBlock, which keeps SIGPIPE off the
 * calling thread and swallows one the write raised. tryWriteWhole switches the end to non-blocking
 * only for its single write and restores the flags afterwards. makePipe returns both ends already
 * adopted.
 */
#include "platform/pipe_end.h"

#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <utility>

#include "platform/platform_string.h"

namespace trovix::platform {

PipeEnd::PipeEnd(PipeEnd&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), owned_(std::exchange(other.owned_, false)) {}

PipeEnd& PipeEnd::operator=(PipeEnd&& other) noexcept {
  // The self check keeps a self-move from closing the descriptor it is about to keep.
  if (this != &other) {
    close();
    fd_ = std::exchange(other.fd_, -1);
    owned_ = std::exchange(other.owned_, false);
  }
  return *this;
}

void PipeEnd::close() {
  // A borrowed descriptor is only forgotten, never closed.
  if (fd_ >= 0 && owned_) ::close(fd_);
  fd_ = -1;
  owned_ = false;
}

PipeEnd::ReadResult PipeEnd::readExactly(std::span<std::uint8_t> buffer) {
  ReadResult result;
  // Short reads accumulate: for a 10-byte buffer, read returning 4 then 0 gives count 4 with
  // endOfFile set.
  while (result.count < buffer.size()) {
    const ssize_t n = ::read(fd_, buffer.data() + result.count, buffer.size() - result.count);
    if (n > 0) {
      result.count += static_cast<std::size_t>(n);
    } else if (n == 0) {
      result.endOfFile = true;
      break;
    } else if (errno != EINTR) {
      result.error = errno;
      break;
    }
  }
  return result;
}

namespace {

// Keeps SIGPIPE from the calling thread while a write runs, and takes back a
// SIGPIPE that the write raised, so that a broken pipe is only an error.
class SigpipeBlock {
 public:
  SigpipeBlock() {
    sigset_t pipeOnly;
    sigemptyset(&pipeOnly);
    sigaddset(&pipeOnly, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    // Noting a SIGPIPE that was already pending lets the destructor leave that one alone and
    // swallow only one this write raised.
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    // pthread_sigmask changes only this thread's mask, and the previous mask is kept for the
    // restore.
    pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous_);
  }
  ~SigpipeBlock() {
    if (raised_ && !wasPending_) {
      sigset_t pipeOnly;
      sigemptyset(&pipeOnly);
      sigaddset(&pipeOnly, SIGPIPE);
      const timespec now{0, 0};
      // A zero timeout makes sigtimedwait take the pending SIGPIPE without waiting. It must run
      // before the mask is restored, or unblocking would deliver the signal.
      while (sigtimedwait(&pipeOnly, nullptr, &now) == -1 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
  }
  SigpipeBlock(const SigpipeBlock&) = delete;
  SigpipeBlock& operator=(const SigpipeBlock&) = delete;

  void noteBrokenPipe() { raised_ = true; }

 private:
  sigset_t previous_{};
  bool wasPending_ = false;
  bool raised_ = false;
};

}  // namespace

int PipeEnd::writeAll(std::span<const std::uint8_t> bytes) {
  // The block spans the whole loop, so any write of it that hits a closed reader is covered.
  SigpipeBlock block;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd_, bytes.data() + done, bytes.size() - done);
    if (n >= 0) {
      done += static_cast<std::size_t>(n);
    } else if (errno != EINTR) {
      const int error = errno;
      // Marks the signal so the destructor takes it back; otherwise it would be delivered when the
      // mask is restored.
      if (error == EPIPE) block.noteBrokenPipe();
      return error;
    }
  }
  return 0;
}

int PipeEnd::tryWriteWhole(std::span<const std::uint8_t> bytes) {
  // Pipe writes of at most PIPE_BUF bytes are atomic under POSIX, so the non-blocking write below
  // either writes everything or fails with EAGAIN.
  if (bytes.size() > PIPE_BUF) return EMSGSIZE;
  const int flags = ::fcntl(fd_, F_GETFL);
  if (flags < 0) return errno;
  // Only a blocking end is switched, and only that case is switched back, so an end that was
  // already non-blocking keeps its flags.
  if (!(flags & O_NONBLOCK) && ::fcntl(fd_, F_SETFL, flags | O_NONBLOCK) < 0) return errno;
  int result = 0;
  {
    SigpipeBlock block;
    ssize_t n;
    do {
      n = ::write(fd_, bytes.data(), bytes.size());
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
      // EWOULDBLOCK and EAGAIN may differ on some systems; folding them gives callers one code for
      // no room.
      result = errno == EWOULDBLOCK ? EAGAIN : errno;
      if (result == EPIPE) block.noteBrokenPipe();
    }
  }
  if (!(flags & O_NONBLOCK)) ::fcntl(fd_, F_SETFL, flags);
  return result;
}

PipePair makePipe() {
  int fds[2];
  // pipe2 sets close-on-exec on both ends as it makes them. fds[0] is the read end and fds[1] the
  // write end.
  if (::pipe2(fds, O_CLOEXEC) != 0) throw PlatformException("a pipe cannot be made");
  return {PipeEnd::adopt(fds[0]), PipeEnd::adopt(fds[1])};
}

}  // namespace trovix::platform
