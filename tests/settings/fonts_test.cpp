/*
 * Checks the resident font table and its lookup, then the language-based font choice.
 * findResidentFont returns a pointer into kResidentFonts, so the tests get a row's index by
 * pointer subtraction and check the row's style names. A match must be exact on the regular name.
 * The language tests fix the job's preferred list at the single id 0 and check which font each
 * language code selects. They also check that, in a list of ids, the first recognised id decides
 * the code.
 */
#include "settings/fonts.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trovix {
namespace {

TEST(ResidentFonts, FindsOnlyExactRegularNames) {
  const ResidentFontRow* arial = findResidentFont("ArialMT");
  ASSERT_NE(arial, nullptr);
  // Pointer subtraction from the table start gives the row index, so ArialMT must sit at row 7.
  EXPECT_EQ(arial - kResidentFonts, 7);
  EXPECT_STREQ(arial->boldName, "Arial-BoldMT");
  EXPECT_STREQ(arial->italicName, "Arial-ItalicMT");
  EXPECT_STREQ(arial->boldItalicName, "Arial-BoldItalicMT");
  EXPECT_EQ(arial->latin, 1u);

  const ResidentFontRow* ryumin = findResidentFont("Ryumin-Light");
  ASSERT_NE(ryumin, nullptr);
  EXPECT_EQ(ryumin - kResidentFonts, 0);
  EXPECT_EQ(ryumin->latin, 0u);
  EXPECT_EQ(ryumin->scriptKind, 2u);
  // A font without style variants is expected to hold empty strings, not null, in all three
  // style-name fields.
  EXPECT_STREQ(ryumin->boldName, "");
  EXPECT_STREQ(ryumin->italicName, "");
  EXPECT_STREQ(ryumin->boldItalicName, "");

  // A lowercase name, the family name alone, an empty name, a bold style name and a trailing space
  // all miss. Matching is case-sensitive and exact, and only regular names are searched.
  for (const char* name : {"arialmt", "Arial", "", "Arial-BoldMT", "ArialMT "}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(findResidentFont(name), nullptr);
  }
  EXPECT_EQ(findResidentFont(nullptr), nullptr);
}

TEST(ResidentFonts, TableRowsThatAreEasyToGetWrong) {
  // This row's display name and regular name describe different weights. The test pins both
  // exactly as stored.
  const ResidentFontRow& univers = kResidentFonts[54];
  EXPECT_EQ(std::u32string(univers.displayName), U"Univers 47 CondensedLight");
  EXPECT_STREQ(univers.regularName, "Univers-CondensedBold");
  EXPECT_STREQ(univers.boldName, "");
  EXPECT_STREQ(univers.italicName, "Univers-CondensedBoldOblique");
  EXPECT_STREQ(kResidentFonts[32].boldItalicName, "Helvetica-Condensed-BoldObl");
  EXPECT_STREQ(kResidentFonts[61].regularName, "ZapfDingbats");
  // Only the two Japanese fonts are not Latin, and every regular name is
  // found at its own row (no duplicate shadows a later row).
  for (std::size_t i = 0; i < kResidentFontCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(kResidentFonts[i].latin, i < 2 ? 0u : 1u);
    // The lookup returns the first row with a matching name, so a repeated regular name would
    // point back to an earlier row and fail here.
    EXPECT_EQ(findResidentFont(kResidentFonts[i].regularName), &kResidentFonts[i]);
  }
}

TEST(Languages, JobFilterIsEnglish) {
  EXPECT_EQ(preferredLanguages(), std::vector<std::uint32_t>{0});
  EXPECT_EQ(preferredLanguageCode(), 0u);
  // Only language 9 and language 1 are shown to select their own fonts. Every other value checked,
  // including the largest 32-bit value, falls back to ArialMT.
  EXPECT_STREQ(defaultFontName(9), "ArialMT");
  EXPECT_STREQ(defaultFontName(1), "Ryumin-Light");
  for (std::uint32_t language : {0u, 2u, 8u, 10u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(language);
    EXPECT_STREQ(defaultFontName(language), "ArialMT");
  }
}

TEST(Languages, FirstKnownPreferredLanguageDecides) {
  struct Case {
    std::vector<std::uint32_t> ids;
    std::uint32_t choice;
  };
  // In the first case 99 is not recognised and is skipped, so 12 decides before 2 is reached. An
  // empty list, like a list with no recognised id, gives code 0.
  const Case kCases[] = {
      {{99, 12, 2}, 6},  // 99 unknown, 12 (row 7) before 2
      {{1}, 0},          // English through its alternative id
      {{52}, 0},         // the list end marker is no id
      {{}, 0},          {{2}, 1}, {{13}, 7}, {{14, 2}, 8}, {{0, 2}, 0}, {{99, 98}, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::PrintToString(c.ids));
    EXPECT_EQ(preferredLanguageCode(c.ids), c.choice);
  }
}

}  // namespace
}  // namespace trovix
