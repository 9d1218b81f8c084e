/*
 * Tests the PPD feature helpers. extractFeatureKeyword pulls the keyword out of a %%BeginFeature
 * line. emitPpdFeature writes a choice's code, wrapped as its flags ask. PpdDocument opens a PPD
 * and looks up choice code after options are marked. CupsOptionList parses an option string. The
 * emit and lookup tests first open the PPD under TROVIX_TEST_DATA_DIR, because the code they
 * expect comes from that file.
 */
#include "filter/ppd_features.h"

#include <gtest/gtest.h>

#include "filter/ppd_adapter.h"
#include "filter_test_util.h"

namespace trovix {
namespace {

TEST(FeatureKeywordTest, TakesTheTextAfterTheFirstStarWithANonBlank) {
  struct Case {
    std::string line;
    std::string keyword;
  };
  // The keyword starts after the first '*' that is followed by a non-blank character, so "*
  // *Duplex None" skips the lone star and "**x" keeps the second star. It stops at a space but not
  // at a newline ("Duplex\n"), and an embedded NUL is kept as an ordinary byte. A line with no
  // star, or one that ends in a star, gives an empty keyword.
  const Case kCases[] = {
      {"%%BeginFeature: *PageSize A4\n", "PageSize"},
      {"%%BeginFeature: *Duplex\n", "Duplex\n"},
      {"%%BeginFeature: * *Duplex None", "Duplex"},
      {"%%BeginFeature: Duplex", ""},
      {"*", ""},
      {"**x", "*x"},
      {std::string("*a\0b c", 6), std::string("a\0b", 3)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(extractFeatureKeyword(c.line), c.keyword);
  }
}

TEST(EmitPpdFeatureTest, WritesTheLinesTheFlagsAskFor) {
  PpdDocument ppd;
  ASSERT_TRUE(ppd.open(TROVIX_TEST_DATA_DIR "/trovix4410.ppd"));
  const std::string code = "<</Collate false>> setpagedevice\n";
  struct Case {
    std::uint32_t flags;
    std::string expected;
  };
  // Flags 0 write the bare code. kInsertedFeature adds Begin/EndFeature comments inside "mark {
  // ... } stopped cleartomark", so a PostScript error in the code is caught. kReplacedFeature adds
  // a note line and %%BeginFeature but writes no %%EndFeature.
  const Case kCases[] = {
      {0, code},
      {kInsertedFeature,
       "mark {\n%%BeginFeature: *ZECollate Group\n" + code + "%%EndFeature\n} stopped cleartomark\n"},
      {kReplacedFeature,
       "% The next feature was changed by the cups filter\n%%BeginFeature: *ZECollate Group\n" + code},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.flags);
    testing::CapturedOutput out;
    emitPpdFeature(out.stream(), "ZECollate", "Group", &ppd, c.flags);
    EXPECT_EQ(out.text(), c.expected);
  }
  // An unknown choice, an unknown keyword, or a pair the PPD gives no code for all write nothing,
  // even with kInsertedFeature set.
  for (const auto& [keyword, choice] : {std::pair{"ZECollate", "Nope"}, {"Nope", "Group"},
                                        {"ZEPunch", "2holes"}}) {
    testing::CapturedOutput out;
    emitPpdFeature(out.stream(), keyword, choice, &ppd, kInsertedFeature);
    EXPECT_EQ(out.text(), "") << keyword << " " << choice;
  }
  testing::CapturedOutput out;
  emitPpdFeature(out.stream(), "ZECollate", "Group", nullptr, kInsertedFeature);
  EXPECT_EQ(out.text(), "");
}

TEST(PpdDocumentTest, OpensOnlyReadablePpdFiles) {
  PpdDocument ppd;
  // Null, empty and missing paths all fail. After only failed opens, the document stays closed and
  // every lookup gives null.
  EXPECT_FALSE(ppd.open(nullptr));
  EXPECT_FALSE(ppd.open(""));
  EXPECT_FALSE(ppd.open(TROVIX_TEST_DATA_DIR "/no-such.ppd"));
  EXPECT_FALSE(ppd.isOpen());
  EXPECT_EQ(ppd.choiceCode("ZEDuplex", "True"), nullptr);
  ASSERT_TRUE(ppd.open(TROVIX_TEST_DATA_DIR "/trovix4410.ppd"));
  CupsOptionList options("ZEDuplex=False media=A3");
  ppd.markDefaultsAndOptions(options);
  EXPECT_STREQ(ppd.choiceCode("PageSize", "A3"), "<</PageSize [842 1191] /ImagingBBox null>> setpagedevice");
}

TEST(CupsOptionListTest, GivesTheParsedOptionsAndBoundsIndexes) {
  // Quotes keep "x y" as one value. The later b=2 replaces b=1, and a bare "c" still counts as an
  // option, which makes three in all.
  CupsOptionList options("b=1 a='x y' c b=2");
  ASSERT_EQ(options.size(), 3u);
  // The parser keeps its options sorted by name, a repeated name once.
  EXPECT_STREQ(options.name(0), "a");
  EXPECT_STREQ(options.value(0), "x y");
  EXPECT_STREQ(options.value(1), "2");
  EXPECT_STREQ(options.name(2), "c");
  // Indexes at or past size() give an empty string rather than null.
  EXPECT_STREQ(options.name(3), "");
  EXPECT_STREQ(options.value(99), "");
  EXPECT_EQ(CupsOptionList("").size(), 0u);
  // Null and empty input both parse to no options.
  EXPECT_EQ(CupsOptionList(nullptr).size(), 0u);
}

}  // namespace
}  // namespace trovix
