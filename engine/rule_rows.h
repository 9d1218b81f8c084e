// Rule tables of the setters that switch dependent fields by value: each row
// names a dependent field, the values it is tested for in order, the setter
// and value to call, and a condition of its own. Shared by the setter groups;
// not for use outside engine/.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <span>

#include "engine/change_context.h"
#include "engine/rule_helpers.h"
#include "engine/setters.h"

namespace trovix {

// A condition on the record and the pass, tested afresh before each rule.
using RowCondition = bool (*)(const PdCoreData& record, const ChangeContext& context);

// One row: the shared dependent-rule shape, tested only while `when` holds
// (null: always). `when` is tested afresh before each of the row's values.
struct RuleRow {
  RowCondition when;
  DependentRule rule;
};

// Runs the rows in order, each rule once, with the values the record holds
// at its turn.
void applyRuleRows(PdCoreData& record, ChangeContext& context, std::span<const RuleRow> rows);

// The same for a setter whose rules hold only while its own field keeps the
// value that started them: once `own` holds anything else, the remaining
// rules are skipped.
void applyRuleRowsWhileHolding(PdCoreData& record, ChangeContext& context,
                               std::span<const RuleRow> rows, FeatureId own,
                               std::uint32_t startValue);

// Whether the pass has a device configuration whose byte 7 is 1.
bool deviceByte7IsOne(const PdCoreData& record, const ChangeContext& context);

}  // namespace trovix
