// No byte of a job is lost: over many generated DSC jobs, the copy loop's
// output with every inserted text taken out is the job, byte for byte, and
// every text sits at its anchor. The PPD feature replacement is not part of
// this (no changed-setting pairs). A few jobs also go through the built
// jobfilter as the printing system runs it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "dsc_job_generator.h"
#include "filter/copy_loop.h"
#include "filter/line_reader.h"
#include "filter_test_util.h"

extern char** environ;

namespace trovix {
namespace {

using testing::DscJobGenerator;
using testing::GeneratedJob;
using testing::GeneratorOptions;
using testing::InsertTexts;

// Marker texts that no generated job contains ('<' never occurs in its
// binary bytes, and its texts hold none of these).
const InsertTexts kMarkers = {"<<no-loss:comments>>", "<<no-loss:setup>>",
                              "<<no-loss:end-setup>>", "<<no-loss:page-begin>>",
                              "<<no-loss:page-end>>",  "<<no-loss:trailer>>"};
constexpr std::string_view kMarkerPrefix = "<<no-loss:";

InsertedBlocks markerBlocks() {
  InsertedBlocks blocks;
  blocks.settingsComments = [] { return kMarkers[testing::kComments]; };
  blocks.setupCode = [] { return kMarkers[testing::kSetup]; };
  blocks.endSetupCode = [] { return kMarkers[testing::kEndSetup]; };
  blocks.pageBeginCode = [] { return kMarkers[testing::kPageBegin]; };
  blocks.pageEndCode = [] { return kMarkers[testing::kPageEnd]; };
  blocks.trailerCode = [] { return kMarkers[testing::kTrailer]; };
  return blocks;
}

// True when `text` ends with the loop's page-trailer comment
// "(%%[Page <n>]%%) = \n%%PageTrailer\n"; `length` is then its size.
bool endsWithPageTrailerComment(std::string_view text, std::size_t& length) {
  constexpr std::string_view kTail = "]%%) = \n%%PageTrailer\n";
  constexpr std::string_view kHead = "(%%[Page ";
  if (!text.ends_with(kTail)) return false;
  std::size_t at = text.size() - kTail.size();
  const std::size_t digitsEnd = at;
  while (at > 0 && text[at - 1] >= '0' && text[at - 1] <= '9') --at;
  if (at == digitsEnd || at < kHead.size()) return false;
  if (text.substr(at - kHead.size(), kHead.size()) != kHead) return false;
  length = text.size() - (at - kHead.size());
  return true;
}

// The output without what the loop inserted: every marker with its line
// feed, and the page-trailer comment in front of a page-end marker. Relies on
// nothing but the marker texts, which the jobs never contain.
std::string removeInserted(std::string_view out) {
  std::string kept;
  kept.reserve(out.size());
  std::size_t at = 0;
  for (std::size_t found = out.find(kMarkerPrefix); found != std::string_view::npos;
       found = out.find(kMarkerPrefix, at)) {
    kept.append(out.substr(at, found - at));
    at = found;
    for (std::size_t k = 0; k < kMarkers.size(); ++k) {
      const std::string withFeed = kMarkers[k] + "\n";
      if (out.substr(found).starts_with(withFeed)) {
        std::size_t commentLength = 0;
        if (k == testing::kPageEnd && endsWithPageTrailerComment(kept, commentLength)) {
          kept.resize(kept.size() - commentLength);
        }
        at = found + withFeed.size();
        break;
      }
    }
    if (at == found) {  // not a whole marker: keep the byte
      kept += out[found];
      ++at;
    }
  }
  kept.append(out.substr(at));
  return kept;
}

// Where two byte strings first differ, with a little context, for messages.
std::string firstDifference(const std::string& a, const std::string& b) {
  std::size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  const std::size_t from = i > 40 ? i - 40 : 0;
  auto show = [&](const std::string& s) {
    std::string shown;
    for (std::size_t j = from; j < s.size() && j < i + 40; ++j) {
      const unsigned char c = static_cast<unsigned char>(s[j]);
      if (c >= 0x20 && c < 0x7F) {
        shown += static_cast<char>(c);
      } else {
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x", c);
        shown += hex;
      }
    }
    return shown;
  };
  return "first difference at byte " + std::to_string(i) + " of " + std::to_string(a.size()) +
         "/" + std::to_string(b.size()) + ":\n  got      " + show(a) + "\n  expected " + show(b);
}

// Runs the copy loop over the job held in a file.
std::string copyFromFile(const std::string& job) {
  testing::InputFile in(job);
  testing::CapturedOutput out;
  LineReader reader(in.fd(), out.stream());
  PpdOptionPairs pairs;
  copyJob(reader, out.stream(), markerBlocks(), pairs, nullptr);
  EXPECT_FALSE(reader.failed());
  return out.text();
}

// Runs the copy loop over the job arriving through a pipe in pieces of
// random size, so that lines and CR LF pairs straddle the reads.
std::string copyFromPipe(const std::string& job, std::uint32_t seed) {
  int fds[2];
  if (::pipe(fds) != 0) {
    ADD_FAILURE() << "pipe";
    return {};
  }
  std::thread writer([&job, seed, fd = fds[1]] {
    std::mt19937 rng(seed);
    std::size_t at = 0;
    while (at < job.size()) {
      const std::size_t piece = std::min<std::size_t>(job.size() - at, 1 + rng() % 5000);
      const ssize_t put = ::write(fd, job.data() + at, piece);
      if (put <= 0) break;
      at += static_cast<std::size_t>(put);
    }
    ::close(fd);
  });
  testing::CapturedOutput out;
  {
    LineReader reader(fds[0], out.stream());
    PpdOptionPairs pairs;
    copyJob(reader, out.stream(), markerBlocks(), pairs, nullptr);
    EXPECT_FALSE(reader.failed());
  }
  writer.join();
  ::close(fds[0]);
  return out.text();
}

void checkJob(const GeneratedJob& job, const std::string& out) {
  const std::string back = removeInserted(out);
  ASSERT_EQ(back.size(), job.input.size()) << firstDifference(back, job.input);
  ASSERT_TRUE(back == job.input) << "bytes lost or changed: " << firstDifference(back, job.input);
  const std::string expected = job.render(kMarkers);
  ASSERT_TRUE(out == expected) << "inserted text out of place: " << firstDifference(out, expected);
}

TEST(NoLossTest, GeneratedJobsComeBackByteForByte) {
  for (std::uint32_t seed = 1; seed <= 600; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const GeneratedJob job = DscJobGenerator(seed, GeneratorOptions{}).generate();
    checkJob(job, copyFromFile(job.input));
    if (::testing::Test::HasFatalFailure()) return;
  }
}

TEST(NoLossTest, JobsArrivingInPiecesThroughAPipe) {
  for (std::uint32_t seed = 1001; seed <= 1150; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const GeneratedJob job = DscJobGenerator(seed, GeneratorOptions{}).generate();
    checkJob(job, copyFromPipe(job.input, seed));
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// Lines beyond the reader's chunk, some beyond its pass-through size, among
// the anchors and inside blocks; from a file and through a pipe.
TEST(NoLossTest, LongLines) {
  GeneratorOptions options;
  options.longLines = true;
  for (std::uint32_t seed = 2001; seed <= 2012; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const GeneratedJob job = DscJobGenerator(seed, options).generate();
    checkJob(job, seed % 2 == 0 ? copyFromFile(job.input) : copyFromPipe(job.input, seed));
    if (::testing::Test::HasFatalFailure()) return;
  }
}

// The removal itself: it takes out exactly the markers and the comment in
// front of a page-end marker, and keeps look-alikes.
TEST(NoLossTest, RemovalTakesOutOnlyWhatWasInserted) {
  struct Case {
    const char* name;
    std::string out;
    std::string job;
  };
  const std::string pageEnd = kMarkers[testing::kPageEnd] + "\n";
  const Case kCases[] = {
      {"markers with their line feeds", kMarkers[0] + "\nA\r" + kMarkers[1] + "\n\n", "A\r\n"},
      {"page-trailer comment before a page end",
       "x\n(%%[Page 12]%%) = \n%%PageTrailer\n" + pageEnd + "y", "x\ny"},
      {"the job's own page trailer stays", "x\n%%PageTrailer\n" + pageEnd, "x\n%%PageTrailer\n"},
      {"a comment without number stays", "(%%[Page ]%%) = \n%%PageTrailer\n" + pageEnd,
       "(%%[Page ]%%) = \n%%PageTrailer\n"},
      {"marker without line feed and prefix alone stay",
       kMarkers[2] + "<<no-loss:" + kMarkers[3], kMarkers[2] + "<<no-loss:" + kMarkers[3]},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(removeInserted(c.out), c.job);
  }
}

// ---- The built program -----------------------------------------------------

const std::string kFilter = TROVIX_BINARY_DIR "/jobfilter";
const std::string kPpd = TROVIX_TEST_DATA_DIR "/trovix4410.ppd";
const std::string kEnterPostScript = "@PJL ENTER LANGUAGE = POSTSCRIPT\n";
const std::string kWrapperTail = "\n\x1b%-12345X";

// Runs jobfilter with the job on standard input, as CUPS would; the output.
std::string runJobFilter(const std::string& job, int& status) {
  char dir[] = "/tmp/no-loss-test.XXXXXX";
  if (::mkdtemp(dir) == nullptr) std::abort();
  const std::string in = std::string(dir) + "/job";
  const std::string out = std::string(dir) + "/out";
  std::ofstream(in, std::ios::binary) << job;

  std::vector<std::string> args{kFilter, "7", "alice", "title", "1", "PMJobName=nl"};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> envStore;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::strncmp(*e, "PPD=", 4) != 0) envStore.emplace_back(*e);
  }
  envStore.push_back("PPD=" + kPpd);
  std::vector<char*> envp;
  for (std::string& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  status = -1;
  if (posix_spawn(&pid, kFilter.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    int raw = 0;
    ::waitpid(pid, &raw, 0);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
  }
  posix_spawn_file_actions_destroy(&actions);
  std::ifstream o(out, std::ios::binary);
  std::ostringstream s;
  s << o.rdbuf();
  ::unlink(in.c_str());
  ::unlink(out.c_str());
  ::rmdir(dir);
  return s.str();
}

// The text between `before` and `after` in `text` (both must be there).
std::string between(const std::string& text, const std::string& before, const std::string& after) {
  const std::size_t start = text.find(before);
  if (start == std::string::npos) return "<missing " + before + ">";
  const std::size_t from = start + before.size();
  const std::size_t end = text.find(after, from);
  if (end == std::string::npos) return "<missing " + after + ">";
  return text.substr(from, end - from);
}

class NoLossBlackBoxTest : public ::testing::Test {
 protected:
  // The filter's own texts, learnt from a probe job with every anchor and a
  // distinct line between each two texts. Every text is followed by a line
  // feed, which the lookup drops.
  void SetUp() override {
    const std::string probe =
        "%%EndComments\n%%BeginSetup\nPROBE-A\n%%EndSetup\n%%Page: 1 1\nPROBE-B\n"
        "%%Trailer\nPROBE-C\n";
    int status = 0;
    const std::string out = runJobFilter(probe, status);
    ASSERT_EQ(status, 0);
    const std::size_t body = out.find(kEnterPostScript);
    ASSERT_NE(body, std::string::npos);
    ASSERT_TRUE(out.ends_with(kWrapperTail));
    head_ = out.substr(0, body + kEnterPostScript.size());
    const std::string ps = out.substr(head_.size(), out.size() - head_.size() - kWrapperTail.size());
    auto dropFeed = [](std::string s) {
      if (!s.empty() && s.back() == '\n') s.pop_back();
      return s;
    };
    texts_[testing::kComments] = dropFeed(ps.substr(0, ps.find("%%EndComments\n%%BeginSetup\n")));
    texts_[testing::kSetup] = dropFeed(between(ps, "%%BeginSetup\n", "PROBE-A\n"));
    texts_[testing::kEndSetup] = dropFeed(between(ps, "PROBE-A\n", "%%EndSetup\n"));
    texts_[testing::kPageBegin] = dropFeed(between(ps, "%%Page: 1 1\n", "PROBE-B\n"));
    texts_[testing::kPageEnd] =
        dropFeed(between(ps, "PROBE-B\n(%%[Page 1]%%) = \n%%PageTrailer\n", "%%Trailer\n"));
    texts_[testing::kTrailer] = dropFeed(between(ps, "%%Trailer\n", "PROBE-C\n"));
    // The probe itself must come back from these texts.
    std::string rebuilt = texts_[testing::kComments] + "\n%%EndComments\n%%BeginSetup\n" +
                          texts_[testing::kSetup] + "\nPROBE-A\n" + texts_[testing::kEndSetup] +
                          "\n%%EndSetup\n%%Page: 1 1\n" + texts_[testing::kPageBegin] +
                          "\nPROBE-B\n(%%[Page 1]%%) = \n%%PageTrailer\n" +
                          texts_[testing::kPageEnd] + "\n%%Trailer\n" +
                          texts_[testing::kTrailer] + "\nPROBE-C\n";
    ASSERT_EQ(rebuilt, ps);
    ASSERT_FALSE(texts_[testing::kComments].empty());
  }

  std::string head_;
  InsertTexts texts_;
};

// Generated jobs without features in their setup (there the filter may
// replace features by the page setup's changes) through the program: the
// wrapper, then exactly the job with the filter's texts at the anchors.
TEST_F(NoLossBlackBoxTest, GeneratedJobsThroughTheProgram) {
  GeneratorOptions options;
  options.featuresInSetup = false;
  for (std::uint32_t seed = 3001; seed <= 3016; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    options.longLines = seed % 8 == 0;
    const GeneratedJob job = DscJobGenerator(seed, options).generate();
    int status = -1;
    const std::string out = runJobFilter(job.input, status);
    EXPECT_EQ(status, 0);
    const std::string expected = head_ + job.render(texts_) + kWrapperTail;
    ASSERT_TRUE(out == expected) << firstDifference(out, expected);
  }
}

}  // namespace
}  // namespace trovix
