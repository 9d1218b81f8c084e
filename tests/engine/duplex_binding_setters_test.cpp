/*
 * Tests for setDuplex and setBinding written as rows for runSetterCases. Each row gives a name,
 * the setup fields, the value, the expected changed names and the expected fields. A row may add
 * an in-progress list and a cover-option flag. The tests cover one-sided printing ending two-sided
 * layouts, duplex against refused media, moving a single staple when the binding edge changes,
 * orientation of binding layouts, and the paper rules checked last.
 */
#include <gtest/gtest.h>

#include "engine/setters.h"
#include "tests/engine/setter_table.h"

namespace trovix {
namespace {

using F = FeatureId;
using test::runSetterCases;

// The media type choice these tests treat as an envelope, which the duplex media rule refuses.
constexpr std::uint32_t kEnvelope = 8;

TEST(DuplexSetterTest, OneSidedEndsTwoSidedSettings) {
  // Value 256 behaves as 0 because only the low byte is used: 256 = 0x100. The value 2 is above
  // every choice, so it is stored as given and changes nothing else.
  runSetterCases(setDuplex, {
      {"booklet, then chapter mode", {{F::Layout, 2}, {F::ChapterMode, 1}}, 0,
       "Duplex Layout ChapterMode", {{F::Duplex, 0}, {F::Layout, 0}, {F::ChapterMode, 0}}},
      {"layout in progress: chapter mode only", {{F::Layout, 2}, {F::ChapterMode, 1}}, 0,
       "Duplex ChapterMode", {{F::Layout, 2}, {F::ChapterMode, 0}}, {F::Layout}},
      {"adhesive binding", {{F::Layout, 1}}, 0, "Duplex Layout", {{F::Layout, 0}}},
      {"2in1 stays", {{F::Layout, 3}}, 0, "Duplex", {{F::Layout, 3}}},
      {"front and back shift", {{F::ShiftFrontBack, 1}}, 256, "Duplex ShiftFrontBack",
       {{F::Duplex, 0}, {F::ShiftFrontBack, 0}}},
      {"two-sided keeps them", {{F::Layout, 2}, {F::ShiftFrontBack, 1}}, 1, "Duplex",
       {{F::Layout, 2}, {F::ShiftFrontBack, 1}}},
      {"a value above the choices matches no rule",
       {{F::Layout, 2}, {F::MediaTypeAuto, kEnvelope}}, 2, "Duplex",
       {{F::Duplex, 2}, {F::Layout, 2}, {F::MediaTypeAuto, kEnvelope}}},
  });
}

TEST(DuplexSetterTest, MediaRule) {
  // With InputSlot in progress the paper source is already settled, so duplex goes back to 0 and
  // is named twice in the changed list. Otherwise the Auto media type is cleared and duplex stays
  // at 1.
  runSetterCases(setDuplex, {
      {"paper source chosen in the pass: duplex gives way", {{F::MediaTypeAuto, kEnvelope}}, 1,
       "Duplex Duplex", {{F::Duplex, 0}, {F::MediaTypeAuto, kEnvelope}}, {F::InputSlot}},
      {"otherwise the Auto media type goes", {{F::MediaTypeAuto, kEnvelope}}, 1,
       "Duplex MediaTypeAuto", {{F::Duplex, 1}, {F::MediaTypeAuto, 0}}},
      {"accepted media", {{F::MediaTypeAuto, 1}}, 1, "Duplex", {{F::MediaTypeAuto, 1}}},
  });
}

TEST(BindingSetterTest, SingleStapleFollowsTheEdge) {
  // Binding 0, 1 and 2 are left, right and top. Staple 1 and 2 are the left and right corners, 3
  // is the binding side and 4 is two staples. Moving a side staple (3) to a top binding picks the
  // corner from the previous binding: from right it gives 2, from left or top it gives 1. Value
  // 0x102 behaves as 2 through its low byte.
  runSetterCases(setBinding, {
      // A direct call compares with the snapshot.
      {"top from right: right corner", {{F::Binding, 1}, {F::Staple, 3}}, 2, "Binding Staple",
       {{F::Binding, 2}, {F::Staple, 2}}},
      {"top from left: left corner", {{F::Binding, 0}, {F::Staple, 3}}, 2, "Binding Staple",
       {{F::Staple, 1}}},
      {"top from top: left corner", {{F::Binding, 2}, {F::Staple, 3}}, 2, "Binding Staple",
       {{F::Staple, 1}}},
      {"the low byte is the value", {{F::Binding, 1}, {F::Staple, 3}}, 0x102, "Binding Staple",
       {{F::Binding, 2}, {F::Staple, 2}}},
      // Inside another field's pass the previous value is the new one.
      {"top inside another pass: left corner", {{F::Binding, 1}, {F::Staple, 3}}, 2,
       "Binding Staple", {{F::Staple, 1}}, {F::Orientation}},
      {"left with the left corner", {{F::Staple, 1}}, 0, "Binding Staple", {{F::Staple, 3}}},
      {"left with the right corner", {{F::Staple, 2}}, 0, "Binding Staple", {{F::Staple, 3}}},
      {"right with the left corner", {{F::Staple, 1}}, 1, "Binding Staple", {{F::Staple, 3}}},
      {"right with the right corner", {{F::Staple, 2}}, 1, "Binding Staple", {{F::Staple, 3}}},
      {"side with the binding-side staple", {{F::Staple, 3}}, 1, "Binding", {{F::Staple, 3}}},
      {"top with a corner staple", {{F::Staple, 1}}, 2, "Binding", {{F::Staple, 1}}},
      {"two staples stay", {{F::Binding, 1}, {F::Staple, 4}}, 2, "Binding", {{F::Staple, 4}}},
      {"a value above the choices", {{F::Staple, 3}}, 3, "Binding",
       {{F::Binding, 3}, {F::Staple, 3}}},
  });
}

// Binding first in the list takes the previous value from the snapshot. Staple first makes the
// previous value the new one, and in that row the staple is expected to stay at 3.
TEST(BindingSetterTest, StapleInProgressIsMovedAllTheSame) {
  // The binding started the pass (previous value from the snapshot); the
  // staple's setter is running.
  runSetterCases(setBinding, {
      {"top from left", {{F::Binding, 0}, {F::Staple, 3}}, 2, "Binding Staple", {{F::Staple, 1}},
       {F::Binding, F::Staple}},
      {"top from right", {{F::Binding, 1}, {F::Staple, 3}}, 2, "Binding Staple", {{F::Staple, 2}},
       {F::Binding, F::Staple}},
      {"top from top: no change", {{F::Binding, 2}, {F::Staple, 3}}, 2, "Binding",
       {{F::Staple, 3}}, {F::Binding, F::Staple}},
      {"staple first: previous value is the new one", {{F::Binding, 1}, {F::Staple, 3}}, 2,
       "Binding", {{F::Staple, 3}}, {F::Staple, F::Binding}},
      {"left with a corner staple", {{F::Staple, 2}}, 0, "Binding Staple", {{F::Staple, 3}},
       {F::Staple}},
      {"right with a corner staple", {{F::Staple, 1}}, 1, "Binding Staple", {{F::Staple, 3}},
       {F::Staple}},
  });
}

TEST(BindingSetterTest, OrientationOfBindingLayoutsUnderTheCoverOption) {
  // The trailing true turns the cover option on. Under it, a booklet (2) or adhesive binding (1)
  // turns landscape when bound at the top and portrait when bound at a side. Layout 3 stays as it
  // is. With Orientation in progress, orientation is not touched.
  runSetterCases(setBinding, {
      {"top booklet turns landscape", {{F::Layout, 2}}, 2, "Binding Orientation",
       {{F::Orientation, 1}}, {}, true},
      {"top adhesive binding turns landscape", {{F::Layout, 1}}, 2, "Binding Orientation",
       {{F::Orientation, 1}}, {}, true},
      {"left booklet turns portrait", {{F::Layout, 2}, {F::Binding, 2}, {F::Orientation, 1}}, 0,
       "Binding Orientation", {{F::Orientation, 0}}, {}, true},
      {"right adhesive binding turns portrait",
       {{F::Layout, 1}, {F::Binding, 2}, {F::Orientation, 1}}, 1, "Binding Orientation",
       {{F::Orientation, 0}}, {}, true},
      {"2in1 stays", {{F::Layout, 3}}, 2, "Binding", {{F::Orientation, 0}}, {}, true},
      {"cover option off", {{F::Layout, 2}}, 2, "Binding", {{F::Orientation, 0}}},
      {"orientation in progress", {{F::Layout, 2}}, 2, "Binding", {{F::Orientation, 0}},
       {F::Orientation}, true},
  });
}

TEST(BindingSetterTest, PaperRulesCheckedLast) {
  // A3 bound at a side is fed long edge first, which two staples refuse; the
  // binding cannot move while its own setter runs, so the staple goes.
  runSetterCases(setBinding, {
      {"A3, two staples, side binding", {{F::PageSize, 0}, {F::Binding, 2}, {F::Staple, 4}}, 0,
       "Binding Staple", {{F::Binding, 0}, {F::Staple, 0}}},
      {"A3, two staples, top binding", {{F::PageSize, 0}, {F::Staple, 4}}, 2, "Binding",
       {{F::Binding, 2}, {F::Staple, 4}}},
  });
}

}  // namespace
}  // namespace trovix
