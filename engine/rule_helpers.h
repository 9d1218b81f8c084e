// Helpers for the common shape of a setter's rule row: "when the dependent
// field holds one of these values and is not in progress, call its setter
// with this value". Shared by the setter groups; not for use outside engine/.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <utility>

#include "engine/change_context.h"
#include "engine/field_access.h"
#include "engine/rule_blocks.h"
#include "engine/setter_frame.h"

namespace trovix {

// Bit v set for each listed value v (0 to 15): the values of a field for
// which a catalogue row applies.
constexpr std::uint16_t valueMask(std::initializer_list<int> values) {
  std::uint16_t mask = 0;
  for (int v : values) mask = static_cast<std::uint16_t>(mask | (1u << v));
  return mask;
}
// Bits `first` to `last`, both included.
constexpr std::uint16_t valueRangeMask(int first, int last) {
  std::uint16_t mask = 0;
  for (int v = first; v <= last; ++v) mask = static_cast<std::uint16_t>(mask | (1u << v));
  return mask;
}

// Whether the choice or number field holds one of `values`.
bool fieldIsOneOf(const PdCoreData& record, FeatureId field,
                  std::initializer_list<std::uint32_t> values);

// One row per listed value, in the order given, each reading the dependent
// field afresh: when `dependent` holds the value and is not in progress,
// `setter` is called with `action`. Returns whether any call was made.
bool offIf(PdCoreData& record, ChangeContext& context, FeatureId dependent,
           std::initializer_list<std::uint32_t> values, Setter setter, std::uint32_t action);

// When `dependent` is not in progress, calls `setter` with `action`. Returns
// whether it called.
bool callIfFree(PdCoreData& record, ChangeContext& context, FeatureId dependent, Setter setter,
                std::uint32_t action);

// The same row as data, for a setter whose rules are a catalogue walked in
// order.
struct DependentRule {
  FeatureId dependent;
  std::initializer_list<std::uint32_t> values;
  Setter setter;
  std::uint32_t action;
};
bool offIf(PdCoreData& record, ChangeContext& context, const DependentRule& rule);

// The activating condition "`field` holds `value`", for the rule blocks.
RuleCondition fieldIs(FeatureId field, std::uint32_t value);
// The activating condition "`field` holds one of `values`".
RuleCondition fieldIn(FeatureId field, std::initializer_list<std::uint32_t> values);
// The activating condition "each of these fields holds its value".
RuleCondition fieldsAre(std::initializer_list<std::pair<FeatureId, std::uint32_t>> fields);

}  // namespace trovix
