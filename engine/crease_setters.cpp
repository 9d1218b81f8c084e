// Creasing: the number of creases, the side they are pressed on and their
// four positions. Creasing excludes stapling, punching, every fold but the
// two multi folds, the square fold, ring and perfect binding, rotation and
// the stacker trays; one crease goes with the multi centre fold, two with the
// multi letter fold. The positions stay ascending, at least one storage unit
// step apart; a position that cannot move far enough up costs a crease.
#include <algorithm>
#include <cstdint>

#include "engine/change_context.h"
#include "engine/media_reconciler.h"
#include "engine/rule_blocks.h"
#include "engine/rule_helpers.h"
#include "engine/setters.h"
#include "settings/descriptors.h"

namespace trovix {

namespace {

using PositionSetter = void (*)(PdCoreData&, std::uint32_t, ChangeContext&);

struct CreasePosition {
  FeatureId field;
  const IntFeatureDescriptor* descriptor;
  PositionSetter setter;
};

// Positions 1 to 4.
const CreasePosition kPositions[4] = {
    {FeatureId::CreasePosition1Value, &CreasePosition1ValueDescriptor, &setCreasePosition1Value},
    {FeatureId::CreasePosition2Value, &CreasePosition2ValueDescriptor, &setCreasePosition2Value},
    {FeatureId::CreasePosition3Value, &CreasePosition3ValueDescriptor, &setCreasePosition3Value},
    {FeatureId::CreasePosition4Value, &CreasePosition4ValueDescriptor, &setCreasePosition4Value},
};

std::uint32_t positionValue(const PdCoreData& record, int n) {
  return fieldValue(record, kPositions[n - 1].field);
}

// The minimum gap: one unit of the storage scale.
std::int64_t gapOf(const IntFeatureDescriptor& descriptor) {
  return descriptor.storageScale == 0 ? 1 : descriptor.storageScale;
}

// Position n's value for x, within its descriptor's range. Computed wide, so
// a position near either end never wraps round.
std::uint32_t clampPosition(int n, std::int64_t x) {
  const IntFeatureDescriptor& d = *kPositions[n - 1].descriptor;
  return static_cast<std::uint32_t>(
      std::min<std::int64_t>(std::max<std::int64_t>(x, d.minValue), d.maxValue));
}

// Whether `upper` lies above `lower` by at least the gap.
bool apart(std::int64_t lower, std::int64_t upper, std::int64_t gap) {
  return upper > lower && upper - lower >= gap;
}

void setCreasePosition(int n, PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  const CreasePosition& own = kPositions[n - 1];
  SetterFrame frame(context, own.field);
  frame.store(record, value);
  // Position 4 has no gap of its own to read; it uses position 3's.
  const std::int64_t gap = gapOf(*kPositions[std::min(n, 3) - 1].descriptor);

  if (n < 4 && !isInProgress(context, kPositions[n].field) &&
      !apart(value, positionValue(record, n + 1), gap)) {
    const std::uint32_t raised = clampPosition(n + 1, std::int64_t{value} + gap);
    if (apart(value, raised, gap)) {
      kPositions[n].setter(record, raised, context);
    } else if (record.Crease.value() > n && record.Crease.value() <= 4) {
      // Position n + 1 cannot move up far enough: use one crease fewer.
      callIfFree(record, context, FeatureId::Crease, &setCrease, static_cast<std::uint32_t>(n));
    }
  }
  if (n > 1 && !isInProgress(context, kPositions[n - 2].field) &&
      !apart(positionValue(record, n - 1), value, gap)) {
    kPositions[n - 2].setter(record, clampPosition(n - 1, std::int64_t{value} - gap), context);
  }
}

// Brings the positions in order for `count` creases, from the top down: each
// lower position is pulled below its upper neighbour.
void orderPositions(PdCoreData& record, std::uint8_t count, ChangeContext& context) {
  if (count < 2 || count > 4) return;
  const std::int64_t gap = gapOf(*kPositions[0].descriptor);
  for (int n = count - 1; n >= 1; --n) {
    if (isInProgress(context, kPositions[n - 1].field)) continue;
    const std::uint32_t upper = positionValue(record, n + 1);
    if (!apart(positionValue(record, n), upper, gap)) {
      kPositions[n - 1].setter(record, clampPosition(n, std::int64_t{upper} - gap), context);
    }
  }
}

}  // namespace

void setCrease(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::Crease);
  frame.store(record, value);
  reconcileCreaseSideOutput(record, context);

  auto own = [&record] { return record.Crease.value(); };
  auto on = [&record] { return fieldIsOneOf(record, FeatureId::Crease, {1, 2, 3, 4}); };
  auto fold = [&record] { return record.Fold.value(); };
  auto direction = [&record] { return record.FoldDirection.value(); };
  auto nTo1 = [&record] { return record.NTo1.value(); };
  const DeviceConfiguration* device = context.device();
  const bool postInserter = device != nullptr && device->bytes[7] == 1;

  if (on()) offIf(record, context, FeatureId::Staple, {3, 1, 2, 6, 5, 4}, &setStaple, 0);
  if (on()) offIf(record, context, FeatureId::Punch, {1, 2, 3, 4}, &setPunch, 0);
  if (on()) offIf(record, context, FeatureId::Fold, {1, 2, 3, 4, 5, 6, 7}, &setFold, 0);
  if (on()) offIf(record, context, FeatureId::SquareFold, {1}, &setSquareFold, 0);
  if (on()) offIf(record, context, FeatureId::RingBinding, {1}, &setRingBinding, 0);
  if (on()) offIf(record, context, FeatureId::Rotate180, {1}, &setRotate180, 0);
  if (on() && postInserter)
    offIf(record, context, FeatureId::PIFrontCoverTray, {1, 2}, &setPIFrontCoverTray, 0);
  if (on() && postInserter)
    offIf(record, context, FeatureId::PIBackCoverTray, {1, 2}, &setPIBackCoverTray, 0);
  if (on())
    offIf(record, context, FeatureId::PerfectBindMode, {1, 2, 3, 4, 5}, &setPerfectBindMode, 0);
  if (on()) offIf(record, context, FeatureId::OutputBin, {1, 2, 4, 6, 3, 5, 7}, &setOutputBin, 0);
  if (on()) {
    const std::uint8_t entry = own();
    applyFunctionPaperRule(record, context, 29, fieldIs(FeatureId::Crease, entry), 1);
  }
  // The multi letter fold gives way for its media rules, the crease for its own.
  const RuleCondition creaseOn = fieldIn(FeatureId::Crease, {1, 2, 3, 4});
  applyFunctionMediaRule(record, context, 18,
                         fieldsAre({{FeatureId::Crease, 0}, {FeatureId::Fold, 8}}), &setFold, 0);
  applyFunctionMediaRule(record, context, 23, creaseOn, &setCrease, 0);
  applyFunctionMediaRule(
      record, context, 16,
      [&creaseOn](const PdCoreData& r) { return creaseOn(r) && r.Fold.value() == 8; }, &setFold, 0);

  // One crease with the multi centre fold only, two with the multi letter fold only.
  if (own() == 1) offIf(record, context, FeatureId::Fold, {8}, &setFold, 0);
  if (own() == 2) offIf(record, context, FeatureId::Fold, {9}, &setFold, 0);
  if (own() == 3 || own() == 4) offIf(record, context, FeatureId::Fold, {9, 8}, &setFold, 0);
  if (own() == 0 && fold() == 8)
    offIf(record, context, FeatureId::CreaseSide, {0}, &setCreaseSide, 1);
  if (own() == 1 && fold() == 9)
    offIf(record, context, FeatureId::CreaseSide, {0}, &setCreaseSide, 1);
  if (own() == 2 && fold() == 8 && direction() == 1) {
    offIf(record, context, FeatureId::CreaseSide, {0}, &setCreaseSide, 1);
  }
  if (own() == 2 && fold() == 8 && direction() == 0) {
    offIf(record, context, FeatureId::CreaseSide, {1}, &setCreaseSide, 0);
  }
  for (std::uint8_t n : {0, 1}) {
    if ((own() == 0 || own() == 1) && fold() == 9 && direction() == 1 && nTo1() == n) {
      offIf(record, context, FeatureId::FaceUp, {1}, &setFaceUp, 0);
    }
  }
  for (std::uint8_t n : {0, 1}) {
    if ((own() == 0 || own() == 2) && fold() == 8 && direction() == 1 && nTo1() == n) {
      offIf(record, context, FeatureId::FaceUp, {1}, &setFaceUp, 0);
    }
  }
  for (std::uint8_t up : {0, 1}) {
    if ((own() == 0 || own() == 2) && fold() == 8 && direction() == 0 &&
        record.FaceUp.value() == up) {
      offIf(record, context, FeatureId::NTo1, {0}, &setNTo1, 1);
    }
  }
  if (own() == 0 && fold() == 0)
    offIf(record, context, FeatureId::CreaseSide, {0}, &setCreaseSide, 1);
  // The punch pattern that matches the crease count, tested twice; then every staple.
  for (int pass = 0; pass < 2; ++pass) {
    if (on()) offIf(record, context, FeatureId::Punch, {own()}, &setPunch, 0);
  }
  if (on()) offIf(record, context, FeatureId::Staple, {1, 2, 3, 4, 5, 6}, &setStaple, 0);

  // The positions follow the number asked for, not what the rules left.
  orderPositions(record, static_cast<std::uint8_t>(value), context);
}

void setCreaseSide(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::CreaseSide);
  frame.store(record, value);
  reconcileCreaseSideOutput(record, context);

  auto own = [&record] { return record.CreaseSide.value(); };
  auto crease = [&record] { return record.Crease.value(); };
  auto fold = [&record] { return record.Fold.value(); };

  if (own() == 0 && crease() == 1) offIf(record, context, FeatureId::Fold, {9}, &setFold, 0);
  if (own() == 1 && crease() == 2 && fold() == 8) {
    offIf(record, context, FeatureId::FoldDirection, {0}, &setFoldDirection, 1);
  }
  if (own() == 0 && crease() == 2 && fold() == 8) {
    offIf(record, context, FeatureId::FoldDirection, {1}, &setFoldDirection, 0);
  }
  if (own() == 0 && fold() == 0) offIf(record, context, FeatureId::Crease, {0}, &setCrease, 1);
  if (own() == 0 && crease() == 0) offIf(record, context, FeatureId::Fold, {8}, &setFold, 0);
  if (own() == 0) offIf(record, context, FeatureId::Trim, {1}, &setTrim, 0);
}

void setCreasePosition1Value(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  setCreasePosition(1, record, value, context);
}
void setCreasePosition2Value(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  setCreasePosition(2, record, value, context);
}
void setCreasePosition3Value(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  setCreasePosition(3, record, value, context);
}
void setCreasePosition4Value(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  setCreasePosition(4, record, value, context);
}

}  // namespace trovix
