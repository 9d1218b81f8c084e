/*
 * Tests the summary dictionary alone, then the assembly that puts three entries of its own (paper,
 * orientation, source) before title/value pairs supplied by the caller. Small helpers turn a
 * dictionary into ordered keys, looked-up values and key/value lists, so each test compares plain
 * strings. The dictionary tests show that enumeration keeps every appended key in order,
 * duplicates included, while lookup and count see each distinct key once, with its last value. The
 * assembly tests build summaries from the default record, with and without a paper name and pairs,
 * and read the results through those dictionary rules.
 */
#include "dialogext/summary_dict.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "settings/default_record.h"

namespace trovix {
namespace {

using platform::PlatformString;

// The result of fromUtf8 is dereferenced without a check, so pass only text that converts.
PlatformString ps(const std::string& text) { return *PlatformString::fromUtf8(text); }

std::vector<std::string> keysOf(const com_tarvo_zelq_rax4410_666_summaryDict& summary) {
  std::vector<std::string> keys;
  for (const PlatformString& key : summary.keyEnumerator()) keys.push_back(key.utf8());
  return keys;
}

std::string valueOf(const com_tarvo_zelq_rax4410_666_summaryDict& summary, const std::string& key) {
  const PlatformString* value = summary.objectForKey(ps(key));
  return value != nullptr ? value->utf8() : "<none>";
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Each enumerated key with the value the dictionary gives for it.
Pairs entriesOf(const com_tarvo_zelq_rax4410_666_summaryDict& summary) {
  Pairs entries;
  // A key that is enumerated twice is looked up twice, so both rows show the same latest value.
  for (const std::string& key : keysOf(summary)) entries.emplace_back(key, valueOf(summary, key));
  return entries;
}

TEST(SummaryDictTest, RepeatedKeyIsEnumeratedTwiceWithTheLaterValue) {
  com_tarvo_zelq_rax4410_666_summaryDict summary(2);
  summary.appendObject(ps("1"), ps("A"));
  summary.appendObject(ps("2"), ps("B"));
  // Appending "A" again doesn't replace the first key in the enumeration; it only changes what
  // lookup returns.
  summary.appendObject(ps("3"), ps("A"));
  EXPECT_EQ(keysOf(summary), (std::vector<std::string>{"A", "B", "A"}));
  EXPECT_EQ(valueOf(summary, "A"), "3");
  EXPECT_EQ(valueOf(summary, "B"), "2");
  // Three appends but two distinct keys: the count is taken per key, not per append.
  EXPECT_EQ(summary.count(), 2u);
  EXPECT_EQ(summary.objectForKey(ps("C")), nullptr);
}

TEST(SummaryDictTest, EmptyDictionary) {
  com_tarvo_zelq_rax4410_666_summaryDict summary(0);
  EXPECT_EQ(summary.count(), 0u);
  EXPECT_TRUE(summary.keyEnumerator().empty());
  EXPECT_EQ(summary.objectForKey(ps("")), nullptr);
}

struct OwnEntryCase {
  std::uint8_t orientation;
  std::uint8_t inputSlot;
  const char* orientationText;
  const char* sourceText;
};

TEST(SummaryAssemblyTest, OwnEntriesComeFirstWithChoicesInRange) {
  // Values with no choice of their own (orientation 2 and 255, slot 13 and 255) must give the same
  // text as 0, not a missing entry.
  const OwnEntryCase cases[] = {
      {0, 0, "Portrait", "Auto"},       {1, 1, "Landscape", "Tray 1"},  {2, 12, "Portrait", "Roll Feeder"},
      {255, 13, "Portrait", "Auto"},    {1, 255, "Landscape", "Auto"},
  };
  const PlatformString paper = ps("A4");
  for (const OwnEntryCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.orientation) + " " + std::to_string(c.inputSlot));
    PdCoreData record = defaultCoreData();
    record.Orientation = c.orientation;
    record.InputSlot = c.inputSlot;
    // No pairs and language 0, so only the three own entries appear, in the fixed order paper,
    // orientation, source.
    const auto summary = assembleSummary(record, {}, 0, &paper);
    EXPECT_EQ(summary->count(), 3u);
    EXPECT_EQ(entriesOf(*summary), (Pairs{{"Original Size", "A4"},
                                          {"Orientation", c.orientationText},
                                          {"Paper Source", c.sourceText}}));
  }
}

TEST(SummaryAssemblyTest, PaperWithoutNameGivesTheEmptyText) {
  const auto summary = assembleSummary(defaultCoreData(), {}, 0, nullptr);
  // A null paper name still makes the first entry, with the empty text as its value.
  EXPECT_EQ(entriesOf(*summary)[0], (std::pair<std::string, std::string>{"Original Size", ""}));
}

TEST(SummaryAssemblyTest, OwnEntriesFollowTheLanguage) {
  // Language 2 retitles the orientation and source entries. Only indexes 1 and 2 are checked.
  const auto summary = assembleSummary(defaultCoreData(), {}, 2, nullptr);
  const Pairs entries = entriesOf(*summary);
  EXPECT_EQ(entries[1].first, "Ausrichtung");
  EXPECT_EQ(entries[2].first, "Papierzufuhr");
}

TEST(SummaryAssemblyTest, PairsFollowAndBadOnesAreLeftOut) {
  // Four pairs are left out: the empty title, the empty value, the invalid byte in a title and the
  // cut sequence in a value. The second "Orientation" comes after the own entry of that name.
  const SummaryItemList items = {
      {"Imposition", "Off"},
      {"", "no title"},
      {"Paper Size", ""},  // an empty value
      {"Bad\xff", "x"},
      {"Staple", "\xc3"},  // cut UTF-8
      {"Staple", "Off"},
      {"Orientation", "from a pair"},
      {"Staple", "Corner"},
  };
  const PlatformString paper = ps("Letter");
  const auto summary = assembleSummary(defaultCoreData(), items, 0, &paper);
  // Of the eight pairs, the four rejected ones are gone. The repeated "Staple" and the pair titled
  // "Orientation" are still enumerated again.
  EXPECT_EQ(keysOf(*summary), (std::vector<std::string>{"Original Size", "Orientation", "Paper Source", "Imposition",
                                                        "Staple", "Orientation", "Staple"}));
  // The later pair overrides the own orientation entry on lookup.
  EXPECT_EQ(valueOf(*summary, "Orientation"), "from a pair");
  EXPECT_EQ(valueOf(*summary, "Staple"), "Corner");
  // Five distinct keys: Original Size, Orientation, Paper Source, Imposition and Staple.
  EXPECT_EQ(summary->count(), 5u);
}

TEST(SummaryAssemblyTest, DefaultRecordSummary) {
  SummaryItemList items;
  buildSummaryItems(defaultCoreData(), items, 0);
  const PlatformString paper = ps("A4");
  const auto summary = assembleSummary(defaultCoreData(), items, 0, &paper);
  const auto keys = keysOf(*summary);
  // Every pair built from the default record must pass the assembly's filters, or the count comes
  // up short.
  ASSERT_EQ(keys.size(), 3 + items.size());
  EXPECT_EQ(keys[3], "Imposition");
  EXPECT_EQ(keys.back(), "Print Mode");
  // The degree sign must survive the trip from pair to dictionary value.
  EXPECT_EQ(valueOf(*summary, "Screen Angle"), "45.0°");
}

}  // namespace
}  // namespace trovix
