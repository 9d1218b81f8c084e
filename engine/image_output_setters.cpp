// Setters of the image and output group: resolution and screening, smoothing
// and thinning, forms and the prepend and append jobs, image shift and print
// position, set numbering, copy protection, tandem, wait mode and output
// method. They call one another in cycles; the in-progress test of the setter
// frame ends every cycle.
#include <array>
#include <cstdint>

#include "engine/field_access.h"
#include "engine/rule_blocks.h"
#include "engine/rule_helpers.h"
#include "engine/setter_frame.h"
#include "engine/setters.h"
#include "settings/page_values.h"

namespace trovix {

namespace {

constexpr std::uint32_t kNone = kNoPageValue;  // no form or job: 0xFFFFFFFF
constexpr std::uint32_t kAngle45 = 6;
constexpr std::uint32_t kOutputMethodForm = 3;

// Every angle but 45 degrees conflicts with thinning; choices from 24 on lie
// outside the angle list and conflict with nothing.
bool angleConflictsWithThinning(std::uint32_t angle) { return angle < 24 && angle != kAngle45; }

// Swaps an active screening choice with the one kept for the other
// resolution. Only the active field is listed as changed.
void exchangeChoice(PdCoreData& record, ChangeContext& context, FeatureId active, FeatureId other) {
  const std::uint32_t kept = fieldValue(record, active);
  storeWithoutRules(record, context, active, fieldValue(record, other));
  storeFieldValue(record, other, kept);
}

// The screening set in force trades places with the set kept for the other
// resolution.
void exchangeScreening(PdCoreData& record, ChangeContext& context) {
  exchangeChoice(record, context, FeatureId::Screening, FeatureId::OtherScreening);
  exchangeChoice(record, context, FeatureId::ScreenFreq, FeatureId::OtherScreenFreq);

  const std::uint32_t keptAngle = record.ScreenAngle.value();
  setScreenAngle(record, record.OtherScreenAngle.value(), context);
  storeFieldValue(record, FeatureId::OtherScreenAngle, keptAngle);

  exchangeChoice(record, context, FeatureId::ScreenDot, FeatureId::OtherScreenDot);

  decltype(record.ToneCurve) keptCurve;
  keptCurve.assign(record.ToneCurve);
  context.changed().append(FeatureId::ToneCurve);
  record.ToneCurve.assign(record.OtherToneCurve);
  record.OtherToneCurve.assign(keptCurve);
}

// A form or job and the resolution it was made for, in the order the rules
// look at them.
struct ResolutionBound {
  FeatureId field;
  FeatureId resolution;
  Setter setter;
};
constexpr std::array<ResolutionBound, 3> kResolutionBound = {{
    {FeatureId::JobForm, FeatureId::JobFormResolution, &setJobForm},
    {FeatureId::Append, FeatureId::AppendResolution, &setAppend},
    {FeatureId::Prepend, FeatureId::PrependResolution, &setPrepend},
}};

// The rules shared by the job form, prepend and append setters.
void setResolutionBound(PdCoreData& record, std::uint32_t value, ChangeContext& context,
                        FeatureId field, FeatureId resolutionField) {
  const SetterFrame frame(context, field);
  frame.store(record, value);
  if (value == kNone) return;
  offIf(record, context, FeatureId::OutputMethod, {kOutputMethodForm}, &setOutputMethod, 0);
  if (fieldValue(record, field) != kNone &&
      fieldValue(record, resolutionField) != record.Resolution.value()) {
    // The other resolution, not the form's own: both hold 0 or 1 in any
    // record the dialog writes.
    callIfFree(record, context, FeatureId::Resolution, &setResolution,
               record.Resolution.value() == 0 ? 1 : 0);
  }
}

// The envelope in Tray 4 ties wait mode and output method together only on a
// printer whose configuration says so; without a configuration it never holds.
bool envelopeGuard(const PdCoreData& record, const ChangeContext& context) {
  return record.MediaTypeTray4.value() == 8 && context.device() != nullptr &&
         context.device()->bytes[13] == 0;
}

void clearShiftAmount(PdCoreData& record, ChangeContext& context, FeatureId amount) {
  if (fieldValue(record, amount) != 0 && !isInProgress(context, amount)) {
    storeWithoutRules(record, context, amount, 0);
  }
}

}  // namespace

void setResolution(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  const SetterFrame frame(context, FeatureId::Resolution);
  frame.store(record, value);
  const std::uint32_t resolution = record.Resolution.value();
  // Only a pass started for the resolution trades the screening sets.
  if (frame.previousValue(resolution) != resolution) exchangeScreening(record, context);

  if (record.Resolution.value() == 0) {
    offIf(record, context, FeatureId::CopyProtection, {1}, &setCopyProtection, 0);
  }
  if (record.Resolution.value() == 1) {
    offIf(record, context, FeatureId::Smoothing, {1, 2, 3}, &setSmoothing, 0);
  }
  for (const ResolutionBound& bound : kResolutionBound) {
    if (fieldValue(record, bound.field) != kNone &&
        fieldValue(record, bound.resolution) != record.Resolution.value()) {
      callIfFree(record, context, bound.field, bound.setter, kNone);
    }
  }
}

void setScreenAngle(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  const SetterFrame frame(context, FeatureId::ScreenAngle);
  frame.store(record, value);
  if (angleConflictsWithThinning(record.ScreenAngle.value())) {
    offIf(record, context, FeatureId::Thinning, {1, 2, 3, 4}, &setThinning, 0);
  }
}

void setSmoothing(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  const SetterFrame frame(context, FeatureId::Smoothing);
  frame.store(record, value);
  const std::uint32_t smoothing = record.Smoothing.value();
  if (smoothing >= 1 && smoothing <= 3) {
    offIf(record, context, FeatureId::Resolution, {1}, &setResolution, 0);
  }
}

void setThinning(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  const SetterFrame frame(context, FeatureId::Thinning);
  frame.store(record, value);
  const std::uint32_t thinning = record.Thinning.value();
  if (thinning >= 1 && thinning <= 4 && angleConflictsWithThinning(record.ScreenAngle.value())) {
    callIfFree(record, context, FeatureId::ScreenAngle, &setScreenAngle, kAngle45);
  }
}

void setJobForm(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  setResolutionBound(record, value, context, FeatureId::JobForm, FeatureId::JobFormResolution);
}

void setPrepend(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  setResolutionBound(record, value, context, FeatureId::Prepend, FeatureId::PrependResolution);
}

void setAppend(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  setResolutionBound(record, value, context, FeatureId::Append, FeatureId::AppendResolution);
}

void setPageSpecificForms(PdCoreData& record, const unsigned char* value, ChangeContext& context) {
  const SetterFrame frame(context, FeatureId::PageSpecificForms);
  // The field's own bytes copy nothing; null or an overlapping list clears it.
  frame.storeBytes(record, value);
  if (readBigEndianU16(record.PageSpecificForms.data) != 0) {
    offIf(record, context, FeatureId::OutputMethod, {kOutputMethodForm}, &setOutputMethod, 0);
  }
}

void setImageShiftType(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  const SetterFrame frame(context, FeatureId::ImageShiftType);
  frame.store(record, value);
  const std::uint32_t type = record.ImageShiftType.value();
  if (type != 0 && type != 1) return;
  offIf(record, context, FeatureId::ShiftFrontBack, {1}, &setShiftFrontBack, 0);
  for (FeatureId amount : {FeatureId::HorizontalShift, FeatureId::VerticalShift,
                           FeatureId::HorizontalShiftBack, FeatureId::VerticalShiftBack}) {
    clearShiftAmount(record, context, amount);
  }
}

void setShiftFrontBack(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  const SetterFrame frame(context, FeatureId::ShiftFrontBack);
  frame.store(record, value);
  switch (record.ShiftFrontBack.value()) {
    case 1:
      offIf(record, context, FeatureId::Duplex, {0}, &setDuplex, 1);
      offIf(record, context, FeatureId::ImageShiftType, {0, 1}, &setImageShiftType, 2);
      break;
    case 0:
      clearShiftAmount(record, context, FeatureId::HorizontalShiftBack);
      clearShiftAmount(record, context, FeatureId::VerticalShiftBack);
      break;
    default:
      break;
  }
}

void setPrintPosition(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  const SetterFrame frame(context, FeatureId::PrintPosition);
  frame.store(record, value);
  // Left and right need a paper that the print position's rule allows; the
  // middle goes with every paper.
  constexpr PaperRuleKind kPrintPositionKind = 15;
  constexpr std::uint32_t kWideTargets = 2;
  applyFunctionPaperRule(
      record, context, kPrintPositionKind,
      [](const PdCoreData& r) {
        const std::uint32_t position = r.PrintPosition.value();
        return position == 0 || position == 2;
      },
      kWideTargets);
}

void setSetNumberingMode(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  const SetterFrame frame(context, FeatureId::SetNumberingMode);
  frame.store(record, value);
  const std::uint32_t mode = record.SetNumberingMode.value();
  if (mode == 3) offIf(record, context, FeatureId::CopyProtection, {1}, &setCopyProtection, 0);
  if (mode >= 1 && mode <= 3) offIf(record, context, FeatureId::Tandem, {1}, &setTandem, 0);
}

void setCopyProtection(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  const SetterFrame frame(context, FeatureId::CopyProtection);
  frame.store(record, value);
  if (record.CopyProtection.value() != 1) return;
  offIf(record, context, FeatureId::Resolution, {0}, &setResolution, 1);
  offIf(record, context, FeatureId::SetNumberingMode, {3}, &setSetNumberingMode, 0);
  offIf(record, context, FeatureId::Tandem, {1}, &setTandem, 0);
}

void setTandem(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  const SetterFrame frame(context, FeatureId::Tandem);
  frame.store(record, value);
  if (record.Tandem.value() != 1) return;
  offIf(record, context, FeatureId::Collate, {1}, &setCollate, 0);
  offIf(record, context, FeatureId::SetNumberingMode, {1, 2, 3}, &setSetNumberingMode, 0);
  offIf(record, context, FeatureId::CopyProtection, {1}, &setCopyProtection, 0);
  offIf(record, context, FeatureId::WaitMode, {5}, &setWaitMode, 0);
  offIf(record, context, FeatureId::OutputMethod, {1}, &setOutputMethod, 0);
}

void setWaitMode(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  const SetterFrame frame(context, FeatureId::WaitMode);
  frame.store(record, value);
  const std::uint32_t mode = record.WaitMode.value();
  if (mode == 5) offIf(record, context, FeatureId::Tandem, {1}, &setTandem, 0);
  if (mode >= 1 && mode <= 5) {
    offIf(record, context, FeatureId::OutputMethod, {1}, &setOutputMethod, 0);
    offIf(record, context, FeatureId::OutputMethod, {3}, &setOutputMethod, 0);
  }
  if (mode == 5) offIf(record, context, FeatureId::OutputMethod, {2}, &setOutputMethod, 0);
  if (mode <= 4) {
    // Print, store-and-print and form each move to the user box while the
    // envelope guard holds, the guard read again for each.
    for (std::uint32_t method : {0u, 2u, 3u}) {
      if (envelopeGuard(record, context)) {
        offIf(record, context, FeatureId::OutputMethod, {method}, &setOutputMethod, 1);
      }
    }
  }
}

void setOutputMethod(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  const SetterFrame frame(context, FeatureId::OutputMethod);
  frame.store(record, value);
  const std::uint32_t method = record.OutputMethod.value();
  if (method == kOutputMethodForm) {
    for (const ResolutionBound& bound : kResolutionBound) {
      if (fieldValue(record, bound.field) != kNone) {
        callIfFree(record, context, bound.field, bound.setter, kNone);
      }
    }
    // Only the leading entry count decides, also for a list that does not
    // decode cleanly.
    if (readBigEndianU16(record.PageSpecificForms.data) != 0 &&
        !isInProgress(context, FeatureId::PageSpecificForms)) {
      std::array<unsigned char, decltype(record.PageSpecificForms)::kSize> empty{};
      setPageSpecificForms(record, empty.data(), context);
    }
  }
  if (method == 1) {
    offIf(record, context, FeatureId::Tandem, {1}, &setTandem, 0);
    offIf(record, context, FeatureId::WaitMode, {1, 2, 3, 4, 5}, &setWaitMode, 0);
  }
  if (method == kOutputMethodForm) {
    offIf(record, context, FeatureId::WaitMode, {1, 2, 3, 4, 5}, &setWaitMode, 0);
  }
  if (method == 2) offIf(record, context, FeatureId::WaitMode, {5}, &setWaitMode, 0);
  // Print, store-and-print and form take the envelope out of Tray 4 where the
  // printer cannot hold it back.
  for (std::uint32_t envelopeMethod : {0u, 2u, 3u}) {
    if (record.OutputMethod.value() != envelopeMethod) continue;
    for (std::uint32_t waitMode : {0u, 1u, 2u, 3u, 4u}) {
      if (record.WaitMode.value() == waitMode && envelopeGuard(record, context) &&
          !isInProgress(context, FeatureId::MediaTypeTray4)) {
        setMediaTypeTray4(record, 0, context);
      }
    }
  }
}

}  // namespace trovix
