/*
 * Carries the print system's page setup into a settings record as up to three consistency passes,
 * run in order: input slot, orientation, then page size. Each pass builds its own ChangeContext
 * over a PassList, so in-progress entries never carry over from one pass to the next. When the
 * caller gives a list, every pass appends to that same list. A pass first stores the requested
 * fields and marks them in progress through enter, and only then calls their setters. The
 * page-size pass always runs; the other two run only when the page setup gives a different value.
 */
#include "engine/platform_merge.h"

#include "engine/change_context.h"
#include "engine/device_configuration.h"
#include "engine/field_access.h"
#include "engine/setters.h"
#include "util/fixed_text.h"

namespace trovix {

namespace {

// The page size value of a custom size. Only with it are the page setup's width and height carried
// over; any other size sends 0 for both.
constexpr std::uint8_t kCustomPageSize = 36;

// The list a pass reports to: the caller's, or one of its own that goes with
// the pass.
class PassList {
 public:
  // own_ is declared before list_, so it is built first. With a null caller list, whatever the
  // pass appends is dropped along with the PassList when the pass returns.
  explicit PassList(ChangedFieldList* callers) : list_(callers != nullptr ? *callers : own_) {}
  ChangedFieldList& get() { return list_; }

 private:
  ChangedFieldList own_;
  ChangedFieldList& list_;
};

// The merge's own store of a requested field: stored, then in progress for
// the whole pass, then listed as changed.
void enter(ChangeContext& context, FeatureId field) {
  // Nothing pops this entry, so the field stays in progress until the context ends with the pass.
  // Every setter called later in the pass therefore sees it as in progress.
  context.pushInProgress(field);
  context.changed().append(field);
}

void applySingleField(PdCoreData& record, FeatureId field, Setter entry,
                      const SingleValueChange& change, ChangedFieldList* changed,
                      const DeviceConfiguration* device, const bool* coverOption) {
  PassList list(changed);
  ChangeContext context(list.get(), device, record);
  context.setCoverOption(coverOption);
  // A kept value returns with nothing stored or appended, even though the context was already
  // built.
  if (change.keep) return;
  // The field is stored and put in progress before its setter runs with the same value. Rules
  // reached from that setter that skip in-progress fields therefore leave it alone.
  storeFieldValue(record, field, change.value);
  enter(context, field);
  entry(record, change.value, context);
}

}  // namespace

void applyPageSizeFields(PdCoreData& record, const PageSizeChange& change,
                         ChangedFieldList* changed, const DeviceConfiguration* device,
                         const bool* coverOption) {
  PassList list(changed);
  ChangeContext context(list.get(), device, record);
  context.setCoverOption(coverOption);

  if (!change.keepName) {
    assignFixedText(record.PageSizeName.data, change.name);
    enter(context, FeatureId::PageSizeName);
  }
  if (!change.keepPageSizeType) {
    record.PageSizeType = change.pageSizeType;
    enter(context, FeatureId::PageSizeType);
  }
  if (!change.keepWidth) {
    record.CustomPageSizeWidth = change.width;
    enter(context, FeatureId::CustomPageSizeWidth);
  }
  if (!change.keepHeight) {
    record.CustomPageSizeHeight = change.height;
    enter(context, FeatureId::CustomPageSizeHeight);
  }
  if (!change.keepPageSize) {
    record.PageSize = change.pageSize;
    enter(context, FeatureId::PageSize);
  }

  // Second stage: the setters run with the requested values, and each one finds every requested
  // field already in progress.
  if (!change.keepName) setPageSizeName(record, change.name, context);
  if (!change.keepPageSizeType) setPageSizeType(record, change.pageSizeType, context);
  if (!change.keepWidth) setCustomPageSizeWidth(record, change.width, context);
  if (!change.keepHeight) setCustomPageSizeHeight(record, change.height, context);
  if (!change.keepPageSize) setPageSize(record, change.pageSize, context);
}

void applyOrientation(PdCoreData& record, const SingleValueChange& change,
                      ChangedFieldList* changed, const DeviceConfiguration* device,
                      const bool* coverOption) {
  applySingleField(record, FeatureId::Orientation, setOrientationEntry, change, changed, device,
                   coverOption);
}

void applyInputSlot(PdCoreData& record, const SingleValueChange& change, ChangedFieldList* changed,
                    const DeviceConfiguration* device, const bool* coverOption) {
  // A null device skips the availability test. An unavailable slot returns before any context
  // exists, so nothing is appended.
  if (device != nullptr && isInputSlotUnavailable(change.value, *device)) return;
  applySingleField(record, FeatureId::InputSlot, setInputSlotEntry, change, changed, device,
                   coverOption);
}

void applyPlatformData(PdCoreData& record, const PdPlatformData& pageSetup,
                       const DeviceConfiguration* device, std::uint32_t applyInputSlotFlag,
                       ChangedFieldList* changed) {
  applyPlatformData(record, pageSetup, device, applyInputSlotFlag, changed, nullptr);
}

void applyPlatformData(PdCoreData& record, const PdPlatformData& pageSetup,
                       const DeviceConfiguration* device, std::uint32_t applyInputSlotFlag,
                       ChangedFieldList* changed, const PageSizeTypeSource* presets) {
  // Example: page setup slot 4 and record slot 4 gives no pass. Record slot 2 with
  // applyInputSlotFlag 1 gives a pass. A flag of 2 skips the slot just as 0 does.
  const std::uint8_t slot = pageSetup.InputSlot.value();
  if (applyInputSlotFlag == 1 && slot != kPlatformKeepInputSlot &&
      slot != record.InputSlot.value()) {
    applyInputSlot(record, {slot, false}, changed, device, nullptr);
  }

  // Read after the slot pass, so the comparison sees any orientation that pass stored.
  const std::uint8_t orientation = pageSetup.Orientation.value();
  if (orientation != kPlatformKeepOrientation && orientation != record.Orientation.value()) {
    applyOrientation(record, {orientation, false}, changed, device, nullptr);
  }

  // A standard size clears the custom width and height; the type is stored
  // again as the record holds it unless the presets give one.
  const std::uint8_t pageSize = pageSetup.PageSize.value();
  const bool custom = pageSize == kCustomPageSize;
  // Read only now, after the earlier passes, so the type sent is the one those passes left in the
  // record.
  std::uint8_t pageSizeType = record.PageSizeType.value();
  if (presets != nullptr) {
    if (const std::optional<std::uint8_t> type = presets->pageSizeTypeFor(pageSetup)) {
      pageSizeType = *type;
    }
  }
  // Every keep flag is false, so all five fields are stored even when none differs. Example: page
  // size 5 with a page-setup width of 2100 sends width 0 and height 0. The name points into
  // pageSetup, which outlives the call.
  PageSizeChange request;
  request.name = pageSetup.PageSizeName.data;
  request.keepName = false;
  request.pageSizeType = pageSizeType;
  request.keepPageSizeType = false;
  request.width = custom ? pageSetup.CustomPageSizeWidth.value() : 0;
  request.keepWidth = false;
  request.height = custom ? pageSetup.CustomPageSizeHeight.value() : 0;
  request.keepHeight = false;
  request.pageSize = pageSize;
  request.keepPageSize = false;
  applyPageSizeFields(record, request, changed, device, nullptr);
}

int applyPpdOptionsHook(PdCoreData& /*record*/, const void* /*ppd*/,
                        ChangedFieldList* /*changed*/) {
  return 0;
}

}  // namespace trovix
