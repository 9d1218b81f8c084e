/*
 * Tests the ticket members that write per-page settings: the front and back cover trays, the
 * page-specific exception list and the page-specific forms. Each test builds a core data record
 * and encodes exceptions or page-value lists into its fixed-size byte fields. It then calls one
 * member through run and compares the PJL lines it emits, or only their keys, against expected
 * text. A PERPAGESET value lists, in order: print or blank, binding side, duplex, tray, media
 * type, weight, color, prepunch, tab, staple, punch, continuation and page text. The covers use
 * slots 1 and 2, and the exceptions are numbered from 3.
 */
#include "jobticket/tray_cover_form_members.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "jobticket/pjl_line.h"
#include "settings/page_exceptions.h"
#include "settings/page_values.h"
#include "ticket_lines.h"

namespace trovix {
namespace {

using ticket_test::keysOf;
using ticket_test::pjl;
using ticket_test::splitTicket;
using Keys = std::vector<std::string>;

// Each call gets a fresh string and 1 as its third argument, so a test sees only what that one
// call appends.
std::string run(PjlGenerator member, const PdCoreData& record, std::uint32_t copiesFlag = 0) {
  std::string ticket;
  member(ticket, record, 1, copiesFlag);
  return ticket;
}

// A record whose Tray3 holds coated, thick, yellow, prepunched paper and
// whose other sources hold nothing set.
std::unique_ptr<PdCoreData> baseRecord() {
  auto record = std::make_unique<PdCoreData>();
  // Covers and exceptions that name tray 3 and carry no media of their own take these four codes,
  // which is why COATED,THICK,YELLOW,ON recurs in the expected lines.
  record->MediaTypeTray3 = 2;
  record->MediaWeightTray3 = 4;
  record->MediaColorTray3 = 3;
  record->MediaPrepunchedTray3 = 1;
  return record;
}

// The tray code defaults to 3 so that entries pick up Tray3's media. The kind decides between
// PRINT and BLANK and fills the TAB column, as the cases below show.
PageException entry(std::uint8_t kind, PageRangeList pages, std::uint8_t trayCode = 3) {
  PageException e;
  e.kind = kind;
  e.trayCode = trayCode;
  e.pages = std::move(pages);
  return e;
}

// Encodes the list into the record's PageSpecificTrays bytes, writing from offset 0 through a
// cursor that the encoder advances.
void setExceptions(PdCoreData& record, const PageExceptionList& entries) {
  std::uint64_t cursor = 0;
  ASSERT_TRUE(encodePageExceptions(entries, record.PageSpecificTrays.data,
                                   DtPageSpecificTrays::kSize, cursor));
}

// rfind at position 0 is a prefix test, so the key PERPAGESET collects the values of PERPAGESET3,
// PERPAGESET4 and so on, in ticket order.
std::vector<std::string> valuesOf(const std::string& ticket, const std::string& key) {
  std::vector<std::string> out;
  for (const auto& line : splitTicket(ticket))
    if (line.key.rfind(key, 0) == 0) out.push_back(line.value);
  return out;
}

// Cover tray 0 writes nothing, and with tray 3 the value ends in F. FrontCoverPrinted=1 turns
// BLANK into PRINT, and Binding=1 turns LEFT into RIGHT. The cover's own paper name switches the
// media columns to the cover's fields and adds PPSUSERMEDIANAME1 after the setting.
TEST(PageSpecificMembers, FrontCover) {
  auto record = baseRecord();
  EXPECT_EQ(run(&pjlFrontCoverTray, *record), "");
  record->FrontCoverTray = 3;
  EXPECT_EQ(
      run(&pjlFrontCoverTray, *record),
      pjl({"PERPAGESET1=\"BLANK,LEFT,OFF,TRAY3,COATED,THICK,YELLOW,ON,NONE,OFF,OFF,CONT,F\""}));

  // A paper name of its own brings the cover's own media.
  record->FrontCoverPrinted = 1;
  record->FrontCoverPaperName.assign("Linen");
  record->FrontCoverMediaType = 5;
  record->FrontCoverMediaWeight = 2;
  record->FrontCoverMediaColor = 1;
  record->FrontCoverMediaPrepunched = 0;
  record->Binding = 1;
  EXPECT_EQ(run(&pjlFrontCoverTray, *record),
            pjl({"PERPAGESET1=\"PRINT,RIGHT,OFF,TRAY3,BOOK,THIN,WHITE,OFF,NONE,OFF,OFF,CONT,F\"",
                 "PPSUSERMEDIANAME1=\"Linen\""}));
}

// Duplex=1 gives ON, Staple=1 gives LEFT1POINT, Punch=2 gives 3, and the value ends in B. With a
// paper name, the PPSUSERMEDIANAME2 line comes before PERPAGESET2, the reverse of the front
// cover's order.
TEST(PageSpecificMembers, BackCover) {
  auto record = baseRecord();
  EXPECT_EQ(run(&pjlBackCoverTray, *record), "");
  record->BackCoverTray = 3;
  record->BackCoverPrinted = 1;
  record->Duplex = 1;
  record->Staple = 1;
  record->Punch = 2;
  EXPECT_EQ(
      run(&pjlBackCoverTray, *record),
      pjl({"PERPAGESET2=\"PRINT,LEFT,ON,TRAY3,COATED,THICK,YELLOW,ON,NONE,LEFT1POINT,3,CONT,B\""}));
  record->BackCoverPaperName.assign("Kraft");
  EXPECT_EQ(keysOf(run(&pjlBackCoverTray, *record)), (Keys{"PPSUSERMEDIANAME2", "PERPAGESET2"}));
}

TEST(PageSpecificMembers, ExceptionLines) {
  struct Case {
    const char* name;
    PageException e;
    std::string expected;
  };
  // With its own paper name the entry uses its own media: type 1 gives PAPER, and the unset weight
  // and color give NOSET instead of Tray3's codes.
  PageException named = entry(3, {{5, 5}, {9, 11}});
  named.paperName = "Blue 80";
  named.mediaType = 1;
  PageException inserted = entry(2, {{4, 4}});
  inserted.sheetCount = 3;
  PageException one = inserted;
  one.sheetCount = 1;
  PageException tab2 = entry(5, {{6, 6}});
  tab2.stockFlag = 1;
  PageException tab1 = entry(5, {{6, 6}});
  tab1.stockFlag = 0;
  // With staple 3, punch 5 and staplingFlag set, the line shows RIGHT1POINT, 10, duplex ON and END
  // in place of CONT.
  PageException stapled = entry(4, {{7, 8}});
  stapled.staple = 3;
  stapled.punch = 5;
  stapled.staplingFlag = 1;
  const Case kCases[] = {
      {"single-sided", entry(3, {{5, 5}, {9, 11}}),
       pjl({"PERPAGESET3=\"PRINT,LEFT,OFF,TRAY3,COATED,THICK,YELLOW,ON,NONE,OFF,OFF,CONT,5,9-"
            "11\""})},
      {"with paper name", named,
       pjl({"PERPAGESET3=\"PRINT,LEFT,OFF,TRAY3,PAPER,NOSET,NOSET,OFF,NONE,OFF,OFF,CONT,5,9-11\"",
            "PPSUSERMEDIANAME3=\"Blue 80\""})},
      {"blank sheets", inserted,
       pjl({"PERPAGESET3=\"BLANK,LEFT,OFF,TRAY3,COATED,THICK,YELLOW,ON,NONE,OFF,OFF,CONT,4\"",
            "PPSINSERTPAGES3=3"})},
      {"one blank sheet", one,
       pjl({"PERPAGESET3=\"BLANK,LEFT,OFF,TRAY3,COATED,THICK,YELLOW,ON,NONE,OFF,OFF,CONT,4\""})},
      {"blank sheets without pages", entry(2, {}), ""},
      {"blank before the first page", entry(1, {}),
       pjl({"PERPAGESET3=\"BLANK,LEFT,OFF,TRAY3,COATED,THICK,YELLOW,ON,NONE,OFF,OFF,CONT,F\""})},
      {"double-sided, own staple and punch", stapled,
       pjl({"PERPAGESET3=\"PRINT,LEFT,ON,TRAY3,COATED,THICK,YELLOW,ON,NONE,RIGHT1POINT,10,END,7-"
            "8\""})},
      // A tab sheet comes from its stock's tray (Tray1 here).
      {"tab stock 2", tab2,
       pjl({"PERPAGESET3=\"PRINT,LEFT,OFF,TRAY1,NOSET,NOSET,NOSET,OFF,TAB,OFF,OFF,CONT,6\"",
            "PPSPAPER3=A4TAB15MM"})},
      {"tab stock 1", tab1,
       pjl({"PERPAGESET3=\"PRINT,LEFT,OFF,TRAY1,NOSET,NOSET,NOSET,OFF,TAB,OFF,OFF,CONT,6\"",
            "PPSPAPER3=LETTERTAB"})},
  };
  // Pages are written as single numbers or a-b ranges joined by commas. A blank-sheet entry
  // without pages writes nothing, while kind 1 without pages writes F. A sheet count above 1 adds
  // PPSINSERTPAGES, and a count of 1 does not.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto record = baseRecord();
    // The two page sizes differ, so the tab cases show stockFlag choosing the stock: flag 1 gives
    // A4TAB15MM and flag 0 gives LETTERTAB.
    record->Tab1PageSize = 2;
    record->Tab2PageSize = 1;
    setExceptions(*record, {c.e});
    EXPECT_EQ(run(&pjlPageSpecificTrays, *record), c.expected);
  }
}

// With the copies flag, tab sheets inserted before a page go out as blank
// sheets (before the first page when the page is 1), with their count.
TEST(PageSpecificMembers, InsertedTabsWithTheCopiesFlag) {
  struct Case {
    std::uint16_t page;
    std::uint32_t copiesFlag;
    std::string expected;
  };
  const Case kCases[] = {
      {4, 0,
       pjl({"PERPAGESET3=\"PRINT,LEFT,OFF,TRAY1,NOSET,NOSET,NOSET,OFF,TAB5,OFF,OFF,CONT,4-5\"",
            "PPSPAPER3=A4TAB"})},
      {4, 1,
       pjl({"PERPAGESET3=\"BLANK,LEFT,OFF,TRAY1,NOSET,NOSET,NOSET,OFF,TAB5,OFF,OFF,CONT,4\"",
            "PPSINSERTPAGES3=2", "PPSPAPER3=A4TAB"})},
      {1, 1,
       pjl({"PERPAGESET3=\"BLANK,LEFT,OFF,TRAY1,NOSET,NOSET,NOSET,OFF,TAB5,OFF,OFF,CONT,F\"",
            "PPSINSERTPAGES3=2", "PPSPAPER3=A4TAB"})},
  };
  // Without the flag, the page and its two inserted tabs print as the range 4-5. With the flag,
  // the same exception becomes a BLANK setting at 4, or at F when the page is 1, and
  // PPSINSERTPAGES3=2 counts the two tabs.
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.page << "/" << c.copiesFlag);
    auto record = std::make_unique<PdCoreData>();
    record->Tab2NumOfTabs = 5;
    PageException tab = entry(5, {{c.page, c.page}});
    tab.insertMode = kInsertBefore;
    tab.printMode = 1;  // only the inserted sheets are printed
    InsertedTab inserted;
    inserted.kind = 5;
    inserted.stockFlag = 1;
    tab.insertedTabs = {inserted, inserted};
    setExceptions(*record, {tab});
    EXPECT_EQ(run(&pjlPageSpecificTrays, *record, c.copiesFlag), c.expected);
  }
}

// Tab2NumOfTabs is appended to TAB when the entry reads Tab2 stock, giving TAB5 here. A count of
// 0, as in ExceptionLines, leaves plain TAB.
TEST(PageSpecificMembers, TabCountInTheValue) {
  auto record = baseRecord();
  record->Tab2NumOfTabs = 5;
  PageException tab = entry(5, {{6, 6}});
  tab.stockFlag = 1;
  setExceptions(*record, {tab});
  const auto values = valuesOf(run(&pjlPageSpecificTrays, *record), "PERPAGESET");
  ASSERT_EQ(values.size(), 1u);
  EXPECT_NE(values[0].find(",TAB5,"), std::string::npos) << values[0];
}

// Long page lists are spread over consecutive PERPAGESET keys from 3, last range first. Every
// expected chunk fits in 20 characters and the next item would overflow it: "17,15,13,11,9,7,5,3"
// is 19 characters, and ",1" would make it 21.
TEST(PageSpecificMembers, LongPageListsAreCutIntoChunks) {
  struct Case {
    const char* name;
    PageRangeList pages;
    std::vector<std::string> texts;
  };
  PageRangeList odd;
  for (std::uint16_t p = 1; p <= 59; p += 2) odd.push_back({p, p});
  const Case kCases[] = {
      {"thirty odd pages",
       odd,
       {"59,57,55,53,51,49,47", "45,43,41,39,37,35,33", "31,29,27,25,23,21,19",
        "17,15,13,11,9,7,5,3", "1"}},
      {"mixed ranges",
       {{1, 3}, {5, 5}, {7, 9}, {100, 200}, {1000, 2000}, {3000, 3001}, {4000, 4000}},
       {"4000,3000-3001,7-9,5", "1000-2000,100-200", "1-3"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto record = baseRecord();
    setExceptions(*record, {entry(4, c.pages)});
    const std::string ticket = run(&pjlPageSpecificTrays, *record);
    const auto values = valuesOf(ticket, "PERPAGESET");
    ASSERT_EQ(values.size(), c.texts.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
      // The leading comma keeps a shorter page text from matching the end of a longer one.
      const std::string tail = "," + c.texts[i] + "\"";
      EXPECT_EQ(values[i].substr(values[i].size() - tail.size()), tail);
    }
    Keys keys;
    for (std::size_t n = 0; n < c.texts.size(); ++n)
      keys.push_back("PERPAGESET" + std::to_string(3 + n));
    EXPECT_EQ(keysOf(ticket), keys);
  }
}

// Twenty even pages make three chunks, and each chunk's PERPAGESET line is followed by its own
// PPSINSERTPAGES and PPSUSERMEDIANAME lines with the same number.
TEST(PageSpecificMembers, CompanionLinesFollowEveryChunk) {
  auto record = baseRecord();
  PageRangeList pages;
  for (std::uint16_t p = 2; p <= 40; p += 2) pages.push_back({p, p});
  PageException e = entry(2, pages);
  e.sheetCount = 2;
  e.paperName = "P";
  setExceptions(*record, {e});
  EXPECT_EQ(
      keysOf(run(&pjlPageSpecificTrays, *record)),
      (Keys{"PERPAGESET3", "PPSINSERTPAGES3", "PPSUSERMEDIANAME3", "PERPAGESET4", "PPSINSERTPAGES4",
            "PPSUSERMEDIANAME4", "PERPAGESET5", "PPSINSERTPAGES5", "PPSUSERMEDIANAME5"}));
}

// 101 single-page exceptions give only 100 lines, PERPAGESET3 to PERPAGESET102, so the last
// exception is dropped.
TEST(PageSpecificMembers, AtMostOneHundredSettings) {
  auto record = baseRecord();
  PageExceptionList entries;
  for (std::uint16_t p = 1; p <= 101; ++p) {
    PageException e = entry(3, {{p, p}});
    e.staplingFlag = 1;  // keeps equal sheets from merging
    entries.push_back(e);
  }
  setExceptions(*record, entries);
  const Keys keys = keysOf(run(&pjlPageSpecificTrays, *record));
  ASSERT_EQ(keys.size(), 100u);
  EXPECT_EQ(keys.front(), "PERPAGESET3");
  EXPECT_EQ(keys.back(), "PERPAGESET102");

  // The same cap holds for one entry whose pages make many chunks.
  PageRangeList many;
  // 1000 four-digit pages at four per 20-character chunk would make about 250 chunks, yet the
  // output still stops at 100 keys.
  for (std::uint16_t p = 1000; p < 3000; p += 2) many.push_back({p, p});
  setExceptions(*record, {entry(3, many)});
  EXPECT_EQ(keysOf(run(&pjlPageSpecificTrays, *record)).size(), 100u);
}

// Collate=1 suppresses the exception line even though one is encoded.
TEST(PageSpecificMembers, NoExceptionsWhenCollatedByGroup) {
  auto record = baseRecord();
  setExceptions(*record, {entry(3, {{2, 2}})});
  record->Collate = 1;
  EXPECT_EQ(run(&pjlPageSpecificTrays, *record), "");
}

// Each form item is written as value:1:pages, the items are separated by spaces, and the lines are
// numbered from TARVOOVERLAYPAGE1.
TEST(PageSpecificMembers, Forms) {
  auto record = baseRecord();
  EXPECT_EQ(run(&pjlPageSpecificForms, *record), "");
  ASSERT_TRUE(encodePageValueList({{12, {{1, 3}, {5, 5}}}, {7, {{9, 9}}}},
                                  record->PageSpecificForms.data, DtPageSpecificForms::kSize));
  EXPECT_EQ(run(&pjlPageSpecificForms, *record), pjl({"TARVOOVERLAYPAGE1=\"12:1:1-3,5 7:1:9\""}));

  // Fifty items of 16 characters make four lines; three are written.
  PageValueList list;
  for (std::uint32_t v = 100; v < 150; ++v) list.push_back({v, {{1000, 2000}}});
  ASSERT_TRUE(
      encodePageValueList(list, record->PageSpecificForms.data, DtPageSpecificForms::kSize));
  EXPECT_EQ(keysOf(run(&pjlPageSpecificForms, *record)),
            (Keys{"TARVOOVERLAYPAGE1", "TARVOOVERLAYPAGE2", "TARVOOVERLAYPAGE3"}));
}

// Codes 31 to 33 give three different tab names, and 36 gives A4TAB like 31.
TEST(PageSpecificMembers, TabPaperNames) {
  EXPECT_STREQ(tabPaperName(31), "A4TAB");
  EXPECT_STREQ(tabPaperName(32), "A4TAB15MM");
  EXPECT_STREQ(tabPaperName(33), "LETTERTAB");
  EXPECT_STREQ(tabPaperName(36), "A4TAB");
}

}  // namespace
}  // namespace trovix
