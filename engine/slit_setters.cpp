// Slitting and its margin. Slitting excludes stapling, punching, every fold
// but the multi centre fold (FirstOnly the multi letter fold too), ring and
// perfect binding, the stacker trays and, on a device with the post inserter
// flag, post-inserter trays 1 and 2. A non-zero margin exists only with
// slitting All.
#include <cstdint>

#include "engine/change_context.h"
#include "engine/rule_blocks.h"
#include "engine/rule_helpers.h"
#include "engine/setters.h"

namespace trovix {

void setSlit(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::Slit);
  frame.store(record, value);

  auto own = [&record] { return record.Slit.value(); };
  auto on = [&record] { return fieldIsOneOf(record, FeatureId::Slit, {1, 2}); };
  const DeviceConfiguration* device = context.device();
  const bool postInserter = device != nullptr && device->bytes[7] == 1;

  if (on()) offIf(record, context, FeatureId::Staple, {3, 1, 2, 6, 5, 4}, &setStaple, 0);
  if (on()) offIf(record, context, FeatureId::Punch, {1, 2, 3, 4}, &setPunch, 0);
  if (on()) offIf(record, context, FeatureId::Fold, {1, 2, 3, 4, 5, 6, 7}, &setFold, 0);
  if (own() == 2) offIf(record, context, FeatureId::Fold, {8}, &setFold, 0);
  if (on()) offIf(record, context, FeatureId::RingBinding, {1}, &setRingBinding, 0);
  if (on() && postInserter)
    offIf(record, context, FeatureId::PIFrontCoverTray, {1, 2}, &setPIFrontCoverTray, 0);
  if (on())
    offIf(record, context, FeatureId::PerfectBindMode, {1, 2, 3, 4, 5}, &setPerfectBindMode, 0);
  if ((own() == 0 || own() == 2) && record.SlitMargin.value() != 0 &&
      !isInProgress(context, FeatureId::SlitMargin)) {
    setSlitMargin(record, 0, context);
  }
  if (on()) offIf(record, context, FeatureId::OutputBin, {1, 2, 4, 6, 3, 5, 7}, &setOutputBin, 0);
  // Punching and stapling once more, after the output tray.
  if (on()) offIf(record, context, FeatureId::Punch, {1, 2, 3, 4}, &setPunch, 0);
  if (on()) offIf(record, context, FeatureId::Staple, {1, 2, 3, 4, 5, 6}, &setStaple, 0);
  if (on() && postInserter)
    offIf(record, context, FeatureId::PIBackCoverTray, {1, 2}, &setPIBackCoverTray, 0);

  if (on()) {
    const std::uint8_t entry = own();
    applyFunctionPaperRule(record, context, 28, fieldIs(FeatureId::Slit, entry), 1);
  }
  // The 4-position stitch gives way when switching it off leaves the paper as it is.
  auto slitAndFourPositions = [](std::uint32_t slit) -> RuleCondition {
    return fieldsAre({{FeatureId::Slit, slit}, {FeatureId::Stitch, 2}});
  };
  applyFunctionPaperRule(record, context, 30, slitAndFourPositions(0), 1, &kStitchPartner);
  if (on())
    applyFunctionPaperRule(record, context, 31, slitAndFourPositions(own()), 1, &kStitchPartner);
  applyFunctionMediaRule(record, context, 24, fieldIn(FeatureId::Slit, {1, 2}), &setSlit, 0);
}

void setSlitMargin(PdCoreData& record, std::int32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::SlitMargin);
  frame.store(record, static_cast<std::uint32_t>(value));

  if (value == 0) return;
  // A margin needs slitting All.
  if (record.Slit.value() == 0) callIfFree(record, context, FeatureId::Slit, &setSlit, 1);
  if (record.SlitMargin.value() != 0 && record.Slit.value() == 2) {
    callIfFree(record, context, FeatureId::Slit, &setSlit, 1);
  }
}

}  // namespace trovix
