/*
 * Tests the conversion of language tags to row ids of kLanguageCodeRows, the choice of a preferred
 * language code from those ids, the letter region, and the language index of a PPD. Tags are
 * matched part by part (language, script, region) against the rows, and a tag without a match adds
 * nothing, so the result can be shorter than the input. Cases are traced one by one so a failure
 * names its tag.
 */
#include "dialogext/languages.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "settings/fonts.h"
#include "tests/platform_fakes/fakes.h"

namespace trovix {
namespace {

using platform::PropValue;

// Takes the tags by value, so a braced list of literals can be passed.
std::vector<std::uint32_t> idsOf(std::vector<std::string> tags) { return languageIdsFromTags(tags); }

TEST(LanguageCodeTableTest, EveryIdOnce) {
  std::set<std::uint32_t> ids;
  for (const LanguageCodeRow& row : kLanguageCodeRows) ids.insert(row.id);
  // A set of count distinct unsigned ids whose largest is count - 1 means the ids are exactly 0 to
  // count - 1.
  EXPECT_EQ(ids.size(), kLanguageCodeRowCount);
  EXPECT_EQ(*ids.rbegin(), kLanguageCodeRowCount - 1);
}

TEST(LanguageIdsTest, OneTag) {
  struct Case {
    const char* tag;
    std::vector<std::uint32_t> ids;
  };
  const Case cases[] = {
      {"en", {1}},          {"en-US", {0}},        {"en-GB", {1}},       {"en_CA", {0}},
      {"ja-JP", {2}},       {"pt-BR", {7}},        {"fr-CA", {4}},       {"sv-FI", {46}},
      {"sv", {47}},         {"nl-BE", {9}},        {"zh-Hans", {13}},    {"zh-Hans-CN", {13}},
      {"zh-Hant", {12}},    {"zh-Hant-HK", {50}},  {"zh-Hant-TW", {12}}, {"zh-TW", {12}},
      {"zh-CN", {12}},      {"zh", {12}},          {"zh-Hans-HK", {13}}, {"zh:Hant:MO", {12}},
      {"zh_HK", {50}},      {"zh-SG", {13}},       {"sr-BA", {41}},      {"sr-Latn-BA", {41}},
      {"sr-Cyrl", {43}},    {"sr-SP", {42}},       {"vi", {51}},         {"he", {}},
      {"EN-us", {}},        {"", {}},              {"-US", {}},
      // An empty piece is an empty part, and equals a row's empty script.
      {"en-", {0}},         {"sv--FI", {46}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    EXPECT_EQ(idsOf({c.tag}), c.ids);
  }
}

TEST(LanguageIdsTest, WholeLists) {
  // The order of the input is kept, and so are repeats: "en" and "en-GB" both give 1.
  EXPECT_EQ(idsOf({"fr-CA", "en"}), (std::vector<std::uint32_t>{4, 1}));
  EXPECT_EQ(idsOf({"pt-BR", "de"}), (std::vector<std::uint32_t>{7, 3}));
  // The ids of pt-BR and de give code 2, and no ids give 0.
  EXPECT_EQ(preferredLanguageCode(idsOf({"pt-BR", "de"})), 2u);
  EXPECT_EQ(idsOf({"en", "en-GB"}), (std::vector<std::uint32_t>{1, 1}));
  // "he" and "EN" match no row and are dropped rather than replaced, leaving only the id of ko-KR.
  EXPECT_EQ(idsOf({"he", "ko-KR", "EN"}), (std::vector<std::uint32_t>{14}));
  EXPECT_TRUE(idsOf({}).empty());
  EXPECT_EQ(preferredLanguageCode(idsOf({})), 0u);
}

TEST(LanguageIdsTest, PreferenceValueShapes) {
  PropValue list = PropValue::array();
  list.append(PropValue::text("de"));
  list.append(PropValue::integer(5));  // adds nothing
  list.append(PropValue::text("ja"));
  // Only text entries of an array count; a missing value, a lone text or a dictionary gives
  // nothing.
  EXPECT_EQ(languageIdsFromPreference(list), (std::vector<std::uint32_t>{3, 2}));
  EXPECT_TRUE(languageIdsFromPreference(PropValue()).empty());
  EXPECT_TRUE(languageIdsFromPreference(PropValue::text("de")).empty());
  PropValue dict = PropValue::dictionary();
  dict.set("0", PropValue::text("de"));
  EXPECT_TRUE(languageIdsFromPreference(dict).empty());
}

TEST(LetterRegionTest, OnlyMetricIsMetric) {
  struct Case {
    std::optional<std::string> system;
    std::uint32_t letter;
  };
  const Case cases[] = {
      {"Metric", 0}, {"U.S.", 1}, {"U.K.", 1}, {"metric", 1}, {"", 1}, {std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.system.value_or("(none)"));
    EXPECT_EQ(letterRegionFrom(c.system), c.letter);
  }
}

TEST(LanguageIndexForPpdTest, OurPpdsAndLanguageVersions) {
  // In the test program the dialog's build of the preferred languages reads
  // the environment; whatever it holds, English PPDs follow it.
  const std::uint32_t userLanguage = preferredLanguageCode();
  EXPECT_EQ(languageIndexForPpd(nullptr), 0u);
  platform::fakes::FakePdeCallback english;
  ASSERT_NE(english.ppdFile(), nullptr);
  EXPECT_EQ(languageIndexForPpd(english.ppdFile()), userLanguage);
  platform::fakes::FakePdeCallback japanese("trovix4410-ja.ppd");
  ASSERT_NE(japanese.ppdFile(), nullptr);
  EXPECT_EQ(languageIndexForPpd(japanese.ppdFile()), 1u);

  struct Case {
    const char* version;
    std::uint32_t index;
  };
  // Version names match case-sensitively: "japanese" falls back to the user language, as do
  // "English", an empty name and null.
  const Case cases[] = {
      {"Japanese", 1},          {"German", 2},         {"French", 3},
      {"Italian", 4},           {"Spanish", 5},        {"TradChinese", 6},
      {"SimplChinese", 7},      {"Korean", 8},         {"English", userLanguage},
      {"english", userLanguage}, {"japanese", userLanguage}, {"Portuguese", userLanguage},
      {"", userLanguage},       {nullptr, userLanguage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.version ? c.version : "(none)");
    EXPECT_EQ(languageIndexForLanguageVersion(c.version), c.index);
  }
}

}  // namespace
}  // namespace trovix
