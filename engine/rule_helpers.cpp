/*
 * Implements the rule-row helpers: value tests on a record field, calls to a dependent field's
 * setter unless that field is in progress, and the activating conditions of the rule blocks. The
 * conditions are lambdas that read the record each time they run.
 */
#include "engine/rule_helpers.h"

#include <algorithm>
#include <vector>

namespace trovix {

bool fieldIsOneOf(const PdCoreData& record, FeatureId field,
                  std::initializer_list<std::uint32_t> values) {
  return std::find(values.begin(), values.end(), fieldValue(record, field)) != values.end();
}

bool offIf(PdCoreData& record, ChangeContext& context, FeatureId dependent,
           std::initializer_list<std::uint32_t> values, Setter setter, std::uint32_t action) {
  bool called = false;
  // The field is read afresh for each value, so a call can make a later value match. With values
  // {1, 2}, the field at 1 and a setter that leaves 2, the setter runs twice.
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

RuleCondition fieldIn(FeatureId field, std::initializer_list<std::uint32_t> values) {
  // The values are copied into a vector because the initializer_list's array ends with the call,
  // while the condition outlives it.
  return [field, wanted = std::vector(values)](const PdCoreData& record) {
    return std::find(wanted.begin(), wanted.end(), fieldValue(record, field)) != wanted.end();
  };
}

// An empty list gives a condition that always holds.
RuleCondition fieldsAre(std::initializer_list<std::pair<FeatureId, std::uint32_t>> fields) {
  return [wanted = std::vector(fields)](const PdCoreData& record) {
    return std::all_of(wanted.begin(), wanted.end(), [&record](const auto& f) {
      return fieldValue(record, f.first) == f.second;
    });
  };
}

}  // namespace trovix
