/*
 * Holds one row per paper source that gives its choice index in each feature's numbering, and
 * converts between those numberings by scanning the rows in order and taking the first match.
 * Media bytes of an input slot are read straight from the record image at an offset computed from
 * the slot, and the static_asserts tie that arithmetic to the record layout at build time.
 */
#include "settings/trays.h"

namespace trovix {

// clang-format off
const TrayRow kTrayTable[kTrayCount] = {
    // tray, InputSlot, PIFront, PIBack, exception, HeaderPage, FrontCover, BackCover,
    // Tab1, Tab2, PerfectBind
    {0, 0, 6, 6, 0, 1, 13, 13, 11, 11, 18},
    {1, 1, 6, 6, 1, 2, 1, 1, 0, 0, 0},
    {2, 2, 6, 6, 2, 3, 2, 2, 1, 1, 1},
    {3, 3, 6, 6, 3, 4, 3, 3, 2, 2, 2},
    {4, 4, 6, 6, 4, 5, 4, 4, 3, 3, 3},
    {5, 5, 6, 6, 5, 6, 5, 5, 4, 4, 4},
    {6, 6, 6, 6, 6, 7, 6, 6, 5, 5, 5},
    {7, 7, 6, 6, 7, 8, 7, 7, 6, 6, 6},
    {8, 8, 6, 6, 8, 9, 8, 8, 7, 7, 7},
    {9, 9, 6, 6, 9, 10, 9, 9, 8, 8, 8},
    {10, 10, 6, 6, 10, 11, 10, 10, 9, 9, 9},
    {11, 11, 6, 6, 11, 12, 11, 11, 10, 10, 10},
    {12, 12, 6, 6, 12, 13, 12, 12, 11, 11, 11},
    {13, 13, 1, 1, 13, 14, 13, 13, 11, 11, 12},
    {14, 13, 2, 2, 14, 14, 13, 13, 11, 11, 13},
    {15, 13, 3, 3, 15, 14, 13, 13, 11, 11, 14},
    {16, 13, 4, 4, 16, 14, 13, 13, 11, 11, 15},
    {17, 13, 5, 5, 17, 14, 13, 13, 11, 11, 16},
    {18, 13, 6, 6, 18, 14, 13, 13, 11, 11, 17},
};
// clang-format on

namespace {

// The thirteen sources keep their four media bytes side by side, in slot
// order, starting with the Auto source.
constexpr std::size_t kMediaBase = DtMediaTypeAuto::kOffset;
// Four bytes per source: type, weight, colour, prepunched; the asserts stop the build if any of
// these fields moves.
constexpr std::size_t kMediaStride = 4;
constexpr std::int32_t kLastMediaSlot = 12;
static_assert(DtMediaPrepunchedAuto::kOffset == kMediaBase + 3);
static_assert(DtMediaTypeTray1::kOffset == kMediaBase + kMediaStride);
static_assert(DtMediaTypeTray11::kOffset == kMediaBase + 11 * kMediaStride);
static_assert(DtMediaTypeRollFeeder::kOffset == kMediaBase + 12 * kMediaStride);
static_assert(DtMediaPrepunchedRollFeeder::kOffset == kMediaBase + 12 * kMediaStride + 3);

// First row whose `column` equals `key`, as its tray number; `none` if none.
std::uint32_t trayByColumn(std::int32_t TrayRow::*column, std::uint32_t key, std::uint32_t none) {
  // The first match wins: trayFromFrontCoverTray(13) returns 0 because row 0 holds 13, although
  // rows 13 to 18 hold 13 as well.
  for (const TrayRow& row : kTrayTable) {
    if (static_cast<std::uint32_t>(row.*column) == key) return static_cast<std::uint32_t>(row.tray);
  }
  return none;
}

}  // namespace

MediaTuple getSlotMedia(std::int32_t slot, const PdCoreData& record) {
  const std::size_t source =
      (slot >= 1 && slot <= kLastMediaSlot) ? static_cast<std::size_t>(slot) : 0;
  const unsigned char* media = record.bytes() + kMediaBase + source * kMediaStride;
  MediaTuple tuple;
  tuple.type = media[0];
  tuple.weight = media[1];
  tuple.colour = media[2];
  tuple.prepunched = media[3];
  return tuple;
}

// Always writes inputSlot: rows 13 to 18 give 13 from the table itself, and a tray with no row
// gives kNoInputSlot.
void inputSlotFromTray(std::uint32_t tray, std::uint32_t& inputSlot) {
  for (const TrayRow& row : kTrayTable) {
    if (static_cast<std::uint32_t>(row.tray) == tray) {
      inputSlot = static_cast<std::uint32_t>(row.inputSlot);
      return;
    }
  }
  inputSlot = kNoInputSlot;
}

std::uint32_t trayFromPageExceptionTray(std::uint32_t code) {
  // This column equals the tray column in every row, so codes 0 to 18 come back unchanged and any
  // other code gives kNoTray.
  return trayByColumn(&TrayRow::exceptionTray, code, kNoTray);
}

std::uint32_t trayFromFrontCoverTray(std::uint32_t choice) {
  return trayByColumn(&TrayRow::frontCoverTray, choice, kNoTray);
}

std::uint32_t trayFromBackCoverTray(std::uint32_t choice) {
  return trayByColumn(&TrayRow::backCoverTray, choice, kNoTray);
}

std::uint32_t trayFromPerfectBindTray(std::uint32_t choice) {
  // Choice 18 gives tray 0, choices 0 to 17 give trays 1 to 18.
  return trayByColumn(&TrayRow::perfectBindTray, choice, kNoTray);
}

}  // namespace trovix
