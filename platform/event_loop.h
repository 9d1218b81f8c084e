// The run loop of a thread: descriptors that became readable, children that
// ended, tasks posted from other threads and named notifications, run in
// modes like the dialog's run loop (the modal loop of a helper run reads its
// pipe in the modal-panel mode).
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace trovix::platform {

struct Window;

enum class RunLoopMode : std::uint8_t { Default = 1, ModalPanel = 2 };

// A set of run-loop modes.
class RunLoopModes {
 public:
  constexpr RunLoopModes() = default;
  constexpr RunLoopModes(RunLoopMode mode) : bits_(static_cast<std::uint8_t>(mode)) {}
  constexpr RunLoopModes operator|(RunLoopModes other) const {
    return RunLoopModes(static_cast<std::uint8_t>(bits_ | other.bits_));
  }
  constexpr bool contains(RunLoopMode mode) const {
    return (bits_ & static_cast<std::uint8_t>(mode)) != 0;
  }

 private:
  constexpr explicit RunLoopModes(std::uint8_t bits) : bits_(bits) {}
  std::uint8_t bits_ = 0;
};

constexpr RunLoopModes operator|(RunLoopMode a, RunLoopMode b) {
  return RunLoopModes(a) | RunLoopModes(b);
}

// Names of the notifications the dialog side observes.
inline constexpr char kApplicationDidUpdateNotification[] = "NSApplicationDidUpdateNotification";
inline constexpr char kApplicationDidBecomeActiveNotification[] =
    "NSApplicationDidBecomeActiveNotification";
inline constexpr char kWindowWillCloseNotification[] = "NSWindowWillCloseNotification";

struct Notification {
  std::string_view name;
  const void* sender = nullptr;
};

class EventLoop {
 public:
  using Callback = std::function<void()>;
  // The child's pid and its wait status (as waitpid gives it).
  using ChildCallback = std::function<void(pid_t, int)>;
  using Observer = std::function<void(const Notification&)>;

  virtual ~EventLoop() = default;

  // The application object: the sender of the application's notifications.
  virtual const void* application() const = 0;

  // Calls `callback` once, on the loop's thread, when `fd` is readable, has
  // reached its end or failed, and only while the loop runs one of `modes`.
  // Arm again from the callback to hear of the next data.
  virtual void watchReadableOnce(int fd, RunLoopModes modes, Callback callback) = 0;
  // Drops the pending watches of `fd`.
  virtual void cancelReadable(int fd) = 0;
  // Calls `callback` once when the child `pid` has ended (also when it ended
  // before this call), in every mode, after reaping that child alone.
  // Raises PlatformException when `pid` is no child that can be watched.
  virtual void watchChild(pid_t pid, ChildCallback callback) = 0;
  // A source without input that keeps `modes` from running dry, as a port
  // added to a run loop does.
  virtual void addPort(RunLoopModes modes) = 0;

  // Runs `task` on the loop's thread at its next pass, in any mode. Safe
  // from any thread; wakes the loop.
  virtual void post(Callback task) = 0;

  // Named notifications, delivered at once on the posting thread. A null
  // sender observes every sender.
  virtual void addObserver(const void* observer, std::string name, const void* sender,
                           Observer callback) = 0;
  virtual void postNotification(std::string_view name, const void* sender) = 0;
  // Removes every registration of `observer`.
  virtual void removeObserver(const void* observer) = 0;

  // Shows `window` and runs the modal-panel mode until `stopModal`.
  virtual void runModal(Window& window) = 0;
  // Ends the innermost `runModal` after the callback that calls it.
  virtual void stopModal() = 0;
  // Runs one pass of `mode`: waits until something is handled or the
  // deadline passes. False, at once, when `mode` has no source.
  virtual bool runUntil(RunLoopMode mode, std::chrono::steady_clock::time_point deadline) = 0;
};

// The Linux default: poll(2) over the watched descriptors and a wake-up pipe,
// children watched through pidfds (or a SIGCHLD self-pipe where the kernel
// has none). Watches, observers and runs belong to the thread that runs the
// loop; `post` may come from anywhere.
class PollEventLoop : public EventLoop {
 public:
  struct Options {
    // Watch children through the SIGCHLD self-pipe even when pidfds exist.
    bool sigchldFallback = false;
  };

  PollEventLoop() : PollEventLoop(Options{}) {}
  explicit PollEventLoop(Options options);
  ~PollEventLoop() override;
  PollEventLoop(const PollEventLoop&) = delete;
  PollEventLoop& operator=(const PollEventLoop&) = delete;

  const void* application() const override { return this; }
  void watchReadableOnce(int fd, RunLoopModes modes, Callback callback) override;
  void cancelReadable(int fd) override;
  void watchChild(pid_t pid, ChildCallback callback) override;
  void addPort(RunLoopModes modes) override;
  void post(Callback task) override;
  void addObserver(const void* observer, std::string name, const void* sender,
                   Observer callback) override;
  void postNotification(std::string_view name, const void* sender) override;
  void removeObserver(const void* observer) override;
  void runModal(Window& window) override;
  void stopModal() override;
  bool runUntil(RunLoopMode mode, std::chrono::steady_clock::time_point deadline) override;

 private:
  struct ReadWatch {
    std::uint64_t id;
    int fd;
    RunLoopModes modes;
    Callback callback;
  };
  struct ChildWatch {
    std::uint64_t id;
    pid_t pid;
    int pidfd;  // -1: watched through the SIGCHLD self-pipe
    ChildCallback callback;
  };
  struct Registration {
    std::uint64_t id;
    const void* observer;
    std::string name;
    const void* sender;
    Observer callback;
  };

  bool hasSource(RunLoopMode mode) const;
  // One pass; `waitWithoutSource` keeps a pass of a mode without sources
  // waiting for posted tasks (the modal run).
  bool pass(RunLoopMode mode, std::chrono::steady_clock::time_point deadline,
            bool waitWithoutSource);
  bool runPostedTasks();
  bool reapChild(std::uint64_t id);

  Options options_;
  int wakeRead_ = -1;
  int wakeWrite_ = -1;
  std::uint64_t nextId_ = 1;
  std::vector<ReadWatch> reads_;
  std::vector<ChildWatch> children_;
  std::vector<Registration> observers_;
  RunLoopModes portModes_;
  int modalDepth_ = 0;
  bool stopRequested_ = false;

  std::mutex tasksMutex_;
  std::deque<Callback> tasks_;
};

}  // namespace trovix::platform
