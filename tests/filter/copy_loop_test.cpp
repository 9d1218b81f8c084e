/*
 * Tests copyJob, which copies a PostScript job line by line from a LineReader to an output stream
 * and inserts text built by InsertedBlocks builders at DSC anchor comments. markerBlocks makes
 * every builder return a distinct marker, so the expected output shows where each insertion lands.
 * copy feeds a job string through an input file and captures what is written. The second group
 * opens the sample PPD and checks how feature sections inside the setup are replaced or inserted
 * from option pairs.
 */
#include "filter/copy_loop.h"

#include <gtest/gtest.h>

#include <string>

#include "filter/line_reader.h"
#include "filter/ppd_adapter.h"
#include "filter_test_util.h"

namespace trovix {
namespace {

using testing::CapturedOutput;
using testing::InputFile;

// pageBeginCode counts its calls in the given int when one is passed, so a test can see how often
// the page block is built.
InsertedBlocks markerBlocks(int* pageBeginBuilds = nullptr) {
  InsertedBlocks blocks;
  blocks.settingsComments = [] { return std::string("<COMMENTS>"); };
  blocks.setupCode = [] { return std::string("<SETUP>"); };
  blocks.endSetupCode = [] { return std::string("<ENDSETUP>"); };
  blocks.pageBeginCode = [pageBeginBuilds] {
    if (pageBeginBuilds != nullptr) ++*pageBeginBuilds;
    return std::string("<PAGE>");
  };
  blocks.pageEndCode = [] { return std::string("<PAGEEND>"); };
  blocks.trailerCode = [] { return std::string("<TRAILER>"); };
  return blocks;
}

// With no pairs and no PPD, feature sections are copied as they stand.
std::string copy(const std::string& job, const InsertedBlocks& blocks, PpdOptionPairs pairs = {},
                 const PpdChoiceCodes* ppd = nullptr) {
  InputFile in(job);
  CapturedOutput out;
  LineReader reader(in.fd(), out.stream());
  copyJob(reader, out.stream(), blocks, pairs, ppd);
  return out.text();
}

// Only the first %%EndComments gets the comments, and setup and end-setup code go in once each. A
// page is closed before the next page or trailer by a page-number line, a %%PageTrailer and the
// page-end code. Once the job has a %%PageTrailer of its own, only the page-end code is added,
// job-wide.
TEST(CopyLoopTest, InsertsAtTheAnchors) {
  struct Case {
    const char* name;
    std::string job;
    std::string expected;
  };
  // Begin and end lines of one kind nest and are counted apart from other kinds, and a block that
  // never closes hides every anchor after it. A lone CR ends a line, so in a CR LF job the LF is
  // copied as a blank line after the inserted setup.
  const Case kCases[] = {
      {"plain lines pass unchanged", "%!PS\nshowpage\n", "%!PS\nshowpage\n"},
      {"comments before the first header end only",
       "%!PS\n%%EndComments\n%%EndComments\n",
       "%!PS\n<COMMENTS>\n%%EndComments\n%%EndComments\n"},
      {"setup code after begin, end-setup code before end, once each",
       "%%BeginSetup\nx\n%%EndSetup\n%%BeginSetup\n%%EndSetup\n",
       "%%BeginSetup\n<SETUP>\nx\n<ENDSETUP>\n%%EndSetup\n%%BeginSetup\n%%EndSetup\n"},
      {"pages closed by the next page and the trailer, trailer code after each trailer",
       "%%Page: 1 1\na\n%%Page: 2 2\nb\n%%Trailer\n%%Trailer\n",
       "%%Page: 1 1\n<PAGE>\na\n(%%[Page 1]%%) = \n%%PageTrailer\n<PAGEEND>\n"
       "%%Page: 2 2\n<PAGE>\nb\n(%%[Page 2]%%) = \n%%PageTrailer\n<PAGEEND>\n"
       "%%Trailer\n<TRAILER>\n%%Trailer\n<TRAILER>\n"},
      {"a page trailer line stops the page-trailer comments job-wide",
       "%%Page: 1 1\n%%PageTrailer\n%%Page: 2 2\n%%Trailer\n",
       "%%Page: 1 1\n<PAGE>\n%%PageTrailer\n<PAGEEND>\n%%Page: 2 2\n<PAGE>\n<PAGEEND>\n"
       "%%Trailer\n<TRAILER>\n"},
      {"last page without trailer stays open", "%%Page: 1 1\nx",
       "%%Page: 1 1\n<PAGE>\nx"},
      {"anchors inside a document block are not anchors",
       "%%BeginDocument: a\n%%Page: 1 1\n%%EndDocument\n%%Page: 1 1\n",
       "%%BeginDocument: a\n%%Page: 1 1\n%%EndDocument\n%%Page: 1 1\n<PAGE>\n"},
      {"nested blocks end at the matching end line",
       "%%BeginDocument: a\n%%BeginDocument: b\n%%EndDocument\n%%Trailer\n%%EndDocument\n%%Trailer\n",
       "%%BeginDocument: a\n%%BeginDocument: b\n%%EndDocument\n%%Trailer\n%%EndDocument\n"
       "%%Trailer\n<TRAILER>\n"},
      {"other kinds inside a block are not counted",
       "%%BeginResource: r\n%%BeginFont: f\n%%EndResource\n%%EndFont\n%%Trailer\n",
       "%%BeginResource: r\n%%BeginFont: f\n%%EndResource\n%%EndFont\n%%Trailer\n<TRAILER>\n"},
      {"stray end line is an ordinary line", "%%EndDocument\n%%Trailer\n",
       "%%EndDocument\n%%Trailer\n<TRAILER>\n"},
      {"feature line without keyword opens no block",
       "%%BeginFeature: none\n%%Trailer\n", "%%BeginFeature: none\n%%Trailer\n<TRAILER>\n"},
      {"feature block hides anchors",
       "%%BeginFeature: *Duplex True\n%%Trailer\n%%EndFeature\n",
       "%%BeginFeature: *Duplex True\n%%Trailer\n%%EndFeature\n"},
      {"never-closed block hides every later anchor", "%%BeginData: 1\n%%Trailer\n",
       "%%BeginData: 1\n%%Trailer\n"},
      {"cr lf job: blank line after the inserted setup",
       "%%BeginSetup\r\n%%EndSetup\r\n",
       "%%BeginSetup\r<SETUP>\n\n<ENDSETUP>\n%%EndSetup\r\n"},
      {"cr only job", "%%EndComments\r%%Page: 1 1\r",
       "<COMMENTS>\n%%EndComments\r%%Page: 1 1\r<PAGE>\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(copy(c.job, markerBlocks()), c.expected);
  }
}

// The six binary bytes hold a NUL, a 0xff and a CR, and the output must equal the input byte for
// byte.
TEST(CopyLoopTest, BinaryLinesPassByteForByte) {
  std::string job = "%!PS\n%%BeginBinary: 6\n";
  job += std::string("\0\x01\xff\r\0\n", 6);
  job += "%%EndBinary\n";
  EXPECT_EQ(copy(job, markerBlocks()), job);
}

// The job has three pages, yet the page-begin builder runs once for the whole job.
TEST(CopyLoopTest, PageBlocksAreBuiltOncePerJob) {
  int builds = 0;
  const std::string out =
      copy("%%Page: 1 1\n%%Page: 2 2\n%%Page: 3 3\n", markerBlocks(&builds));
  EXPECT_EQ(builds, 1);
  // The page-1 marker is not followed directly by the page-2 line, because the close of page 1
  // sits between them.
  EXPECT_EQ(out.find("<PAGE>\n%%Page: 2 2") == std::string::npos, true);
}

TEST(CopyLoopTest, MissingBuildersInsertOnlyTheLineFeed) {
  // With no builders set, each insertion point still gets its line feed, here after %%BeginSetup
  // and after %%Trailer.
  EXPECT_EQ(copy("%%BeginSetup\n%%Trailer\n", InsertedBlocks{}), "%%BeginSetup\n\n%%Trailer\n\n");
}

TEST(CopyLoopTest, OverlongLineDoesNotHideTheTrailer) {
  // 8u << 20 gives a line of 8,388,608 bytes of 'z'. It is copied whole, and the %%Trailer after
  // it is still found.
  const std::string longLine = std::string(8u << 20, 'z') + "\n";
  const std::string out = copy("%%Page: 1 1\n" + longLine + "%%Trailer\n", markerBlocks());
  EXPECT_EQ(out, "%%Page: 1 1\n<PAGE>\n" + longLine +
                     "(%%[Page 1]%%) = \n%%PageTrailer\n<PAGEEND>\n%%Trailer\n<TRAILER>\n");
}

// Feature replacement inside the setup, with the sample PPD.
class SetupFeatureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Every test in this fixture needs the sample PPD, and ASSERT_TRUE ends the test when it
    // cannot be opened.
    ASSERT_TRUE(ppd_.open(TROVIX_TEST_DATA_DIR "/trovix4410.ppd"));
  }
  PpdDocument ppd_;
};

// duplexOn and collateGroup hold the code the rows expect the sample PPD to give for those
// choices. changed is the marker line written before each replaced feature.
TEST_F(SetupFeatureTest, ReplacesAndInsertsFeatures) {
  const std::string duplexOn = "<</Duplex true>> setpagedevice\n";
  const std::string collateGroup = "<</Collate false>> setpagedevice\n";
  const std::string changed = "% The next feature was changed by the cups filter\n";
  struct Case {
    const char* name;
    std::string job;
    PpdOptionPairs pairs;
    std::string expected;
  };
  // Inside the setup, a feature whose keyword has a pair is replaced by the marker line, a new
  // begin line with the pair's choice and the PPD code. The job's own %%EndFeature is kept and the
  // old body is dropped. Pairs are also inserted before the PageSize feature, each wrapped in mark
  // { } stopped cleartomark. A choice without code writes nothing, a pair not in the PPD is
  // skipped, and a begin line whose keyword runs into the line end matches no pair.
  const Case kCases[] = {
      {"feature replaced; its body dropped, its end line kept",
       "%%BeginSetup\n%%BeginFeature: *ZEDuplex False\nold code\n%%EndFeature\n%%EndSetup\n",
       {{"ZEDuplex", "True"}},
       "%%BeginSetup\n<SETUP>\n% The next feature was changed by the cups filter\n"
       "%%BeginFeature: *ZEDuplex True\n" + duplexOn + "%%EndFeature\n<ENDSETUP>\n%%EndSetup\n"},
      {"pairs inserted before the page size; a later feature of theirs is replaced",
       "%%BeginSetup\n%%BeginFeature: *PageSize A4\nps\n%%EndFeature\n"
       "%%BeginFeature: *ZEDuplex False\nold\n%%EndFeature\n%%EndSetup\n",
       {{"ZEDuplex", "True"}, {"ZECollate", "Group"}},
       "%%BeginSetup\n<SETUP>\nmark {\n%%BeginFeature: *ZEDuplex True\n" + duplexOn +
           "%%EndFeature\n} stopped cleartomark\nmark {\n%%BeginFeature: *ZECollate Group\n" +
           collateGroup +
           "%%EndFeature\n} stopped cleartomark\n%%BeginFeature: *PageSize A4\nps\n%%EndFeature\n" +
           changed + "%%BeginFeature: *ZEDuplex True\n" + duplexOn +
           "%%EndFeature\n<ENDSETUP>\n%%EndSetup\n"},
      {"a keyword repeated after the page size is replaced each time",
       "%%BeginSetup\n%%BeginFeature: *PageSize A4\n%%EndFeature\n"
       "%%BeginFeature: *ZEDuplex False\na\n%%EndFeature\n"
       "%%BeginFeature: *ZEDuplex None\nb\n%%EndFeature\n%%EndSetup\n",
       {{"ZEDuplex", "True"}},
       "%%BeginSetup\n<SETUP>\nmark {\n%%BeginFeature: *ZEDuplex True\n" + duplexOn +
           "%%EndFeature\n} stopped cleartomark\n%%BeginFeature: *PageSize A4\n%%EndFeature\n" +
           changed + "%%BeginFeature: *ZEDuplex True\n" + duplexOn + "%%EndFeature\n" + changed +
           "%%BeginFeature: *ZEDuplex True\n" + duplexOn + "%%EndFeature\n<ENDSETUP>\n%%EndSetup\n"},
      {"a replaced keyword repeated before the page size is replaced again",
       "%%BeginSetup\n%%BeginFeature: *ZEDuplex False\na\n%%EndFeature\n"
       "%%BeginFeature: *ZEDuplex False\nb\n%%EndFeature\n",
       {{"ZEDuplex", "True"}},
       "%%BeginSetup\n<SETUP>\n" + changed + "%%BeginFeature: *ZEDuplex True\n" + duplexOn +
           "%%EndFeature\n" + changed + "%%BeginFeature: *ZEDuplex True\n" + duplexOn +
           "%%EndFeature\n"},
      {"after the page size a feature of another keyword passes unchanged",
       "%%BeginSetup\n%%BeginFeature: *PageSize A4\n%%EndFeature\n"
       "%%BeginFeature: *ZEOffset True\nx\n%%EndFeature\n%%EndSetup\n",
       {{"ZEDuplex", "True"}},
       "%%BeginSetup\n<SETUP>\nmark {\n%%BeginFeature: *ZEDuplex True\n" + duplexOn +
           "%%EndFeature\n} stopped cleartomark\n%%BeginFeature: *PageSize A4\n%%EndFeature\n"
           "%%BeginFeature: *ZEOffset True\nx\n%%EndFeature\n<ENDSETUP>\n%%EndSetup\n"},
      {"an inserted pair without code: a later feature of it keeps only its end line",
       "%%BeginSetup\n%%BeginFeature: *PageSize A4\n%%EndFeature\n"
       "%%BeginFeature: *ZEPunch None\nx\n%%EndFeature\n",
       {{"ZEPunch", "2holes"}},
       "%%BeginSetup\n<SETUP>\n%%BeginFeature: *PageSize A4\n%%EndFeature\n%%EndFeature\n"},
      {"a written pair is not used after the setup",
       "%%BeginSetup\n%%BeginFeature: *PageSize A4\n%%EndFeature\n%%EndSetup\n"
       "%%BeginFeature: *ZEDuplex False\nx\n%%EndFeature\n",
       {{"ZEDuplex", "True"}},
       "%%BeginSetup\n<SETUP>\nmark {\n%%BeginFeature: *ZEDuplex True\n" + duplexOn +
           "%%EndFeature\n} stopped cleartomark\n%%BeginFeature: *PageSize A4\n%%EndFeature\n"
           "<ENDSETUP>\n%%EndSetup\n%%BeginFeature: *ZEDuplex False\nx\n%%EndFeature\n"},
      {"code that ends with a line feed gets no second one",
       "%%BeginSetup\n%%BeginFeature: *ZEOffset False\nx\n%%EndFeature\n",
       {{"ZEOffset", "True"}},
       "%%BeginSetup\n<SETUP>\n% The next feature was changed by the cups filter\n"
       "%%BeginFeature: *ZEOffset True\n<</Jog 3>> setpagedevice\n%%EndFeature\n"},
      {"choice without code: only the job's end line remains",
       "%%BeginSetup\n%%BeginFeature: *ZEPunch None\nx\n%%EndFeature\n",
       {{"ZEPunch", "2holes"}}, "%%BeginSetup\n<SETUP>\n%%EndFeature\n"},
      {"pair not in the PPD is not inserted",
       "%%BeginSetup\n%%BeginFeature: *PageSize A4\n%%EndFeature\n",
       {{"NoSuchOption", "X"}},
       "%%BeginSetup\n<SETUP>\n%%BeginFeature: *PageSize A4\n%%EndFeature\n"},
      {"keyword with the line end attached matches no pair",
       "%%BeginSetup\n%%BeginFeature: *ZEDuplex\nx\n%%EndFeature\n",
       {{"ZEDuplex", "True"}},
       "%%BeginSetup\n<SETUP>\n%%BeginFeature: *ZEDuplex\nx\n%%EndFeature\n"},
      {"features before the setup pass unchanged",
       "%%BeginFeature: *ZEDuplex False\nx\n%%EndFeature\n%%BeginSetup\n",
       {{"ZEDuplex", "True"}},
       "%%BeginFeature: *ZEDuplex False\nx\n%%EndFeature\n%%BeginSetup\n<SETUP>\n"},
      {"features after the setup pass unchanged",
       "%%BeginSetup\n%%EndSetup\n%%BeginFeature: *ZEDuplex False\n%%EndFeature\n",
       {{"ZEDuplex", "True"}},
       "%%BeginSetup\n<SETUP>\n<ENDSETUP>\n%%EndSetup\n%%BeginFeature: *ZEDuplex False\n"
       "%%EndFeature\n"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each row runs with the markers and the opened PPD, so the row's pairs take effect.
    EXPECT_EQ(copy(c.job, markerBlocks(), c.pairs, &ppd_), c.expected);
  }
}

TEST_F(SetupFeatureTest, WithoutPpdFeaturesPassAndNoBlockHidesAnchors) {
  const std::string job =
      "%%BeginSetup\n%%BeginFeature: *ZEDuplex False\nx\n%%EndFeature\n%%EndSetup\n";
  // Without a PPD there is no code to write, so the ZEDuplex pair is ignored and the feature
  // section is copied unchanged.
  EXPECT_EQ(copy(job, markerBlocks(), {{"ZEDuplex", "True"}}, nullptr),
            "%%BeginSetup\n<SETUP>\n%%BeginFeature: *ZEDuplex False\nx\n%%EndFeature\n"
            "<ENDSETUP>\n%%EndSetup\n");
}

}  // namespace
}  // namespace trovix
