#include "engine/rule_helpers.h"

#include <algorithm>

namespace trovix {

bool fieldIsOneOf(const PdCoreData& record, FeatureId field,
                  std::initializer_list<std::uint32_t> values) {
  return std::find(values.begin(), values.end(), fieldValue(record, field)) != values.end();
}

bool offIf(PdCoreData& record, ChangeContext& context, FeatureId dependent,
           std::initializer_list<std::uint32_t> values, Setter setter, std::uint32_t action) {
  bool called = false;
  for (std::uint32_t value : values) {
    if (fieldValue(record, dependent) != value || isInProgress(context, dependent)) continue;
    setter(record, action, context);
    called = true;
  }
  return called;
}

bool callIfFree(PdCoreData& record, ChangeContext& context, FeatureId dependent, Setter setter,
                std::uint32_t action) {
  if (isInProgress(context, dependent)) return false;
  setter(record, action, context);
  return true;
}

bool offIf(PdCoreData& record, ChangeContext& context, const DependentRule& rule) {
  return offIf(record, context, rule.dependent, rule.values, rule.setter, rule.action);
}

RuleCondition fieldIs(FeatureId field, std::uint32_t value) {
  return [field, value](const PdCoreData& record) { return fieldValue(record, field) == value; };
}

}  // namespace trovix
