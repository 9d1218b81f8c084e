/*
 * Checks setLayout through table-driven cases: each case seeds a record with a few fields, calls
 * the setter with a layout value and compares the named fields and the space-separated list of
 * changed fields, in the order the setter changed them. The tables cover which dependent fields
 * each layout value clears or forces, how the cover option gates those exclusions, how the reverse
 * repeat layouts turn the orientation and how the binding layouts move the binding edge. A field
 * given in a case's in-progress list keeps its value however it conflicts with the layout.
 */
#include <gtest/gtest.h>

#include "engine/setters.h"
#include "tests/engine/setter_table.h"

namespace trovix {
namespace {

using F = FeatureId;
using test::runSetterCases;

// The changed string fixes the order of the exclusions: for booklet (2), N-up is reset before
// duplex is forced to 1 and staple is cleared. Only the low byte of the value counts, so 258 =
// 0x102 acts as 2. Fields are stored as uint32, so -5 arrives as 0xFFFFFFFB and is still cleared
// to 0. Layout 10 is above the choices; it is stored and every other field stays as seeded.
TEST(LayoutSetterTest, ExclusionsInTheOrderOfTheLayout) {
  runSetterCases(setLayout, {
      {"booklet resets N-up before duplex and staple", {{F::NUpCount, 3}, {F::Duplex, 0}, {F::Staple, 4}},
       2, "Layout NUpCount Duplex Staple",
       {{F::Layout, 2}, {F::NUpCount, 0}, {F::Duplex, 1}, {F::Staple, 0}}},
      {"only the low byte counts", {{F::NUpCount, 3}, {F::Duplex, 0}, {F::Staple, 4}},
       258, "Layout NUpCount Duplex Staple",
       {{F::Layout, 2}, {F::NUpCount, 0}, {F::Duplex, 1}, {F::Staple, 0}}},
      {"none clears gutter, creep and blank insertion",
       {{F::Gutter, 5}, {F::Creep, 7}, {F::BookletBlankInsertion, 1}}, 0,
       "Layout Gutter Creep BookletBlankInsertion",
       {{F::Gutter, 0}, {F::Creep, 0}, {F::BookletBlankInsertion, 0}}},
      {"none clears a negative gutter", {{F::Gutter, static_cast<std::uint32_t>(-5)}}, 0,
       "Layout Gutter", {{F::Gutter, 0}}},
      {"booklet keeps gutter, creep and blank insertion",
       {{F::Gutter, 5}, {F::Creep, 7}, {F::BookletBlankInsertion, 1}}, 2, "Layout",
       {{F::Gutter, 5}, {F::Creep, 7}, {F::BookletBlankInsertion, 1}}},
      {"adhesive binding clears creep, not the gutter", {{F::Gutter, 5}, {F::Creep, 7}}, 1,
       "Layout Creep", {{F::Gutter, 5}, {F::Creep, 0}}},
      {"adhesive binding: creep, blank, duplex, staple, punch, ring, N-up",
       {{F::NUpCount, 1}, {F::RingBinding, 1}, {F::Punch, 4}, {F::Staple, 6}, {F::Duplex, 0},
        {F::BookletBlankInsertion, 1}, {F::Creep, 3}},
       1, "Layout Creep BookletBlankInsertion Duplex Staple Punch RingBinding NUpCount",
       {{F::NUpCount, 0}, {F::RingBinding, 0}, {F::Punch, 0}, {F::Staple, 0}, {F::Duplex, 1}}},
      {"booklet: divided output last", {{F::DivideOutput, 1}, {F::RingBinding, 1}, {F::Punch, 1}},
       2, "Layout Punch RingBinding DivideOutput",
       {{F::DivideOutput, 0}, {F::RingBinding, 0}, {F::Punch, 0}}},
      {"2in1 keeps duplex off and staples", {{F::Duplex, 0}, {F::Staple, 1}, {F::NUpCount, 3}},
       3, "Layout NUpCount", {{F::Duplex, 0}, {F::Staple, 1}, {F::NUpCount, 0}}},
      {"a layout above the choices is stored and has no rule",
       {{F::Gutter, 5}, {F::NUpCount, 3}, {F::Duplex, 0}}, 10, "Layout",
       {{F::Layout, 10}, {F::Gutter, 5}, {F::NUpCount, 3}, {F::Duplex, 0}}},
      {"a dependent in progress stays", {{F::Duplex, 0}}, 2, "Layout", {{F::Duplex, 0}},
       {F::Duplex}},
  });
}

TEST(LayoutSetterTest, CoverOptionGates) {
  // clearedCoverOn and clearedCoverOff give the expected result with the cover option true and
  // false. In the table below only chapter mode under layouts 1, 2 and 3 is cleared with the
  // option off, so every other exclusion listed here happens only with the option on.
  struct Gate {
    const char* name;
    std::uint32_t layout;
    F field;
    std::uint32_t value;
    bool clearedCoverOn;
    bool clearedCoverOff;
  };
  // Rows with the same layout and field but different values show that the rule depends on the
  // value: booklet clears fold 1 but keeps fold 9, while adhesive keeps fold 1 but clears folds 2
  // and 9.
  const Gate kGates[] = {
      {"booklet, centre fold", 2, F::Fold, 1, true, false},
      {"booklet, multi centre fold", 2, F::Fold, 9, false, false},
      {"adhesive, centre fold", 1, F::Fold, 1, false, false},
      {"adhesive, Z-fold", 1, F::Fold, 2, true, false},
      {"adhesive, multi centre fold", 1, F::Fold, 9, true, false},
      {"2in1, multi letter fold", 3, F::Fold, 8, true, false},
      {"2in1, centre fold", 3, F::Fold, 1, false, false},
      {"2repeat reverse bottom, multi letter fold", 9, F::Fold, 8, true, false},
      {"2in1, PI tray 2", 3, F::PIFrontCoverTray, 2, true, false},
      {"2in1, VUV tray", 3, F::PIFrontCoverTray, 3, false, false},
      {"adhesive, VUV tray", 1, F::PIFrontCoverTray, 5, true, false},
      {"2in1 reverse, back PI tray 1", 4, F::PIBackCoverTray, 1, true, false},
      {"2in1 reverse, back VUV tray", 4, F::PIBackCoverTray, 4, false, false},
      {"adhesive, back VUV tray", 1, F::PIBackCoverTray, 4, true, false},
      {"adhesive, front cover", 1, F::FrontCoverTray, 12, true, false},
      {"booklet, front cover", 2, F::FrontCoverTray, 3, false, false},
      {"booklet, back cover", 2, F::BackCoverTray, 3, true, false},
      {"2in1, front cover", 3, F::FrontCoverTray, 1, true, false},
      {"adhesive, chapter mode", 1, F::ChapterMode, 1, false, true},
      {"booklet, chapter mode", 2, F::ChapterMode, 1, false, true},
      {"2in1, chapter mode", 3, F::ChapterMode, 1, true, true},
      {"2repeat, chapter mode", 5, F::ChapterMode, 1, true, false},
      {"2repeat reverse top, chapter mode", 8, F::ChapterMode, 1, true, false},
      {"2repeat, punch", 5, F::Punch, 2, true, false},
      {"2repeat, staple", 5, F::Staple, 1, false, false},
      {"2repeat reverse left, staple", 6, F::Staple, 1, true, false},
      {"2repeat reverse right, punch", 7, F::Punch, 1, true, false},
  };
  for (const Gate& g : kGates) {
    for (bool cover : {true, false}) {
      // When cleared, the field's name follows Layout in the changed list, for example "Layout
      // Fold", and its expected value is 0; otherwise only Layout is listed and the field keeps
      // its seeded value.
      const bool cleared = cover ? g.clearedCoverOn : g.clearedCoverOff;
      const std::string changed = std::string("Layout") +
                                  (cleared ? std::string(" ") + test::featureName(g.field) : "");
      // A5, so that the doubled sheet of a layout is A4, which every fold kept here accepts;
      // the orientation that the reverse top and bottom repeats need.
      const std::uint32_t orientation = g.layout >= 8 ? 1 : 0;
      // The empty braces are the in-progress list; cover is the cover option for this run.
      test::runSetterCase(setLayout, {g.name,
                                      {{F::PageSize, 2}, {F::Orientation, orientation}, {g.field, g.value}},
                                      g.layout, changed,
                                      {{g.field, cleared ? 0 : g.value}}, {}, cover});
    }
  }
}

// Layouts 6 and 7 end in portrait (0) and 8 and 9 in landscape (1). A layout that already matches
// lists only Layout, plain 2repeat (5) never touches the orientation, and an orientation in
// progress keeps its mismatch.
TEST(LayoutSetterTest, OrientationOfTheReverseRepeats) {
  runSetterCases(setLayout, {
      {"reverse left turns landscape to portrait", {{F::Orientation, 1}}, 6,
       "Layout Orientation", {{F::Orientation, 0}}},
      {"reverse right keeps portrait", {{F::Orientation, 0}}, 7, "Layout", {{F::Orientation, 0}}},
      {"reverse top turns portrait to landscape", {{F::Orientation, 0}}, 8,
       "Layout Orientation", {{F::Orientation, 1}}},
      {"reverse bottom keeps landscape", {{F::Orientation, 1}}, 9, "Layout",
       {{F::Orientation, 1}}},
      {"2repeat never turns", {{F::Orientation, 1}}, 5, "Layout", {{F::Orientation, 1}}},
      {"orientation in progress", {{F::Orientation, 0}}, 8, "Layout", {{F::Orientation, 0}},
       {F::Orientation}},
  });
}

// Layouts 1 and 2 fix the binding edge against the orientation: in portrait, binding 2 goes to 0,
// and in landscape, binding 1 goes to 2. Binding 1 in portrait and binding 2 in landscape stay.
// 257 acts as 1 through its low byte. In the booklet case the changed list has Staple cleared
// before Binding moves. Only a binding in progress blocks the move, an orientation in progress
// does not, and layout 3 leaves the binding alone.
TEST(LayoutSetterTest, BindingEdgeOfTheBindingLayouts) {
  runSetterCases(setLayout, {
      {"portrait bound at the top goes to the side", {{F::Orientation, 0}, {F::Binding, 2}}, 1,
       "Layout Binding", {{F::Binding, 0}}},
      {"the same through the low byte", {{F::Orientation, 0}, {F::Binding, 2}}, 257,
       "Layout Binding", {{F::Binding, 0}}},
      {"the staple the booklet cleared no longer picks the side",
       {{F::Orientation, 0}, {F::Binding, 2}, {F::Staple, 2}}, 2, "Layout Staple Binding",
       {{F::Binding, 0}, {F::Staple, 0}}},
      {"landscape bound at a side goes to the top", {{F::Orientation, 1}, {F::Binding, 1}}, 2,
       "Layout Binding", {{F::Binding, 2}}},
      {"landscape bound at the top stays", {{F::Orientation, 1}, {F::Binding, 2}}, 1, "Layout",
       {{F::Binding, 2}}},
      {"portrait bound at a side stays", {{F::Orientation, 0}, {F::Binding, 1}}, 2, "Layout",
       {{F::Binding, 1}}},
      {"binding in progress stays", {{F::Orientation, 0}, {F::Binding, 2}}, 1, "Layout",
       {{F::Binding, 2}}, {F::Binding}},
      {"orientation in progress does not stop it", {{F::Orientation, 0}, {F::Binding, 2}}, 1,
       "Layout Binding", {{F::Binding, 0}}, {F::Orientation}},
      {"other layouts leave the binding", {{F::Orientation, 0}, {F::Binding, 2}}, 3, "Layout",
       {{F::Binding, 2}}},
  });
}

}  // namespace
}  // namespace trovix
