// Setters of the page setup: page size and its custom size, type and name,
// orientation, input slot, target paper size and full bleed.
#include "engine/media_reconciler.h"
#include "engine/paper_reconciler.h"
#include "engine/rule_blocks.h"
#include "engine/setter_frame.h"
#include "engine/setters.h"
#include "settings/paper.h"
#include "util/fixed_text.h"

namespace trovix {

namespace {

constexpr std::uint32_t kPortrait = 0;
constexpr std::uint32_t kLandscape = 1;
constexpr std::uint8_t kBindingTop = 2;
constexpr std::uint8_t kEnvelope = 8;
constexpr std::uint32_t kSlotAuto = 0;
constexpr std::uint32_t kSlotRollFeeder = 12;
constexpr std::uint32_t kPlainTargetMode = 1;

bool isFree(const ChangeContext& context, FeatureId field) { return !isInProgress(context, field); }

// The reverse two-repeat layouts turn with the page: Left and Right belong
// to landscape as Top and Bottom to portrait. A guarded layout change; true
// when it was made.
bool turnLayout(PdCoreData& record, ChangeContext& context, std::uint8_t from, std::uint8_t to) {
  if (record.Layout.value() != from || !isFree(context, FeatureId::Layout)) return false;
  setLayout(record, to, context);
  return true;
}

// A field that changes the sheet: every active function checks its paper
// rule again, then full bleed follows page and target size.
void storeAndReconcilePaper(PdCoreData& record, ChangeContext& context, FeatureId field,
                            std::uint32_t value) {
  const SetterFrame frame(context, field);
  frame.store(record, value);
  reconcilePaperRules(record, context);
  reconcileFullBleed(record, context);
}

}  // namespace

void setPageSize(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  const SetterFrame frame(context, FeatureId::PageSize);
  frame.store(record, value);
  reconcilePaperRules(record, context);
  reconcileFullBleed(record, context);
  // A wide target paper goes with a wide or custom page only.
  const auto pageSize = static_cast<std::int32_t>(record.PageSize.value());
  const auto targetSize = static_cast<std::int32_t>(paperCodeOf(record.TargetPaperSize.value()));
  if (!isWidePaperSize(pageSize) && pageSize != static_cast<std::int32_t>(kCustomSizeCode) &&
      isWidePaperSize(targetSize) && isFree(context, FeatureId::TargetPaperSize)) {
    setTargetPaperSize(record, kNoTargetPaper, context);
  }
}

void setCustomPageSizeWidth(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  storeAndReconcilePaper(record, context, FeatureId::CustomPageSizeWidth, value);
}

void setCustomPageSizeHeight(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  storeWithoutRules(record, context, FeatureId::CustomPageSizeHeight, value);
}

void setPageSizeType(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  storeWithoutRules(record, context, FeatureId::PageSizeType, value);
}

void setPageSizeName(PdCoreData& record, const char* value, ChangeContext& context) {
  context.changed().append(FeatureId::PageSizeName);
  assignFixedText(record.PageSizeName.data, value);
}

void setOrientation(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  const SetterFrame frame(context, FeatureId::Orientation);
  frame.store(record, value);

  bool landscape = value == kLandscape;
  if (value == kPortrait) {
    bool turned = turnLayout(record, context, 8, 6);
    if (!turned || record.Orientation.value() == kPortrait) {
      turned = turnLayout(record, context, 9, 7) || turned;
    }
    landscape = turned && record.Orientation.value() == kLandscape;
  }
  if (landscape) {
    const bool turned = turnLayout(record, context, 6, 8);
    if (!turned || record.Orientation.value() == kLandscape) turnLayout(record, context, 7, 9);
  }

  // A bound layout binds at the top of a landscape page and at the side of a
  // portrait one; judged on the orientation asked for.
  const std::uint8_t layout = record.Layout.value();
  const std::uint8_t binding = record.Binding.value();
  if ((layout == 1 || layout == 2) &&
      ((value == kLandscape && binding != kBindingTop) ||
       (value == kPortrait && binding == kBindingTop)) &&
      isFree(context, FeatureId::Binding)) {
    setBinding(record, bindingPosition(record), context);
  }
  reconcilePaperRules(record, context);
}

void setOrientationEntry(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  setOrientation(record, value, context);
}

void setInputSlot(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  const SetterFrame frame(context, FeatureId::InputSlot);
  frame.store(record, value);
  reconcileMediaRules(record, context);

  // Envelopes stay in Tray4 only while Tray4 (or the roll feeder) is the
  // source; the slot is read again after every reset.
  static constexpr std::uint8_t kSlotsWithoutTray4[] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11};
  for (std::uint8_t slot : kSlotsWithoutTray4) {
    if (record.InputSlot.value() != slot) continue;
    if (!isFree(context, FeatureId::MediaTypeTray4) || record.MediaTypeTray4.value() != kEnvelope) {
      break;
    }
    setMediaTypeTray4(record, 0, context);
  }

  if (record.InputSlot.value() == kSlotAuto) {
    applyFunctionPaperRule(
        record, context, 32, [](const PdCoreData& r) { return r.InputSlot.value() == kSlotAuto; },
        kPlainTargetMode);
  }
  if (record.InputSlot.value() == kSlotRollFeeder) {
    applyFunctionPaperRule(
        record, context, 33,
        [](const PdCoreData& r) { return r.InputSlot.value() == kSlotRollFeeder; },
        kPlainTargetMode);
  }
}

void setInputSlotEntry(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  setInputSlot(record, value, context);
}

void setTargetPaperSize(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  storeAndReconcilePaper(record, context, FeatureId::TargetPaperSize, value);
}

void setFullBleed(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  const SetterFrame frame(context, FeatureId::FullBleed);
  frame.store(record, value);
  reconcileFullBleed(record, context);
}

}  // namespace trovix
