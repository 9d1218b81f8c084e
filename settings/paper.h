// The paper catalogue (the 36 sizes of DtPageSize, their wide variants and
// size classes) and the page geometry: the one sheet a record prints on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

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

// Whether the user's region uses Letter-based paper. Each deliverable links
// its own build: never in the job filter, from the user's locale in the
// dialog extension.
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

// Paper ids by name (the DtTargetPaperSize choices 1 to 37).
namespace paper_id {
enum : std::uint32_t {
  A3 = 1, A4, A5, B4, B5, ISOB4, ISOB5, SRA3, SRA4, TabloidExtra, Tabloid, P9x11, Legal, P8x13,
  FanFoldGermanLegal, P825x13, P8125x1325, Letter, Statement, Postcard, VNA3W, VNA4W, VNA5W, VNB4W,
  VNB5W, VNISOB4W, VNISOB5W, VNTabloidExtraW, VNTabloidW, VNLetterW, VNStatementW, VNA4Tab1,
  VNA4Tab2, VNLetterTab, P8K, P16K, Custom
};
}  // namespace paper_id

// One refused paper of a paper rule. A table of rows ends with a row whose
// paper id is 0. For a standard paper, forbiddenFeed 0 refuses it in every
// feed direction, 1 when fed long edge first, 2 short edge first; the limits
// are read for the custom size only (micrometres).
struct PaperRuleRow {
  std::uint32_t paperId;
  std::uint32_t forbiddenFeed;
  std::uint32_t minWidth;
  std::uint32_t minHeight;
  std::uint32_t maxWidth;
  std::uint32_t maxHeight;
};

// The feed capability of the papers: in which one direction a paper cannot
// be fed. Papers without a row feed both ways.
inline constexpr PaperRuleRow kFeedCapabilityRules[] = {
    {paper_id::A3, 1, 0, 0, 0, 0},          {paper_id::B4, 1, 0, 0, 0, 0},
    {paper_id::ISOB4, 1, 0, 0, 0, 0},       {paper_id::SRA3, 1, 0, 0, 0, 0},
    {paper_id::SRA4, 1, 0, 0, 0, 0},        {paper_id::TabloidExtra, 1, 0, 0, 0, 0},
    {paper_id::Tabloid, 1, 0, 0, 0, 0},     {paper_id::Legal, 1, 0, 0, 0, 0},
    {paper_id::P8x13, 1, 0, 0, 0, 0},       {paper_id::FanFoldGermanLegal, 1, 0, 0, 0, 0},
    {paper_id::P825x13, 1, 0, 0, 0, 0},     {paper_id::P8125x1325, 1, 0, 0, 0, 0},
    {paper_id::Postcard, 1, 0, 0, 0, 0},    {paper_id::VNA3W, 1, 0, 0, 0, 0},
    {paper_id::VNB4W, 1, 0, 0, 0, 0},       {paper_id::VNISOB4W, 1, 0, 0, 0, 0},
    {paper_id::VNTabloidExtraW, 1, 0, 0, 0, 0}, {paper_id::VNTabloidW, 1, 0, 0, 0, 0},
    {paper_id::P8K, 1, 0, 0, 0, 0},
    {paper_id::A5, 2, 0, 0, 0, 0},          {paper_id::P9x11, 2, 0, 0, 0, 0},
    {paper_id::Statement, 2, 0, 0, 0, 0},   {paper_id::VNA5W, 2, 0, 0, 0, 0},
    {paper_id::VNStatementW, 2, 0, 0, 0, 0}, {paper_id::VNA4Tab1, 2, 0, 0, 0, 0},
    {paper_id::VNA4Tab2, 2, 0, 0, 0, 0},    {paper_id::VNLetterTab, 2, 0, 0, 0, 0},
    {0, 0, 0, 0, 0, 0},
};
static_assert(std::size(kFeedCapabilityRules) == 19 + 8 + 1);

// Feed class of the geometry's paper, a bit set: 1 always, 2 feeds short
// edge first, 4 feeds long edge first. 1 for the custom size, 3 for a paper
// refused long edge first, 5 for one refused short edge first, 7 for the rest.
std::uint32_t paperFeedClass(const PageGeometry& geometry);

// The DtBinding (0 Left, 1 Right, 2 Top) that suits the sheet's feed class,
// orientation and layout, or 3 when the orientation is neither 0 nor 1.
std::uint32_t bindingEdgeClass(const PdCoreData& record);

// What the page and target sizes demand of DtFullBleed: 0 nothing, 1 on,
// 2 off. Mode 1 for the PPD export, 0 for the consistency rules.
std::int32_t fullBleedRelation(std::uint32_t sizeCode, std::int32_t targetPaperId,
                               std::int32_t mode);

}  // namespace trovix
