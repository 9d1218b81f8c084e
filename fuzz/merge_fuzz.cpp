// The page-setup merge on any record the record check lets through: every
// pass returns, never nests the paper rules as deep as their bound, and lists
// every field whose bytes it changed.
//
// Input, front to back:
//   1 byte   flags: bits 0-1 the apply-input-slot flag (0-3), bit 2 a device
//            configuration follows, bit 3 a cover option is given, bit 4 its
//            value, bits 5-6 the road: 0 the whole merge, 1 the page-size
//            pass, 2 the orientation pass, 3 the input-slot pass (1-3 with
//            the cover option)
//   14 bytes the device configuration, when bit 2 is set
//   139 bytes the page setup (missing bytes read as 0)
//   rest     patches of the default record, 3 bytes each: big-endian offset
//            (modulo the record size) and the byte to store; the record check
//            runs on the patched record before the merge
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/device_configuration.h"
#include "engine/paper_reconciler.h"
#include "engine/platform_merge.h"
#include "fuzz/fuzz_support.h"
#include "settings/record_check.h"

using namespace trovix;

namespace {

// Every field whose bytes differ between the two records is in the list.
void requireListed(const PdCoreData& before, const PdCoreData& after,
                   const ChangedFieldList& changed) {
  for (const FeatureId id : changed.fields) {
    fuzz::require(static_cast<std::size_t>(id) < kFeatureCount, "changed list names a field");
  }
  for (std::size_t i = 0; i < kFeatureCount; ++i) {
    const FieldPlace place = kFieldPlaces[i];
    if (std::memcmp(before.bytes() + place.offset, after.bytes() + place.offset, place.size) == 0)
      continue;
    fuzz::require(changed.contains(static_cast<FeatureId>(i)),
                  "every changed field is in the changed list");
  }
}

// A page setup the print system could send: a listed page size (the custom
// one with both lengths within the record's range), an orientation or none,
// an input slot or none.
bool isValidPageSetup(const PdPlatformData& setup) {
  constexpr std::uint32_t kCustom = 36;
  constexpr std::uint32_t kMaxLength = 600000000;
  const std::uint32_t size = setup.PageSize.value();
  if (size > kCustom) return false;
  if (size == kCustom) {
    const std::uint32_t width = setup.CustomPageSizeWidth.value();
    const std::uint32_t height = setup.CustomPageSizeHeight.value();
    if (width == 0 || height == 0 || width > kMaxLength || height > kMaxLength) return false;
  }
  return setup.Orientation.value() <= kPlatformKeepOrientation &&
         setup.InputSlot.value() <= kPlatformKeepInputSlot;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzz::InputCursor in(data, size);
  const std::uint8_t flags = in.byte();
  const std::uint32_t applySlotFlag = flags & 3u;
  DeviceConfiguration device;
  const bool withDevice = (flags & 4u) != 0;
  if (withDevice) {
    for (auto& b : device.bytes) b = in.byte();
  }
  const bool coverValue = (flags & 16u) != 0;
  const bool* coverOption = (flags & 8u) != 0 ? &coverValue : nullptr;
  const unsigned road = (flags >> 5) & 3u;

  PdPlatformData pageSetup;
  for (std::size_t i = 0; i < kPlatformDataSize; ++i) pageSetup.bytes()[i] = in.byte();

  PdCoreData record = defaultCoreData();
  while (in.restSize() >= 3) {
    const std::size_t offset = in.word() % kRecordSize;
    record.bytes()[offset] = in.byte();
  }
  // Repaired once, a record is one the check accepts (unless the repair
  // itself is faulty).
  (void)validateCoreData(record);
  const bool recordValid = validateCoreData(record);
  const PdCoreData before = record;

  ChangedFieldList changed;
  resetDeepestPaperRuleNesting();
  const DeviceConfiguration* dev = withDevice ? &device : nullptr;
  switch (road) {
    case 0:
      applyPlatformData(record, pageSetup, dev, applySlotFlag, &changed);
      break;
    case 1: {
      PageSizeChange request;
      request.name = pageSetup.PageSizeName.data;
      request.keepName = (flags & 1u) != 0;
      request.pageSizeType = pageSetup.InputSlot.value();
      request.keepPageSizeType = (flags & 2u) != 0;
      request.width = pageSetup.CustomPageSizeWidth.value();
      request.keepWidth = false;
      request.height = pageSetup.CustomPageSizeHeight.value();
      request.keepHeight = false;
      request.pageSize = pageSetup.PageSize.value();
      request.keepPageSize = false;
      applyPageSizeFields(record, request, &changed, dev, coverOption);
      break;
    }
    case 2:
      applyOrientation(record, {pageSetup.Orientation.value(), false}, &changed, dev, coverOption);
      break;
    default:
      applyInputSlot(record, {pageSetup.InputSlot.value(), false}, &changed, dev, coverOption);
      break;
  }
  fuzz::require(deepestPaperRuleNesting() < kPaperRuleNestingBound,
                "paper rules nest below their bound");
  requireListed(before, record, changed);

  // A record that the check accepted, merged with a valid page setup, is
  // accepted again; whatever else the merge made of a record, the check can
  // read it.
  const bool mergedValid = validateCoreData(record);
  if (road == 0 && recordValid && isValidPageSetup(pageSetup)) {
    fuzz::require(mergedValid, "a valid merge needs no repair");
  }
  return 0;
}
