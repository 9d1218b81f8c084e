/*
 * Tests buildPageDataCode. It writes into TRVNFeatures the page size in micrometres and points, a
 * tolerance, the orientation, the N-up name and blank insertion, and then calls Tarvo_NupP5. It
 * follows the same creation-flag rule as the other feature dictionary builders.
 */
#include "filter/ps_page_data.h"

#include <gtest/gtest.h>

#include "ps_test_support.h"

namespace trovix {
namespace {

using test::crlfLines;
using test::defaultRecord;
using test::kCreate;

TEST(PageDataCode, DefaultRecordInsideABlockThatCreatedTheDictionary) {
  const PdCoreData record = defaultRecord();
  bool flag = true;
  // With the flag already set, no creation line is written. For a catalogue size the point value
  // is undefined rather than stored.
  EXPECT_EQ(
      buildPageDataCode(flag, record),
      crlfLines({"TRVNFeatures /HiResPageSize [210000 297000] put",
                 "TRVNFeatures /HiResPageSizePpdPt undef", "TRVNFeatures /TRVNTolerance 0 put",
                 "TRVNFeatures /PageOrient (Port) put", "TRVNFeatures /TRVNPdNup /None put",
                 "TRVNFeatures /TRVNBookletBlankInsertion false put",
                 "TRVNFeatures /Tarvo_NupP5 known { TRVNFeatures /Tarvo_NupP5 get exec } if"}));
}

TEST(PageDataCode, ClearFlagGivesOneCreationLineFirst) {
  const PdCoreData record = defaultRecord();
  bool flag = false;
  // A clear flag makes the output start with kCreate exactly once and sets the flag. A second call
  // with the flag set then gives the same text without that prefix.
  const std::string first = buildPageDataCode(flag, record);
  EXPECT_TRUE(flag);
  EXPECT_EQ(first.rfind(kCreate, 0), 0u);
  EXPECT_EQ(first.find(kCreate, 1), std::string::npos);
  EXPECT_EQ(buildPageDataCode(flag, record), first.substr(kCreate.size()));
}

TEST(PageDataCode, CustomPageSizeInMicrometresAndPoints) {
  struct Case {
    std::uint32_t width, height;
    const char* size;
    const char* points;
  };
  // Custom sizes are divided by 10 with halves rounded up: 15 gives 2 and 14 gives 1. The points
  // come from the rounded micrometres, for example 2 × 72 / 25400 = 0.0056692913385827. They are
  // always printed with 16 decimals, zero included.
  const Case kCases[] = {
      {1000000, 2000000, "[100000 200000]", "[283.4645669291338663 566.9291338582677326]"},
      {0, 0, "[0 0]", "[0.0000000000000000 0.0000000000000000]"},
      {15, 14, "[2 1]", "[0.0056692913385827 0.0028346456692913]"},  // halves go up
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.size);
    PdCoreData record = defaultRecord();
    record.PageSize = 36;
    record.CustomPageSizeWidth = c.width;
    record.CustomPageSizeHeight = c.height;
    bool flag = true;
    const std::string text = buildPageDataCode(flag, record);
    EXPECT_NE(text.find(std::string("TRVNFeatures /HiResPageSize ") + c.size + " put\r\n"),
              std::string::npos);
    EXPECT_NE(text.find(std::string("TRVNFeatures /HiResPageSizePpdPt ") + c.points + " put\r\n"),
              std::string::npos);
  }
}

TEST(PageDataCode, CatalogueSizeUnknownCodeOrientationNupAndBlankInsertion) {
  PdCoreData record = defaultRecord();
  record.PageSize = 0;  // A3
  record.Orientation = 1;
  record.BookletBlankInsertion = 1;
  bool flag = true;
  std::string text = buildPageDataCode(flag, record);
  // Only Orientation 1 gives (Land); the value 2 further on falls back to (Port).
  EXPECT_NE(text.find("/HiResPageSize [297000 420000] put"), std::string::npos);
  EXPECT_NE(text.find("/PageOrient (Land) put"), std::string::npos);
  EXPECT_NE(text.find("/TRVNBookletBlankInsertion true put"), std::string::npos);

  record.PageSize = 200;  // no catalogue row
  record.Orientation = 2;
  text = buildPageDataCode(flag, record);
  // A page size with no catalogue row writes [0 0] and undefines the point size instead of
  // failing.
  EXPECT_NE(text.find("/HiResPageSize [0 0] put"), std::string::npos);
  EXPECT_NE(text.find("/HiResPageSizePpdPt undef"), std::string::npos);
  EXPECT_NE(text.find("/PageOrient (Port) put"), std::string::npos);

  // NUpCount 0 to 12 index these names. Count 13, and 255 below, fall outside them and give /None.
  const char* kNup[] = {"/None", "/2f", "/2r", "/4f", "/4r",  "/6f",  "/6r",
                        "/8f",   "/8r", "/9f", "/9r", "/16f", "/16r", "/None"};
  for (std::uint8_t n = 0; n < std::size(kNup); ++n) {
    SCOPED_TRACE(int(n));
    record.NUpCount = n;
    text = buildPageDataCode(flag, record);
    EXPECT_NE(text.find(std::string("/TRVNPdNup ") + kNup[n] + " put"), std::string::npos);
  }
  record.NUpCount = 255;
  EXPECT_NE(buildPageDataCode(flag, record).find("/TRVNPdNup /None put"), std::string::npos);
}

TEST(SplitPpsSegment, CutsInsideTheSegmentOnly) {
  struct Case {
    std::uint64_t first, last, page;
    std::vector<std::pair<std::uint64_t, std::uint64_t>> expected;
  };
  const Case kCases[] = {
      {1, 9999, 5, {{1, 4}, {5, 9999}}}, {1, 9999, 1, {{1, 9999}}}, {1, 9999, 10000, {{1, 9999}}},
      {3, 9, 9, {{3, 8}, {9, 9}}},       {9, 3, 20, {{3, 9}}},  // bounds put in order first
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.page);
    // The second segment must come through untouched, which shows a cut never reaches past its own
    // segment.
    PpsSegmentList list = {{0, c.first, c.last, 1}, {1, 10000, 10000, 0}};
    EXPECT_EQ(splitPpsSegment(list, 0, c.page), 0u);
    ASSERT_EQ(list.size(), c.expected.size() + 1);
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      EXPECT_EQ(list[i].firstPage, c.expected[i].first);
      EXPECT_EQ(list[i].lastPage, c.expected[i].second);
      EXPECT_EQ(list[i].kind, 0);
      EXPECT_EQ(list[i].duplex, 1);
    }
    EXPECT_EQ(list.back().firstPage, 10000u);
  }
  // An index equal to the list size has no segment to cut.
  PpsSegmentList list = {{1, 1, 5, 0}};
  EXPECT_EQ(splitPpsSegment(list, 1, 3), 1u);  // the end stays the end
  EXPECT_EQ(list.size(), 1u);
}

}  // namespace
}  // namespace trovix
