// The printer's paper sources across the numberings of the features that
// choose them, and the media loaded in each input slot.
#pragma once

#include <cstddef>
#include <cstdint>

#include "settings/record.h"

namespace trovix {

// Tray numbers: 0 Auto, 1-11 Tray1-Tray11, 12 roll feeder, 13-14 PITray1-2,
// 15-17 VUVTray1-3, 18 PBTray.
inline constexpr std::uint32_t kNoTray = 19;
// Input slot answer for a tray that is no input slot.
inline constexpr std::uint32_t kNoInputSlot = 13;

// One paper source in every numbering; each column after the first is a
// choice index of the named feature.
struct TrayRow {
  std::int32_t tray;
  std::int32_t inputSlot;
  std::int32_t piFrontCoverTray;
  std::int32_t piBackCoverTray;
  std::int32_t exceptionTray;  // tray byte of a page-exception entry
  std::int32_t headerPage;
  std::int32_t frontCoverTray;
  std::int32_t backCoverTray;
  std::int32_t tab1Tray;
  std::int32_t tab2Tray;
  std::int32_t perfectBindTray;
};

inline constexpr std::size_t kTrayCount = 19;
extern const TrayRow kTrayTable[kTrayCount];

// The media of one paper source, as choice indexes of its media features.
// The defaults are each feature's choice count: no value.
struct MediaTuple {
  std::uint32_t type = 10;
  std::uint32_t weight = 11;
  std::uint32_t colour = 7;
  std::uint32_t prepunched = 2;

  friend bool operator==(const MediaTuple&, const MediaTuple&) = default;
};

// Media of the source that a DtInputSlot value selects: 1-11 Tray1-Tray11,
// 12 the roll feeder, any other value the Auto source. Bytes are widened
// unchanged, so a stored out-of-range index comes back as it is.
MediaTuple getSlotMedia(std::int32_t slot, const PdCoreData& record);

// The DtInputSlot choice of a tray; 13 for a tray that is no input slot.
void inputSlotFromTray(std::uint32_t tray, std::uint32_t& inputSlot);

// Tray number of a feature's choice; 19 when no row has it.
std::uint32_t trayFromPageExceptionTray(std::uint32_t code);
std::uint32_t trayFromFrontCoverTray(std::uint32_t choice);
std::uint32_t trayFromBackCoverTray(std::uint32_t choice);
std::uint32_t trayFromPerfectBindTray(std::uint32_t choice);

}  // namespace trovix
