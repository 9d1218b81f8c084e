/*
 * Checks functions that depend on the paper size against the page geometry, and sets full bleed
 * from the page and target paper sizes. reconcilePaperRules walks kPaperChecks in order. For each
 * check whose activation holds and whose rule rejects the paper, it first tries to keep the
 * function by leaving the feed direction to the printer, then by moving the binding. Only when
 * both fail and the function is not in progress does it switch the function to its off value
 * through its setter. Each such switch starts a nested run over the whole table, counted per
 * thread; callers can read and reset its deepest value.
 */
#include "engine/paper_reconciler.h"

#include <algorithm>
#include <cassert>
#include <iterator>

#include "engine/check_block.h"
#include "engine/paper_rules.h"
#include "engine/setter_frame.h"
#include "engine/setters.h"
#include "engine/trials.h"

namespace trovix {

namespace {

using F = FeatureId;

// One check: when the activation holds, the function must accept the paper
// under `kind`, or be kept by the feed direction or the binding, or go off
// through `setter` with `offValue`.
struct PaperCheckBlock {
  // One or two field and value pairs, built by when(), under which the check applies. The function
  // switched off may be another field, as in the staple-and-fold rows that drop the fold.
  BlockActivation activation;
  PaperRuleKind kind;
  // The field tested for being in progress and switched through setter. offValue is 0 for most
  // rows, and 1 for the print position and for Auto as paper source.
  FeatureId function;
  std::uint8_t offValue;
  Setter setter;
};

// Order decides which function gives way first. For Staple 1 with Fold 2, the staple is checked
// under kind 7, then the fold under kind 10 while the staple still holds, then the fold alone
// under kind 2. A row whose function went off earlier no longer matches its activation.
constexpr PaperCheckBlock kPaperChecks[] = {
    {when(F::PrintPosition, 0), 15, F::PrintPosition, 1, setPrintPosition},
    {when(F::PrintPosition, 2), 15, F::PrintPosition, 1, setPrintPosition},
    {when(F::OffsetCopies, 1), 1, F::OffsetCopies, 0, setOffsetCopies},
    {when(F::OffsetPages, 1), 1, F::OffsetPages, 0, setOffsetPages},
    {when(F::Punch, 1), 9, F::Punch, 0, setPunch},
    {when(F::Punch, 2), 11, F::Punch, 0, setPunch},
    {when(F::Punch, 3), 12, F::Punch, 0, setPunch},
    {when(F::Punch, 4), 13, F::Punch, 0, setPunch},
    {when(F::Staple, 3), 7, F::Staple, 0, setStaple},
    {when(F::Staple, 1), 7, F::Staple, 0, setStaple},
    {when(F::Staple, 2), 7, F::Staple, 0, setStaple},
    {when(F::Staple, 6), 8, F::Staple, 0, setStaple},
    {when(F::Staple, 5), 8, F::Staple, 0, setStaple},
    {when(F::Staple, 4), 8, F::Staple, 0, setStaple},
    {when(F::Staple, 3, F::Fold, 2), 10, F::Fold, 0, setFold},
    {when(F::Staple, 1, F::Fold, 2), 10, F::Fold, 0, setFold},
    {when(F::Staple, 2, F::Fold, 2), 10, F::Fold, 0, setFold},
    {when(F::Staple, 6, F::Fold, 2), 10, F::Fold, 0, setFold},
    {when(F::Staple, 5, F::Fold, 2), 10, F::Fold, 0, setFold},
    {when(F::Staple, 4, F::Fold, 2), 10, F::Fold, 0, setFold},
    {when(F::Staple, 3, F::Fold, 3), 10, F::Fold, 0, setFold},
    {when(F::Staple, 1, F::Fold, 3), 10, F::Fold, 0, setFold},
    {when(F::Staple, 2, F::Fold, 3), 10, F::Fold, 0, setFold},
    {when(F::Staple, 6, F::Fold, 3), 10, F::Fold, 0, setFold},
    {when(F::Staple, 5, F::Fold, 3), 10, F::Fold, 0, setFold},
    {when(F::Staple, 4, F::Fold, 3), 10, F::Fold, 0, setFold},
    {when(F::Fold, 2), 2, F::Fold, 0, setFold},
    {when(F::Fold, 3), 2, F::Fold, 0, setFold},
    {when(F::Fold, 1), 20, F::Fold, 0, setFold},
    {when(F::Fold, 4), 21, F::Fold, 0, setFold},
    {when(F::Fold, 5), 22, F::Fold, 0, setFold},
    {when(F::Fold, 6), 23, F::Fold, 0, setFold},
    {when(F::Fold, 7), 24, F::Fold, 0, setFold},
    {when(F::Fold, 8), 3, F::Fold, 0, setFold},
    {when(F::Fold, 9), 4, F::Fold, 0, setFold},
    {when(F::Crease, 1, F::Fold, 9), 5, F::Fold, 0, setFold},
    {when(F::Crease, 2, F::Fold, 9), 5, F::Fold, 0, setFold},
    {when(F::Crease, 3, F::Fold, 9), 5, F::Fold, 0, setFold},
    {when(F::Crease, 4, F::Fold, 9), 5, F::Fold, 0, setFold},
    {when(F::Slit, 2), 28, F::Slit, 0, setSlit},
    {when(F::Slit, 1), 28, F::Slit, 0, setSlit},
    {when(F::Crease, 1), 29, F::Crease, 0, setCrease},
    {when(F::Crease, 2), 29, F::Crease, 0, setCrease},
    {when(F::Crease, 3), 29, F::Crease, 0, setCrease},
    {when(F::Crease, 4), 29, F::Crease, 0, setCrease},
    {when(F::Slit, 0, F::Stitch, 2), 30, F::Stitch, 0, setStitch},
    {when(F::Slit, 1, F::Stitch, 2), 31, F::Stitch, 0, setStitch},
    {when(F::Slit, 2, F::Stitch, 2), 31, F::Stitch, 0, setStitch},
    {when(F::Stitch, 1), 6, F::Stitch, 0, setStitch},
    {when(F::Stitch, 2), 6, F::Stitch, 0, setStitch},
    {when(F::PerfectBindMode, 1), 25, F::PerfectBindMode, 0, setPerfectBindMode},
    {when(F::PerfectBindMode, 2), 25, F::PerfectBindMode, 0, setPerfectBindMode},
    {when(F::PerfectBindMode, 3), 25, F::PerfectBindMode, 0, setPerfectBindMode},
    {when(F::PerfectBindMode, 4), 25, F::PerfectBindMode, 0, setPerfectBindMode},
    {when(F::PerfectBindMode, 5), 25, F::PerfectBindMode, 0, setPerfectBindMode},
    {when(F::PrintedSideFirst, 0, F::RingBinding, 1), 16, F::RingBinding, 0, setRingBinding},
    {when(F::PrintedSideLast, 1, F::RingBinding, 1), 19, F::RingBinding, 0, setRingBinding},
    {when(F::PrintedSideFirst, 1, F::RingBinding, 1), 17, F::RingBinding, 0, setRingBinding},
    {when(F::PrintedSideLast, 0, F::RingBinding, 1), 18, F::RingBinding, 0, setRingBinding},
    {when(F::OutputBin, 2), 26, F::OutputBin, 0, setOutputBin},
    {when(F::OutputBin, 4), 26, F::OutputBin, 0, setOutputBin},
    {when(F::OutputBin, 6), 26, F::OutputBin, 0, setOutputBin},
    {when(F::OutputBin, 8), 27, F::OutputBin, 0, setOutputBin},
    {when(F::OutputBin, 9), 27, F::OutputBin, 0, setOutputBin},
    // The paper sources give way last: Auto to Tray1, the roll feeder to Auto.
    {when(F::InputSlot, 0), 32, F::InputSlot, 1, setInputSlot},
    {when(F::InputSlot, 12), 33, F::InputSlot, 0, setInputSlot},
};
static_assert(std::size(kPaperChecks) == 66);
// A chain of nested runs can step through rows one at a time. For example, the roll feeder gives
// way to Auto, and the nested run, starting from the top, then moves Auto to Tray1. A bound above
// the row count leaves room for a chain that passes every row once.
static_assert(kPaperRuleNestingBound > std::size(kPaperChecks));

// The edge class for which bindingStep makes no binding change.
constexpr std::uint32_t kNoBindingEdge = 3;

// Runs of reconcilePaperRules active on this thread, and the most seen.
thread_local std::size_t tNesting = 0;
thread_local std::size_t tDeepestNesting = 0;

// Counts one run for as long as it lives. The constructor raises the nesting and the high-water
// mark, and the destructor lowers the nesting on every way out of the run. Copying is deleted so
// that one run cannot be counted twice.
class NestingLevel {
 public:
  NestingLevel() {
    ++tNesting;
    tDeepestNesting = std::max(tDeepestNesting, tNesting);
  }
  ~NestingLevel() { --tNesting; }
  NestingLevel(const NestingLevel&) = delete;
  NestingLevel& operator=(const NestingLevel&) = delete;
};

bool paperAllowed(const PdCoreData& record, const ChangeContext& context, PaperRuleKind kind) {
  return isPaperSizeAllowed(pageGeometryOf(record), kind, context.device());
}

// The feed direction left to the printer keeps the function: stored directly
// (the field has no setter). Only when the field is free.
bool feedStep(PdCoreData& record, ChangeContext& context, PaperRuleKind kind) {
  // Feed direction 0 already leaves the choice to the printer, so there is nothing to gain here.
  if (record.FeedDir.value() == 0 || isInProgress(context, FeatureId::FeedDir)) return false;
  // The field is left as it is unless automatic feed would pass this rule kind.
  if (!feedAutoAllowsPaper(record, context, kind)) return false;
  // A plain store runs no cascade, so the caller goes on to the next check without a nested run.
  storeWithoutRules(record, context, FeatureId::FeedDir, 0);
  return true;
}

// A binding that keeps the function. While the page size is being set, the
// edge the sheet's feed class suits; otherwise where the staple and N-up
// order want the binding, even when it is the current one.
bool bindingStep(PdCoreData& record, ChangeContext& context, PaperRuleKind kind) {
  // Neither path touches a binding or feed direction that the caller is already setting.
  if (isBindingOrFeedInProgress(record, context)) return false;
  if (isPageSizeInProgress(record, context)) {
    const std::uint32_t edge = bindingEdgeClass(record);
    // Edge 3, or the binding already in place, means this path has nothing to offer. The position
    // path below is not tried while the page size is in progress.
    if (edge == kNoBindingEdge || edge == record.Binding.value()) return false;
    if (!bindingChangeAllowsPaper(record, static_cast<std::uint8_t>(edge), context, kind)) {
      return false;
    }
    setBinding(record, edge, context);
    return true;
  }
  // If the paper would still fail at this position, the step gives up and the function faces the
  // off path.
  const auto position = static_cast<std::uint8_t>(bindingPosition(record));
  if (!bindingChangeAllowsPaper(record, position, context, kind)) return false;
  setBinding(record, position, context);
  return true;
}

}  // namespace

void reconcilePaperRules(PdCoreData& record, ChangeContext& context) {
  const NestingLevel level;
  for (const PaperCheckBlock& block : kPaperChecks) {
    if (!block.activation.holds(record)) continue;
    if (paperAllowed(record, context, block.kind)) continue;
    if (feedStep(record, context, block.kind)) continue;
    if (bindingStep(record, context, block.kind)) continue;
    // A function the caller is setting keeps its value, even though the paper fails its rule.
    if (isInProgress(context, block.function)) continue;
    block.setter(record, block.offValue, context);
    // No off value switches a function on, so the re-runs end; the bound
    // only guards the stack against a rule that breaks this.
    if (tNesting >= kPaperRuleNestingBound) {
      // In a build without assertions, this moves on to the next check and skips the nested run.
      assert(!"paper rule runs nested beyond their bound");
      continue;
    }
    // The nested run starts again from the first check, since the off setter's cascade may have
    // changed fields that earlier checks tested. After it returns, this run resumes with the next
    // check on the changed record.
    reconcilePaperRules(record, context);
  }
}

// Relation 1 turns full bleed on when it is off, and relation 2 turns it off when it is on; any
// other result leaves it. A full bleed that the caller is setting is never changed.
void reconcileFullBleed(PdCoreData& record, ChangeContext& context) {
  constexpr std::int32_t kMayBeOn = 1;
  constexpr std::int32_t kMustBeOff = 2;
  const std::int32_t relation =
      fullBleedRelation(record.PageSize.value(), record.TargetPaperSize.value(), 0);
  if (isInProgress(context, FeatureId::FullBleed)) return;
  if (relation == kMayBeOn && record.FullBleed.value() == 0) {
    setFullBleed(record, 1, context);
  } else if (relation == kMustBeOff && record.FullBleed.value() == 1) {
    setFullBleed(record, 0, context);
  }
}

// The highest nesting seen on the calling thread since the mark was last reset.
std::size_t deepestPaperRuleNesting() { return tDeepestNesting; }

// Resets to the current depth, not to 0. Called inside a run at depth 2, the mark becomes 2, so
// later readings still count the levels open at that moment.
void resetDeepestPaperRuleNesting() { tDeepestNesting = tNesting; }

}  // namespace trovix
