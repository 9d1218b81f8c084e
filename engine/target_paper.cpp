#include "engine/target_paper.h"

#include "engine/setter_frame.h"
#include "engine/setters.h"
#include "engine/trial_run.h"
#include "engine/trials.h"

namespace trovix {

namespace {

constexpr std::uint32_t kWideMode = 2;

// The geometry the record would print on with target paper `target` (no
// custom target size, no target name) and feed direction `feedDir`.
PageGeometry geometryWithTarget(const PdCoreData& record, std::uint32_t target,
                                std::uint32_t feedDir) {
  return buildPageGeometry(record.PageSize.value(), record.CustomPageSizeWidth.value(),
                           record.CustomPageSizeHeight.value(), record.PageSizeName.data,
                           record.PageSizeType.value(), feedDir, target, 0, 0, nullptr,
                           record.Layout.value(), record.NUpCount.value(),
                           record.Orientation.value(), record.Binding.value());
}

bool allows(const PageGeometry& geometry, PaperRuleKind kind, const ChangeContext& context) {
  return isPaperSizeAllowed(geometry, kind, context.device());
}

// Whether printing on `candidate` (0: the page size itself) lets the kind
// accept the paper: directly, with the feed direction left to the printer,
// or with the binding moved to where the staple and N-up order want it.
bool candidatePasses(const PdCoreData& record, const ChangeContext& context, PaperRuleKind kind,
                     std::uint32_t candidate) {
  if (allows(geometryWithTarget(record, candidate, record.FeedDir.value()), kind, context)) {
    return true;
  }
  if (isBindingOrFeedInProgress(record, context)) return false;

  // Storing feed direction 0 on a copy and rebuilding its geometry gives the
  // geometry with the feed direction derived afresh; only the geometry is
  // judged here, so no copy is needed.
  if (allows(geometryWithTarget(record, candidate, 0), kind, context)) return true;

  const auto binding = static_cast<std::uint8_t>(bindingPosition(record));
  bool bound = false;
  {
    TrialRun trial(record, context);
    setBinding(trial.record(), binding, trial.context());
    const PdCoreData& moved = trial.record();
    bound = allows(geometryWithTarget(moved, candidate, moved.FeedDir.value()), kind, context);
  }
  if (!bound) return false;
  if (record.TargetPaperSize.value() != candidate) return true;
  return bindingChangeAllowsPaper(record, binding, context, kind);
}

// The unit system that orders the candidates: that of the printed sheet,
// else of the page size, else of the region's default paper.
bool inchOrder(const PdCoreData& record) {
  std::uint32_t units = paperUnitSystem(pageGeometryOf(record).sizeCode);
  if (units == kUnitNone) units = paperUnitSystem(record.PageSize.value());
  if (units == kUnitNone) units = paperUnitSystem(defaultPaperSize());
  return units == kUnitInch;
}

}  // namespace

std::uint32_t chooseTargetPaperSize(const PdCoreData& record, const ChangeContext& context,
                                    std::uint32_t mode, PaperRuleKind kind) {
  const bool inch = inchOrder(record);
  if (mode == kWideMode) {
    const std::uint32_t wide = widePaperFor(record.PageSize.value());
    const std::uint32_t preferred = isWidePaperSize(static_cast<std::int32_t>(wide))
                                        ? paperIdOf(wide)
                                    : inch ? paper_id::VNLetterW
                                           : paper_id::VNA4W;
    if (inch) {
      return chooseWideTargetPaperSize(record, context, kind, preferred, paper_id::VNLetterW,
                                       paper_id::VNTabloidW, paper_id::VNA4W, paper_id::VNA3W);
    }
    return chooseWideTargetPaperSize(record, context, kind, preferred, paper_id::VNA4W,
                                     paper_id::VNA3W, paper_id::VNLetterW, paper_id::VNTabloidW);
  }

  static constexpr std::uint32_t kMetricOrder[] = {paper_id::A4, paper_id::A3, paper_id::Letter,
                                                   paper_id::Tabloid};
  static constexpr std::uint32_t kInchOrder[] = {paper_id::Letter, paper_id::Tabloid, paper_id::A4,
                                                 paper_id::A3};
  const std::uint32_t(&order)[4] = inch ? kInchOrder : kMetricOrder;
  if (candidatePasses(record, context, kind, kNoTargetPaper)) return kNoTargetPaper;
  for (std::uint32_t candidate : order) {
    if (candidatePasses(record, context, kind, candidate)) return candidate;
  }
  // The function stays on with a paper it refuses; the caller sets this all
  // the same.
  return order[0];
}

std::uint32_t chooseWideTargetPaperSize(const PdCoreData& record, const ChangeContext& context,
                                        PaperRuleKind kind, std::uint32_t preferred,
                                        std::uint32_t c1, std::uint32_t c2, std::uint32_t c3,
                                        std::uint32_t c4) {
  if (candidatePasses(record, context, kind, kNoTargetPaper)) return kNoTargetPaper;
  // A candidate named twice is tested twice; the extra-wide tabloid is never
  // offered.
  const std::uint32_t candidates[] = {preferred,
                                      c1,
                                      c2,
                                      c3,
                                      c4,
                                      paper_id::VNA5W,
                                      paper_id::VNB4W,
                                      paper_id::VNB5W,
                                      paper_id::VNISOB4W,
                                      paper_id::VNISOB5W,
                                      paper_id::VNStatementW};
  for (std::uint32_t candidate : candidates) {
    if (candidatePasses(record, context, kind, candidate)) return candidate;
  }
  return preferred;
}

}  // namespace trovix
