/*
 * Checks the fold setter table by table: each case builds a scenario, runs setFold with one fold
 * value through runSetter, and compares the resulting fields and changed-field names using
 * expectOutcome. The cases cover which companion fields each fold value switches, and how a device
 * configuration or the cover option changes the outcome. Three direct runs also confirm that
 * in-progress entries balance after the call. Every expected change string begins with Fold, the
 * field the setter stores before any rule runs.
 */
#include <gtest/gtest.h>

#include "engine/setters.h"
#include "setter_case.h"

namespace trovix {
namespace {

using test::deviceWith;
using test::FieldValue;
using test::expectOutcome;
using test::holds;
using test::runSetter;
using test::Scenario;
using F = FeatureId;

// One table row: the trace label, the fold value handed to setFold, the starting scenario, the
// fields expected afterwards (only these are compared) and the exact space-separated change list.
struct Case {
  const char* name;
  std::uint32_t fold;
  Scenario scenario;
  std::vector<FieldValue> expected;
  const char* changed;
};

// The trace label tags any failure inside the shared row with the name of the case that produced
// it.
void check(const Case& c) {
  SCOPED_TRACE(c.name);
  expectOutcome(runSetter(&setFold, c.fold, c.scenario), c.expected, c.changed);
}

// Byte-index and value pairs for deviceWith; this one sets bytes 7 and 10 to 1, and with it the
// multi centre fold empties both post-inserter trays.
const DeviceConfiguration kPostInserterSaddle1 = deviceWith({{7, 1}, {10, 1}});
// Same as the saddle-1 device but with byte 10 at 3; with it the post-inserter trays keep their
// values.
const DeviceConfiguration kPostInserterSaddle3 = deviceWith({{7, 1}, {10, 3}});
// Built from no pairs; with it, output bin 13 survives fold 4.
const DeviceConfiguration kBytes9And10Zero = deviceWith({});
// Only byte 9 is given, at 2; with it, output bin 13 goes back to 0 under fold 7.
const DeviceConfiguration kStackerByte9 = deviceWith({{9, 2}});

// Rows keyed by fold value. Fold 0 clears stitch, trim and output bin 9, and sets crease side 0 to
// 1. Fold 9 sets fold direction 1. Fold 2 or 3 clears punch 4 only and forces face down. Fold 1
// sets the face from the fold direction. Fold 8 sets N-to-1 from the direction and empties the
// cover trays. Fold 10 is stored alone.
TEST(FoldSetterTest, RowsByFold) {
  const Case kCases[] = {
      {"no fold: stitch and trim off, layout and covers stay",
       0,
       {{{F::Stitch, 1}, {F::Trim, 1}, {F::Layout, 2}, {F::FrontCoverTray, 3}}},
       {{F::Stitch, 0}, {F::Trim, 0}, {F::Layout, 2}, {F::FrontCoverTray, 3}},
       "Fold Stitch Trim"},
      {"no fold: MultiFoldSub goes to Auto",
       0,
       {{{F::OutputBin, 9}}},
       {{F::OutputBin, 0}},
       "Fold OutputBin"},
      {"no fold and no crease: crease side Back",
       0,
       {{{F::CreaseSide, 0}, {F::FaceUp, 1}}},
       {{F::CreaseSide, 1}},
       "Fold CreaseSide"},
      {"multi centre fold keeps stitch and trim, folds outside",
       9,
       {{{F::Stitch, 1}, {F::Trim, 1}}},
       {{F::Stitch, 1}, {F::Trim, 1}, {F::FoldDirection, 1}},
       "Fold FoldDirection"},
      {"Z-fold folds inside, keeps the staple, drops the GBC punch",
       2,
       {{{F::FoldDirection, 1}, {F::Staple, 3}, {F::Punch, 4}}},
       {{F::FoldDirection, 0}, {F::Staple, 3}, {F::Punch, 0}},
       "Fold FoldDirection Punch"},
      {"Z-fold keeps the other punches", 3, {{{F::Punch, 2}}}, {{F::Punch, 2}}, "Fold"},
      {"centre fold outside: face down",
       1,
       {{{F::FoldDirection, 1}, {F::FaceUp, 1}, {F::Staple, 3}}},
       {{F::FaceUp, 0}, {F::Staple, 0}},
       "Fold Staple FaceUp"},
      {"centre fold inside: face up",
       1,
       {{{F::FoldDirection, 0}, {F::FaceUp, 0}}},
       {{F::FaceUp, 1}},
       "Fold FaceUp"},
      {"Z-fold: face down, never up", 3, {{{F::FaceUp, 1}}}, {{F::FaceUp, 0}}, "Fold FaceUp"},
      {"Z-fold leaves face down alone", 2, {{{F::FaceUp, 0}}}, {{F::FaceUp, 0}}, "Fold"},
      {"multi centre fold: face down whatever the direction",
       9,
       {{{F::FoldDirection, 1}, {F::FaceUp, 1}}},
       {{F::FaceUp, 0}},
       "Fold FaceUp"},
      {"multi letter fold inside: N-to-1 on, every cover tray emptied",
       8,
       {{{F::FoldDirection, 0},
         {F::FrontCoverTray, 3},
         {F::PIFrontCoverTray, 1},
         {F::BackCoverTray, 2},
         {F::PIBackCoverTray, 1}}},
       {{F::FaceUp, 1},
        {F::NTo1, 1},
        {F::FrontCoverTray, 0},
        {F::PIFrontCoverTray, 0},
        {F::BackCoverTray, 0},
        {F::PIBackCoverTray, 0}},
       "Fold FaceUp NTo1 PIFrontCoverTray PIBackCoverTray FrontCoverTray BackCoverTray"},
      {"multi letter fold outside: N-to-1 off, front trays stay",
       8,
       {{{F::FoldDirection, 1},
         {F::NTo1, 1},
         {F::FrontCoverTray, 3},
         {F::PIFrontCoverTray, 1},
         {F::BackCoverTray, 2},
         {F::PIBackCoverTray, 1}}},
       {{F::NTo1, 0},
        {F::FrontCoverTray, 3},
        {F::PIFrontCoverTray, 1},
        {F::BackCoverTray, 0},
        {F::PIBackCoverTray, 0}},
       "Fold NTo1 BackCoverTray PIBackCoverTray"},
      {"a staple in progress stays",
       1,
       {{{F::Staple, 3}, {F::FoldDirection, 1}}, {F::Staple}},
       {{F::Staple, 3}},
       "Fold"},
      {"values above 9 match no row",
       10,
       {{{F::Staple, 3}, {F::Stitch, 1}, {F::OutputBin, 9}, {F::CreaseSide, 0}}},
       {{F::Fold, 10}, {F::Staple, 3}, {F::Stitch, 1}, {F::OutputBin, 9}, {F::CreaseSide, 0}},
       "Fold"},
  };
  // Rows share no state; each builds its own scenario.
  for (const Case& c : kCases) check(c);
}

// A scenario's third member points at a device configuration, or is null for no device; the fourth
// is true in the cover-option-on rows. Without a device, output bin 13 is reset under fold 1,
// while the post-inserter trays stay.
TEST(FoldSetterTest, CoverOptionAndDevice) {
  const Case kCases[] = {
      {"cover option off: the layout stays",
       1,
       {{{F::Layout, 2}, {F::FoldDirection, 1}}},
       {{F::Layout, 2}},
       "Fold"},
      {"cover option on: the centre fold drops the booklet",
       1,
       {{{F::Layout, 2}, {F::FoldDirection, 1}}, {}, nullptr, true},
       {{F::Layout, 0}},
       "Fold Layout"},
      {"cover option on: the multi centre fold keeps the booklet",
       9,
       {{{F::Layout, 2}, {F::FoldDirection, 1}}, {}, nullptr, true},
       {{F::Layout, 2}},
       "Fold"},
      {"post-inserter trays with saddle byte 1",
       9,
       {{{F::FoldDirection, 1}, {F::PIFrontCoverTray, 1}, {F::PIBackCoverTray, 2}},
        {},
        &kPostInserterSaddle1},
       {{F::PIFrontCoverTray, 0}, {F::PIBackCoverTray, 0}},
       "Fold PIFrontCoverTray PIBackCoverTray"},
      {"post-inserter trays with saddle byte 3",
       9,
       {{{F::FoldDirection, 1}, {F::PIFrontCoverTray, 1}, {F::PIBackCoverTray, 2}},
        {},
        &kPostInserterSaddle3},
       {{F::PIFrontCoverTray, 1}, {F::PIBackCoverTray, 2}},
       "Fold"},
      {"post-inserter trays without a device",
       9,
       {{{F::FoldDirection, 1}, {F::PIFrontCoverTray, 1}, {F::PIBackCoverTray, 2}}},
       {{F::PIFrontCoverTray, 1}, {F::PIBackCoverTray, 2}},
       "Fold"},
      {"BinderSub, no device",
       1,
       {{{F::OutputBin, 13}, {F::FoldDirection, 1}}},
       {{F::OutputBin, 0}},
       "Fold OutputBin"},
      {"BinderSub, bytes 9 and 10 zero",
       4,
       {{{F::OutputBin, 13}, {F::FoldDirection, 1}}, {}, &kBytes9And10Zero},
       {{F::OutputBin, 13}},
       "Fold"},
      {"BinderSub, byte 9 set",
       7,
       {{{F::OutputBin, 13}, {F::FoldDirection, 1}}, {}, &kStackerByte9},
       {{F::OutputBin, 0}},
       "Fold OutputBin"},
  };
  for (const Case& c : kCases) check(c);
}

// A direct run rather than a table row, so the balance flag can be checked as well.
TEST(FoldSetterTest, ZFoldPaperBlockSwitchesTheStapleOff) {
  // B4 refuses a staple with a Z-fold in every feed direction; switching the
  // staple off leaves the paper as it is, so the staple goes. The Z-fold
  // itself allows B4.
  const auto out = runSetter(&setFold, 2u, {{{F::PageSize, 3}, {F::Staple, 3}}});
  // holds compares only the listed fields: the page size stays 3 while only the staple gives way.
  EXPECT_TRUE(holds(out.record, {{F::Fold, 2}, {F::Staple, 0}, {F::PageSize, 3}}));
  EXPECT_EQ(out.changed, "Fold Staple");
  EXPECT_TRUE(out.balanced);
}

// The crease row pre-enters InputSlot and Crease, yet the crease is still switched off; the
// envelope row shows that the fold itself can be the field that reverts.
TEST(FoldSetterTest, MediaGiveWays) {
  // Thin2 is refused for a crease with the multi centre fold: the crease gives
  // way, though in progress, and the fold stays.
  const auto crease = runSetter(&setFold, 9u,
                                {{{F::Crease, 1}, {F::FoldDirection, 1}, {F::MediaWeightAuto, 1}},
                                 {F::InputSlot, F::Crease}});
  EXPECT_TRUE(holds(crease.record, {{F::Fold, 9}, {F::Crease, 0}, {F::MediaWeightAuto, 1}}));
  EXPECT_EQ(crease.changed, "Fold Crease");
  EXPECT_TRUE(crease.balanced);

  // Envelopes are refused for the centre fold: the fold itself goes back.
  const auto fold =
      runSetter(&setFold, 1u, {{{F::MediaTypeAuto, 8}, {F::FoldDirection, 1}}, {F::InputSlot}});
  EXPECT_TRUE(holds(fold.record, {{F::Fold, 0}, {F::MediaTypeAuto, 8}}));
  // Fold appears twice because the change list records the setter's store and then the revert to
  // 0.
  EXPECT_EQ(fold.changed, "Fold Fold");
  EXPECT_TRUE(fold.balanced);
}

}  // namespace
}  // namespace trovix
