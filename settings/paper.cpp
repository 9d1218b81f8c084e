/*
 * Answers paper questions from a fixed catalogue of 36 sizes and works out the one sheet a record
 * prints on. Catalogue look-ups index kPaperSizes directly, which the static_assert on
 * rowsAreInCodeOrder keeps valid, and a key without a row falls back to custom code 36 or paper id
 * 37. buildPageGeometry does the main work: it brings the four custom sizes into one common scale,
 * settles orientation and feed direction, prefers the target paper over the page size, and returns
 * micrometres; pageGeometryOf feeds it from a record. paperFeedClass, bindingEdgeClass and
 * fullBleedRelation then classify that geometry against fixed rule tables.
 */
#include "settings/paper.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "settings/descriptors.h"
#include "util/recursive_mutex.h"

namespace trovix {

// Row i must hold size code i and paper id i + 1; the static_assert below rejects any reordering.
// The point sizes are stored, not derived, so they can differ slightly from the micrometre sizes.
constexpr PaperSizeRow kPaperSizes[kPaperSizeCount] = {
    // code, paper id, unit system, width um, height um, width pt, height pt, double size
    {0, 1, kUnitMetric, 297000, 420000, 842, 1191, 36},    // A3
    {1, 2, kUnitMetric, 210000, 297000, 595, 842, 0},      // A4
    {2, 3, kUnitMetric, 148000, 210000, 420, 595, 1},      // A5
    {3, 4, kUnitMetric, 257000, 364000, 729, 1032, 36},    // B4
    {4, 5, kUnitMetric, 182000, 257000, 516, 729, 3},      // B5
    {5, 6, kUnitMetric, 250000, 353000, 709, 1001, 36},    // ISOB4
    {6, 7, kUnitMetric, 176000, 250000, 499, 709, 5},      // ISOB5
    {7, 8, kUnitMetric, 320000, 450000, 907, 1276, 36},    // SRA3
    {8, 9, kUnitMetric, 225000, 320000, 638, 907, 7},      // SRA4
    {9, 10, kUnitInch, 304800, 457200, 864, 1296, 36},     // TabloidExtra
    {10, 11, kUnitInch, 279400, 431800, 792, 1224, 36},    // Tabloid
    {11, 12, kUnitInch, 228600, 279400, 648, 792, 36},     // 9x11
    {12, 13, kUnitInch, 215900, 355600, 612, 1008, 36},    // Legal
    {13, 14, kUnitInch, 203200, 330200, 576, 936, 36},     // 8x13
    {14, 15, kUnitInch, 215900, 330200, 612, 936, 36},     // FanFoldGermanLegal
    {15, 16, kUnitInch, 209550, 330200, 594, 936, 36},     // 825x13
    {16, 17, kUnitInch, 206375, 336550, 585, 954, 36},     // 8125x1325
    {17, 18, kUnitInch, 215900, 279400, 612, 792, 10},     // Letter
    {18, 19, kUnitInch, 139700, 215900, 396, 612, 17},     // Statement
    {19, 20, kUnitNone, 100000, 148000, 284, 419, 36},     // Postcard
    {20, 21, kUnitMetric, 302080, 425080, 856, 1205, 36},  // VNA3W
    {21, 22, kUnitMetric, 215080, 302080, 610, 856, 20},   // VNA4W
    {22, 23, kUnitMetric, 153080, 215080, 434, 610, 21},   // VNA5W
    {23, 24, kUnitMetric, 262080, 369080, 743, 1046, 36},  // VNB4W
    {24, 25, kUnitMetric, 187080, 262080, 530, 743, 23},   // VNB5W
    {25, 26, kUnitMetric, 255080, 358080, 722, 1015, 36},  // VNISOB4W
    {26, 27, kUnitMetric, 181080, 255080, 513, 722, 25},   // VNISOB5W
    {27, 28, kUnitInch, 309880, 462280, 878, 1310, 36},    // VNTabloidExtraW
    {28, 29, kUnitInch, 284480, 436880, 806, 1238, 36},    // VNTabloidW
    {29, 30, kUnitInch, 220980, 284480, 626, 806, 28},     // VNLetterW
    {30, 31, kUnitInch, 144780, 220980, 410, 626, 29},     // VNStatementW
    {31, 32, kUnitMetric, 222700, 297000, 631, 841, 36},   // VNA4Tab1
    {32, 33, kUnitMetric, 225000, 297000, 638, 841, 36},   // VNA4Tab2
    {33, 34, kUnitInch, 228600, 279400, 647, 792, 36},     // VNLetterTab
    {34, 35, kUnitNone, 270000, 390000, 765, 1105, 36},    // 8K
    {35, 36, kUnitNone, 195000, 270000, 553, 765, 34},     // 16K
};

namespace {

// Wide variant of sizes 0 to 33 (a wide size maps to itself; 36: none).
constexpr std::uint32_t kWidePaper[34] = {20, 21, 22, 23, 24, 25, 26, 20, 21, 27, 28, 36,
                                          36, 36, 36, 36, 36, 29, 30, 36, 20, 21, 22, 23,
                                          24, 25, 26, 27, 28, 29, 30, 21, 21, 29};

// Code ranges shared by the wide and tab classifiers; SRA3 is needed both as a size code and as a
// paper id because fullBleedRelation tests both.
constexpr std::uint32_t kFirstWide = 20;
constexpr std::uint32_t kLastWide = 30;
constexpr std::uint32_t kFirstTab = 31;
constexpr std::uint32_t kLastTab = 33;
constexpr std::uint32_t kSizeSRA3 = 7;
constexpr std::uint32_t kPaperIdSRA3 = 8;

// Checked at compile time only, so rowOfCode and rowOfPaperId can index the table without
// searching.
constexpr bool rowsAreInCodeOrder() {
  for (std::size_t i = 0; i < kPaperSizeCount; ++i) {
    if (kPaperSizes[i].sizeCode != i || kPaperSizes[i].paperId != i + 1) return false;
  }
  return true;
}

// Rows are stored in size-code order, so a look-up is a bounds-checked index.
const PaperSizeRow* rowOfCode(std::uint32_t sizeCode) {
  // Custom code 36 equals kPaperSizeCount, so it gets null like any larger code.
  return sizeCode < kPaperSizeCount ? &kPaperSizes[sizeCode] : nullptr;
}
// Id 0 (Auto) and id 37 (custom) get null; id 1 maps to row 0.
const PaperSizeRow* rowOfPaperId(std::uint32_t paperId) {
  return (paperId >= 1 && paperId <= kPaperSizeCount) ? &kPaperSizes[paperId - 1] : nullptr;
}

bool isWideCode(std::uint32_t code) { return code >= kFirstWide && code <= kLastWide; }
bool isTabOrCustomCode(std::uint32_t code) {
  return (code >= kFirstTab && code <= kLastTab) || code == kCustomSizeCode;
}

// Clamps to the 32-bit maximum instead of wrapping, e.g. when a custom width is doubled for a
// two-page layout.
std::uint32_t saturate(std::uint64_t v) {
  return static_cast<std::uint32_t>(
      std::min<std::uint64_t>(v, std::numeric_limits<std::uint32_t>::max()));
}

// Steps of 1/scale mm for a length of `mmPerUnit` x `points` / 72, rounded to
// the nearest step, halves away from zero.
std::uint32_t pointsToSteps(double scale, double mmPerInch, double points) {
  // With mmPerInch 25.4 and scale 1000, A4's 595 pt becomes 1000 x 25.4 x 595 / 72 = 209902.78, so
  // 209903 rather than the stored 210000 µm.
  const double steps = scale * mmPerInch * points / 72.0;
  // The negated test also returns 0 for NaN, so a zero scale or a zero size gives 0.
  if (!(steps > 0)) return 0;
  // Clamped before llround so a huge value cannot overflow the conversion.
  if (steps >= static_cast<double>(std::numeric_limits<std::uint32_t>::max())) {
    return std::numeric_limits<std::uint32_t>::max();
  }
  return static_cast<std::uint32_t>(std::llround(steps));
}

// Converts between step sizes through toOutputScale, then clamps the 64-bit result to 32 bits.
std::uint32_t rescale(std::uint32_t value, std::uint32_t from, std::uint32_t to) {
  return saturate(toOutputScale(value, from, to));
}

// Only 0 becomes 1; 1, and also 2 or any other value, becomes 0.
std::uint32_t invertOrientation(std::int64_t orientation) { return orientation == 0 ? 1 : 0; }

bool nupTurnsSheet(std::uint32_t nupCount) {
  // 2, 2Reverse, 6, 6Reverse, 8, 8Reverse
  switch (nupCount) {
    case 1:
    case 2:
    case 5:
    case 6:
    case 7:
    case 8:
      return true;
    default:
      return false;
  }
}

// The common scale in which custom sizes are compared: the finest storage
// scale among the four custom-size features.
std::uint32_t commonCustomScale() {
  // A function-local static, so the four descriptors are read once, on the first call.
  static const std::uint32_t scale = std::max({CustomPageSizeWidthDescriptor.storageScale,
                                               CustomPageSizeHeightDescriptor.storageScale,
                                               CustomTargetPaperSizeWidthDescriptor.storageScale,
                                               CustomTargetPaperSizeHeightDescriptor.storageScale});
  return scale;
}

// 1000 steps per millimetre, i.e. micrometres, the unit of PageGeometry.
constexpr std::uint32_t kMicrometreScale = 1000;

}  // namespace

static_assert(rowsAreInCodeOrder());

// The region check runs through LazyValue and yields Letter (17) or A4 (1).
std::uint32_t defaultPaperSize() {
  static LazyValue<std::uint32_t> size;
  return size.get([] { return isLetterRegion() ? kSizeLetter : kSizeA4; });
}

PaperDimensions paperDimensionsFor(std::uint32_t sizeCode, std::uint32_t scale,
                                   std::uint32_t mode) {
  const PaperSizeRow* row = rowOfCode(sizeCode);
  if (row == nullptr) return {};
  // Point sizes for modes 1 and 2; there a zero scale already yields 0 through pointsToSteps.
  if (mode == 1 || mode == 2) {
    return {pointsToSteps(scale, 25.4, row->widthPt), pointsToSteps(scale, 25.4, row->heightPt)};
  }
  // Only the micrometre path needs its own zero-scale guard.
  if (scale == 0) return {};
  return {rescale(row->widthUm, kMicrometreScale, scale),
          rescale(row->heightUm, kMicrometreScale, scale)};
}

// These three look-ups share the row; 36, 37 and out-of-range keys take the stated fallback.
std::uint32_t paperIdOf(std::uint32_t sizeCode) {
  const PaperSizeRow* row = rowOfCode(sizeCode);
  return row != nullptr ? row->paperId : kCustomPaperId;
}

std::uint32_t paperCodeOf(std::uint32_t paperId) {
  const PaperSizeRow* row = rowOfPaperId(paperId);
  return row != nullptr ? row->sizeCode : kCustomSizeCode;
}

std::uint32_t paperUnitSystem(std::uint32_t sizeCode) {
  const PaperSizeRow* row = rowOfCode(sizeCode);
  return row != nullptr ? row->unitSystem : kUnitNone;
}

// kWidePaper has 34 entries, so 8K (34), 16K (35) and custom map to 36; e.g. A4 (1) gives 21 and
// both A4 tabs give 21.
std::uint32_t widePaperFor(std::uint32_t sizeCode) {
  return sizeCode < std::size(kWidePaper) ? kWidePaper[sizeCode] : kCustomSizeCode;
}

// Signed parameter, so any negative code is neither wide nor tab.
bool isWidePaperSize(std::int32_t sizeCode) {
  return sizeCode >= static_cast<std::int32_t>(kFirstWide) &&
         sizeCode <= static_cast<std::int32_t>(kLastWide);
}

bool isTabPaperSize(std::int32_t sizeCode) {
  return sizeCode >= static_cast<std::int32_t>(kFirstTab) &&
         sizeCode <= static_cast<std::int32_t>(kLastTab);
}

// Any code other than a tab code passes through unchanged.
std::uint32_t basePaperOfTab(std::uint32_t sizeCode) {
  if (sizeCode == 31 || sizeCode == 32) return kSizeA4;
  if (sizeCode == 33) return kSizeLetter;
  return sizeCode;
}

// Choices 0, 1 and 2 give codes 31, 32 and 33; anything else gives 36. Tab 2 uses the same
// mapping.
std::uint32_t tab1PaperSizeCode(std::int32_t choice) {
  return (choice >= 0 && choice <= 2) ? kFirstTab + static_cast<std::uint32_t>(choice)
                                      : kCustomSizeCode;
}

std::uint32_t tab2PaperSizeCode(std::int32_t choice) { return tab1PaperSizeCode(choice); }

// Unlike buildPageGeometry, no bound on layout or N-up count, and an orientation other than 0 or 1
// passes through when the sheet is not turned.
std::int32_t effectiveOrientation(std::int32_t layout, std::uint32_t nupCount,
                                  std::int32_t orientation) {
  if (layout != 0 || nupTurnsSheet(nupCount)) {
    return static_cast<std::int32_t>(invertOrientation(orientation));
  }
  return orientation;
}

namespace {

// Left or Right for a Top binding: the staple side, else the N-up order.
std::uint32_t sideForTopBinding(const PdCoreData& record) {
  // A staple setting wins over the N-up order; only even N-up counts up to 12 select the right
  // side.
  const std::uint8_t staple = record.Staple;
  if (staple == 1) return 0;  // 1StapleLeft
  if (staple == 2) return 1;  // 1StapleRight
  switch (record.NUpCount.value()) {
    case 2:
    case 4:
    case 6:
    case 8:
    case 10:
    case 12:  // reverse orders
      return 1;
    default:
      return 0;
  }
}

}  // namespace

std::uint32_t bindingPosition(const PdCoreData& record) {
  // A side binding (0 or 1) asks for Top; Top or above asks for a side from sideForTopBinding.
  if (record.Binding.value() < 2) return 2;
  return sideForTopBinding(record);
}

PageGeometry buildPageGeometry(std::uint32_t sizeCode, std::uint32_t width, std::uint32_t height,
                               const char* name, std::uint32_t /*pageSizeType*/,
                               std::uint32_t feedDir, std::uint32_t targetPaperId,
                               std::uint32_t targetWidth, std::uint32_t targetHeight,
                               const char* targetName, std::uint32_t layout, std::uint32_t nupCount,
                               std::int32_t orientation, std::uint32_t binding) {
  // Value-initialised, so the name stays empty unless copied below; orientation 2 stays when it
  // cannot be settled.
  PageGeometry g{};
  g.sizeCode = kCustomSizeCode;
  g.feedDirection = feedDir;
  g.orientation = 2;

  // All sizes meet in the finest common scale, so catalogue and custom sizes are computed alike,
  // and are converted to micrometres only at the end.
  const std::uint32_t s = commonCustomScale();
  const std::uint32_t customWidth = rescale(width, CustomPageSizeWidthDescriptor.storageScale, s);
  const std::uint32_t customHeight =
      rescale(height, CustomPageSizeHeightDescriptor.storageScale, s);
  const std::uint32_t customTargetWidth =
      rescale(targetWidth, CustomTargetPaperSizeWidthDescriptor.storageScale, s);
  const std::uint32_t customTargetHeight =
      rescale(targetHeight, CustomTargetPaperSizeHeightDescriptor.storageScale, s);

  // A layout of 10 or more counts as no layout.
  const std::uint32_t l = layout < 10 ? layout : 0;

  // Orientation is settled only for an N-up count up to 12 and an input of 0 or 1.
  if (nupCount <= 12 && (orientation == 0 || orientation == 1)) {
    g.orientation = (l != 0 || nupTurnsSheet(nupCount)) ? invertOrientation(orientation)
                                                        : static_cast<std::uint32_t>(orientation);
  }

  // A derived feed is short edge first for landscape without Top binding or portrait with Top
  // binding; e.g. orientation 1, binding 0 gives 2, while an undetermined orientation gives 1.
  if (feedDir == 0) {
    const bool shortEdge =
        (g.orientation == 1 && binding != 2) || (g.orientation == 0 && binding == 2);
    g.feedDirection = shortEdge ? 2 : 1;
  }

  std::uint32_t w = 0;
  std::uint32_t h = 0;
  const char* nameToCopy = nullptr;
  // A target paper overrides the page size and uses catalogue micrometre sizes; an id without a
  // row becomes code 36 with a 0 x 0 size. The target name is copied for any target paper.
  if (targetPaperId != kNoTargetPaper) {
    g.sizeSource = 2;
    if (targetPaperId == kCustomPaperId) {
      g.sizeCode = kCustomSizeCode;
      w = customTargetWidth;
      h = customTargetHeight;
    } else {
      g.sizeCode = paperCodeOf(targetPaperId);
      const PaperDimensions d = paperDimensionsFor(g.sizeCode, s, 0);
      w = d.width;
      h = d.height;
    }
    nameToCopy = targetName;
  } else {
    g.sizeSource = 1;
    g.sizeCode = sizeCode;
    const PaperSizeRow* row = rowOfCode(sizeCode);
    // With a layout the custom sheet holds two pages side by side: 100 x 150 becomes 150 wide and
    // 200 high.
    if (sizeCode == kCustomSizeCode) {
      if (l == 0) {
        w = customWidth;
        h = customHeight;
        nameToCopy = name;
      } else {
        w = customHeight;
        h = saturate(2ull * customWidth);
      }
    } else if (row != nullptr) {
      if (l == 0) {
        w = pointsToSteps(s, 25.4, row->widthPt);
        h = pointsToSteps(s, 25.4, row->heightPt);
      } else {
        g.sizeCode = row->doubleSizeCode;
        w = pointsToSteps(s, 25.4, row->heightPt);
        h = pointsToSteps(s, 50.8, row->widthPt);
      }
    }
  }
  g.width = rescale(w, s, kMicrometreScale);
  g.height = rescale(h, s, kMicrometreScale);
  if (nameToCopy != nullptr) copyUtf8Bounded(g.name, nameToCopy, sizeof g.name);
  return g;
}

PageGeometry pageGeometryOf(const PdCoreData& r) {
  // Until the record check has run, a name field may lack its terminator:
  // read each name within its own field, never into the fields behind it.
  char pageName[sizeof r.PageSizeName.data];
  char targetName[sizeof r.TargetPaperSizeName.data];
  assignFixedText(pageName, r.PageSizeName.data);
  assignFixedText(targetName, r.TargetPaperSizeName.data);
  return buildPageGeometry(r.PageSize, r.CustomPageSizeWidth, r.CustomPageSizeHeight, pageName,
                           r.PageSizeType, r.FeedDir, r.TargetPaperSize,
                           r.CustomTargetPaperSizeWidth, r.CustomTargetPaperSizeHeight, targetName,
                           r.Layout, r.NUpCount, r.Orientation, r.Binding);
}

// Custom paper returns 1 without scanning; the scan stops at the row with paper id 0. A3 (row with
// feed 1) gives 3, A4 (no row) gives 7, and an unknown code (id 37) also gives 7.
std::uint32_t paperFeedClass(const PageGeometry& geometry) {
  if (geometry.sizeCode == kCustomSizeCode) return 1;
  const std::uint32_t id = paperIdOf(geometry.sizeCode);
  for (const PaperRuleRow* row = kFeedCapabilityRules; row->paperId != 0; ++row) {
    if (row->paperId != id) continue;
    if (row->forbiddenFeed == 1) return 3;
    if (row->forbiddenFeed == 2) return 5;
    return 1;
  }
  return 7;
}

std::uint32_t bindingEdgeClass(const PdCoreData& record) {
  const std::uint32_t feedClass = paperFeedClass(pageGeometryOf(record));
  const std::uint32_t orientation = record.Orientation.value();
  // Checked first because the orientation indexes the table below.
  if (orientation > 1) return 3;
  // Whether Top binding suits, by feed class, then layout (none / any) and
  // orientation (Port / Land); otherwise a side binding suits.
  struct Row {
    std::uint32_t feedClass;
    bool top[2][2];
  };
  static constexpr Row kTopSuits[] = {
      {1, {{false, true}, {false, true}}},
      {7, {{false, true}, {false, true}}},
      {5, {{false, true}, {true, false}}},
      {3, {{true, false}, {false, true}}},
  };
  bool top = false;
  for (const Row& row : kTopSuits) {
    // Every feed class that paperFeedClass returns has a row; e.g. class 5 with a layout and
    // portrait suits Top.
    if (row.feedClass == feedClass) top = row.top[record.Layout.value() != 0 ? 1 : 0][orientation];
  }
  const std::uint32_t binding = record.Binding.value();
  // When Top suits, Left, Right or Top gives Top and other values ask sideForTopBinding; otherwise
  // only Top is replaced by a side and other bindings pass through.
  if (top) return binding == 0 || binding == 1 || binding == 2 ? 2 : sideForTopBinding(record);
  return binding == 2 ? sideForTopBinding(record) : binding;
}

std::int32_t fullBleedRelation(std::uint32_t sizeCode, std::int32_t targetPaperId,
                               std::int32_t mode) {
  constexpr std::int32_t kNothing = 0, kOn = 1, kOff = 2;
  const std::uint32_t c = sizeCode;
  // Without a target only the page size counts: SRA3 off, tab or custom on, wide off.
  if (targetPaperId == static_cast<std::int32_t>(kNoTargetPaper)) {
    if (c == kSizeSRA3) return kOff;
    if (isTabOrCustomCode(c)) return kOn;
    if (isWideCode(c)) return kOff;
    return kNothing;
  }
  if (targetPaperId == static_cast<std::int32_t>(kPaperIdSRA3)) return kOff;
  if (targetPaperId == static_cast<std::int32_t>(kCustomPaperId)) return kOn;
  // A non-positive id other than 0 is treated as custom code 36 here, so it reaches the checks
  // below.
  const std::uint32_t target =
      targetPaperId > 0 ? paperCodeOf(static_cast<std::uint32_t>(targetPaperId)) : kCustomSizeCode;
  // With a wide target only a wide page turns full bleed off; e.g. A4 (1) onto VNA4W (id 22) gives
  // on.
  if (isWideCode(target)) {
    if (isTabOrCustomCode(c)) return kOn;
    return isWideCode(c) ? kOff : kOn;
  }
  if (target >= kFirstTab && target <= kLastTab) return kOn;
  // Only a wide page left with a standard target lets the mode decide: 1 on, 0 off, any other
  // nothing.
  if (!isWideCode(c)) return kNothing;
  if (mode == 1) return kOn;
  if (mode == 0) return kOff;
  return kNothing;
}

}  // namespace trovix
