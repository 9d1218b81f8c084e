/*
 * Turns the record's page settings into feature-dictionary lines and cuts page segments. A
 * standard page size comes from the paper table, while a custom size is scaled from the record's
 * stored width and height, once in the descriptor's PostScript unit and once in points.
 */
#include "filter/ps_page_data.h"

#include <utility>

#include "filter/ps_feature_dict.h"
#include "settings/descriptors.h"
#include "settings/paper.h"
#include "util/conversions.h"

namespace trovix {

namespace {

// The PageSize value that makes the record's own width and height apply.
constexpr std::uint8_t kCustomPageSize = 36;

std::string pointsText(std::uint64_t micrometres) {
  // 25400 micrometres make one inch, which is 72 points, so 25400 gives 72.
  return formatFixed(static_cast<double>(micrometres) * 72.0 / 25400.0, 16);
}

std::string nupText(std::uint8_t nup) {
  static constexpr const char* kTexts[] = {"/None", "/2f", "/2r", "/4f", "/4r",  "/6f", "/6r",
                                           "/8f",   "/8r", "/9f", "/9r", "/16f", "/16r"};
  // Any count beyond the table falls back to "/None".
  return nup < std::size(kTexts) ? kTexts[nup] : kTexts[0];
}

}  // namespace

std::string buildPageDataCode(bool& creationFlag, const PdCoreData& record) {
  const auto& widthDesc = CustomPageSizeWidthDescriptor;
  const auto& heightDesc = CustomPageSizeHeightDescriptor;
  const std::uint8_t pageSize = record.PageSize;

  std::string sizeText;
  std::string pointsValue;
  if (pageSize != kCustomPageSize) {
    // Both dimensions use the width descriptor's unit.
    const PaperDimensions dims = paperDimensionsFor(pageSize, widthDesc.psUnit, 0);
    sizeText = "[" + toDecimalString(static_cast<std::uint32_t>(dims.width)) + " " +
               toDecimalString(static_cast<std::uint32_t>(dims.height)) + "]";
  } else {
    const std::uint32_t width = record.CustomPageSizeWidth;
    const std::uint32_t height = record.CustomPageSizeHeight;
    // Written as 64-bit values: a descriptor whose unit is finer than its
    // storage scale could carry the size past 32 bits.
    sizeText = "[" +
               toDecimalString(static_cast<std::uint64_t>(
                   toOutputScale(width, widthDesc.storageScale, widthDesc.psUnit))) +
               " " +
               toDecimalString(static_cast<std::uint64_t>(
                   toOutputScale(height, heightDesc.storageScale, heightDesc.psUnit))) +
               "]";
    pointsValue = "[" + pointsText(toOutputScale(width, widthDesc.storageScale, 1000)) + " " +
                  pointsText(toOutputScale(height, heightDesc.storageScale, 1000)) + "]";
  }

  std::string block;
  block += featureDictPutLine(creationFlag, "HiResPageSize", sizeText);
  // For a standard size pointsValue stays empty, so this writes an undef line that removes any
  // points size an earlier block stored.
  block += featureDictPutLine(creationFlag, "HiResPageSizePpdPt", pointsValue);
  block += featureDictPutLine(creationFlag, "TRVNTolerance", toDecimalString(std::int32_t{0}));
  block +=
      featureDictPutLine(creationFlag, "PageOrient", record.Orientation == 1 ? "(Land)" : "(Port)");
  block += featureDictPutLine(creationFlag, "TRVNPdNup", nupText(record.NUpCount));
  block += featureDictPutLine(creationFlag, "TRVNBookletBlankInsertion",
                              record.BookletBlankInsertion == 1 ? "true" : "false");
  block += featureDictCallLine(creationFlag, "Tarvo_NupP5", "");
  return block;
}

std::size_t splitPpsSegment(PpsSegmentList& list, std::size_t position, std::uint64_t page) {
  if (position >= list.size()) return list.size();
  PpsSegment& segment = list[position];
  // Ordering the bounds first means 10..1 is handled as 1..10.
  if (segment.firstPage > segment.lastPage) std::swap(segment.firstPage, segment.lastPage);
  // Example: 1..10 with page 4 becomes 1..3 followed by 4..10, while page 1 or 11 cuts nothing.
  if (segment.firstPage < page && page <= segment.lastPage) {
    // The tail is copied before inserting, since insertion can move the element the reference
    // points to.
    PpsSegment tail = segment;
    tail.firstPage = page;
    segment.lastPage = page - 1;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(position) + 1, tail);
  }
  return position;
}

}  // namespace trovix
