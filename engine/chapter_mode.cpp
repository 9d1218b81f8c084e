// Chapter printing: switched on, the job becomes duplex and loses the page
// layouts and folds that cannot be divided into chapters. Which layouts
// those are depends on the cover option. Switched off, nothing else changes;
// the chapter page list is never touched.
#include <cstdint>

#include "engine/rule_rows.h"
#include "engine/setter_frame.h"
#include "engine/setters.h"

namespace trovix {
namespace {

constexpr std::uint32_t kOn = 1;

bool coverOptionSet(const PdCoreData&, const ChangeContext& context) {
  return context.coverOption();
}
bool coverOptionNotSet(const PdCoreData&, const ChangeContext& context) {
  return !context.coverOption();
}

constexpr RuleRow kChapterRows[] = {
    {coverOptionNotSet, {FeatureId::Layout, {2, 1}, setLayout, 0}},
    {nullptr, {FeatureId::Layout, {3, 4}, setLayout, 0}},
    {coverOptionSet, {FeatureId::Layout, {5, 6, 7, 8, 9}, setLayout, 0}},
    {nullptr, {FeatureId::Duplex, {0}, setDuplex, 1}},
    {nullptr, {FeatureId::Fold, {1, 4, 5, 6, 7}, setFold, 0}},
};

}  // namespace

void setChapterMode(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  const SetterFrame frame(context, FeatureId::ChapterMode);
  frame.store(record, value);
  if (record.ChapterMode.value() == kOn)
    applyRuleRowsWhileHolding(record, context, kChapterRows, FeatureId::ChapterMode, kOn);
}

}  // namespace trovix
