#include "engine/device_configuration.h"

#include <algorithm>
#include <initializer_list>

namespace trovix {

namespace {

constexpr std::size_t kPaperSourcesByte = 6;
constexpr std::size_t kPostInserterTraysByte = 7;
constexpr std::size_t kMultiFolderByte = 8;
constexpr std::size_t kCoverSourcesByte = 11;
constexpr std::size_t kLargePostInserterByte = 12;

bool oneOf(std::uint8_t value, std::initializer_list<std::uint8_t> values) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// The paper sources that byte 6 leaves out, by group of DtInputSlot values:
// Tray3-5, Tray6-8, Tray9-11, the roll feeder. Tray1 and Tray2 are always fitted.
bool paperSourceMissing(std::uint32_t inputSlot, std::uint8_t sources) {
  if (inputSlot >= 3 && inputSlot <= 5) return sources == 0;
  if (inputSlot >= 6 && inputSlot <= 8) return oneOf(sources, {0, 1, 2, 6});
  if (inputSlot >= 9 && inputSlot <= 11) return oneOf(sources, {0, 1, 2, 3, 4, 6, 7});
  if (inputSlot == 12) return sources <= 5;
  return false;
}

}  // namespace

bool isInputSlotUnavailable(std::uint32_t inputSlot, const DeviceConfiguration& device) {
  return paperSourceMissing(inputSlot, device.bytes[kPaperSourcesByte]);
}

bool isPerfectBindTrayUnavailable(std::uint32_t perfectBindTray, const DeviceConfiguration& device) {
  if (perfectBindTray == 0) return false;
  if (device.bytes[kCoverSourcesByte] == 0) return true;
  // Values 0-11 are Tray1-Tray11 and the roll feeder: input slot value + 1.
  if (perfectBindTray <= 11) return paperSourceMissing(perfectBindTray + 1, device.bytes[kPaperSourcesByte]);
  if (perfectBindTray <= 13) {
    const std::uint8_t inserter = device.bytes[kPostInserterTraysByte];
    return inserter == 1 || (inserter == 0 && device.bytes[kMultiFolderByte] == 0);
  }
  if (perfectBindTray <= 16) return device.bytes[kLargePostInserterByte] == 0;
  return false;
}

}  // namespace trovix
