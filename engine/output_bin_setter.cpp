// The output tray and what it can deliver: a tray switches off every finishing
// setting its unit cannot produce, forces the letter fold on the multi
// folder's sub tray, switches the external finisher mode on for the external
// finisher's tray, and checks the paper and media rules of the stacker main
// trays and the multi folder's trays.
#include <array>
#include <cstdint>

#include "engine/change_context.h"
#include "engine/rule_blocks.h"
#include "engine/rule_helpers.h"
#include "engine/setters.h"

namespace trovix {

namespace {

enum class BinDevice : std::uint8_t {
  Any,
  NoneOrByte9NotZero,   // no device configuration, or its byte 9 is not 0
  NoneOrByte10NotZero,  // no device configuration, or its byte 10 is not 0
  PunchKit,             // a device configuration whose byte 2 is 1 to 4
  PostInserter,         // a device configuration whose byte 7 is 1
};

struct BinRow {
  std::uint16_t bins;
  BinDevice device;
  DependentRule rule;
};

using D = BinDevice;
using F = FeatureId;
constexpr std::uint16_t kStackers = valueRangeMask(1, 7);  // StackerAuto and the six stacker trays
constexpr std::uint16_t kAllButAutoAndFinisher = valueRangeMask(1, 13);

// clang-format off
constexpr BinRow kBinRows[] = {
    {static_cast<std::uint16_t>(valueRangeMask(1, 10) | valueMask({12, 13})), D::Any,
                                           {F::Staple, {3, 1, 2, 6, 5, 4}, &setStaple, 0}},
    {kAllButAutoAndFinisher,      D::Any, {F::RingBinding, {1}, &setRingBinding, 0}},
    {valueMask({1, 3, 5, 7}),          D::Any, {F::Fold, {4, 5, 6, 7, 8, 9}, &setFold, 0}},
    {valueMask({2, 4, 6}),             D::Any, {F::Fold, {1, 2, 3, 4, 5, 6, 7, 8, 9}, &setFold, 0}},
    {valueMask({9}),                   D::Any, {F::Fold, {0, 1, 2, 3, 8, 9}, &setFold, 4}},
    {valueMask({10, 11, 12}),          D::Any, {F::Fold, {4, 5, 6, 7, 8, 9}, &setFold, 0}},
    {valueMask({13}),                  D::Any, {F::Fold, {8, 9}, &setFold, 0}},
    {valueMask({13}),                  D::NoneOrByte9NotZero,  {F::Fold, {1, 4, 5, 6, 7}, &setFold, 0}},
    {valueMask({13}),                  D::NoneOrByte10NotZero, {F::Fold, {1, 4, 5, 6, 7}, &setFold, 0}},
    {kStackers,                   D::Any, {F::Slit, {2, 1}, &setSlit, 0}},
    {kStackers,                   D::Any, {F::Crease, {1, 2, 3, 4}, &setCrease, 0}},
    {valueMask({3, 5, 7, 9, 10, 12, 13}), D::Any, {F::OffsetCopies, {1}, &setOffsetCopies, 0}},
    {valueMask({3, 5, 7, 9, 10, 12}),  D::Any, {F::OffsetPages, {1}, &setOffsetPages, 0}},
    {valueMask({1, 2, 3, 4, 5, 10, 13}), D::PunchKit, {F::Punch, {1, 2, 3}, &setPunch, 0}},
    {static_cast<std::uint16_t>(kStackers | valueMask({10, 13})), D::PostInserter,
                                           {F::PIFrontCoverTray, {1, 2}, &setPIFrontCoverTray, 0}},
    {static_cast<std::uint16_t>(kStackers | valueMask({10, 13})), D::PostInserter,
                                           {F::PIBackCoverTray, {1, 2}, &setPIBackCoverTray, 0}},
    {valueMask({13}),                  D::Any, {F::OffsetPages, {1}, &setOffsetPages, 0}},
    {valueMask({3, 5, 7, 9, 10, 11, 12, 13}), D::Any, {F::Pile, {1}, &setPile, 0}},
    {valueMask({14}),                  D::Any, {F::OffsetCopies, {1}, &setOffsetCopies, 0}},
    {valueMask({14}),                  D::Any, {F::OffsetPages, {1}, &setOffsetPages, 0}},
    {valueMask({14}),                  D::Any, {F::Pile, {1}, &setPile, 0}},
    {kAllButAutoAndFinisher,      D::Any, {F::PerfectBindMode, {1, 2, 3, 4, 5}, &setPerfectBindMode, 0}},
    {valueMask({14}),                  D::Any, {F::ThirdPartyFinisherMode, {0}, &setThirdPartyFinisherMode, 1}},
};
// clang-format on
static_assert(std::size(kBinRows) == 23);

bool deviceAllows(BinDevice condition, const DeviceConfiguration* device) {
  switch (condition) {
    case BinDevice::Any:
      return true;
    case BinDevice::NoneOrByte9NotZero:
      return device == nullptr || device->bytes[9] != 0;
    case BinDevice::NoneOrByte10NotZero:
      return device == nullptr || device->bytes[10] != 0;
    case BinDevice::PunchKit:
      return device != nullptr && device->bytes[2] >= 1 && device->bytes[2] <= 4;
    case BinDevice::PostInserter:
      return device != nullptr && device->bytes[7] == 1;
  }
  return false;
}

bool holdsBin(const PdCoreData& record, std::uint16_t mask) {
  const unsigned bin = record.OutputBin.value();
  return bin < 16 && (mask & (1u << bin)) != 0;
}

}  // namespace

void setOutputBin(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::OutputBin);
  frame.store(record, value);

  // The tray is in progress, so no dependent setter changes it: one test per
  // row stands for the test before each listed value.
  const DeviceConfiguration* device = context.device();
  for (const BinRow& row : kBinRows) {
    if (holdsBin(record, row.bins) && deviceAllows(row.device, device))
      offIf(record, context, row.rule);
  }

  // Paper rules of the tray, each while the tray that started it is held.
  struct TrayKinds {
    std::initializer_list<std::uint32_t> bins;
    PaperRuleKind paper;
    MediaRuleKind media;
  };
  static constexpr TrayKinds kTrayKinds[] = {{{2, 4, 6}, 26, 25}, {{8, 9}, 27, 26}};
  for (const TrayKinds& tray : kTrayKinds) {
    if (!fieldIsOneOf(record, FeatureId::OutputBin, tray.bins)) continue;
    const std::uint32_t held = record.OutputBin.value();
    applyFunctionPaperRule(record, context, tray.paper, fieldIs(FeatureId::OutputBin, held), 1);
  }
  // Media rules; a give-way takes the tray back to Auto, which has none.
  for (const TrayKinds& tray : kTrayKinds) {
    applyFunctionMediaRule(record, context, tray.media, fieldIn(FeatureId::OutputBin, tray.bins),
                           &setOutputBin, 0);
  }
}

}  // namespace trovix
