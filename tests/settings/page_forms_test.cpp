#include "settings/page_forms.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace trovix {
namespace {

std::unique_ptr<PdCoreData> recordWith(const PageValueList& list) {
  auto record = std::make_unique<PdCoreData>();
  EXPECT_TRUE(encodePageValueList(list, record->PageSpecificForms.data, DtPageSpecificForms::kSize));
  return record;
}

// Single pages first, first + step, ... (count of them).
PageRangeList singles(std::uint16_t first, std::uint16_t step, int count) {
  PageRangeList pages;
  for (int i = 0; i < count; ++i) {
    const auto p = static_cast<std::uint16_t>(first + i * step);
    pages.push_back({p, p});
  }
  return pages;
}

TEST(PageFormsText, ShortListsGiveOneLine) {
  struct Case {
    const char* name;
    PageValueList list;
    std::vector<std::string> lines;
  };
  const Case kCases[] = {
      {"empty field", {}, {}},
      {"two entries", {{12, {{1, 3}, {5, 5}}}, {7, {{9, 9}}}}, {"12:1:1-3,5 7:1:9"}},
      {"entry without value", {{kNoPageValue, {{1, 1}}}, {4, {{2, 2}}}}, {"4:1:2"}},
      {"entry without pages", {{3, {}}}, {}},
      {"largest form number", {{4294967294u, {{9999, 9999}}}}, {"4294967294:1:9999"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto record = recordWith(c.list);
    PageValueList entries = {{1, {{1, 1}}}};
    std::vector<std::string> lines;
    EXPECT_TRUE(pageFormsToTicketText(*record, entries, lines));
    EXPECT_EQ(lines, c.lines);
    EXPECT_EQ(entries.size(), c.list.size());
  }
}

TEST(PageFormsText, ItemsThatDoNotFitStartANewLine) {
  // 50 items of "NNN:1:1000-2000" (15 characters, 16 with the space): 16 on
  // a line (255 characters), the 17th starts the next.
  PageValueList list;
  for (std::uint32_t v = 100; v < 150; ++v) list.push_back({v, {{1000, 2000}}});
  const auto record = recordWith(list);
  PageValueList entries;
  std::vector<std::string> lines = {"kept"};
  EXPECT_FALSE(pageFormsToTicketText(*record, entries, lines));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0], "kept");
  EXPECT_EQ(lines[1].size(), 255u);
  EXPECT_EQ(lines[1].substr(0, 31), "100:1:1000-2000 101:1:1000-2000");
  EXPECT_EQ(lines[2].substr(0, 16), "116:1:1000-2000 ");
  EXPECT_EQ(lines[4], "148:1:1000-2000 149:1:1000-2000");
}

TEST(PageFormsText, LongEntryIsSplitWithItsFormNumberOnEveryPart) {
  // Pages 1, 3, 5, ... 399: far more than one line of text.
  const PageValueList list = {{12, singles(1, 2, 200)}};
  const auto record = recordWith(list);
  PageValueList entries;
  std::vector<std::string> lines;
  EXPECT_TRUE(pageFormsToTicketText(*record, entries, lines));
  ASSERT_EQ(lines.size(), 3u);
  std::string joined;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 256u);
    ASSERT_EQ(line.substr(0, 5), "12:1:");
    EXPECT_EQ(line.find(' '), std::string::npos);
    if (!joined.empty()) joined += ',';
    joined += line.substr(5);
  }
  EXPECT_EQ(joined, pageRangesToText(list[0].pages));
  // "12:1:", 5 one-digit, 45 two-digit and 26 three-digit pages.
  EXPECT_EQ(lines[0].size(), 253u);
}

TEST(PageFormsText, SplitAfterALongLineKeepsTheFirstRoom) {
  // The first entry fills 238 characters; the second has room for 13
  // characters of page text (two four-digit pages) on that line, and no
  // later line of the entry gets more.
  const PageValueList list = {{1, singles(1000, 2, 47)}, {2, singles(2000, 2, 10)}};
  const auto record = recordWith(list);
  PageValueList entries;
  std::vector<std::string> lines;
  EXPECT_FALSE(pageFormsToTicketText(*record, entries, lines));
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[0].size(), 238u + 14u);
  EXPECT_EQ(lines[0].substr(238), " 2:1:2000,2002");
  EXPECT_EQ(lines[1], "2:1:2004,2006");
  EXPECT_EQ(lines[4], "2:1:2016,2018");
}

TEST(PageFormsText, FormNumberThatDoesNotFitMovesToTheNextLine) {
  // 248 characters on the line: the prefix " 4000000000:1:" cannot follow.
  const PageValueList list = {{1, singles(1000, 2, 49)}, {4000000000u, {{1, 2}}}};
  const auto record = recordWith(list);
  PageValueList entries;
  std::vector<std::string> lines;
  EXPECT_TRUE(pageFormsToTicketText(*record, entries, lines));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].size(), 248u);
  EXPECT_EQ(lines[1], "4000000000:1:1-2");
}

}  // namespace
}  // namespace trovix
