// Merge of the print system's page setup into a settings record, and the list
// of the fields that a consistency pass stored.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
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

// Device configuration of the printer, as the consistency engine reads it.
// Callers without one pass null.
struct DeviceConfiguration;

// INTERIM page-setup merge, standing in until the consistency engine brings
// the real one with the same interface. It only stores the requested values
// and applies no dependency rules:
//   - the orientation, when the page setup gives one (not 2) that differs
//     from the record's;
//   - always the page-size group: the page size, the custom width and height
//     (0 unless the page size is custom, 36), the record's own page size type
//     (stored again) and the page setup's page size name.
// Each stored field is appended to `changed` when a list is given. The input
// slot is not applied, whatever `applyInputSlot` says.
void applyPlatformData(PdCoreData& record, const PdPlatformData& pageSetup,
                       const DeviceConfiguration* device, std::uint32_t applyInputSlot,
                       ChangedFieldList* changed);

}  // namespace trovix
