/*
 * Implements PollEventLoop. Each pass gathers into one poll set the wake-up pipe, the read watches
 * of the running mode, the pidfds of watched children and, for children without a pidfd, the
 * process-wide SIGCHLD pipe. It then runs posted tasks, fires ready one-shot read watches, reaps
 * ended children and posts the did-update notification when anything was handled. post writes a
 * byte to the wake-up pipe so that a blocked poll returns, and runModal repeats modal-panel passes
 * until stopModal sets the stop flag.
 */
#include "platform/event_loop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>

#include "platform/bundle.h"
#include "platform/platform_string.h"

namespace trovix::platform {

namespace {

// The SIGCHLD self-pipe, shared by every loop that watches children without
// pidfds. Its handler only writes one byte.
std::atomic<int> sigchldWriteFd{-1};
// The read end of the SIGCHLD self-pipe, set once inside installSigchldPipe and drained by passes
// of any loop that has fallback children.
int sigchldReadFd = -1;

// Saves and restores errno because the signal can interrupt code that is about to read it. On the
// non-blocking pipe a write to a full pipe fails instead of blocking, which is enough, since one
// pending byte already wakes poll.
void onSigchld(int) {
  const int saved = errno;
  const int fd = sigchldWriteFd.load(std::memory_order_relaxed);
  if (fd >= 0) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t ignored = ::write(fd, &byte, 1);
  }
  errno = saved;
}

void installSigchldPipe() {
  static std::once_flag once;
  // call_once installs the pipe and the handler once per process, however many loops fall back. If
  // the lambda throws, the flag stays unset, so a later watch tries again.
  std::call_once(once, [] {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
      throw PlatformException("the child-watch pipe cannot be made");
    }
    sigchldReadFd = fds[0];
    sigchldWriteFd.store(fds[1]);
    struct sigaction action {};
    action.sa_handler = onSigchld;
    sigemptyset(&action.sa_mask);
    // SA_NOCLDSTOP sends no signal when a child stops or resumes, so only exits write to the pipe;
    // SA_RESTART restarts system calls that the handler interrupts.
    action.sa_flags = SA_RESTART | SA_NOCLDSTOP;
    ::sigaction(SIGCHLD, &action, nullptr);
  });
}

void drain(int fd) {
  // The pipe is non-blocking, so read fails with EAGAIN once the pipe is empty, and that ends the
  // loop.
  char sink[256];
  while (::read(fd, sink, sizeof sink) > 0) {
  }
}

// Whether our child `pid` has ended, without reaping it.
bool childHasEnded(pid_t pid) {
  // WNOWAIT leaves the child waitable so reapChild can still collect its status. With WNOHANG and
  // no ended child, waitid returns 0 and leaves si_pid at 0, which is why info is zeroed first.
  siginfo_t info{};
  return ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid != 0;
}

int pollTimeout(std::chrono::steady_clock::time_point deadline) {
  const auto left = deadline - std::chrono::steady_clock::now();
  if (left <= std::chrono::steady_clock::duration::zero()) return 0;
  // Rounding up keeps a 0.4 ms remainder at 1 ms instead of 0, which would make poll return at
  // once and spin. The clamp fits poll's int argument.
  const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
  return ms > INT_MAX ? INT_MAX : static_cast<int>(ms);
}

}  // namespace

PollEventLoop::PollEventLoop(Options options) : options_(options) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw PlatformException("the run loop's wake-up pipe cannot be made");
  }
  wakeRead_ = fds[0];
  wakeWrite_ = fds[1];
}

PollEventLoop::~PollEventLoop() {
  for (const ChildWatch& child : children_) {
    if (child.pidfd >= 0) ::close(child.pidfd);
  }
  ::close(wakeRead_);
  ::close(wakeWrite_);
}

void PollEventLoop::watchReadableOnce(int fd, RunLoopModes modes, Callback callback) {
  reads_.push_back({nextId_++, fd, modes, std::move(callback)});
}

void PollEventLoop::cancelReadable(int fd) {
  std::erase_if(reads_, [fd](const ReadWatch& w) { return w.fd == fd; });
}

void PollEventLoop::watchChild(pid_t pid, ChildCallback callback) {
  // Only a child of ours that has not been reaped yet.
  siginfo_t info{};
  // The same non-reaping probe fails (ECHILD) for a pid that is not our own unreaped child,
  // whether or not that child is still running.
  if (pid <= 0 || ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) {
    throw PlatformException("no such child process to watch");
  }
  int pidfd = -1;
  if (!options_.sigchldFallback) {
    // ENOSYS means the kernel has no pidfd_open, and the child falls back to the self-pipe; any
    // other failure is raised.
    pidfd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0 && errno != ENOSYS) throw PlatformException("the child process cannot be watched");
  }
  if (pidfd < 0) installSigchldPipe();
  // A child that ended before this call is still reported: its pidfd is readable at once, or
  // childHasEnded is true on the next pass.
  children_.push_back({nextId_++, pid, pidfd, std::move(callback)});
}

// Modes are only ever added; a port is never removed.
void PollEventLoop::addPort(RunLoopModes modes) { portModes_ = portModes_ | modes; }

void PollEventLoop::post(Callback task) {
  {
    std::lock_guard<std::mutex> lock(tasksMutex_);
    tasks_.push_back(std::move(task));
  }
  // Written after unlocking. A failed write to a full pipe loses nothing, because the bytes
  // already in the pipe still wake poll.
  const char byte = 0;
  [[maybe_unused]] const ssize_t ignored = ::write(wakeWrite_, &byte, 1);
}

void PollEventLoop::addObserver(const void* observer, std::string name, const void* sender,
                                Observer callback) {
  observers_.push_back({nextId_++, observer, std::move(name), sender, std::move(callback)});
}

void PollEventLoop::postNotification(std::string_view name, const void* sender) {
  // Matching ids are collected first, so an observer added during delivery is not called in this
  // round, and erasing from the vector during a callback cannot invalidate the loop.
  std::vector<std::uint64_t> ids;
  for (const Registration& r : observers_) {
    if (r.name == name && (r.sender == nullptr || r.sender == sender)) ids.push_back(r.id);
  }
  const Notification note{name, sender};
  for (std::uint64_t id : ids) {
    // An observer removed by an earlier one hears nothing more.
    auto it = std::find_if(observers_.begin(), observers_.end(),
                           [id](const Registration& r) { return r.id == id; });
    if (it == observers_.end()) continue;
    // The callback is copied so that it stays alive even if it removes its own registration while
    // it runs.
    Observer callback = it->callback;
    callback(note);
  }
}

void PollEventLoop::removeObserver(const void* observer) {
  std::erase_if(observers_, [observer](const Registration& r) { return r.observer == observer; });
}

void PollEventLoop::runModal(Window& window) {
  window.makeKeyAndOrderFront();
  ++modalDepth_;
  // The flag is also cleared after the loop, so stopping an inner modal run does not end the outer
  // one as well.
  stopRequested_ = false;
  while (!stopRequested_) {
    // With waitWithoutSource set, a modal pass with no sources still blocks on the wake-up pipe
    // for posted tasks instead of returning at once.
    pass(RunLoopMode::ModalPanel, std::chrono::steady_clock::now() + std::chrono::hours(1), true);
  }
  stopRequested_ = false;
  --modalDepth_;
}

void PollEventLoop::stopModal() {
  if (modalDepth_ > 0) stopRequested_ = true;
}

bool PollEventLoop::runUntil(RunLoopMode mode, std::chrono::steady_clock::time_point deadline) {
  return pass(mode, deadline, false);
}

bool PollEventLoop::hasSource(RunLoopMode mode) const {
  // Child watches fire in every mode, so any child makes every mode non-empty.
  if (portModes_.contains(mode) || !children_.empty()) return true;
  return std::any_of(reads_.begin(), reads_.end(),
                     [mode](const ReadWatch& w) { return w.modes.contains(mode); });
}

bool PollEventLoop::runPostedTasks() {
  std::deque<Callback> tasks;
  {
    std::lock_guard<std::mutex> lock(tasksMutex_);
    // The queue is swapped out under the lock and the tasks run outside it. A task that posts
    // again does not deadlock, and its new task waits for the next pass.
    tasks.swap(tasks_);
  }
  for (Callback& task : tasks) task();
  return !tasks.empty();
}

bool PollEventLoop::reapChild(std::uint64_t id) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [id](const ChildWatch& c) { return c.id == id; });
  if (it == children_.end()) return false;
  int status = 0;
  pid_t reaped;
  do {
    reaped = ::waitpid(it->pid, &status, WNOHANG);
  } while (reaped < 0 && errno == EINTR);
  // 0 means the child is still running (the pidfd or the pipe woke early), so the watch is kept.
  if (reaped == 0) return false;
  // Reaped by someone else: it has ended all the same, status unknown.
  if (reaped < 0) status = -1;
  // The watch is moved out and erased before the callback, so the callback can add or change
  // watches without touching this entry.
  const ChildWatch child = std::move(*it);
  children_.erase(it);
  if (child.pidfd >= 0) ::close(child.pidfd);
  child.callback(child.pid, status);
  return true;
}

bool PollEventLoop::pass(RunLoopMode mode, std::chrono::steady_clock::time_point deadline,
                         bool waitWithoutSource) {
  // With no source and no modal wait, only tasks already posted run; with none, the pass returns
  // false at once, as runUntil promises.
  if (!hasSource(mode) && !waitWithoutSource) {
    if (!runPostedTasks()) return false;
    postNotification(kApplicationDidUpdateNotification, application());
    return true;
  }

  // The wake-up pipe is always index 0. Read watches follow in readIds order, pidfds start at
  // childStart, and the SIGCHLD pipe, when present, is last.
  std::vector<pollfd> fds{{wakeRead_, POLLIN, 0}};
  std::vector<std::uint64_t> readIds;
  for (const ReadWatch& w : reads_) {
    if (!w.modes.contains(mode)) continue;
    fds.push_back({w.fd, POLLIN, 0});
    readIds.push_back(w.id);
  }
  const std::size_t childStart = fds.size();
  std::vector<std::uint64_t> pidfdIds;
  std::vector<std::uint64_t> fallbackIds;
  bool fallbackEnded = false;
  for (const ChildWatch& c : children_) {
    if (c.pidfd >= 0) {
      fds.push_back({c.pidfd, POLLIN, 0});
      pidfdIds.push_back(c.id);
    } else {
      fallbackIds.push_back(c.id);
      // The state is checked before polling, so an exit whose byte was already drained (by this
      // loop or another) makes the timeout 0 instead of waiting.
      fallbackEnded = fallbackEnded || childHasEnded(c.pid);
    }
  }
  if (!fallbackIds.empty()) fds.push_back({sigchldReadFd, POLLIN, 0});

  bool tasksPending;
  {
    std::lock_guard<std::mutex> lock(tasksMutex_);
    tasksPending = !tasks_.empty();
  }
  int ready;
  for (;;) {
    int timeout = tasksPending || fallbackEnded ? 0 : pollTimeout(deadline);
    // Other loops may drain the shared SIGCHLD pipe first: look again soon.
    if (!fallbackIds.empty()) timeout = std::min(timeout, 100);
    ready = ::poll(fds.data(), fds.size(), timeout);
    // A poll interrupted by a signal is retried with a timeout recomputed from the deadline.
    if (ready >= 0 || errno != EINTR) break;
  }

  bool handled = false;
  if (ready > 0 && fds[0].revents != 0) drain(wakeRead_);
  // Posted tasks run after every poll, even after a timeout, so a task posted during the wait is
  // not delayed to the next pass.
  handled = runPostedTasks() || handled;
  if (ready > 0) {
    for (std::size_t i = 0; i < readIds.size(); ++i) {
      if (fds[i + 1].revents == 0) continue;
      const std::uint64_t id = readIds[i];
      auto it = std::find_if(reads_.begin(), reads_.end(),
                             [id](const ReadWatch& w) { return w.id == id; });
      if (it == reads_.end()) continue;  // cancelled by an earlier callback
      // The callback is taken and the watch erased before the call, which makes the watch
      // one-shot. Re-arming from the callback adds a watch with a new id, and this pass does not
      // see it, because readIds was fixed before polling.
      const Callback callback = std::move(it->callback);
      reads_.erase(it);
      callback();
      handled = true;
    }
    for (std::size_t i = 0; i < pidfdIds.size(); ++i) {
      if (fds[childStart + i].revents != 0) handled = reapChild(pidfdIds[i]) || handled;
    }
    if (!fallbackIds.empty() && fds.back().revents != 0) drain(sigchldReadFd);
  }
  // Fallback children are probed on every pass, whatever poll reported, because another loop may
  // have drained the shared pipe; reapChild leaves a running child watched.
  for (std::uint64_t id : fallbackIds) handled = reapChild(id) || handled;

  if (handled) postNotification(kApplicationDidUpdateNotification, application());
  // Returns true even when the deadline passed with nothing handled; only a mode with no source
  // returns false.
  return true;
}

}  // namespace trovix::platform
