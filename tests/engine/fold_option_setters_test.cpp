/*
 * Table-driven tests for the fold option setters: direction, stitch, trim and square fold. Each
 * case is a SetterCall run through check. Fold 8 and 9 are the multi letter and multi centre
 * folds, and fold direction 0 is inside and 1 is outside. Devices built by deviceWith from
 * byte-index and value pairs turn on the rules that depend on the device. The last test shows each
 * setter giving way to refused media while InputSlot is in progress.
 */
#include <gtest/gtest.h>

#include "engine/setters.h"
#include "setter_case.h"

namespace trovix {
namespace {

using test::deviceWith;
using test::FieldValue;
using test::holds;
using test::runSetter;
using test::Scenario;
using F = FeatureId;

using Case = test::SetterCall;
using test::check;

// Bytes 7 and 10 are both set, which is the combination the outside multi letter fold needs before
// it drops the post-inserter front cover.
const DeviceConfiguration kPostInserterSaddle1 = deviceWith({{7, 1}, {10, 1}});
// Only byte 10 is set; it is used for the stitch give-way case.
const DeviceConfiguration kSaddle2 = deviceWith({{10, 2}});

TEST(FoldOptionSettersTest, FoldDirection) {
  // Outside with the multi letter fold turns face-up output off and drops N-to-1. Inside empties
  // the front cover tray. With two creases, outside moves crease side to Back (1) and inside moves
  // it to Front (0).
  const Case kCases[] = {
      {"inside drops the multi centre fold",
       &setFoldDirection,
       0,
       {{{F::Fold, 9}}},
       {{F::Fold, 0}},
       "FoldDirection Fold"},
      {"outside drops a Z-fold",
       &setFoldDirection,
       1,
       {{{F::Fold, 3}}},
       {{F::Fold, 0}},
       "FoldDirection Fold"},
      // Row 3 switches face-up output off for the multi letter fold whatever the crease.
      {"outside with the multi letter fold and one crease: face down",
       &setFoldDirection,
       1,
       {{{F::Fold, 8}, {F::Crease, 1}, {F::FaceUp, 1}}},
       {{F::FaceUp, 0}},
       "FoldDirection FaceUp"},
      {"inside with the multi letter fold empties the front cover tray",
       &setFoldDirection,
       0,
       {{{F::Fold, 8}, {F::FrontCoverTray, 5}, {F::FaceUp, 1}, {F::NTo1, 1}}},
       {{F::FrontCoverTray, 0}},
       "FoldDirection FrontCoverTray"},
      {"outside keeps the front cover tray, drops N-to-1",
       &setFoldDirection,
       1,
       {{{F::Fold, 8}, {F::FrontCoverTray, 5}, {F::FaceUp, 1}, {F::NTo1, 1}}},
       {{F::FrontCoverTray, 5}, {F::FaceUp, 0}, {F::NTo1, 0}},
       "FoldDirection FaceUp NTo1"},
      {"outside: post-inserter tray stays without a device",
       &setFoldDirection,
       1,
       {{{F::Fold, 8}, {F::PIFrontCoverTray, 1}}},
       {{F::PIFrontCoverTray, 1}},
       "FoldDirection"},
      {"outside: post-inserter tray goes with bytes 10 and 7",
       &setFoldDirection,
       1,
       {{{F::Fold, 8}, {F::PIFrontCoverTray, 1}}, {}, &kPostInserterSaddle1},
       {{F::PIFrontCoverTray, 0}},
       "FoldDirection PIFrontCoverTray"},
      {"outside with two creases: crease side Back",
       &setFoldDirection,
       1,
       {{{F::Fold, 8}, {F::Crease, 2}, {F::CreaseSide, 0}}},
       {{F::CreaseSide, 1}},
       "FoldDirection CreaseSide"},
      {"inside with two creases: crease side Front",
       &setFoldDirection,
       0,
       {{{F::Fold, 8}, {F::Crease, 2}, {F::CreaseSide, 1}, {F::FaceUp, 1}, {F::NTo1, 1}}},
       {{F::CreaseSide, 0}},
       "FoldDirection CreaseSide"},
  };
  // Every case runs, and each failure is reported under its case name.
  for (const Case& c : kCases) check(c);
}

TEST(FoldOptionSettersTest, StitchTrimSquareFold) {
  // Stitch moves fold 4 to 9 but leaves a fold that is in progress alone. Trim and square fold at
  // 0 only store their value. Square fold at 1 sets a stitch, the multi centre fold and zero
  // creases, in that changed order.
  const Case kCases[] = {
      {"stitch moves the letter fold to the multi centre fold",
       &setStitch,
       1,
       {{{F::Fold, 4}, {F::FoldDirection, 1}}},
       {{F::Fold, 9}},
       "Stitch Fold"},
      {"stitch keeps the multi centre fold",
       &setStitch,
       1,
       {{{F::Fold, 9}}},
       {{F::Fold, 9}},
       "Stitch"},
      {"stitch leaves a fold in progress",
       &setStitch,
       1,
       {{{F::Fold, 4}}, {F::Fold}},
       {{F::Fold, 4}},
       "Stitch"},
      {"no stitch drops the square fold",
       &setStitch,
       0,
       {{{F::SquareFold, 1}}},
       {{F::SquareFold, 0}},
       "Stitch SquareFold"},
      {"4-position stitch keeps the square fold",
       &setStitch,
       2,
       {{{F::Fold, 9}, {F::SquareFold, 1}, {F::PageSize, 0}}},
       {{F::SquareFold, 1}},
       "Stitch"},
      {"trim: multi centre fold and crease side Back",
       &setTrim,
       1,
       {{{F::CreaseSide, 0}, {F::FoldDirection, 1}}},
       {{F::Fold, 9}, {F::CreaseSide, 1}},
       "Trim Fold CreaseSide"},
      {"no trim only stores",
       &setTrim,
       0,
       {{{F::CreaseSide, 0}, {F::Fold, 4}}},
       {{F::CreaseSide, 0}, {F::Fold, 4}},
       "Trim"},
      {"square fold: stitch, multi centre fold, no crease",
       &setSquareFold,
       1,
       {{{F::Crease, 3}, {F::FoldDirection, 1}}},
       {{F::Stitch, 1}, {F::Fold, 9}, {F::Crease, 0}},
       "SquareFold Stitch Fold Crease"},
      {"no square fold only stores",
       &setSquareFold,
       0,
       {{{F::Crease, 3}}},
       {{F::Crease, 3}},
       "SquareFold"},
  };
  for (const Case& c : kCases) check(c);
}

TEST(FoldOptionSettersTest, MediaGiveWays) {
  // In each case the setter's own field is named twice in the changed list: set, then put back
  // once InputSlot is in progress and the media refuses it. The first case instead drops the
  // crease and keeps the stitch.
  const Case kCases[] = {
      // Normal weight is refused for a crease with the 2-position stitch.
      {"the crease gives way to the stitch",
       &setStitch,
       1,
       {{{F::Fold, 9}, {F::FoldDirection, 1}, {F::Crease, 2}, {F::MediaWeightAuto, 3}},
        {F::InputSlot}},
       {{F::Stitch, 1}, {F::Crease, 0}},
       "Stitch Crease"},
      {"the stitch gives way",
       &setStitch,
       1,
       {{{F::Fold, 9}, {F::MediaTypeAuto, 8}}, {F::InputSlot}, &kSaddle2},
       {{F::Stitch, 0}},
       "Stitch Stitch"},
      {"trim gives way",
       &setTrim,
       1,
       {{{F::Fold, 9}, {F::MediaTypeAuto, 8}}, {F::InputSlot}},
       {{F::Trim, 0}},
       "Trim Trim"},
      {"square fold gives way",
       &setSquareFold,
       1,
       {{{F::Fold, 9}, {F::Stitch, 1}, {F::MediaTypeAuto, 8}}, {F::InputSlot}},
       {{F::SquareFold, 0}},
       "SquareFold SquareFold"},
  };
  // check is run on each of the four give-way cases in turn.
  for (const Case& c : kCases) check(c);
}

}  // namespace
}  // namespace trovix
