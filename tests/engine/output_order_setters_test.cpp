/*
 * Table-driven checks of the output-order setters setFaceUp, setNTo1, setCollate and
 * setDivideOutput. Each Case gives a value to set, a starting Scenario and the fields expected
 * afterwards. Each Case also gives the expected space-separated list of changed feature names, in
 * order. The Scenario is the stored fields plus, where a second list is present, features already
 * in progress. check sends every row through runSetter and expectOutcome, so one row covers both
 * the final record and the order of reported changes. The last test reads the raw outcome to see a
 * setter give way.
 */
#include <gtest/gtest.h>

#include "engine/setters.h"
#include "setter_case.h"

namespace trovix {
namespace {

using test::FieldValue;
using test::expectOutcome;
using test::holds;
using test::runSetter;
using test::Scenario;
using F = FeatureId;

// expected names only the fields a row checks, not the whole record. changed keeps duplicates, so
// a name listed twice means the setter stored that feature twice.
struct Case {
  const char* name;
  std::uint32_t value;
  Scenario scenario;
  std::vector<FieldValue> expected;
  const char* changed;
};

// SCOPED_TRACE labels each failure with the row name, since every row of a table runs inside one
// TEST.
void check(void (*setter)(PdCoreData&, std::uint32_t, ChangeContext&), const Case& c) {
  SCOPED_TRACE(c.name);
  expectOutcome(runSetter(setter, c.value, c.scenario), c.expected, c.changed);
}

TEST(OutputOrderSettersTest, FaceUp) {
  // With value 1, the multi centre fold (9) is dropped whatever its direction. With value 0, the
  // letter fold (4) is forced outside and the Z-fold (2) is left alone. When FoldDirection is in
  // progress it cannot change, so the multi letter fold (8) is dropped instead. Value 0 with fold
  // 8 inside turns NTo1 on. Value 2 is stored but starts no cascade.
  const Case kCases[] = {
      {"face up drops staple and punch, folds inside",
       1,
       {{{F::Staple, 1}, {F::Punch, 2}, {F::Fold, 1}, {F::FoldDirection, 1}}},
       {{F::Staple, 0}, {F::Punch, 0}, {F::Fold, 1}, {F::FoldDirection, 0}},
       "FaceUp Staple Punch FoldDirection"},
      {"face down folds the letter fold outside",
       0,
       {{{F::Fold, 4}, {F::FoldDirection, 0}}},
       {{F::FoldDirection, 1}},
       "FaceUp FoldDirection"},
      {"face down leaves a Z-fold's direction",
       0,
       {{{F::Fold, 2}, {F::FoldDirection, 0}}},
       {{F::FoldDirection, 0}, {F::Fold, 2}},
       "FaceUp"},
      {"face up drops the multi centre fold folded inside",
       1,
       {{{F::Fold, 9}}},
       {{F::Fold, 0}},
       "FaceUp Fold"},
      {"face up drops the multi centre fold folded outside",
       1,
       {{{F::Fold, 9}, {F::FoldDirection, 1}}},
       {{F::Fold, 0}},
       "FaceUp Fold"},
      {"a direction in progress: the multi letter fold goes instead",
       1,
       {{{F::Fold, 8}, {F::FoldDirection, 1}}, {F::FoldDirection}},
       {{F::Fold, 0}, {F::FoldDirection, 1}},
       "FaceUp Fold"},
      {"multi letter fold inside wants N-to-1",
       0,
       {{{F::Fold, 8}, {F::FoldDirection, 0}}, {F::FoldDirection}},
       {{F::NTo1, 1}},
       "FaceUp NTo1"},
      {"values above 1 match no row",
       2,
       {{{F::Staple, 1}, {F::Fold, 9}}},
       {{F::FaceUp, 2}, {F::Staple, 1}, {F::Fold, 9}},
       "FaceUp"},
  };
  for (const Case& c : kCases) check(&setFaceUp, c);
}

TEST(OutputOrderSettersTest, NTo1) {
  // Turning N-to-1 on keeps only fold 8 and forces it inside, and drops other folds and both
  // post-inserter trays. Turning it off forces fold 8 outside. If fold 8 is already outside and
  // FaceUp is on, FaceUp goes instead.
  const Case kCases[] = {
      {"the multi letter fold stays and folds inside",
       1,
       {{{F::Fold, 8}, {F::FoldDirection, 1}, {F::FaceUp, 1}}},
       {{F::Fold, 8}, {F::FoldDirection, 0}},
       "NTo1 FoldDirection"},
      {"every other fold goes", 1, {{{F::Fold, 4}, {F::FaceUp, 1}}}, {{F::Fold, 0}}, "NTo1 Fold"},
      {"post-inserter trays go",
       1,
       {{{F::PIFrontCoverTray, 2}, {F::PIBackCoverTray, 5}, {F::FaceUp, 1}}},
       {{F::PIFrontCoverTray, 0}, {F::PIBackCoverTray, 0}},
       "NTo1 PIFrontCoverTray PIBackCoverTray"},
      {"off: the multi letter fold folds outside",
       0,
       {{{F::Fold, 8}, {F::FoldDirection, 0}}},
       {{F::FoldDirection, 1}},
       "NTo1 FoldDirection"},
      {"off: outside with the multi letter fold delivers face down",
       0,
       {{{F::Fold, 8}, {F::FoldDirection, 1}, {F::FaceUp, 1}}},
       {{F::FaceUp, 0}},
       "NTo1 FaceUp"},
  };
  for (const Case& c : kCases) check(&setNTo1, c);
}

TEST(OutputOrderSettersTest, CollateAndDivideOutput) {
  // Value 0 stores Collate alone. Value 1 clears divided output, the multi fold, tandem and a
  // front cover of 12. The order of the last two changes follows the back cover tray: with 12
  // PerfectBindMode is listed before BackCoverTray, and with 3 it is listed after.
  const Case kCollate[] = {
      {"sorted: only the store",
       0,
       {{{F::DivideOutput, 1}, {F::Fold, 9}, {F::Tandem, 1}}},
       {{F::DivideOutput, 1}, {F::Fold, 9}, {F::Tandem, 1}},
       "Collate"},
      {"grouped: perfect binding before the roll-feeder back cover",
       1,
       {{{F::BackCoverTray, 12}, {F::PerfectBindMode, 2}}},
       {{F::BackCoverTray, 0}, {F::PerfectBindMode, 0}},
       "Collate PerfectBindMode BackCoverTray"},
      {"grouped: other back covers before perfect binding",
       1,
       {{{F::BackCoverTray, 3}, {F::PerfectBindMode, 2}}},
       {{F::BackCoverTray, 0}, {F::PerfectBindMode, 0}},
       "Collate BackCoverTray PerfectBindMode"},
      {"grouped: divided output, multi fold, tandem",
       1,
       {{{F::DivideOutput, 1}, {F::Fold, 8}, {F::Tandem, 1}, {F::FrontCoverTray, 12}}},
       {{F::DivideOutput, 0}, {F::Fold, 0}, {F::Tandem, 0}, {F::FrontCoverTray, 0}},
       "Collate DivideOutput Fold FrontCoverTray Tandem"},
  };
  for (const Case& c : kCollate) check(&setCollate, c);

  // Dividing output sets Staple to 5 only when it was 0, keeps a staple already chosen, and clears
  // Collate.
  const Case kDivide[] = {
      {"divided: staples and sorted sets",
       1,
       {{{F::Staple, 0}, {F::Collate, 1}}},
       {{F::Staple, 5}, {F::Collate, 0}},
       "DivideOutput Staple Collate"},
      {"divided: a staple stays",
       1,
       {{{F::Staple, 2}, {F::Collate, 1}}},
       {{F::Staple, 2}, {F::Collate, 0}},
       "DivideOutput Collate"},
      {"not divided: only the store",
       0,
       {{{F::Staple, 0}, {F::Collate, 1}}},
       {{F::Staple, 0}, {F::Collate, 1}},
       "DivideOutput"},
  };
  for (const Case& c : kDivide) check(&setDivideOutput, c);
}

// Refused media while the input slot is being changed: the function gives way.
TEST(OutputOrderSettersTest, FaceDownGivesWayToEnvelopes) {
  // InputSlot is in progress, so the setter cannot move the slot away from the refused media.
  // FaceUp ends at 1 although 0 was asked, and it is listed twice because it is stored twice. The
  // in-progress state is still expected to balance.
  const auto out = runSetter(&setFaceUp, 0u, {{{F::MediaTypeAuto, 8}}, {F::InputSlot}});
  EXPECT_TRUE(holds(out.record, {{F::FaceUp, 1}, {F::MediaTypeAuto, 8}}));
  EXPECT_EQ(out.changed, "FaceUp FaceUp");
  EXPECT_TRUE(out.balanced);
}

}  // namespace
}  // namespace trovix
