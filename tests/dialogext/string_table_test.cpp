/*
 * Checks the generated string table and localizedString, which answers a char32_t text by language
 * index and row. text and symbolicId turn a cell into UTF-8 through MultiFormString, and
 * allLanguages gathers one row's nine texts. The tests pin a few known rows, the shape of every
 * row and the lookup's answers for unknown languages and rows outside the table. They also check
 * that descriptor labels, choices and first two display units name rows with nine texts, and that
 * the summary has the expected English, CJK and shared Chinese texts.
 */
#include "dialogext/string_table.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "dialogext/text_forms.h"
#include "settings/descriptors.h"
#include "settings/paper.h"

namespace trovix {
namespace {

// Nine language columns, with index 0 for English.
constexpr std::uint32_t kLanguages = 9;

std::string text(std::uint32_t language, std::int64_t row) {
  // A null UTF-8 form is taken as the empty text.
  MultiFormString form(localizedString(language, row));
  return form.utf8() ? form.utf8() : "";
}

std::string symbolicId(std::size_t row) {
  // Reads the id column straight from kStringTable rather than through localizedString.
  MultiFormString form(kStringTable[row].texts[kSymbolicIdColumn]);
  return form.utf8() ? form.utf8() : "";
}

// Texts of a row, in language-index order (English, Japanese, German,
// French, Italian, Spanish, Traditional Chinese, Simplified Chinese, Korean).
std::vector<std::string> allLanguages(std::int64_t row) {
  std::vector<std::string> texts;
  for (std::uint32_t language = 0; language < kLanguages; ++language) texts.push_back(text(language, row));
  return texts;
}

TEST(StringTableTest, FixedRows) {
  EXPECT_EQ(symbolicId(1), "L10N_LBL_LANGUAGECODE");
  EXPECT_EQ(allLanguages(1), (std::vector<std::string>{"0x0409", "0x0411", "0x0407", "0x040C", "0x0410",
                                                       "0x040A", "0x7C04", "0x0004", "0x0412"}));
  EXPECT_EQ(symbolicId(2), "L10N_OPT_LANGUAGE_NATIVE");
  EXPECT_EQ(allLanguages(2), (std::vector<std::string>{"English", "日本語", "Deutsch", "Français", "Italiano",
                                                       "Español", "中國傳統", "简体中文", "한국어"}));
  EXPECT_EQ(symbolicId(608), "L10N_CUSTOMPAPER_LBL_UNITINCH");
  EXPECT_EQ(allLanguages(608), (std::vector<std::string>{"inch", "インチ", "Zoll", "Pouces", "Pollici",
                                                         "Pulgadas", "英吋", "英寸", "인치"}));
  EXPECT_EQ(symbolicId(802), "L10N_CUSTOMPAPER_LBL_UNITCM");
  EXPECT_EQ(allLanguages(802), std::vector<std::string>(kLanguages, "cm"));
  EXPECT_EQ(symbolicId(12), "L10N_LBL_INPUTSLOT");
  EXPECT_EQ(symbolicId(274), "L10N_OPT_INPUTSLOT_AUTO");
}

TEST(StringTableTest, EveryRowButTheLastHasAnIdAndNineTexts) {
  std::set<std::string> ids;
  // Every row but the last needs an id starting with L10N_, unique over the table, and no null or
  // empty cell in any column.
  for (std::size_t row = 0; row + 1 < kStringTableRowCount; ++row) {
    SCOPED_TRACE(row);
    const std::string id = symbolicId(row);
    EXPECT_EQ(id.rfind("L10N_", 0), 0u) << id;
    EXPECT_TRUE(ids.insert(id).second) << id;
    for (std::size_t column = 0; column < kStringTableColumnCount; ++column) {
      ASSERT_NE(kStringTable[row].texts[column], nullptr);
      EXPECT_NE(kStringTable[row].texts[column][0], U'\0');
    }
  }
  // The last row's cells are all null pointers, not empty strings.
  for (const char32_t* cell : kStringTable[kStringTableRowCount - 1].texts) EXPECT_EQ(cell, nullptr);
}

TEST(StringTableTest, LookUpByLanguageAndRow) {
  struct Case {
    std::uint32_t language;
    std::int64_t row;
    const char* text;
  };
  // Languages 9 and 0xFFFFFFFF fall back to English; a negative row, the last row 1309, the row
  // after it and both int64 extremes all give a non-null empty text.
  const Case cases[] = {
      {0, 608, "inch"},  {1, 608, "インチ"},   {2, 608, "Zoll"},    {3, 608, "Pouces"},
      {4, 608, "Pollici"}, {5, 608, "Pulgadas"}, {6, 608, "英吋"},  {7, 608, "英寸"},
      {8, 608, "인치"},  {9, 608, "inch"},     {0xFFFFFFFF, 2, "English"},
      {2, 2, "Deutsch"}, {4, 1, "0x0410"},
      // Outside the table, and the last row: the empty text in any language.
      {0, -2, ""}, {0, -1, ""}, {3, 1309, ""}, {0, 1310, ""}, {1, INT64_MAX, ""}, {1, INT64_MIN, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.language) + ", " + std::to_string(c.row));
    const char32_t* found = localizedString(c.language, c.row);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(text(c.language, c.row), c.text);
  }
}

void expectLabelled(std::int64_t labelId, const std::string& what) {
  // A negative id means the item has no label and is skipped.
  if (labelId < 0) return;  // no label
  SCOPED_TRACE(what + " label " + std::to_string(labelId));
  // A label must lie before the last row, which holds no texts.
  ASSERT_LT(labelId, static_cast<std::int64_t>(kStringTableRowCount) - 1);
  for (std::uint32_t language = 0; language < kLanguages; ++language) {
    // Checking only the first character is enough to show the text is not empty.
    EXPECT_NE(*localizedString(language, labelId), U'\0') << "language " << language;
  }
}

void expectDescriptorLabelled(const FeatureDescriptor& d, const std::string& name) {
  expectLabelled(d.labelId, name);
  // Enum descriptors also need every choice labelled.
  if (const EnumFeatureDescriptor* e = asEnum(d)) {
    for (std::uint32_t i = 0; i < e->choiceCount; ++i) {
      expectLabelled(e->choices[i].labelId, name + " choice " + std::to_string(i));
    }
  }
  // Integer and signed integer descriptors check at most their first two display units; any other
  // kind yields null and is skipped.
  auto units = [&](const auto* n) {
    if (n == nullptr) return;
    for (std::uint32_t i = 0; i < n->displayUnitCount && i < 2; ++i) {
      expectLabelled(n->displayUnits[i].labelId, name + " unit " + std::to_string(i));
    }
  };
  units(asInt(d));
  units(asSignedInt(d));
}

TEST(StringTableTest, EveryDescriptorLabelHasNineTexts) {
  for (std::size_t i = 0; i < kFeatureCount; ++i) {
    expectDescriptorLabelled(descriptorOf(i), "feature " + std::to_string(i));
  }
  // Descriptors that are not reached by index through descriptorOf, checked the same way.
  const FeatureDescriptor* others[] = {
      &OpMultiFolderDescriptor, &OpStackerDescriptor, &OpSaddleStitcherDescriptor,
      &OpCreasingUnitDescriptor, &OpTrimUnitDescriptor, &OpSquareFoldUnitDescriptor,
      &OpBinderDescriptor, &OpLargePostInserterDescriptor, &OpPaperSourcesDescriptor,
      &OpEnvelopeUnitDescriptor, &OpThirdPartyFinisherDescriptor, &OpStaplerDescriptor,
      &OpPunchUnitDescriptor, &OpPostInserterDescriptor, &OpSaddleUnitDescriptor,
      &OpMultiHolePunchDescriptor, &OpRingBinderDescriptor, &PlainBooleanDescriptor,
      &OffsetDescriptor, &PageExceptionPrintTypeDescriptor, &PageExceptionTrayDescriptor,
      &PageExceptionSheetCountDescriptor, &PageExceptionPunchDescriptor,
      &PageExceptionStapleDescriptor, &PageExceptionStaplingDescriptor,
      &PageExceptionPaperNameDescriptor, &TabPageCurrentPageDescriptor, &TabPageModeDescriptor,
      &TabPageInsertDescriptor, &TabPageInsertionsDescriptor, &TabPageTabTypeDescriptor,
      &TabPageTextDescriptor, &TabPagePositionDescriptor, &TabPageExtraTextDescriptor,
      &LanguageVersionDescriptor, &MeasureUnitDescriptor, &WeightUnitDescriptor,
      &KeychainUseDescriptor, &SnmpVersionDescriptor, &SnmpReadCommunityDescriptor,
      &SnmpV3ReadUserAuthDescriptor, &SnmpV3ReadUserPrivDescriptor, &SnmpV3ContextNameDescriptor,
      &SnmpV3ReadUserNameDescriptor, &SnmpV3SecurityLevelDescriptor,
  };
  for (std::size_t i = 0; i < std::size(others); ++i) {
    expectDescriptorLabelled(*others[i], "other descriptor " + std::to_string(i));
  }
}

// Holds the descriptor by reference, with the English title and default text the summary is
// expected to show.
struct SummaryPair {
  const EnumFeatureDescriptor& descriptor;
  const char* title;
  const char* defaultValue;
};

// The features that the dialog's summary shows, with their English title and
// the text of their default choice.
const SummaryPair kSummaryPairs[] = {
    {LayoutDescriptor, "Imposition", "Off"},
    {BindingDescriptor, "Binding Position", "Left Bind"},
    {NUpCountDescriptor, "Combination", "Off"},
    {TargetPaperSizeDescriptor, "Paper Size", "Default"},
    {OutputBinDescriptor, "Output Tray", "Auto"},
    {StapleDescriptor, "Staple", "Off"},
    {PunchDescriptor, "Punch", "Off"},
    {PrintedSideFirstDescriptor, "Printed Side for Top Sheet", "Outside"},
    {PrintedSideLastDescriptor, "Printed Side for Last Sheet", "Inside"},
    {CollateDescriptor, "Sort/Group", "Sort"},
    {FoldDescriptor, "Fold", "Off"},
    {FoldDirectionDescriptor, "Folding Direction", "Inside"},
    {StitchDescriptor, "Fold and Staple", "Off"},
    {SquareFoldStrengthDescriptor, "Spine Corner Forming Strength", "Normal"},
    {MediaTypeAutoDescriptor, "Type", "No Setting"},
    {MediaWeightAutoDescriptor, "Weight", "No Setting"},
    {MediaColorAutoDescriptor, "Color", "No Setting"},
    {PIFrontCoverTrayDescriptor, "PI Front Cover Tray", "Off"},
    {FrontCoverTrayDescriptor, "Front Cover Tray", "Off"},
    {BackCoverTrayDescriptor, "Back Cover Tray", "Off"},
    {PIBackCoverTrayDescriptor, "PI Back Cover Tray", "Off"},
    {PerfectBindModeDescriptor, "Cover Print Mode", "Off"},
    {PerfectBindTrayDescriptor, "Cover Tray", "Tray 1"},
    {PerfectBindCreaseDescriptor, "Cover Crease", "Off"},
    {ResolutionDescriptor, "Resolution", "1200 dpi"},
    {ScreenDotDescriptor, "Dot Shape", "Round"},
    {ScreenFreqDescriptor, "Screen Frequency", "120 lpi"},
    {ScreenAngleDescriptor, "Screen Angle", "45.0\u00B0"},
    {PrintQualityDescriptor, "Print Quality", "Normal"},
    {ImageDensityDescriptor, "Image Density Selection", "Standard"},
    {SmoothingDescriptor, "Smoothing", "Off"},
    {ThinningDescriptor, "Fine Line Precision", "Off"},
    {ThinObjectDescriptor, "Object", "Text"},
    {ImageShiftTypeDescriptor, "Image Shift Type", "Off"},
    {PrintPositionDescriptor, "Image Position", "Center"},
    {DateStampDescriptor, "Date/Time", "Off"},
    {BackPatternDescriptor, "Back Pattern", "Cherry Blossoms"},
    {PatternIndexDescriptor, "Preset Stamp", "Copy"},
    {WaitModeDescriptor, "Print Mode", "Print"},
};

TEST(StringTableTest, SummaryTextsInEnglish) {
  // The title is the text of the descriptor's label and the default is the text of choice
  // defaultChoice, which must lie below choiceCount.
  for (const SummaryPair& pair : kSummaryPairs) {
    SCOPED_TRACE(pair.title);
    const EnumFeatureDescriptor& d = pair.descriptor;
    EXPECT_EQ(text(0, d.labelId), pair.title);
    ASSERT_LT(d.defaultChoice, d.choiceCount);
    EXPECT_EQ(text(0, d.choices[d.defaultChoice].labelId), pair.defaultValue);
  }
  // Two non-default choices pin further rows: Layout's choice 2 and TargetPaperSize's choice 36.
  EXPECT_EQ(text(0, LayoutDescriptor.choices[2].labelId), "Booklet");
  EXPECT_EQ(text(0, TargetPaperSizeDescriptor.choices[36].labelId), "16K");
}

TEST(StringTableTest, SummaryTitlesInCjkAreNotAscii) {
  for (const SummaryPair& pair : kSummaryPairs) {
    // Languages 1, 6, 7 and 8 are Japanese, both Chinese and Korean in the order listed above;
    // each title there must hold at least one byte of 0x80 or more.
    for (std::uint32_t language : {1u, 6u, 7u, 8u}) {
      SCOPED_TRACE(std::string(pair.title) + ", language " + std::to_string(language));
      const std::string title = text(language, pair.descriptor.labelId);
      bool ascii = true;
      for (unsigned char c : title) ascii = ascii && c < 0x80;
      EXPECT_FALSE(ascii) << title;
    }
  }
}

// Different rows may share a Chinese text: the Staple and Stitch titles match in both Chinese
// columns and the front cover tray matches the perfect bind tray in Simplified Chinese, while
// English keeps them apart.
TEST(StringTableTest, EqualChineseTitles) {
  for (std::uint32_t language : {6u, 7u}) {
    SCOPED_TRACE(language);
    EXPECT_EQ(text(language, StapleDescriptor.labelId), text(language, StitchDescriptor.labelId));
  }
  EXPECT_EQ(text(7, FrontCoverTrayDescriptor.labelId), text(7, PerfectBindTrayDescriptor.labelId));
  // The English titles differ.
  EXPECT_NE(text(0, StapleDescriptor.labelId), text(0, StitchDescriptor.labelId));
}

TEST(StringTableTest, A4IsA4InEveryLanguage) {
  // A4 keeps the same text in all nine languages.
  const std::int64_t label = PageSizeDescriptor.choices[kSizeA4].labelId;
  EXPECT_EQ(allLanguages(label), std::vector<std::string>(kLanguages, "A4"));
}

}  // namespace
}  // namespace trovix
