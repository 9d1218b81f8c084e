/*
 * Keeps the field a setter is storing in progress for the setter's whole run, and records each
 * store in the pass's changed list. A SetterFrame pushes its field on construction and pops it on
 * destruction; its store methods append the field before writing. The free functions either store
 * without a frame or answer the rule code's questions about what is in progress. slotMediaFields
 * maps an input slot to that slot's four media fields.
 */
#include "engine/setter_frame.h"

#include <algorithm>

#include "engine/field_access.h"

namespace trovix {

SetterFrame::SetterFrame(ChangeContext& context, FeatureId field) : context_(context), field_(field) {
  context_.pushInProgress(field_);
}

// Pops without naming the field, so frames must end in the reverse order they began, as scoped
// locals do.
SetterFrame::~SetterFrame() { context_.popInProgress(); }

std::uint32_t SetterFrame::previousValue(std::uint32_t newValue) const {
  // When the context takes previous values from its snapshot, this field is read there; otherwise
  // newValue itself is returned.
  return context_.previousFromSnapshot(field_) ? fieldValue(context_.snapshot(), field_) : newValue;
}

void SetterFrame::store(PdCoreData& record, std::uint32_t value) const {
  context_.changed().append(field_);
  storeFieldValue(record, field_, value);
}

void SetterFrame::storeText(PdCoreData& record, const char* text) const {
  context_.changed().append(field_);
  storeFieldText(record, field_, text);
}

void SetterFrame::storeBytes(PdCoreData& record, const unsigned char* bytes) const {
  context_.changed().append(field_);
  storeFieldBytes(record, field_, bytes);
}

// No frame is pushed and no setter runs, so the field is never put in progress and no dependent
// rules follow.
void storeWithoutRules(PdCoreData& record, ChangeContext& context, FeatureId field,
                       std::uint32_t value) {
  context.changed().append(field);
  storeFieldValue(record, field, value);
}

void storeTextWithoutRules(PdCoreData& record, ChangeContext& context, FeatureId field,
                           const char* text) {
  context.changed().append(field);
  storeFieldText(record, field, text);
}

void storeInFrame(PdCoreData& record, ChangeContext& context, FeatureId field, std::uint32_t value) {
  // The field is in progress only while this one store runs.
  const SetterFrame frame(context, field);
  frame.store(record, value);
}

bool isInProgress(const ChangeContext& context, FeatureId field) {
  const std::vector<FeatureId>& entries = context.inProgress();
  return std::find(entries.begin(), entries.end(), field) != entries.end();
}

bool isPageSizeInProgress(const PdCoreData& /*record*/, const ChangeContext& context) {
  for (FeatureId field : {FeatureId::PageSize, FeatureId::TargetPaperSize, FeatureId::Orientation,
                          FeatureId::CustomPageSizeWidth, FeatureId::CustomPageSizeHeight,
                          FeatureId::CustomTargetPaperSizeWidth,
                          FeatureId::CustomTargetPaperSizeHeight}) {
    if (isInProgress(context, field)) return true;
  }
  return false;
}

SlotMediaFields slotMediaFields(std::uint32_t inputSlot) {
  // The four media fields of a source lie together: Auto, Tray1..Tray11,
  // RollFeeder, in input-slot order.
  constexpr auto kAuto = static_cast<std::uint32_t>(FeatureId::MediaTypeAuto);
  static_assert(static_cast<std::uint32_t>(FeatureId::MediaPrepunchedRollFeeder) == kAuto + 13 * 4 - 1);
  static_assert(static_cast<std::uint32_t>(FeatureId::MediaTypeTray1) == kAuto + 4);
  // A slot above 12 maps to Auto's fields. Example: slot 3 gives kAuto + 12, the first of Tray3's
  // four fields.
  const std::uint32_t first = kAuto + (inputSlot <= 12 ? inputSlot : 0) * 4;
  return {static_cast<FeatureId>(first), static_cast<FeatureId>(first + 1),
          static_cast<FeatureId>(first + 2), static_cast<FeatureId>(first + 3)};
}

bool isSlotMediaInProgress(const std::vector<FeatureId>& inProgress, const PdCoreData& record) {
  const std::uint32_t slot = record.InputSlot.value();
  // Unlike slotMediaFields, a slot above 12 is not mapped to Auto; it reports false.
  if (slot > 12) return false;
  const SlotMediaFields fields = slotMediaFields(slot);
  for (FeatureId field : {fields.type, fields.weight, fields.colour, fields.prepunched}) {
    if (std::find(inProgress.begin(), inProgress.end(), field) != inProgress.end()) return true;
  }
  return false;
}

bool isBindingOrFeedInProgress(const PdCoreData& /*record*/, const ChangeContext& context) {
  return isInProgress(context, FeatureId::Binding) || isInProgress(context, FeatureId::FeedDir);
}

}  // namespace trovix
