// The activation test of a reconciler's check block: one field holding one
// value, or two fields each holding theirs, read on the record when the
// block is reached.
#pragma once

#include <cstdint>

#include "engine/field_access.h"
#include "settings/record.h"

namespace trovix {

struct FieldHolds {
  FeatureId field;
  std::uint8_t value;
};

struct BlockActivation {
  FieldHolds first;
  FieldHolds second;
  bool paired;

  bool holds(const PdCoreData& record) const {
    if (fieldValue(record, first.field) != first.value) return false;
    return !paired || fieldValue(record, second.field) == second.value;
  }
};

constexpr BlockActivation when(FeatureId field, std::uint8_t value) {
  return {{field, value}, {field, value}, false};
}
constexpr BlockActivation when(FeatureId field, std::uint8_t value, FeatureId other,
                               std::uint8_t otherValue) {
  return {{field, value}, {other, otherValue}, true};
}

}  // namespace trovix
