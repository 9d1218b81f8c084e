// The paper catalogue (the 36 sizes of DtPageSize, their wide variants and
// size classes) and the page geometry: the one sheet a record prints on.
#pragma once

#include <cstddef>
#include <cstdint>

#include "settings/record.h"
#include "util/conversions.h"

namespace trovix {

// Size codes are DtPageSize choices (36: custom); paper ids are
// DtTargetPaperSize choices (0: Auto, 37: custom), always size code + 1.
inline constexpr std::uint32_t kCustomSizeCode = 36;
inline constexpr std::uint32_t kNoTargetPaper = 0;
inline constexpr std::uint32_t kCustomPaperId = 37;
inline constexpr std::uint32_t kSizeA4 = 1;
inline constexpr std::uint32_t kSizeLetter = 17;

enum UnitSystem : std::uint32_t { kUnitNone = 0, kUnitInch = 1, kUnitMetric = 2 };

struct PaperSizeRow {
  std::uint32_t sizeCode;
  std::uint32_t paperId;
  std::uint32_t unitSystem;
  std::uint32_t widthUm;  // portrait, micrometres
  std::uint32_t heightUm;
  double widthPt;  // portrait, PostScript points; stored, not derived
  double heightPt;
  std::uint32_t doubleSizeCode;  // two pages side by side; 36 for none
};

inline constexpr std::size_t kPaperSizeCount = 36;
extern const PaperSizeRow kPaperSizes[kPaperSizeCount];

// The printed sheet of a record.
struct PageGeometry {
  std::uint32_t sizeCode;  // 36 custom; an unknown page size passes through
  std::uint32_t width;     // micrometres
  std::uint32_t height;
  char name[128];               // custom size name, else empty
  std::uint32_t feedDirection;  // DtFeedDir: 1 LongEdge, 2 ShortEdge
  std::uint32_t orientation;    // 0 Port, 1 Land, 2 undetermined
  std::uint32_t sizeSource;     // 1 page size, 2 target paper size
};

// --- Catalogue queries: total, a key without a row gives the stated fallback.

// Whether the user's region uses Letter-based paper; never in the job filter.
bool isLetterRegion();
// 17 (Letter) in a Letter region, else 1 (A4).
std::uint32_t defaultPaperSize();

// Size in steps of 1/scale mm. Mode 1 or 2 from the point sizes, any other
// mode from the micrometre sizes. {0, 0} for 36 or an unknown code.
PaperDimensions paperDimensionsFor(std::uint32_t sizeCode, std::uint32_t scale, std::uint32_t mode);
std::uint32_t paperIdOf(std::uint32_t sizeCode);        // 37 when unknown
std::uint32_t paperCodeOf(std::uint32_t paperId);       // 36 when unknown
std::uint32_t paperUnitSystem(std::uint32_t sizeCode);  // 0 when unknown
std::uint32_t widePaperFor(std::uint32_t sizeCode);     // 36: no wide variant
bool isWidePaperSize(std::int32_t sizeCode);            // 20 to 30
bool isTabPaperSize(std::int32_t sizeCode);             // 31 to 33
std::uint32_t basePaperOfTab(std::uint32_t sizeCode);   // 31, 32 -> A4; 33 -> Letter
std::uint32_t tab1PaperSizeCode(std::int32_t choice);   // DtTab1PageSize -> size code
std::uint32_t tab2PaperSizeCode(std::int32_t choice);   // DtTab2PageSize -> size code

// --- Answers derived from a record.

// Orientation of the printed sheet: a layout, or an N-up order that turns the
// sheet, inverts it.
std::int32_t effectiveOrientation(std::int32_t layout, std::uint32_t nupCount,
                                  std::int32_t orientation);
// The DtBinding that suits the stapling and N-up order when the binding edge
// has to change: Top for a side binding, else Left or Right.
std::uint32_t bindingPosition(const PdCoreData& record);

// Sizes in the storage scales of their custom-size features; names may be
// null. The page size type is accepted and not used.
PageGeometry buildPageGeometry(std::uint32_t sizeCode, std::uint32_t width, std::uint32_t height,
                               const char* name, std::uint32_t pageSizeType, std::uint32_t feedDir,
                               std::uint32_t targetPaperId, std::uint32_t targetWidth,
                               std::uint32_t targetHeight, const char* targetName,
                               std::uint32_t layout, std::uint32_t nupCount,
                               std::int32_t orientation, std::uint32_t binding);
PageGeometry pageGeometryOf(const PdCoreData& record);

// What the page and target sizes demand of DtFullBleed: 0 nothing, 1 on,
// 2 off. Mode 1 for the PPD export, 0 for the consistency rules.
std::int32_t fullBleedRelation(std::uint32_t sizeCode, std::int32_t targetPaperId,
                               std::int32_t mode);

}  // namespace trovix
