/*
 * Checks page setup setters directly against a PdCoreData record. Each test builds a record with
 * recordWith and wraps it in a RootPass, whose context and changed list the setter uses. A test
 * may mark a feature in progress, then calls the setter and reads stored values back. A feature
 * marked in progress is expected to survive the cascade.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/setters.h"
#include "settings/paper.h"
#include "engine_test_util.h"

namespace trovix {
namespace {

using test::names;
using test::recordWith;
using test::RootPass;
using F = FeatureId;

// kVNA3W serves as the wide page below, and 36 serves as the custom page.
constexpr std::uint32_t kA4 = 1, kVNA3W = 20;

TEST(SetPageSizeTest, WideTargetGoesWithAWideOrCustomPageOnly) {
  struct Case {
    const char* name;
    std::uint32_t pageSize, target;
    bool targetInProgress;
    std::uint32_t wantTarget;
  };
  // A wide target is dropped only for a page that is neither wide nor custom, and only if
  // TargetPaperSize is not in progress. An A3 target stays with an A4 page.
  const Case kCases[] = {
      {"A4 drops a wide target", kA4, paper_id::VNA4W, false, 0},
      {"a target in progress stays", kA4, paper_id::VNA4W, true, paper_id::VNA4W},
      {"a custom page keeps it", 36, paper_id::VNA4W, false, paper_id::VNA4W},
      {"a wide page keeps it", kVNA3W, paper_id::VNA4W, false, paper_id::VNA4W},
      {"a plain target is no wide target", kA4, paper_id::A3, false, paper_id::A3},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PdCoreData record = recordWith({{F::TargetPaperSize, c.target}, {F::FullBleed, 1}});
    RootPass pass(record);
    if (c.targetInProgress) pass.context.pushInProgress(F::TargetPaperSize);
    setPageSize(record, c.pageSize, pass.context);
    EXPECT_EQ(record.PageSize.value(), c.pageSize);
    EXPECT_EQ(record.TargetPaperSize.value(), c.wantTarget);
  }
}

TEST(PageSizeSettersTest, SettersWithoutRulesOnlyListAndStore) {
  PdCoreData record = recordWith();
  RootPass pass(record);
  // The value has a distinct byte in each position, so a store that lost or reordered bytes would
  // fail the comparison.
  setCustomPageSizeHeight(record, 0x01020304u, pass.context);
  setPageSizeType(record, 2, pass.context);
  // Storing the same type twice lists it twice, because these setters list every call, not only
  // real changes.
  setPageSizeType(record, 2, pass.context);
  // A 200-character name must come back cut to its first 127 characters.
  const std::string longName(200, 'n');
  setPageSizeName(record, longName.c_str(), pass.context);
  EXPECT_EQ(record.CustomPageSizeHeight.value(), 0x01020304u);
  EXPECT_EQ(record.PageSizeType.value(), 2);
  EXPECT_EQ(std::string(record.PageSizeName.data), longName.substr(0, 127));
  EXPECT_EQ(names(pass.changed), "CustomPageSizeHeight PageSizeType PageSizeType PageSizeName");
  EXPECT_TRUE(pass.context.inProgress().empty());
  // A null name must leave all 128 bytes zero, which the memcmp below checks.
  setPageSizeName(record, nullptr, pass.context);
  const char zeros[128] = {};
  EXPECT_EQ(std::memcmp(record.PageSizeName.data, zeros, sizeof zeros), 0);
}

TEST(SetOrientationTest, ReverseRepeatLayoutsTurnWithThePage) {
  struct Case {
    const char* name;
    std::uint32_t orientation, layout;
    bool layoutInProgress;
    std::uint32_t wantLayout;
  };
  // Changing orientation swaps layouts 6 and 7 with 8 and 9. Landscape maps 6 to 8 and 7 to 9, and
  // portrait maps them back. A portrait page with 6 is already right.
  const Case kCases[] = {
      {"landscape: left becomes top", 1, 6, false, 8},
      {"landscape: right becomes bottom", 1, 7, false, 9},
      {"portrait: top becomes left", 0, 8, false, 6},
      {"portrait: bottom becomes right", 0, 9, false, 7},
      {"portrait keeps left", 0, 6, false, 6},
      {"a layout in progress stays", 1, 6, true, 6},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Orientation starts at the other value (1 - c.orientation), so every call is a real change.
    PdCoreData record = recordWith({{F::Orientation, 1 - c.orientation}, {F::Layout, c.layout}});
    RootPass pass(record);
    if (c.layoutInProgress) pass.context.pushInProgress(F::Layout);
    setOrientationEntry(record, c.orientation, pass.context);
    EXPECT_EQ(record.Orientation.value(), c.orientation);
    EXPECT_EQ(record.Layout.value(), c.wantLayout);
  }
}

TEST(SetOrientationTest, BoundLayoutBindsAtTheTopOfALandscapePage) {
  struct Case {
    const char* name;
    std::uint32_t orientation, binding;
    bool changes;
  };
  // With Layout 2 in progress, Binding changes for landscape with 0 and for portrait with 2, but
  // not for portrait with 1. Only the fact of the change is checked, not the new value.
  const Case kCases[] = {
      {"landscape, side binding", 1, 0, true},
      {"portrait, side binding", 0, 1, false},
      {"portrait, top binding", 0, 2, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PdCoreData record = recordWith({{F::Layout, 2}, {F::Binding, c.binding}});
    RootPass pass(record);
    pass.context.pushInProgress(F::Layout);
    setOrientation(record, c.orientation, pass.context);
    EXPECT_EQ(pass.changed.contains(F::Binding), c.changes);
    if (c.changes) {
      EXPECT_NE(record.Binding.value(), c.binding);
    }
  }
}

TEST(SetInputSlotTest, EnvelopeLeavesTray4WhenAnotherTrayIsChosen) {
  struct Case {
    const char* name;
    std::uint32_t slot;
    bool tray4InProgress;
    std::uint32_t wantTray4;
  };
  // Leaving slot 4 for slot 1 or 0 resets MediaTypeTray4 from 8 to 0. Slots 4 and 12 keep it.
  const Case kCases[] = {
      {"Tray1 resets it", 1, false, 0},
      {"Auto resets it", 0, false, 0},
      {"Tray4 keeps it", 4, false, 8},
      {"the roll feeder keeps it", 12, false, 8},
      {"a Tray4 type in progress stays", 1, true, 8},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PdCoreData record = recordWith({{F::InputSlot, 4}, {F::MediaTypeTray4, 8}});
    RootPass pass(record);
    if (c.tray4InProgress) pass.context.pushInProgress(F::MediaTypeTray4);
    setInputSlotEntry(record, c.slot, pass.context);
    EXPECT_EQ(record.InputSlot.value(), c.slot);
    EXPECT_EQ(record.MediaTypeTray4.value(), c.wantTray4);
  }
}

TEST(SetInputSlotTest, AutoAppliesItsPaperRule) {
  // Auto refuses a custom page; with nothing else in progress the function
  // wins and prints on a target paper.
  PdCoreData record = recordWith({{F::PageSize, 36}, {F::CustomPageSizeWidth, 2000000},
                                  {F::CustomPageSizeHeight, 3000000}, {F::InputSlot, 1}});
  RootPass pass(record);
  // The slot is stored as asked and not reverted, and the refusal is answered through
  // TargetPaperSize instead.
  setInputSlot(record, 0, pass.context);
  EXPECT_EQ(record.InputSlot.value(), 0);
  EXPECT_EQ(record.TargetPaperSize.value(), paper_id::A4);
}

TEST(FullBleedSettersTest, StoredValueStaysWhileInProgress) {
  PdCoreData record = recordWith({{F::PageSize, 36}});
  RootPass pass(record);
  // On a custom page the 0 is still stored and only FullBleed is listed. Full bleed returns to 1
  // only when the target setter runs below.
  setFullBleed(record, 0, pass.context);
  EXPECT_EQ(record.FullBleed.value(), 0);
  EXPECT_EQ(names(pass.changed), "FullBleed");
  setTargetPaperSize(record, 0, pass.context);
  EXPECT_EQ(record.FullBleed.value(), 1) << "custom page, no target: full bleed on";
}

}  // namespace
}  // namespace trovix
