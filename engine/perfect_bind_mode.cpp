// The perfect binding mode. Switched off, it takes the binding options back
// to their defaults; switched on, it takes away every output, finishing,
// layout and cover setting that cannot go with perfect binding, then makes
// the paper, the media of the paper source and the media of the binder's
// cover source acceptable for it.
#include <cstdint>

#include "engine/media_rules.h"
#include "engine/media_setters.h"
#include "engine/paper_rules.h"
#include "engine/rule_blocks.h"
#include "engine/rule_rows.h"
#include "engine/setter_frame.h"
#include "engine/setters.h"

namespace trovix {
namespace {

constexpr std::uint32_t kModeNone = 0;
constexpr std::uint32_t kModeBlank = 1;
constexpr std::uint32_t kLastMode = 5;

constexpr std::uint32_t kDefaultSpine = 100000;

constexpr PaperRuleKind kPerfectBindPaperKind = 25;
constexpr MediaRuleKind kPerfectBindMediaKind = 30;
constexpr std::uint32_t kPlainTargetSizes = 1;

// DtPerfectBindTray values 0 to 11 name the paper sources Tray1 to the roll
// feeder, whose input slots are one higher.
constexpr std::uint32_t kLastCoverSource = 11;

std::uint32_t modeOf(const PdCoreData& record) { return record.PerfectBindMode.value(); }

bool isOn(std::uint32_t mode) { return mode >= kModeBlank && mode <= kLastMode; }

bool modeNone(const PdCoreData& record, const ChangeContext&) {
  return modeOf(record) == kModeNone;
}
bool modeBlank(const PdCoreData& record, const ChangeContext&) {
  return modeOf(record) == kModeBlank;
}
bool modeOn(const PdCoreData& record, const ChangeContext&) { return isOn(modeOf(record)); }
bool modePrinted(const PdCoreData& record, const ChangeContext&) {
  return modeOf(record) >= 2 && modeOf(record) <= kLastMode;
}
bool modeOnWithByte7(const PdCoreData& record, const ChangeContext& context) {
  return isOn(modeOf(record)) && deviceByte7IsOne(record, context);
}

// Off: the binding options back to their defaults.
constexpr RuleRow kOptionResets[] = {
    {modeNone, {FeatureId::PerfectBindCrease, {1, 2, 3}, setPerfectBindCrease, 0}},
    {modeNone, {FeatureId::PerfectBindSlit, {1}, setPerfectBindSlit, 0}},
    {modeNone, {FeatureId::PerfectBindTrim, {1}, setPerfectBindTrim, 0}},
    {modeNone, {FeatureId::PerfectBindDuplex, {1}, setPerfectBindDuplex, 0}},
};

// A blank cover is never printed on both sides.
constexpr RuleRow kBlankCoverSimplex[] = {
    {modeBlank, {FeatureId::PerfectBindDuplex, {1}, setPerfectBindDuplex, 0}},
};

// On: what cannot go with perfect binding, switched off. Left alone: the
// third-party finisher's bin, the Z-folds, covers from the roll feeder, and
// in blank mode the cover source and the front and back covers (the cover
// source rule below reads them).
constexpr RuleRow kExclusions[] = {
    {modeOn, {FeatureId::OutputBin, {1, 2, 4, 6, 3, 5, 7, 8, 9, 10, 11, 12, 13}, setOutputBin, 0}},
    {modePrinted, {FeatureId::PerfectBindTray, {12, 13, 14, 15, 16, 17}, setPerfectBindTray, 0}},
    {modeOn, {FeatureId::Collate, {1}, setCollate, 0}},
    {modeOn, {FeatureId::Fold, {1, 4, 5, 6, 7, 8, 9}, setFold, 0}},
    {modeOn, {FeatureId::RingBinding, {1}, setRingBinding, 0}},
    {modeOn, {FeatureId::Layout, {2, 1, 3, 4, 5, 6, 7, 8, 9}, setLayout, 0}},
    {modeOn, {FeatureId::NTo1, {1}, setNTo1, 0}},
    {modeOn, {FeatureId::OffsetPages, {1}, setOffsetPages, 0}},
    {modeOn, {FeatureId::OffsetCopies, {1}, setOffsetCopies, 0}},
    {modeOn, {FeatureId::FaceUp, {1}, setFaceUp, 0}},
    {modeOn, {FeatureId::Staple, {3, 1, 2, 6, 5, 4}, setStaple, 0}},
    {modeOn, {FeatureId::Punch, {1, 2, 3, 4}, setPunch, 0}},
    {modePrinted,
     {FeatureId::FrontCoverTray, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, setFrontCoverTray, 0}},
    {modePrinted,
     {FeatureId::BackCoverTray, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, setBackCoverTray, 0}},
    {modeOnWithByte7, {FeatureId::PIFrontCoverTray, {1, 2}, setPIFrontCoverTray, 0}},
    {modePrinted, {FeatureId::PIFrontCoverTray, {3, 4, 5}, setPIFrontCoverTray, 0}},
    {modeOnWithByte7, {FeatureId::PIBackCoverTray, {1, 2}, setPIBackCoverTray, 0}},
    {modePrinted, {FeatureId::PIBackCoverTray, {3, 4, 5}, setPIBackCoverTray, 0}},
};

constexpr RuleRow kFinishingOff[] = {
    {modeOn, {FeatureId::Crease, {1, 2, 3, 4}, setCrease, 0}},
    {modeOn, {FeatureId::Slit, {2, 1}, setSlit, 0}},
    {modeOn, {FeatureId::Rotate180, {1}, setRotate180, 0}},
};

// Binding with a blank cover keeps its default spine; only the multi-up
// modes take another.
void applyDefaultSpine(PdCoreData& record, ChangeContext& context) {
  const std::uint32_t mode = modeOf(record);
  if (mode < kModeBlank || mode > 3) return;
  if (record.PerfectBindTrimSpine.value() == kDefaultSpine ||
      isInProgress(context, FeatureId::PerfectBindTrimSpine))
    return;
  setPerfectBindTrimSpine(record, kDefaultSpine, context);
}

// In blank mode a cover taken from a tray means the binder's cover comes from
// its own tray. A front cover from Tray9 to Tray11 still lets the binder take
// its cover from the large post inserter; a back cover from there does not.
void applyBlankCoverSource(PdCoreData& record, ChangeContext& context) {
  if (modeOf(record) != kModeBlank || isInProgress(context, FeatureId::PerfectBindTray)) return;
  const std::uint32_t tray = record.PerfectBindTray.value();
  const bool paperTray = tray <= 10;
  const bool insertTray = tray >= 12 && tray <= 16;
  if (!paperTray && !insertTray) return;
  const bool largeInsertTray = tray >= 14 && tray <= 16;

  const std::uint32_t front = record.FrontCoverTray.value();
  const std::uint32_t back = record.BackCoverTray.value();
  const std::uint32_t insertFront = record.PIFrontCoverTray.value();
  const std::uint32_t insertBack = record.PIBackCoverTray.value();
  const bool coverInUse = (front >= 1 && front <= 8) ||
                          (front >= 9 && front <= 11 && !largeInsertTray) ||
                          (back >= 1 && back <= 11) || (insertFront >= 1 && insertFront <= 5) ||
                          (insertBack >= 1 && insertBack <= 5);
  if (coverInUse) setPerfectBindTray(record, kPerfectBindTrayPB, context);
}

// The media of the cover source must serve as a perfect-binding cover. A
// source the check moves the cover to is judged in turn when it comes later
// in the order; the check ends as soon as binding is off.
void applyCoverSourceCheck(PdCoreData& record, ChangeContext& context) {
  for (std::uint32_t source = 0; source <= kLastCoverSource; ++source) {
    if (modeOf(record) == kModeNone) return;
    applyPerfectBindCoverCheck(record, context, source + 1);
  }
}

}  // namespace

void setPerfectBindMode(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  const SetterFrame frame(context, FeatureId::PerfectBindMode);
  frame.store(record, value);

  applyRuleRows(record, context, kOptionResets);
  applyDefaultSpine(record, context);
  applyRuleRows(record, context, kBlankCoverSimplex);
  applyRuleRows(record, context, kExclusions);
  applyBlankCoverSource(record, context);
  applyRuleRows(record, context, kFinishingOff);

  const RuleCondition bindingOn = [](const PdCoreData& r) { return isOn(modeOf(r)); };
  applyFunctionPaperRule(record, context, kPerfectBindPaperKind, bindingOn, kPlainTargetSizes);
  // Media the pass has just chosen make binding give way: the nested call
  // stores 0, and every rule after it finds binding off.
  applyFunctionMediaRule(record, context, kPerfectBindMediaKind, bindingOn, setPerfectBindMode,
                         kModeNone);
  applyCoverSourceCheck(record, context);
}

}  // namespace trovix
