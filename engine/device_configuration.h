// The printer's installed option units as the consistency rules read them.
// Both programs run the engine without one (a null pointer); the rules that
// depend on a unit are written against the bytes all the same.
#pragma once

#include <array>
#include <cstdint>

namespace trovix {

// One byte per option unit; bytes 1 to 13 are read (0, 4 and 5 never). For a
// named unit, 0 means absent:
//   2 punch kit (1-4 fitted), 6 paper sources (0-7), 8 multi folder (1-2),
//   9 stacker (1-3 one kind, 4-6 the other), 10 saddle stitcher (1, 2),
//   12 large post inserter, 13 envelope unit;
//   1, 3, 7 and 11 only by the values the rules test.
struct DeviceConfiguration {
  std::array<std::uint8_t, 14> bytes{};
};

// Whether the device lacks the paper source of a DtInputSlot value. Reads
// byte 6 only; a byte-6 value outside its choice list leaves every source.
bool isInputSlotUnavailable(std::uint32_t inputSlot, const DeviceConfiguration& device);

// Whether the device lacks the perfect-binding cover source of a
// DtPerfectBindTray value. Tray1 (0) is always there.
bool isPerfectBindTrayUnavailable(std::uint32_t perfectBindTray, const DeviceConfiguration& device);

}  // namespace trovix
