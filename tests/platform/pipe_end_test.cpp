/*
 * Tests PipeEnd's helpers over pipes from makePipe. readExactly loops until the buffer is full or
 * end of file, writeAll continues partial writes and returns an errno value, and tryWriteWhole
 * writes a whole message without blocking or writes nothing. unread uses FIONREAD to count the
 * bytes waiting in a pipe.
 */
#include <gtest/gtest.h>
#include <limits.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <thread>
#include <vector>

#include "platform/pipe_end.h"

namespace trovix::platform {
namespace {

int unread(const PipeEnd& end) {
  int n = 0;
  ::ioctl(end.fd(), FIONREAD, &n);
  return n;
}

TEST(PipeEndTest, ReadExactlyIsShortOnlyAtEndOfFile) {
  PipePair pipe = makePipe();
  const std::uint8_t bytes[] = {1, 2, 3};
  ASSERT_EQ(pipe.writeEnd.writeAll(bytes), 0);
  std::uint8_t two[2];
  PipeEnd::ReadResult got = pipe.readEnd.readExactly(two);
  EXPECT_EQ(got.count, 2u);
  EXPECT_FALSE(got.endOfFile);
  pipe.writeEnd.close();
  std::uint8_t five[5];
  got = pipe.readEnd.readExactly(five);
  // Only one byte was left, so the 5-byte read comes back short and reports endOfFile with no
  // error.
  EXPECT_EQ(got.count, 1u);
  EXPECT_EQ(five[0], 3);
  EXPECT_TRUE(got.endOfFile);
  EXPECT_EQ(got.error, 0);
}

TEST(PipeEndTest, WriteAllContinuesPartialWritesAndReportsABrokenPipe) {
  PipePair pipe = makePipe();
  // 1 MiB is far above what a pipe buffers, so writeAll must resume after partial writes while the
  // reader thread drains.
  std::vector<std::uint8_t> big(1 << 20);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<std::uint8_t>(i * 7);
  std::vector<std::uint8_t> received(big.size());
  std::thread reader([&] { pipe.readEnd.readExactly(received); });
  EXPECT_EQ(pipe.writeEnd.writeAll(big), 0);
  reader.join();
  EXPECT_TRUE(received == big);

  // SIGPIPE keeps its default disposition here: the write must still only
  // report the error.
  pipe.readEnd.close();
  // With the read end closed, writeAll returns EPIPE instead of the process dying from the signal.
  EXPECT_EQ(pipe.writeEnd.writeAll(big), EPIPE);
  EXPECT_EQ(pipe.writeEnd.tryWriteWhole({big.data(), 8}), EPIPE);
}

TEST(PipeEndTest, NonBlockingAttemptWritesWholeOrNothing) {
  PipePair pipe = makePipe();
  std::vector<std::uint8_t> message(100, 0xAB);
  int written = 0;
  while (pipe.writeEnd.tryWriteWhole(message) == 0) ++written;
  ASSERT_GT(written, 0);
  const int before = unread(pipe.readEnd);
  EXPECT_EQ(before, written * 100);
  EXPECT_EQ(pipe.writeEnd.tryWriteWhole(message), EAGAIN);
  // The refused attempt left no partial bytes behind.
  EXPECT_EQ(unread(pipe.readEnd), before);

  std::vector<std::uint8_t> tooLong(PIPE_BUF + 1);
  PipePair empty = makePipe();
  // Above PIPE_BUF a pipe write is not atomic, so tryWriteWhole refuses it with EMSGSIZE before
  // writing anything.
  EXPECT_EQ(empty.writeEnd.tryWriteWhole(tooLong), EMSGSIZE);
  EXPECT_EQ(unread(empty.readEnd), 0);
  // The end is blocking again after the attempt.
  EXPECT_EQ(empty.writeEnd.writeAll(message), 0);
}

}  // namespace
}  // namespace trovix::platform
