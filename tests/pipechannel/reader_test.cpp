/*
 * Drives PipeCommunication's reader over a real pipe and a PollEventLoop, and checks which frames
 * reach the RecordingHandler. readFrames is the shared harness: a writer thread feeds the bytes
 * and closes its end, while the loop runs until the channel reports readingEnded. The table cases
 * cover header recognition, payload sizes, end of file at each point in a frame, and unknown
 * types. The other tests cover byte-by-byte delivery, the payload cap, handler exceptions and the
 * one-step-per-notification pacing. Each test declares the loop before the channel, so the loop is
 * destroyed after it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "tests/pipechannel/channel_fixture.h"

namespace trovix::testing {
namespace {

using platform::PipeEnd;
using platform::PipePair;
using platform::RunLoopMode;

// Feeds `bytes` to a channel's reader from a writer thread (in pieces of
// `piece` bytes), closes the pipe, and runs the loop until the reader stops.
std::vector<Received> readFrames(const Bytes& bytes, std::size_t piece = SIZE_MAX,
                                 int* notifications = nullptr) {
  PipePair pipe = platform::makePipe();
  RecordingHandler handler;
  platform::PollEventLoop loop;  // outlives the channel, which drops its watch
  PipeCommunication channel(kMagic, handler, nullptr);
  std::thread writer([&] {
    // With the default piece of SIZE_MAX, min picks the whole remaining size and at + piece
    // reaches SIZE_MAX, so the loop ends after one write; an empty input writes nothing.
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
      const std::size_t n = std::min(piece, bytes.size() - at);
      // A failed write stops the feeding, but the close below still happens.
      if (pipe.writeEnd.writeAll({bytes.data() + at, n}) != 0) break;
      // Byte-by-byte feeding pauses so the reader sees the data spread over many notifications.
      if (piece == 1) std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    // Closing the write end gives the reader its end of file, which is what ends the loop below.
    pipe.writeEnd.close();
  });
  channel.armReadingEnd(loop, pipe.readEnd);
  int passes = 0;
  // Running in ModalPanel mode relies on the channel's watch covering that mode; the loop stops
  // when reading has ended or when runUntil reports nothing to run.
  while (!channel.readingEnded() &&
         loop.runUntil(RunLoopMode::ModalPanel,
                       std::chrono::steady_clock::now() + std::chrono::seconds(10))) {
    ++passes;
  }
  writer.join();
  EXPECT_TRUE(channel.readingEnded());
  // An ended pipe is not armed again.
  EXPECT_FALSE(loop.runUntil(RunLoopMode::Default, std::chrono::steady_clock::now()));
  // passes counts the runUntil calls that returned true, which the cap test uses as a lower bound
  // on notifications.
  if (notifications != nullptr) *notifications = passes;
  return handler.received();
}

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(PipeReaderTest, FramesAsTheyArrive) {
  // A header written out by hand: the magic, then a 4-byte type of 4 and a 4-byte size of 0, least
  // significant byte first, 23 bytes in all.
  const Bytes typeFourEmpty = fromHex("544152564F50444534323432313233 04000000 00000000");
  Bytes offByOne = typeFourEmpty;
  // A header whose magic fails is dropped whole; the reader goes on with the next header-sized
  // block, which here is the intact copy.
  offByOne[3] ^= 0x01;
  Bytes zeroInMagic = typeFourEmpty;
  // A zero byte inside the magic must also fail the match, so the comparison covers the magic's
  // full length.
  zeroInMagic[14] = 0;
  // A record-sized payload, which must reach the handler intact as one message.
  const Bytes record(25611, 0x5A);
  struct Case {
    const char* name;
    Bytes bytes;
    std::vector<Received> expected;
  };
  // Expected entries are (type, payload) pairs; a size of 0 yields nullopt rather than an empty
  // buffer. A frame cut by end of file is never handed on, such as a 20-byte partial header or a
  // payload that declares 200 bytes (frame's fourth argument) but carries 100.
  const Case cases[] = {
      {"type 4 without payload", typeFourEmpty, {{4, std::nullopt}}},
      {"magic one byte off, then a header", concat({offByOne, typeFourEmpty}), {{4, std::nullopt}}},
      {"magic cut by a zero byte", concat({zeroInMagic, typeFourEmpty}), {{4, std::nullopt}}},
      {"no resync inside a stray byte",
       concat({Bytes{0x00}, typeFourEmpty, frame(kMagic, 6, {1, 2, 3, 4})}),
       // The stray byte shifts every header after it: nothing is recognised.
       {}},
      {"size 0 after payloads",
       concat({frame(kMagic, 1, {9, 8, 7}), frame(kMagic, 6, {1, 0, 0, 0}), frame(kMagic, 5, {})}),
       {{1, Bytes{9, 8, 7}}, {6, Bytes{1, 0, 0, 0}}, {5, std::nullopt}}},
      {"a whole record", frame(kMagic, 1, record), {{1, record}}},
      {"types the channel does not know are handed on", frame(kMagic, -3, {42}), {{-3, Bytes{42}}}},
      {"end of file between messages", frame(kMagic, 0, Bytes(8, 1)), {{0, Bytes(8, 1)}}},
      {"end of file inside a header", concat({frame(kMagic, 4, {}), Bytes(typeFourEmpty.begin(), typeFourEmpty.begin() + 20)}),
       {{4, std::nullopt}}},
      {"end of file inside a payload", concat({frame(kMagic, 4, {}), frame(kMagic, 1, Bytes(100, 1), 200)}),
       {{4, std::nullopt}}},
      {"size 0xFFFFFFFF then end of file", frame(kMagic, 1, {}, 0xFFFFFFFFu), {}},
      {"empty pipe", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(readFrames(c.bytes), c.expected);
  }
}

TEST(PipeReaderTest, MessagesWrittenByteByByte) {
  const Bytes bytes = concat({frame(kMagic, 2, Bytes(40, 3)), frame(kMagic, 4, {})});
  // Forty payload bytes arriving one at a time must still be assembled into a single message.
  EXPECT_EQ(readFrames(bytes, 1), (std::vector<Received>{{2, Bytes(40, 3)}, {4, std::nullopt}}));
}

TEST(PipeReaderTest, PayloadOverTheCapIsReadAndDroppedInChunks) {
  // One byte above kMaxHeldPayload, so the payload is skipped and only the frame after it reaches
  // the handler.
  const std::uint32_t size = PipeCommunication::kMaxHeldPayload + 1;
  const Bytes bytes = concat({frame(kMagic, 1, Bytes(size, 0xEE)), frame(kMagic, 6, {7, 0, 0, 0})});
  int notifications = 0;
  EXPECT_EQ(readFrames(bytes, 4096, &notifications),
            (std::vector<Received>{{6, Bytes{7, 0, 0, 0}}}));
  // One chunk of at most 64 KiB per notification: the oversized payload
  // never stands in one buffer.
  const int chunks = (size + PipeCommunication::kDiscardChunk - 1) / PipeCommunication::kDiscardChunk;
  // GE rather than EQ, because the header reads and the following frame add further passes.
  EXPECT_GE(notifications, chunks);
}

TEST(PipeReaderTest, HandlerErrorsAreDroppedAndReadingGoesOn) {
  PipePair pipe = platform::makePipe();
  RecordingHandler handler;
  // Throws only for type 1; received() still lists that message, and the type-4 frame after it
  // must arrive too.
  handler.onMessage = [](std::int32_t type, const ByteBuffer*) {
    if (type == 1) throw std::runtime_error("handler failed");
  };
  platform::PollEventLoop loop;  // outlives the channel, which drops its watch
  PipeCommunication channel(kMagic, handler, nullptr);
  const Bytes bytes = concat({frame(kMagic, 1, {1}), frame(kMagic, 4, {})});
  // Everything is written and the end closed before arming, so no writer thread is needed; both
  // small frames fit in the pipe at once.
  ASSERT_EQ(pipe.writeEnd.writeAll(bytes), 0);
  pipe.writeEnd.close();
  channel.armReadingEnd(loop, pipe.readEnd);
  while (!channel.readingEnded() &&
         loop.runUntil(RunLoopMode::Default, std::chrono::steady_clock::now() + std::chrono::seconds(10))) {
  }
  EXPECT_EQ(handler.received(), (std::vector<Received>{{1, Bytes{1}}, {4, std::nullopt}}));
}

TEST(PipeReaderTest, OneHeaderOrOnePayloadPerNotification) {
  PipePair pipe = platform::makePipe();
  RecordingHandler handler;
  platform::PollEventLoop loop;  // outlives the channel, which drops its watch
  PipeCommunication channel(kMagic, handler, nullptr);
  ASSERT_EQ(pipe.writeEnd.writeAll(frame(kMagic, 3, {1, 2})), 0);
  channel.armReadingEnd(loop, pipe.readEnd);
  const auto soon = [] { return std::chrono::steady_clock::now() + std::chrono::seconds(5); };
  // The first pass reads only the header, so the handler has nothing yet even though the payload
  // is already waiting.
  loop.runUntil(RunLoopMode::Default, soon());  // the header
  EXPECT_TRUE(handler.received().empty());
  loop.runUntil(RunLoopMode::ModalPanel, soon());  // the payload, also in the modal mode
  EXPECT_EQ(handler.received(), (std::vector<Received>{{3, Bytes{1, 2}}}));
}

}  // namespace
}  // namespace trovix::testing
