// Offset output (after a number of copies or of sheets), pile output and the
// external finisher mode. Offset pages works inside offset copies and fixes
// the copies count at 1; a count other than 1 switches its mode on.
//
// The two offset tables differ on purpose: only offset copies has a rule of
// its own for the external finisher's tray, switching offset pages on resets
// the copies count while switching offset copies on leaves it, each mode
// switched off resets only its own count, and offset pages checks its media
// before the external finisher rule where offset copies checks it after.
#include <cstdint>

#include "engine/change_context.h"
#include "engine/rule_blocks.h"
#include "engine/rule_helpers.h"
#include "engine/setters.h"

namespace trovix {

namespace {

constexpr std::initializer_list<std::uint32_t> kFoldsButZ = {1, 4, 5, 6, 7, 8, 9};
constexpr std::initializer_list<std::uint32_t> kSubAndSaddleBins = {3, 5, 7, 9, 10, 13, 12};

}  // namespace

void setOffsetCopies(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::OffsetCopies);
  frame.store(record, value);
  auto own = [&record] { return record.OffsetCopies.value(); };

  if (own() == 0) offIf(record, context, FeatureId::OffsetPages, {1}, &setOffsetPages, 0);
  if (own() == 1) offIf(record, context, FeatureId::Fold, kFoldsButZ, &setFold, 0);
  if (own() == 1) offIf(record, context, FeatureId::RingBinding, {1}, &setRingBinding, 0);
  if (own() == 1) offIf(record, context, FeatureId::OutputBin, kSubAndSaddleBins, &setOutputBin, 0);
  if (own() == 0 && record.OffsetCopiesCount.value() != 1) {
    callIfFree(record, context, FeatureId::OffsetCopiesCount, &setOffsetCopiesCount, 1);
  }
  applyFunctionPaperRule(record, context, 1, fieldIs(FeatureId::OffsetCopies, 1), 1);
  if (own() == 1) {
    offIf(record, context, FeatureId::PerfectBindMode, {1, 2, 3, 4, 5}, &setPerfectBindMode, 0);
  }
  if (own() == 1) offIf(record, context, FeatureId::OutputBin, {14}, &setOutputBin, 0);
  // Whatever the own value: offset pages on excludes the external finisher's tray.
  if (record.OffsetPages.value() == 1)
    offIf(record, context, FeatureId::OutputBin, {14}, &setOutputBin, 0);
  if (own() == 1) {
    offIf(record, context, FeatureId::ThirdPartyFinisherMode, {1}, &setThirdPartyFinisherMode, 0);
  }
  applyFunctionMediaRule(record, context, 8, fieldIs(FeatureId::OffsetCopies, 1), &setOffsetCopies,
                         0);
}

void setOffsetPages(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::OffsetPages);
  frame.store(record, value);
  auto own = [&record] { return record.OffsetPages.value(); };

  if (own() == 1) offIf(record, context, FeatureId::OffsetCopies, {0}, &setOffsetCopies, 1);
  if (own() == 1) offIf(record, context, FeatureId::Fold, kFoldsButZ, &setFold, 0);
  if (own() == 1) offIf(record, context, FeatureId::RingBinding, {1}, &setRingBinding, 0);
  if (own() == 1) offIf(record, context, FeatureId::OutputBin, kSubAndSaddleBins, &setOutputBin, 0);
  if (own() != 0 && record.OffsetCopiesCount.value() != 1) {
    callIfFree(record, context, FeatureId::OffsetCopiesCount, &setOffsetCopiesCount, 1);
  }
  if (own() == 0 && record.OffsetPagesCount.value() != 1) {
    callIfFree(record, context, FeatureId::OffsetPagesCount, &setOffsetPagesCount, 1);
  }
  applyFunctionPaperRule(record, context, 1, fieldIs(FeatureId::OffsetPages, 1), 1);
  if (own() == 1) {
    offIf(record, context, FeatureId::PerfectBindMode, {1, 2, 3, 4, 5}, &setPerfectBindMode, 0);
  }
  applyFunctionMediaRule(record, context, 8, fieldIs(FeatureId::OffsetPages, 1), &setOffsetPages,
                         0);
  if (own() == 1) {
    offIf(record, context, FeatureId::ThirdPartyFinisherMode, {1}, &setThirdPartyFinisherMode, 0);
  }
}

void setOffsetCopiesCount(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::OffsetCopiesCount);
  frame.store(record, value);

  if (record.OffsetCopiesCount.value() == 1) return;
  if (record.OffsetCopies.value() != 1) {
    callIfFree(record, context, FeatureId::OffsetCopies, &setOffsetCopies, 1);
  }
  if (record.OffsetCopiesCount.value() != 1 && record.OffsetPages.value() != 0) {
    callIfFree(record, context, FeatureId::OffsetPages, &setOffsetPages, 0);
  }
}

void setOffsetPagesCount(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::OffsetPagesCount);
  frame.store(record, value);

  if (record.OffsetPagesCount.value() == 1) return;
  if (record.OffsetPages.value() != 1) {
    callIfFree(record, context, FeatureId::OffsetPages, &setOffsetPages, 1);
  }
  if (record.OffsetPagesCount.value() != 1 && record.OffsetCopiesCount.value() != 1) {
    callIfFree(record, context, FeatureId::OffsetCopiesCount, &setOffsetCopiesCount, 1);
  }
}

void setPile(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::Pile);
  frame.store(record, value);

  // Pile output leaves Auto, StackerAuto, the stacker main trays and MultiFoldMain.
  if (record.Pile.value() == 1) {
    offIf(record, context, FeatureId::OutputBin, {3, 5, 7, 9, 10, 11, 12, 13}, &setOutputBin, 0);
  }
  if (record.Pile.value() == 1)
    offIf(record, context, FeatureId::OutputBin, {14}, &setOutputBin, 0);
}

void setThirdPartyFinisherMode(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::ThirdPartyFinisherMode);
  frame.store(record, value);
  auto own = [&record] { return record.ThirdPartyFinisherMode.value(); };

  if (own() == 1) offIf(record, context, FeatureId::Rotate180, {1}, &setRotate180, 0);
  if (own() == 1) offIf(record, context, FeatureId::OffsetCopies, {1}, &setOffsetCopies, 0);
  if (own() == 1) offIf(record, context, FeatureId::OffsetPages, {1}, &setOffsetPages, 0);
  // No device condition here, unlike the output tray's post-inserter rows.
  if (own() == 1)
    offIf(record, context, FeatureId::PIFrontCoverTray, {1, 2}, &setPIFrontCoverTray, 0);
  if (own() == 1)
    offIf(record, context, FeatureId::PIBackCoverTray, {1, 2}, &setPIBackCoverTray, 0);
  if (own() == 0) offIf(record, context, FeatureId::OutputBin, {14}, &setOutputBin, 0);
}

}  // namespace trovix
