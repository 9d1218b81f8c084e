// Reading the job the way the printing system hands it over: through a pipe,
// in pieces of any size, with reads that a signal may interrupt. Lines,
// pass-through of overlong lines and the copied job must not depend on where
// the pieces end.
#include <gtest/gtest.h>

#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "filter/copy_loop.h"
#include "filter/line_reader.h"
#include "filter_test_util.h"

namespace trovix {
namespace {

using testing::CapturedOutput;
using testing::InputFile;

// Writes `bytes` into a pipe from a thread of its own, in pieces whose sizes
// come from `pieceSizes` in turn, and closes the write end at the end.
class PipeWriter {
 public:
  PipeWriter(std::string bytes, std::vector<std::size_t> pieceSizes) {
    int fds[2];
    if (::pipe(fds) != 0) std::abort();
    readFd_ = fds[0];
    thread_ = std::thread([fd = fds[1], bytes = std::move(bytes), sizes = std::move(pieceSizes)] {
      std::size_t at = 0;
      for (std::size_t i = 0; at < bytes.size(); ++i) {
        const std::size_t size = std::min(sizes[i % sizes.size()], bytes.size() - at);
        std::size_t done = 0;
        while (done < size) {
          const ssize_t n = ::write(fd, bytes.data() + at + done, size - done);
          if (n <= 0) break;
          done += static_cast<std::size_t>(n);
        }
        at += size;
      }
      ::close(fd);
    });
  }
  ~PipeWriter() {
    thread_.join();
    ::close(readFd_);
  }
  int fd() const { return readFd_; }

 private:
  int readFd_ = -1;
  std::thread thread_;
};

std::vector<std::string> linesOf(int fd, std::string* passedThrough, bool* failed) {
  CapturedOutput out;
  LineReader reader(fd, out.stream());
  std::vector<std::string> lines;
  while (auto line = reader.readLine()) lines.emplace_back(*line);
  if (passedThrough != nullptr) *passedThrough = out.text();
  if (failed != nullptr) *failed = reader.failed();
  return lines;
}

TEST(LineInputTest, LinesDoNotDependOnWhereTheReadsEnd) {
  // CR, LF and CR LF ends, NUL and high bytes, empty lines and a last line
  // without terminator; pieces of 1 byte upwards split every one of them.
  std::string job;
  std::vector<std::string> expected;
  std::mt19937 random(4410);
  const char* const ends[] = {"\n", "\r", "\r\n"};
  for (int i = 0; i < 2000; ++i) {
    std::string text(random() % 40, 'a');
    for (char& c : text) c = static_cast<char>(random() % 256);
    for (char& c : text) {
      if (c == '\n' || c == '\r') c = '\0';
    }
    const std::string end = ends[random() % 3];
    job += text + end;
    expected.push_back(text + end.substr(0, 1));
    if (end.size() == 2) expected.emplace_back("\n");
  }
  job += "last";
  expected.emplace_back("last");

  const std::vector<std::vector<std::size_t>> splits = {{1}, {2, 3}, {7, 1, 13}, {4096}};
  for (const auto& split : splits) {
    SCOPED_TRACE(split.front());
    PipeWriter writer(job, split);
    std::string passed;
    bool failed = true;
    EXPECT_EQ(linesOf(writer.fd(), &passed, &failed), expected);
    EXPECT_EQ(passed, "");
    EXPECT_FALSE(failed);
  }
}

TEST(LineInputTest, PassThroughStartsOnlyBeyondFiveMebibytesWithoutALineEnd) {
  // A line whose text is exactly 5 MiB is still handed out whole, however the
  // input arrives (first in the job, so that 64 KiB reads hold exactly 5 MiB
  // at one point); one of more than 6 MiB is written straight through, and
  // the lines after it are handed out again.
  const std::string atLimit = std::string(LineReader::kPassThroughLimit, 'a') + "\n";
  const std::string beyond = std::string(6 * 1024 * 1024 + 1, 'b') + "\r";
  const std::string job = atLimit + beyond + "\n%%Trailer\n";
  const std::vector<std::string> expected = {atLimit, "\n", "%%Trailer\n"};
  for (const std::size_t piece : {std::size_t{65536}, std::size_t{1} << 20, std::size_t{999983}}) {
    SCOPED_TRACE(piece);
    PipeWriter writer(job, {piece});
    std::string passed;
    EXPECT_EQ(linesOf(writer.fd(), &passed, nullptr), expected);
    EXPECT_EQ(passed, beyond);
  }
  InputFile file(job);
  std::string passed;
  EXPECT_EQ(linesOf(file.fd(), &passed, nullptr), expected);
  EXPECT_EQ(passed, beyond);
}

std::atomic<int> signalsCaught{0};
void countSignal(int) { signalsCaught.fetch_add(1); }

TEST(LineInputTest, ReadsInterruptedBySignalsAreRetried) {
  // A handler without SA_RESTART makes a blocked read fail with EINTR.
  struct sigaction action = {};
  struct sigaction previous = {};
  action.sa_handler = countSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  ASSERT_EQ(sigaction(SIGUSR1, &action, &previous), 0);

  int fds[2];
  ASSERT_EQ(::pipe(fds), 0);
  const pthread_t reader = pthread_self();
  signalsCaught = 0;
  std::thread interrupter([&] {
    // Keep interrupting until several signals have landed, most of them
    // while the reader waits for its first byte.
    for (int i = 0; i < 200 && signalsCaught < 5; ++i) {
      pthread_kill(reader, SIGUSR1);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    const std::string job = "%!PS\n%%Trailer\n";
    EXPECT_EQ(::write(fds[1], job.data(), job.size()), static_cast<ssize_t>(job.size()));
    ::close(fds[1]);
  });
  bool failed = true;
  const std::vector<std::string> lines = linesOf(fds[0], nullptr, &failed);
  interrupter.join();
  ::close(fds[0]);
  sigaction(SIGUSR1, &previous, nullptr);

  EXPECT_GE(signalsCaught.load(), 1);
  EXPECT_EQ(lines, (std::vector<std::string>{"%!PS\n", "%%Trailer\n"}));
  EXPECT_FALSE(failed) << "an interrupted read is no read error";
}

TEST(LineInputTest, CopiedJobDoesNotDependOnWhereTheReadsEnd) {
  InsertedBlocks blocks;
  blocks.settingsComments = [] { return std::string("<COMMENTS>"); };
  blocks.setupCode = [] { return std::string("<SETUP>"); };
  blocks.endSetupCode = [] { return std::string("<ENDSETUP>"); };
  blocks.pageBeginCode = [] { return std::string("<PAGE>"); };
  blocks.pageEndCode = [] { return std::string("<PAGEEND>"); };
  blocks.trailerCode = [] { return std::string("<TRAILER>"); };
  const std::string job =
      "%!PS-Adobe-3.0\r\n%%EndComments\r\n%%BeginSetup\r%%EndSetup\n%%Page: 1 1\n"
      "%%BeginDocument: d\n%%Page: 1 1\n%%Trailer\n%%EndDocument\n" +
      std::string("\0\xff binary\n", 10) + "%%Page: 2 2\r\n%%Trailer\r\n%%EOF";
  const std::string expected =
      "%!PS-Adobe-3.0\r\n<COMMENTS>\n%%EndComments\r\n%%BeginSetup\r<SETUP>\n<ENDSETUP>\n"
      "%%EndSetup\n%%Page: 1 1\n<PAGE>\n%%BeginDocument: d\n%%Page: 1 1\n%%Trailer\n"
      "%%EndDocument\n" +
      std::string("\0\xff binary\n", 10) +
      "(%%[Page 1]%%) = \n%%PageTrailer\n<PAGEEND>\n%%Page: 2 2\r<PAGE>\n\n"
      "(%%[Page 2]%%) = \n%%PageTrailer\n<PAGEEND>\n%%Trailer\r<TRAILER>\n\n%%EOF";
  for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{17}}) {
    SCOPED_TRACE(piece);
    PipeWriter writer(job, {piece});
    CapturedOutput out;
    LineReader reader(writer.fd(), out.stream());
    PpdOptionPairs pairs;
    copyJob(reader, out.stream(), blocks, pairs, nullptr);
    EXPECT_EQ(out.text(), expected);
  }
}

}  // namespace
}  // namespace trovix
