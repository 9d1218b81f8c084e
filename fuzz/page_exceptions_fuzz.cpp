// Page-exception blobs: decoding (with and without tab image shift), the
// round trip of what was decoded, and the effective sheet list that a record
// with these bytes in its page-specific trays field gives.
//
// Input: 1 byte of flags (bit 0 tab image shift of the plain decode, bits 1-2
// selector, bit 3 copies mode), 12 bytes stored raw into the record fields
// that steer the sheet list, then the blob.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "settings/page_exceptions.h"
#include "settings/record_check.h"

using namespace trovix;

namespace {

constexpr FeatureId kSteeringFields[] = {
    FeatureId::Fold,          FeatureId::Layout,    FeatureId::Collate,  FeatureId::PerfectBindMode,
    FeatureId::InputSlot,     FeatureId::Slit,      FeatureId::Crease,   FeatureId::Stitch,
    FeatureId::NUpCount,      FeatureId::TabImageShift, FeatureId::Tab1Tray, FeatureId::Tab2Tray,
};

bool sameSheet(const SheetSettings& a, const SheetSettings& b) {
  return a.kind == b.kind && a.trayCode == b.trayCode && a.sheetCount == b.sheetCount &&
         a.paperName == b.paperName && a.mediaType == b.mediaType &&
         a.mediaWeight == b.mediaWeight && a.mediaColor == b.mediaColor &&
         a.mediaPrepunched == b.mediaPrepunched && a.punch == b.punch && a.staple == b.staple &&
         a.staplingFlag == b.staplingFlag && a.insertions == b.insertions &&
         a.printMode == b.printMode && a.stockFlag == b.stockFlag &&
         a.insertMode == b.insertMode && a.tabNumber == b.tabNumber && a.tabText == b.tabText;
}

bool sameList(const PageExceptionList& a, const PageExceptionList& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!sameSheet(a[i], b[i]) || !pageRangesIdentical(a[i].pages, b[i].pages) ||
        a[i].insertedTabs.size() != b[i].insertedTabs.size()) {
      return false;
    }
    for (std::size_t t = 0; t < a[i].insertedTabs.size(); ++t) {
      if (!sameSheet(a[i].insertedTabs[t], b[i].insertedTabs[t])) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputCursor in(data, size);
  const std::uint8_t flags = in.byte();
  PdCoreData record = defaultCoreData();
  for (const FeatureId id : kSteeringFields) fuzz::setRawFieldByte(record, id, in.byte());
  const std::uint8_t* blob = in.rest();
  const std::size_t blobSize = in.restSize();

  PageExceptionList decoded;
  (void)decodePageExceptions(blob, blobSize, decoded, (flags & 1) != 0);
  if ((flags & 1) == 0) {
    // What was decoded encodes and decodes to the same list, in both header
    // forms.
    for (const bool versioned : {false, true}) {
      std::uint64_t needed = 0;
      (void)encodePageExceptions(decoded, nullptr, 0, needed, versioned);
      if (needed > kMaxPageExceptionBlob) continue;
      std::vector<std::uint8_t> encoded(static_cast<std::size_t>(needed));
      std::uint64_t written = 0;
      fuzz::require(encodePageExceptions(decoded, encoded.data(), encoded.size(), written,
                                         versioned),
                    "encode fits the measured size");
      PageExceptionList again;
      fuzz::require(decodePageExceptions(encoded.data(), encoded.size(), again, false) ||
                        encoded.size() < 2,
                    "encoded page exceptions decode");
      fuzz::require(sameList(decoded, again), "page exception round trip");
    }
  }

  // The effective lists, for a record repaired as a receiver repairs it.
  (void)validateCoreData(record);
  fuzz::fillField(record, FeatureId::PageSpecificTrays, blob, blobSize);
  const std::uint32_t selector = (flags >> 1) & 3;
  const std::uint32_t mode = (flags >> 3) & 1;
  PageExceptionList sheets;
  buildPageExceptionList(record, sheets, selector, mode);
  for (const PageException& e : sheets) {
    for (const PageRange& r : e.pages) (void)pageRangeToText(r);
  }
  PageExceptionList merged = decoded;
  mergeEqualSheets(merged, mode);
  return 0;
}
