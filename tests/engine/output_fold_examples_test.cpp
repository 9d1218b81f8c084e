// Whole cascades through the crease-side reconciler, the target paper choice
// and the setters of the output, fold, slit and crease group.
#include <gtest/gtest.h>

#include "engine/setters.h"
#include "engine/target_paper.h"
#include "setter_scenario.h"

namespace trovix {
namespace {

using test::holds;
using test::runSetter;
using F = FeatureId;

TEST(OutputFoldExamplesTest, MultiLetterFoldOnA3TakesA4AsTarget) {
  const auto out = runSetter(&setFold, 8u, {{{F::PageSize, 0}}});
  EXPECT_TRUE(
      holds(out.record, {{F::Fold, 8}, {F::FaceUp, 1}, {F::NTo1, 1}, {F::TargetPaperSize, 2}}));
  EXPECT_EQ(out.changed, "Fold FaceUp NTo1 TargetPaperSize");
  EXPECT_TRUE(out.balanced);
}

TEST(OutputFoldExamplesTest, FirstOnlySlitDropsTheMultiLetterFoldAndItsOutputOrder) {
  // Without a fold and a crease, N-to-1 with face-down output goes.
  const auto out = runSetter(&setSlit, 2u, {{{F::Fold, 8}, {F::NTo1, 1}, {F::SlitMargin, 5000}}});
  EXPECT_TRUE(holds(out.record, {{F::Slit, 2}, {F::Fold, 0}, {F::NTo1, 0}, {F::SlitMargin, 0}}));
  EXPECT_EQ(out.changed, "Slit Fold NTo1 SlitMargin");
  EXPECT_TRUE(out.balanced);
}

TEST(OutputFoldExamplesTest, FourCreasesSetTheOutputOrderAndThePositions) {
  const auto out = runSetter(&setCrease, 4u,
                             {{{F::CreasePosition1Value, 75000},
                               {F::CreasePosition2Value, 85000},
                               {F::CreasePosition3Value, 95000},
                               {F::CreasePosition4Value, 100000}}});
  EXPECT_TRUE(holds(out.record, {{F::NTo1, 1},
                                 {F::CreasePosition1Value, 70000},
                                 {F::CreasePosition2Value, 80000},
                                 {F::CreasePosition3Value, 90000},
                                 {F::CreasePosition4Value, 100000}}));
  EXPECT_EQ(out.changed,
            "Crease NTo1 CreasePosition3Value CreasePosition2Value CreasePosition1Value");
  EXPECT_TRUE(out.balanced);
}

TEST(OutputFoldExamplesTest, OutputOrderSettersReconcileTheCreaseSideFirst) {
  // Front side with face-up output wants no N-to-1.
  const auto faceUp =
      runSetter(&setFaceUp, 1u, {{{F::Crease, 2}, {F::CreaseSide, 0}, {F::NTo1, 1}}});
  EXPECT_TRUE(holds(faceUp.record, {{F::FaceUp, 1}, {F::NTo1, 0}}));
  EXPECT_EQ(faceUp.changed, "FaceUp NTo1");
  EXPECT_TRUE(faceUp.balanced);

  // N-to-1 on with face-down output and no crease: face up instead.
  const auto nTo1 = runSetter(&setNTo1, 1u, {});
  EXPECT_TRUE(holds(nTo1.record, {{F::NTo1, 1}, {F::FaceUp, 1}}));
  EXPECT_EQ(nTo1.changed, "NTo1 FaceUp");
  EXPECT_TRUE(nTo1.balanced);
}

TEST(OutputFoldExamplesTest, StitchPaperBlockRunsOnceTheCreaseGaveWay) {
  // Normal weight refuses a crease with the 2-position stitch, so the crease
  // goes back to 0 and the stitch's own paper block (crease 0) runs: A5 is
  // refused for stitching and only the target paper can change.
  const test::Scenario scenario{{{F::PageSize, 2},
                                 {F::Fold, 9},
                                 {F::FoldDirection, 1},
                                 {F::Crease, 2},
                                 {F::MediaWeightAuto, 3}},
                                {F::InputSlot}};
  // The target the choice gives for the record as the block finds it.
  PdCoreData atBlock = test::recordWith({});
  for (const auto& field : scenario.fields) storeFieldValue(atBlock, field.first, field.second);
  storeFieldValue(atBlock, F::Stitch, 1);
  storeFieldValue(atBlock, F::Crease, 0);
  test::RootPass probe(atBlock);
  const std::uint32_t target = chooseTargetPaperSize(atBlock, probe.context, 1, 6);

  const auto out = runSetter(&setStitch, 1u, scenario);
  EXPECT_TRUE(holds(out.record, {{F::Stitch, 1}, {F::Crease, 0}, {F::TargetPaperSize, target}}));
  EXPECT_EQ(out.changed, "Stitch Crease TargetPaperSize");
  EXPECT_TRUE(out.balanced);
}

}  // namespace
}  // namespace trovix
