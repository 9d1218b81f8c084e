/*
 * Tests the page-exception blob codec, ordering and equality of entries, the record conditions
 * that filter entries, and the building of the effective exception list. Fixture helpers build
 * entries and inserted tabs, then encode a list into a record's PageSpecificTrays field. show
 * renders a list as compact text so whole results compare as one string: "kind@pages", with "b" or
 * "a" for the insert mode and "#" plus the tab number on tab kinds. referenceMerge and
 * referenceBuild spell out merging and list building step by step. Seeded random tests then
 * require mergeEqualSheets and buildPageExceptionList to match them exactly.
 */
#include "settings/page_exceptions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace trovix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// ---- Fixture helpers ----------------------------------------------------------

PageException entry(std::uint8_t kind, PageRangeList pages) {
  // Fields not set here keep the defaults of a default-constructed PageException.
  PageException e;
  e.kind = kind;
  e.pages = std::move(pages);
  return e;
}

// A one-page range written as {page, page}.
PageException onPage(std::uint8_t kind, std::uint16_t page) { return entry(kind, {{page, page}}); }

// Inserted tabs built here differ only in punch, so tab(1) and tab(2) never compare equal and
// never merge, while tab() sheets do.
InsertedTab tab(std::uint8_t punch = 0) {
  InsertedTab t;
  t.kind = kExceptionTab;
  t.punch = punch;
  return t;
}

PageException tabEntry(std::uint16_t page, std::uint8_t insertMode, std::vector<InsertedTab> tabs) {
  PageException e = onPage(kExceptionTab, page);
  e.insertMode = insertMode;
  e.insertedTabs = std::move(tabs);
  return e;
}

// Two-pass encoding. A null buffer with an unlimited capacity only measures the size into need.
// The second call writes into a buffer of exactly that size, and its cursor must stop at need, so
// measuring and writing agree.
Bytes encode(const PageExceptionList& list, bool versioned = false) {
  std::uint64_t need = 0;
  EXPECT_TRUE(encodePageExceptions(list, nullptr, UINT64_MAX, need, versioned));
  Bytes out(need);
  std::uint64_t cursor = 0;
  EXPECT_TRUE(encodePageExceptions(list, out.data(), out.size(), cursor, versioned));
  EXPECT_EQ(cursor, need);
  return out;
}

// A record that allows every kind of exception, holding `list`.
std::unique_ptr<PdCoreData> recordWith(const PageExceptionList& list) {
  // Both stocks get five tab numbers, so in most tests numbering runs 1 to 5 before restarting at
  // 1.
  auto record = std::make_unique<PdCoreData>();
  record->Tab1NumOfTabs = static_cast<std::uint16_t>(5);
  record->Tab2NumOfTabs = static_cast<std::uint16_t>(5);
  std::uint64_t cursor = 0;
  // Encodes straight into the record's fixed-size field. A list too large for kSize makes the
  // encode report false and fails the test.
  EXPECT_TRUE(encodePageExceptions(list, record->PageSpecificTrays.data,
                                   DtPageSpecificTrays::kSize, cursor));
  return record;
}

// kind@pages, with the insert mode (b/a) and tab number of tab kinds.
std::string show(const PageException& e) {
  // For example, a tab kind on pages 3 to 5, inserted before, with number 1, shows as "5@3-5b#1".
  // Insert mode 0 adds no letter, and non-tab kinds show neither letter nor number.
  std::string s = std::to_string(e.kind) + "@" + pageRangesToText(e.pages);
  if (isTabKind(e.kind)) {
    if (e.insertMode == kInsertBefore) s += "b";
    if (e.insertMode == kInsertAfter) s += "a";
    s += "#" + std::to_string(e.tabNumber);
  }
  return s;
}

std::string show(const PageExceptionList& list) {
  std::string s;
  for (const PageException& e : list) s += (s.empty() ? "" : " ") + show(e);
  return s;
}

std::string build(const PdCoreData& record, std::uint32_t selector, std::uint32_t mode) {
  // The list starts with a dummy entry so that each test also proves the output is replaced rather
  // than appended to.
  PageExceptionList out = {onPage(3, 1)};  // replaced
  buildPageExceptionList(record, out, selector, mode);
  return show(out);
}

// ---- Codec --------------------------------------------------------------------

TEST(PageExceptionBlob, DecodeCases) {
  // Each case gives the raw bytes, the image-shift flag, the expected return value and the
  // expected entries as show text.
  struct Case {
    const char* name;
    Bytes bytes;
    bool tabImageShift;
    bool result;
    const char* entries;
  };
  // The 0xFF 0xFF prefix opens a versioned header, and only version byte 0x07 is accepted. A count
  // larger than the data still returns true with no entries. A cut after the kind returns false
  // but keeps a non-tab entry filled with zeros and empty texts. A cut tab entry has no pages and
  // is removed.
  const Case kCases[] = {
      {"plain empty header", {0x00, 0x00}, false, true, ""},
      {"versioned empty header", {0xFF, 0xFF, 0x07, 0x00, 0x00}, false, true, ""},
      {"other version", {0xFF, 0xFF, 0x06, 0x00, 0x01, 0x03}, false, false, ""},
      {"versioned header cut", {0xFF, 0xFF, 0x07}, false, false, ""},
      {"size 1", {0x00}, false, false, ""},
      {"size 0", {}, false, false, ""},
      {"count beyond the blob", {0x00, 0x01}, false, true, ""},
      {"cut after the kind: zeros and empty texts", {0x00, 0x01, 0x03}, false, false, "3@"},
      {"tab kind cut off has no pages and goes", {0x00, 0x01, 0x05}, false, false, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PageExceptionList out = {onPage(3, 1)};
    EXPECT_EQ(decodePageExceptions(c.bytes.data(), c.bytes.size(), out, c.tabImageShift), c.result);
    EXPECT_EQ(show(out), c.entries);
  }
  PageExceptionList out = {onPage(3, 1)};
  // An oversized blob is rejected, and the dummy entry is still cleared from the output list.
  const Bytes big(70000, 0);
  EXPECT_FALSE(decodePageExceptions(big.data(), big.size(), out, false));
  EXPECT_TRUE(out.empty());
}

TEST(PageExceptionBlob, EveryByteIsClampedToItsField) {
  // Every field byte is out of range on purpose. The expected values show each one clamped: punch
  // 0xFF to 5, staple to 7, stapling flag 2 to 1, media type to 9, weight to 10, colour to 6,
  // prepunched 5 to 1, tray to 17, sheet count 255 to 40, tab number 0x20 to 15, and insertions
  // 256 to 100.
  const Bytes bytes = {
      0x00, 0x01,                    // count
      0x03, 0xFF, 0xFF, 0x02,        // kind, punch, staple, stapling flag
      'A',  'B',  0x00,              // paper name
      0xFF, 0xFF, 0xFF, 0x05, 0xFF,  // media type, weight, colour, prepunched, tray
      0x00, 0xFF,                    // sheet count
      0x02, 0x03, 0x09, 0x20, 'T', 0x00,  // print mode, stock, insert mode, tab number, text
      0x01,                               // one inserted tab
      0x09, 0x09, 0x01, 0x01, 0x00,       // punch, staple, stapling, insertions 256
      0x01, 0x00, 0x01, 0x03, 'x', 0x00,  // its tab settings
      0xC0, 0x04,                         // page 4
  };
  PageExceptionList out;
  // Every byte is consumed, so decoding succeeds despite the clamping.
  ASSERT_TRUE(decodePageExceptions(bytes.data(), bytes.size(), out, false));
  ASSERT_EQ(out.size(), 1u);
  const PageException& e = out[0];
  EXPECT_EQ(e.kind, 3);
  EXPECT_EQ(e.punch, 5);
  EXPECT_EQ(e.staple, 7);
  EXPECT_EQ(e.staplingFlag, 1);
  EXPECT_EQ(e.paperName, "AB");
  EXPECT_EQ(e.mediaType, 9);
  EXPECT_EQ(e.mediaWeight, 10);
  EXPECT_EQ(e.mediaColor, 6);
  EXPECT_EQ(e.mediaPrepunched, 1);
  EXPECT_EQ(e.trayCode, 17);
  EXPECT_EQ(e.sheetCount, 40);
  EXPECT_EQ(e.printMode, 1);
  EXPECT_EQ(e.stockFlag, 1);
  EXPECT_EQ(e.insertMode, 2);
  EXPECT_EQ(e.tabNumber, 15);
  EXPECT_EQ(e.tabText, "T");
  ASSERT_EQ(e.insertedTabs.size(), 1u);
  const InsertedTab& t = e.insertedTabs[0];
  EXPECT_EQ(t.kind, kExceptionTab);
  EXPECT_EQ(t.punch, 5);
  EXPECT_EQ(t.staple, 7);
  EXPECT_EQ(t.staplingFlag, 1);
  EXPECT_EQ(t.insertions, 100);
  EXPECT_EQ(t.printMode, 1);
  EXPECT_EQ(t.stockFlag, 0);
  EXPECT_EQ(t.insertMode, 1);
  EXPECT_EQ(t.tabNumber, 3);
  EXPECT_EQ(t.tabText, "x");
  // An inserted tab's bytes carry no paper name, so its paper name stays empty after decoding.
  EXPECT_EQ(t.paperName, "");
  // Kind 3 is not a tab kind, so its insert mode 2 and tab number 15 do not appear in show.
  EXPECT_EQ(show(e), "3@4");
}

TEST(PageExceptionBlob, EncoderRoundTripsAndMeasures) {
  // The list mixes a media-bearing single-sided entry, a tab after page 9 with two inserted tabs,
  // and a page-less entry of kind 1, so every part of the format is encoded.
  PageException a = onPage(kExceptionSingleSided, 4);
  a.trayCode = 2;
  a.paperName = "Gloss";
  a.mediaWeight = 3;
  a.sheetCount = 7;
  PageException b = tabEntry(9, kInsertAfter, {tab(2), tab(3)});
  b.tabText = "Chapter";
  b.insertedTabs[1].insertions = 12;
  b.insertedTabs[1].tabText = "Two";
  const PageExceptionList list = {a, b, entry(kExceptionBlankBeforeFirstPage, {})};
  for (const bool versioned : {false, true}) {
    SCOPED_TRACE(versioned);
    const Bytes bytes = encode(list, versioned);
    // Only the versioned form begins with the 0xFF marker byte.
    EXPECT_EQ(bytes[0] == 0xFF, versioned);
    PageExceptionList back;
    ASSERT_TRUE(decodePageExceptions(bytes.data(), bytes.size(), back, false));
    ASSERT_EQ(back.size(), 3u);
    // Decoding assigns no tab numbers, so the tab entry keeps #0.
    EXPECT_EQ(show(back), "3@4 5@9a#0 1@");
    EXPECT_EQ(back[0].paperName, "Gloss");
    EXPECT_EQ(back[0].mediaWeight, 3);
    EXPECT_EQ(back[0].sheetCount, 7);
    EXPECT_EQ(back[0].trayCode, 2);
    EXPECT_EQ(back[1].tabText, "Chapter");
    ASSERT_EQ(back[1].insertedTabs.size(), 2u);
    EXPECT_EQ(back[1].insertedTabs[1].punch, 3);
    EXPECT_EQ(back[1].insertedTabs[1].insertions, 12);
    EXPECT_EQ(back[1].insertedTabs[1].tabText, "Two");

    // Too small: writes what fits, returns false, measures the need.
    Bytes small(bytes.size() - 1, 0);
    // The buffer is one byte short. The encoder keeps measuring past the end, so the cursor still
    // reaches the full size while only the bytes that fit are written.
    std::uint64_t cursor = 0;
    EXPECT_FALSE(encodePageExceptions(list, small.data(), small.size(), cursor, versioned));
    EXPECT_EQ(cursor, bytes.size());
    // The bytes that were written must equal the start of the full encoding.
    EXPECT_TRUE(std::equal(small.begin(), small.end(), bytes.begin()));
    // The cut-off blob decodes as far as it goes and reports the truncation.
    EXPECT_FALSE(decodePageExceptions(small.data(), small.size(), back, false));
  }
}

TEST(PageExceptionBlob, TabImageShiftDropsBodyTabsAndStripsTheRest) {
  // With image shift, a tab printed on the body (print mode 1) is dropped. The other tab keeps its
  // kind and page, but loses its insert mode, tab number, text and inserted tabs, as the "5@3#0"
  // result shows.
  PageException onTab = tabEntry(3, kInsertBefore, {tab()});
  onTab.tabNumber = 4;
  onTab.tabText = "x";
  PageException onBody = tabEntry(5, kInsertOff, {});
  onBody.printMode = 1;
  const Bytes bytes = encode({onTab, onBody, onPage(kExceptionDoubleSided, 6)});
  PageExceptionList out;
  ASSERT_TRUE(decodePageExceptions(bytes.data(), bytes.size(), out, true));
  EXPECT_EQ(show(out), "5@3#0 4@6");
  EXPECT_TRUE(out[0].insertedTabs.empty());
  EXPECT_EQ(out[0].tabText, "");
  // Without image shift the same bytes decode unchanged, so the stripping comes only from the
  // flag.
  ASSERT_TRUE(decodePageExceptions(bytes.data(), bytes.size(), out, false));
  EXPECT_EQ(show(out), "5@3b#4 5@5#0 4@6");
}

// ---- Order, equality, record conditions ----------------------------------------

TEST(PageExceptionOrder, SortsByFirstPageThenRank) {
  // In the expected order, kind 1 comes first even on page 7, then the entry without pages, then
  // entries by first page. On page 3 the order is: tab inserted before, double-sided single page,
  // double-sided range 3 to 9, blank sheet, tab inserted after. The two double-sided entries swap
  // places against the input, so more than the kind decides.
  PageExceptionList list = {
      onPage(kExceptionBlankSheet, 3),
      tabEntry(3, kInsertAfter, {tab()}),
      onPage(kExceptionSingleSided, 5),
      entry(kExceptionDoubleSided, {{3, 9}}),
      onPage(kExceptionDoubleSided, 3),
      tabEntry(3, kInsertBefore, {tab()}),
      entry(kExceptionSingleSided, {}),
      entry(kExceptionBlankBeforeFirstPage, {{7, 7}}),
      onPage(kExceptionTabAfter, 1),
  };
  // std::stable_sort needs a strict weak ordering, and keeps equal-ranked entries in input order.
  std::stable_sort(list.begin(), list.end(), pageExceptionLess);
  EXPECT_EQ(show(list), "1@7 3@ 7@1#0 5@3b#0 4@3 4@3-9 2@3 5@3a#0 3@5");
}

TEST(PageExceptionOrder, EqualityComparesTheSheetNotTheMedia) {
  PageException a = onPage(kExceptionTab, 1);
  a.trayCode = 3;
  a.paperName = "P";
  a.mediaType = 1;
  PageException b = a;
  b.pages = {{8, 8}};
  b.mediaType = 5;
  // Pages and media type differ, yet the entries compare equal. The three boolean arguments act as
  // extra conditions, and any false one makes the result false on its own.
  EXPECT_TRUE(pageExceptionsEqual(a, b, true, true, true));
  EXPECT_FALSE(pageExceptionsEqual(a, b, false, true, true));
  EXPECT_FALSE(pageExceptionsEqual(a, b, true, false, true));
  EXPECT_FALSE(pageExceptionsEqual(a, b, true, true, false));
  struct Case {
    const char* name;
    void (*change)(PageException&);
  };
  // Each change below alters one sheet property, and each one alone must break equality.
  const Case kCases[] = {
      {"kind", [](PageException& e) { e.kind = kExceptionTabBefore; }},
      {"stock of kind 5", [](PageException& e) { e.stockFlag = 1; }},
      {"tray", [](PageException& e) { e.trayCode = 4; }},
      {"punch", [](PageException& e) { e.punch = 1; }},
      {"staple", [](PageException& e) { e.staple = 1; }},
      {"paper name", [](PageException& e) { e.paperName = "Q"; }},
      {"stapling flag", [](PageException& e) { e.staplingFlag = 1; }},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PageException changed = b;
    c.change(changed);
    EXPECT_FALSE(pageExceptionsEqual(a, changed, true, true, true));
  }
  // The stock only matters for kind 5.
  PageException c = a;
  // The kind is changed on both sides so that only the stock differs.
  c.kind = b.kind = kExceptionTabBefore;
  c.stockFlag = 1;
  EXPECT_TRUE(pageExceptionsEqual(c, b, true, true, true));
}

TEST(PageExceptionRecord, TabTrayAndTabNumbers) {
  auto record = std::make_unique<PdCoreData>();
  // Tray choices 0 to 10 map to trays 1 to 11, and larger choices fall back to tray 1.
  const std::pair<std::uint8_t, std::uint8_t> kTrays[] = {{0, 1}, {1, 2}, {10, 11}, {11, 1}, {255, 1}};
  for (const auto& [choice, tray] : kTrays) {
    record->Tab1Tray = choice;
    EXPECT_EQ(tabTrayFor(*record, 0), tray) << int(choice);
  }
  // Stock 1 reads Tab2Tray, so 5 gives tray 6. Stock 2 gives tray 1 here.
  record->Tab2Tray = 5;
  EXPECT_EQ(tabTrayFor(*record, 1), 6);
  EXPECT_EQ(tabTrayFor(*record, 2), 1);

  record->Tab1NumOfTabs = static_cast<std::uint16_t>(3);
  record->Tab2NumOfTabs = static_cast<std::uint16_t>(300);  // beyond the counter's range
  std::uint8_t c1 = 0;
  std::uint8_t c2 = 0;
  std::string numbers;
  // A zero preset takes the next number for stock 0, which wraps after Tab1NumOfTabs (3): 1, 2, 3,
  // 1, 2. The preset 2 is kept and the counter continues from it: 3, then 1.
  for (std::uint8_t preset : {0, 0, 0, 0, 0, 2, 0, 0}) {
    SheetSettings s;
    s.tabNumber = preset;
    nextTabNumber(*record, s, c1, c2);
    numbers += std::to_string(s.tabNumber);
  }
  EXPECT_EQ(numbers, "12312231");
  // Stock 1's counter is stepped by hand to 254. With a count of 300, beyond the counter's range,
  // the next number is 255, and the one after restarts at 1.
  c2 = 254;
  SheetSettings s;
  s.stockFlag = 1;
  nextTabNumber(*record, s, c1, c2);
  EXPECT_EQ(s.tabNumber, 255);
  s.tabNumber = 0;
  nextTabNumber(*record, s, c1, c2);
  EXPECT_EQ(s.tabNumber, 1);  // never wraps through 0
  // The stock-1 calls never touched c1, which still holds the last stock-0 number.
  EXPECT_EQ(c1, 1);
}

TEST(PageExceptionRecord, Conditions) {
  // apply and applyCopies are the results of pageExceptionsApply outside and inside copies mode.
  // covers is expected to be the same in both modes. binding is isBindingLayout.
  struct Case {
    const char* name;
    void (*change)(PdCoreData&);
    bool apply;
    bool applyCopies;
    bool covers;
    bool binding;
  };
  const Case kCases[] = {
      {"plain record", [](PdCoreData&) {}, true, true, true, false},
      {"collate group", [](PdCoreData& r) { r.Collate = 1; }, false, false, false, false},
      {"center fold", [](PdCoreData& r) { r.Fold = 1; }, false, false, false, false},
      {"z-fold", [](PdCoreData& r) { r.Fold = 2; }, true, true, true, false},
      {"gate fold", [](PdCoreData& r) { r.Fold = 7; }, false, false, false, false},
      {"fold 8", [](PdCoreData& r) { r.Fold = 8; }, true, true, false, false},
      {"booklet", [](PdCoreData& r) { r.Layout = 2; }, true, false, false, true},
      {"adhesive binding", [](PdCoreData& r) { r.Layout = 1; }, true, false, false, true},
      {"2in1", [](PdCoreData& r) { r.Layout = 3; }, true, false, false, false},
      {"n-up", [](PdCoreData& r) { r.NUpCount = 1; }, true, true, false, false},
      {"stitch", [](PdCoreData& r) { r.Stitch = 1; }, true, true, false, false},
      {"slit", [](PdCoreData& r) { r.Slit = 1; }, true, true, false, false},
      {"crease", [](PdCoreData& r) { r.Crease = 1; }, true, true, false, false},
      {"perfect binding", [](PdCoreData& r) { r.PerfectBindMode = 1; }, true, true, false, false},
      {"envelope in the auto slot", [](PdCoreData& r) { r.MediaTypeAuto = 8; }, true, true, false,
       false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto record = std::make_unique<PdCoreData>();
    c.change(*record);
    EXPECT_EQ(pageExceptionsApply(*record, false), c.apply);
    EXPECT_EQ(pageExceptionsApply(*record, true), c.applyCopies);
    EXPECT_EQ(allowsExceptionCovers(*record, false), c.covers);
    EXPECT_EQ(allowsExceptionCovers(*record, true), c.covers);
    EXPECT_EQ(isBindingLayout(*record), c.binding);
  }
  // A null C string clears the target instead of leaving the old text.
  std::string text = "old";
  assignCString(text, nullptr);
  EXPECT_EQ(text, "");
  assignCString(text, "new");
  EXPECT_EQ(text, "new");
}

// ---- The effective list ---------------------------------------------------------

TEST(PageExceptionList, SingleEntriesAndMergingOfEqualSheets) {
  PageException single = onPage(kExceptionSingleSided, 4);
  single.trayCode = 2;
  // A lone entry passes through building unchanged, apart from list replacement.
  EXPECT_EQ(build(*recordWith({single}), 1, 0), "3@4");

  PageException other = onPage(kExceptionSingleSided, 2);
  other.trayCode = 2;
  const auto same = recordWith({single, other});
  PageExceptionList out;
  buildPageExceptionList(*same, out, 1, 0);
  ASSERT_EQ(out.size(), 1u);
  // Two equal sheets on different pages merge into one entry, with pages ordered 2 then 4.
  EXPECT_EQ(show(out), "3@2,4");
  EXPECT_EQ(out[0].trayCode, 2);

  other.trayCode = 3;
  EXPECT_EQ(build(*recordWith({single, other}), 1, 0), "3@2 3@4");
  // Only selector 1 merges. Selector 2 keeps each entry as decoded, in sorted order.
  EXPECT_EQ(build(*recordWith({single, other}), 2, 0), "3@2 3@4");  // no merging with selector 2

  // Neighbouring equal sheets become one range; a different sheet count or a
  // stapling flag keeps them apart.
  PageException a = onPage(kExceptionSingleSided, 5);
  // Adjacent pages 5 and 6 of equal sheets are written as the single range 5-6.
  PageException b = onPage(kExceptionSingleSided, 6);
  EXPECT_EQ(build(*recordWith({a, b}), 1, 0), "3@5-6");
  b.sheetCount = 2;
  EXPECT_EQ(build(*recordWith({a, b}), 1, 0), "3@5 3@6");
  b.sheetCount = 0;
  b.staplingFlag = 1;
  EXPECT_EQ(build(*recordWith({a, b}), 1, 0), "3@5 3@6");
}

TEST(PageExceptionList, TabsInsertedBeforeMovePagesAndMerge) {
  // Here the inserted sheets take pages 3 and 4 and the tab entry moves to 5, so page 8 becomes
  // 10. Tab numbers 1, 2 and 3 are given in sheet order, and the merged entry keeps the first
  // sheet's number and insert mode.
  const PageException later = onPage(kExceptionSingleSided, 8);
  // Equal inserted sheets: the two inserted tabs and the tab entry are one
  // sheet, on pages 3 to 5; the later page has moved by two.
  EXPECT_EQ(build(*recordWith({later, tabEntry(3, kInsertBefore, {tab(), tab()})}), 1, 0),
            "5@3-5b#1 3@10");
  // Inserted sheets that differ stay apart: the list before the merge.
  EXPECT_EQ(build(*recordWith({later, tabEntry(3, kInsertBefore, {tab(1), tab(2)})}), 1, 0),
            "5@3b#1 5@4b#2 5@5#3 3@10");
  // The tab dictionary keeps every sheet on its page, inserted ones first.
  EXPECT_EQ(build(*recordWith({later, tabEntry(3, kInsertBefore, {tab(1), tab(2)})}), 2, 0),
            "5@3b#1 5@3b#2 5@3#3 3@8");
  // Copies mode moves no page.
  EXPECT_EQ(build(*recordWith({later, tabEntry(3, kInsertBefore, {tab(1), tab(2)})}), 1, 1),
            "5@3b#1 5@3b#2 5@3#3 3@10");
}

TEST(PageExceptionList, TabsInsertedAfterFollowTheirPage) {
  const PageException later = onPage(kExceptionSingleSided, 8);
  // The tab entry stays on page 3 and is numbered first. Its inserted sheets follow on pages 4 and
  // 5, marked "after", and page 8 still moves by two.
  EXPECT_EQ(build(*recordWith({later, tabEntry(3, kInsertAfter, {tab(1), tab(2)})}), 1, 0),
            "5@3#1 5@4a#2 5@5a#3 3@10");
  // For the tab dictionary a sheet after page 3 is a sheet before page 4.
  EXPECT_EQ(build(*recordWith({later, tabEntry(3, kInsertAfter, {tab(1), tab(2)})}), 2, 0),
            "5@3#1 5@4b#2 5@4b#3 3@8");
}

TEST(PageExceptionList, TabPrintedOnTheBodyYieldsOnlyItsInsertedSheets) {
  for (const std::uint8_t insertMode : {kInsertBefore, kInsertAfter}) {
    SCOPED_TRACE(int(insertMode));
    // A body-printed tab entry is removed, but its inserted sheets still take pages and still move
    // page 8 to 10.
    PageException e = tabEntry(3, insertMode, {tab(1), tab(2)});
    e.printMode = 1;
    const std::string shown = build(*recordWith({e, onPage(kExceptionSingleSided, 8)}), 1, 0);
    EXPECT_EQ(shown, insertMode == kInsertBefore ? "5@3b#1 5@4b#2 3@10" : "5@4a#1 5@5a#2 3@10");
  }
  // A tab with an insert mode but nothing to insert is dropped.
  EXPECT_EQ(build(*recordWith({tabEntry(3, kInsertBefore, {})}), 2, 0), "");
}

TEST(PageExceptionList, TabsAreNumberedPerStock) {
  PageExceptionList list;
  // Five plain tabs on stock 0 with three numbers each run 1, 2, 3, 1, 2.
  for (std::uint16_t page = 1; page <= 5; ++page) list.push_back(onPage(kExceptionTab, page));
  auto record = recordWith(list);
  record->Tab1NumOfTabs = static_cast<std::uint16_t>(3);
  EXPECT_EQ(build(*record, 2, 0), "5@1#1 5@2#2 5@3#3 5@4#1 5@5#2");
  list[2].tabNumber = 2;
  list[1].stockFlag = 1;  // stock 2 counts on its own
  record = recordWith(list);
  record->Tab1NumOfTabs = static_cast<std::uint16_t>(3);
  // The stock-1 tab starts its own count at 1. The preset 2 on page 3 is kept, and stock 0
  // continues 3, then 1.
  EXPECT_EQ(build(*record, 2, 0), "5@1#1 5@2#1 5@3#2 5@4#3 5@5#1");
  // Tabs take the tray of their stock.
  record->Tab2Tray = 4;
  PageExceptionList out;
  buildPageExceptionList(*record, out, 2, 0);
  ASSERT_EQ(out.size(), 5u);
  // The stock-0 tab takes Tab1Tray (0), that is tray 1. The stock-1 tab takes Tab2Tray 4, that is
  // tray 5.
  EXPECT_EQ(out[0].trayCode, 1);
  EXPECT_EQ(out[1].trayCode, 5);
}

TEST(PageExceptionList, FinishingSettingsRuleEntriesOut) {
  // Collate groups and centre folds drop every entry. A binding layout keeps only kinds 1 and 2.
  // Stitching drops only the tab kinds.
  const PageExceptionList list = {
      entry(kExceptionBlankBeforeFirstPage, {}),
      entry(kExceptionBlankSheet, {}),
      onPage(kExceptionBlankSheet, 2),
      onPage(kExceptionSingleSided, 4),
      onPage(kExceptionTab, 6),
  };
  struct Case {
    const char* name;
    void (*change)(PdCoreData&);
    const char* shown;
  };
  const Case kCases[] = {
      {"plain record", [](PdCoreData&) {}, "1@ 2@2 3@4 5@6#1"},
      {"collate group", [](PdCoreData& r) { r.Collate = 1; }, ""},
      {"center fold", [](PdCoreData& r) { r.Fold = 1; }, ""},
      {"booklet", [](PdCoreData& r) { r.Layout = 2; }, "1@ 2@2"},
      {"stitch", [](PdCoreData& r) { r.Stitch = 1; }, "1@ 2@2 3@4"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto record = recordWith(list);
    c.change(*record);
    EXPECT_EQ(build(*record, 1, 0), c.shown);
  }
}

// A fixture with inserted tabs and equal neighbouring sheets, through every
// step: sorting, expansion, numbering, renumbering and merging.
TEST(PageExceptionList, FixtureWithInsertedTabsAndEqualNeighbours) {
  // After sorting, the tab before page 1 yields sheets on pages 1 and 2 and itself on 3, numbered
  // 1 to 3. The tab after page 10 is numbered 4 and its inserted sheet 5.
  PageException chapter1 = tabEntry(1, kInsertBefore, {tab(), tab()});
  chapter1.tabText = "Intro";
  PageException chapter2 = tabEntry(10, kInsertAfter, {tab()});
  PageException blank = onPage(kExceptionBlankSheet, 10);
  blank.sheetCount = 2;
  PageException simplexA = onPage(kExceptionSingleSided, 4);
  PageException simplexB = entry(kExceptionSingleSided, {{5, 6}});
  PageException simplexC = onPage(kExceptionSingleSided, 12);
  PageException duplex = onPage(kExceptionDoubleSided, 7);
  duplex.trayCode = 3;
  const auto record = recordWith(
      {simplexC, chapter2, duplex, simplexB, blank, simplexA, chapter1,
       entry(kExceptionBlankBeforeFirstPage, {})});

  // Pages after the two tabs before page 1 move by 2, after the tab behind
  // page 10 by 3. Equal simplex sheets unite (6-8 and 15), the tab sheets
  // (1-3, 12 and 13) too, whatever their insert mode.
  PageExceptionList out;
  buildPageExceptionList(*record, out, 1, 0);
  // Every tab sheet is equal, so all of them unite into one entry that keeps the first sheet's "b"
  // and number 1. Page 12 moves to 15 because three sheets were inserted before it.
  EXPECT_EQ(show(out), "1@ 5@1-3,12-13b#1 3@6-8,15 4@9 2@12");
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[1].tabText, "");  // the first sheet is an inserted tab
  EXPECT_EQ(out[4].sheetCount, 2);

  // The tab dictionary: no moves, no merging.
  buildPageExceptionList(*record, out, 2, 0);
  // With selector 2 the inserted sheet after page 10 is listed as a sheet before page 11.
  EXPECT_EQ(show(out), "1@ 5@1b#1 5@1b#2 5@1#3 3@4 3@5-6 4@7 2@10 5@10#4 5@11b#5 3@12");

  // Copies mode: tab sheets keep their pages (the others still move);
  // inserted sheets merge only with sheets of the same insert mode and pages,
  // counting the sheets.
  buildPageExceptionList(*record, out, 1, 1);
  // In copies mode the two sheets inserted before page 1 merge into one with sheet count 2. The
  // plain tab sheets on pages 1 and 10 merge with each other. The sheet after page 10 stays alone.
  EXPECT_EQ(show(out), "1@ 5@1b#1 5@1,10#3 3@6-8,15 4@9 2@12 5@10a#5");
  ASSERT_EQ(out.size(), 7u);
  EXPECT_EQ(out[1].sheetCount, 2);  // two inserted sheets before page 1
  EXPECT_EQ(out[6].sheetCount, 0);
}

// ---- Merging: the grouped passes against the pairwise scan -------------------------

// Literal pairwise merge: every A against every later B, normalising after
// each absorption.
void referenceMerge(PageExceptionList& list, std::uint32_t mode) {
  // Mode 1 is copies mode, which changes both merge conditions and adds a second pass.
  const bool m1 = mode == 1;
  for (std::size_t a = 0; a < list.size(); ++a) {
    for (std::size_t b = a + 1; b < list.size();) {
      PageException& A = list[a];
      PageException& B = list[b];
      bool c1 = true;
      bool c2 = A.sheetCount == B.sheetCount;
      // In mode 1 the first pass joins two plain sheets, or two inserted sheets of the same insert
      // mode on identical pages. The sheet count must match only when A is a plain sheet.
      if (m1) {
        c1 = (A.insertMode == 0 && B.insertMode == 0) ||
             (A.insertMode == B.insertMode && A.insertMode != 0 &&
              pageRangesEqual(A.pages, B.pages, false));
        c2 = A.insertMode != 0 || A.sheetCount == B.sheetCount;
      }
      if (pageExceptionsEqual(A, B, c1, c2, true)) {
        // Inserted tab sheets on the same pages are counted rather than kept apart. Two sheets
        // with count 0 give 2, and a third gives 3.
        if (m1 && isTabKind(A.kind) && A.insertMode != 0 && pageRangesEqual(A.pages, B.pages, false)) {
          A.sheetCount = static_cast<std::uint16_t>(std::max<int>(A.sheetCount, 1) + 1);
        }
        // b is not advanced after the erase, so the element that moves into slot b is compared
        // next.
        A.pages.append(B.pages);
        normalizePageRanges(A.pages);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(b));
      } else {
        ++b;
      }
    }
  }
  // The second pass runs only in copies mode.
  if (!m1) return;
  for (std::size_t a = 0; a < list.size(); ++a) {
    for (std::size_t b = a + 1; b < list.size();) {
      PageException& A = list[a];
      PageException& B = list[b];
      // The second pass joins inserted sheets of the same insert mode and equal count across
      // different pages. A sheet inserted before that starts on page 1 is never a target.
      const bool c1 = A.insertMode == B.insertMode && A.insertMode != 0;
      const bool c2 = A.sheetCount == B.sheetCount;
      const bool c3 = !(A.insertMode == 1 && !A.pages.empty() && A.pages.front().first == 1);
      if (pageExceptionsEqual(A, B, c1, c2, c3)) {
        A.pages.append(B.pages);
        normalizePageRanges(A.pages);
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(b));
      } else {
        ++b;
      }
    }
  }
}

// Sheet count and punch are added to the show text so that merge differences in them become
// visible.
std::string showFull(const PageExceptionList& list) {
  std::string s;
  for (const PageException& e : list) {
    s += show(e) + "/" + std::to_string(e.sheetCount) + "/" + std::to_string(e.punch) + " ";
  }
  return s;
}

TEST(PageExceptionMerge, GroupedPassesMatchThePairwiseScan) {
  // A fixed-seed linear congruential generator makes every round reproducible. The trace prints
  // the input list of any failing round.
  std::uint32_t seed = 2024;
  auto next = [&seed](std::uint32_t mod) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::uint32_t>((seed >> 8) % mod);
  };
  for (int round = 0; round < 3000; ++round) {
    PageExceptionList list;
    const std::uint32_t n = next(9);
    for (std::uint32_t i = 0; i < n; ++i) {
      PageException e;
      // Two kinds, few punch values and pages limited to 1 to 5 make equal pairs and overlapping
      // ranges common.
      e.kind = static_cast<std::uint8_t>(next(3) == 0 ? 3 : 5);
      e.punch = static_cast<std::uint8_t>(next(2));
      e.stockFlag = static_cast<std::uint8_t>(next(4) == 0);
      e.staplingFlag = static_cast<std::uint8_t>(next(10) == 0);
      e.sheetCount = static_cast<std::uint16_t>(next(2));
      e.insertMode = static_cast<std::uint8_t>(next(3));
      const std::uint32_t ranges = 1 + next(2);
      for (std::uint32_t r = 0; r < ranges; ++r) {
        const auto first = static_cast<std::uint16_t>(1 + next(4));
        e.pages.push_back({first, static_cast<std::uint16_t>(first + next(2))});
      }
      list.push_back(e);
    }
    for (const std::uint32_t mode : {0u, 1u}) {
      SCOPED_TRACE(showFull(list) + " mode " + std::to_string(mode));
      PageExceptionList fast = list;
      PageExceptionList slow = list;
      mergeEqualSheets(fast, mode);
      referenceMerge(slow, mode);
      ASSERT_EQ(showFull(fast), showFull(slow));
    }
  }
}

// ---- The whole list: the one-pass walk against the in-place walk ---------------

PageException sheetFrom(const InsertedTab& t, const PageRangeList& pages) {
  PageException e;
  // Copies the inserted tab's sheet settings into the entry through its SheetSettings base, then
  // gives it the entry's pages.
  static_cast<SheetSettings&>(e) = t;
  e.pages = pages;
  return e;
}

// Every step written out literally: the walk inserts the new sheets into the
// list in place and erases the sheets it drops.
void referenceBuild(const PdCoreData& record, PageExceptionList& out, std::uint32_t s,
                    std::uint32_t m) {
  // The output is cleared before any step, so a record that disables exceptions yields an empty
  // list.
  out.clear();
  if (!pageExceptionsApply(record, m == 1)) return;
  (void)decodePageExceptions(record.PageSpecificTrays.data, DtPageSpecificTrays::kSize, out,
                             record.TabImageShift.value() == 1);
  // An insertion sort that swaps only on a strict less-than keeps equal entries in order, like
  // std::stable_sort.
  for (std::size_t i = 1; i < out.size(); ++i) {  // stable insertion sort
    for (std::size_t j = i; j > 0 && pageExceptionLess(out[j], out[j - 1]); --j) {
      std::swap(out[j], out[j - 1]);
    }
  }
  auto removeIf = [&out](auto drop) {
    for (std::size_t i = 0; i < out.size();) {
      if (drop(out[i])) {
        out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
  };
  if (!allowsExceptionCovers(record, m == 1)) {
    removeIf([](const PageException& e) { return isTabKind(e.kind); });
  }
  if (isBindingLayout(record)) {
    removeIf([](const PageException& e) { return e.kind != 1 && e.kind != 2; });
  }
  // sh says whether tab sheets move by the inserted-sheet offset: only for selectors below 2
  // outside copies mode.
  const bool sh = s < 2 && m != 1;
  // o counts the inserted sheets met so far. Later pages are shifted up by it.
  std::uint16_t o = 0;
  std::uint8_t c1 = 0;
  std::uint8_t c2 = 0;
  auto at = [&out](std::size_t i) { return out.begin() + static_cast<std::ptrdiff_t>(i); };
  // Trays and numbers are given in walk order, so tab numbering follows the sorted page order.
  auto numberTab = [&](PageException& e) {
    e.trayCode = tabTrayFor(record, e.stockFlag);
    nextTabNumber(record, e, c1, c2);
  };
  for (std::size_t i = 0; i < out.size();) {
    // Non-tab entries move for every selector below 2, copies mode included.
    if (!isTabKind(out[i].kind)) {
      if (s < 2) shiftPageRangesUp(out[i].pages, o);
      ++i;
    } else if (out[i].insertMode == 0) {
      numberTab(out[i]);
      if (sh) shiftPageRangesUp(out[i].pages, o);
      ++i;
    } else if (out[i].insertedTabs.empty()) {
      out.erase(at(i));
    } else if (out[i].insertMode == 1) {
      const auto k = static_cast<std::uint16_t>(out[i].insertedTabs.size());
      for (std::uint16_t t = 0; t < k; ++t, ++i) {
        PageException sheet = sheetFrom(out[i].insertedTabs[t], out[i].pages);
        sheet.insertMode = 1;
        if (sh) sheet.pages = {shiftedPageRange(shiftedPageRange(out[i].pages[0], o), t)};
        numberTab(sheet);
        out.insert(at(i), sheet);
      }
      // o grows before the tab entry itself is shifted, so the entry lands after its inserted
      // sheets, on page 5 in that example.
      o = static_cast<std::uint16_t>(o + k);
      out[i].insertedTabs.clear();
      if (out[i].printMode == 1) {
        out.erase(at(i));
      } else {
        out[i].insertMode = 0;
        numberTab(out[i]);
        if (sh) shiftPageRangesUp(out[i].pages, o);
        ++i;
      }
    } else {
      // The tab entry is numbered before its inserted sheets, since it comes first on paper.
      const auto k = static_cast<std::uint16_t>(out[i].insertedTabs.size());
      if (out[i].printMode != 1) {
        out[i].insertMode = 0;
        numberTab(out[i]);
      }
      for (std::uint16_t j = 1; j <= k; ++j) {
        PageException sheet = sheetFrom(out[i].insertedTabs[j - 1], out[i].pages);
        // For selectors below 2, sheet j is marked "after" at the first page plus o plus j. Copies
        // mode leaves its pages alone. Selector 2 turns each sheet into one inserted before the
        // next page by shifting all its pages up by one.
        if (s < 2) {
          sheet.insertMode = 2;
          if (m != 1) sheet.pages = {shiftedPageRange(shiftedPageRange(out[i].pages[0], o), j)};
        } else {
          sheet.insertMode = 1;
          shiftPageRangesUp(sheet.pages, 1);
        }
        numberTab(sheet);
        out.insert(at(i + j), sheet);
      }
      if (out[i].printMode == 1) {
        out.erase(at(i));
      } else {
        // The tab entry uses the offset from before its own sheets, because it precedes them.
        if (sh) shiftPageRangesUp(out[i].pages, o);
        out[i].insertedTabs.clear();
        ++i;
      }
      // Skips the k sheets just inserted. After an erase, the first of them is now at i and is
      // skipped too.
      i += k;
      o = static_cast<std::uint16_t>(o + k);
    }
  }
  // Entries left without pages are dropped, except kind 1.
  removeIf([](const PageException& e) { return e.kind != 1 && e.pages.empty(); });
  // Only selector 1 merges.
  if (s == 1) referenceMerge(out, m);
}

// Tray, sheet count, punch, stock, text and the inserted-tab count are all shown, so any field
// difference between the two builds fails the comparison.
std::string showSheets(const PageExceptionList& list) {
  std::string s;
  for (const PageException& e : list) {
    s += show(e) + "/t" + std::to_string(e.trayCode) + "/s" + std::to_string(e.sheetCount) + "/p" +
         std::to_string(e.punch) + "/k" + std::to_string(e.stockFlag) + "/x" + e.tabText + "/i" +
         std::to_string(e.insertedTabs.size()) + " ";
  }
  return s;
}

TEST(PageExceptionList, OnePassWalkMatchesTheInPlaceWalk) {
  std::uint32_t seed = 77;
  auto next = [&seed](std::uint32_t mod) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::uint32_t>((seed >> 8) % mod);
  };
  auto byte = [&next](std::uint32_t mod) { return static_cast<std::uint8_t>(next(mod)); };
  for (int round = 0; round < 2000; ++round) {
    // Kinds 0 to 7 reach past the known kinds, and about a quarter of the entries have no pages.
    PageExceptionList list(next(8));
    for (PageException& e : list) {
      e.kind = byte(8);
      e.trayCode = byte(2);
      e.sheetCount = static_cast<std::uint16_t>(next(2));
      e.punch = next(4) == 0;
      e.staplingFlag = next(8) == 0;
      e.printMode = next(3) == 0;
      e.stockFlag = next(3) == 0;
      e.insertMode = byte(3);
      e.tabNumber = next(4) == 0 ? byte(4) : 0;
      e.tabText = next(3) == 0 ? "T" : "";
      e.insertedTabs.resize(next(4));
      for (InsertedTab& t : e.insertedTabs) {
        t.kind = kExceptionTab;
        t.punch = next(4) == 0;
        t.stockFlag = next(3) == 0;
        t.printMode = byte(2);
        t.insertMode = byte(3);
        t.tabNumber = next(4) == 0 ? byte(4) : 0;
      }
      const std::uint32_t ranges = next(4) == 0 ? 0 : 1 + next(3);
      for (std::uint32_t r = 0; r < ranges; ++r) {
        const auto first = static_cast<std::uint16_t>(1 + next(6));
        e.pages.push_back({first, static_cast<std::uint16_t>(first + next(3))});
      }
    }
    // The record varies the tab count, the stock-1 tray, image shift and sometimes the layout, so
    // filters and numbering paths are exercised too.
    auto record = recordWith(list);
    record->Tab1NumOfTabs = static_cast<std::uint16_t>(1 + next(4));
    record->Tab2Tray = byte(3);
    record->TabImageShift = static_cast<std::uint8_t>(next(5) == 0);
    if (next(10) == 0) record->Layout = static_cast<std::uint8_t>(1 + next(4));
    for (const std::uint32_t selector : {1u, 2u}) {
      for (const std::uint32_t mode : {0u, 1u}) {
        SCOPED_TRACE(showSheets(list) + " selector " + std::to_string(selector) + " mode " +
                     std::to_string(mode));
        PageExceptionList fast;
        PageExceptionList slow;
        buildPageExceptionList(*record, fast, selector, mode);
        referenceBuild(*record, slow, selector, mode);
        ASSERT_EQ(showSheets(fast), showSheets(slow));
      }
    }
  }
}

// A field full of entries and inserted tabs: thousands of sheets and pages,
// all of them equal, built in one pass each.
TEST(PageExceptionList, FullFieldIsBuiltQuickly) {
  PageExceptionList list;
  std::uint64_t used = 2;
  // Each entry's size is measured alone. Subtracting 2 removes that blob's count header, which
  // used already counts once, and the loop stops before the field would overflow.
  for (std::uint16_t page = 1;; ++page) {
    PageException e = page % 2 ? onPage(kExceptionSingleSided, page)
                               : tabEntry(page, kInsertBefore, {tab(), tab(), tab()});
    std::uint64_t need = 0;
    ASSERT_TRUE(encodePageExceptions({e}, nullptr, UINT64_MAX, need));
    if (used + need - 2 > DtPageSpecificTrays::kSize) break;
    used += need - 2;
    list.push_back(e);
  }
  ASSERT_GT(list.size(), 500u);
  const auto record = recordWith(list);
  for (const std::uint32_t mode : {0u, 1u}) {
    PageExceptionList out;
    buildPageExceptionList(*record, out, 1, mode);
    // In mode 0 every single-sided sheet merges into one entry and every tab sheet into another.
    // In copies mode the expected count is three.
    ASSERT_EQ(out.size(), mode == 0 ? 2u : 3u);
    // Every single-sided sheet is one entry, the tabs another.
    EXPECT_GT(out[0].pages.size() + out[1].pages.size(), 100u);
  }
  PageExceptionList out;
  buildPageExceptionList(*record, out, 2, 0);
  // Every tab entry gives its three inserted sheets and itself.
  const std::size_t tabEntries = list.size() / 2;
  // Selector 2 neither merges nor moves pages, so each tab entry gives three inserted sheets plus
  // itself, and each single-sided entry stays one entry.
  EXPECT_EQ(out.size(), tabEntries * 4 + (list.size() - tabEntries));
}

}  // namespace
}  // namespace trovix
