/*
 * Builds the root and trial contexts of a consistency pass and keeps the stack of fields whose
 * setters are running. A trial context copies the parent's snapshot, not its record, so every
 * level of nesting compares against the record as it was before the outermost pass. Its field
 * lists are rebuilt through mapFieldList.
 */
#include "engine/change_context.h"

#include <algorithm>

namespace trovix {

ChangeContext::ChangeContext(ChangedFieldList& changed, const DeviceConfiguration* device,
                             PdCoreData& record)
    : record_(&record),
      changed_(&changed),
      snapshot_(std::make_unique<PdCoreData>(record)),
      device_(device) {}

ChangeContext::ChangeContext(const ChangeContext& parent, PdCoreData& scratch,
                             ChangedFieldList& changed)
    : record_(&scratch),
      changed_(&changed),
      coverOption_(parent.coverOption_),
      snapshot_(std::make_unique<PdCoreData>(*parent.snapshot_)),
      device_(parent.device_) {
  // With one list as both source and target, each field already named is appended once more in
  // record order: [B, A] becomes [B, A, A, B].
  mapFieldList(changed.fields, changed.fields);
  mapFieldList(parent.inProgress_, inProgress_);
}

void ChangeContext::setCoverOption(const bool* flag) { coverOption_ = flag; }

void ChangeContext::pushInProgress(FeatureId field) { inProgress_.push_back(field); }

void ChangeContext::popInProgress() {
  if (!inProgress_.empty()) inProgress_.pop_back();
}

bool ChangeContext::previousFromSnapshot(FeatureId field) const {
  // front() is the oldest entry, the field the pass began with.
  return !inProgress_.empty() && inProgress_.front() == field;
}

void mapFieldList(const std::vector<FeatureId>& from, std::vector<FeatureId>& to) {
  if (from.empty()) return;
  // Search only the entries `from` held on entry: when both are one list,
  // the appended entries are not part of the source.
  const std::size_t sourceSize = from.size();
  // The cost is kFeatureCount times the source size.
  for (std::size_t index = 0; index < kFeatureCount; ++index) {
    const auto field = static_cast<FeatureId>(index);
    const auto begin = from.begin();
    if (std::find(begin, begin + static_cast<std::ptrdiff_t>(sourceSize), field) !=
        begin + static_cast<std::ptrdiff_t>(sourceSize)) {
      to.push_back(field);
    }
  }
}

}  // namespace trovix
