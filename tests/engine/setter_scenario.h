// One setter call in a root pass over a record built from the default one:
// fields in progress beforehand, a device and the cover option as given.
// Reports the record afterwards, the changed list as feature names and
// whether the in-progress list came back as it was.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/setters.h"
#include "engine_test_util.h"

namespace trovix::test {

struct Scenario {
  std::vector<FieldValue> fields;
  std::vector<FeatureId> inProgress = {};
  const DeviceConfiguration* device = nullptr;
  // The flag the context's cover option points to; none: a null pointer.
  std::optional<bool> coverOption = false;
};

struct Outcome {
  PdCoreData record;
  std::string changed;
  ::testing::AssertionResult balanced = ::testing::AssertionSuccess();
};

template <typename Value>
Outcome runSetter(void (*setter)(PdCoreData&, Value, ChangeContext&),
                  std::type_identity_t<Value> value, const Scenario& scenario) {
  Outcome outcome{recordWith({}), {}};
  for (const FieldValue& field : scenario.fields) {
    storeFieldValue(outcome.record, field.first, field.second);
  }
  RootPass pass(outcome.record, scenario.device);
  const bool cover = scenario.coverOption.value_or(false);
  pass.context.setCoverOption(scenario.coverOption ? &cover : nullptr);
  for (FeatureId field : scenario.inProgress) pass.context.pushInProgress(field);
  InProgressBalance balance(pass.context);
  setter(outcome.record, value, pass.context);
  outcome.balanced = balance.holds();
  outcome.changed = names(pass.changed);
  return outcome;
}

// Every listed field holds its value.
inline ::testing::AssertionResult holds(const PdCoreData& record,
                                        const std::vector<FieldValue>& expected) {
  for (const FieldValue& field : expected) {
    const std::uint32_t actual = fieldValue(record, field.first);
    if (actual != field.second) {
      return ::testing::AssertionFailure()
             << featureName(field.first) << " is " << actual << ", expected " << field.second;
    }
  }
  return ::testing::AssertionSuccess();
}
inline ::testing::AssertionResult holds(const PdCoreData& record,
                                        std::initializer_list<FieldValue> expected) {
  return holds(record, std::vector<FieldValue>(expected));
}

// A device configuration with the given bytes set.
inline DeviceConfiguration deviceWith(
    std::initializer_list<std::pair<std::size_t, std::uint8_t>> bytes) {
  DeviceConfiguration device;
  for (const auto& [index, value] : bytes) device.bytes.at(index) = value;
  return device;
}

}  // namespace trovix::test
