/*
 * Tests that a device configuration's bytes decide which input slots and perfect-bind trays count
 * as unavailable. withBytes builds a zeroed configuration with five bytes set. One test walks a
 * slot table for each value of byte 6. The other lists single tray cases against bytes 6, 7, 8, 11
 * and 12.
 */
#include "engine/device_configuration.h"

#include <gtest/gtest.h>

namespace trovix {
namespace {

// Byte 11 defaults to 1 and every other byte defaults to 0, so callers only name the bytes a case
// cares about.
DeviceConfiguration withBytes(std::uint8_t byte6, std::uint8_t byte7 = 0, std::uint8_t byte8 = 0,
                              std::uint8_t byte11 = 1, std::uint8_t byte12 = 0) {
  // Value-initialised, so every byte not set below is 0.
  DeviceConfiguration d{};
  d.bytes[6] = byte6;
  d.bytes[7] = byte7;
  d.bytes[8] = byte8;
  d.bytes[11] = byte11;
  d.bytes[12] = byte12;
  return d;
}

// Each table row is 14 characters, one per slot from 0 to 13. Character n is read as slot n.
TEST(DeviceConfigurationTest, InputSlotsByPaperSourceUnits) {
  // Per byte-6 value, input slots 0..13: 'x' available, '-' missing.
  const struct {
    std::uint8_t byte6;
    const char* slots;  // slots 0..13
  } kTable[] = {
      {0, "xxx----------x"}, {1, "xxxxxx-------x"}, {2, "xxxxxx-------x"},
      {3, "xxxxxxxxx----x"}, {4, "xxxxxxxxx----x"}, {5, "xxxxxxxxxxxx-x"},
      {6, "xxxxxx------xx"}, {7, "xxxxxxxxx---xx"}, {8, "xxxxxxxxxxxxxx"},
  };
  // Every slot of every row is checked, 9 × 14 = 126 expectations in all, and each failure is
  // traced with its byte and slot.
  for (const auto& row : kTable) {
    for (std::uint32_t slot = 0; slot < 14; ++slot) {
      SCOPED_TRACE(testing::Message() << "byte 6 = " << int{row.byte6} << ", slot " << slot);
      // For example, byte 6 = 0 with slot 3 reads '-', so slot 3 must be reported unavailable.
      EXPECT_EQ(isInputSlotUnavailable(slot, withBytes(row.byte6)), row.slots[slot] == '-');
    }
  }
}

TEST(DeviceConfigurationTest, PerfectBindTrays) {
  struct Case {
    const char* name;
    DeviceConfiguration device;
    std::uint32_t tray;
    bool unavailable;
  };
  // Argument order is byte 6, 7, 8, 11, 12. The last case checks that tray 30, beyond PBTray at
  // 17, is reported available.
  const Case kCases[] = {
      {"Tray1 always", withBytes(0, 1, 0, 0), 0, false},
      {"no cover sources: Tray2", withBytes(5, 2, 1, 0, 1), 1, true},
      {"no cover sources: PBTray", withBytes(5, 2, 1, 0, 1), 17, true},
      {"Tray2", withBytes(0), 1, false},
      {"Tray3 without sources", withBytes(0), 2, true},
      {"Tray3", withBytes(1), 2, false},
      {"Tray6 with byte 6 = 6", withBytes(6), 5, true},
      {"Tray9 with byte 6 = 5", withBytes(5), 8, false},
      {"RollFeeder with byte 6 = 6", withBytes(6), 11, false},
      {"RollFeeder with byte 6 = 5", withBytes(5), 11, true},
      {"PITray1, byte 7 = 1", withBytes(0, 1, 1), 12, true},
      {"PITray1, byte 7 = 0, byte 8 = 0", withBytes(0, 0, 0), 12, true},
      {"PITray2, byte 7 = 0, byte 8 = 1", withBytes(0, 0, 1), 13, false},
      {"PITray1, byte 7 = 2", withBytes(0, 2, 0), 12, false},
      {"VUVTray1 without inserter", withBytes(0, 0, 0, 1, 0), 14, true},
      {"VUVTray3 with inserter", withBytes(0, 0, 0, 1, 1), 16, false},
      {"PBTray", withBytes(0), 17, false},
      {"beyond PBTray", withBytes(0), 30, false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isPerfectBindTrayUnavailable(c.tray, c.device), c.unavailable);
  }
}

}  // namespace
}  // namespace trovix
