/*
 * Tests ServiceConnection, which carries ServiceFrames over a SOCK_SEQPACKET socket, and the
 * XpcServerProxy and XpcServerExport pair that maps the UI service contract onto it. RawPeer holds
 * the far end of a socketpair to send and read raw frames. RecordingServer implements
 * XpcServerProtocol: it logs each call under a Signal's mutex and answers fixed values. Signal
 * lets the test thread wait, with a bound, for other threads. In each test the server is exported
 * before resume and calls are made after it.
 */
#include "platform/service_connection.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/ui_service_contract.h"

namespace trovix::platform {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;
using Args = ServiceConnection::Args;

// Waits, bounded, for a condition that other threads make true.
class Signal {
 public:
  // The change runs under the mutex and the waiters are woken afterwards, so a predicate checked
  // in waitFor sees the whole change.
  void update(const std::function<void()>& change) {
    std::lock_guard lock(mutex_);
    change();
    changed_.notify_all();
  }
  // wait_for with a predicate answers the predicate's last value. It is false only when `limit`
  // passes with `done` still false, and the 3s default keeps a stuck test from hanging.
  bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit = 3s) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, done);
  }
  // The mutex is exposed so RecordingServer can wait on its own condition variable under the same
  // mutex that guards its call log.
  std::mutex& mutex() { return mutex_; }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
};

// The far end of a connection as plain datagrams.
class RawPeer {
 public:
  RawPeer() {
    int sv[2];
    // SOCK_SEQPACKET keeps each send as one datagram with its boundaries, so one recv gives one
    // whole frame. sv[0] stays with the test and sv[1] goes to the connection.
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, sv), 0);
    fd_ = sv[0];
    connection = ServiceConnection::onInheritedSocket(sv[1]);
  }
  ~RawPeer() { close(); }
  // Setting fd_ to -1 keeps the destructor from closing the descriptor twice after an explicit
  // close. Closing is how a test ends the peer.
  void close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }
  void sendBytes(const Bytes& bytes) {
    // MSG_NOSIGNAL makes a send to a closed peer fail with an error instead of raising SIGPIPE.
    ASSERT_EQ(::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL), static_cast<ssize_t>(bytes.size()));
  }
  void send(const ServiceFrame& frame) { sendBytes(*encodeServiceFrame(frame)); }
  // The frames that arrive until `count` have come or `limit` has passed,
  // and then any more that come within a short while.
  std::vector<ServiceFrame> receive(std::size_t count, std::chrono::milliseconds limit = 3s) {
    std::vector<ServiceFrame> frames;
    receiveInto(frames, count, limit);
    // The second pass, with no count limit and 100ms, gathers frames beyond `count`, so a test can
    // see that no extra frames came.
    receiveInto(frames, SIZE_MAX, 100ms);
    return frames;
  }

  std::unique_ptr<ServiceConnection> connection;

 private:
  void receiveInto(std::vector<ServiceFrame>& frames, std::size_t count, std::chrono::milliseconds limit) {
    // The deadline is fixed once, so the whole wait stays within `limit` however many frames
    // arrive.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (frames.size() < count) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd p{fd_, POLLIN, 0};
      // A deadline already passed, a poll timeout or a poll error ends the collection quietly; the
      // caller then checks the count.
      if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) return;
      // On a seqpacket socket, recv cuts a longer datagram to this buffer size and drops the rest.
      Bytes buffer(kMaxServiceFrameSize);
      const ssize_t n = ::recv(fd_, buffer.data(), buffer.size(), 0);
      // Zero means the connection's end was closed, and a negative value is an error; either way
      // nothing more is read.
      if (n <= 0) return;
      buffer.resize(static_cast<std::size_t>(n));
      auto frame = decodeServiceFrame(buffer);
      // Every datagram the connection sends must decode as a frame.
      EXPECT_TRUE(frame);
      if (frame) frames.push_back(*frame);
    }
  }

  int fd_ = -1;
};

// A server protocol that records what it gets and answers fixed values; a
// call of setUiPid with `blockOn` waits until released.
class RecordingServer : public XpcServerProtocol {
 public:
  // The comma operator logs the call before the reply is sent, and the reply is made synchronously
  // inside the call.
  void getPrinterIdWithReply(TextReply reply) override { note("printer"), reply("P1"); }
  void getUserNameWithReply(TextReply reply) override { note("user"), reply("Ann"); }
  void getCoreDataWithReply(TextReply reply) override { note("record"), reply("0A0B"); }
  // A null pointer and a present buffer are logged differently, and a present buffer is logged
  // with its size.
  void setCoreData(const Bytes* data) override {
    note(data ? "setCoreData " + std::to_string(data->size()) : "setCoreData null");
  }
  void getPlatformDataWithReply(TextReply reply) override { note("page"), reply("FF"); }
  void getPdeWindowLevelWithReply(NumberReply reply) override { note("level"), reply(-3); }
  void uiClosed() override { note("uiClosed"); }
  void setKeyChainPasswordWithReply(const char* account, const char* password, const char* service,
                                    FlagReply reply) override {
    // Null strings are written as "null", so the log shows which arguments arrived null.
    note(std::string("set ") + (account ? account : "null") + "/" + (password ? password : "null") + "/" +
         (service ? service : "null"));
    reply(1);
  }
  void getKeyChainPasswordWithReply(const char* account, const char* service,
                                    PasswordReply reply) override {
    note(std::string("get ") + (account ? account : "null") + "/" + (service ? service : "null"));
    reply("pw", -25300);
  }
  void isAppActiveWithReply(FlagReply reply) override { note("active"), reply(1); }
  // A pid equal to `blockOn` holds the caller on `released` under the Signal's mutex. wait_for
  // lets go of the mutex while it waits, so note() and calls() still work meanwhile.
  void setUiPid(const std::int64_t* pid) override {
    note(pid ? "pid " + std::to_string(*pid) : "pid null");
    if (pid && *pid == blockOn) {
      std::unique_lock lock(signal.mutex());
      // The 3s bound lets the call return even if a test never calls unblock.
      released.wait_for(lock, 3s, [this] { return release; });
    }
  }

  // The log is copied under the lock because worker threads append to it while the test reads.
  std::vector<std::string> calls() {
    std::lock_guard lock(signal.mutex());
    return calls_;
  }
  bool waitForCalls(std::size_t n) {
    return signal.waitFor([&] { return calls_.size() >= n; });
  }
  void unblock() {
    // `release` is set under the mutex before the notify, so a blocked setUiPid cannot miss the
    // change.
    signal.update([this] { release = true; });
    released.notify_all();
  }

  Signal signal;
  // The default -1 matches no pid the tests send, so by default nothing blocks.
  std::int64_t blockOn = -1;

 private:
  void note(const std::string& call) {
    signal.update([&] { calls_.push_back(call); });
  }
  std::vector<std::string> calls_;
  std::condition_variable released;
  bool release = false;
};

TEST(ServiceConnection, ContractCallsRoundTripWithTheirTypes) {
  // loopbackPair connects two connections directly. The helper side serves RecordingServer, and
  // the service side's remote proxy calls it.
  auto [helperSide, serviceSide] = ServiceConnection::loopbackPair();
  RecordingServer server;
  XpcServerExport exported(server);
  helperSide->setExported(&exported);
  ASSERT_TRUE(helperSide->resume());
  ASSERT_TRUE(serviceSide->resume());
  XpcServerProxy proxy(serviceSide->remoteProxy());

  Signal replies;
  std::vector<std::string> got;
  // Replies are appended through the Signal so that waitFor can watch the count grow.
  const auto record = [&](std::string text) { replies.update([&] { got.push_back(std::move(text)); }); };
  proxy.getPrinterIdWithReply([&](const std::string& t) { record("printer " + t); });
  proxy.getUserNameWithReply([&](const std::string& t) { record("user " + t); });
  proxy.getCoreDataWithReply([&](const std::string& t) { record("record " + t); });
  proxy.getPlatformDataWithReply([&](const std::string& t) { record("page " + t); });
  proxy.getPdeWindowLevelWithReply([&](std::int64_t v) { record("level " + std::to_string(v)); });
  proxy.isAppActiveWithReply([&](std::int8_t v) { record("active " + std::to_string(v)); });
  // The null password must reach the server as a null argument and show as "null" in its log.
  proxy.setKeyChainPasswordWithReply("acct", nullptr, "svc", [&](std::int8_t v) { record("set " + std::to_string(v)); });
  proxy.getKeyChainPasswordWithReply(nullptr, "svc", [&](const std::string& p, std::int32_t s) {
    record("get " + p + " " + std::to_string(s));
  });
  const Bytes data(100, 7);
  proxy.setCoreData(&data);
  proxy.setCoreData(nullptr);
  // The pid needs more than 32 bits, so the 64-bit value must survive the round trip whole.
  const std::int64_t pid = 1234567890123;
  proxy.setUiPid(&pid);
  proxy.setUiPid(nullptr);
  proxy.uiClosed();

  // 8 of the calls expect replies.
  ASSERT_TRUE(replies.waitFor([&] { return got.size() == 8; }));
  // 13 calls in all: 8 two-way calls, 2 setCoreData, 2 setUiPid and 1 uiClosed.
  ASSERT_TRUE(server.waitForCalls(13));
  // Replies come in the order the calls ran: one worker, arrival order.
  EXPECT_EQ(got, (std::vector<std::string>{"printer P1", "user Ann", "record 0A0B", "page FF", "level -3",
                                           "active 1", "set 1", "get pw -25300"}));
  const auto calls = server.calls();
  // uiClosed runs at once on the reader, so it may overtake the queue.
  std::vector<std::string> inOrder;
  // uiClosed is filtered out before the order is compared, since its place in the log varies.
  for (const auto& c : calls) {
    if (c != "uiClosed") inOrder.push_back(c);
  }
  EXPECT_EQ(inOrder, (std::vector<std::string>{"printer", "user", "record", "page", "level", "active",
                                               "set acct/null/svc", "get null/svc", "setCoreData 100",
                                               "setCoreData null", "pid 1234567890123", "pid null"}));
  EXPECT_EQ(calls.size(), 13u);
}

TEST(ServiceConnection, OneReplyPerCallAndNoneForOneWayCalls) {
  RawPeer peer;
  RecordingServer server;
  XpcServerExport exported(server);
  peer.connection->setExported(&exported);
  ASSERT_TRUE(peer.connection->resume());

  std::uint64_t id = 100;
  // The loop walks the method numbers from kMethodGetPrinterId to kMethodSetUiPid, which must be
  // contiguous. Arguments are filled only for the methods that take them.
  for (std::uint32_t method = kMethodGetPrinterId; method <= kMethodSetUiPid; ++method) {
    Args args;
    if (method == kMethodSetCoreData) args = {Bytes{1}};
    if (method == kMethodSetKeyChainPassword) args = {std::string("a"), std::string("p"), std::string("s")};
    if (method == kMethodGetKeyChainPassword) args = {std::string("a"), std::string("s")};
    if (method == kMethodSetUiPid) args = {std::int64_t{5}};
    peer.send({method, id++, false, args});
  }
  // 11 methods reach the server, one-way calls included.
  ASSERT_TRUE(server.waitForCalls(11));
  // Beyond the 8 replies, receive's extra 100ms pass would also catch any reply to a one-way call,
  // and the size check below would then fail.
  const auto replies = peer.receive(8);
  const std::vector<std::uint32_t> twoWay = {kMethodGetPrinterId,      kMethodGetUserName,
                                             kMethodGetCoreData,       kMethodGetPlatformData,
                                             kMethodGetPdeWindowLevel, kMethodSetKeyChainPassword,
                                             kMethodGetKeyChainPassword, kMethodIsAppActive};
  ASSERT_EQ(replies.size(), twoWay.size());
  for (std::size_t i = 0; i < replies.size(); ++i) {
    EXPECT_TRUE(replies[i].reply);
    EXPECT_EQ(replies[i].method, twoWay[i]);
    // Call ids began at 100 with kMethodGetPrinterId, so the expression 100 + method - 1 equals
    // the sent id only when that first method is numbered 1.
    EXPECT_EQ(replies[i].callId, 100 + twoWay[i] - 1);  // the call's own id
  }
}

TEST(ServiceConnection, OrderIsKeptWhileUiClosedPassesABlockedWorker) {
  RawPeer peer;
  RecordingServer server;
  // The first setUiPid, with pid 1, holds the single worker until unblock.
  server.blockOn = 1;
  XpcServerExport exported(server);
  peer.connection->setExported(&exported);
  ASSERT_TRUE(peer.connection->resume());

  peer.send({kMethodSetUiPid, 1, false, {std::int64_t{1}}});
  // Waiting here makes sure the worker is held before the other frames arrive.
  ASSERT_TRUE(server.waitForCalls(1));
  peer.send({kMethodSetUiPid, 2, false, {std::int64_t{2}}});
  peer.send({kMethodUiClosed, 3, false, {}});
  peer.send({kMethodSetUiPid, 4, false, {std::int64_t{3}}});
  ASSERT_TRUE(server.waitForCalls(2));
  // uiClosed has already run although the worker is held, while pid 2 and pid 3 still wait in the
  // queue.
  EXPECT_EQ(server.calls(), (std::vector<std::string>{"pid 1", "uiClosed"}));
  // While a call is still running, waitForCallsToFinish answers false when its 50ms pass.
  EXPECT_FALSE(peer.connection->waitForCallsToFinish(50ms));

  server.unblock();
  ASSERT_TRUE(server.waitForCalls(4));
  // Once released, the queued calls run in arrival order and the wait answers true.
  EXPECT_TRUE(peer.connection->waitForCallsToFinish(1s));
  EXPECT_EQ(server.calls(), (std::vector<std::string>{"pid 1", "uiClosed", "pid 2", "pid 3"}));
}

TEST(ServiceConnection, BadFramesAreDroppedAndTheConnectionGoesOn) {
  RawPeer peer;
  RecordingServer server;
  XpcServerExport exported(server);
  peer.connection->setExported(&exported);
  ASSERT_TRUE(peer.connection->resume());

  // Valid frames but one byte over the limit: the datagram arrives cut.
  Bytes oversized = *encodeServiceFrame({kMethodSetCoreData, 1, false, {Bytes(kMaxServiceFrameSize - 18, 1)}});
  ASSERT_EQ(oversized.size(), kMaxServiceFrameSize);
  oversized.push_back(0);
  peer.sendBytes(oversized);
  peer.sendBytes({1, 2, 3});                                                  // malformed
  peer.send({99, 2, false, {}});                                              // unknown method
  peer.send({kMethodGetPrinterId, 3, false, {std::string("extra")}});        // wrong arguments
  peer.send({kMethodSetUiPid, 4, false, {std::string("5")}});                // wrong type
  peer.send({kMethodGetUserName, 5, true, {std::string("a reply nobody asked for")}});
  peer.send({kMethodGetPrinterId, 6, false, {}});

  // Only the last, valid call draws a reply; receive's extra pass would catch any answer to the
  // bad frames.
  const auto replies = peer.receive(1);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0], (ServiceFrame{kMethodGetPrinterId, 6, true, {std::string("P1")}}));
  // None of the bad frames reached the server, not even the unrequested reply.
  EXPECT_EQ(server.calls(), (std::vector<std::string>{"printer"}));
}

TEST(ServiceConnection, RepliesMustMatchTheirCall) {
  RawPeer peer;
  ASSERT_TRUE(peer.connection->resume());
  Signal signal;
  std::vector<std::string> got;
  XpcServerProxy proxy(peer.connection->remoteProxy());
  // The proxy sends one call, and the peer reads its id so it can answer with matching and
  // mismatching replies.
  proxy.getPrinterIdWithReply([&](const std::string& t) { signal.update([&] { got.push_back(t); }); });
  const auto calls = peer.receive(1);
  ASSERT_EQ(calls.size(), 1u);
  const std::uint64_t id = calls[0].callId;
  peer.send({kMethodGetUserName, id, true, {std::string("wrong method")}});
  peer.send({kMethodGetPrinterId, id + 1, true, {std::string("wrong id")}});
  peer.send({kMethodGetPrinterId, id, true, {std::string("right")}});
  peer.send({kMethodGetPrinterId, id, true, {std::string("second")}});
  ASSERT_TRUE(signal.waitFor([&] { return !got.empty(); }));
  // The pause gives the later frames time to arrive, so the check also shows that the duplicate
  // reply was not delivered.
  std::this_thread::sleep_for(100ms);
  EXPECT_EQ(got, (std::vector<std::string>{"right"}));
}

TEST(ServiceConnection, ThePeersEndIsReportedAndEndsWaitingCalls) {
  RawPeer peer;
  Signal signal;
  bool ended = false;
  int failedReplies = 0;
  peer.connection->setEndHandler([&] { signal.update([&] { ended = true; }); });
  ASSERT_TRUE(peer.connection->resume());
  // A reply callback gets null when no reply can come, as the peer is gone.
  peer.connection->remoteProxy().send(kMethodIsAppActive, {}, [&](const Args* reply) {
    if (reply == nullptr) signal.update([&] { ++failedReplies; });
  });
  // Closing the raw end ends the peer for the connection, which runs the end handler and fails the
  // waiting call.
  peer.close();
  ASSERT_TRUE(signal.waitFor([&] { return ended && failedReplies == 1; }));
  // Later calls fail at once.
  bool failedAtOnce = false;
  peer.connection->remoteProxy().send(kMethodIsAppActive, {}, [&](const Args* reply) { failedAtOnce = !reply; });
  // No wait is needed: on an ended connection the callback runs before send returns.
  EXPECT_TRUE(failedAtOnce);
  // On an ended connection a one-way send answers false.
  EXPECT_FALSE(peer.connection->remoteProxy().send(kMethodUiClosed, {}));
}

TEST(ServiceConnection, AServiceThatCannotStartFailsTheResume) {
  PosixProcessLauncher launcher;
  auto connection = ServiceConnection::toExecutable("/nonexistent/uiservice", launcher);
  bool failed = false;
  // With a missing executable, resume answers false, and later calls fail at once through a null
  // reply.
  EXPECT_FALSE(connection->resume());
  connection->remoteProxy().send(kMethodGetUserName, {}, [&](const Args* reply) { failed = !reply; });
  EXPECT_TRUE(failed);
}

TEST(ServiceConnection, TheConnectorKnowsOneName) {
  PosixProcessLauncher launcher;
  LinuxServiceConnector connector(launcher);
  // connect answers null for any name other than kUiServiceName; the path argument is the same in
  // both calls.
  EXPECT_EQ(connector.connect("com.example.other", "/b"), nullptr);
  EXPECT_NE(connector.connect(kUiServiceName, "/b"), nullptr);
}

}  // namespace
}  // namespace trovix::platform
