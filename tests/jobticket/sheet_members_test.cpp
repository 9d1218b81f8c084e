/*
 * Checks the sheet and paper members, which append PJL lines for the input-slot and perfect-bind
 * paper names, header page, inserter sheets, perfect-bind tray, chapters and tab image shift. run
 * calls one member, and allSheetMembers calls all eight in a fixed order on one ticket, so the
 * default-record test compares their combined output. setChapters writes page ranges into the
 * record's ChapterPages blob through encodePageRanges and stops the test if they do not fit.
 */
#include "jobticket/sheet_members.h"

#include <gtest/gtest.h>

#include <string>

#include "jobticket/pjl_line.h"
#include "settings/default_record.h"
#include "settings/page_ranges.h"
#include "ticket_lines.h"

namespace trovix {
namespace {

using ticket_test::pjl;

std::string run(PjlGenerator member, const PdCoreData& record, std::uint32_t pass = 1) {
  std::string ticket;
  member(ticket, record, pass, 0);
  return ticket;
}

std::string allSheetMembers(const PdCoreData& record, std::uint32_t pass) {
  std::string ticket;
  for (PjlGenerator member :
       {&pjlInputSlotPaperName, &pjlHeaderPage, &pjlPIFrontSheets, &pjlPIBackSheets,
        &pjlPerfectBindTray, &pjlPerfectBindPaperName, &pjlChapterMode, &pjlTabImageShift})
    member(ticket, record, pass, 0);
  return ticket;
}

void setChapters(PdCoreData& record, const PageRangeList& ranges) {
  std::uint64_t cursor = 0;
  // The cursor starts at the blob's first byte; a false return means the ranges did not fit in
  // DtChapterPages::kSize.
  ASSERT_TRUE(encodePageRanges(ranges, record.ChapterPages.data, DtChapterPages::kSize, cursor));
}

TEST(SheetMembers, DefaultRecord) {
  const std::string expected = pjl({"HEADERPAGE=OFF", "PERFECTBINDTRAY=\"TRAY1,NOSET,NOSET,NOSET\"",
                                    "CHAPTERMODE=OFF", "TABIMAGESHIFT=OFF"});
  EXPECT_EQ(allSheetMembers(defaultCoreData(), 1), expected);
  // None of these depends on the pass but the inserter counts.
  EXPECT_EQ(allSheetMembers(defaultCoreData(), 0), expected);
}

TEST(SheetMembers, PaperNamesAreAlwaysQuoted) {
  PdCoreData record{};
  // Empty names give no line in any pass, and set names are quoted even without blanks and in
  // passes 0 and 3.
  EXPECT_EQ(run(&pjlInputSlotPaperName, record) + run(&pjlPerfectBindPaperName, record), "");
  record.InputSlotPaperName.assign("Glossy200");
  record.PerfectBindPaperName.assign("Cover stock");
  EXPECT_EQ(run(&pjlInputSlotPaperName, record, 3), pjl({"USERMEDIANAME=\"Glossy200\""}));
  EXPECT_EQ(run(&pjlPerfectBindPaperName, record, 0),
            pjl({"PERFECTBINDUSERMEDIANAME=\"Cover stock\""}));
}

TEST(SheetMembers, HeaderPage) {
  struct Case {
    std::uint8_t value;
    std::string expected;
  };
  // 0 gives OFF and 1, 2 and 13 add a tray line, while 14 turns the page on with no tray line.
  const Case kCases[] = {
      {0, pjl({"HEADERPAGE=OFF"})},
      {1, pjl({"HEADERPAGE=ON", "HEADERPAGETRAY=AUTO"})},
      {2, pjl({"HEADERPAGE=ON", "HEADERPAGETRAY=TRAY1"})},
      {13, pjl({"HEADERPAGE=ON", "HEADERPAGETRAY=FEEDER"})},
      {14, pjl({"HEADERPAGE=ON"})},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(int(c.value));
    PdCoreData record{};
    record.HeaderPage = c.value;
    EXPECT_EQ(run(&pjlHeaderPage, record, 3), c.expected);
  }
}

TEST(SheetMembers, InserterSheets) {
  PdCoreData record{};
  record.PIFrontSheets = 1;
  record.PIBackSheets = 1;
  // A count of 1 writes nothing, and larger counts write only in passes 1 and 2.
  EXPECT_EQ(run(&pjlPIFrontSheets, record) + run(&pjlPIBackSheets, record), "");
  record.PIFrontSheets = 2;
  record.PIBackSheets = 40;
  for (std::uint32_t pass : {1u, 2u}) {
    EXPECT_EQ(run(&pjlPIFrontSheets, record, pass), pjl({"PIFRONTPAGES=2"}));
    EXPECT_EQ(run(&pjlPIBackSheets, record, pass), pjl({"PIBACKPAGES=40"}));
  }
  for (std::uint32_t pass : {0u, 3u})
    EXPECT_EQ(run(&pjlPIFrontSheets, record, pass) + run(&pjlPIBackSheets, record, pass), "");
}

// Tray 2 takes its own media, 11 has none (NOSET), and 12, 17, 18 and the unknown 200 take the
// Auto media.
TEST(SheetMembers, PerfectBindTray) {
  struct Case {
    std::uint8_t value;
    const char* expected;
  };
  // Tray2 holds coated, thick, yellow; the Auto source bond, thin, blue.
  const Case kCases[] = {
      {1, "PERFECTBINDTRAY=\"TRAY2,COATED,THICK,YELLOW\""},
      {11, "PERFECTBINDTRAY=\"FEEDER,NOSET,NOSET,NOSET\""},
      {12, "PERFECTBINDTRAY=\"PITRAY1,BOND,THIN,BLUE\""},
      {17, "PERFECTBINDTRAY=\"PBTRAY,BOND,THIN,BLUE\""},
      {18, "PERFECTBINDTRAY=\"AUTO,BOND,THIN,BLUE\""},
      {200, "PERFECTBINDTRAY=\"AUTO,BOND,THIN,BLUE\""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(int(c.value));
    PdCoreData record{};
    record.MediaTypeTray2 = 2;
    record.MediaWeightTray2 = 4;
    record.MediaColorTray2 = 3;
    record.MediaTypeAuto = 4;
    record.MediaWeightAuto = 2;
    record.MediaColorAuto = 5;
    record.PerfectBindTray = c.value;
    EXPECT_EQ(run(&pjlPerfectBindTray, record, 0), pjl({c.expected}));
  }
}

TEST(SheetMembers, Chapters) {
  struct Case {
    const char* name;
    std::uint8_t mode;
    PageRangeList ranges;
    std::string expected;
  };
  // Pages need mode 1 and at least one valid range. Ranges are expanded to single pages in blob
  // order, duplicates kept, and a range starting at 0 is dropped.
  const Case kCases[] = {
      {"on without pages", 1, {}, pjl({"CHAPTERMODE=OFF"})},
      {"on", 1, {{3, 3}, {10, 12}}, pjl({"CHAPTERMODE=ON", "CHAPTER=\"3,10,11,12\""})},
      {"blob order kept",
       1,
       {{5, 7}, {2, 2}, {5, 5}},
       pjl({"CHAPTERMODE=ON", "CHAPTER=\"5,6,7,2,5\""})},
      {"off with pages", 0, {{3, 3}}, pjl({"CHAPTERMODE=OFF"})},
      {"invalid ranges dropped", 1, {{0, 4}, {9, 9}}, pjl({"CHAPTERMODE=ON", "CHAPTER=\"9\""})},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PdCoreData record{};
    record.ChapterMode = c.mode;
    setChapters(record, c.ranges);
    EXPECT_EQ(run(&pjlChapterMode, record, 0), c.expected);
  }
  // A blob cut short gives the ranges read before the cut.
  PdCoreData record{};
  record.ChapterMode = 1;
  // A blob of 0xFF bytes; only the first line's key is checked, since the ranges read before the
  // cut are not fixed here.
  std::fill(std::begin(record.ChapterPages.data), std::end(record.ChapterPages.data), 0xFF);
  const std::string ticket = run(&pjlChapterMode, record);
  EXPECT_EQ(ticket.rfind("@PJL SET CHAPTERMODE=", 0), 0u);
}

TEST(SheetMembers, TabImageShift) {
  struct Case {
    std::uint8_t on;
    std::uint32_t range;
    std::string expected;
  };
  // Only value 1 turns the shift on. The range is divided by 1000 and rounded half up: 100499
  // gives 100, 100500 gives 101.
  const Case kCases[] = {
      {0, 130000, pjl({"TABIMAGESHIFT=OFF"})},
      {2, 130000, pjl({"TABIMAGESHIFT=OFF"})},
      {1, 130000, pjl({"TABIMAGESHIFT=ON", "TABIMAGESHIFTINFO=130"})},
      {1, 100499, pjl({"TABIMAGESHIFT=ON", "TABIMAGESHIFTINFO=100"})},
      {1, 100500, pjl({"TABIMAGESHIFT=ON", "TABIMAGESHIFTINFO=101"})},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.range);
    PdCoreData record{};
    record.TabImageShift = c.on;
    record.TabImageShiftRange = c.range;
    EXPECT_EQ(run(&pjlTabImageShift, record, 3), c.expected);
  }
}

}  // namespace
}  // namespace trovix
