// Options that go with folding: the fold direction, stitching, trimming and
// the square fold. Stitching, trimming and the square fold need the multi
// centre fold; the fold direction with the multi folds decides face-up
// output, N-to-1 output, the cover trays that stay and, with the multi letter
// fold and two creases, the crease side.
#include <cstdint>

#include "engine/change_context.h"
#include "engine/rule_blocks.h"
#include "engine/rule_helpers.h"
#include "engine/setters.h"

namespace trovix {

namespace {

// Every fold but the multi centre fold, in the order the rules test them.
constexpr std::initializer_list<std::uint32_t> kFoldsToMultiCentre = {0, 1, 4, 5, 6, 7, 2, 3, 8};

RuleCondition stitchAndCrease(std::uint32_t stitch, std::uint32_t crease) {
  return fieldsAre({{FeatureId::Stitch, stitch}, {FeatureId::Crease, crease}});
}

}  // namespace

void setFoldDirection(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::FoldDirection);
  frame.store(record, value);

  auto own = [&record] { return record.FoldDirection.value(); };
  auto fold = [&record] { return record.Fold.value(); };
  auto crease = [&record] { return record.Crease.value(); };
  auto nTo1 = [&record] { return record.NTo1.value(); };
  auto faceUp = [&record] { return record.FaceUp.value(); };
  constexpr std::uint8_t kFaceUpFolds[] = {1, 4, 5, 6, 7, 8};

  // Inside excludes the multi centre fold, outside the Z-folds.
  if (own() == 0) offIf(record, context, FeatureId::Fold, {9}, &setFold, 0);
  if (own() == 1) offIf(record, context, FeatureId::Fold, {2, 3}, &setFold, 0);
  // Folded outside: face down; folded inside: face up.
  for (std::uint8_t f : kFaceUpFolds) {
    if (own() == 1 && fold() == f) offIf(record, context, FeatureId::FaceUp, {1}, &setFaceUp, 0);
  }
  for (std::uint8_t f : kFaceUpFolds) {
    if (own() == 0 && fold() == f) offIf(record, context, FeatureId::FaceUp, {0}, &setFaceUp, 1);
  }
  if (own() == 0 && fold() == 8) offIf(record, context, FeatureId::NTo1, {0}, &setNTo1, 1);
  if (own() == 1 && fold() == 8) offIf(record, context, FeatureId::NTo1, {1}, &setNTo1, 0);
  if (own() == 0 && fold() == 8) {
    offIf(record, context, FeatureId::FrontCoverTray, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
          &setFrontCoverTray, 0);
  }
  if (own() == 0 && fold() == 8) {
    offIf(record, context, FeatureId::PIFrontCoverTray, {1, 2}, &setPIFrontCoverTray, 0);
  }
  const DeviceConfiguration* device = context.device();
  if (own() == 1 && device != nullptr && (device->bytes[10] == 1 || device->bytes[10] == 2) &&
      device->bytes[7] == 1 && fold() == 8) {
    offIf(record, context, FeatureId::PIFrontCoverTray, {1, 2}, &setPIFrontCoverTray, 0);
  }
  if (own() == 0 && fold() == 8) {
    offIf(record, context, FeatureId::PIFrontCoverTray, {3, 4, 5}, &setPIFrontCoverTray, 0);
  }
  // Multi letter fold with two creases: the crease side follows the direction.
  if (own() == 1 && fold() == 8 && crease() == 2) {
    offIf(record, context, FeatureId::CreaseSide, {0}, &setCreaseSide, 1);
  }
  if (own() == 0 && fold() == 8 && crease() == 2) {
    offIf(record, context, FeatureId::CreaseSide, {1}, &setCreaseSide, 0);
  }
  struct Pair {
    std::uint8_t first, second;
  };
  for (const Pair p : {Pair{0, 0}, Pair{0, 1}, Pair{1, 0}, Pair{1, 1}}) {
    if (own() == 1 && fold() == 9 && crease() == p.first && nTo1() == p.second) {
      offIf(record, context, FeatureId::FaceUp, {1}, &setFaceUp, 0);
    }
  }
  for (const Pair p : {Pair{0, 0}, Pair{0, 1}, Pair{2, 0}, Pair{2, 1}}) {
    if (own() == 1 && fold() == 8 && crease() == p.first && nTo1() == p.second) {
      offIf(record, context, FeatureId::FaceUp, {1}, &setFaceUp, 0);
    }
  }
  for (const Pair p : {Pair{0, 0}, Pair{0, 1}, Pair{2, 0}, Pair{2, 1}}) {
    if (own() == 0 && fold() == 8 && crease() == p.first && faceUp() == p.second) {
      offIf(record, context, FeatureId::NTo1, {0}, &setNTo1, 1);
    }
  }
}

void setStitch(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::Stitch);
  frame.store(record, value);

  auto own = [&record] { return record.Stitch.value(); };

  if (own() == 1) offIf(record, context, FeatureId::Fold, kFoldsToMultiCentre, &setFold, 9);
  if (own() == 0) offIf(record, context, FeatureId::SquareFold, {1}, &setSquareFold, 0);
  // With a crease the crease gives way, not the stitch.
  for (std::uint32_t c : {1, 2, 3, 4}) {
    applyFunctionMediaRule(record, context, 14, stitchAndCrease(1, c), &setCrease, 0);
  }
  if (own() == 2) offIf(record, context, FeatureId::Fold, kFoldsToMultiCentre, &setFold, 9);
  for (std::uint32_t c : {1, 2, 3, 4}) {
    applyFunctionMediaRule(record, context, 15, stitchAndCrease(2, c), &setCrease, 0);
  }
  // The crease and slit parts are tested when their row is reached; the
  // blocks re-test only the stitch.
  if (own() == 1 && record.Crease.value() == 0) {
    applyFunctionPaperRule(record, context, 6, fieldIs(FeatureId::Stitch, 1), 1);
  }
  applyFunctionMediaRule(record, context, 20, fieldIs(FeatureId::Stitch, 1), &setStitch, 0);
  // Exactly one of the two 4-position kinds, by the slit.
  if (own() == 2 && record.Slit.value() == 0) {
    applyFunctionPaperRule(record, context, 30, fieldIs(FeatureId::Stitch, 2), 1);
  } else if (own() == 2 && fieldIsOneOf(record, FeatureId::Slit, {1, 2})) {
    applyFunctionPaperRule(record, context, 31, fieldIs(FeatureId::Stitch, 2), 1);
  }
  applyFunctionMediaRule(record, context, 20, fieldIs(FeatureId::Stitch, 2), &setStitch, 0);
}

void setTrim(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::Trim);
  frame.store(record, value);

  if (record.Trim.value() != 1) return;
  offIf(record, context, FeatureId::Fold, kFoldsToMultiCentre, &setFold, 9);
  if (record.Trim.value() != 1) return;
  offIf(record, context, FeatureId::CreaseSide, {0}, &setCreaseSide, 1);
  if (record.Trim.value() != 1) return;
  applyFunctionMediaRule(record, context, 21, fieldIs(FeatureId::Trim, 1), &setTrim, 0);
}

void setSquareFold(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::SquareFold);
  frame.store(record, value);

  if (record.SquareFold.value() != 1) return;
  offIf(record, context, FeatureId::Stitch, {0}, &setStitch, 1);
  if (record.SquareFold.value() != 1) return;
  offIf(record, context, FeatureId::Crease, {1, 2, 3, 4}, &setCrease, 0);
  if (record.SquareFold.value() != 1) return;
  const DeviceConfiguration* device = context.device();
  if (device != nullptr && device->bytes[7] == 1) {
    offIf(record, context, FeatureId::PIFrontCoverTray, {1, 2}, &setPIFrontCoverTray, 0);
    if (record.SquareFold.value() != 1) return;
  }
  applyFunctionMediaRule(record, context, 22, fieldIs(FeatureId::SquareFold, 1), &setSquareFold, 0);
}

}  // namespace trovix
