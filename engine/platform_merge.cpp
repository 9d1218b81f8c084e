#include "engine/platform_merge.h"

namespace trovix {

namespace {

constexpr std::uint8_t kCustomPageSize = 36;

void note(ChangedFieldList* changed, FeatureId id) {
  if (changed != nullptr) changed->append(id);
}

}  // namespace

void applyPlatformData(PdCoreData& record, const PdPlatformData& pageSetup,
                       const DeviceConfiguration* /*device*/, std::uint32_t /*applyInputSlot*/,
                       ChangedFieldList* changed) {
  const std::uint8_t orientation = pageSetup.Orientation.value();
  if (orientation != kPlatformKeepOrientation && orientation != record.Orientation.value()) {
    record.Orientation = orientation;
    note(changed, FeatureId::Orientation);
  }

  const std::uint8_t pageSize = pageSetup.PageSize.value();
  const bool custom = pageSize == kCustomPageSize;
  record.PageSize = pageSize;
  note(changed, FeatureId::PageSize);
  record.CustomPageSizeWidth = custom ? pageSetup.CustomPageSizeWidth.value() : 0u;
  note(changed, FeatureId::CustomPageSizeWidth);
  record.CustomPageSizeHeight = custom ? pageSetup.CustomPageSizeHeight.value() : 0u;
  note(changed, FeatureId::CustomPageSizeHeight);
  record.PageSizeType = record.PageSizeType.value();
  note(changed, FeatureId::PageSizeType);
  record.PageSizeName.assign(pageSetup.PageSizeName);
  note(changed, FeatureId::PageSizeName);
}

}  // namespace trovix
