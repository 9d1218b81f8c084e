// The state of one consistency pass: the record it changes, the fields whose
// setters are running (the cycle stop), where stored fields are reported, the
// record as it was before the pass, the device and the cover option.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/device_configuration.h"
#include "engine/platform_merge.h"
#include "settings/record.h"

namespace trovix {

class ChangeContext {
 public:
  // Root context of a pass over `record`: the snapshot is a copy of the
  // record as it is now; the cover option is off.
  ChangeContext(ChangedFieldList& changed, const DeviceConfiguration* device, PdCoreData& record);

  // Trial context under `parent`, over a scratch copy of the parent's record.
  // The snapshot is a copy of the parent's snapshot (the record before the
  // outermost pass); device and cover option are the parent's; the parent's
  // fields in progress are in progress here too, once each, in record order.
  // Every field `changed` already names is entered in it once more.
  ChangeContext(const ChangeContext& parent, PdCoreData& scratch, ChangedFieldList& changed);

  ChangeContext(const ChangeContext&) = delete;
  ChangeContext& operator=(const ChangeContext&) = delete;

  // A null pointer and a pointer to false are both off.
  void setCoverOption(const bool* flag);
  bool coverOption() const { return coverOption_ != nullptr && *coverOption_; }

  void pushInProgress(FeatureId field);
  // Removes the newest entry; nothing on an empty list.
  void popInProgress();
  // Oldest first.
  const std::vector<FeatureId>& inProgress() const { return inProgress_; }

  PdCoreData& record() const { return *record_; }
  const PdCoreData& snapshot() const { return *snapshot_; }
  const DeviceConfiguration* device() const { return device_; }
  ChangedFieldList& changed() const { return *changed_; }

  // Whether a setter of `field` that has just entered itself takes its
  // previous value from the snapshot: only when the oldest entry in progress
  // is that field, i.e. the field the pass was started for.
  bool previousFromSnapshot(FeatureId field) const;

 private:
  PdCoreData* record_;
  std::vector<FeatureId> inProgress_;
  ChangedFieldList* changed_;
  const bool* coverOption_ = nullptr;
  std::unique_ptr<PdCoreData> snapshot_;
  const DeviceConfiguration* device_;
};

// Carries field references from one list to another, walking the record's
// fields in order: each field that `from` names is appended to `to` once, in
// record order. `from` and `to` may be the same list.
void mapFieldList(const std::vector<FeatureId>& from, std::vector<FeatureId>& to);

}  // namespace trovix
