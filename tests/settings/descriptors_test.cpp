/*
 * Checks the static feature table and its helpers against expected values: how many descriptors of
 * each kind each index range holds, the header fields of selected features, single choice rows,
 * numeric ranges with their display units, text defaults, and the results of choiceText and
 * toOutputScale. Descriptors are reached through descriptorOf, by raw index or by FeatureId, or
 * directly by their named objects. They are narrowed with asEnum, asInt, asSignedInt or asString,
 * each of which gives null when the descriptor is of another kind. Each test loops over a local
 * case table under SCOPED_TRACE, so a failing expectation names its case, and no state is shared
 * between tests.
 */
#include "settings/descriptors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace trovix {
namespace {

// Makes null printable and comparable by content, so EXPECT_EQ on two optional C strings passes
// for null against null or for equal text, and prints both sides on failure.
std::string str(const char* text) { return text == nullptr ? "<none>" : text; }

// Gives the table index of a FeatureId, both for SCOPED_TRACE output and for the offset arithmetic
// in the emit-kind test.
std::size_t idx(FeatureId id) { return static_cast<std::size_t>(id); }

// Counts of each group of the feature table.
TEST(FeatureTable, GroupCounts) {
  // One half-open index range [first, end), the number of descriptors of each kind expected in it,
  // and the totals of choices, PPD keywords and non-empty PJL keys within it.
  struct Case {
    std::size_t first, end;
    int enums, ints, signedInts, strings;
    int choices, ppdKeywords, pjlKeys;
  };
  // The three ranges abut, so a descriptor moved across a boundary changes the expected counts of
  // two rows at once.
  const Case kCases[] = {
      {0, 64, 40, 15, 7, 2, 218, 27, 24},
      {64, 135, 69, 2, 0, 0, 448, 10, 9},
      {135, 244, 64, 22, 6, 17, 345, 23, 31},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.first);
    int enums = 0, ints = 0, signedInts = 0, strings = 0, choices = 0, ppd = 0, pjl = 0;
    for (std::size_t i = c.first; i < c.end; ++i) {
      const FeatureDescriptor& d = descriptorOf(i);
      if (const auto* e = asEnum(d)) {
        ++enums;
        // Choices are summed only over enum descriptors; the other kinds have no choice list.
        choices += static_cast<int>(e->choiceCount);
      }
      // Each comparison yields a bool that adds 0 or 1, so a descriptor adds one to each kind
      // whose accessor recognises it.
      ints += asInt(d) != nullptr;
      signedInts += asSignedInt(d) != nullptr;
      strings += asString(d) != nullptr;
      ppd += d.ppdKeyword != nullptr;
      // A PJL key counts only when it is non-null and non-empty, while a PPD keyword counts
      // whenever it is non-null, so the two totals treat an empty string differently.
      pjl += d.pjlKey != nullptr && *d.pjlKey != '\0';
    }
    EXPECT_EQ(enums, c.enums);
    EXPECT_EQ(ints, c.ints);
    EXPECT_EQ(signedInts, c.signedInts);
    EXPECT_EQ(strings, c.strings);
    EXPECT_EQ(choices, c.choices);
    EXPECT_EQ(ppd, c.ppdKeywords);
    EXPECT_EQ(pjl, c.pjlKeys);
  }
}

TEST(FeatureTable, LookupByIdentityMatchesTheNamedDescriptor) {
  // Compares addresses, so lookup by identity must return the named object itself and not an equal
  // copy.
  EXPECT_EQ(&descriptorOf(FeatureId::PageSize), &PageSizeDescriptor);
  EXPECT_EQ(&descriptorOf(FeatureId::Gutter), &GutterDescriptor);
  EXPECT_EQ(&descriptorOf(FeatureId::RelayServerScreenId), &RelayServerScreenIdDescriptor);
  // Outside the record: an empty descriptor that is never written.
  const FeatureDescriptor& none = descriptorOf(std::size_t{kFeatureCount});
  EXPECT_EQ(none.ppdKeyword, nullptr);
  EXPECT_EQ(none.pjlKey, nullptr);
  EXPECT_EQ(none.emitKind, 0u);
  // The sentinel is recognised by asString, so code that narrows an out-of-range lookup sees a
  // text descriptor with no keys and emit kind 0.
  EXPECT_NE(asString(none), nullptr);
  // An id far past the table resolves to the same sentinel object as index kFeatureCount.
  EXPECT_EQ(&descriptorOf(static_cast<FeatureId>(0xFFFF)), &none);
}

// Emit kinds, and the rule that gives each choice its emit kind: 0 without a
// job-ticket value, else the feature's, except the tray media types (3) and
// the output order (1). Slots past the list are empty.
TEST(FeatureTable, EmitKindsAndEmptySlots) {
  for (std::size_t i = 0; i < kFeatureCount; ++i) {
    const FeatureDescriptor& d = descriptorOf(i);
    SCOPED_TRACE(i);
    // Emit kinds stay within 0 to 3 and no label id is below -1, for every valid index.
    EXPECT_LE(d.emitKind, 3u);
    EXPECT_GE(d.labelId, -1);
    const auto* e = asEnum(d);
    if (e == nullptr) continue;
    const auto id = static_cast<FeatureId>(i);
    // Within the span from MediaTypeTray1 to MediaTypeRollFeeder only every fourth index, counted
    // from MediaTypeTray1, is a tray media type; offsets 1 to 3 of each group of four take the
    // feature's own emit kind.
    const bool trayType =
        (id >= FeatureId::MediaTypeTray1 && id <= FeatureId::MediaTypeRollFeeder &&
         (i - idx(FeatureId::MediaTypeTray1)) % 4 == 0);
    // Worked case: FaceUp's header has emit kind 3, yet its choice True with PJL value FACEUP must
    // carry 1; MediaTypeTray5's header is not pinned here, but its choice Plain with PJL value
    // PAPER must carry 3.
    const std::uint32_t choiceEmit = trayType ? 3 : id == FeatureId::FaceUp ? 1 : d.emitKind;
    // With zero choices the bound becomes 1, so a feature without choices must default to 0, the
    // placeholder slot; ASSERT leaves the whole test, so later indices go unchecked after a
    // failure.
    ASSERT_LT(e->defaultChoice, e->choiceCount == 0 ? 1u : e->choiceCount);
    // Walks all kMaxChoices slots, not just the used ones, so stray data past choiceCount is
    // caught as well.
    for (std::uint32_t c = 0; c < kMaxChoices; ++c) {
      const FeatureChoice& ch = e->choices[c];
      SCOPED_TRACE(c);
      if (c < e->choiceCount) {
        ASSERT_NE(ch.name, nullptr);
        // A choice without a PJL value must have emit kind 0; for example PageSize's A3 has none
        // and carries 0, while HeaderPage's RollFeeder has FEEDER and carries the feature's kind,
        // 1.
        EXPECT_EQ(ch.emitKind, ch.pjlValue != nullptr ? choiceEmit : 0u);
      } else if (c == 0) {  // placeholder of a feature without choices
        // The placeholder differs from later empty slots by having label -1 instead of 0; its
        // psValue and emitKind are not pinned here.
        EXPECT_EQ(ch.labelId, -1);
        EXPECT_EQ(ch.name, nullptr);
        EXPECT_EQ(ch.ppdChoice, nullptr);
        EXPECT_EQ(ch.pjlValue, nullptr);
      } else {
        EXPECT_EQ(ch.labelId, 0);
        EXPECT_EQ(ch.name, nullptr);
        EXPECT_EQ(ch.ppdChoice, nullptr);
        EXPECT_EQ(ch.psValue, nullptr);
        EXPECT_EQ(ch.pjlValue, nullptr);
        EXPECT_EQ(ch.emitKind, 0u);
      }
    }
  }
}

// Header fields shared by every descriptor kind; null strings mean the key is absent.
struct HeadCase {
  FeatureId id;
  const char* ppd;
  const char* pjl;
  std::uint32_t emit;
  std::int64_t label;
};

// Strings are compared through str, so an expected null matches only a null key, and an expected
// text matches only equal text.
void expectKeys(const FeatureDescriptor& d, const char* ppd, const char* pjl, std::uint32_t emit,
                std::int64_t label) {
  EXPECT_EQ(str(d.ppdKeyword), str(ppd));
  EXPECT_EQ(str(d.pjlKey), str(pjl));
  EXPECT_EQ(d.emitKind, emit);
  EXPECT_EQ(d.labelId, label);
}
void expectHead(const FeatureDescriptor& d, const HeadCase& c) {
  expectKeys(d, c.ppd, c.pjl, c.emit, c.label);
}

TEST(FeatureTable, ChoiceFeatureRows) {
  struct Case {
    HeadCase head;
    std::uint32_t count;
    std::uint8_t defaultChoice;
    const char* defaultName;
  };
  // ScreenFreq and OtherScreenFreq both hold 27 choices but default to different indices, 20 and
  // 18, whose names are 120 and 100.
  const Case kCases[] = {
      {{FeatureId::PageSize, "PageSize", nullptr, 0, 118}, 36, 1, "A4"},
      {{FeatureId::InputSlot, "InputSlot", "MEDIASOURCE", 3, 12}, 13, 0, "Auto"},
      {{FeatureId::InputSlotPaperName, nullptr, nullptr, 0, 630}, 1, 0, "None"},
      {{FeatureId::Duplex, "ZEDuplex", "DUPLEX", 3, 19}, 2, 1, "True"},
      {{FeatureId::NUpCount, "ZENup", "INFONIN1", 2, 570}, 13, 0, "1"},
      {{FeatureId::TargetPaperSize, "ZETargetPaperSize", "PAPER", 3, 119}, 37, 0, "Auto"},
      {{FeatureId::PrintedSideFirst, "ZERingBindFrontFace", "RINGBINDFRONTFACE", 3, 1199},
       2,
       1,
       "Outside"},
      {{FeatureId::FeedDir, nullptr, "FEEDDIRECTION", 3, -1}, 3, 0, "Auto"},
      {{FeatureId::FaceUp, "ZEOutputOrder", "OUTPUTMODE", 3, 26}, 2, 0, "False"},
      {{FeatureId::SquareFoldStrength, "ZESquareFoldStrength", "SQUAREFOLDSTRENGTH", 3, 71},
       5,
       2,
       "Normal"},
      {{FeatureId::CreaseSide, nullptr, nullptr, 0, 93}, 2, 1, "Back"},
      {{FeatureId::MediaTypeAuto, "ZEMediaType", "MEDIATYPE", 3, 198}, 10, 0, "NoSet"},
      {{FeatureId::MediaWeightTray7, nullptr, nullptr, 0, -1}, 11, 0, "NoSet"},
      {{FeatureId::MediaPrepunchedRollFeeder, nullptr, nullptr, 0, -1}, 2, 0, "False"},
      {{FeatureId::HeaderPage, nullptr, "HEADERPAGE", 1, 646}, 14, 0, "Off"},
      {{FeatureId::FrontCoverTray, "ZEFrontCoverTray", nullptr, 0, 272}, 13, 0, "None"},
      {{FeatureId::PIBackCoverTray, "ZEPIBackCoverTray", "PIBACK", 3, 1304}, 6, 0, "None"},
      {{FeatureId::PerfectBindMode, "ZEPerfectBindMode", "PERFECTBINDMODE", 1, 649}, 6, 0, "None"},
      {{FeatureId::PerfectBindTray, "ZEPerfectBindTray", nullptr, 0, 837}, 18, 0, "Tray1"},
      {{FeatureId::Tab2Position, nullptr, nullptr, 0, 726}, 3, 1, "Center"},
      {{FeatureId::Resolution, "Resolution", "RESOLUTION", 3, 395}, 2, 1, "1200dpi"},
      {{FeatureId::ScreenFreq, "ZEScreenFreq", "VNCUSTOMSCREENLPIK", 3, 1049}, 27, 20, "120"},
      {{FeatureId::ToneCurve, nullptr, "TONECURVE", 1, 629}, 1, 0, "Off"},
      {{FeatureId::OtherScreenFreq, nullptr, nullptr, 0, -1}, 27, 18, "100"},
      {{FeatureId::ImageDensity, "ZEImageDensity", "LOWDENSITY", 3, 1105}, 7, 5, "Normal"},
      {{FeatureId::PrintPosition, "ZEPrintPosition", "PRINTPOSITION", 3, 404}, 3, 1, "Middle"},
      {{FeatureId::UserAuthenticationServer, nullptr, nullptr, 0, 1153}, 20, 0, "Server1"},
      {{FeatureId::AccountTrack, nullptr, nullptr, 0, 709}, 2, 0, "False"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(idx(c.head.id));
    // ASSERT_NE returns from the whole test body, so a case that is not an enum hides every case
    // after it.
    const auto* e = asEnum(descriptorOf(c.head.id));
    ASSERT_NE(e, nullptr);
    expectHead(*e, c.head);
    EXPECT_EQ(e->choiceCount, c.count);
    EXPECT_EQ(e->defaultChoice, c.defaultChoice);
    // Reading the name through the stored default index ties the index to the intended choice;
    // PageSize defaults to index 1, A4, although index 0 is A3.
    EXPECT_EQ(str(e->choices[e->defaultChoice].name), c.defaultName);
  }
}

TEST(FeatureTable, FeaturesWithoutChoices) {
  // These features are enum descriptors whose choice lists are empty, which is the placeholder
  // case of the emit-kind test.
  const FeatureId kIds[] = {FeatureId::FrontCoverMediaType, FeatureId::FrontCoverMediaPrepunched,
                            FeatureId::BackCoverMediaColor, FeatureId::JobForm,
                            FeatureId::JobFormResolution,   FeatureId::Prepend,
                            FeatureId::AppendResolution};
  for (FeatureId id : kIds) {
    SCOPED_TRACE(idx(id));
    const auto* e = asEnum(descriptorOf(id));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->choiceCount, 0u);
    EXPECT_EQ(e->defaultChoice, 0u);
  }
  // Label ids of two choice-less descriptors, one of which is not in the loop above, read through
  // their named objects.
  EXPECT_EQ(JobFormDescriptor.labelId, 672);
  EXPECT_EQ(AppendDescriptor.labelId, 674);
}

TEST(FeatureTable, ChoiceRows) {
  struct Case {
    // Held by reference, so each case reads the live table object.
    const EnumFeatureDescriptor& d;
    std::uint32_t index;
    const char* name;
    const char* ppd;
    const char* ps;
    const char* pjl;
    std::int64_t label;
    std::uint32_t emit;
  };
  // A choice's name, PPD choice and PJL value can all differ; ScreenAngle index 1 is named 7, has
  // PPD choice 7.5 and PJL value 75, and tray media types carry a PostScript value instead of a
  // PPD choice.
  const Case kCases[] = {
      {PageSizeDescriptor, 0, "A3", "A3", nullptr, nullptr, 124, 0},
      {PageSizeDescriptor, 16, "8125x1325", "8.125x13.25", nullptr, nullptr, 156, 0},
      {PageSizeDescriptor, 35, "16K", "16K", nullptr, nullptr, 196, 0},
      {InputSlotDescriptor, 0, "Auto", nullptr, nullptr, "DEFAULT", 274, 3},
      {InputSlotDescriptor, 12, "RollFeeder", "RollFeeder", nullptr, "FEEDER", 1278, 3},
      {LayoutDescriptor, 4, "2in1Reverse", "2in1Reverse", nullptr, "NORMAL", 17, 1},
      {LayoutDescriptor, 8, "2RepeatReverseTop", "2RepeatReverseTop", nullptr, "RPT2IN1REV1", 1065,
       1},
      {DuplexDescriptor, 0, "False", "False", nullptr, "OFF", -1, 3},
      {NUpCountDescriptor, 0, "1", "None", nullptr, nullptr, 253, 0},
      {NUpCountDescriptor, 12, "16Reverse", "16Reverse", nullptr, "N16", 1062, 2},
      {TargetPaperSizeDescriptor, 0, "Auto", "None", nullptr, "AUTO", 380, 3},
      {TargetPaperSizeDescriptor, 36, "16K", "16K", nullptr, "ROC16K", 195, 3},
      {StapleDescriptor, 1, "1StapleLeft", "1Staple(Left)", nullptr, "LEFT1POINT", 33, 3},
      {StapleDescriptor, 3, "1Staple", nullptr, nullptr, nullptr, 37, 0},
      {PunchDescriptor, 4, "GBCStreampunch", "GBCStreampunch", nullptr, "ON", 53, 3},
      {FaceUpDescriptor, 1, "True", "FaceUp", nullptr, "FACEUP", -1, 1},
      {ThirdPartyFinisherModeDescriptor, 1, "True", "True", nullptr, "INLINE", -1, 1},
      {ScaleToFitDescriptor, 1, "True", "True", nullptr, nullptr, -1, 0},
      {CreaseDescriptor, 4, "4Pieces", nullptr, nullptr, nullptr, 1273, 0},
      {MediaWeightAutoDescriptor, 10, "Thick7", "Thick7", nullptr, "THICK7", 917, 3},
      {MediaTypeTray5Descriptor, 1, "Plain", nullptr, "Plain", "PAPER", 201, 3},
      {MediaTypeRollFeederDescriptor, 9, "Embossed", nullptr, "Embossed", "EMBOSSED", 1073, 3},
      {MediaColorTray3Descriptor, 6, "Green", nullptr, "Green", nullptr, 230, 0},
      {MediaPrepunchedTray11Descriptor, 1, "True", "True", nullptr, nullptr, -1, 0},
      {HeaderPageDescriptor, 0, "Off", nullptr, nullptr, nullptr, 241, 0},
      {HeaderPageDescriptor, 13, "RollFeeder", nullptr, nullptr, "FEEDER", 1279, 1},
      {PIFrontCoverTrayDescriptor, 5, "VUVTray3", "VUVTray3", nullptr, "PITRAY5", 1092, 3},
      {BackCoverTrayDescriptor, 12, "RollFeeder", "RollFeeder", nullptr, nullptr, 1282, 0},
      {FrontCoverPaperNameDescriptor, 0, "None", nullptr, nullptr, nullptr, 221, 0},
      {PerfectBindModeDescriptor, 3, "1In1Landscape", "1in1L", nullptr, "1IN1", 652, 1},
      {PerfectBindTrayDescriptor, 17, "PBTray", "PBTray", nullptr, nullptr, 658, 0},
      {Tab2PageSizeDescriptor, 1, "VNA4Tab2", nullptr, nullptr, nullptr, 1260, 0},
      {ScreeningDescriptor, 2, "TextPhoto", nullptr, nullptr, "AMPHOTOTEXT", 1100, 1},
      {ScreenFreqDescriptor, 26, "300", "300", nullptr, "3000", 471, 3},
      {ScreenAngleDescriptor, 1, "7", "7.5", nullptr, "75", 1022, 3},
      {ScreenAngleDescriptor, 23, "172", "172.5", nullptr, "1725", 1033, 3},
      {ToneCurveDescriptor, 0, "Off", nullptr, nullptr, "OFF", 252, 1},
      {OtherToneCurveDescriptor, 0, "Off", nullptr, nullptr, nullptr, -1, 0},
      {OtherScreenDotDescriptor, 20, "Diamond", nullptr, nullptr, nullptr, -1, 0},
      {ImageShiftTypeDescriptor, 2, "DriverSettings", "False", nullptr, "CONTROLLER", 1121, 1},
      {WaitModeDescriptor, 5, "SecurePrint", "None", nullptr, nullptr, 676, 0},
      {EncryptPdfDescriptor, 1, "True", nullptr, nullptr, "YES", -1, 3},
      {TandemDescriptor, 0, "False", "None", nullptr, "OFF", -1, 3},
      {UserAuthenticationServerDescriptor, 19, "Server20", nullptr, nullptr, nullptr, 1242, 0},
      {AccountTrackDescriptor, 1, "True", nullptr, nullptr, nullptr, -1, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.name) + " #" + std::to_string(c.index));
    // Guards the index before the choices array is read, so a mistyped case fails instead of
    // reading an unused slot.
    ASSERT_LT(c.index, c.d.choiceCount);
    const FeatureChoice& ch = c.d.choices[c.index];
    EXPECT_EQ(str(ch.name), c.name);
    EXPECT_EQ(str(ch.ppdChoice), str(c.ppd));
    EXPECT_EQ(str(ch.psValue), str(c.ps));
    EXPECT_EQ(str(ch.pjlValue), str(c.pjl));
    EXPECT_EQ(ch.labelId, c.label);
    EXPECT_EQ(ch.emitKind, c.emit);
  }
}

TEST(FeatureTable, NumberRows) {
  struct Case {
    HeadCase head;
    bool isSigned;
    std::uint32_t scale;
    std::int64_t min, max, def;
    std::uint32_t unit;
    std::uint32_t displayCount;
    DisplayUnit metric, inch;
  };
  // Expected display unit of an unused slot: label -1, divisor 1 and no digits on either side.
  const DisplayUnit kEmpty{-1, 1, 0, 0};
  // Minimum, maximum and default are stored values in units of storageScale; Gutter's 2500000 with
  // storage 10000 and output unit 1000 becomes 250000 through toOutputScale.
  const Case kCases[] = {
      {{FeatureId::CustomPageSizeWidth, nullptr, nullptr, 0, -1},
       false,
       10000,
       0,
       600000000,
       0,
       1000,
       0,
       kEmpty,
       kEmpty},
      {{FeatureId::Gutter, nullptr, nullptr, 0, 579},
       true,
       10000,
       -2500000,
       2500000,
       0,
       1000,
       2,
       {896, 100, 2, 2},
       {897, 100, 2, 2}},
      {{FeatureId::CreepBack, nullptr, nullptr, 0, 99},
       true,
       10000,
       0,
       500000,
       0,
       10,
       2,
       {877, 10, 1, 1},
       {884, 1000, 3, 3}},
      {{FeatureId::CustomTargetPaperSizeHeight, nullptr, nullptr, 0, -1},
       false,
       10000,
       0,
       600000000,
       0,
       10,
       0,
       kEmpty,
       kEmpty},
      {{FeatureId::Zoom, nullptr, nullptr, 0, 612},
       false,
       1,
       1,
       1000,
       100,
       1,
       1,
       {611, 1, 0, 0},
       kEmpty},
      {{FeatureId::NumCopies, nullptr, nullptr, 1, 1299},
       false,
       1,
       1,
       9999,
       1,
       1,
       1,
       {1300, 1, 0, 0},
       kEmpty},
      {{FeatureId::OffsetPagesCount, nullptr, nullptr, 0, 790},
       false,
       1,
       1,
       65535,
       1,
       1,
       1,
       {626, 1, 0, 0},
       kEmpty},
      {{FeatureId::SlitMargin, nullptr, nullptr, 0, 90},
       true,
       10000,
       -10000,
       10000,
       0,
       10,
       2,
       {91, 10, 1, 1},
       {92, 100, 2, 2}},
      {{FeatureId::CreasePosition4Value, nullptr, nullptr, 0, 104},
       false,
       10000,
       100000,
       2900000,
       100000,
       10,
       2,
       {112, 10, 1, 1},
       {116, 100, 2, 2}},
      {{FeatureId::PIFrontSheets, nullptr, "PIFRONTPAGES", 1, -1},
       false,
       1,
       1,
       40,
       1,
       1,
       1,
       {647, 1, 0, 0},
       kEmpty},
      {{FeatureId::PIBackSheets, nullptr, "PIBACKPAGES", 1, -1},
       false,
       1,
       1,
       40,
       1,
       1,
       1,
       {648, 1, 0, 0},
       kEmpty},
      {{FeatureId::PerfectBindTrimSpine, nullptr, "PERFECTBINDSPINE", 1, 656},
       false,
       10000,
       10000,
       300000,
       100000,
       10,
       2,
       {581, 10, 1, 1},
       {596, 100, 2, 2}},
      {{FeatureId::TabImageShiftRange, nullptr, nullptr, 0, -1},
       false,
       10000,
       100000,
       150000,
       125000,
       10,
       2,
       {582, 10, 1, 1},
       {597, 10, 2, 2}},
      {{FeatureId::Tab1Height, nullptr, nullptr, 0, 752},
       false,
       10000,
       25000,
       2970000,
       403000,
       10,
       2,
       {585, 10, 1, 1},
       {600, 10, 2, 2}},
      {{FeatureId::Tab2FontSize, nullptr, nullptr, 0, -1},
       false,
       10,
       40,
       720,
       120,
       1,
       1,
       {741, 5, 1, 1},
       kEmpty},
      {{FeatureId::Tab1LineSpacing, nullptr, nullptr, 0, 748},
       false,
       10,
       5,
       30,
       12,
       10,
       1,
       {-1, 10, 1, 1},
       kEmpty},
      {{FeatureId::Tab2TextPosition, nullptr, nullptr, 0, 757},
       true,
       10000,
       -100000,
       100000,
       0,
       10,
       2,
       {590, 10, 1, 1},
       {605, 100, 2, 2}},
      {{FeatureId::JobFormPageCount, nullptr, nullptr, 0, -1},
       false,
       1,
       0,
       4294967295,
       0,
       1,
       0,
       kEmpty,
       kEmpty},
      {{FeatureId::VerticalShiftBack, nullptr, nullptr, 0, 668},
       true,
       10000,
       -2500000,
       2500000,
       0,
       10,
       2,
       {874, 10, 1, 1},
       {881, 100, 2, 2}},
      {{FeatureId::SetNumberingStartingNumber, nullptr, nullptr, 0, 690},
       false,
       1,
       1,
       9999,
       1,
       1,
       1,
       {-1, 1, 0, 0},
       kEmpty},
  };
  auto expectUnit = [](const DisplayUnit& got, const DisplayUnit& want) {
    EXPECT_EQ(got.labelId, want.labelId);
    EXPECT_EQ(got.divisor, want.divisor);
    EXPECT_EQ(got.digits1, want.digits1);
    EXPECT_EQ(got.digits2, want.digits2);
  };
  // Generic lambda taking both unsigned and signed descriptors; widening to int64 lets the
  // unsigned maximum 4294967295 and the negative signed minimums compare against one case type.
  auto check = [&](const auto& d, const Case& c) {
    expectHead(d, c.head);
    EXPECT_EQ(d.storageScale, c.scale);
    EXPECT_EQ(static_cast<std::int64_t>(d.minValue), c.min);
    EXPECT_EQ(static_cast<std::int64_t>(d.maxValue), c.max);
    EXPECT_EQ(static_cast<std::int64_t>(d.defaultValue), c.def);
    // Each case has a single unit value, so the PPD, PostScript and PJL output units must all be
    // equal.
    EXPECT_EQ(d.ppdUnit, c.unit);
    EXPECT_EQ(d.psUnit, c.unit);
    EXPECT_EQ(d.pjlUnit, c.unit);
    // A null first preset means the feature has no presets.
    EXPECT_EQ(d.presets[0], nullptr);
    EXPECT_EQ(d.displayUnitCount, c.displayCount);
    expectUnit(d.displayUnits[0], c.metric);
    expectUnit(d.displayUnits[1], c.inch);
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(idx(c.head.id));
    const FeatureDescriptor& d = descriptorOf(c.head.id);
    // The case says which accessor must recognise the descriptor; a signed feature reached through
    // asInt, or an unsigned one through asSignedInt, fails the ASSERT.
    if (c.isSigned) {
      ASSERT_NE(asSignedInt(d), nullptr);
      check(*asSignedInt(d), c);
    } else {
      ASSERT_NE(asInt(d), nullptr);
      check(*asInt(d), c);
    }
  }
}

TEST(FeatureTable, TextRows) {
  struct Case {
    HeadCase head;
    const char* defaultText;
  };
  const Case kCases[] = {
      {{FeatureId::PageSizeName, nullptr, nullptr, 0, -1}, nullptr},
      {{FeatureId::TargetPaperSizeName, nullptr, nullptr, 0, -1}, nullptr},
      {{FeatureId::ChapterPages, nullptr, nullptr, 0, -1}, nullptr},
      {{FeatureId::PageSpecificTrays, nullptr, nullptr, 0, -1}, nullptr},
      {{FeatureId::Tab1FontName, nullptr, nullptr, 0, 738}, "ArialMT"},
      {{FeatureId::PageSpecificForms, nullptr, nullptr, 0, -1}, nullptr},
      {{FeatureId::SendEMailAddress, nullptr, nullptr, 0, 693}, nullptr},
      {{FeatureId::WaitModeSecurePrintId, nullptr, nullptr, 0, 1141}, "NoName"},
      {{FeatureId::WaitModePassword, nullptr, nullptr, 0, 707}, "quimbret"},
      {{FeatureId::OutputMethodUserboxNumber, nullptr, nullptr, 0, 1145}, "0"},
      {{FeatureId::PdfPassword, nullptr, "PDFPASSWD", 3, 708}, nullptr},
      {{FeatureId::UserAuthenticationUserName, nullptr, nullptr, 0, 695}, "NoName"},
      {{FeatureId::AccountTrackDepartmentName, nullptr, "VNSECTIONNAME", 1, 710}, "NoName"},
      {{FeatureId::AccountTrackPassword, nullptr, "VNSECTIONKEY2", 1, 706}, "quimbret"},
      {{FeatureId::RelayServerSettings, nullptr, nullptr, 0, -1}, nullptr},
      {{FeatureId::RelayServerScreenId, nullptr, nullptr, 0, -1}, nullptr},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(idx(c.head.id));
    const auto* s = asString(descriptorOf(c.head.id));
    ASSERT_NE(s, nullptr);
    expectHead(*s, c.head);
    // Both sides go through str, so a null default and an empty default are told apart.
    EXPECT_EQ(str(s->defaultText), str(c.defaultText));
  }
}

// Descriptors that have no FeatureId are reached only by their named objects.
TEST(FurtherDescriptors, Rows) {
  expectKeys(OffsetDescriptor, "ZEOffset", "JOBOFFSET", 3, 23);
  EXPECT_EQ(OffsetDescriptor.choiceCount, 2u);
  EXPECT_EQ(str(OffsetDescriptor.choices[1].pjlValue), "ON");
  EXPECT_EQ(OffsetDescriptor.choices[1].emitKind, 3u);

  expectKeys(LanguageVersionDescriptor, "LanguageVersion", nullptr, 0, 534);
  ASSERT_EQ(LanguageVersionDescriptor.choiceCount, 9u);
  EXPECT_EQ(str(LanguageVersionDescriptor.choices[6].name), "TraditionalChinese");
  EXPECT_EQ(str(LanguageVersionDescriptor.choices[6].ppdChoice), "TradChinese");
  EXPECT_EQ(str(LanguageVersionDescriptor.choices[8].ppdChoice), "Korean");
  EXPECT_EQ(LanguageVersionDescriptor.choices[8].labelId, 11);

  EXPECT_EQ(str(OpPaperSourcesDescriptor.choices[7].ppdChoice), "QK-801-801-ROLLFEEDER");
  EXPECT_EQ(OpPaperSourcesDescriptor.labelId, 414);
  EXPECT_EQ(PageExceptionTrayDescriptor.choiceCount, 18u);
  EXPECT_EQ(str(PageExceptionTrayDescriptor.choices[17].name), "VUVTray3");
  EXPECT_EQ(PageExceptionPaperNameDescriptor.choiceCount, 1u);
  EXPECT_EQ(SnmpV3SecurityLevelDescriptor.defaultChoice, 2u);
  EXPECT_EQ(str(SnmpV3SecurityLevelDescriptor.choices[2].name), "AuthPriv");
  EXPECT_EQ(PlainBooleanDescriptor.labelId, -1);
  EXPECT_EQ(KeychainUseDescriptor.choices[1].labelId, -1);

  EXPECT_EQ(PageExceptionSheetCountDescriptor.maxValue, 40u);
  EXPECT_EQ(TabPageCurrentPageDescriptor.maxValue, 9999u);
  EXPECT_EQ(TabPageInsertionsDescriptor.labelId, 723);
  EXPECT_EQ(TabPageInsertionsDescriptor.displayUnitCount, 0u);

  EXPECT_EQ(TabPageTextDescriptor.defaultText, nullptr);
  EXPECT_EQ(TabPageExtraTextDescriptor.labelId, -1);
  // An empty default text is kept distinct from a null one.
  EXPECT_EQ(str(SnmpV3ContextNameDescriptor.defaultText), "");
  EXPECT_EQ(str(SnmpV3ReadUserNameDescriptor.defaultText), "initial");
}

TEST(ChoiceText, InAndOutOfRange) {
  struct Case {
    const EnumFeatureDescriptor& d;
    std::uint64_t index;
    std::uint32_t column;
    const char* text;
    bool found;
  };
  // An index past the list gives the default choice's text with found false; for ScreenFreq index
  // 27 that is default index 20, whose PJL value is 1200.
  const Case kCases[] = {
      {PageSizeDescriptor, 36, kPpdColumn, "A4", false},  // custom size: the default's text
      {PageSizeDescriptor, 1, kPpdColumn, "A4", true},
      {PageSizeDescriptor, 0, kPjlColumn, nullptr, true},
      {DuplexDescriptor, 1, kPjlColumn, "ON", true},
      {DuplexDescriptor, 0, kPjlColumn, "OFF", true},
      {DuplexDescriptor, 2, kPjlColumn, "ON", false},
      {DuplexDescriptor, 255, kPjlColumn, "ON", false},
      {DuplexDescriptor, 0x100000000ull, kPjlColumn, "ON", false},  // not truncated to 0
      {DuplexDescriptor, ~0ull, kPpdColumn, "True", false},
      {DuplexDescriptor, 0, kPsColumn, nullptr, true},  // no PostScript values
      {DuplexDescriptor, 0, 7, "False", true},          // any other column: the PPD choice
      {MediaTypeTray5Descriptor, 1, kPsColumn, "Plain", true},
      {MediaTypeTray5Descriptor, 1, kPpdColumn, nullptr, true},
      {JobFormDescriptor, 0, kPpdColumn, nullptr, false},
      {JobFormDescriptor, 0xFFFFFFFFull, kPjlColumn, nullptr, false},
      {FrontCoverMediaTypeDescriptor, 10, kPsColumn, nullptr, false},
      {ScreenFreqDescriptor, 27, kPjlColumn, "1200", false},
      {ScreenFreqDescriptor, 26, kPjlColumn, "3000", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.index) + "/" + std::to_string(c.column));
    // The index is 64 bits wide, so huge values must be rejected as a whole and not reduced modulo
    // 2 to the power 32.
    const ChoiceTextResult r = choiceText(c.d, c.index, c.column);
    EXPECT_EQ(str(r.text), str(c.text));
    EXPECT_EQ(r.found, c.found);
  }
}

TEST(OutputScale, Unsigned) {
  struct Case {
    std::uint32_t value, storage, unit;
    std::uint64_t out;
  };
  // Result is value × unit / storage, rounded to nearest; 100500 × 10 / 10000 = 100.5 becomes 101.
  const Case kCases[] = {
      {100000, 10000, 10, 100},
      {100499, 10000, 10, 100},
      {100500, 10000, 10, 101},  // halves go up
      {100500, 10000, 10000, 100500},
      {42, 1, 1, 42},
      {123, 10, 1, 12},
      {125, 10, 1, 13},
      {7, 1, 10000, 70000},  // a larger output scale multiplies exactly
      {5, 0, 1, 5},          // storage 0 counts as 1
      {5, 0, 0, 5},          // output scale equal to the stored scale
      {15, 0, 10, 150},
      {600000000, 10000, 1000, 60000000},
      {0xFFFFFFFFu, 1, 0xFFFFFFFFu, 0xFFFFFFFFull * 0xFFFFFFFFull},
      {0xFFFFFFFFu, 0xFFFFFFFEu, 1, 1},
      {12345, 6, 4, 8230},  // gcd 2: 12345 * 2 / 3 = 8230
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.value) + " " + std::to_string(c.storage) + "->" +
                 std::to_string(c.unit));
    EXPECT_EQ(toOutputScale(c.value, c.storage, c.unit), c.out);
  }
}

// -100500 × 10 / 10000 = -100.5 rounds to -101, and -5 / 10 = -0.5 rounds to -1, while -0.4 rounds
// to 0.
TEST(OutputScale, SignedHalvesGoAwayFromZero) {
  struct Case {
    std::int32_t value;
    std::uint32_t storage, unit;
    std::int64_t out;
  };
  // The minimum int32 times 0xFFFFFFFF stays above the minimum int64, and the minimum int32
  // divided by 1000 gives -2147483.648, which rounds to -2147484.
  const Case kCases[] = {
      {-100500, 10000, 10, -101},
      {-100499, 10000, 10, -100},
      {100500, 10000, 10, 101},
      {-100000, 10000, 10, -100},
      {0, 10000, 10, 0},
      {-5, 10, 1, -1},
      {-4, 10, 1, 0},
      {-100500, 10000, 10000, -100500},
      {-7, 1, 10000, -70000},
      {-2147483647 - 1, 1, 0xFFFFFFFFu, (-2147483647ll - 1) * 0xFFFFFFFFll},
      {-2147483647 - 1, 10000, 10, -2147484},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::to_string(c.value) + " " + std::to_string(c.storage) + "->" +
                 std::to_string(c.unit));
    EXPECT_EQ(toOutputScale(c.value, c.storage, c.unit), c.out);
  }
}

}  // namespace
}  // namespace trovix
