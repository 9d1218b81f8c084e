// Stapling, punching and ring binding: each excludes most other finishing,
// and each, once on, wins over the paper and the paper source (their paper
// and media rule blocks).
#include <cstdint>

#include "engine/rule_helpers.h"
#include "engine/setters.h"

namespace trovix {

// Stores Staple, then runs its rules in a fixed order: exclusion rows, paper blocks 7, 8 and 10,
// media block 6, then slit and crease once more. Kinds 1 to 6 count as stapled and 0 as off, and
// each row reads Staple again before it runs.
void setStaple(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::Staple);
  // Masked to the low byte because a choice setter stores only that byte, so both sides of the
  // later `previous == 2` test compare stored values. If Staple was not the field that started the
  // pass, this returns the new value instead.
  const std::uint32_t previous = frame.previousValue(value & 0xFFu);
  frame.store(record, value);

  // Reads the record rather than `value`, because any setter called below may cascade back into
  // Staple and change it.
  auto staple = [&record] { return static_cast<std::uint32_t>(record.Staple); };
  auto stapled = [&] { return staple() >= 1 && staple() <= 6; };

  if (stapled()) offIf(record, context, FeatureId::Layout, {2}, setLayout, 0);
  if (stapled()) offIf(record, context, FeatureId::Layout, {1}, setLayout, 0);
  // The reverse two-repeat layouts 6 to 9 are excluded only when the context's coverOption is set.
  if (stapled() && context.coverOption())
    offIf(record, context, FeatureId::Layout, {6, 7, 8, 9}, setLayout, 0);
  // A corner staple needs the top edge; the binding-side staple a side edge,
  // the right one only when the staple was moved there from the right corner.
  if (staple() == 1) offIf(record, context, FeatureId::Binding, {1}, setBinding, 2);
  // Together with the rows at 487 and 488, staple kinds 1 and 2 move binding 0 or 1 to 2. Each
  // kind's pair is split around the DivideOutput row.
  if (staple() == 2) offIf(record, context, FeatureId::Binding, {0}, setBinding, 2);
  // Example: staple moves from 2 to 3 with binding 2, so binding becomes 1. Reaching kind 3 from
  // any other kind gives binding 0.
  if (staple() == 3)
    offIf(record, context, FeatureId::Binding, {2}, setBinding, previous == 2 ? 1 : 0);
  // This row runs only with stapling off, so DivideOutput 1 goes with no staple.
  if (staple() == 0) offIf(record, context, FeatureId::DivideOutput, {1}, setDivideOutput, 0);
  if (staple() == 1) offIf(record, context, FeatureId::Binding, {0}, setBinding, 2);
  if (staple() == 2) offIf(record, context, FeatureId::Binding, {1}, setBinding, 2);
  if (stapled()) offIf(record, context, FeatureId::Punch, {4}, setPunch, 0);
  if (stapled()) offIf(record, context, FeatureId::Fold, {1, 4, 5, 6, 7, 8, 9}, setFold, 0);
  if (stapled()) offIf(record, context, FeatureId::NTo1, {1}, setNTo1, 0);
  if (stapled()) offIf(record, context, FeatureId::FaceUp, {1}, setFaceUp, 0);
  if (stapled()) offIf(record, context, FeatureId::RingBinding, {1}, setRingBinding, 0);
  if (stapled())
    offIf(record, context, FeatureId::OutputBin, {1, 2, 4, 6, 3, 5, 7, 8, 9, 10, 12, 13},
          setOutputBin, 0);
  if (stapled())
    offIf(record, context, FeatureId::PerfectBindMode, {2, 3, 4, 5, 1}, setPerfectBindMode, 0);
  // Slit and crease are checked here and again at 522 and 523, after the paper and media blocks. A
  // value left by those blocks' cascades is turned off while stapling still holds.
  if (stapled()) offIf(record, context, FeatureId::Slit, {1, 2}, setSlit, 0);
  if (stapled()) offIf(record, context, FeatureId::Crease, {1, 2, 3, 4}, setCrease, 0);
  if (stapled()) offIf(record, context, FeatureId::Rotate180, {1}, setRotate180, 0);

  constexpr std::uint32_t kTargetMode = 1;
  // Kinds 3, 1 and 2 share paper block 7; kinds 6, 5 and 4 share block 8. Each call is tied to one
  // kind by its condition.
  for (std::uint32_t kind7 : {3u, 1u, 2u})
    applyFunctionPaperRule(record, context, 7, fieldIs(FeatureId::Staple, kind7), kTargetMode);
  for (std::uint32_t kind8 : {6u, 5u, 4u})
    applyFunctionPaperRule(record, context, 8, fieldIs(FeatureId::Staple, kind8), kTargetMode);
  // A Z-fold with the staple: the fold may go when that leaves the paper as
  // it is.
  for (std::uint32_t s : {3u, 1u, 2u, 6u, 5u, 4u}) {
    // Six staple kinds times Z-folds 2 and 3 give 12 calls of block 10. Each condition reads
    // Staple and Fold from the record at the time it is tested.
    for (std::uint32_t zFold : {2u, 3u}) {
      applyFunctionPaperRule(
          record, context, 10,
          [s, zFold](const PdCoreData& r) { return r.Staple == s && r.Fold == zFold; },
          kTargetMode, &kFoldPartner);
    }
  }

  // Media block 6 runs once per kind, with setStaple and 0 as the way back to no staple.
  for (std::uint32_t s : {3u, 1u, 2u, 6u, 5u, 4u})
    applyFunctionMediaRule(record, context, 6, fieldIs(FeatureId::Staple, s), setStaple, 0);

  if (stapled()) offIf(record, context, FeatureId::Slit, {1, 2}, setSlit, 0);
  if (stapled()) offIf(record, context, FeatureId::Crease, {1, 2, 3, 4}, setCrease, 0);
}

namespace {
// A null device counts as no kit, so the output-bin row below is skipped.
bool punchKitFitted(const ChangeContext& context) {
  const DeviceConfiguration* device = context.device();
  return device != nullptr && device->bytes[2] >= 1 && device->bytes[2] <= 4;
}
}  // namespace

// Stores Punch (patterns 1 to 4). It turns off conflicting layout, staple, fold and finishing
// fields, then runs one paper and one media block per pattern.
void setPunch(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::Punch);
  frame.store(record, value);

  auto punch = [&record] { return static_cast<std::uint32_t>(record.Punch); };
  auto punched = [&] { return punch() >= 1 && punch() <= 4; };
  constexpr std::uint32_t kGbc = 4;

  if (punched()) offIf(record, context, FeatureId::Layout, {2}, setLayout, 0);
  if (punched()) offIf(record, context, FeatureId::Layout, {1}, setLayout, 0);
  // Unlike stapling, layout 5 is included here. punched() is tested again on each pass of the
  // loop.
  for (std::uint32_t repeat : {5u, 6u, 7u, 8u, 9u})
    if (punched() && context.coverOption())
      offIf(record, context, FeatureId::Layout, {repeat}, setLayout, 0);
  // Only pattern 4 excludes every staple kind, and only it excludes folds 2 and 3 at 548. Patterns
  // 1 to 3 keep them.
  if (punch() == kGbc) offIf(record, context, FeatureId::Staple, {5, 4, 6, 3, 1, 2}, setStaple, 0);
  if (punched()) offIf(record, context, FeatureId::Fold, {1, 4, 5, 6, 7, 8, 9}, setFold, 0);
  if (punch() == kGbc) offIf(record, context, FeatureId::Fold, {2, 3}, setFold, 0);
  if (punched()) offIf(record, context, FeatureId::RingBinding, {1}, setRingBinding, 0);
  if (punched()) offIf(record, context, FeatureId::NTo1, {1}, setNTo1, 0);
  if (punched()) offIf(record, context, FeatureId::FaceUp, {1}, setFaceUp, 0);
  if (punched())
    offIf(record, context, FeatureId::PerfectBindMode, {1, 2, 3, 4, 5}, setPerfectBindMode, 0);
  // With a punch kit fitted, holes cannot go to the stacker, saddle sub or
  // binder sub trays.
  if (punch() >= 1 && punch() <= 3 && punchKitFitted(context))
    offIf(record, context, FeatureId::OutputBin, {1, 2, 3, 4, 5, 10, 13}, setOutputBin, 0);
  if (punched()) offIf(record, context, FeatureId::Slit, {1, 2}, setSlit, 0);
  if (punched()) offIf(record, context, FeatureId::Crease, {1, 2, 3, 4}, setCrease, 0);
  if (punched()) offIf(record, context, FeatureId::Rotate180, {1}, setRotate180, 0);

  // The pattern's paper rule, then its media rule, each while punching still
  // holds that pattern.
  constexpr std::uint32_t kTargetMode = 1;
  // Paper blocks 9, 11, 12 and 13 serve patterns 1 to 4 in turn; block 10 belongs to the staple
  // and Z-fold rule.
  applyFunctionPaperRule(record, context, 9, fieldIs(FeatureId::Punch, 1), kTargetMode);
  applyFunctionPaperRule(record, context, 11, fieldIs(FeatureId::Punch, 2), kTargetMode);
  applyFunctionPaperRule(record, context, 12, fieldIs(FeatureId::Punch, 3), kTargetMode);
  applyFunctionPaperRule(record, context, 13, fieldIs(FeatureId::Punch, kGbc), kTargetMode);
  // Media blocks 2 to 5 serve patterns 1 to 4, with setPunch and 0 to drop the punching.
  applyFunctionMediaRule(record, context, 2, fieldIs(FeatureId::Punch, 1), setPunch, 0);
  applyFunctionMediaRule(record, context, 3, fieldIs(FeatureId::Punch, 2), setPunch, 0);
  applyFunctionMediaRule(record, context, 4, fieldIs(FeatureId::Punch, 3), setPunch, 0);
  applyFunctionMediaRule(record, context, 5, fieldIs(FeatureId::Punch, kGbc), setPunch, 0);
}

// Stores RingBinding. While it is 1, it turns every listed finishing value to 0, then runs paper
// blocks 16 to 19 and media block 32.
void setRingBinding(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::RingBinding);
  frame.store(record, value);

  // Rows run while ring binding stays on; a cascade that ends it ends them.
  auto ringBound = [&record] { return record.RingBinding == 1; };
  // Every row turns its field to 0.
  auto row = [&](FeatureId field, std::initializer_list<std::uint32_t> values, Setter setter) {
    if (ringBound()) offIf(record, context, field, values, setter, 0);
  };
  row(FeatureId::Layout, {2, 1}, setLayout);
  row(FeatureId::Staple, {3, 1, 2, 6, 5, 4}, setStaple);
  row(FeatureId::Punch, {1, 2, 3, 4}, setPunch);
  // Unlike stapling and punching, ring binding also excludes Z-folds 2 and 3.
  row(FeatureId::Fold, {1, 4, 5, 6, 7, 2, 3, 8, 9}, setFold);
  row(FeatureId::FaceUp, {1}, setFaceUp);
  row(FeatureId::NTo1, {1}, setNTo1);
  row(FeatureId::Collate, {1}, setCollate);
  row(FeatureId::OffsetCopies, {1}, setOffsetCopies);
  row(FeatureId::OffsetPages, {1}, setOffsetPages);
  // The post inserter's own trays; its VUV trays stay.
  row(FeatureId::PIFrontCoverTray, {1, 2}, setPIFrontCoverTray);
  row(FeatureId::PIBackCoverTray, {1, 2}, setPIBackCoverTray);
  // Output bin 11 is excluded here, though not by stapling.
  row(FeatureId::OutputBin, {1, 2, 4, 6, 3, 5, 7, 8, 9, 10, 11, 12, 13}, setOutputBin);
  row(FeatureId::PerfectBindMode, {1, 2, 3, 4, 5}, setPerfectBindMode);
  row(FeatureId::Slit, {2, 1}, setSlit);
  row(FeatureId::Crease, {1, 2, 3, 4}, setCrease);
  row(FeatureId::Rotate180, {1}, setRotate180);
  // Unlike the staple and punch setters, the paper and media blocks are skipped entirely once ring
  // binding is off.
  if (!ringBound()) return;

  // The printed side of the first and of the last sheet select the kinds.
  applyFunctionPaperRule(record, context, 16, fieldIs(FeatureId::PrintedSideFirst, 0), 1);
  // The blocks run in the order 16, 19, 17, 18. Each tests one printed side, so at most one block
  // for the first sheet and one for the last can match.
  applyFunctionPaperRule(record, context, 19, fieldIs(FeatureId::PrintedSideLast, 1), 1);
  applyFunctionPaperRule(record, context, 17, fieldIs(FeatureId::PrintedSideFirst, 1), 1);
  applyFunctionPaperRule(record, context, 18, fieldIs(FeatureId::PrintedSideLast, 0), 1);

  // Media block 32 may end ring binding through setRingBinding with 0.
  applyFunctionMediaRule(record, context, 32, fieldIs(FeatureId::RingBinding, 1), setRingBinding, 0);
}

}  // namespace trovix
