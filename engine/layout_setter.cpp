// The layout setter: a page arrangement excludes other settings, and the two
// binding layouts make the binding edge agree with the orientation.
#include <cstdint>
#include <span>

#include "engine/paper_reconciler.h"
#include "engine/rule_helpers.h"
#include "engine/setters.h"
#include "settings/paper.h"

namespace trovix {
namespace {

// Adapter for the anyButZero rows: it ignores the value it receives and always writes 0 through
// setGutter, which gives it the Setter shape a DependentRule row needs.
void clearGutter(PdCoreData& record, std::uint32_t, ChangeContext& context) {
  setGutter(record, 0, context);
}
// Same adapter for creep: whatever value arrives, it writes 0 through setCreep.
void clearCreep(PdCoreData& record, std::uint32_t, ChangeContext& context) {
  setCreep(record, 0, context);
}

// One exclusion: a row of the shared shape, or, for a field whose every
// value but 0 is excluded, the call whenever the field is not 0.
struct LayoutRule {
  DependentRule row;
  bool anyButZero = false;
};

// Each enumerator is the index of one kRules row, so the enumerators must stay in the same order
// as the rows; kRuleCount counts them.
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

using F = FeatureId;
// Each row gives the field, the values that trip it, the setter and the value handed on. kDuplexOn
// writes 1 when Duplex is 0. kOrientationPort writes 0 when Orientation is 1, and kOrientationLand
// writes 1 when Orientation is 0, so each one forces a single orientation.
constexpr LayoutRule kRules[] = {
    {{F::Gutter, {}, clearGutter, 0}, true},
    {{F::Creep, {}, clearCreep, 0}, true},
    {{F::BookletBlankInsertion, {1}, setBookletBlankInsertion, 0}},
    {{F::NUpCount, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, setNUpCount, 0}},
    {{F::Duplex, {0}, setDuplex, 1}},
    {{F::Staple, {1, 2, 3, 4, 5, 6}, setStaple, 0}},
    {{F::Punch, {1, 2, 3, 4}, setPunch, 0}},
    {{F::RingBinding, {1}, setRingBinding, 0}},
    {{F::DivideOutput, {1}, setDivideOutput, 0}},
    {{F::ChapterMode, {1}, setChapterMode, 0}},
    {{F::PerfectBindMode, {1, 2, 3, 4, 5}, setPerfectBindMode, 0}},
    {{F::Fold, {1, 2, 3, 4, 5, 6, 7, 8}, setFold, 0}},
    {{F::Fold, {2, 3, 4, 5, 6, 7, 8, 9}, setFold, 0}},
    {{F::Fold, {8}, setFold, 0}},
    {{F::PIFrontCoverTray, {1, 2, 3, 4, 5}, setPIFrontCoverTray, 0}},
    {{F::PIFrontCoverTray, {1, 2}, setPIFrontCoverTray, 0}},
    {{F::FrontCoverTray, {}, setFrontCoverTray, 0}, true},
    {{F::BackCoverTray, {}, setBackCoverTray, 0}, true},
    {{F::PIBackCoverTray, {1, 2, 3, 4, 5}, setPIBackCoverTray, 0}},
    {{F::PIBackCoverTray, {1, 2}, setPIBackCoverTray, 0}},
    {{F::Orientation, {1}, setOrientation, 0}},
    {{F::Orientation, {0}, setOrientation, 1}},
};
// Keeps the enum and the table the same length, so kRules[step.rule] in setLayout stays inside the
// table.
static_assert(std::size(kRules) == kRuleCount);

// CoverOn steps run only while the context's cover option is set, CoverOff steps only while it is
// not, and Always steps every time.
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

// Indexed by the Layout value 0 to 9: values 3 and 4 share one sequence, as do 6 and 7, and 8 and
// 9.
constexpr std::span<const LayoutStep> kSequences[] = {
    kNone,   kAdhBinding,        kBooklet,           kTwoInOne,          kTwoInOne,
    kRepeat, kRepeatReverseSide, kRepeatReverseSide, kRepeatReverseEnd, kRepeatReverseEnd};
static_assert(std::size(kSequences) == 10);

// A row with a value list goes through offIf. An anyButZero row has an empty list, so its test is
// made here, and it reaches callIfFree with the row's action only when the field is not 0.
void applyLayoutRule(PdCoreData& record, ChangeContext& context, const LayoutRule& rule) {
  if (!rule.anyButZero) {
    offIf(record, context, rule.row);
  } else if (fieldValue(record, rule.row.dependent) != 0) {
    callIfFree(record, context, rule.row.dependent, rule.row.setter, rule.row.action);
  }
}

// Any gate other than the two cover gates, that is Always, falls through to true.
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
  // Orientation 0 with Binding 2 disagrees, and so does orientation 1 with any Binding but 2; any
  // other orientation value never disagrees.
  return (orientation == 0 && binding == 2) || (orientation == 1 && binding != 2);
}

}  // namespace

// The value is stored first and the layout is then read back from the record, so every step below
// sees the new layout.
void setLayout(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::Layout);
  frame.store(record, value);
  const std::uint8_t layout = record.Layout;

  // A layout of 10 or more runs no exclusions but still goes through the paper reconciliation.
  if (layout < std::size(kSequences)) {
    // Steps run in table order on the record as the earlier steps left it. For example, booklet
    // (2) with the cover option off runs NUp, ChapterMode, Duplex, Staple, Punch, RingBinding,
    // DivideOutput and PerfectBind, and skips the fold and back-cover steps.
    for (const LayoutStep& step : kSequences[layout])
      if (gateOpen(step.gate, context)) applyLayoutRule(record, context, kRules[step.rule]);
  }

  // Runs after the exclusions, so the paper rules judge a record whose excluded settings are
  // already cleared.
  reconcilePaperRules(record, context);

  // Only layouts 1 and 2 realign the binding edge, and only when no Binding change is already in
  // progress in the context; bindingPosition supplies the new Binding value.
  if ((layout == 1 || layout == 2) && orientationAndBindingDisagree(record) &&
      !isInProgress(context, FeatureId::Binding)) {
    setBinding(record, static_cast<std::uint8_t>(bindingPosition(record)), context);
  }
}

}  // namespace trovix
