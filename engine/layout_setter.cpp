// The layout setter: a page arrangement excludes other settings, and the two
// binding layouts make the binding edge agree with the orientation.
#include <array>
#include <cstdint>
#include <span>

#include "engine/paper_reconciler.h"
#include "engine/rule_helpers.h"
#include "engine/setters.h"
#include "settings/paper.h"

namespace trovix {
namespace {

void clearGutter(PdCoreData& record, std::uint32_t, ChangeContext& context) {
  setGutter(record, 0, context);
}
void clearCreep(PdCoreData& record, std::uint32_t, ChangeContext& context) {
  setCreep(record, 0, context);
}

// One exclusion: when the dependent field holds one of `values` (no values:
// anything but 0) and is not in progress, its setter is called with `action`.
struct LayoutRule {
  FeatureId field;
  std::array<std::uint32_t, 12> values;
  std::uint8_t valueCount;
  Setter setter;
  std::uint32_t action;
};

enum Rule : std::uint8_t {
  kGutter,
  kCreep,
  kBlankInsertion,
  kNUp,
  kDuplexOn,
  kStaple,
  kPunch,
  kRingBinding,
  kDivideOutput,
  kChapterMode,
  kPerfectBind,
  kFoldBooklet,
  kFoldAdhesive,
  kFoldMultiLetter,
  kPIFrontAll,
  kPIFrontPI,
  kFrontCover,
  kBackCover,
  kPIBackAll,
  kPIBackPI,
  kOrientationPort,
  kOrientationLand,
  kRuleCount
};

constexpr LayoutRule kRules[] = {
    {FeatureId::Gutter, {}, 0, clearGutter, 0},
    {FeatureId::Creep, {}, 0, clearCreep, 0},
    {FeatureId::BookletBlankInsertion, {1}, 1, setBookletBlankInsertion, 0},
    {FeatureId::NUpCount, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 12, setNUpCount, 0},
    {FeatureId::Duplex, {0}, 1, setDuplex, 1},
    {FeatureId::Staple, {1, 2, 3, 4, 5, 6}, 6, setStaple, 0},
    {FeatureId::Punch, {1, 2, 3, 4}, 4, setPunch, 0},
    {FeatureId::RingBinding, {1}, 1, setRingBinding, 0},
    {FeatureId::DivideOutput, {1}, 1, setDivideOutput, 0},
    {FeatureId::ChapterMode, {1}, 1, setChapterMode, 0},
    {FeatureId::PerfectBindMode, {1, 2, 3, 4, 5}, 5, setPerfectBindMode, 0},
    {FeatureId::Fold, {1, 2, 3, 4, 5, 6, 7, 8}, 8, setFold, 0},
    {FeatureId::Fold, {2, 3, 4, 5, 6, 7, 8, 9}, 8, setFold, 0},
    {FeatureId::Fold, {8}, 1, setFold, 0},
    {FeatureId::PIFrontCoverTray, {1, 2, 3, 4, 5}, 5, setPIFrontCoverTray, 0},
    {FeatureId::PIFrontCoverTray, {1, 2}, 2, setPIFrontCoverTray, 0},
    {FeatureId::FrontCoverTray, {}, 0, setFrontCoverTray, 0},
    {FeatureId::BackCoverTray, {}, 0, setBackCoverTray, 0},
    {FeatureId::PIBackCoverTray, {1, 2, 3, 4, 5}, 5, setPIBackCoverTray, 0},
    {FeatureId::PIBackCoverTray, {1, 2}, 2, setPIBackCoverTray, 0},
    {FeatureId::Orientation, {1}, 1, setOrientation, 0},
    {FeatureId::Orientation, {0}, 1, setOrientation, 1},
};
static_assert(std::size(kRules) == kRuleCount);

enum class Gate : std::uint8_t { Always, CoverOn, CoverOff };
struct LayoutStep {
  Gate gate;
  Rule rule;
};

constexpr Gate A = Gate::Always;
constexpr Gate On = Gate::CoverOn;
constexpr Gate Off = Gate::CoverOff;

// The exclusions of each layout, in evaluation order.
constexpr LayoutStep kNone[] = {{A, kGutter}, {A, kCreep}, {A, kBlankInsertion}};
constexpr LayoutStep kAdhBinding[] = {
    {On, kFoldAdhesive}, {On, kPIFrontAll}, {On, kFrontCover}, {On, kBackCover},
    {On, kPIBackAll},    {A, kCreep},       {A, kBlankInsertion}, {A, kDuplexOn},
    {A, kStaple},        {A, kPunch},       {A, kRingBinding},  {A, kNUp},
    {Off, kChapterMode}, {A, kPerfectBind}};
constexpr LayoutStep kBooklet[] = {
    {A, kNUp},          {Off, kChapterMode}, {A, kDuplexOn},    {A, kStaple},
    {A, kPunch},        {A, kRingBinding},   {A, kDivideOutput}, {On, kFoldBooklet},
    {On, kBackCover},   {A, kPerfectBind}};
constexpr LayoutStep kTwoInOne[] = {
    {On, kFoldMultiLetter}, {On, kPIFrontPI}, {On, kFrontCover}, {On, kBackCover},
    {On, kPIBackPI},        {A, kCreep},      {A, kBlankInsertion}, {A, kNUp},
    {A, kChapterMode},      {A, kPerfectBind}};
constexpr LayoutStep kRepeat[] = {
    {On, kFoldMultiLetter}, {A, kCreep}, {A, kBlankInsertion}, {A, kNUp},
    {On, kPunch},           {On, kChapterMode}, {A, kPerfectBind}};
constexpr LayoutStep kRepeatReverseSide[] = {
    {On, kFoldMultiLetter}, {A, kCreep},   {A, kBlankInsertion}, {A, kNUp},
    {A, kOrientationPort},  {On, kStaple}, {On, kPunch},         {On, kChapterMode},
    {A, kPerfectBind}};
constexpr LayoutStep kRepeatReverseEnd[] = {
    {On, kFoldMultiLetter}, {A, kCreep},   {A, kBlankInsertion}, {A, kNUp},
    {A, kOrientationLand},  {On, kStaple}, {On, kPunch},         {On, kChapterMode},
    {A, kPerfectBind}};

constexpr std::span<const LayoutStep> kSequences[] = {
    kNone,   kAdhBinding,        kBooklet,           kTwoInOne,          kTwoInOne,
    kRepeat, kRepeatReverseSide, kRepeatReverseSide, kRepeatReverseEnd, kRepeatReverseEnd};
static_assert(std::size(kSequences) == 10);

void applyLayoutRule(PdCoreData& record, ChangeContext& context, const LayoutRule& rule) {
  if (rule.valueCount == 0) {
    if (fieldValue(record, rule.field) != 0)
      callIfFree(record, context, rule.field, rule.setter, rule.action);
    return;
  }
  for (std::uint8_t i = 0; i < rule.valueCount; ++i)
    offIf(record, context, rule.field, {rule.values[i]}, rule.setter, rule.action);
}

bool gateOpen(Gate gate, const ChangeContext& context) {
  switch (gate) {
    case Gate::CoverOn:
      return context.coverOption();
    case Gate::CoverOff:
      return !context.coverOption();
    default:
      return true;
  }
}

// A portrait job bound at the top, or a landscape one bound at a side.
bool orientationAndBindingDisagree(const PdCoreData& record) {
  const std::uint8_t orientation = record.Orientation;
  const std::uint8_t binding = record.Binding;
  return (orientation == 0 && binding == 2) || (orientation == 1 && binding != 2);
}

}  // namespace

void setLayout(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::Layout);
  frame.store(record, value);
  const std::uint8_t layout = record.Layout;

  if (layout < std::size(kSequences)) {
    for (const LayoutStep& step : kSequences[layout])
      if (gateOpen(step.gate, context)) applyLayoutRule(record, context, kRules[step.rule]);
  }

  reconcilePaperRules(record, context);

  if ((layout == 1 || layout == 2) && orientationAndBindingDisagree(record) &&
      !isInProgress(context, FeatureId::Binding)) {
    setBinding(record, static_cast<std::uint8_t>(bindingPosition(record)), context);
  }
}

}  // namespace trovix
