// Face-up delivery, N-to-1 order, collation and divided output. Which side of
// the sheet lies up when it reaches a finisher decides the staples, holes,
// fold direction, multi folds and covers that still fit; grouped output
// excludes divided output and the functions that need sorted sets.
#include <cstdint>

#include "engine/change_context.h"
#include "engine/media_reconciler.h"
#include "engine/rule_blocks.h"
#include "engine/rule_helpers.h"
#include "engine/setters.h"

namespace trovix {

// Stores the face-up flag, lets reconcileCreaseSideOutput adjust to it, then runs its rows top to
// bottom. Value 1 is face up and 0 face down, as the closing media rule's give-way shows. Face up
// drops every staple and punch value, folds 2, 3 and 9, ring binding and perfect binding.
void setFaceUp(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::FaceUp);
  frame.store(record, value);
  reconcileCreaseSideOutput(record, context);

  // These accessors read the record at each test rather than once. Every offIf above a test can
  // run another setter whose cascade changes these fields, and each later row must see what the
  // earlier rows left.
  auto faceUp = [&record] { return record.FaceUp.value(); };
  auto fold = [&record] { return record.Fold.value(); };
  auto foldDirection = [&record] { return record.FoldDirection.value(); };
  auto crease = [&record] { return record.Crease.value(); };
  auto nTo1 = [&record] { return record.NTo1.value(); };
  auto singleOrMultiLetter = [&record] {
    return fieldIsOneOf(record, FeatureId::Fold, {1, 4, 5, 6, 7, 8});
  };

  if (faceUp() == 1) offIf(record, context, FeatureId::Staple, {1, 2, 3, 4, 5, 6}, &setStaple, 0);
  if (faceUp() == 1) offIf(record, context, FeatureId::Punch, {1, 2, 3, 4}, &setPunch, 0);
  // Face up with fold 1, 4, 5, 6, 7 or 8 moves fold direction 1 to 0, and the face-down row below
  // moves 0 to 1. So each delivery side keeps one direction for these folds.
  if (faceUp() == 1 && singleOrMultiLetter()) {
    offIf(record, context, FeatureId::FoldDirection, {1}, &setFoldDirection, 0);
  }
  if (faceUp() == 1) offIf(record, context, FeatureId::Fold, {9}, &setFold, 0);
  if (faceUp() == 0 && singleOrMultiLetter()) {
    offIf(record, context, FeatureId::FoldDirection, {0}, &setFoldDirection, 1);
  }
  if (faceUp() == 1) offIf(record, context, FeatureId::Fold, {2, 3}, &setFold, 0);
  if (faceUp() == 1) offIf(record, context, FeatureId::RingBinding, {1}, &setRingBinding, 0);
  if (faceUp() == 1) {
    offIf(record, context, FeatureId::PerfectBindMode, {1, 2, 3, 4, 5}, &setPerfectBindMode, 0);
  }
  // Rows 9 to 12 catch a fold direction that row 3 could not change.
  if (faceUp() == 1 && foldDirection() == 1 && crease() == 0 &&
      fieldIsOneOf(record, FeatureId::NTo1, {0, 1})) {
    offIf(record, context, FeatureId::Fold, {9}, &setFold, 0);
  }
  if (faceUp() == 1 && foldDirection() == 1 && crease() == 0 &&
      fieldIsOneOf(record, FeatureId::NTo1, {0, 1})) {
    offIf(record, context, FeatureId::Fold, {8}, &setFold, 0);
  }
  // With crease 2, the multi fold 8 goes only when N-to-1 is 0. With N-to-1 at 1, the next row
  // keeps fold 8 and turns the fold direction to 0 instead.
  if (faceUp() == 1 && foldDirection() == 1 && crease() == 2 && nTo1() == 0) {
    offIf(record, context, FeatureId::Fold, {8}, &setFold, 0);
  }
  if (faceUp() == 1 && fold() == 8 && crease() == 2 && nTo1() == 1) {
    offIf(record, context, FeatureId::FoldDirection, {1}, &setFoldDirection, 0);
  }
  // These two rows hold for either delivery side: fold 8 left at direction 0 with crease 0 or 2
  // turns N-to-1 on. For example, face down with fold 8 and crease 0 reaches them only if the
  // direction is still 0 after the face-down row above.
  if (fieldIsOneOf(record, FeatureId::FaceUp, {0, 1}) && fold() == 8 && foldDirection() == 0 &&
      crease() == 0) {
    offIf(record, context, FeatureId::NTo1, {0}, &setNTo1, 1);
  }
  if (fieldIsOneOf(record, FeatureId::FaceUp, {0, 1}) && fold() == 8 && foldDirection() == 0 &&
      crease() == 2) {
    offIf(record, context, FeatureId::NTo1, {0}, &setNTo1, 1);
  }

  // Face-down delivery has a media rule; its give-way is face up.
  applyFunctionMediaRule(record, context, 1, fieldIs(FeatureId::FaceUp, 0), &setFaceUp, 1);
}

// Stores N-to-1, adjusts the crease side output, then applies the order's rows. Value 1 drops
// staples, punching, ring binding, the post-inserter cover trays 1 to 5 and perfect binding. For
// fold 8, the fold direction follows the order: 0 under N-to-1 on, 1 under it off.
void setNTo1(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::NTo1);
  frame.store(record, value);
  reconcileCreaseSideOutput(record, context);

  auto nTo1 = [&record] { return record.NTo1.value(); };
  auto fold = [&record] { return record.Fold.value(); };
  auto foldDirection = [&record] { return record.FoldDirection.value(); };
  auto crease = [&record] { return record.Crease.value(); };
  auto faceUp = [&record] { return record.FaceUp.value(); };

  if (nTo1() == 1) offIf(record, context, FeatureId::Staple, {1, 2, 3, 4, 5, 6}, &setStaple, 0);
  if (nTo1() == 1) offIf(record, context, FeatureId::Punch, {1, 2, 3, 4}, &setPunch, 0);
  if (nTo1() == 0 && fold() == 8) {
    offIf(record, context, FeatureId::FoldDirection, {0}, &setFoldDirection, 1);
  }
  if (nTo1() == 1 && fold() == 8) {
    offIf(record, context, FeatureId::FoldDirection, {1}, &setFoldDirection, 0);
  }
  // Every fold value from 1 to 9 except 8 is listed, so the multi fold 8 is the only fold that
  // survives N-to-1.
  if (nTo1() == 1) offIf(record, context, FeatureId::Fold, {9, 1, 4, 5, 6, 7, 2, 3}, &setFold, 0);
  if (nTo1() == 1) offIf(record, context, FeatureId::RingBinding, {1}, &setRingBinding, 0);
  if (nTo1() == 1) {
    offIf(record, context, FeatureId::PIFrontCoverTray, {1, 2, 3, 4, 5}, &setPIFrontCoverTray, 0);
  }
  if (nTo1() == 1) {
    offIf(record, context, FeatureId::PIBackCoverTray, {1, 2, 3, 4, 5}, &setPIBackCoverTray, 0);
  }
  if (nTo1() == 1) {
    offIf(record, context, FeatureId::PerfectBindMode, {1, 2, 3, 4, 5}, &setPerfectBindMode, 0);
  }
  // Folding outside with a multi fold delivers face down.
  struct FoldCrease {
    std::uint8_t fold, crease;
  };
  // For example, with N-to-1 0, fold 8, crease 0 and direction 0, the row at the top sets
  // direction 1, and this loop then sends face up to 0 if the cascades left fold and crease as
  // they were.
  for (const FoldCrease fc :
       {FoldCrease{9, 0}, FoldCrease{9, 1}, FoldCrease{8, 0}, FoldCrease{8, 2}}) {
    if (fieldIsOneOf(record, FeatureId::NTo1, {0, 1}) && foldDirection() == 1 &&
        fold() == fc.fold && crease() == fc.crease) {
      offIf(record, context, FeatureId::FaceUp, {1}, &setFaceUp, 0);
    }
  }
  // These four rows mirror the face-up setter's fold 8 rows under N-to-1 off, once with crease 0
  // and once with crease 2. Face down lifts direction 0 to 1, and face up with direction still 0
  // drops fold 8.
  if (nTo1() == 0 && fold() == 8 && crease() == 0 && faceUp() == 0) {
    offIf(record, context, FeatureId::FoldDirection, {0}, &setFoldDirection, 1);
  }
  if (nTo1() == 0 && foldDirection() == 0 && crease() == 0 && faceUp() == 1) {
    offIf(record, context, FeatureId::Fold, {8}, &setFold, 0);
  }
  if (nTo1() == 0 && fold() == 8 && crease() == 2 && faceUp() == 0) {
    offIf(record, context, FeatureId::FoldDirection, {0}, &setFoldDirection, 1);
  }
  if (nTo1() == 0 && foldDirection() == 0 && crease() == 2 && faceUp() == 1) {
    offIf(record, context, FeatureId::Fold, {8}, &setFold, 0);
  }
}

// Stores collation; with any value other than 1, the store is all that happens.
void setCollate(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::Collate);
  frame.store(record, value);

  // Grouped output: each rule only while the output is still grouped. The
  // roll-feeder back cover is tested after perfect binding, the other back
  // cover trays before it.
  static constexpr DependentRule kGroupRows[] = {
      {FeatureId::DivideOutput, {1}, &setDivideOutput, 0},
      {FeatureId::Fold, {8, 9}, &setFold, 0},
      {FeatureId::RingBinding, {1}, &setRingBinding, 0},
      {FeatureId::FrontCoverTray, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, &setFrontCoverTray, 0},
      {FeatureId::BackCoverTray, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, &setBackCoverTray, 0},
      {FeatureId::PerfectBindMode, {1, 2, 3, 4, 5}, &setPerfectBindMode, 0},
      {FeatureId::BackCoverTray, {12}, &setBackCoverTray, 0},
      {FeatureId::Tandem, {1}, &setTandem, 0},
  };
  // For example, the first row runs setDivideOutput with 0, which returns right after its store.
  for (const DependentRule& row : kGroupRows) {
    if (record.Collate.value() != 1) return;
    offIf(record, context, row);
  }
}

// Divided and grouped output exclude each other from both sides. This setter turns Collate 1 to 0
// and setCollate turns DivideOutput 1 to 0, so the one set last wins.
void setDivideOutput(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::DivideOutput);
  frame.store(record, value);

  if (record.DivideOutput.value() != 1) return;
  // Divided output needs stapling and sorted sets.
  offIf(record, context, FeatureId::Staple, {0}, &setStaple, 5);
  // If divided output is no longer 1 after setStaple's cascade, collation is left as it is.
  if (record.DivideOutput.value() == 1)
    offIf(record, context, FeatureId::Collate, {1}, &setCollate, 0);
}

}  // namespace trovix
