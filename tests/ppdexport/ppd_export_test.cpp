/*
 * Checks collectPpdOverrides, which turns a PdCoreData record into keyword and choice pairs.
 * Without a changed-field list it emits every option in feature order. With a list it emits only
 * the listed features that have both an emitter and a keyword, still in feature order and once
 * each. The fixture gives each test a fresh copy of the default record, and its helpers run the
 * export with or without a list or look up one keyword's choice. Table-driven cases store raw
 * field values and compare the exported choices, covering fallbacks, the derived options (full
 * bleed, staple side, offset) and random bytes. The last three tests call the ppd_variant helpers
 * directly on hand-built descriptors.
 */
#include "ppdexport/ppd_export.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "settings/default_record.h"

namespace trovix {
namespace {

using Pairs = PpdOptionPairs;

// Every pair of the default record, in export order.
const Pairs kDefaultPairs = {
    {"ZELayout", "None"},
    {"ZEDuplex", "True"},
    {"ZEBinding", "LeftBinding"},
    {"ZENup", "None"},
    {"ZETargetPaperSize", "None"},
    {"ZEScaleToFit", "False"},
    {"ZEFullBleed", "False"},
    {"ZERotate180", "False"},
    {"OutputBin", "Auto"},
    {"ZEStaple", "None"},
    {"ZEPunch", "None"},
    {"ZERingBindMode", "False"},
    {"ZERingBindFrontFace", "Outside"},
    {"ZERingBindBackFace", "Inside"},
    {"ZEOutputOrder", "FaceDown"},
    {"ZENto1", "False"},
    {"ZECollate", "Sort"},
    {"ZEPile", "False"},
    {"ZEThirdPartyFinisherMode", "False"},
    {"ZEFoldMode", "None"},
    {"ZEFoldDirection", "Inside"},
    {"ZEFoldStitch", "None"},
    {"ZEFoldTrim", "False"},
    {"ZESquareFold", "False"},
    {"ZESquareFoldStrength", "Normal"},
    {"ZEMediaType", "NoSet"},
    {"ZEMediaWeight", "NoSet"},
    {"ZEMediaColor", "NoSet"},
    {"ZEMediaPrepunched", "False"},
    {"ZEPIFrontCoverTray", "None"},
    {"ZEFrontCoverTray", "None"},
    {"ZEFrontCoverPrinted", "False"},
    {"ZEBackCoverTray", "None"},
    {"ZEBackCoverPrinted", "False"},
    {"ZEPIBackCoverTray", "None"},
    {"ZEPerfectBindMode", "None"},
    {"ZEPerfectBindTrim", "False"},
    {"ZEPerfectBindDuplex", "False"},
    {"ZEPerfectBindTray", "Tray1"},
    {"ZEPerfectBindCrease", "None"},
    {"Resolution", "1200dpi"},
    {"ZEScreenDot", "Round"},
    {"ZEScreenFreq", "120"},
    {"ZEScreenAngle", "45.0"},
    {"ZEPrintQuality", "Normal"},
    {"ZEImageDensity", "Normal"},
    {"ZESmoothing", "None"},
    {"ZEThinning", "None"},
    {"ZEThinObject", "Text"},
    {"ZEUseCIEColor", "False"},
    {"ZEImageShift", "False"},
    {"ZEPrintPosition", "Middle"},
    {"ZEDateStamp", "None"},
    {"ZEJimonMode", "Off"},
    {"ZEJimonBackPattern", "Pattern1"},
    {"ZEJimonPatternIndex", "Pattern1"},
    {"ZETandem", "None"},
    {"ZEWaitMode", "None"},
    {"ZEOffset", "False"},
};

// Drops the choices so a test can compare only which options came out and in what order, as after
// random bytes, where the choices vary.
std::vector<std::string> keywordsOf(const Pairs& pairs) {
  std::vector<std::string> keywords;
  for (const auto& p : pairs) keywords.push_back(p.keyword);
  return keywords;
}

// Each TEST_F gets its own record_ copied from defaultCoreData(), so stores into it never touch
// the shared default. ChoiceValuesAndTheirDefaults calls SetUp again between cases to restart from
// the defaults.
class PpdExportTest : public ::testing::Test {
 protected:
  void SetUp() override { record_ = std::make_unique<PdCoreData>(defaultCoreData()); }

  // Passes no list, so every option is exported. The vector starts empty here;
  // PairsFromAnEarlierCallAreDiscarded shows the export also clears a non-empty one.
  Pairs exportAll() const {
    Pairs pairs;
    collectPpdOverrides(*record_, pairs);
    return pairs;
  }
  // The list is filled in the order given, but the export still emits in feature order and once
  // per option.
  Pairs exportListed(std::initializer_list<FeatureId> ids) const {
    ChangedFieldList list;
    for (FeatureId id : ids) list.append(id);
    Pairs pairs;
    collectPpdOverrides(*record_, pairs, &list);
    return pairs;
  }
  // The choice exported for `keyword` without a list; "" when none.
  std::string choiceFor(const std::string& keyword) const {
    // Runs a whole export on each lookup, so the result reflects the record's current bytes. The
    // first pair with a matching keyword wins.
    for (const auto& p : exportAll()) {
      if (p.keyword == keyword) return p.choice;
    }
    // Exported choices are never empty (see EveryRecordExportsTheSameKeywordsWithoutAList), so ""
    // can only mean the keyword was not exported.
    return "";
  }

  // SetUp replaces this wholesale. Tests write typed fields or raw bytes through it.
  std::unique_ptr<PdCoreData> record_;
};

// Pins the exact order and default choice of all 59 options, so a reordered feature table or a
// changed default fails here.
TEST_F(PpdExportTest, DefaultRecordExportsEveryOptionInFeatureOrder) {
  EXPECT_EQ(exportAll(), kDefaultPairs);
}

TEST_F(PpdExportTest, EveryRecordExportsTheSameKeywordsWithoutAList) {
  // Whatever the bytes (out-of-range choices, texts without terminator,
  // garbage blobs), the same options come out, and the export stays inside
  // the record.
  const std::vector<std::string> expected = keywordsOf(kDefaultPairs);
  // The fixed seed keeps the random rounds reproducible. Round 0 instead sets every byte to 0xFF,
  // which puts each one-byte field at its maximum and leaves texts with no zero byte.
  std::mt19937 rng(4410);
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    // Writes all kRecordSize bytes through the raw view, bypassing the typed fields.
    unsigned char* bytes = record_->bytes();
    for (std::size_t i = 0; i < kRecordSize; ++i) {
      bytes[i] = round == 0 ? 0xFF : static_cast<unsigned char>(rng());
    }
    const Pairs pairs = exportAll();
    // Only the keyword sequence is compared. A value outside a list must fall back to some choice
    // rather than drop an option or add one.
    EXPECT_EQ(keywordsOf(pairs), expected);
    // A non-empty choice on every pair shows each garbage value resolved to a keyword.
    for (const auto& p : pairs) EXPECT_FALSE(p.choice.empty()) << p.keyword;
  }
}

TEST_F(PpdExportTest, PairsFromAnEarlierCallAreDiscarded) {
  // The export replaces the vector's contents rather than appending. An empty list yields no pairs
  // at all, not the full set.
  Pairs pairs = {{"Stale", "Pair"}};
  ChangedFieldList empty;
  collectPpdOverrides(*record_, pairs, &empty);
  EXPECT_TRUE(pairs.empty());

  pairs = {{"Stale", "Pair"}};
  // Without a list the stale pair is gone and exactly the default export remains.
  collectPpdOverrides(*record_, pairs);
  EXPECT_EQ(pairs, kDefaultPairs);
}

// Each case starts from a stale pair and the default record, so an expected {} shows both that the
// listed features produce nothing and that the stale pair was still cleared.
TEST_F(PpdExportTest, ChangedFieldListSelectsFeatures) {
  using F = FeatureId;
  struct Case {
    const char* what;
    std::vector<FeatureId> listed;
    Pairs expected;
  };
  // Either offset flag selects the single ZEOffset option, while the offset counts do not. Listing
  // PageSize and TargetPaperSize does not bring in ZEFullBleed, even though its value depends on
  // both. Features with no emitter or no keyword, and ids at or past kFeatureCount, have no
  // effect.
  const Case kCases[] = {
      {"offset pages alone gives the offset option", {F::OffsetPages}, {{"ZEOffset", "False"}}},
      {"offset copies alone gives the offset option", {F::OffsetCopies}, {{"ZEOffset", "False"}}},
      {"both offset flags twice give one pair",
       {F::OffsetCopies, F::OffsetPages, F::OffsetPages, F::OffsetCopies},
       {{"ZEOffset", "False"}}},
      {"offset counts do not count", {F::OffsetCopiesCount, F::OffsetPagesCount}, {}},
      {"feature order, not list order",
       {F::WaitMode, F::Resolution},
       {{"Resolution", "1200dpi"}, {"ZEWaitMode", "None"}}},
      {"a field listed three times gives one pair",
       {F::WaitMode, F::WaitMode, F::WaitMode},
       {{"ZEWaitMode", "None"}}},
      {"media in feature order",
       {F::MediaPrepunchedAuto, F::MediaTypeAuto},
       {{"ZEMediaType", "NoSet"}, {"ZEMediaPrepunched", "False"}}},
      {"covers in feature order",
       {F::PerfectBindTray, F::FrontCoverTray},
       {{"ZEFrontCoverTray", "None"}, {"ZEPerfectBindTray", "Tray1"}}},
      {"page size and target without full bleed",
       {F::PageSize, F::TargetPaperSize},
       {{"ZETargetPaperSize", "None"}}},
      {"binding without staple", {F::Binding}, {{"ZEBinding", "LeftBinding"}}},
      {"features without an emitter",
       {F::PageSize, F::InputSlot, F::PageSizeName, F::TargetPaperSizeName, F::ChapterPages,
        F::PageSpecificTrays, F::Tab1FontName, F::PageSpecificForms, F::SendEMailAddress,
        F::WaitModePassword, F::PdfPassword, F::RelayServerSettings, F::RelayServerScreenId},
       {}},
      {"features without a keyword",
       {F::Gutter,
        F::Zoom,
        F::NumCopies,
        F::FeedDir,
        F::Slit,
        F::Crease,
        F::CreasePosition1Value,
        F::MediaTypeTray3,
        F::MediaPrepunchedRollFeeder,
        F::HeaderPage,
        F::FrontCoverMediaType,
        F::ChapterMode,
        F::Tab1TextPosition,
        F::JobForm,
        F::Prepend,
        F::Append,
        F::HorizontalShift,
        F::InputSlotPaperName,
        F::ToneCurve,
        F::OtherToneCurve},
       {}},
      {"identities outside the table match nothing",
       {static_cast<FeatureId>(kFeatureCount), static_cast<FeatureId>(0xFFFF)},
       {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    ChangedFieldList list;
    for (FeatureId id : c.listed) list.append(id);
    Pairs pairs = {{"Stale", "Pair"}};
    collectPpdOverrides(*record_, pairs, &list);
    EXPECT_EQ(pairs, c.expected);
  }
}

// Cases pair an in-range value with its keyword, and a value just past a list with the
// descriptor's default. For example, OutputBin 14 exports ThirdPartyFinisher while 15 falls back
// to Auto, and MediaTypeAuto 255 gives NoSet.
TEST_F(PpdExportTest, ChoiceValuesAndTheirDefaults) {
  struct Case {
    const char* keyword;
    // A captureless lambda converts to this plain function pointer, so one table can hold stores
    // to fields of different types.
    void (*store)(PdCoreData&);
    const char* choice;
  };
  const Case kCases[] = {
      {"ZEDuplex", [](PdCoreData& r) { r.Duplex = 0; }, "False"},
      {"ZEDuplex", [](PdCoreData& r) { r.Duplex = 9; }, "True"},
      {"ZELayout", [](PdCoreData& r) { r.Layout = 10; }, "None"},
      {"ZELayout", [](PdCoreData& r) { r.Layout = 9; }, "2RepeatReverseBottom"},
      {"OutputBin", [](PdCoreData& r) { r.OutputBin = 14; }, "ThirdPartyFinisher"},
      {"OutputBin", [](PdCoreData& r) { r.OutputBin = 15; }, "Auto"},
      {"ZERingBindFrontFace", [](PdCoreData& r) { r.PrintedSideFirst = 2; }, "Outside"},
      {"ZESquareFoldStrength", [](PdCoreData& r) { r.SquareFoldStrength = 5; }, "Normal"},
      {"ZETargetPaperSize", [](PdCoreData& r) { r.TargetPaperSize = 36; }, "16K"},
      {"ZETargetPaperSize", [](PdCoreData& r) { r.TargetPaperSize = 37; }, "None"},
      {"ZEMediaType", [](PdCoreData& r) { r.MediaTypeAuto = 9; }, "Embossed"},
      {"ZEMediaType", [](PdCoreData& r) { r.MediaTypeAuto = 255; }, "NoSet"},
      {"ZEMediaWeight", [](PdCoreData& r) { r.MediaWeightAuto = 10; }, "Thick7"},
      {"ZEMediaColor", [](PdCoreData& r) { r.MediaColorAuto = 7; }, "NoSet"},
      {"ZEMediaPrepunched", [](PdCoreData& r) { r.MediaPrepunchedAuto = 2; }, "False"},
      {"ZEPerfectBindTray", [](PdCoreData& r) { r.PerfectBindTray = 17; }, "PBTray"},
      {"ZEPerfectBindTray", [](PdCoreData& r) { r.PerfectBindTray = 18; }, "Tray1"},
      {"ZEPerfectBindMode", [](PdCoreData& r) { r.PerfectBindMode = 2; }, "1in1P"},
      {"ZEFrontCoverTray", [](PdCoreData& r) { r.FrontCoverTray = 12; }, "RollFeeder"},
      {"ZEBackCoverTray", [](PdCoreData& r) { r.BackCoverTray = 13; }, "None"},
      {"Resolution", [](PdCoreData& r) { r.Resolution = 255; }, "1200dpi"},
      {"ZEScreenFreq", [](PdCoreData& r) { r.ScreenFreq = 27; }, "120"},
      {"ZEScreenAngle", [](PdCoreData& r) { r.ScreenAngle = 23; }, "172.5"},
      {"ZEWaitMode", [](PdCoreData& r) { r.WaitMode = 5; }, "None"},
      {"ZEWaitMode", [](PdCoreData& r) { r.WaitMode = 2; }, "Proof1stSheet"},
      {"ZEImageShift", [](PdCoreData& r) { r.ImageShiftType = 2; }, "False"},
      {"ZEImageShift", [](PdCoreData& r) { r.ImageShiftType = 1; }, "True"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.keyword);
    // Replaces record_ with a fresh default copy, so one case's store cannot leak into the next.
    SetUp();
    c.store(*record_);
    EXPECT_EQ(choiceFor(c.keyword), c.choice);
  }
}

// ZEFullBleed is derived. Certain page or target sizes force it to False or True, a target of 0
// defers to the page size, and only an ordinary page with an ordinary or Auto target exports the
// stored FullBleed. A stored value outside 0..1, such as 7, gives the default False.
TEST_F(PpdExportTest, FullBleedForcedByPageAndTargetSizes) {
  struct Case {
    int pageSize, targetPaperSize, stored;
    const char* choice;
  };
  const Case kCases[] = {
      {1, 8, 1, "False"},    // SRA3 target
      {21, 37, 0, "True"},   // custom target
      {1, 33, 0, "True"},    // tab target
      {21, 22, 1, "False"},  // wide page, wide target
      {1, 22, 0, "True"},    // ordinary page, wide target
      {7, 0, 1, "False"},    // Auto, SRA3 page
      {25, 0, 1, "False"},   // Auto, wide page
      {32, 0, 0, "True"},    // Auto, tab page
      {36, 0, 0, "True"},    // Auto, custom page
      {1, 0, 1, "True"},     // Auto, ordinary page: the stored choice
      {1, 0, 0, "False"},    // the stored choice again
      {1, 0, 7, "False"},    // stored value out of range: default choice
      {21, 2, 0, "True"},    // wide page, ordinary target
      {1, 2, 1, "True"},     // ordinary page and target: the stored choice
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.pageSize << "/" << c.targetPaperSize << "/" << c.stored);
    record_->PageSize = static_cast<std::uint8_t>(c.pageSize);
    record_->TargetPaperSize = static_cast<std::uint8_t>(c.targetPaperSize);
    record_->FullBleed = static_cast<std::uint8_t>(c.stored);
    EXPECT_EQ(choiceFor("ZEFullBleed"), c.choice);
  }
}

// For staple 3 the side follows Binding: Right only when binding is 1, and Left for 0, 2 or an
// out-of-range 9. Staples 1 and 2 have fixed sides. Staple 7 lies outside the list and exports the
// default None, as 0 does.
TEST_F(PpdExportTest, OneStapleFollowsTheBinding) {
  struct Case {
    int staple, binding;
    const char* choice;
  };
  const Case kCases[] = {
      {3, 1, "1Staple(Right)"}, {3, 0, "1Staple(Left)"}, {3, 2, "1Staple(Left)"},
      {3, 9, "1Staple(Left)"},  {1, 1, "1Staple(Left)"}, {2, 0, "1Staple(Right)"},
      {4, 1, "2StapleWide"},    {6, 0, "2StapleNarrow"}, {7, 1, "None"},
      {0, 1, "None"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.staple << "/" << c.binding);
    record_->Staple = static_cast<std::uint8_t>(c.staple);
    record_->Binding = static_cast<std::uint8_t>(c.binding);
    EXPECT_EQ(choiceFor("ZEStaple"), c.choice);
  }
}

// ZEOffset is True when either OffsetCopies or OffsetPages is nonzero (2 counts as set) and is the
// final pair of every full export.
TEST_F(PpdExportTest, OffsetOptionIsDerivedFromBothFlagsAndComesLast) {
  struct Case {
    int copies, pages;
    const char* choice;
  };
  const Case kCases[] = {{0, 0, "False"}, {1, 0, "True"}, {0, 1, "True"}, {2, 0, "True"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << c.copies << "/" << c.pages);
    record_->OffsetCopies = static_cast<std::uint8_t>(c.copies);
    record_->OffsetPages = static_cast<std::uint8_t>(c.pages);
    const Pairs pairs = exportAll();
    ASSERT_FALSE(pairs.empty());
    EXPECT_EQ(pairs.back(), (PpdOptionPair{"ZEOffset", c.choice}));
  }
  // Listed through the flag that did not change.
  record_->OffsetCopies = 1;
  record_->OffsetPages = 0;
  // The derived choice reads both flags even when only one is listed. OffsetCopies is 1, so the
  // result is True although the listed OffsetPages is 0.
  EXPECT_EQ(exportListed({FeatureId::OffsetPages}), (Pairs{{"ZEOffset", "True"}}));
}

// These fields feed no exported option, so extreme values (a negative shift, odd texts) change
// neither the full export nor a listed one.
TEST_F(PpdExportTest, InertFeaturesIgnoreTheirValues) {
  using F = FeatureId;
  record_->JobForm = 7u;
  record_->Prepend = 0u;
  record_->HorizontalShift = -25000;
  record_->Tab1TextPosition = -1;
  record_->InputSlotPaperName.assign("Plain");
  record_->ToneCurve.assign("Custom");
  record_->PerfectBindPaperName.assign("Heavy");
  EXPECT_EQ(exportAll(), kDefaultPairs);
  EXPECT_TRUE(
      exportListed({F::JobForm, F::Prepend, F::Append, F::HorizontalShift, F::Tab1TextPosition,
                    F::InputSlotPaperName, F::ToneCurve, F::PerfectBindPaperName})
          .empty());
}

// Variants on descriptors of their own: the export's rules for what the
// system's tables never exercise (presets, keywords on wide choices).
TEST(PpdVariant, NumbersSnapToTheNearestPreset) {
  // Value-initialised, so every preset slot starts null. Here presets[3] stays null and ends a
  // three-entry list.
  IntFeatureDescriptor d{};
  d.ppdUnit = 1;
  d.storageScale = 1;
  d.presets[0] = "0";
  d.presets[1] = "50";
  d.presets[2] = "100";
  struct Case {
    std::uint32_t value;
    const char* choice;
  };
  // With unit and scale 1 the value is compared directly. 75 is midway between 50 and 100 and
  // rounds up to 100, while 74 goes to 50. Anything past the last preset, up to 0xFFFFFFFF, clamps
  // to 100.
  const Case kCases[] = {{75, "100"}, {74, "50"}, {150, "100"}, {0, "0"}, {0xFFFFFFFFu, "100"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ppd_variant::numericKeyword(d, c.value), c.choice);
  }
  // A 16-bit argument snaps the same way as the 32-bit 75.
  EXPECT_EQ(ppd_variant::numericKeyword(d, std::uint16_t{75}), "100");

  // Truncated division by the storage scale; a product beyond 32 bits
  // saturates instead of wrapping.
  d.ppdUnit = 10;
  d.storageScale = 10000;
  // 74999 × 10 = 749990, which divided by 10000 truncates to 74 and is nearer 50. 75000 gives
  // exactly 75 and snaps up to 100.
  EXPECT_EQ(ppd_variant::numericKeyword(d, 74999u), "50");
  EXPECT_EQ(ppd_variant::numericKeyword(d, 75000u), "100");
  d.storageScale = 0;
  // With a zero storage scale and a product beyond 32 bits, the call still returns the top preset.
  EXPECT_EQ(ppd_variant::numericKeyword(d, 0x80000000u), "100");

  d.presets[1] = nullptr;  // a list of one entry gives nothing
  // With presets[1] cleared only "0" remains, and a one-entry list yields an empty keyword even
  // for a value that matches it exactly.
  EXPECT_EQ(ppd_variant::numericKeyword(d, 0u), "");
}

TEST(PpdVariant, SignedNumbersKeepTheirSign) {
  SignedIntFeatureDescriptor d{};
  d.ppdUnit = 10;
  d.storageScale = 10000;
  d.presets[0] = "-26";
  d.presets[1] = "-25";
  d.presets[2] = "0";
  // -25000 × 10 / 10000 is exactly -25. -25999 becomes -25.999, which truncates to -25. INT32_MIN
  // lies far below the list and clamps to the lowest preset, -26.
  EXPECT_EQ(ppd_variant::numericKeyword(d, -25000), "-25");
  EXPECT_EQ(ppd_variant::numericKeyword(d, -25999), "-25");  // truncates toward zero
  EXPECT_EQ(ppd_variant::numericKeyword(d, std::numeric_limits<std::int32_t>::min()), "-26");
}

// wideChoiceKeyword takes a 32-bit index. Any index at or past choiceCount gives the default
// choice's keyword, including 0x100, which a cast to a byte would turn into the valid index 0.
TEST(PpdVariant, WideChoiceFallsBackToTheDefault) {
  EnumFeatureDescriptor d{};
  d.ppdKeyword = "ZEForm";
  d.choiceCount = 2;
  d.defaultChoice = 1;
  d.choices[0].ppdChoice = "First";
  d.choices[1].ppdChoice = "Second";
  EXPECT_EQ(ppd_variant::wideChoiceKeyword(d, 0), "First");
  EXPECT_EQ(ppd_variant::wideChoiceKeyword(d, 2), "Second");
  EXPECT_EQ(ppd_variant::wideChoiceKeyword(d, 0xFFFFFFFFu), "Second");
  EXPECT_EQ(ppd_variant::wideChoiceKeyword(d, 0x100u), "Second");  // no truncation to a byte

  // No choices: the default slot holds no keyword.
  d.choiceCount = 0;
  // With no choices and the default slot cleared, both the 32-bit and the byte-sized lookups
  // return an empty string.
  d.defaultChoice = 0;
  d.choices[0] = FeatureChoice{};
  d.choices[1] = FeatureChoice{};
  EXPECT_EQ(ppd_variant::wideChoiceKeyword(d, 0), "");
  EXPECT_EQ(ppd_variant::choiceKeyword(d, 0), "");
}

}  // namespace
}  // namespace trovix
