// Setters of the header page and of the four cover trays (front and back
// cover from a paper source, front and back cover from the post inserter).
// While a cover is named, the settings that cannot go with it are switched
// off through their setters, by one rule engine over a table per pair of
// twins; the header page and the paper-source covers then check the media of
// the job's selected input slot.
#include <cstdint>
#include <optional>
#include <span>

#include "engine/change_context.h"
#include "engine/field_access.h"
#include "engine/media_rules.h"
#include "engine/rule_blocks.h"
#include "engine/setter_frame.h"
#include "engine/setters.h"

namespace trovix {
namespace {

// Which of two twin setters a rule belongs to.
enum Twin : std::uint8_t { kFront = 1, kBack = 2, kBoth = kFront | kBack };

// What a rule needs besides the record: the cover option, and device units
// (byte 7 at 1; byte 10 at 1 or 2).
enum Needs : std::uint8_t { kNothing = 0, kCoverOption = 1, kByte7 = 2, kByte10 = 4 };

struct FieldIs {
  FeatureId field;
  std::uint8_t value;
};

// One row: while the own field holds a value from ownLow to ownHigh, for each
// value of `values` in turn, when `dependent` holds it (and `also` holds, when
// given), `dependent` is not in progress and the needs are met, call `call`
// with `newValue`. Each value is one rule, tested with the record as the
// rules before it left it.
struct CoverRule {
  Twin twin;
  std::uint8_t ownLow;
  std::uint8_t ownHigh;
  std::uint8_t needs;
  std::optional<FieldIs> also;
  FeatureId dependent;
  std::span<const std::uint8_t> values;
  Setter call;
  std::uint8_t newValue;
};

constexpr std::nullopt_t kNoCondition = std::nullopt;

constexpr std::uint8_t kAnyOn = 255;
constexpr std::uint8_t kLastSource = 12;  // roll feeder of the cover fields
constexpr std::uint8_t kLastTray = 11;    // Tray11
constexpr std::uint8_t kLastPostInserter = 5;
constexpr std::uint8_t kPITray2 = 2;
constexpr std::uint8_t kPerfectBinderTray = 17;
constexpr std::uint8_t kMultiLetterFold = 8;
constexpr std::uint8_t kBlankMode = 1;

constexpr std::uint8_t kOne[] = {1};
constexpr std::uint8_t kZero[] = {0};
constexpr std::uint8_t kMultiLetter[] = {kMultiLetterFold};
constexpr std::uint8_t kMultiCentre[] = {9};
constexpr std::uint8_t kRollFeederCover[] = {11};
constexpr std::uint8_t kFrontLayouts[] = {1, 3, 4};
constexpr std::uint8_t kBackLayouts[] = {2, 1, 3, 4};
constexpr std::uint8_t kAdhesiveBinding[] = {1};
constexpr std::uint8_t kTwoInOneLayouts[] = {3, 4};
constexpr std::uint8_t kFolds[] = {1, 4, 5, 6, 7};
constexpr std::uint8_t kFoldsWithMultiLetter[] = {1, 4, 5, 6, 7, 8};
constexpr std::uint8_t kBindingModes[] = {1, 2, 3, 4, 5};
constexpr std::uint8_t kCoverBindingModes[] = {2, 3, 4, 5};
constexpr std::uint8_t kSlits[] = {2, 1};
constexpr std::uint8_t kCreases[] = {1, 2, 3, 4};
constexpr std::uint8_t kOutputBins[] = {1, 2, 4, 6, 3, 5, 7, 10, 13};
// Perfect-binder cover sources moved to the binder's own tray in blank mode:
// every source but the roll feeder (moved by a rule of its own) and the
// binder's tray.
constexpr std::uint8_t kAllCoverSources[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15, 16};
// The same without the large post inserter's trays.
constexpr std::uint8_t kCoverSourcesButLargeInserter[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13};

constexpr FieldIs kBlankBinding{FeatureId::PerfectBindMode, kBlankMode};

// Front cover (DtFrontCoverTray) and back cover (DtBackCoverTray) from a
// paper source; the media check follows as the last rule.
constexpr CoverRule kCoverRules[] = {
    {kFront, 1, kAnyOn, kCoverOption, kNoCondition, FeatureId::Layout, kFrontLayouts, setLayout, 0},
    {kBack, 1, kAnyOn, kCoverOption, kNoCondition, FeatureId::Layout, kBackLayouts, setLayout, 0},
    {kFront, 1, kLastSource, kNothing, kNoCondition, FeatureId::Fold, kFolds, setFold, 0},
    {kFront, 1, kLastSource, kNothing, FieldIs{FeatureId::Fold, kMultiLetterFold},
     FeatureId::FoldDirection, kZero, setFoldDirection, 1},
    {kBack, 1, kLastSource, kNothing, kNoCondition, FeatureId::Fold, kFoldsWithMultiLetter, setFold,
     0},
    {kBoth, 1, kLastSource, kNothing, kNoCondition, FeatureId::Collate, kOne, setCollate, 0},
    {kBoth, 1, kLastTray, kNothing, kNoCondition, FeatureId::PerfectBindMode, kCoverBindingModes,
     setPerfectBindMode, 0},
    {kBoth, 1, 8, kNothing, kBlankBinding, FeatureId::PerfectBindTray, kAllCoverSources,
     setPerfectBindTray, kPerfectBinderTray},
    // A cover from Tray9 to Tray11 leaves the large post inserter as the
    // binder's cover source.
    {kBoth, 9, kLastTray, kNothing, kBlankBinding, FeatureId::PerfectBindTray,
     kCoverSourcesButLargeInserter, setPerfectBindTray, kPerfectBinderTray},
    {kBoth, 1, kLastSource, kNothing, kNoCondition, FeatureId::PerfectBindTray, kRollFeederCover,
     setPerfectBindTray, kPerfectBinderTray},
};

// Front and back cover from the post inserter: trays 1 and 2 (1, 2) and the
// large post inserter's trays (3 to 5).
constexpr CoverRule kPostInserterCoverRules[] = {
    {kBoth, 1, kLastPostInserter, kCoverOption, kNoCondition, FeatureId::Layout, kAdhesiveBinding,
     setLayout, 0},
    {kBoth, 1, kPITray2, kCoverOption, kNoCondition, FeatureId::Layout, kTwoInOneLayouts, setLayout,
     0},
    {kBoth, 1, kLastPostInserter, kNothing, kNoCondition, FeatureId::Fold, kFolds, setFold, 0},
    {kFront, 1, kPITray2, kNothing, kNoCondition, FeatureId::ThirdPartyFinisherMode, kOne,
     setThirdPartyFinisherMode, 0},
    {kFront, 1, kPITray2, kByte10 | kByte7, FieldIs{FeatureId::FoldDirection, 1}, FeatureId::Fold,
     kMultiLetter, setFold, 0},
    {kBack, 1, kPITray2, kNothing, kNoCondition, FeatureId::Fold, kMultiLetter, setFold, 0},
    {kBoth, 1, kPITray2, kByte10 | kByte7, kNoCondition, FeatureId::Fold, kMultiCentre, setFold, 0},
    {kFront, 1, kPITray2, kNothing, FieldIs{FeatureId::FoldDirection, 0}, FeatureId::Fold,
     kMultiLetter, setFold, 0},
    {kBoth, 1, kPITray2, kByte7, kNoCondition, FeatureId::SquareFold, kOne, setSquareFold, 0},
    {kBoth, 1, kPITray2, kByte7, kNoCondition, FeatureId::Slit, kSlits, setSlit, 0},
    {kBoth, 1, kPITray2, kByte7, kNoCondition, FeatureId::Crease, kCreases, setCrease, 0},
    {kFront, 3, kLastPostInserter, kNothing, FieldIs{FeatureId::Fold, kMultiLetterFold},
     FeatureId::FoldDirection, kZero, setFoldDirection, 1},
    {kBack, 3, kLastPostInserter, kNothing, kNoCondition, FeatureId::Fold, kMultiLetter, setFold,
     0},
    {kBoth, 1, kPITray2, kNothing, kNoCondition, FeatureId::RingBinding, kOne, setRingBinding, 0},
    {kBoth, 1, kLastPostInserter, kNothing, kNoCondition, FeatureId::NTo1, kOne, setNTo1, 0},
    {kBoth, 1, kPITray2, kByte7, kNoCondition, FeatureId::PerfectBindMode, kBindingModes,
     setPerfectBindMode, 0},
    {kBoth, 3, kLastPostInserter, kNothing, kNoCondition, FeatureId::PerfectBindMode,
     kCoverBindingModes, setPerfectBindMode, 0},
    {kBoth, 1, kLastPostInserter, kNothing, kBlankBinding, FeatureId::PerfectBindTray,
     kAllCoverSources, setPerfectBindTray, kPerfectBinderTray},
    {kBoth, 1, kPITray2, kByte7, kNoCondition, FeatureId::OutputBin, kOutputBins, setOutputBin, 0},
    {kBoth, 1, kLastPostInserter, kNothing, kNoCondition, FeatureId::PerfectBindTray,
     kRollFeederCover, setPerfectBindTray, kPerfectBinderTray},
    {kBack, 1, kPITray2, kNothing, kNoCondition, FeatureId::ThirdPartyFinisherMode, kOne,
     setThirdPartyFinisherMode, 0},
};

bool needsMet(std::uint8_t needs, bool coverOption, const DeviceConfiguration* device) {
  if ((needs & kCoverOption) != 0 && !coverOption) return false;
  if ((needs & kByte7) != 0 && (device == nullptr || device->bytes[7] != 1)) return false;
  if ((needs & kByte10) != 0 &&
      (device == nullptr || (device->bytes[10] != 1 && device->bytes[10] != 2)))
    return false;
  return true;
}

// Runs the rules of `twin` for the own field. The cover option is read once,
// by the caller; every other condition when the rule's turn comes, the own
// field included.
void applyCoverRules(PdCoreData& record, ChangeContext& context, FeatureId own, Twin twin,
                     std::span<const CoverRule> rules, bool coverOption) {
  for (const CoverRule& rule : rules) {
    if ((rule.twin & twin) == 0) continue;
    for (std::uint8_t value : rule.values) {
      const std::uint32_t ownValue = fieldValue(record, own);
      if (ownValue < rule.ownLow || ownValue > rule.ownHigh) break;
      if (!needsMet(rule.needs, coverOption, context.device())) break;
      if (rule.also && fieldValue(record, rule.also->field) != rule.also->value) continue;
      if (fieldValue(record, rule.dependent) != value || isInProgress(context, rule.dependent))
        continue;
      rule.call(record, rule.newValue, context);
    }
  }
}

constexpr MediaRuleKind kHeaderPageKind = 27;
constexpr MediaRuleKind kFrontCoverKind = 28;
constexpr MediaRuleKind kBackCoverKind = 29;
constexpr std::uint8_t kLastHeaderPageSource = 13;

void setPaperSourceCover(PdCoreData& record, std::uint32_t value, ChangeContext& context,
                         FeatureId own, Twin twin, MediaRuleKind kind, Setter self) {
  SetterFrame frame(context, own);
  frame.store(record, value);
  applyCoverRules(record, context, own, twin, kCoverRules, context.coverOption());
  const auto namesSource = [own](const PdCoreData& r) {
    const std::uint32_t source = fieldValue(r, own);
    return source >= 1 && source <= kLastSource;
  };
  applyFunctionMediaRule(record, context, kind, namesSource, self, 0);
}

void setPostInserterCover(PdCoreData& record, std::uint32_t value, ChangeContext& context,
                          FeatureId own, Twin twin) {
  SetterFrame frame(context, own);
  frame.store(record, value);
  applyCoverRules(record, context, own, twin, kPostInserterCoverRules, context.coverOption());
}

}  // namespace

void setHeaderPage(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::HeaderPage);
  frame.store(record, value);
  const auto headerPageOn = [](const PdCoreData& r) {
    return r.HeaderPage >= 1 && r.HeaderPage <= kLastHeaderPageSource;
  };
  applyFunctionMediaRule(record, context, kHeaderPageKind, headerPageOn, setHeaderPage, 0);
}

void setFrontCoverTray(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  setPaperSourceCover(record, value, context, FeatureId::FrontCoverTray, kFront, kFrontCoverKind,
                      setFrontCoverTray);
}

void setBackCoverTray(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  setPaperSourceCover(record, value, context, FeatureId::BackCoverTray, kBack, kBackCoverKind,
                      setBackCoverTray);
}

void setPIFrontCoverTray(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  setPostInserterCover(record, value, context, FeatureId::PIFrontCoverTray, kFront);
}

void setPIBackCoverTray(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  setPostInserterCover(record, value, context, FeatureId::PIBackCoverTray, kBack);
}

}  // namespace trovix
