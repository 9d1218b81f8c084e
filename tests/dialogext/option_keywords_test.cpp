/*
 * Checks the list of PPD option keywords the panel reports. It covers the full collection built
 * from the settings descriptors, and the rules that turn one enumerated or numeric descriptor into
 * an entry of keyword and value pairs. The two helpers at the top look an entry up by keyword and
 * pull out its values, checking on the way that every pair repeats its entry's keyword. The panel
 * test confirms that the answer is the same list whatever PPD the panel was opened with.
 */
#include "dialogext/option_keywords.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/dialogext/panel_harness.h"

namespace trovix {
namespace {

// Linear search that returns null when no entry carries the keyword, so the callers that
// dereference it rely on the keyword being present.
const OptionKeywordEntry* find(const OptionKeywordList& list, const std::string& keyword) {
  for (const OptionKeywordEntry& entry : list) {
    if (entry.keyword == keyword) return &entry;
  }
  return nullptr;
}

std::vector<std::string> values(const OptionKeywordEntry& entry) {
  std::vector<std::string> out;
  for (const auto& [keyword, value] : entry.pairs) {
    EXPECT_EQ(keyword, entry.keyword);
    out.push_back(value);
  }
  return out;
}

TEST(OptionKeywordsTest, TheRecordsOptionsInOrder) {
  OptionKeywordList list;
  list.push_back({"Stale", {{"Stale", "x"}}});  // emptied first
  collectPpdOptionKeywords(list);
  ASSERT_EQ(list.size(), 61u);
  EXPECT_EQ(list.front().keyword, "PageSize");
  EXPECT_EQ(list[1].keyword, "InputSlot");
  EXPECT_EQ(list.back().keyword, "ZEOffset");
  std::set<std::string> distinct;
  for (const OptionKeywordEntry& entry : list) distinct.insert(entry.keyword);
  // A set as large as the list shows that no keyword is reported twice.
  EXPECT_EQ(distinct.size(), list.size());

  struct Case {
    const char* keyword;
    std::size_t pairs;
    const char* first;
  };
  // A null first value means only the pair count is checked for that keyword.
  const Case cases[] = {
      {"PageSize", 36, "A3"},  {"InputSlot", 12, "Tray1"}, {"ZEStaple", 6, nullptr},
      {"ZEImageShift", 3, "False"}, {"ZEWaitMode", 6, nullptr}, {"ZEOffset", 2, "False"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    const OptionKeywordEntry* entry = find(list, c.keyword);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->pairs.size(), c.pairs);
    if (c.first != nullptr) {
      EXPECT_EQ(entry->pairs.front().second, c.first);
    }
  }
  EXPECT_EQ(values(*find(list, "InputSlot")).back(), "RollFeeder");
  // Repeated choice keywords are kept as separate pairs rather than merged.
  EXPECT_EQ(values(*find(list, "ZEImageShift")), (std::vector<std::string>{"False", "True", "False"}));
  const std::vector<std::string> staple = values(*find(list, "ZEStaple"));
  EXPECT_EQ(staple[2], "1Staple(Right)");
  EXPECT_EQ(staple[3], "2StapleWide");
  // Prepunched flags carry choice keywords but no option keyword.
  EXPECT_EQ(find(list, "ZEMediaPrepunchedTray1"), nullptr);
}

TEST(OptionKeywordsTest, PanelAnswerIsTheSameForAnyPpd) {
  testing::PanelHarness english;
  testing::PanelHarness japanese("trovix4410-ja.ppd");
  ASSERT_TRUE(english.create());
  ASSERT_TRUE(japanese.create());
  const std::vector<std::string> keys = english.panel->supportedPPDOptionKeys();
  ASSERT_EQ(keys.size(), 61u);
  EXPECT_EQ(keys, english.panel->supportedPPDOptionKeys());
  EXPECT_EQ(keys, japanese.panel->supportedPPDOptionKeys());
  EXPECT_EQ(keys.front(), "PageSize");
  EXPECT_EQ(keys.back(), "ZEOffset");
}

TEST(OptionKeywordsTest, ChoiceRule) {
  EnumFeatureDescriptor d{};
  // Only the first three slots count: slot 1 has no choice keyword and is skipped, and slot 3 lies
  // beyond choiceCount, so the entry holds A twice.
  d.choiceCount = 3;
  d.choices[0].ppdChoice = "A";
  d.choices[1].ppdChoice = nullptr;
  d.choices[2].ppdChoice = "A";
  d.choices[3].ppdChoice = "BeyondCount";
  OptionKeywordList list;
  appendChoiceOptionKeywords("Opt", d, list);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(values(list[0]), (std::vector<std::string>{"A", "A"}));

  appendChoiceOptionKeywords(nullptr, d, list);  // no option keyword
  EnumFeatureDescriptor bare{};
  bare.choiceCount = 2;
  appendChoiceOptionKeywords("Bare", bare, list);  // no choice keyword
  // Neither call adds an entry, because a descriptor needs both an option keyword and at least one
  // choice keyword, so the list still holds only Opt.
  EXPECT_EQ(list.size(), 1u);
}

template <typename Descriptor>
void checkNumberRule() {
  struct Case {
    const char* name;
    const char* keyword;
    std::vector<int> filled;  // preset slots given, by index
    std::size_t pairs;        // 0: no entry
  };
  std::vector<int> all;
  for (int i = 0; i < static_cast<int>(kMaxPresets); ++i) all.push_back(i);
  const Case cases[] = {
      {"one preset", "Num", {0}, 0},
      {"two presets", "Num", {0, 1}, 2},
      {"every slot", "Num", all, kMaxPresets},
      {"gap after two", "Num", {0, 1, 3, 4}, 2},
      {"gap in second", "Num", {0, 2}, 0},
      {"no keyword", nullptr, {0, 1}, 0},
  };
  // Static so the preset pointers stay valid; each filled slot i holds the text of i*10, so slot 1
  // reads 10 as the check below expects.
  static char texts[kMaxPresets][8];
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Descriptor d{};
    d.ppdKeyword = c.keyword;
    for (int i : c.filled) {
      std::snprintf(texts[i], sizeof texts[i], "%d", i * 10);
      d.presets[i] = texts[i];
    }
    if (std::string(c.name) == "gap after two") d.presets[2] = "";  // empty ends the list too
    OptionKeywordList list;
    appendNumericOptionKeywords(d, list);
    // Presets are read up to the first missing or empty slot, and an entry needs at least two of
    // them: {0, 2} stops after slot 0, so it gets none.
    if (c.pairs == 0) {
      EXPECT_TRUE(list.empty());
      continue;
    }
    ASSERT_EQ(list.size(), 1u);
    ASSERT_EQ(list[0].pairs.size(), c.pairs);
    EXPECT_EQ(list[0].pairs[1], std::make_pair(std::string("Num"), std::string("10")));
  }
}

TEST(OptionKeywordsTest, NumberRuleForBothKinds) {
  checkNumberRule<IntFeatureDescriptor>();
  checkNumberRule<SignedIntFeatureDescriptor>();
}

}  // namespace
}  // namespace trovix
