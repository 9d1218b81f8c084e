/*
 * Tests buildPpsSegments and ppsArrayText. Each case prepares a record in which page exceptions
 * apply, adds chapters and exception entries, and compares the printed segment array with the
 * expected text. The array prints each segment as "[ first duplex ]". Further cases check ordering
 * and coverage, and that a huge exception blob still finishes.
 */
#include "filter/ps_page_segments.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ps_test_support.h"
#include "settings/page_exceptions.h"

namespace trovix {
namespace {

using test::defaultRecord;
using test::ExceptionEntry;
using test::setPageExceptions;

// Exception kind codes as the builder reads them.
constexpr std::uint8_t kSameAsBody = 0, kBlankSheet = 2, kSingleSided = 3, kDoubleSided = 4;

// A record in a 2-repeat-reverse layout whose page exceptions apply.
PdCoreData segmentRecord(bool duplex) {
  PdCoreData record = defaultRecord();
  record.Layout = 6;
  record.Duplex = duplex ? 1 : 0;
  record.Collate = 0;
  record.Fold = 0;
  return record;
}

void setChapters(PdCoreData& record, std::vector<std::uint8_t> blob) {
  record.ChapterMode = 1;
  // The whole blob is zeroed first so that no earlier bytes remain after a shorter blob. The copy
  // is capped at the blob's capacity.
  std::memset(record.ChapterPages.data, 0, sizeof(record.ChapterPages.data));
  std::memcpy(record.ChapterPages.data, blob.data(),
              std::min(blob.size(), sizeof(record.ChapterPages.data)));
}

TEST(PpsSegments, BodyChaptersAndReplacements) {
  struct Case {
    const char* name;
    bool duplex;
    std::vector<std::uint8_t> chapters;  // empty: chapters off
    std::vector<ExceptionEntry> entries;
    const char* expected;
  };
  // A replacement makes a segment only when it changes the duplex or names a tray, and the pages
  // after it return to the body's duplex. Blank sheets cut only two-sided replacement segments,
  // never the body or a one-sided one. With a blank range 5-7 inside 1-20, page 7 ends a segment,
  // page 6 at odd offset 5 stands alone, and page 5 already ends 1-5. That gives 1-5, 6, 7, 8-20.
  const Case kCases[] = {
      {"one-sided body", false, {}, {}, "[ [ 1 0 ] ]"},
      {"two-sided body", true, {}, {}, "[ [ 1 1 ] ]"},
      {"chapter at page 1", false, {0x80, 0x01, 0x00, 0x01}, {}, "[ [ 1 0 ] ]"},
      {"chapters 5 to 7", true, {0x80, 0x05, 0x00, 0x07}, {}, "[ [ 1 1 ][ 5 1 ][ 6 1 ][ 7 1 ] ]"},
      {"double-sided on one-sided body",
       false,
       {},
       {{kDoubleSided, 0, {{5, 8}}}},
       "[ [ 1 0 ][ 5 1 ][ 9 0 ] ]"},
      {"double-sided on two-sided body", true, {}, {{kDoubleSided, 0, {{5, 8}}}}, "[ [ 1 1 ] ]"},
      {"single-sided on two-sided body",
       true,
       {},
       {{kSingleSided, 0, {{3, 3}}}},
       "[ [ 1 1 ][ 3 0 ][ 4 1 ] ]"},
      {"single-sided on one-sided body", false, {}, {{kSingleSided, 0, {{3, 3}}}}, "[ [ 1 0 ] ]"},
      {"single-sided with a tray",
       false,
       {},
       {{kSingleSided, 2, {{3, 3}}}},
       "[ [ 1 0 ][ 3 0 ][ 4 0 ] ]"},
      {"same as body with a tray",
       true,
       {},
       {{kSameAsBody, 2, {{3, 4}}}},
       "[ [ 1 1 ][ 3 1 ][ 5 1 ] ]"},
      {"same as body without a tray", true, {}, {{kSameAsBody, 0, {{3, 4}}}}, "[ [ 1 1 ] ]"},
      {"replacement covers chapter segments",
       false,
       {0x80, 0x05, 0x00, 0x07},
       {{kDoubleSided, 0, {{5, 7}}}},
       "[ [ 1 0 ][ 5 1 ][ 8 0 ] ]"},
      {"blank sheet inside two-sided exception",
       false,
       {},
       {{kDoubleSided, 0, {{1, 10}}}, {kBlankSheet, 0, {{4, 4}}}},
       "[ [ 1 1 ][ 4 1 ][ 5 1 ][ 11 0 ] ]"},
      {"blank sheet on the body", true, {}, {{kBlankSheet, 0, {{4, 4}}}}, "[ [ 1 1 ] ]"},
      {"blank sheet on one-sided exception",
       false,
       {},
       {{kSingleSided, 2, {{1, 10}}}, {kBlankSheet, 0, {{4, 4}}}},
       "[ [ 1 0 ][ 11 0 ] ]"},
      {"blank sheets 5 to 7",
       false,
       {},
       {{kDoubleSided, 0, {{1, 20}}}, {kBlankSheet, 0, {{5, 7}}}},
       "[ [ 1 1 ][ 6 1 ][ 7 1 ][ 8 1 ][ 21 0 ] ]"},
      {"blank sheet at the last page",
       false,
       {},
       {{kDoubleSided, 0, {{1, 4}}}, {kBlankSheet, 0, {{4, 4}}}},
       "[ [ 1 1 ][ 5 0 ] ]"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PdCoreData record = segmentRecord(c.duplex);
    if (!c.chapters.empty()) setChapters(record, c.chapters);
    setPageExceptions(record, c.entries);
    EXPECT_EQ(ppsArrayText(buildPpsSegments(record, 0)), c.expected);
  }
}

TEST(PpsSegments, RangeMovedPastTheBodyIsAppended) {
  // Two tab sheets inserted before page 1 move the later pages up by two, so
  // pages 9988 to 9999 become 9990 to 10001.
  PageException tab;
  // Two tab sheets inserted before page 1.
  tab.kind = kExceptionTab;
  tab.insertMode = kInsertBefore;
  tab.insertedTabs.resize(2);
  tab.pages = {{1, 1}};
  PageException twoSided;
  twoSided.kind = kExceptionDoubleSided;
  twoSided.pages = {{9988, 9999}};
  PdCoreData record = segmentRecord(false);
  record.Layout = 0;  // tab sheets need a plain layout
  std::uint64_t cursor = 0;
  // Entries are encoded directly into the tray blob, so the builder reads them as a real job would
  // carry them.
  ASSERT_TRUE(encodePageExceptions({tab, twoSided}, record.PageSpecificTrays.data,
                                   sizeof(record.PageSpecificTrays.data), cursor));
  // The tab sheets take pages 1 to 3 from tab stock 1's tray, one-sided.
  EXPECT_EQ(ppsArrayText(buildPpsSegments(record, 0)), "[ [ 1 0 ][ 4 0 ][ 9990 1 ] ]");
}

TEST(PpsSegments, SegmentsStayOrderedAndCoverTheBody) {
  PdCoreData record = segmentRecord(false);
  setChapters(record, {0x00, 0x02, 0x00, 0x03, 0x00, 0x09, 0x40, 0x0C});  // 3-9, 12
  setPageExceptions(record, {{kDoubleSided, 0, {{2, 30}}},
                             {kBlankSheet, 0, {{4, 6}, {10, 10}}},
                             {kSingleSided, 2, {{8, 8}}}});
  // The list must start at page 1, each segment must be non-empty and end right before the next
  // begins, and the last must end at 9999.
  const PpsSegmentList segments = buildPpsSegments(record, 0);
  ASSERT_FALSE(segments.empty());
  EXPECT_EQ(segments.front().firstPage, 1u);
  for (std::size_t i = 1; i < segments.size(); ++i) {
    EXPECT_LE(segments[i - 1].firstPage, segments[i - 1].lastPage);
    EXPECT_EQ(segments[i - 1].lastPage + 1, segments[i].firstPage) << i;
  }
  EXPECT_EQ(segments.back().lastPage, 9999u);
}

TEST(PpsSegments, ManyOverlappingRangesStayCheap) {
  // A blob full of whole-body ranges: each pass must not rescan every page.
  PdCoreData record = segmentRecord(false);
  ExceptionEntry cover{kDoubleSided, 0, {{1, 9999}}};
  ExceptionEntry blanks{kBlankSheet, 0, {}};
  // Each blank range spans the whole body, so a builder that rescanned every page for each of the
  // 2500 ranges would make about 25 million steps. Only run time exposes that cost, and the
  // assertions check just the result.
  for (int i = 0; i < 2500; ++i) blanks.pages.push_back({1, 9999});
  setPageExceptions(record, {cover, blanks});
  const PpsSegmentList segments = buildPpsSegments(record, 0);
  EXPECT_GT(segments.size(), 9000u);
  EXPECT_EQ(segments.back().lastPage, 9999u);
}

TEST(PpsSegments, ArrayTextWritesFirstPagesAndDuplex) {
  // Only each segment's first page and duplex are printed; kind and last page are dropped. An
  // empty list prints "[  ]" with two spaces.
  EXPECT_EQ(ppsArrayText({{1, 1, 4, 0}, {0, 5, 9, 1}}), "[ [ 1 0 ][ 5 1 ] ]");
  EXPECT_EQ(ppsArrayText({}), "[  ]");
}

}  // namespace
}  // namespace trovix
