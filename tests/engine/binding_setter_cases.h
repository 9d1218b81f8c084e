// Case tables for the perfect-binding and chapter setters: one setter call on
// the default record with a few fields given, then the fields expected, the
// exact changed list and the in-progress list as it began.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/change_context.h"
#include "engine/device_configuration.h"
#include "engine/field_access.h"
#include "engine/setter_frame.h"
#include "engine/setters.h"
#include "engine_test_util.h"

namespace trovix::test {

struct SetterCase {
  const char* name;
  std::uint32_t value;
  std::vector<FieldValue> given;
  std::vector<FieldValue> expected;
  const char* changed;  // feature names, space-separated
  std::vector<FeatureId> preEntered = {};
  const DeviceConfiguration* device = nullptr;
  const bool* coverOption = nullptr;
};

inline void runSetterCases(Setter setter, std::span<const SetterCase> cases) {
  for (const SetterCase& c : cases) {
    SCOPED_TRACE(c.name);
    PdCoreData record = defaultCoreData();
    for (const FieldValue& field : c.given) storeFieldValue(record, field.first, field.second);
    RootPass pass(record, c.device);
    pass.context.setCoverOption(c.coverOption);
    for (FeatureId field : c.preEntered) pass.context.pushInProgress(field);
    const InProgressBalance balance(pass.context);

    setter(record, c.value, pass.context);

    EXPECT_TRUE(balance.holds());
    for (const FieldValue& field : c.expected)
      EXPECT_EQ(fieldValue(record, field.first), field.second) << featureName(field.first);
    EXPECT_EQ(names(pass.changed), c.changed);
  }
}

// A device whose byte 7 holds `byte7`; every other byte 0.
constexpr DeviceConfiguration deviceWithByte7(std::uint8_t byte7) {
  DeviceConfiguration device;
  device.bytes[7] = byte7;
  return device;
}

// Media type 8 (Envelope) in every paper source: none can give a
// perfect-binding cover.
inline std::vector<FieldValue> envelopesEverywhere(std::vector<FieldValue> fields = {}) {
  for (std::uint32_t slot = 1; slot <= 12; ++slot) fields.emplace_back(slotMediaFields(slot).type, 8);
  return fields;
}

}  // namespace trovix::test
