/*
 * Runs a connection over a Unix SOCK_SEQPACKET socket to a helper it spawns, to an inherited
 * socket, or to the other half of a loopback pair. resume starts a reader thread that decodes each
 * datagram and dispatches it: a reply goes to the handler waiting under its call id in pending_,
 * and a call goes to the exported object, either at once or through queue_ to the worker thread.
 * Once the reader ends, failPending hands null to every waiting handler and marks the connection
 * ended, so later calls fail at once. invalidate, which the destructor runs, shuts the socket,
 * joins both threads, fails what is still pending and reaps a spawned helper.
 */
#include "platform/service_connection.h"

#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/platform_string.h"
#include "platform/ui_service_contract.h"

namespace trovix::platform {

namespace {

// A peer that stops reading cannot block a sender for ever.
constexpr int kSendTimeLimitSeconds = 5;
// How long a spawned service has to end after its socket closed.
constexpr std::chrono::milliseconds kServiceEndLimit{1000};

void wipe(std::vector<std::uint8_t>& bytes) {
  // explicit_bzero is not removed by the optimiser the way a plain memset before release can be.
  if (!bytes.empty()) ::explicit_bzero(bytes.data(), bytes.size());
}

}  // namespace

// A non-empty executable makes resume spawn the helper; only then is launcher used.
ServiceConnection::ServiceConnection(int fd, std::string executable, ProcessLauncher* launcher)
    : fd_(fd), executable_(std::move(executable)), launcher_(launcher) {}

std::unique_ptr<ServiceConnection> ServiceConnection::toExecutable(std::string executable,
                                                                   ProcessLauncher& launcher) {
  return std::unique_ptr<ServiceConnection>(new ServiceConnection(-1, std::move(executable), &launcher));
}

std::unique_ptr<ServiceConnection> ServiceConnection::onInheritedSocket(int fd) {
  // The socket is ours alone; a program this side starts must not get it.
  if (fd >= 0) (void)::fcntl(fd, F_SETFD, FD_CLOEXEC);
  return std::unique_ptr<ServiceConnection>(new ServiceConnection(fd, {}, nullptr));
}

std::pair<std::unique_ptr<ServiceConnection>, std::unique_ptr<ServiceConnection>>
ServiceConnection::loopbackPair() {
  int sv[2] = {-1, -1};
  // On failure both halves get -1, and their resume fails the pending calls and answers false.
  if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sv) != 0) sv[0] = sv[1] = -1;
  return {std::unique_ptr<ServiceConnection>(new ServiceConnection(sv[0], {}, nullptr)),
          std::unique_ptr<ServiceConnection>(new ServiceConnection(sv[1], {}, nullptr))};
}

ServiceConnection::~ServiceConnection() {
  invalidate();
  if (fd_ >= 0) ::close(fd_);
}

bool ServiceConnection::resume() {
  // resume starts the threads once: it answers false while the reader exists and after invalidate.
  if (reader_.joinable() || invalidated_) return false;
  if (!executable_.empty()) {
    int sv[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sv) != 0) {
      failPending();
      return false;
    }
    // sv[0] stays here; sv[1] goes to the child as descriptor 3 in spawnService.
    fd_ = sv[0];
    if (!spawnService(sv[1])) {
      failPending();
      return false;
    }
  }
  if (fd_ < 0) {
    failPending();
    return false;
  }
  const timeval limit{kSendTimeLimitSeconds, 0};
  (void)::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
  // Both threads use this, so the object must outlive them; invalidate joins them before the
  // destructor closes the socket.
  reader_ = std::thread([this] { readLoop(); });
  worker_ = std::thread([this] { workLoop(); });
  return true;
}

bool ServiceConnection::spawnService(int childFd) {
  bool started = false;
  try {
    // Built from nothing: the helper's environment carries the record.
    pid_ = launcher_->spawn(executable_, {"PATH=/usr/bin:/bin"}, {{childFd, 3}});
    started = true;
  } catch (const PlatformException&) {
  }
  ::close(childFd);
  return started;
}

bool ServiceConnection::sendCall(std::uint32_t method, Args args, ReplyHandler onReply) {
  // Call ids come from an atomic counter, so threads sending at once get distinct ids.
  ServiceFrame frame{method, nextCallId_.fetch_add(1), false, std::move(args)};
  bool open = false;
  {
    std::lock_guard lock(pendingMutex_);
    open = !ended_;
    // Registered before the frame goes out: the reply may come at once.
    if (open && onReply) pending_.emplace(frame.callId, Pending{method, onReply});
  }
  const bool sent = open && sendFrame(frame);
  // The arguments are wiped whether or not the frame went out.
  wipeWireValues(frame.args);
  if (sent || !onReply) return sent;
  {
    std::lock_guard lock(pendingMutex_);
    // No reply can come for a call that did not go out; the end may have
    // failed the handler already.
    if (open && pending_.erase(frame.callId) == 0) return false;
  }
  // The handler runs outside the lock, so it may send further calls.
  onReply(nullptr);
  return false;
}

bool ServiceConnection::sendFrame(const ServiceFrame& frame) {
  std::optional<std::vector<std::uint8_t>> bytes = encodeServiceFrame(frame);
  // A frame that cannot be encoded, or a connection with no socket, counts as unsent.
  if (!bytes || fd_ < 0) return false;
  ssize_t n = -1;
  do {
    // MSG_NOSIGNAL makes a closed peer give EPIPE, not SIGPIPE. A seqpacket send delivers one
    // whole record, and anything short of the full size counts as failure.
    n = ::send(fd_, bytes->data(), bytes->size(), MSG_NOSIGNAL);
  } while (n < 0 && errno == EINTR);
  wipe(*bytes);
  return n == static_cast<ssize_t>(bytes->size());
}

void ServiceConnection::readLoop() {
  // The buffer holds the largest allowed frame; a longer datagram is truncated and flagged.
  std::vector<std::uint8_t> buffer(kMaxServiceFrameSize);
  for (;;) {
    iovec iov{buffer.data(), buffer.size()};
    msghdr msg{};
    msg.msg_iov = &iov;
    msg.msg_iovlen = 1;
    const ssize_t n = ::recvmsg(fd_, &msg, 0);
    if (n < 0 && errno == EINTR) continue;
    // 0 means the peer closed or invalidate shut the socket; any other error also ends the loop.
    if (n <= 0) break;
    const std::size_t size = static_cast<std::size_t>(n);
    // A datagram longer than the buffer arrives cut: drop it whole.
    if ((msg.msg_flags & MSG_TRUNC) == 0) {
      std::optional<ServiceFrame> frame = decodeServiceFrame({buffer.data(), size});
      if (frame) dispatch(std::move(*frame));
    }
    ::explicit_bzero(buffer.data(), size);
  }
  // Once reading stops no reply can arrive, so every waiting handler gets null. onEnd_ is skipped
  // when invalidate caused the end.
  failPending();
  if (!closing_ && onEnd_) onEnd_();
}

void ServiceConnection::dispatch(ServiceFrame frame) {
  if (frame.reply) {
    ReplyHandler onReply;
    {
      std::lock_guard lock(pendingMutex_);
      const auto it = pending_.find(frame.callId);
      // The method must match as well as the id; a reply that fails this is dropped and the
      // handler keeps waiting.
      if (it != pending_.end() && it->second.method == frame.method) {
        onReply = std::move(it->second.onReply);
        pending_.erase(it);
      }
    }
    // The handler runs outside the lock, and the pointer it gets is good only during the call,
    // since the arguments are wiped right after.
    if (onReply) onReply(&frame.args);
    wipeWireValues(frame.args);
    return;
  }
  // With no exported object an incoming call is dropped without a reply.
  if (exported_ == nullptr) {
    wipeWireValues(frame.args);
    return;
  }
  Incoming call{frame.method, frame.callId, std::move(frame.args)};
  // A method that runsAtOnce runs on the reader thread and holds up further reads until it
  // returns. Others queue in arrival order for the single worker, so they run one at a time.
  if (exported_->runsAtOnce(call.method)) {
    runCall(std::move(call));
    return;
  }
  std::lock_guard lock(queueMutex_);
  queue_.push_back(std::move(call));
  queueChanged_.notify_all();
}

void ServiceConnection::runCall(Incoming call) {
  const std::uint32_t method = call.method;
  const std::uint64_t callId = call.callId;
  // The reply echoes the method and call id with the reply flag set, which is what the peer's
  // dispatch matches against pending_. It captures this, so it must not run after invalidate.
  const ReplySender reply = [this, method, callId](Args args) {
    ServiceFrame frame{method, callId, true, std::move(args)};
    (void)sendFrame(frame);
    wipeWireValues(frame.args);
  };
  exported_->handleCall(method, call.args, reply);
  // The arguments are wiped as soon as handleCall returns.
  wipeWireValues(call.args);
}

void ServiceConnection::workLoop() {
  std::unique_lock lock(queueMutex_);
  for (;;) {
    queueChanged_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    // stopping_ wins over a non-empty queue: calls still queued are not run but wiped below.
    if (stopping_) break;
    Incoming call = std::move(queue_.front());
    queue_.pop_front();
    // running_ lets waitForCallsToFinish count a call that has left the queue but not yet
    // finished.
    running_ = true;
    lock.unlock();
    runCall(std::move(call));
    lock.lock();
    running_ = false;
    queueChanged_.notify_all();
  }
  for (Incoming& dropped : queue_) wipeWireValues(dropped.args);
  queue_.clear();
}

bool ServiceConnection::waitForCallsToFinish(std::chrono::milliseconds limit) {
  std::unique_lock lock(queueMutex_);
  // Answers the predicate's value: false when calls are still queued or running once the limit
  // passes.
  return queueChanged_.wait_for(lock, limit, [this] { return queue_.empty() && !running_; });
}

void ServiceConnection::failPending() {
  std::map<std::uint64_t, Pending> failed;
  {
    std::lock_guard lock(pendingMutex_);
    ended_ = true;
    // Swapping under the lock and calling outside it lets a handler send again; that send sees
    // ended_ and fails at once.
    failed.swap(pending_);
  }
  for (auto& [callId, pending] : failed) pending.onReply(nullptr);
}

void ServiceConnection::invalidate() {
  // A second call returns at once, so the destructor's call after an explicit invalidate does
  // nothing.
  if (invalidated_) return;
  invalidated_ = true;
  closing_ = true;
  // shutdown makes the reader's blocking recvmsg return 0, so the join below can finish.
  if (fd_ >= 0) ::shutdown(fd_, SHUT_RDWR);
  // The reader is joined before the worker is stopped, so no call can be queued after the worker
  // has quit.
  if (reader_.joinable()) reader_.join();
  {
    std::lock_guard lock(queueMutex_);
    stopping_ = true;
    queueChanged_.notify_all();
  }
  if (worker_.joinable()) worker_.join();
  failPending();
  reapService();
}

void ServiceConnection::reapService() {
  // Only a connection that spawned a helper has a pid to reap.
  if (!pid_) return;
  const auto deadline = std::chrono::steady_clock::now() + kServiceEndLimit;
  for (;;) {
    const pid_t done = ::waitpid(*pid_, nullptr, WNOHANG);
    // Done when the child is reaped or waitpid fails other than by interruption. Polling every 10
    // ms against a 1000 ms limit makes about 100 polls at most.
    if (done == *pid_ || (done < 0 && errno != EINTR)) return;
    if (std::chrono::steady_clock::now() >= deadline) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(*pid_, SIGKILL);
  while (::waitpid(*pid_, nullptr, 0) < 0 && errno == EINTR) {
  }
}

std::unique_ptr<ServiceConnection> LinuxServiceConnector::connect(std::string_view name,
                                                                  const std::string& helperBundle) {
  // Only the UI service name gets a connection; any other name answers null.
  if (name != kUiServiceName) return nullptr;
  // The connection comes back unresumed; nothing is spawned until resume.
  return ServiceConnection::toExecutable(
      helperBundle + "/Contents/XPCServices/uiservice.xpc/Contents/MacOS/uiservice", launcher_);
}

std::string bundleOfThisExecutable() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || exe.empty()) return {};
  // Three levels up from the executable: "/x/B/Contents/MacOS/tool" gives "/x/B". An unreadable
  // link gives an empty string.
  return exe.parent_path().parent_path().parent_path().string();
}

}  // namespace trovix::platform
