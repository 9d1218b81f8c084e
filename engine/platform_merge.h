// Merge of the print system's page setup into a settings record, and the list
// of the fields that a consistency pass stored.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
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

// The page-size request of applyPageSizeFields: each value with its keep flag
// (true leaves that field alone). Width and height in host order, in the
// record's storage scale.
struct PageSizeChange {
  const char* name = nullptr;
  bool keepName = true;
  std::uint8_t pageSizeType = 0;
  bool keepPageSizeType = true;
  std::uint32_t width = 0;
  bool keepWidth = true;
  std::uint32_t height = 0;
  bool keepHeight = true;
  std::uint8_t pageSize = 0;
  bool keepPageSize = true;
};

// The request of applyOrientation and applyInputSlot.
struct SingleValueChange {
  std::uint8_t value = 0;
  bool keep = true;
};

// Where the page size type of a merge comes from when the record's own is not
// kept: the print dialog asks the user's custom paper presets.
class PageSizeTypeSource {
 public:
  virtual ~PageSizeTypeSource() = default;
  // The page size type for this page setup; none keeps the record's.
  virtual std::optional<std::uint8_t> pageSizeTypeFor(const PdPlatformData& pageSetup) const = 0;
};

// Merges the page setup into the record, each part a consistency pass of its
// own with every dependency rule applied: the input slot (only when
// `applyInputSlot` is exactly 1, the page setup gives a slot, not 13, and it
// differs from the record's), the orientation (when given, not 2, and
// different), and always the page size with its name, the record's own page
// size type and the custom width and height (0 unless the size is custom,
// 36). Every stored field is appended to `changed`; null: the passes keep a
// list of their own.
void applyPlatformData(PdCoreData& record, const PdPlatformData& pageSetup,
                       const DeviceConfiguration* device, std::uint32_t applyInputSlot,
                       ChangedFieldList* changed);
// The same, with the page size type asked of `presets` after the input-slot
// and orientation passes, just before the page-size pass; null or none
// keeps the record's type.
void applyPlatformData(PdCoreData& record, const PdPlatformData& pageSetup,
                       const DeviceConfiguration* device, std::uint32_t applyInputSlot,
                       ChangedFieldList* changed, const PageSizeTypeSource* presets);

// One pass over the page-size fields: every requested field is stored and
// put in progress first (so the rules of one never change another), then
// the setters of name, type, width, height and page size run in that order.
void applyPageSizeFields(PdCoreData& record, const PageSizeChange& change,
                         ChangedFieldList* changed, const DeviceConfiguration* device,
                         const bool* coverOption);

// One pass over the orientation.
void applyOrientation(PdCoreData& record, const SingleValueChange& change,
                      ChangedFieldList* changed, const DeviceConfiguration* device,
                      const bool* coverOption);

// One pass over the input slot; nothing at all when the device lacks it.
void applyInputSlot(PdCoreData& record, const SingleValueChange& change, ChangedFieldList* changed,
                    const DeviceConfiguration* device, const bool* coverOption);

// Where PPD-driven settings would enter the record before the merge; there
// are none. `ppd` is the job's opened PPD or null. Returns 0.
int applyPpdOptionsHook(PdCoreData& record, const void* ppd, ChangedFieldList* changed);

}  // namespace trovix
