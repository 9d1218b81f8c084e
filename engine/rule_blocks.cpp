#include "engine/rule_blocks.h"

#include "engine/setter_frame.h"
#include "engine/setters.h"
#include "engine/target_paper.h"
#include "engine/trials.h"

namespace trovix {

namespace {

bool paperRefused(const PdCoreData& record, const ChangeContext& context, PaperRuleKind kind) {
  return !isPaperSizeAllowed(pageGeometryOf(record), kind, context.device());
}

// A tuple that holds one attribute of `media` and the don't-care values
// elsewhere.
MediaTuple typeOnly(const MediaTuple& media) { return {media.type, 11, 7, 2}; }
MediaTuple weightOnly(const MediaTuple& media) { return {10, media.weight, 7, 2}; }
MediaTuple colourOnly(const MediaTuple& media) { return {10, 11, media.colour, 2}; }
MediaTuple prepunchedOnly(const MediaTuple& media) { return {10, 11, 7, media.prepunched}; }

}  // namespace

void applyFunctionPaperRule(PdCoreData& record, ChangeContext& context, PaperRuleKind kind,
                            const RuleCondition& condition, std::uint32_t targetMode,
                            const PaperRulePartner* partner) {
  if (!condition(record)) return;

  // Feed direction: let the printer choose it.
  if (!isInProgress(context, FeatureId::FeedDir) && record.FeedDir.value() != 0 &&
      paperRefused(record, context, kind) && feedAutoAllowsPaper(record, context, kind)) {
    storeWithoutRules(record, context, FeatureId::FeedDir, 0);
  }
  if (!condition(record)) return;

  // Binding: move the binding edge.
  if (!isInProgress(context, FeatureId::Binding) && record.FeedDir.value() == 0 &&
      paperRefused(record, context, kind)) {
    const auto binding = static_cast<std::uint8_t>(bindingPosition(record));
    if (bindingChangeAllowsPaper(record, binding, context, kind)) setBinding(record, binding, context);
  }
  if (!condition(record)) return;

  // Partner: switch the conflicting function off when the paper stays the same.
  if (partner != nullptr) {
    if (!isInProgress(context, partner->field) && paperRefused(record, context, kind) &&
        !partner->offChangesPaper(record, context)) {
      partner->setter(record, 0, context);
    }
    if (!condition(record)) return;
  }

  // Target paper size: print on another paper.
  if (!isInProgress(context, FeatureId::TargetPaperSize) && !isPageSizeInProgress(record, context) &&
      paperRefused(record, context, kind)) {
    setTargetPaperSize(record, chooseTargetPaperSize(record, context, targetMode, kind), context);
  }
}

void applyFunctionMediaRule(PdCoreData& record, ChangeContext& context, MediaRuleKind kind,
                            const RuleCondition& condition, Setter giveWay,
                            std::uint32_t giveWayValue) {
  if (!condition(record)) return;
  const DeviceConfiguration* device = context.device();
  if (isMediaAllowed(getSlotMedia(record.InputSlot.value(), record), kind, device)) return;

  // A source or media that the pass has just chosen wins over the function.
  // The give-way setter is often the running one: no in-progress test.
  if (isInProgress(context, FeatureId::InputSlot) ||
      isSlotMediaInProgress(context.inProgress(), record)) {
    giveWay(record, giveWayValue, context);
    return;
  }

  const MediaTuple autoMedia = getSlotMedia(0, record);
  const bool autoAllowed = isMediaAllowed(autoMedia, kind, device);
  if (record.InputSlot.value() != 0) setInputSlot(record, 0, context);
  if (autoAllowed) return;

  // Reset the Auto attributes the function refuses, as read before the
  // source moved; an attribute already 0 (no setting) stays.
  if (autoMedia.type != 0 && !isMediaAllowed(typeOnly(autoMedia), kind, device)) {
    setMediaTypeAuto(record, 0, context);
  }
  if (autoMedia.weight != 0 && !isMediaAllowed(weightOnly(autoMedia), kind, device)) {
    setMediaWeightAuto(record, 0, context);
  }
  if (autoMedia.colour != 0 && !isMediaAllowed(colourOnly(autoMedia), kind, device)) {
    storeWithoutRules(record, context, FeatureId::MediaColorAuto, 0);
  }
  if (autoMedia.prepunched != 0 && !isMediaAllowed(prepunchedOnly(autoMedia), kind, device)) {
    storeWithoutRules(record, context, FeatureId::MediaPrepunchedAuto, 0);
  }
}

}  // namespace trovix
