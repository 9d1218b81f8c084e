/*
 * Checks setChapterMode through the binding case tables. A value of 0 only stores. A value of 1
 * clears the layout, makes the job duplex and clears folds such as 1, 4 and 7, changing them in
 * that order: layout, duplex, fold. Folds 2, 3, 8 and 9 stay.
 */
#include <gtest/gtest.h>

#include "binding_setter_cases.h"
#include "engine/setters.h"

namespace trovix::test {
namespace {

using F = FeatureId;

// Kept at namespace scope because a case holds only a pointer to the cover option, and
// runSetterCases reads that pointer when it builds the scenario.
const bool kOff = false;
const bool kOn = true;

// Without the cover option, 2-repeat (5) is the only layout tried that survives. With the option
// on, layouts 1 and 2 stay while 3, 5 and 6 are cleared. A field already in progress is left
// alone, but the rows for the other fields still apply.
TEST(ChapterModeTest, OnMakesDuplexAndTakesAwayLayoutsAndFolds) {
  const std::vector<FieldValue> booklet = {{F::Layout, 2}, {F::Duplex, 0}, {F::Fold, 1}};
  const BindingSetterCase cases[] = {
      {.name = "off only stores",
       .value = 0,
       .given = booklet,
       .expected = {{F::ChapterMode, 0}, {F::Layout, 2}, {F::Duplex, 0}, {F::Fold, 1}},
       .changed = "ChapterMode"},
      {.name = "booklet, simplex, centre fold: layout, duplex, fold in order",
       .value = 1,
       .given = booklet,
       .expected = {{F::ChapterMode, 1}, {F::Layout, 0}, {F::Duplex, 1}, {F::Fold, 0}},
       .changed = "ChapterMode Layout Duplex Fold"},
      {.name = "cover option pointing to false counts as not set",
       .value = 1,
       .given = {{F::Layout, 1}},
       .expected = {{F::Layout, 0}},
       .changed = "ChapterMode Layout",
       .coverOption = &kOff},
      {.name = "2-repeat kept without the cover option",
       .value = 1,
       .given = {{F::Layout, 5}},
       .expected = {{F::Layout, 5}},
       .changed = "ChapterMode"},
      {.name = "2-repeat off with the cover option",
       .value = 1,
       .given = {{F::Layout, 5}},
       .expected = {{F::Layout, 0}},
       .changed = "ChapterMode Layout",
       .coverOption = &kOn},
      {.name = "cover option: adhesive binding kept",
       .value = 1,
       .given = {{F::Layout, 1}},
       .expected = {{F::Layout, 1}},
       .changed = "ChapterMode",
       .coverOption = &kOn},
      {.name = "cover option: booklet kept",
       .value = 1,
       .given = {{F::Layout, 2}},
       .expected = {{F::Layout, 2}},
       .changed = "ChapterMode",
       .coverOption = &kOn},
      {.name = "cover option: 2in1 off",
       .value = 1,
       .given = {{F::Layout, 3}},
       .expected = {{F::Layout, 0}},
       .changed = "ChapterMode Layout",
       .coverOption = &kOn},
      {.name = "cover option: reversed 2-repeat off",
       .value = 1,
       .given = {{F::Layout, 6}},
       .expected = {{F::Layout, 0}},
       .changed = "ChapterMode Layout",
       .coverOption = &kOn},
      {.name = "layout in progress: the duplex and fold rows still apply",
       .value = 1,
       .given = {{F::Layout, 3}, {F::Duplex, 0}, {F::Fold, 7}},
       .expected = {{F::Layout, 3}, {F::Duplex, 1}, {F::Fold, 0}},
       .changed = "ChapterMode Duplex Fold",
       .preEntered = {F::Layout}},
      {.name = "duplex in progress stays simplex; the fold row still applies",
       .value = 1,
       .given = {{F::Duplex, 0}, {F::Fold, 4}},
       .expected = {{F::Duplex, 0}, {F::Fold, 0}},
       .changed = "ChapterMode Fold",
       .preEntered = {F::Duplex}},
  };
  runSetterCases(setChapterMode, cases);
}

// Each kept fold runs as its own one-case table, and SCOPED_TRACE names the value so a failure
// shows which fold broke.
TEST(ChapterModeTest, FoldsThatGoWithChaptersStay) {
  for (const std::uint32_t fold : {2u, 3u, 8u, 9u}) {
    const BindingSetterCase c = {.name = "fold kept",
                          .value = 1,
                          .given = {{F::Fold, fold}},
                          .expected = {{F::Fold, fold}},
                          .changed = "ChapterMode"};
    SCOPED_TRACE(fold);
    runSetterCases(setChapterMode, {&c, 1});
  }
}

}  // namespace
}  // namespace trovix::test
