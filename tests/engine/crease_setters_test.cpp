/*
 * Table-driven tests for the crease setters. Each case calls one setter with one value over a
 * scenario, and check compares the chosen fields and the order of changed names. Cases also cover
 * what setCrease and setCreaseSide do to fold, staple, punch, trimming and tray fields. The
 * position cases show how the four crease positions are pushed or pulled to keep room between
 * neighbours. A final test runs the setter directly to show that positions are still ordered after
 * the crease gives way to refused media.
 */
#include <gtest/gtest.h>

#include "engine/setters.h"
#include "setter_case.h"

namespace trovix {
namespace {

using test::FieldValue;
using test::holds;
using test::runSetter;
using test::Scenario;
using F = FeatureId;

using Case = test::SetterCall;
using test::check;

// Output order that already matches a Back crease side: the crease-side
// reconciler leaves these records alone.
const std::vector<FieldValue> kBackOrder = {{F::CreaseSide, 1}, {F::FaceUp, 0}, {F::NTo1, 1}};

// Appends the case's own fields after the Back-order fields, so each case only lists what it
// tests.
std::vector<FieldValue> backOrderWith(std::initializer_list<FieldValue> fields) {
  std::vector<FieldValue> all = kBackOrder;
  all.insert(all.end(), fields);
  return all;
}

// Each case gives a name, the setter, the value, the scenario fields, the expected fields and the
// expected changed names. A name listed twice, as in "Crease Crease CreaseSide", means that field
// was set twice in one pass.
TEST(CreaseSettersTest, Crease) {
  // Fold 8 and 9 are the multi letter and multi centre folds. Two creases keep only 8, one crease
  // keeps only 9, and three keep neither. Cases without backOrderWith start with crease side 0 and
  // expect it moved to 1.
  const Case kCases[] = {
      {"two creases drop staple, punch and the letter fold",
       &setCrease,
       2,
       {backOrderWith({{F::Staple, 4}, {F::Punch, 1}, {F::Fold, 4}})},
       {{F::Staple, 0}, {F::Punch, 0}, {F::Fold, 0}},
       "Crease Staple Punch Fold"},
      {"two creases keep the multi letter fold, side follows inside",
       &setCrease,
       2,
       {backOrderWith({{F::Fold, 8}})},
       {{F::Fold, 8}, {F::CreaseSide, 0}},
       "Crease CreaseSide"},
      {"two creases drop the multi centre fold",
       &setCrease,
       2,
       {backOrderWith({{F::Fold, 9}})},
       {{F::Fold, 0}},
       "Crease Fold"},
      {"one crease drops the multi letter fold",
       &setCrease,
       1,
       {backOrderWith({{F::Fold, 8}})},
       {{F::Fold, 0}},
       "Crease Fold"},
      {"one crease keeps the multi centre fold, side Back",
       &setCrease,
       1,
       {{{F::Fold, 9}, {F::CreaseSide, 0}}},
       {{F::Fold, 9}, {F::CreaseSide, 1}},
       "Crease CreaseSide"},
      {"three creases drop both multi folds",
       &setCrease,
       3,
       {backOrderWith({{F::Fold, 9}})},
       {{F::Fold, 0}},
       "Crease Fold"},
      {"no crease, no fold: side Back",
       &setCrease,
       0,
       {{{F::CreaseSide, 0}}},
       {{F::CreaseSide, 1}},
       "Crease CreaseSide"},
      {"stacker trays and rotation go",
       &setCrease,
       1,
       {backOrderWith({{F::OutputBin, 6}, {F::Rotate180, 1}, {F::SquareFold, 1}})},
       {{F::OutputBin, 0}, {F::Rotate180, 0}, {F::SquareFold, 0}},
       "Crease SquareFold Rotate180 OutputBin"},
      // Front order, so that the crease going back to 0 leaves the output order alone.
      {"the crease gives way to refused media",
       &setCrease,
       1,
       {{{F::CreaseSide, 0}, {F::FaceUp, 1}, {F::MediaTypeAuto, 8}}, {F::InputSlot}},
       {{F::Crease, 0}, {F::CreaseSide, 1}},
       "Crease Crease CreaseSide"},
  };
  // check reports each failing case under its name, so every row is checked even after a failure.
  for (const Case& c : kCases) check(c);
}

// Value 0 is Front and 1 is Back. Front drops the multi centre fold with a crease and drops
// trimming. With no fold and no crease it sets one crease. Back with two creases turns the multi
// letter fold outside.
TEST(CreaseSettersTest, CreaseSide) {
  const Case kCases[] = {
      {"Front with one crease drops the multi centre fold",
       &setCreaseSide,
       0,
       {{{F::Crease, 1}, {F::Fold, 9}, {F::FaceUp, 1}}},
       {{F::Fold, 0}},
       "CreaseSide Fold"},
      {"Front drops trimming",
       &setCreaseSide,
       0,
       {{{F::Trim, 1}, {F::Fold, 9}}},
       {{F::Trim, 0}},
       "CreaseSide Trim"},
      {"Front with no fold and no crease: one crease",
       &setCreaseSide,
       0,
       {{{F::FaceUp, 1}}},
       {{F::Crease, 1}},
       "CreaseSide Crease"},
      {"Front drops the multi letter fold without crease",
       &setCreaseSide,
       0,
       {{{F::Fold, 8}}},
       {{F::Fold, 0}},
       "CreaseSide Fold"},
      {"Back with two creases folds the multi letter fold outside",
       &setCreaseSide,
       1,
       {{{F::Crease, 2}, {F::Fold, 8}, {F::FoldDirection, 0}}},
       {{F::FoldDirection, 1}},
       "CreaseSide FoldDirection"},
  };
  for (const Case& c : kCases) check(c);
}

// The expected values keep 10000 between neighbouring positions, for example 70000, 80000, 90000
// and 100000.
TEST(CreaseSettersTest, Positions) {
  using P = std::vector<FieldValue>;
  // Builds the four position fields in order, so a case can state all of them at once.
  auto positions = [](std::uint32_t p1, std::uint32_t p2, std::uint32_t p3, std::uint32_t p4) {
    return P{{F::CreasePosition1Value, p1},
             {F::CreasePosition2Value, p2},
             {F::CreasePosition3Value, p3},
             {F::CreasePosition4Value, p4}};
  };
  // Same idea as backOrderWith, but it also takes the positions list, so each case needs only one
  // call to build its setup.
  auto with = [](P fields, std::initializer_list<FieldValue> more) {
    P all = kBackOrder;
    all.insert(all.end(), fields.begin(), fields.end());
    all.insert(all.end(), more);
    return all;
  };
  // With four creases, 75000, 85000, 95000 and 100000 become 70000, 80000, 90000 and 100000. Each
  // lower position is set 10000 below the one above it, from position 3 downwards, which gives the
  // changed order 3, 2, 1. Pushing position 1 to 150000 moves 2, 3 and 4 up to 160000, 170000 and
  // 180000. Position 4 at 105000 pulls position 3 from 100000 to 95000.
  const Case kCases[] = {
      {"four creases at the defaults",
       &setCrease,
       4,
       {with(positions(70000, 80000, 90000, 100000), {})},
       positions(70000, 80000, 90000, 100000),
       "Crease"},
      {"four creases pull the lower positions down",
       &setCrease,
       4,
       {with(positions(75000, 85000, 95000, 100000), {})},
       positions(70000, 80000, 90000, 100000),
       "Crease CreasePosition3Value CreasePosition2Value CreasePosition1Value"},
      {"one crease never touches the positions",
       &setCrease,
       1,
       {with(positions(75000, 85000, 95000, 100000), {})},
       positions(75000, 85000, 95000, 100000),
       "Crease"},
      // Position 4 below the gap: position 3 is held at its minimum and
      // pushes position 4 up, rather than wrapping round to the maximum.
      {"four creases with position 4 at 5000",
       &setCrease,
       4,
       {with(positions(70000, 80000, 90000, 5000), {})},
       positions(70000, 80000, 90000, 100000),
       "Crease CreasePosition3Value CreasePosition4Value"},
      {"position 2 cannot move up: one crease fewer",
       &setCreasePosition1Value,
       2895000,
       {with({}, {{F::Crease, 2}})},
       {{F::Crease, 1}, {F::CreasePosition2Value, 80000}},
       "CreasePosition1Value Crease"},
      {"a push up runs on whatever the crease count",
       &setCreasePosition1Value,
       150000,
       {with({}, {{F::Crease, 2}})},
       positions(150000, 160000, 170000, 180000),
       "CreasePosition1Value CreasePosition2Value CreasePosition3Value CreasePosition4Value"},
      {"position 4 pulls position 3 down only",
       &setCreasePosition4Value,
       105000,
       {with(positions(70000, 80000, 100000, 100000), {})},
       positions(70000, 80000, 95000, 105000),
       "CreasePosition4Value CreasePosition3Value"},
      {"a position below the gap pulls its neighbour to the minimum",
       &setCreasePosition2Value,
       5000,
       {with({}, {})},
       positions(70000, 5000, 90000, 100000),
       "CreasePosition2Value CreasePosition1Value"},
      {"no room above and the crease in progress: positions stay close",
       &setCreasePosition3Value,
       2899000,
       {with({}, {{F::Crease, 4}}), {F::Crease}},
       {{F::Crease, 4}, {F::CreasePosition4Value, 100000}},
       "CreasePosition3Value"},
  };
  // Position rules run when a single position setter is called, not only through setCrease. One
  // case shows them running at two creases.
  for (const Case& c : kCases) check(c);
}

// Runs the setter directly rather than through check, so it can look at record, changed and
// balanced one by one.
TEST(CreaseSettersTest, PositionsFollowTheRequestAfterAGiveWay) {
  // Envelopes are refused for creasing: the crease goes back to 0, yet the
  // positions are ordered for the four creases asked for.
  const auto out = runSetter(&setCrease, 4u,
                             {{{F::CreaseSide, 0},
                               {F::FaceUp, 1},
                               {F::NTo1, 0},
                               {F::MediaTypeAuto, 8},
                               {F::CreasePosition1Value, 75000},
                               {F::CreasePosition2Value, 85000},
                               {F::CreasePosition3Value, 95000},
                               {F::CreasePosition4Value, 100000}},
                              {F::InputSlot}});
  // Position 4 is left out of the check. The lower three are expected at 10000 apart below 100000,
  // as for four creases, even though the crease ends at 0.
  EXPECT_TRUE(holds(out.record, {{F::Crease, 0},
                                 {F::CreaseSide, 1},
                                 {F::CreasePosition1Value, 70000},
                                 {F::CreasePosition2Value, 80000},
                                 {F::CreasePosition3Value, 90000}}));
  // Crease appears twice: once set to 4, then set back to 0 when the media refuses it. The
  // position changes follow, in the order 3, 2, 1.
  EXPECT_EQ(out.changed,
            "Crease Crease CreaseSide CreasePosition3Value CreasePosition2Value "
            "CreasePosition1Value");
  // balanced means the in-progress list is the same after the call as before it.
  EXPECT_TRUE(out.balanced);
}

}  // namespace
}  // namespace trovix
