// Runs the built jobfilter as the printing system does: arguments, the PPD
// environment variable, the job on standard input or as a file; checks the
// exit status and the exact bytes on standard output.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/field_access.h"
#include "settings/default_record.h"
#include "util/conversions.h"

// The child gets this process's environment, minus any PPD entry.
extern char** environ;

namespace trovix {
namespace {

// Both paths come from build-time macros, so the tests run the binary and PPD of the current build
// tree.
const std::string kFilter = TROVIX_BINARY_DIR "/jobfilter";
const std::string kPpd = TROVIX_TEST_DATA_DIR "/trovix4410.ppd";
const std::string kEsc = "\x1b";

// status stays -1 when the spawn itself fails; a child killed by a signal gets 128 plus the signal
// number.
struct FilterRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Reads in binary mode, so NUL, CR and ESC bytes of the output come back unchanged.
std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// A fresh directory per use, removed with everything in it when the object goes out of scope; a
// failed mkdtemp aborts the test program.
class TempDir {
 public:
  TempDir() {
    char pattern[] = "/tmp/jobfilter-test.XXXXXX";
    if (mkdtemp(pattern) == nullptr) std::abort();
    path_ = pattern;
  }
  // The path is wrapped in single quotes for the shell; the mkdtemp pattern puts none in it.
  ~TempDir() { std::system(("rm -rf '" + path_ + "'").c_str()); }
  std::string file(const std::string& name, const std::string& bytes) const {
    const std::string p = path_ + "/" + name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Runs jobfilter with `args` (after the program name), the job bytes on
// standard input and PPD set when `ppd` is not null.
// Standard output goes to `stdoutPath` when one is given (its bytes are then
// not collected).
FilterRun runFilter(const std::vector<std::string>& args, const std::string& stdinBytes,
              const char* ppd = kPpd.c_str(), const char* stdoutPath = nullptr) {
  // Each run gets its own directory, so the stdin, stdout and stderr files of one run never meet
  // another's.
  TempDir dir;
  const std::string in = dir.file("stdin", stdinBytes);
  const std::string out = stdoutPath != nullptr ? stdoutPath : dir.path() + "/stdout";
  const std::string err = dir.path() + "/stderr";

  // argv[0] is the filter's full path, and the argument pointers stay valid because argStore is
  // not resized after they are taken.
  std::vector<std::string> argStore{kFilter};
  argStore.insert(argStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& a : argStore) argv.push_back(a.data());
  argv.push_back(nullptr);

  // Any inherited PPD is dropped and one is added only when `ppd` is given, so a null `ppd` really
  // runs without the variable.
  std::vector<std::string> envStore;
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::strncmp(*e, "PPD=", 4) != 0) envStore.emplace_back(*e);
  }
  if (ppd != nullptr) envStore.push_back(std::string("PPD=") + ppd);
  std::vector<char*> envp;
  for (std::string& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);

  // Descriptors 0, 1 and 2 are opened on the files in the child; O_TRUNC empties a stdout path
  // given by the caller.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, in.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  FilterRun run;
  // posix_spawn takes kFilter as a path, with no PATH search.
  if (posix_spawn(&pid, kFilter.c_str(), &actions, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // For example, a child killed by signal 11 gets status 139.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  // Output sent to a caller's path, such as /dev/full, is not read back.
  if (stdoutPath == nullptr) run.out = readFile(out);
  run.err = readFile(err);
  return run;
}

// The printing system's order: job id, user, title, copies, then the options string; a job file
// would come sixth.
std::vector<std::string> jobArgs(const std::string& options) {
  return {"42", "alice", "title", "1", options};
}

// The wrapper every successful run writes: an escape sequence and PJL header first, the language
// switch, then the escape sequence again at the end.
const std::string kHead = kEsc + "%-12345X@PJL\n";
const std::string kEnter = "@PJL ENTER LANGUAGE = POSTSCRIPT\n";
const std::string kTail = "\n" + kEsc + "%-12345X";

// The PostScript part of the output: between the wrapper head and its tail.
std::string body(const std::string& out) {
  // Everything after the first language-switch line up to the final escape sequence; a missing
  // wrapper is recorded as a test failure and gives an empty string.
  const std::size_t start = out.find(kEnter);
  if (start == std::string::npos || out.size() < kTail.size() ||
      out.compare(out.size() - kTail.size(), kTail.size(), kTail) != 0) {
    ADD_FAILURE() << "no PJL wrapper in: " << out.substr(0, 200);
    return {};
  }
  return out.substr(start + kEnter.size(), out.size() - kTail.size() - start - kEnter.size());
}

std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  // The search resumes one byte past each hit, so overlapping hits count: "aa" occurs twice in
  // "aaa".
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The record that the job's settings comment carries, unfolded and decoded.
bool recordInOutput(const std::string& out, PdCoreData& record) {
  // The comment is folded over CR LF lines that each continue with "%%+ ". The loop takes each
  // line's text up to its CR LF and, when "%%+ " follows, skips those 6 bytes (2 of CR LF, 4 of
  // the prefix). A line with no CR LF makes the result false.
  const std::string folded = body(out);
  std::string b64;
  std::size_t at = folded.find("%%TARVO-JobSettings: ");
  if (at == std::string::npos) return false;
  at += std::strlen("%%TARVO-JobSettings: ");
  for (;;) {
    const std::size_t end = folded.find("\r\n", at);
    if (end == std::string::npos) return false;
    b64 += folded.substr(at, end - at);
    if (folded.compare(end + 2, 4, "%%+ ") != 0) break;
    at = end + 6;
  }
  std::uint64_t length = 0;
  // The decoded length must be exactly one record, not more or less.
  return base64Decode(std::string_view(b64), record.bytes(), kRecordSize, length) &&
         length == kRecordSize;
}

TEST(JobFilterBlackBoxTest, ArgumentErrorsWriteNothingButOneErrorLineAndExitTwo) {
  TempDir dir;
  const std::string job = dir.file("job.ps", "%!PS\n");
  const std::string usage = "ERROR: Usage: jobfilter job-id user title copies options [file]\n";
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string out;
    std::string err;
  };
  // With no arguments the version goes to standard output, yet the exit status is still 2 like
  // every other case here.
  const Case kCases[] = {
      {"no arguments: the version", {}, "R5.0.666\n", usage},
      {"one argument", {"1"}, "", usage},
      {"four arguments", {"1", "u", "t", "1"}, "", usage},
      {"seven arguments", {"1", "u", "t", "1", "a=b", job, "extra"}, "", usage},
      {"empty options string", {"1", "u", "t", "1", "", job}, "", "ERROR: No job options were given\n"},
      {"job file missing",
       {"1", "u", "t", "1", "a=b", dir.path() + "/none.ps"},
       "",
       "ERROR: Unable to open the job file \"" + dir.path() +
           "/none.ps\": No such file or directory\n"},
      {"a hostile file name is escaped",
       {"1", "u", "t", "1", "a=b", dir.path() + "/x\nERROR: forged\x1b\\"},
       "",
       "ERROR: Unable to open the job file \"" + dir.path() +
           "/x\\nERROR: forged\\x1B\\\\\": No such file or directory\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Standard input holds a job even in these cases, so the errors come from the arguments alone.
    const FilterRun run = runFilter(c.args, "%!PS\n");
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

TEST(JobFilterBlackBoxTest, EmptyJobIsHeadAndTail) {
  // The PJL header takes the user from the second argument and the job name from the PMJobName
  // option, each line ending in CR LF.
  const FilterRun run = runFilter(jobArgs("x=1 PMJobName=report"), "");
  EXPECT_EQ(run.status, 0);
  ASSERT_TRUE(run.out.starts_with(kHead)) << run.out;
  EXPECT_TRUE(run.out.ends_with(kEnter + kTail)) << run.out;
  EXPECT_NE(run.out.find("@PJL SET USERNAME=\"alice\"\r\n"), std::string::npos);
  EXPECT_NE(run.out.find("@PJL SET JOBNAME=\"report\"\r\n"), std::string::npos);
  EXPECT_EQ(run.err, "");
}

TEST(JobFilterBlackBoxTest, JobFromFileOrStdinGivesTheSameOutput) {
  TempDir dir;
  const std::string job = "%!PS-Adobe-3.0\n%%EndComments\n%%Page: 1 1\nshowpage\n%%Trailer\n";
  const FilterRun fromStdin = runFilter(jobArgs("a=b"), job);
  const std::vector<std::string> withFile{"42", "alice", "title", "1", "a=b",
                                          dir.file("job.ps", job)};
  // With a sixth argument standard input is ignored, so "ignored" must not reach the output.
  const FilterRun fromFile = runFilter(withFile, "ignored");
  EXPECT_EQ(fromStdin.status, 0);
  EXPECT_EQ(fromFile.status, 0);
  EXPECT_EQ(fromStdin.out, fromFile.out);
}

TEST(JobFilterBlackBoxTest, ReadErrorStillWritesTheTailAndExitsTwo) {
  TempDir dir;
  // A directory opens for reading but every read fails.
  const FilterRun run = runFilter({"42", "alice", "title", "1", "a=b", dir.path()}, "");
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.out.starts_with(kHead));
  EXPECT_TRUE(run.out.ends_with(kEnter + kTail));
  EXPECT_EQ(run.err, "ERROR: Unable to read the job: Is a directory\n");
}

TEST(JobFilterBlackBoxTest, LinesPassByteForByteWithTheirTerminators) {
  struct Case {
    const char* name;
    std::string job;
  };
  // None of these jobs has an anchor outside a block, so the body must equal the job byte for
  // byte. A stray %%EndDocument at the top is an ordinary line, and the nested pair keeps the
  // outer block open until the last end line.
  const Case kCases[] = {
      {"last line without terminator", "%!PS\nshowpage"},
      {"binary bytes", std::string("%!PS\n\0\x01\xff\x1b\n\r\0", 11)},
      {"stray end and nested document",
       "%%EndDocument\n%%BeginDocument: a\n%%BeginDocument: b\n%%EndDocument\n%%EndDocument\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const FilterRun run = runFilter(jobArgs("a=b"), c.job);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(body(run.out), c.job);
  }
}

TEST(JobFilterBlackBoxTest, AnchorsInCrLfAndCrOnlyJobs) {
  // The same anchors with each kind of line end; the filter's own page-trailer comment uses LF
  // whatever the job uses.
  for (const std::string eol : {"\n", "\r\n", "\r"}) {
    SCOPED_TRACE(eol == "\n" ? "lf" : eol == "\r" ? "cr" : "crlf");
    const std::string job = "%!PS-Adobe-3.0" + eol + "%%EndComments" + eol + "%%BeginSetup" + eol +
                            "%%EndSetup" + eol + "%%Page: 1 1" + eol + "%%Page: 2 2" + eol +
                            "%%Trailer" + eol;
    const std::string out = body(runFilter(jobArgs("a=b"), job).out);
    // The settings comment is written once, before %%EndComments, and each page gets its
    // page-trailer comment before the next %%Page: or %%Trailer line.
    EXPECT_EQ(count(out, "%%TARVO-JobSettings: "), 1u);
    EXPECT_LT(out.find("%%TARVO-JobSettings: "), out.find("%%EndComments"));
    EXPECT_EQ(count(out, "(%%[Page 1]%%) = \n%%PageTrailer\n"), 1u);
    EXPECT_EQ(count(out, "(%%[Page 2]%%) = \n%%PageTrailer\n"), 1u);
    EXPECT_LT(out.find("(%%[Page 1]%%)"), out.find("%%Page: 2 2"));
    EXPECT_LT(out.find("(%%[Page 2]%%)"), out.find("%%Trailer"));
    // The generated blocks at their anchors.
    EXPECT_EQ(count(out, "%%TARVOPAGETRAILER%%\r\n\n"), 2u);
    EXPECT_EQ(count(out, "/Tarvo_P4 known"), 2u);
    EXPECT_GT(out.find("/Tarvo_P6 known"), out.find("%%Trailer"));
    EXPECT_LT(out.find("%%BeginSetup"), out.find("TRVNFeatures"));
    EXPECT_LT(out.find("Tarvo_V11"), out.find("%%EndSetup"));
  }
}

TEST(JobFilterBlackBoxTest, OverlongLineIsCopiedAndTheTrailerStillFound) {
  // 8u << 20 is 8388608 bytes of one line; it must pass whole, with page 1's trailer comment right
  // after it.
  const std::string longLine = std::string(8u << 20, 'q') + "\n";
  const std::string job = "%%Page: 1 1\n" + longLine + "%%Trailer\n";
  const FilterRun run = runFilter(jobArgs("a=b"), job);
  EXPECT_EQ(run.status, 0);
  const std::string out = body(run.out);
  EXPECT_NE(out.find(longLine + "(%%[Page 1]%%) = \n%%PageTrailer\n"), std::string::npos);
  EXPECT_TRUE(out.find("%%Trailer\n") != std::string::npos);
}

TEST(JobFilterBlackBoxTest, SettingsRecordRoundTripsThroughSplitOptions) {
  PdCoreData wanted = defaultCoreData();
  wanted.Duplex = 0;
  wanted.Staple = 1;
  const std::string text = base64Encode(wanted.bytes(), kRecordSize);
  // Pieces of 255 characters, given last first.
  std::string options;
  // Rounds up: a 260-character text gives (260 + 254) / 255 = 2 pieces.
  const std::size_t pieces = (text.size() + 254) / 255;
  // Counts i down from pieces - 1 to 0, so the highest-numbered piece comes first in the options
  // string.
  for (std::size_t i = pieces; i-- > 0;) {
    char name[32];
    std::snprintf(name, sizeof name, "S_PCD%04zu", i + 1);
    options += std::string(name) + "=" + text.substr(i * 255, 255) + " ";
  }
  // The job needs %%EndComments for the settings comment to be written.
  const FilterRun run = runFilter(jobArgs(options), "%!PS\n%%EndComments\n");
  ASSERT_EQ(run.status, 0);
  PdCoreData got;
  ASSERT_TRUE(recordInOutput(run.out, got));
  EXPECT_EQ(got.Duplex.value(), 0);
  EXPECT_EQ(got.Staple.value(), 1);
  EXPECT_EQ(got.PageSize.value(), wanted.PageSize.value());
}

TEST(JobFilterBlackBoxTest, PageSetupOptionsReachTheRecord) {
  // The record from the settings options first, then orientation and
  // "media" merged into it: the settings comment carries the result.
  PdCoreData landscape = defaultCoreData();
  landscape.Orientation = 1;
  const std::string settings = "S_PCD0001=" + base64Encode(landscape.bytes(), kRecordSize);
  struct Case {
    const char* name;
    std::string options;
    std::uint8_t orientation;
    std::uint8_t pageSize;
    std::uint32_t width, height;
    const char* pageSizeName;
  };
  // The last case has no settings option: "landscape" of any value gives orientation 1, and the
  // custom sizes in points match the option scan tests.
  const Case kCases[] = {
      {"no page setup option keeps the record's", settings, 1, landscape.PageSize.value(), 0, 0,
       landscape.PageSizeName.data},
      {"portrait through PMOrientation 3", settings + " com.x.PMOrientation=3", 0,
       landscape.PageSize.value(), 0, 0, landscape.PageSizeName.data},
      {"first usable media piece names the size", settings + " media=Tray1,A3", 1, 0, 0, 0, "A3"},
      {"custom size in points", "landscape=false media=Custom.595x842", 1, 36, 2099030, 2970390,
       defaultCoreData().PageSizeName.data},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const FilterRun run = runFilter(jobArgs(c.options), "%!PS\n%%EndComments\n");
    ASSERT_EQ(run.status, 0);
    PdCoreData got;
    ASSERT_TRUE(recordInOutput(run.out, got));
    EXPECT_EQ(got.Orientation.value(), c.orientation);
    EXPECT_EQ(got.PageSize.value(), c.pageSize);
    EXPECT_EQ(got.CustomPageSizeWidth.value(), c.width);
    EXPECT_EQ(got.CustomPageSizeHeight.value(), c.height);
    EXPECT_STREQ(got.PageSizeName.data, c.pageSizeName);
  }
}

TEST(JobFilterBlackBoxTest, MergedPageSetupReplacesOrInsertsTheChangedFeature) {
  // The page setup of the job's options runs the consistency rules: a custom
  // size switches full bleed on (and Auto gives way to Tray1); a postcard
  // cannot be stapled. The settings comment carries the merged record, and
  // the PPD's code of the changed feature replaces the job's own feature or,
  // where the job has none, goes in before its page-size feature.
  PdCoreData stapled = defaultCoreData();
  stapled.Staple = 1;
  const std::string stapledSettings = "S_PCD0001=" + base64Encode(stapled.bytes(), kRecordSize);
  const std::string kPageSizeFeature =
      "%%BeginFeature: *PageSize A4\n<</PageSize [595 842]>> setpagedevice\n%%EndFeature\n";
  struct Case {
    const char* name;
    std::string options;
    std::string setupFeatures;
    std::vector<std::pair<FeatureId, std::uint32_t>> merged;
    std::string wanted;
    const char* gone;
  };
  const Case kCases[] = {
      {"full bleed replaced",
       "media=Custom.595x842",
       "%%BeginFeature: *ZEFullBleed False\n<</FullBleed false>> setpagedevice\n%%EndFeature\n",
       {{FeatureId::PageSize, 36}, {FeatureId::FullBleed, 1}, {FeatureId::InputSlot, 1}},
       "% The next feature was changed by the cups filter\n"
       "%%BeginFeature: *ZEFullBleed True\n<</FullBleed true>> setpagedevice\n%%EndFeature\n",
       "*ZEFullBleed False"},
      {"full bleed inserted before the page size",
       "media=Custom.595x842",
       kPageSizeFeature,
       {{FeatureId::PageSize, 36}, {FeatureId::FullBleed, 1}},
       "mark {\n%%BeginFeature: *ZEFullBleed True\n<</FullBleed true>> setpagedevice\n"
       "%%EndFeature\n} stopped cleartomark\n" + kPageSizeFeature,
       nullptr},
      {"staple switched off by the page size",
       stapledSettings + " media=VNPostcard",
       "%%BeginFeature: *ZEStaple 1Staple(Left)\n<</Staple 3>> setpagedevice\n%%EndFeature\n",
       {{FeatureId::PageSize, 19}, {FeatureId::Staple, 0}},
       "% The next feature was changed by the cups filter\n"
       "%%BeginFeature: *ZEStaple None\n<</Staple 0>> setpagedevice\n%%EndFeature\n",
       "*ZEStaple 1Staple(Left)"},
  };
  // The features sit inside the document setup, where the filter looks for the job's own feature
  // code.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::string job = "%!PS\n%%EndComments\n%%BeginSetup\n" + c.setupFeatures +
                            "%%EndSetup\n%%Page: 1 1\nshowpage\n%%Trailer\n";
    const FilterRun run = runFilter(jobArgs(c.options), job);
    ASSERT_EQ(run.status, 0);
    PdCoreData got;
    ASSERT_TRUE(recordInOutput(run.out, got));
    // Each listed field of the decoded record must hold the merged value; the field number is
    // printed on failure.
    for (const auto& [field, value] : c.merged) {
      EXPECT_EQ(fieldValue(got, field), value) << static_cast<int>(field);
    }
    const std::string out = body(run.out);
    EXPECT_NE(out.find(c.wanted), std::string::npos) << out;
    // Where the job had the feature, its old code must be gone from the output; a null `gone`
    // means nothing was replaced.
    if (c.gone != nullptr) {
      EXPECT_EQ(out.find(c.gone), std::string::npos);
    }
  }
}

TEST(JobFilterBlackBoxTest, OutputThatCannotBeWrittenIsAFailure) {
  // Every write to /dev/full fails with "no space left".
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full";
  // Standard output goes straight to /dev/full, so only the exit status and the error line can be
  // checked.
  const FilterRun run = runFilter(jobArgs("a=b"), "%!PS\n%%Page: 1 1\n%%Trailer\n", kPpd.c_str(),
                                  "/dev/full");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.err, "ERROR: Unable to write the output: No space left on device\n");
}

TEST(JobFilterBlackBoxTest, WithoutPpdTheJobIsStillCopied) {
  const std::string job = "%!PS\n%%BeginSetup\n%%BeginFeature: *PageSize A4\n%%EndFeature\n%%EndSetup\n";
  // A null `ppd` removes the variable. The job's own page-size feature must stay as it is, even
  // though media=A3 asks for another size.
  const FilterRun run = runFilter(jobArgs("media=A3"), job, nullptr);
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(body(run.out).find("%%BeginFeature: *PageSize A4\n%%EndFeature\n"), std::string::npos);
}

}  // namespace
}  // namespace trovix
