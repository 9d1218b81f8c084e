/*
 * Table-driven checks of the gutter, creep, N-up, 180-degree rotation and booklet blank-insertion
 * setters. Each row gives the starting fields, the value passed, the exact changed list in order,
 * the fields expected after, and optionally the fields already in progress. In every in-progress
 * row here, the rule leaves that field as it was. Where a setter keeps only a byte, the low byte
 * of the value is what counts.
 */
#include <gtest/gtest.h>

#include "engine/setters.h"
#include "tests/engine/setter_table.h"

namespace trovix {
namespace {

using F = FeatureId;
using test::runSetterCases;

// Converts back to signed with the bit pattern unchanged, so the table's kMinus5 reaches setGutter
// as -5 and 0x12345678 arrives as itself.
void gutter(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  setGutter(record, static_cast<std::int32_t>(value), context);
}
void creep(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  setCreep(record, static_cast<std::int32_t>(value), context);
}

// The unsigned value with the bits of -5, so a table that holds only unsigned values can still
// pass a negative gutter.
constexpr auto kMinus5 = static_cast<std::uint32_t>(-5);

// A nonzero gutter turns plain pages into layout 3 but leaves layout 1 alone. A nonzero creep
// turns plain pages or layout 3 into layout 2. Zero leaves the layout untouched, yet the zero
// store is still listed as changed.
TEST(ArrangementSettersTest, GutterAndCreepDriveTheLayout) {
  runSetterCases(gutter, {
      {"plain pages become 2in1", {}, 5, "Gutter Layout", {{F::Gutter, 5}, {F::Layout, 3}}},
      {"a negative gutter counts", {}, kMinus5, "Gutter Layout",
       {{F::Gutter, kMinus5}, {F::Layout, 3}}},
      {"all 32 bits are stored", {{F::Layout, 1}}, 0x12345678, "Gutter",
       {{F::Gutter, 0x12345678}, {F::Layout, 1}}},
      {"zero", {}, 0, "Gutter", {{F::Layout, 0}}},
      {"layout in progress", {}, 5, "Gutter", {{F::Layout, 0}}, {F::Layout}},
  });
  runSetterCases(creep, {
      {"2in1 becomes a booklet", {{F::Layout, 3}}, 5, "Creep Layout",
       {{F::Creep, 5}, {F::Layout, 2}}},
      {"plain pages become a booklet", {}, 5, "Creep Layout", {{F::Layout, 2}}},
      {"a booklet stays", {{F::Layout, 2}}, 5, "Creep", {{F::Layout, 2}}},
      {"zero", {{F::Layout, 3}}, 0, "Creep", {{F::Layout, 3}}},
      {"layout in progress", {{F::Layout, 3}}, 5, "Creep", {{F::Layout, 3}}, {F::Layout}},
  });
}

TEST(ArrangementSettersTest, NUpRotationAndBlankInsertion) {
  // Only the low byte is used, so 0x10C stores 12 and clears layout 9. The values 0 and 13 leave
  // the layout as it was, but the paper rules still run for them.
  runSetterCases(setNUpCount, {
      {"N-up ends a layout", {{F::Layout, 2}}, 3, "NUpCount Layout",
       {{F::NUpCount, 3}, {F::Layout, 0}}},
      {"the low byte", {{F::Layout, 9}}, 0x10C, "NUpCount Layout",
       {{F::NUpCount, 12}, {F::Layout, 0}}},
      {"layout in progress", {{F::Layout, 2}}, 3, "NUpCount", {{F::Layout, 2}}, {F::Layout}},
      {"one page per side", {{F::Layout, 2}}, 0, "NUpCount", {{F::Layout, 2}}},
      {"a value above the choices", {{F::Layout, 2}}, 13, "NUpCount", {{F::Layout, 2}}},
      // The paper rules are checked for every value: A3 fed long edge first
      // refuses two staples, and the binding moves to the top to keep them.
      {"paper rules for one page per side", {{F::PageSize, 0}, {F::Staple, 4}}, 0,
       "NUpCount Binding", {{F::Binding, 2}, {F::Staple, 4}}},
  });
  // Rotation on (1, or 257, whose low byte is 1) clears each conflicting option in the order shown
  // and skips any field in progress. The values 0 and 2 are stored with no rule run.
  runSetterCases(setRotate180, {
      {"staple before fold", {{F::Fold, 1}, {F::Staple, 4}}, 1, "Rotate180 Staple Fold",
       {{F::Fold, 0}, {F::Staple, 0}}},
      {"257 acts as 1", {{F::Punch, 2}, {F::RingBinding, 1}}, 257,
       "Rotate180 Punch RingBinding", {{F::Rotate180, 1}, {F::Punch, 0}, {F::RingBinding, 0}}},
      {"a field in progress is skipped", {{F::Staple, 4}, {F::Punch, 2}}, 1, "Rotate180 Punch",
       {{F::Staple, 4}, {F::Punch, 0}}, {F::Staple}},
      {"off stores only", {{F::Staple, 4}}, 0, "Rotate180", {{F::Staple, 4}}},
      {"2 acts as off", {{F::Staple, 4}}, 2, "Rotate180", {{F::Rotate180, 2}, {F::Staple, 4}}},
  });
  // On turns plain pages or 2in1 into a booklet (2), reading only the low byte, so 257 acts as 1
  // and 2 as off.
  runSetterCases(setBookletBlankInsertion, {
      {"2in1 becomes a booklet", {{F::Layout, 3}}, 1, "BookletBlankInsertion Layout",
       {{F::Layout, 2}}},
      {"257 acts as 1", {{F::Layout, 0}}, 257, "BookletBlankInsertion Layout", {{F::Layout, 2}}},
      {"a booklet stays", {{F::Layout, 2}}, 1, "BookletBlankInsertion", {{F::Layout, 2}}},
      {"layout in progress", {{F::Layout, 3}}, 1, "BookletBlankInsertion", {{F::Layout, 3}},
       {F::Layout}},
      {"off", {{F::Layout, 3}}, 0, "BookletBlankInsertion", {{F::Layout, 3}}},
      {"2 acts as off", {{F::Layout, 3}}, 2, "BookletBlankInsertion", {{F::Layout, 3}}},
  });
}

}  // namespace
}  // namespace trovix
