// The perfect binding options: trim, spine width, duplex cover, slit and
// crease. An option switched on moves the binding mode to one that offers
// it; slit and crease also move the cover off the sources that cannot be
// slit or creased and take away the Z-folds. An option switched off is only
// stored.
#include <cstdint>
#include <span>

#include "engine/field_access.h"
#include "engine/rule_rows.h"
#include "engine/setter_frame.h"
#include "engine/setters.h"

namespace trovix {
namespace {

constexpr std::uint32_t kOn = 1;
constexpr std::uint32_t kDefaultSpine = 100000;

constexpr RuleRow kTrimRows[] = {
    {nullptr, {FeatureId::PerfectBindMode, {0}, setPerfectBindMode, 1}},
};

// A spine of its own needs the two-up mode.
constexpr RuleRow kSpineRows[] = {
    {nullptr, {FeatureId::PerfectBindMode, {1, 2, 3}, setPerfectBindMode, 4}},
};

constexpr RuleRow kDuplexRows[] = {
    {nullptr, {FeatureId::PerfectBindMode, {0, 1}, setPerfectBindMode, 2}},
};

// A cover moved to the binder's own tray by the inserter rows meets the last
// row in the same call.
constexpr RuleRow kSlitRows[] = {
    {nullptr, {FeatureId::PerfectBindMode, {0}, setPerfectBindMode, 1}},
    {deviceByte7IsOne, {FeatureId::PerfectBindTray, {12, 13}, setPerfectBindTray, 17}},
    {nullptr, {FeatureId::Fold, {2, 3}, setFold, 0}},
    {nullptr, {FeatureId::PerfectBindTray, {17}, setPerfectBindTray, 0}},
};

constexpr RuleRow kCreaseRows[] = {
    {nullptr, {FeatureId::PerfectBindMode, {0}, setPerfectBindMode, 1}},
    {nullptr, {FeatureId::PerfectBindTray, {17}, setPerfectBindTray, 0}},
    {deviceByte7IsOne, {FeatureId::PerfectBindTray, {12, 13}, setPerfectBindTray, 0}},
    {nullptr, {FeatureId::Fold, {2, 3}, setFold, 0}},
};

// Stores the option and, while the stored value is one that `applies`
// accepts, runs its rows for as long as the option keeps that value.
template <typename Applies>
void setOption(PdCoreData& record, std::uint32_t value, ChangeContext& context, FeatureId field,
               std::span<const RuleRow> rows, Applies applies) {
  const SetterFrame frame(context, field);
  frame.store(record, value);
  const std::uint32_t stored = fieldValue(record, field);
  if (applies(stored)) applyRuleRowsWhileHolding(record, context, rows, field, stored);
}

bool isOn(std::uint32_t stored) { return stored == kOn; }

}  // namespace

void setPerfectBindTrim(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  setOption(record, value, context, FeatureId::PerfectBindTrim, kTrimRows, isOn);
}

void setPerfectBindTrimSpine(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  setOption(record, value, context, FeatureId::PerfectBindTrimSpine, kSpineRows,
            [](std::uint32_t stored) { return stored != kDefaultSpine; });
}

void setPerfectBindDuplex(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  setOption(record, value, context, FeatureId::PerfectBindDuplex, kDuplexRows, isOn);
}

void setPerfectBindSlit(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  setOption(record, value, context, FeatureId::PerfectBindSlit, kSlitRows, isOn);
}

void setPerfectBindCrease(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  setOption(record, value, context, FeatureId::PerfectBindCrease, kCreaseRows,
            [](std::uint32_t stored) { return stored >= 1 && stored <= 3; });
}

}  // namespace trovix
