/*
 * Walks rule rows value by value and hands each value to offIf on its own. This way a row's
 * condition and the starting field are tested again before every value, on the record as the
 * previous calls left it.
 */
#include "engine/rule_rows.h"

#include "engine/field_access.h"

namespace trovix {

namespace {

void applyRows(PdCoreData& record, ChangeContext& context, std::span<const RuleRow> rows,
               const FeatureId* own, std::uint32_t startValue) {
  for (const RuleRow& row : rows) {
    const DependentRule& rule = row.rule;
    for (std::uint32_t value : rule.values) {
      // This is a return, not a continue. Once own leaves startValue (say 3 becomes 0 after a
      // setter call), every later value and row is skipped.
      if (own != nullptr && fieldValue(record, *own) != startValue) return;
      if (row.when != nullptr && !row.when(record, context)) continue;
      offIf(record, context, rule.dependent, {value}, rule.setter, rule.action);
    }
  }
}

}  // namespace

void applyRuleRows(PdCoreData& record, ChangeContext& context, std::span<const RuleRow> rows) {
  applyRows(record, context, rows, nullptr, 0);
}

void applyRuleRowsWhileHolding(PdCoreData& record, ChangeContext& context,
                               std::span<const RuleRow> rows, FeatureId own,
                               std::uint32_t startValue) {
  applyRows(record, context, rows, &own, startValue);
}

bool deviceByte7IsOne(const PdCoreData& /*record*/, const ChangeContext& context) {
  // A null device gives false.
  return context.device() != nullptr && context.device()->bytes[7] == 1;
}

}  // namespace trovix
