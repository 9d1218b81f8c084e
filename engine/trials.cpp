/*
 * Tries changes on a scratch copy of a record and judges them against the untouched original. Each
 * check builds a TrialRun (a heap copy, its own changed list and a child context), applies one
 * setter or store, and lets the trial go on return. Two checks judge through isCleanTrialResult:
 * fields compared one by one, then the paper rule. The four off checks call a setter with 0 and
 * compare only the paper printed on before and after.
 */
#include "engine/trials.h"

#include <cstring>
#include <memory>

#include "engine/field_access.h"
#include "engine/setter_frame.h"
#include "engine/setters.h"
#include "engine/trial_run.h"

namespace trovix {

namespace {

constexpr std::uint8_t kBindingLeft = 0;
constexpr std::uint8_t kBindingRight = 1;
constexpr std::uint8_t kStapleLeft = 1;
constexpr std::uint8_t kStapleRight = 2;
constexpr std::uint8_t kStapleBindingSide = 3;

// A one-side staple and the side-free single staple count as the same
// setting when the binding puts the side-free staple on that side: the
// binding rules turn one into the other.
bool staplesEquivalent(const PdCoreData& trial, const PdCoreData& reference) {
  const std::uint8_t t = trial.Staple.value();
  const std::uint8_t r = reference.Staple.value();
  if (t == r) return true;
  const std::uint8_t referenceBinding = reference.Binding.value();
  const std::uint8_t trialBinding = trial.Binding.value();
  // The side-free staple takes its side from the binding of the record that holds it. That is why
  // the reference binding is checked here and the trial binding below. For example, reference
  // staple 3 with binding 1 and trial staple 2 count as equal.
  if (r == kStapleBindingSide) {
    return (t == kStapleLeft && referenceBinding == kBindingLeft) ||
           (t == kStapleRight && referenceBinding == kBindingRight);
  }
  if (t == kStapleBindingSide) {
    return (r == kStapleLeft && trialBinding == kBindingLeft) ||
           (r == kStapleRight && trialBinding == kBindingRight);
  }
  return false;
}

// Texts are equal when they agree up to and including their terminator. A
// field that holds no terminator is never equal, not even to itself.
bool textsEqual(const unsigned char* a, const unsigned char* b, std::size_t size) {
  // With size 4, "ab\0x" and "ab\0y" are equal at index 2; bytes after the terminator are never
  // compared.
  for (std::size_t i = 0; i < size; ++i) {
    if (a[i] != b[i]) return false;
    if (a[i] == 0) return true;
  }
  return false;
}

bool fieldsEqual(const PdCoreData& trial, const PdCoreData& reference, FeatureId field) {
  switch (field) {
    case FeatureId::FeedDir:
    case FeatureId::Binding:
      return true;
    case FeatureId::Staple:
      return staplesEquivalent(trial, reference);
    default:
      break;
  }
  // Offset and size come from kFieldPlaces indexed by the feature id, so the table needs an entry
  // for every id below kFeatureCount.
  const FieldPlace place = kFieldPlaces[static_cast<std::size_t>(field)];
  const unsigned char* a = trial.bytes() + place.offset;
  const unsigned char* b = reference.bytes() + place.offset;
  if (fieldElement(field) == ElementType::Text) return textsEqual(a, b, place.size);
  return std::memcmp(a, b, place.size) == 0;
}

bool offChangesPaper(const PdCoreData& record, const ChangeContext& context, Setter switchOff) {
  TrialRun trial(record, context);
  switchOff(trial.record(), 0, trial.context());
  const PageGeometry after = pageGeometryOf(trial.record());
  const PageGeometry before = pageGeometryOf(record);
  if (after.sizeCode != before.sizeCode) return true;
  // Equal non-custom codes mean the same sheet, whatever width and height hold; only custom sheets
  // compare their sizes. For example, a custom sheet 210 wide before and 297 wide after returns
  // true.
  if (after.sizeCode != kCustomSizeCode) return false;
  return after.width != before.width || after.height != before.height;
}

}  // namespace

// scratch_ is declared before changed_ and context_, so it is built first and context_ can bind to
// the copy. Reordering the members would bind context_ through an empty pointer.
TrialRun::TrialRun(const PdCoreData& record, const ChangeContext& parent)
    : scratch_(std::make_unique<PdCoreData>(record)), context_(parent, *scratch_, changed_) {}

TrialRun::~TrialRun() = default;

bool feedAutoAllowsPaper(const PdCoreData& record, const ChangeContext& context,
                         PaperRuleKind kind) {
  TrialRun trial(record, context);
  // fieldsEqual skips FeedDir, so this store on its own never fails the field comparison; the
  // paper rule on the new geometry decides.
  storeWithoutRules(trial.record(), trial.context(), FeatureId::FeedDir, 0);
  return isCleanTrialResult(trial.record(), record, context.device(), kind);
}

bool bindingChangeAllowsPaper(const PdCoreData& record, std::uint8_t binding,
                              const ChangeContext& context, PaperRuleKind kind) {
  TrialRun trial(record, context);
  // setBinding runs as a full setter. Any field it changes beyond binding, feed direction or an
  // equivalent staple makes the verdict false.
  setBinding(trial.record(), binding, trial.context());
  return isCleanTrialResult(trial.record(), record, context.device(), kind);
}

bool isCleanTrialResult(const PdCoreData& trial, const PdCoreData& reference,
                        const DeviceConfiguration* device, PaperRuleKind kind) {
  // The first field that differs ends the check before the paper rule is tried.
  for (std::size_t i = 0; i < kFeatureCount; ++i) {
    if (!fieldsEqual(trial, reference, static_cast<FeatureId>(i))) return false;
  }
  return isPaperSizeAllowed(pageGeometryOf(trial), kind, device);
}

bool stitchOffChangesPaper(const PdCoreData& record, const ChangeContext& context) {
  return offChangesPaper(record, context, setStitch);
}

bool stapleOffChangesPaper(const PdCoreData& record, const ChangeContext& context) {
  return offChangesPaper(record, context, setStaple);
}

bool creaseOffChangesPaper(const PdCoreData& record, const ChangeContext& context) {
  return offChangesPaper(record, context, setCrease);
}

bool foldOffChangesPaper(const PdCoreData& record, const ChangeContext& context) {
  return offChangesPaper(record, context, setFold);
}

}  // namespace trovix
