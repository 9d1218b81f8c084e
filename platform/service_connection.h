// The connection between the helper and the settings user interface
// service: a SOCK_SEQPACKET socket pair, one frame (service_frame.h) per
// datagram. The helper's side spawns the service from its own bundle with
// the other end as descriptor 3; nothing else can reach the pair, so there
// is no name to guard. A service of another party must speak the frames.
//
// Threads: one reader receives every frame. Replies to this side's calls are
// handed to their handlers on the reader at once; incoming calls run on one
// worker thread in arrival order, except the methods that the exported
// object asks to run at once on the reader (a call that must get through
// while the worker is blocked).
#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "platform/process_launcher.h"
#include "platform/service_frame.h"

namespace trovix::platform {

class ServiceConnection {
 public:
  using Args = std::vector<WireValue>;
  // The reply's arguments, valid for the call only (they are wiped after);
  // null when the connection ended (or the call could not be sent) before a
  // reply came.
  using ReplyHandler = std::function<void(const Args* reply)>;
  // Sends the reply to one incoming call.
  using ReplySender = std::function<void(Args)>;

  class ExportedObject {
   public:
    // Calls of `method` run on the reader thread at once instead of in turn
    // on the worker.
    virtual bool runsAtOnce(std::uint32_t method) const = 0;
    // One incoming call; `reply` sends its reply. Unknown methods and
    // arguments of the wrong shape are dropped here. The arguments are
    // wiped when the call returns.
    virtual void handleCall(std::uint32_t method, const Args& args, const ReplySender& reply) = 0;

   protected:
    ~ExportedObject() = default;
  };

  // Sends calls to the peer's exported object.
  class RemoteProxy {
   public:
    explicit RemoteProxy(ServiceConnection& connection) : connection_(connection) {}
    // A one-way call; false when it could not be sent.
    bool send(std::uint32_t method, Args args) { return connection_.sendCall(method, std::move(args), {}); }
    // A call with a reply; `onReply` runs once, on the reader thread, or on
    // this thread with none when the call cannot be sent.
    void send(std::uint32_t method, Args args, ReplyHandler onReply) {
      (void)connection_.sendCall(method, std::move(args), std::move(onReply));
    }

   private:
    ServiceConnection& connection_;
  };

  // The helper's side: `resume` spawns `executable` through `launcher` (which
  // outlives the connection) with a clean environment and the socket as
  // descriptor 3.
  static std::unique_ptr<ServiceConnection> toExecutable(std::string executable,
                                                         ProcessLauncher& launcher);
  // The service's side, on a socket it inherited (descriptor 3); takes it over.
  static std::unique_ptr<ServiceConnection> onInheritedSocket(int fd);
  // Two connected ends within this process; nothing is spawned.
  static std::pair<std::unique_ptr<ServiceConnection>, std::unique_ptr<ServiceConnection>>
  loopbackPair();

  // Stops the threads and reaps a spawned service (see invalidate).
  ~ServiceConnection();
  ServiceConnection(const ServiceConnection&) = delete;
  ServiceConnection& operator=(const ServiceConnection&) = delete;

  // Set both before `resume`; the object outlives the connection's use.
  void setExported(ExportedObject* object) { exported_ = object; }
  // Runs once on the reader thread when the peer's end of the socket is gone.
  void setEndHandler(std::function<void()> onEnd) { onEnd_ = std::move(onEnd); }

  RemoteProxy& remoteProxy() { return proxy_; }

  // Spawns the service (helper's side) and starts the reader and the worker.
  // False when the socket pair cannot be made or the service cannot be
  // started; the connection is then ended.
  [[nodiscard]] bool resume();

  // True once the incoming calls received so far have all returned, or false
  // when `limit` passes first.
  bool waitForCallsToFinish(std::chrono::milliseconds limit);

  // Closes the socket, lets the running call return, drops the queued ones,
  // joins both threads and reaps a spawned service (killed when it has not
  // ended within a second). Not from a handler of this connection.
  void invalidate();

  // The spawned service's process id; none before `resume` or on the
  // service's side.
  std::optional<pid_t> servicePid() const { return pid_; }

 private:
  struct Pending {
    std::uint32_t method;
    ReplyHandler onReply;
  };
  struct Incoming {
    std::uint32_t method;
    std::uint64_t callId;
    Args args;
  };

  ServiceConnection(int fd, std::string executable, ProcessLauncher* launcher);

  bool sendCall(std::uint32_t method, Args args, ReplyHandler onReply);
  bool sendFrame(const ServiceFrame& frame);
  bool spawnService(int childFd);
  void readLoop();
  void workLoop();
  void dispatch(ServiceFrame frame);
  void runCall(Incoming call);
  void failPending();
  void reapService();

  int fd_ = -1;
  std::string executable_;  // empty: nothing to spawn
  ProcessLauncher* launcher_;
  std::optional<pid_t> pid_;
  ExportedObject* exported_ = nullptr;
  std::function<void()> onEnd_;
  RemoteProxy proxy_{*this};
  std::atomic<std::uint64_t> nextCallId_{1};

  std::mutex pendingMutex_;
  std::map<std::uint64_t, Pending> pending_;
  bool ended_ = false;  // under pendingMutex_: no reply can come any more

  std::mutex queueMutex_;
  std::condition_variable queueChanged_;
  std::deque<Incoming> queue_;
  bool running_ = false;  // a call is running on the worker
  bool stopping_ = false;

  std::thread reader_;
  std::thread worker_;
  std::atomic<bool> closing_{false};  // this side is ending it: no end report
  bool invalidated_ = false;
};

// Makes connections to services by name.
class ServiceConnector {
 public:
  virtual ~ServiceConnector() = default;
  // A connection to the named service of the helper bundle at
  // `helperBundle`, not yet resumed; null for a name it does not know.
  virtual std::unique_ptr<ServiceConnection> connect(std::string_view name,
                                                     const std::string& helperBundle) = 0;
};

// The one service the helper uses, "com.tarvo.zelq.rax4410.pde.ui.service":
// the executable Contents/XPCServices/uiservice.xpc/Contents/MacOS/uiservice
// inside the helper's bundle.
class LinuxServiceConnector : public ServiceConnector {
 public:
  explicit LinuxServiceConnector(ProcessLauncher& launcher) : launcher_(launcher) {}
  std::unique_ptr<ServiceConnection> connect(std::string_view name,
                                             const std::string& helperBundle) override;

 private:
  ProcessLauncher& launcher_;
};

// The bundle that holds this process's executable (three folders above it,
// the executable lying in <bundle>/Contents/MacOS); found through
// /proc/self/exe, so a symbolic link to the executable does not move it.
// Empty when the executable cannot be found.
std::string bundleOfThisExecutable();

}  // namespace trovix::platform
