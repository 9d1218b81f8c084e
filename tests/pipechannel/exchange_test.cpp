/*
 * Exercises PipeCommunication over real pipes: framing, request-and-answer waits, time limits, end
 * of file, cancelling, invalidation, concurrent writers and non-blocking writes. Link wires two
 * channels, the dialog and the helper. Each channel writes into one pipe and reads the other on
 * its own LoopThread, and the handlers record every message that is not taken as an answer. Link
 * declares its pipes, handlers and loops before the channels that refer to them, so they exist
 * first, and its destructor stops both loop threads before any member is destroyed.
 */
#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <chrono>
#include <cstring>
#include <map>
#include <thread>

#include "pipechannel/keychain_exchange_record.h"
#include "tests/pipechannel/channel_fixture.h"

namespace trovix::testing {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// No answer and an empty answer both become an empty vector, so the tests compare contents only.
Bytes bytesOf(const std::optional<ByteBuffer>& answer) {
  if (!answer || answer->size() == 0) return {};
  return Bytes(answer->data(), answer->data() + answer->size());
}

int unread(const platform::PipeEnd& end) {
  // n starts at 0; FIONREAD stores the count of unread bytes in it.
  int n = 0;
  ::ioctl(end.fd(), FIONREAD, &n);
  return n;
}

// The dialog's and the helper's channel over two real pipes, each read by a
// run loop on a thread of its own.
struct Link {
  // Each channel writes into the pipe whose read end the other side watches.
  explicit Link(milliseconds limit = PipeCommunication::kDefaultAnswerTimeLimit)
      : dialog(kMagic, dialogHandler, &toHelper.writeEnd, limit),
        helper(kMagic, helperHandler, &toDialog.writeEnd, limit) {}
  ~Link() {
    dialogLoop.stop();
    helperLoop.stop();
  }
  void start() {
    // Arming runs on each loop's own thread and is awaited, so both sides are watching before any
    // test writes.
    dialogLoop.call([&] { dialog.armReadingEnd(dialogLoop.loop, toDialog.readEnd); });
    helperLoop.call([&] { helper.armReadingEnd(helperLoop.loop, toHelper.readEnd); });
  }
  // The dialog answers requests of `type` by echoing their payload.
  void dialogEchoes(std::int32_t type) {
    // This runs on the dialog's loop thread; a request without payload is answered by a bare
    // message.
    dialogHandler.onMessage = [this, type](std::int32_t t, const ByteBuffer* data) {
      if (t != type) return;
      if (data == nullptr) {
        dialog.writeToPipe(t);
      } else {
        dialog.writeToPipe(t, {data->data(), static_cast<std::size_t>(data->size())});
      }
    };
  }

  platform::PipePair toHelper = platform::makePipe();
  platform::PipePair toDialog = platform::makePipe();
  RecordingHandler dialogHandler;
  RecordingHandler helperHandler;
  LoopThread dialogLoop;
  LoopThread helperLoop;
  PipeCommunication dialog;
  PipeCommunication helper;
};

// A channel with no writing end can still build frames. A frame is the 15-byte magic, then the
// type and the payload size as little-endian 32-bit words, then the payload. Type -2 appears as
// FEFFFFFF, and a 25611-byte payload gives 15+8+25611 bytes.
TEST(PipeMessageTest, BuiltMessages) {
  RecordingHandler handler;
  PipeCommunication channel(kMagic, handler, nullptr);
  EXPECT_EQ(channel.createPipeCommunicationData(4, {}),
            fromHex("544152564F50444534323432313233 04000000 00000000"));
  const Bytes level = {0x19, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(channel.createPipeCommunicationData(0, level),
            fromHex("544152564F50444534323432313233 00000000 08000000 1900000000000000"));
  EXPECT_EQ(channel.createPipeCommunicationData(1, Bytes(25611)).size(), 15u + 8u + 25611u);
  EXPECT_EQ(channel.createPipeCommunicationData(-2, {}),
            fromHex("544152564F50444534323432313233 FEFFFFFF 00000000"));
}

TEST(PipeExchangeTest, AnswersGoToTheWaitingRequestNeverToTheHandler) {
  Link link;
  link.dialogEchoes(kPipeKeychainRead);
  link.start();
  // Many rounds, so that answers also come before the requester waits.
  for (int i = 0; i < 200; ++i) {
    KeychainExchangeRecord record{};
    KeychainExchangeRecord::setText(record.account, ("account " + std::to_string(i)).c_str());
    const std::optional<ByteBuffer> answer =
        link.helper.writeToPipeAndWaitForAnswer(kPipeKeychainRead, record.bytes());
    ASSERT_TRUE(answer.has_value());
    ASSERT_EQ(answer->size(), sizeof record);
    EXPECT_EQ(std::memcmp(answer->data(), &record, sizeof record), 0);
  }
  // Every echo was taken as the answer to the waiting request, so the helper's handler stays
  // empty.
  EXPECT_TRUE(link.helperHandler.received().empty());
  EXPECT_EQ(link.dialogHandler.received().size(), 200u);
}

TEST(PipeExchangeTest, OtherTypesWhileWaitingGoToTheHandler) {
  Link link;
  // The dialog sends two other messages before the answer. The waiting helper must pass types 0
  // and 3 to its handler, in order, and still return the IsAppActive payload as the answer.
  link.dialogHandler.onMessage = [&](std::int32_t type, const ByteBuffer*) {
    if (type != kPipeIsAppActive) return;
    const Bytes level = {8, 0, 0, 0, 0, 0, 0, 0};
    link.dialog.writeToPipe(kPipeRaiseUi, level);
    link.dialog.writeToPipe(kPipeKeychainWrite, Bytes(3, 3));
    const std::uint8_t active = 1;
    link.dialog.writeToPipe(kPipeIsAppActive, {&active, 1});
  };
  link.start();
  const std::optional<ByteBuffer> answer = link.helper.writeToPipeAndWaitForAnswer(kPipeIsAppActive);
  EXPECT_EQ(bytesOf(answer), Bytes{1});
  ASSERT_TRUE(link.helperHandler.waitFor(2));
  EXPECT_EQ(link.helperHandler.received(),
            (std::vector<Received>{{0, Bytes{8, 0, 0, 0, 0, 0, 0, 0}}, {3, Bytes(3, 3)}}));
}

TEST(PipeExchangeTest, AnAnswerWithoutPayloadIsAnEmptyAnswer) {
  Link link;
  link.dialogEchoes(kPipeWindowLevel);
  link.start();
  const std::optional<ByteBuffer> answer = link.helper.writeToPipeAndWaitForAnswer(kPipeWindowLevel);
  // A reply without payload still counts as an answer, with size 0, unlike a timeout, which gives
  // nullopt.
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->size(), 0u);
}

TEST(PipeExchangeTest, TimeLimitEndsTheWaitAndALateAnswerGoesToTheHandler) {
  Link link(milliseconds(150));
  link.start();
  const auto start = Clock::now();
  // The 5 s bound only catches a hang. An answer written after the wait has ended finds no waiter,
  // so it reaches the helper's handler as an ordinary type 4 message with one zero byte.
  EXPECT_FALSE(link.helper.writeToPipeAndWaitForAnswer(kPipeIsAppActive).has_value());
  const auto waited = Clock::now() - start;
  EXPECT_GE(waited, milliseconds(150));
  EXPECT_LT(waited, milliseconds(5000));
  ASSERT_TRUE(link.dialogHandler.waitFor(1));
  const std::uint8_t late = 0;
  link.dialog.writeToPipe(kPipeIsAppActive, {&late, 1});
  ASSERT_TRUE(link.helperHandler.waitFor(1));
  EXPECT_EQ(link.helperHandler.received(), (std::vector<Received>{{4, Bytes{0}}}));
}

TEST(PipeExchangeTest, EndOfFileEndsTheWaitAndLaterRequestsReturnAtOnce) {
  Link link;
  link.start();
  std::thread closer([&] {
    link.dialogHandler.waitFor(1);  // the request is written and waits
    // This gives the helper's reader end of file, which ends the pending wait with nullopt.
    // Afterwards, requests return nullopt without being written.
    link.toHelper.writeEnd.close();  // the helper reads the end of its pipe
  });
  const auto start = Clock::now();
  EXPECT_FALSE(link.helper.writeToPipeAndWaitForAnswer(kPipeKeychainRead, Bytes(1540)).has_value());
  closer.join();
  EXPECT_FALSE(link.helper.writeToPipeAndWaitForAnswer(kPipeIsAppActive).has_value());
  EXPECT_LT(Clock::now() - start, milliseconds(5000));
  // The second request was not even written.
  std::this_thread::sleep_for(milliseconds(50));
  EXPECT_EQ(link.dialogHandler.received().size(), 1u);
}

TEST(PipeExchangeTest, CancelWaitsEndsTheWaitButWritesGoOn) {
  Link link;
  link.start();
  std::thread canceller([&] {
    link.dialogHandler.waitFor(1);
    link.helper.cancelWaits();
  });
  EXPECT_FALSE(link.helper.writeToPipeAndWaitForAnswer(kPipeIsAppActive).has_value());
  canceller.join();
  // After cancelWaits, a later request returns nullopt and is not written, while plain writeToPipe
  // still goes out. The dialog therefore records only the first request and then type 6.
  EXPECT_FALSE(link.helper.writeToPipeAndWaitForAnswer(kPipeIsAppActive).has_value());
  link.helper.writeToPipe(kPipeUiProcessId, Bytes{1, 2, 3, 4});
  ASSERT_TRUE(link.dialogHandler.waitFor(2));
  EXPECT_EQ(link.dialogHandler.received(),
            (std::vector<Received>{{4, std::nullopt}, {6, Bytes{1, 2, 3, 4}}}));
}

TEST(PipeExchangeTest, InvalidateForgetsTheWritingEndOnly) {
  Link link;
  link.start();
  std::thread invalidator([&] {
    link.dialogHandler.waitFor(1);
    // Dropping the writing end ends the pending wait. After that, requests return at once,
    // writeToPipe sends nothing and the non-blocking write reports false. The read end stays
    // armed, so the dialog's RaiseUi still reaches the helper's handler.
    link.helper.invalidate();
  });
  EXPECT_FALSE(link.helper.writeToPipeAndWaitForAnswer(kPipeIsAppActive).has_value());
  invalidator.join();

  const auto start = Clock::now();
  EXPECT_FALSE(link.helper.writeToPipeAndWaitForAnswer(kPipeIsAppActive).has_value());
  EXPECT_LT(Clock::now() - start, milliseconds(1000));
  link.helper.writeToPipe(kPipeCoreData, Bytes(10));
  EXPECT_FALSE(link.helper.writeToPipeWithoutBlocking(kPipeUiProcessId, Bytes(4)));
  // Reading goes on.
  link.dialog.writeToPipe(kPipeRaiseUi);
  ASSERT_TRUE(link.helperHandler.waitFor(1));
  std::this_thread::sleep_for(milliseconds(50));
  EXPECT_EQ(link.dialogHandler.received().size(), 1u);
  EXPECT_EQ(unread(link.toHelper.readEnd), 0);
}

// Eight threads each write 40 frames of up to about 90 kB, and the kernel may split such writes.
// The test passes only if each frame arrives whole and each thread's frames keep their order.
TEST(PipeExchangeTest, EightWritersNeverInterleave) {
  Link link;
  link.start();
  constexpr int kThreads = 8;
  constexpr int kMessages = 40;
  auto payloadOf = [](int thread, int seq) {
    // Sizes from 5 bytes to well over a pipe's capacity, so that some writes
    // are split by the kernel.
    const std::size_t size = 5 + static_cast<std::size_t>((seq * 7919 + thread * 104729) % 90000);
    Bytes p(size, static_cast<std::uint8_t>(thread * 31 + seq));
    p[0] = static_cast<std::uint8_t>(thread);
    std::memcpy(p.data() + 1, &seq, 4);
    return p;
  };
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([&, t] {
      for (int seq = 0; seq < kMessages; ++seq) link.helper.writeToPipe(kPipeCoreData, payloadOf(t, seq));
    });
  }
  for (std::thread& w : writers) w.join();
  ASSERT_TRUE(link.dialogHandler.waitFor(kThreads * kMessages));
  std::map<int, int> nextSeq;
  for (const Received& r : link.dialogHandler.received()) {
    ASSERT_EQ(r.type, kPipeCoreData);
    ASSERT_TRUE(r.payload.has_value());
    const int thread = (*r.payload)[0];
    int seq = 0;
    std::memcpy(&seq, r.payload->data() + 1, 4);
    // nextSeq[thread] starts at 0 on first use, so each thread's messages must arrive as 0, 1, 2
    // and so on.
    ASSERT_EQ(seq, nextSeq[thread]++) << "thread " << thread;
    ASSERT_TRUE(*r.payload == payloadOf(thread, seq)) << "thread " << thread << " message " << seq;
  }
  EXPECT_EQ(nextSeq.size(), static_cast<std::size_t>(kThreads));
}

TEST(PipeExchangeTest, WriteWithoutBlockingDropsWhatDoesNotFit) {
  platform::PipePair pipe = platform::makePipe();
  RecordingHandler handler;
  PipeCommunication channel(kMagic, handler, &pipe.writeEnd);
  const Bytes level(8, 7);
  // Each frame is 31 bytes: the 15-byte magic, 8 bytes of type and size, and the 8-byte payload.
  const int frameSize = 15 + 8 + 8;
  int written = 0;
  while (channel.writeToPipeWithoutBlocking(kPipeRaiseUi, level)) ++written;
  ASSERT_GT(written, 0);
  EXPECT_EQ(unread(pipe.readEnd), written * frameSize);
  EXPECT_FALSE(channel.writeToPipeWithoutBlocking(kPipeRaiseUi, level));
  // A full pipe must hold only whole frames. A refused write adds no bytes, so no partial frame is
  // left in the pipe.
  EXPECT_EQ(unread(pipe.readEnd), written * frameSize);
}

}  // namespace
}  // namespace trovix::testing
