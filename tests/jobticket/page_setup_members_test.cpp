/*
 * Checks the page setup members, namely orientation, layout, target paper size and feed direction,
 * against a default record. The fixture's run appends one generator's output for a given pass to
 * an empty ticket. Each test sets the record fields a member reads and asserts the exact lines,
 * including which passes write and how out-of-range values fall back.
 */
#include "jobticket/page_setup_members.h"

#include <gtest/gtest.h>

#include <string>

#include "jobticket/pjl_line.h"
#include "ticket_fixture.h"

namespace trovix {
namespace {

using testing_support::line;
using testing_support::quoted;

class PageSetupMembers : public ::testing::Test {
 protected:
  PageSetupMembers() : record(defaultCoreData()) {}

  std::string run(PjlGenerator member, std::uint32_t pass) const {
    std::string ticket;
    member(ticket, record, pass, 0);
    return ticket;
  }

  PdCoreData record;
};

TEST_F(PageSetupMembers, Orientation) {
  struct Case {
    std::uint8_t perfectBind, nup, layout, orientation;
    const char* written;
  };
  // Passes 0, 1 and 2 give the same line. Perfect bind modes 3 and 2 decide alone: mode 3 gives
  // LANDSCAPE even with n-up 3 and layout 2, and mode 2 gives PORTRAIT even with orientation 1.
  // Without perfect bind, n-up 1, or n-up 3 with layout 1, gives LANDSCAPE, and orientation 7
  // gives PORTRAIT.
  const Case kCases[] = {
      {3, 0, 0, 0, "LANDSCAPE"}, {3, 3, 2, 0, "LANDSCAPE"}, {2, 0, 0, 1, "PORTRAIT"},
      {0, 1, 0, 0, "LANDSCAPE"}, {0, 3, 0, 0, "PORTRAIT"},  {0, 0, 2, 0, "PORTRAIT"},
      {0, 0, 0, 1, "LANDSCAPE"}, {0, 3, 1, 0, "LANDSCAPE"}, {0, 0, 0, 7, "PORTRAIT"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << int(c.perfectBind) << "/" << int(c.nup) << "/"
                                    << int(c.layout) << "/" << int(c.orientation));
    record.PerfectBindMode = c.perfectBind;
    record.NUpCount = c.nup;
    record.Layout = c.layout;
    record.Orientation = c.orientation;
    for (std::uint32_t pass : {0u, 1u, 2u})
      EXPECT_EQ(run(&pjlOrientation, pass), line("ORIENTATION", c.written));
  }
}

// Passes 0 and 1 write NORMAL even for layout 2; only pass 2 writes the stored layout, and 200
// falls back to NORMAL.
TEST_F(PageSetupMembers, LayoutOnlyInPassTwo) {
  record.Layout = 2;
  EXPECT_EQ(run(&pjlLayout, 1), line("LAYOUT", "NORMAL"));
  EXPECT_EQ(run(&pjlLayout, 0), line("LAYOUT", "NORMAL"));
  EXPECT_EQ(run(&pjlLayout, 2), line("LAYOUT", "BOOKLET4IN1"));
  record.Layout = 200;
  EXPECT_EQ(run(&pjlLayout, 2), line("LAYOUT", "NORMAL"));
}

TEST_F(PageSetupMembers, CustomPaperName) {
  // Page size 36 with type 1 and layout 0 writes CUSTOMPAPERNAME0 in passes 0 and 1, turning
  // double quotes into single quotes, and it writes an empty name too. Layout 1 or type 2
  // suppresses it.
  record.PageSize = 36;
  record.PageSizeType = 1;
  record.TargetPaperSize = 0;
  record.Layout = 0;
  record.PageSizeName.assign("My \"Size\"");
  EXPECT_EQ(run(&pjlTargetPaperSize, 1), quoted("CUSTOMPAPERNAME0", "My 'Size'"));
  record.PageSizeName.assign("");
  EXPECT_EQ(run(&pjlTargetPaperSize, 0), quoted("CUSTOMPAPERNAME0", ""));
  record.Layout = 1;
  EXPECT_EQ(run(&pjlTargetPaperSize, 1), "");
  record.Layout = 0;
  record.PageSizeType = 2;
  EXPECT_EQ(run(&pjlTargetPaperSize, 1), "");

  // With target size 37, the name comes from the target fields and is written only while
  // TargetPaperSizeType is 1.
  record.TargetPaperSize = 37;
  record.TargetPaperSizeType = 1;
  record.TargetPaperSizeName.assign("Target");
  EXPECT_EQ(run(&pjlTargetPaperSize, 1), quoted("CUSTOMPAPERNAME0", "Target"));
  record.TargetPaperSizeType = 0;
  EXPECT_EQ(run(&pjlTargetPaperSize, 1), "");
}

TEST_F(PageSetupMembers, TargetPaperInPassTwo) {
  record.PageSize = 1;  // A4
  record.TargetPaperSize = 0;
  EXPECT_EQ(run(&pjlTargetPaperSize, 1), "");
  // Pass 2 writes MEDIATABTYPE before PAPER; with target 0, PAPER is AUTO, and target 4 overrides
  // it.
  EXPECT_EQ(run(&pjlTargetPaperSize, 2), line("MEDIATABTYPE", "NONE") + line("PAPER", "AUTO"));
  record.TargetPaperSize = 4;
  EXPECT_EQ(run(&pjlTargetPaperSize, 2), line("MEDIATABTYPE", "NONE") + line("PAPER", "JISB4"));

  record.TargetPaperSize = 0;
  record.PageSize = 36;
  record.PageSizeType = 0;
  // Custom size 36 with type 0 writes CUSTOMPAPER0 with width and height divided by 1000: 2100000
  // and 2970000 become M,2100,2970.
  record.CustomPageSizeWidth = 2100000;
  record.CustomPageSizeHeight = 2970000;
  EXPECT_EQ(run(&pjlTargetPaperSize, 2), line("MEDIATABTYPE", "NONE") +
                                             line("PAPER", "CUSTOMPAPER0") +
                                             quoted("CUSTOMPAPER0", "M,2100,2970"));

  record.PageSize = 31;  // tab paper
  EXPECT_EQ(run(&pjlTargetPaperSize, 2), line("MEDIATABTYPE", "OTHER") + line("PAPER", "AUTO"));
}

TEST_F(PageSetupMembers, FeedDirectionFollowsTheZFold) {
  struct Case {
    std::uint8_t fold;
    const char* written;
  };
  // Fold 2 gives LEF and fold 3 gives SEF; other folds, including 255, give AUTO, and pass 1
  // writes nothing.
  for (const Case& c :
       {Case{2, "LEF"}, Case{3, "SEF"}, Case{0, "AUTO"}, Case{1, "AUTO"}, Case{255, "AUTO"}}) {
    SCOPED_TRACE(int(c.fold));
    record.Fold = c.fold;
    record.FeedDir = 2;  // not read
    EXPECT_EQ(run(&pjlFeedDir, 2), line("FEEDDIRECTION", c.written));
    EXPECT_EQ(run(&pjlFeedDir, 1), "");
  }
}

}  // namespace
}  // namespace trovix
