// The protocol every setter follows, and the tests on the fields in progress
// that stop a cascade from running in circles.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/change_context.h"
#include "settings/record.h"

namespace trovix {

// The frame of a setter with rules: entering it puts the field in progress,
// leaving it (by return or by exception) takes the newest entry off again, so
// the in-progress list is balanced whatever path the rules took.
//
//   SetterFrame frame(context, FeatureId::Fold);
//   frame.store(record, value);     // listed as changed, then stored
//   ... rules ...
class SetterFrame {
 public:
  SetterFrame(ChangeContext& context, FeatureId field);
  ~SetterFrame();
  SetterFrame(const SetterFrame&) = delete;
  SetterFrame& operator=(const SetterFrame&) = delete;

  // The field's previous value for a setter that compares old and new: the
  // snapshot's value when this field started the pass, else `newValue`, so
  // that a change caused by another field looks like no change.
  std::uint32_t previousValue(std::uint32_t newValue) const;

  // Appends the field to the changed list, then stores.
  void store(PdCoreData& record, std::uint32_t value) const;
  void storeText(PdCoreData& record, const char* text) const;
  void storeBytes(PdCoreData& record, const unsigned char* bytes) const;

  FeatureId field() const { return field_; }

 private:
  ChangeContext& context_;
  FeatureId field_;
};

// The change of a field that has no rules (or no setter at all): appended to
// the changed list, then stored; no in-progress entry, no rules.
void storeWithoutRules(PdCoreData& record, ChangeContext& context, FeatureId field,
                       std::uint32_t value);

void storeTextWithoutRules(PdCoreData& record, ChangeContext& context, FeatureId field,
                           const char* text);

// Runs the frame around a plain store: what a setter does before its rules
// are written.
void storeInFrame(PdCoreData& record, ChangeContext& context, FeatureId field, std::uint32_t value);

// Whether `field` is in progress in the context.
bool isInProgress(const ChangeContext& context, FeatureId field);

// Whether one of the page-size fields is in progress: DtPageSize,
// DtTargetPaperSize, DtOrientation, and the custom page and target widths and
// heights.
bool isPageSizeInProgress(const PdCoreData& record, const ChangeContext& context);

// Whether one of the media fields of the current input slot is in `inProgress`
// (false for an input slot above 12).
bool isSlotMediaInProgress(const std::vector<FeatureId>& inProgress, const PdCoreData& record);

// Whether DtBinding or DtFeedDir is in progress.
bool isBindingOrFeedInProgress(const PdCoreData& record, const ChangeContext& context);

// The media fields of a DtInputSlot value 0 to 12, in the order type, weight,
// colour, prepunched.
struct SlotMediaFields {
  FeatureId type, weight, colour, prepunched;
};
SlotMediaFields slotMediaFields(std::uint32_t inputSlot);

}  // namespace trovix
