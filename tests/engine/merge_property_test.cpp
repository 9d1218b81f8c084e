// Random records and page setups through the merge and through every setter:
// every pass ends without the paper rules nesting as deep as their bound,
// the in-progress list comes back as it was, every field the pass changed is
// in the changed list, and the result passes the record check. Each case has
// its own seed; a failure names it.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <random>
#include <vector>

#include "engine/device_configuration.h"
#include "engine/field_access.h"
#include "engine/paper_reconciler.h"
#include "engine/platform_merge.h"
#include "engine/setters.h"
#include "engine_test_util.h"
#include "merge_records.h"
#include "settings/default_record.h"
#include "settings/record_check.h"

namespace trovix {
namespace {

using F = FeatureId;

// A field and its number of choices; the test stores a uniform value from 0 to choices - 1, so
// Orientation, for example, gets 0 or 1.
struct RandomChoice {
  FeatureId field;
  std::uint32_t choices;
};
// Only these fields are redrawn after the check; every other field keeps whatever the check left.
const RandomChoice kRandomChoices[] = {
    {F::PageSize, 37},
    {F::TargetPaperSize, 38},
    {F::Orientation, 2},
    {F::FeedDir, 3},
    {F::Layout, 10},
    {F::NUpCount, 13},
    {F::Binding, 3},
    {F::InputSlot, 13},
    {F::Staple, 7},
    {F::Fold, 10},
    {F::Crease, 5},
    {F::Slit, 3},
    {F::Stitch, 3},
    {F::Punch, 5},
    {F::PerfectBindMode, 6},
    {F::RingBinding, 2},
    {F::PrintedSideFirst, 2},
    {F::PrintedSideLast, 2},
    {F::OutputBin, 10},
    {F::PrintPosition, 3},
    {F::OffsetCopies, 2},
    {F::OffsetPages, 2},
    {F::Duplex, 2},
    {F::FaceUp, 2},
    {F::NTo1, 2},
    {F::CreaseSide, 2},
    {F::HeaderPage, 14},
    {F::FrontCoverTray, 13},
    {F::BackCoverTray, 13},
    {F::MediaTypeAuto, 10},
    {F::MediaWeightAuto, 11},
    {F::MediaTypeTray1, 10},
    {F::MediaTypeTray4, 10},
    {F::MediaWeightTray1, 11},
};

// A thousand rounds of random records, page setups and devices go through applyPlatformData. Each
// round asserts that the paper rules stayed below kPaperRuleNestingBound and that at least ten
// fields were listed as changed. The deepest nesting seen is recorded as a test property.
TEST(MergePropertyTest, EveryMergeEndsWithinTheNestingBound) {
  // A fixed seed makes every run draw the same sequence, so a failing round number reproduces that
  // round.
  std::mt19937 random(20261212);
  // Uniform over 0 to n - 1 inclusive; each call advances the one shared engine, so the order of
  // the draws below fixes every value.
  auto below = [&](std::uint32_t n) {
    return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(random);
  };
  std::size_t deepest = 0;
  for (int round = 0; round < 1000; ++round) {
    SCOPED_TRACE(round);
    // Random bytes made valid by the landed record check: many functions on.
    PdCoreData record;
    for (std::size_t i = 0; i < kRecordSize; ++i)
      record.bytes()[i] = static_cast<unsigned char>(below(256));
    // This build's head, so that the check repairs fields instead of
    // replacing the record with the default one.
    std::memcpy(record.bytes(), defaultCoreData().bytes(), offsetof(PdCoreData, PageSize));
    (void)validateCoreData(record);
    // Most random bytes fall outside their choices and are repaired to the
    // defaults; switch on functions and page settings within their choices.
    for (const RandomChoice& field : kRandomChoices) {
      storeFieldValue(record, field.field, below(field.choices));
    }

    PdPlatformData setup;
    // Each setup field is drawn on its own; width and height range up to 4999999 whatever PageSize
    // is drawn.
    setup.PageSize = static_cast<std::uint8_t>(below(38));
    setup.CustomPageSizeWidth = below(5000000);
    setup.CustomPageSizeHeight = below(5000000);
    setup.Orientation = static_cast<std::uint8_t>(below(4));
    setup.InputSlot = static_cast<std::uint8_t>(below(15));

    DeviceConfiguration device;
    // Device bytes take 0 to 7, and about half the rounds pass no device at all.
    for (auto& b : device.bytes) b = static_cast<std::uint8_t>(below(8));
    const bool withDevice = below(2) == 1;

    ChangedFieldList changed;
    // The nesting depth is a running maximum, so it is reset before each pass to measure that pass
    // alone.
    resetDeepestPaperRuleNesting();
    // The fourth argument is the apply-input-slot flag, drawn as 0 or 1.
    applyPlatformData(record, setup, withDevice ? &device : nullptr, below(2), &changed);
    EXPECT_LT(deepestPaperRuleNesting(), kPaperRuleNestingBound);
    deepest = std::max(deepest, deepestPaperRuleNesting());
    EXPECT_GE(changed.size(), 10u);
  }
  RecordProperty("deepest_nesting", static_cast<int>(deepest));
}

// The fields whose bytes differ between two records.
std::vector<FeatureId> differingFields(const PdCoreData& a, const PdCoreData& b) {
  // Walks every feature by index, reading its offset and size from kFieldPlaces; the index is cast
  // back to a FeatureId, so feature ids must follow the table order.
  std::vector<FeatureId> fields;
  for (std::size_t i = 0; i < kFeatureCount; ++i) {
    const FieldPlace place = kFieldPlaces[i];
    if (std::memcmp(a.bytes() + place.offset, b.bytes() + place.offset, place.size) != 0)
      fields.push_back(static_cast<FeatureId>(i));
  }
  return fields;
}

// The screening kept for the other resolution trades places with the active
// one when the resolution changes; by the rules only the active fields are
// listed.
bool keptForOtherResolution(FeatureId field) {
  switch (field) {
    case F::OtherScreening:
    case F::OtherScreenDot:
    case F::OtherScreenFreq:
    case F::OtherScreenAngle:
    case F::OtherToneCurve:
      return true;
    default:
      return false;
  }
}

// Every field that differs from the start record is in the changed list.
::testing::AssertionResult allChangesListed(const PdCoreData& before, const PdCoreData& after,
                                            const ChangedFieldList& changed) {
  // Collects every unlisted difference before failing, so one message names all of them.
  std::vector<FeatureId> unlisted;
  for (const FeatureId field : differingFields(before, after))
    if (!changed.contains(field) && !keptForOtherResolution(field)) unlisted.push_back(field);
  if (unlisted.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "changed but not listed: " << test::names(unlisted);
}

// The fields the record check repairs in a copy of the record.
std::vector<FeatureId> repairedFields(const PdCoreData& record) {
  // The check runs on a copy so the record under test stays as it is. A true result yields no
  // fields; otherwise the copy is compared byte by byte with the original.
  PdCoreData checked = record;
  if (validateCoreData(checked)) return {};
  return differingFields(record, checked);
}

// For each seeded MergeCase, the generated record must already pass the check, and the merge must
// stay below the nesting bound, list every field it changes and leave a record the check accepts.
// A second merge with the same inputs must also list its changes. How often it still moves fields,
// split by the input-slot flag and by field, is printed rather than asserted.
TEST(MergePropertyTest, GeneratedRecordsMergeConsistently) {
  int changedBySecondMerge = 0;
  int withSlotFlag = 0, changedWithSlotFlag = 0;
  std::vector<int> movedBySecondMerge(kFeatureCount, 0);
  for (int n = 0; n < test::kMergeCases; ++n) {
    const std::uint32_t seed = test::kMergeSeed + static_cast<std::uint32_t>(n);
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    const test::MergeCase input(seed);
    PdCoreData record = input.record;
    // A non-empty result names the fields the check would repair in the generated record.
    ASSERT_EQ(test::names(repairedFields(record)), "") << "generated record";
    const PdPlatformData& setup = input.setup;
    const DeviceConfiguration* withDevice = input.devicePointer();
    const std::uint32_t applySlot = input.applyInputSlot;

    const PdCoreData before = record;
    ChangedFieldList changed;
    resetDeepestPaperRuleNesting();
    applyPlatformData(record, setup, withDevice, applySlot, &changed);
    ASSERT_LT(deepestPaperRuleNesting(), kPaperRuleNestingBound);
    ASSERT_TRUE(allChangesListed(before, record, changed));
    EXPECT_EQ(test::names(repairedFields(record)), "") << "repaired after the merge";

    // The first result is kept, so the second pass is compared with it and not with the starting
    // record.
    const PdCoreData merged = record;
    ChangedFieldList again;
    applyPlatformData(record, setup, withDevice, applySlot, &again);
    ASSERT_TRUE(allChangesListed(merged, record, again));
    const std::vector<FeatureId> moved = differingFields(merged, record);
    if (!moved.empty()) ++changedBySecondMerge;
    if (applySlot == 1) ++withSlotFlag;
    if (!moved.empty() && applySlot == 1) ++changedWithSlotFlag;
    // Counts, per field, the cases in which the second merge moved it; the counts are printed by
    // name below.
    for (const FeatureId field : moved) ++movedBySecondMerge[static_cast<std::size_t>(field)];
  }
  // Not promised to be a fixed point: reported, not asserted.
  std::printf(
      "second merge of the same page setup changed %d of %d merged records (%d of %d with the "
      "input slot applied, %d of %d without):",
      changedBySecondMerge, test::kMergeCases, changedWithSlotFlag, withSlotFlag,
      changedBySecondMerge - changedWithSlotFlag, test::kMergeCases - withSlotFlag);
  for (std::size_t i = 0; i < kFeatureCount; ++i) {
    if (movedBySecondMerge[i] != 0)
      std::printf(" %s %d", test::featureName(static_cast<FeatureId>(i)), movedBySecondMerge[i]);
  }
  std::printf("\n");
  RecordProperty("changed_by_second_merge", changedBySecondMerge);
}

// Every setter with a number value, as a rule would call it.
struct NamedSetter {
  FeatureId field;
  Setter setter;
};
// TROVIX_SETTER(Orientation) expands to { FeatureId::Orientation, setOrientation }, so each
// entry's field and setter share one name. TROVIX_SOURCE_SETTERS adds the type, weight and
// prepunched entries of one source.
#define TROVIX_SETTER(Name) \
  { FeatureId::Name, set##Name }
// Any entry can be drawn, both as the setter to call and as the field pushed in progress before
// the call.
const NamedSetter kSetters[] = {
    TROVIX_SETTER(PageSize),
    TROVIX_SETTER(CustomPageSizeWidth),
    TROVIX_SETTER(CustomPageSizeHeight),
    TROVIX_SETTER(PageSizeType),
    TROVIX_SETTER(Orientation),
    TROVIX_SETTER(InputSlot),
    TROVIX_SETTER(TargetPaperSize),
    TROVIX_SETTER(FullBleed),
    TROVIX_SETTER(Layout),
    TROVIX_SETTER(Duplex),
    TROVIX_SETTER(Binding),
    TROVIX_SETTER(NUpCount),
    TROVIX_SETTER(Rotate180),
    TROVIX_SETTER(BookletBlankInsertion),
    TROVIX_SETTER(Staple),
    TROVIX_SETTER(Punch),
    TROVIX_SETTER(RingBinding),
    TROVIX_SETTER(OutputBin),
    TROVIX_SETTER(FaceUp),
    TROVIX_SETTER(NTo1),
    TROVIX_SETTER(Collate),
    TROVIX_SETTER(DivideOutput),
    TROVIX_SETTER(OffsetCopies),
    TROVIX_SETTER(OffsetPages),
    TROVIX_SETTER(Pile),
    TROVIX_SETTER(ThirdPartyFinisherMode),
    TROVIX_SETTER(OffsetCopiesCount),
    TROVIX_SETTER(OffsetPagesCount),
    TROVIX_SETTER(Fold),
    TROVIX_SETTER(FoldDirection),
    TROVIX_SETTER(Stitch),
    TROVIX_SETTER(Trim),
    TROVIX_SETTER(SquareFold),
    TROVIX_SETTER(Slit),
    TROVIX_SETTER(Crease),
    TROVIX_SETTER(CreaseSide),
    TROVIX_SETTER(CreasePosition1Value),
    TROVIX_SETTER(CreasePosition2Value),
    TROVIX_SETTER(CreasePosition3Value),
    TROVIX_SETTER(CreasePosition4Value),
    TROVIX_SETTER(MediaTypeAuto),
    TROVIX_SETTER(MediaWeightAuto),
#define TROVIX_SOURCE_SETTERS(Source)                                   \
  TROVIX_SETTER(MediaType##Source), TROVIX_SETTER(MediaWeight##Source), \
      TROVIX_SETTER(MediaPrepunched##Source),
    TROVIX_SOURCE_SETTERS(Tray1) TROVIX_SOURCE_SETTERS(Tray2) TROVIX_SOURCE_SETTERS(Tray3)
        TROVIX_SOURCE_SETTERS(Tray4) TROVIX_SOURCE_SETTERS(Tray5) TROVIX_SOURCE_SETTERS(Tray6)
            TROVIX_SOURCE_SETTERS(Tray7) TROVIX_SOURCE_SETTERS(Tray8) TROVIX_SOURCE_SETTERS(Tray9)
                TROVIX_SOURCE_SETTERS(Tray10) TROVIX_SOURCE_SETTERS(Tray11)
                    TROVIX_SOURCE_SETTERS(RollFeeder)
#undef TROVIX_SOURCE_SETTERS
                        TROVIX_SETTER(HeaderPage),
    TROVIX_SETTER(FrontCoverTray),
    TROVIX_SETTER(BackCoverTray),
    TROVIX_SETTER(PIFrontCoverTray),
    TROVIX_SETTER(PIBackCoverTray),
    TROVIX_SETTER(PerfectBindMode),
    TROVIX_SETTER(PerfectBindTray),
    TROVIX_SETTER(PerfectBindTrim),
    TROVIX_SETTER(PerfectBindTrimSpine),
    TROVIX_SETTER(PerfectBindDuplex),
    TROVIX_SETTER(PerfectBindSlit),
    TROVIX_SETTER(PerfectBindCrease),
    TROVIX_SETTER(ChapterMode),
    TROVIX_SETTER(Resolution),
    TROVIX_SETTER(ScreenAngle),
    TROVIX_SETTER(Smoothing),
    TROVIX_SETTER(Thinning),
    TROVIX_SETTER(JobForm),
    TROVIX_SETTER(Prepend),
    TROVIX_SETTER(Append),
    TROVIX_SETTER(ImageShiftType),
    TROVIX_SETTER(ShiftFrontBack),
    TROVIX_SETTER(PrintPosition),
    TROVIX_SETTER(SetNumberingMode),
    TROVIX_SETTER(CopyProtection),
    TROVIX_SETTER(Tandem),
    TROVIX_SETTER(WaitMode),
    TROVIX_SETTER(OutputMethod),
};
#undef TROVIX_SETTER

// Case n uses seed kSetterSeed + n, so the seed in a failure message rebuilds that exact case.
constexpr std::uint32_t kSetterSeed = 0x5E770000;
constexpr int kSetterCases = 20000;

// Each case draws a setter, a record, a device and a value from its own generator. It then checks
// that the setter stays below the nesting bound, leaves the in-progress list as it found it, lists
// every field it changes and leaves a record the check accepts.
TEST(MergePropertyTest, EverySetterKeepsTheProtocolOnGeneratedRecords) {
  for (int n = 0; n < kSetterCases; ++n) {
    const std::uint32_t seed = kSetterSeed + static_cast<std::uint32_t>(n);
    test::CaseGenerator generate(seed);
    const NamedSetter& entry = kSetters[generate.below(std::size(kSetters))];
    SCOPED_TRACE(::testing::Message()
                 << "seed " << seed << ", set" << test::featureName(entry.field));
    PdCoreData record = generate.record();
    const DeviceConfiguration device = generate.device();
    // About half the cases pass the drawn device, the others none.
    test::RootPass pass(record, generate.below(2) == 1 ? &device : nullptr);
    const bool cover = generate.below(2) == 1;
    // The context keeps a pointer to cover, which lives until the end of this iteration and so
    // outlasts the setter call.
    pass.context.setCoverOption(&cover);
    // Sometimes a field of another setter is already in progress, as when a
    // rule calls this one.
    if (generate.below(2) == 1)
      pass.context.pushInProgress(kSetters[generate.below(std::size(kSetters))].field);
    // The snapshot is taken after the optional push, so the pushed entry is part of the state the
    // setter must leave behind.
    const test::InProgressBalance balance(pass.context);
    const PdCoreData before = record;

    resetDeepestPaperRuleNesting();
    // randomValue draws a value for the setter's own field. The setter is called directly, as a
    // rule would call it, rather than through applyPlatformData.
    entry.setter(record, generate.randomValue(entry.field), pass.context);
    ASSERT_LT(deepestPaperRuleNesting(), kPaperRuleNestingBound);
    ASSERT_TRUE(balance.holds());
    ASSERT_TRUE(allChangesListed(before, record, pass.changed));
    EXPECT_EQ(test::names(repairedFields(record)), "") << "repaired after the setter";
  }
}

}  // namespace
}  // namespace trovix
