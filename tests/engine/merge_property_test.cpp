// Random records and page setups through the merge: every pass ends, and the
// paper rule runs never nest as deep as their bound.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdio>
#include <cstring>
#include <random>

#include "engine/device_configuration.h"
#include "engine/field_access.h"
#include "engine/paper_reconciler.h"
#include "engine/platform_merge.h"
#include "settings/default_record.h"
#include "settings/record_check.h"

namespace trovix {
namespace {

using F = FeatureId;

struct RandomChoice {
  FeatureId field;
  std::uint32_t choices;
};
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

TEST(MergePropertyTest, EveryMergeEndsWithinTheNestingBound) {
  std::mt19937 random(20261212);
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
    setup.PageSize = static_cast<std::uint8_t>(below(38));
    setup.CustomPageSizeWidth = below(5000000);
    setup.CustomPageSizeHeight = below(5000000);
    setup.Orientation = static_cast<std::uint8_t>(below(4));
    setup.InputSlot = static_cast<std::uint8_t>(below(15));

    DeviceConfiguration device;
    for (auto& b : device.bytes) b = static_cast<std::uint8_t>(below(8));
    const bool withDevice = below(2) == 1;

    ChangedFieldList changed;
    resetDeepestPaperRuleNesting();
    applyPlatformData(record, setup, withDevice ? &device : nullptr, below(2), &changed);
    EXPECT_LT(deepestPaperRuleNesting(), kPaperRuleNestingBound);
    deepest = std::max(deepest, deepestPaperRuleNesting());
    EXPECT_GE(changed.size(), 10u);
  }
  RecordProperty("deepest_nesting", static_cast<int>(deepest));
}

}  // namespace
}  // namespace trovix
