/*
 * Brings a record back in line with its media rules after the paper source or its media changed,
 * and keeps crease side, face-up and N-to-1 output consistent with creasing. reconcileMediaRules
 * walks the fixed kMediaChecks table once. Each active block judges the current input slot's media
 * for its MediaRuleKind through isMediaAllowed; on a refusal it first tries moving the input slot
 * to Auto, and otherwise switches the function off. reconcileCreaseSideOutput acts only while Fold
 * is 0 and mends the crease-side combination by trying each matching rule's alternatives in order.
 * Every change in this file is guarded by a check that the field's change is not already in
 * progress in the ChangeContext.
 */
#include "engine/media_reconciler.h"

#include <iterator>

#include "engine/check_block.h"
#include "engine/media_rules.h"
#include "engine/setter_frame.h"
#include "engine/setters.h"
#include "settings/trays.h"

namespace trovix {

namespace {

using F = FeatureId;

// Slot 0 is Auto: the fallback source, whose media is tested before the input slot moves to it.
constexpr std::uint8_t kAutoSlot = 0;

// One check: when the activation holds, the current source's media must suit
// `kind`; else the source moves to Auto when Auto's media suits it, else the
// function goes off through `setter` with `offValue`.
struct MediaCheckBlock {
  BlockActivation activation;
  MediaRuleKind kind;
  FeatureId function;
  // The value written to give way: 0 for every block except face-down output, which goes to 1.
  std::uint8_t offValue;
  Setter setter;
};

// clang-format off
#define TROVIX_TRAY_BLOCKS_2_TO_12(Field, Kind, Setter) \
  {when(F::Field, 2), Kind, F::Field, 0, Setter},       \
  {when(F::Field, 3), Kind, F::Field, 0, Setter},       \
  {when(F::Field, 4), Kind, F::Field, 0, Setter},       \
  {when(F::Field, 5), Kind, F::Field, 0, Setter},       \
  {when(F::Field, 6), Kind, F::Field, 0, Setter},       \
  {when(F::Field, 7), Kind, F::Field, 0, Setter},       \
  {when(F::Field, 8), Kind, F::Field, 0, Setter},       \
  {when(F::Field, 9), Kind, F::Field, 0, Setter},       \
  {when(F::Field, 10), Kind, F::Field, 0, Setter},      \
  {when(F::Field, 11), Kind, F::Field, 0, Setter},      \
  {when(F::Field, 12), Kind, F::Field, 0, Setter}

// Order matters, because a block can change fields that later blocks test. For example, take Fold
// 8 with Crease 2, where kind 16 refuses the slot's media and Auto does not help. That block sets
// Crease to 0, which activates the later {Crease 0, Fold 8} block, and the fold is then judged
// alone by kind 18.
constexpr MediaCheckBlock kMediaChecks[] = {
    {when(F::Fold, 2), 7, F::Fold, 0, setFold},
    {when(F::Fold, 3), 7, F::Fold, 0, setFold},
    {when(F::Fold, 1), 9, F::Fold, 0, setFold},
    {when(F::Fold, 4), 10, F::Fold, 0, setFold},
    {when(F::Fold, 5), 11, F::Fold, 0, setFold},
    {when(F::Fold, 6), 12, F::Fold, 0, setFold},
    {when(F::Fold, 7), 13, F::Fold, 0, setFold},
    {when(F::Fold, 8, F::Crease, 1), 16, F::Crease, 0, setCrease},
    {when(F::Fold, 8, F::Crease, 2), 16, F::Crease, 0, setCrease},
    {when(F::Fold, 8, F::Crease, 3), 16, F::Crease, 0, setCrease},
    {when(F::Fold, 8, F::Crease, 4), 16, F::Crease, 0, setCrease},
    {when(F::Fold, 9, F::Crease, 1), 17, F::Crease, 0, setCrease},
    {when(F::Fold, 9, F::Crease, 2), 17, F::Crease, 0, setCrease},
    {when(F::Fold, 9, F::Crease, 3), 17, F::Crease, 0, setCrease},
    {when(F::Fold, 9, F::Crease, 4), 17, F::Crease, 0, setCrease},
    // The multi centre fold without crease comes before the multi letter fold.
    {when(F::Crease, 0, F::Fold, 9), 19, F::Fold, 0, setFold},
    {when(F::Crease, 0, F::Fold, 8), 18, F::Fold, 0, setFold},
    {when(F::Stitch, 1), 20, F::Stitch, 0, setStitch},
    {when(F::Stitch, 1, F::Crease, 1), 14, F::Crease, 0, setCrease},
    {when(F::Stitch, 1, F::Crease, 2), 14, F::Crease, 0, setCrease},
    {when(F::Stitch, 1, F::Crease, 3), 14, F::Crease, 0, setCrease},
    {when(F::Stitch, 1, F::Crease, 4), 14, F::Crease, 0, setCrease},
    {when(F::Stitch, 2), 20, F::Stitch, 0, setStitch},
    {when(F::Stitch, 2, F::Crease, 1), 15, F::Crease, 0, setCrease},
    {when(F::Stitch, 2, F::Crease, 2), 15, F::Crease, 0, setCrease},
    {when(F::Stitch, 2, F::Crease, 3), 15, F::Crease, 0, setCrease},
    {when(F::Stitch, 2, F::Crease, 4), 15, F::Crease, 0, setCrease},
    {when(F::Slit, 2), 24, F::Slit, 0, setSlit},
    {when(F::Slit, 1), 24, F::Slit, 0, setSlit},
    {when(F::Crease, 1), 23, F::Crease, 0, setCrease},
    {when(F::Crease, 2), 23, F::Crease, 0, setCrease},
    {when(F::Crease, 3), 23, F::Crease, 0, setCrease},
    {when(F::Crease, 4), 23, F::Crease, 0, setCrease},
    {when(F::SquareFold, 1), 22, F::SquareFold, 0, setSquareFold},
    {when(F::Trim, 1), 21, F::Trim, 0, setTrim},
    {when(F::Duplex, 1), 0, F::Duplex, 0, setDuplex},
    {when(F::Staple, 3), 6, F::Staple, 0, setStaple},
    {when(F::Staple, 1), 6, F::Staple, 0, setStaple},
    {when(F::Staple, 2), 6, F::Staple, 0, setStaple},
    {when(F::Staple, 6), 6, F::Staple, 0, setStaple},
    {when(F::Staple, 5), 6, F::Staple, 0, setStaple},
    {when(F::Staple, 4), 6, F::Staple, 0, setStaple},
    {when(F::Punch, 1), 2, F::Punch, 0, setPunch},
    {when(F::Punch, 2), 3, F::Punch, 0, setPunch},
    {when(F::Punch, 3), 4, F::Punch, 0, setPunch},
    {when(F::Punch, 4), 5, F::Punch, 0, setPunch},
    {when(F::RingBinding, 1), 32, F::RingBinding, 0, setRingBinding},
    // Face-down output gives way by going face up.
    {when(F::FaceUp, 0), 1, F::FaceUp, 1, setFaceUp},
    {when(F::OffsetCopies, 1), 8, F::OffsetCopies, 0, setOffsetCopies},
    {when(F::OffsetPages, 1), 8, F::OffsetPages, 0, setOffsetPages},
    {when(F::PerfectBindMode, 1), 30, F::PerfectBindMode, 0, setPerfectBindMode},
    {when(F::PerfectBindMode, 2), 30, F::PerfectBindMode, 0, setPerfectBindMode},
    {when(F::PerfectBindMode, 3), 30, F::PerfectBindMode, 0, setPerfectBindMode},
    {when(F::PerfectBindMode, 4), 30, F::PerfectBindMode, 0, setPerfectBindMode},
    {when(F::PerfectBindMode, 5), 30, F::PerfectBindMode, 0, setPerfectBindMode},
    {when(F::OutputBin, 2), 25, F::OutputBin, 0, setOutputBin},
    {when(F::OutputBin, 4), 25, F::OutputBin, 0, setOutputBin},
    {when(F::OutputBin, 6), 25, F::OutputBin, 0, setOutputBin},
    {when(F::OutputBin, 8), 26, F::OutputBin, 0, setOutputBin},
    {when(F::OutputBin, 9), 26, F::OutputBin, 0, setOutputBin},
    // Header page and covers: judged on the current input slot's media, not
    // on their own sources'.
    {when(F::HeaderPage, 1), 27, F::HeaderPage, 0, setHeaderPage},
    TROVIX_TRAY_BLOCKS_2_TO_12(HeaderPage, 27, setHeaderPage),
    {when(F::HeaderPage, 13), 27, F::HeaderPage, 0, setHeaderPage},
    {when(F::FrontCoverTray, 1), 28, F::FrontCoverTray, 0, setFrontCoverTray},
    TROVIX_TRAY_BLOCKS_2_TO_12(FrontCoverTray, 28, setFrontCoverTray),
    {when(F::BackCoverTray, 1), 29, F::BackCoverTray, 0, setBackCoverTray},
    TROVIX_TRAY_BLOCKS_2_TO_12(BackCoverTray, 29, setBackCoverTray),
};
#undef TROVIX_TRAY_BLOCKS_2_TO_12
// clang-format on
static_assert(std::size(kMediaChecks) == 97);

bool slotMediaAllowed(const PdCoreData& record, std::int32_t slot, MediaRuleKind kind,
                      const ChangeContext& context) {
  // Looks up the media loaded in the given slot and judges it for the kind on the context's
  // device.
  return isMediaAllowed(getSlotMedia(slot, record), kind, context.device());
}

// A field is free when no change to it is in progress in the context; this file changes only free
// fields.
bool isFree(const ChangeContext& context, FeatureId field) { return !isInProgress(context, field); }

// An alternative of the crease-side rules: its fields must all be free, then
// its calls run in order.
struct SetterCall {
  Setter setter;
  std::uint8_t value;
};
// Holds two slots for fields and two for calls; freeCount and callCount say how many of each are
// used.
struct CreaseSideAlternative {
  FeatureId free[2];
  std::size_t freeCount;
  SetterCall calls[2];
  std::size_t callCount;
};
struct CreaseSideRule {
  // The combination of crease side, face-up and N-to-1 that selects this rule; alternativeCount
  // limits how many alternatives are tried.
  std::uint8_t creaseSide, faceUp, nTo1;
  CreaseSideAlternative alternatives[3];
  std::size_t alternativeCount;
};

// Fills both slots by repeating its field and call, but counts only one of each, so the copies are
// never read.
constexpr CreaseSideAlternative alt(FeatureId a, SetterCall call) {
  return {{a, a}, 1, {call, call}, 1};
}
constexpr CreaseSideAlternative alt(FeatureId a, FeatureId b, SetterCall first, SetterCall then) {
  return {{a, b}, 2, {first, then}, 2};
}
// Two fields must be free, yet only one call runs.
constexpr CreaseSideAlternative alt(FeatureId a, FeatureId b, SetterCall call) {
  return {{a, b}, 2, {call, call}, 1};
}
// The last resort switches creasing off, and only when both the crease side and the crease are
// free.
constexpr CreaseSideAlternative kCreaseOff = alt(F::CreaseSide, F::Crease, {setCrease, 0});

// With creasing on, side 0 (Front) wants face-up output without N-to-1 and
// side 1 (Back) face-down output with it; each rule mends one other
// combination of crease side, face-up and N-to-1.
// clang-format off
constexpr CreaseSideRule kCreaseSideRules[] = {
    {0, 0, 0,
     {alt(F::FaceUp, {setFaceUp, 1}),
      alt(F::CreaseSide, F::NTo1, {setCreaseSide, 1}, {setNTo1, 1}), kCreaseOff},
     3},
    {0, 0, 1,
     {alt(F::NTo1, F::FaceUp, {setFaceUp, 1}, {setNTo1, 0}), alt(F::CreaseSide, {setCreaseSide, 1}),
      kCreaseOff},
     2},
    {0, 1, 1,
     {alt(F::NTo1, {setNTo1, 0}), alt(F::CreaseSide, F::FaceUp, {setCreaseSide, 1}, {setFaceUp, 0}),
      kCreaseOff},
     3},
    {1, 0, 0,
     {alt(F::NTo1, {setNTo1, 1}), alt(F::FaceUp, F::CreaseSide, {setFaceUp, 1}, {setCreaseSide, 0}),
      kCreaseOff},
     3},
    {1, 1, 0,
     {alt(F::CreaseSide, {setCreaseSide, 0}), alt(F::NTo1, F::FaceUp, {setFaceUp, 0}, {setNTo1, 1}),
      kCreaseOff},
     2},
    {1, 1, 1,
     {alt(F::FaceUp, {setFaceUp, 0}),
      alt(F::CreaseSide, F::NTo1, {setCreaseSide, 0}, {setNTo1, 0}), kCreaseOff},
     3},
};
// clang-format on

void applyFirstFreeAlternative(PdCoreData& record, ChangeContext& context,
                               const CreaseSideRule& rule) {
  // Alternatives are tried in table order. The first whose fields are all free runs its calls and
  // ends the search; if none is free, nothing changes. The rows for (0,0,1) and (1,1,0) have an
  // alternativeCount of 2, so kCreaseOff is never tried for them.
  for (std::size_t i = 0; i < rule.alternativeCount; ++i) {
    const CreaseSideAlternative& a = rule.alternatives[i];
    bool free = true;
    for (std::size_t f = 0; f < a.freeCount; ++f) free = free && isFree(context, a.free[f]);
    if (!free) continue;
    for (std::size_t c = 0; c < a.callCount; ++c) {
      // Calls run in array order, so in a two-call alternative the first setter acts before the
      // second.
      a.calls[c].setter(record, a.calls[c].value, context);
    }
    return;
  }
}

}  // namespace

void reconcileMediaRules(PdCoreData& record, ChangeContext& context) {
  // Each block once, in order, on the record as the earlier blocks left it;
  // the run never starts again.
  for (const MediaCheckBlock& block : kMediaChecks) {
    if (!block.activation.holds(record)) continue;
    // Judged on the current InputSlot's media, which is Auto's media if an earlier block already
    // moved the slot there.
    if (slotMediaAllowed(record, record.InputSlot.value(), block.kind, context)) continue;
    // Auto is tried only when InputSlot is free and Auto's media passes the same kind; after the
    // move, later blocks judge Auto's media.
    if (isFree(context, FeatureId::InputSlot) &&
        slotMediaAllowed(record, kAutoSlot, block.kind, context)) {
      setInputSlot(record, kAutoSlot, context);
      continue;
    }
    // If the function's own change is in progress as well, the block leaves the record as it is.
    if (isFree(context, block.function)) block.setter(record, block.offValue, context);
  }
}

void reconcileCreaseSideOutput(PdCoreData& record, ChangeContext& context) {
  // Any fold setting leaves crease side and output order untouched.
  if (record.Fold.value() != 0) return;
  // Creasing is off, yet side Back, face-down and N-to-1 are set: N-to-1 is undone, or, when NTo1
  // is in progress, output goes face up; if both are in progress, nothing changes.
  if (record.Crease.value() == 0 && record.CreaseSide.value() == 1 && record.FaceUp.value() == 0 &&
      record.NTo1.value() == 1) {
    if (isFree(context, FeatureId::NTo1)) {
      setNTo1(record, 0, context);
    } else if (isFree(context, FeatureId::FaceUp)) {
      setFaceUp(record, 1, context);
    }
  }
  // Each of the six rows matches one unwanted combination, and each alternative's calls, taken
  // alone, reach (0,1,0) or (1,0,1). For example, crease on with (0,0,0) first tries FaceUp 1,
  // which gives (0,1,0); if FaceUp is in progress, it sets side 1 and N-to-1 1, giving (1,0,1);
  // otherwise creasing goes off.
  for (const CreaseSideRule& rule : kCreaseSideRules) {
    // Checked on every pass because an earlier rule may have switched creasing off through
    // kCreaseOff; the scan then stops.
    if (record.Crease.value() == 0) return;
    if (record.CreaseSide.value() == rule.creaseSide && record.FaceUp.value() == rule.faceUp &&
        record.NTo1.value() == rule.nTo1) {
      applyFirstFreeAlternative(record, context, rule);
    }
  }
}

}  // namespace trovix
