// Merge of the print system's page setup into a settings record, and the list
// of the fields that a consistency pass stored.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "settings/record.h"

namespace trovix {

// The fields that one consistency pass stored, in the order of storing. A
// field stored several times has one entry per store, also when the value
// stayed the same. An entry names a field by its feature identity, so the list
// is meaningful only for the record of the pass that filled it. The caller of
// the pass owns the list; the pass only appends.
struct ChangedFieldList {
  std::vector<FeatureId> fields;

  void append(FeatureId id) { fields.push_back(id); }
  bool contains(FeatureId id) const {
    return std::find(fields.begin(), fields.end(), id) != fields.end();
  }
  bool empty() const { return fields.empty(); }
  std::size_t size() const { return fields.size(); }
};

}  // namespace trovix
