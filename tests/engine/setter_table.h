// Setter cases as table rows: the scenario over the default record, the
// value, the exact changed list and the fields that matter afterwards.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/setters.h"
#include "tests/engine/setter_scenario.h"

namespace trovix::test {

struct SetterCase {
  const char* name;
  std::vector<FieldValue> fields;  // overrides of the default record
  std::uint32_t value;             // the value the setter is called with
  std::string changed;             // the changed list, as feature names
  std::vector<FieldValue> expect;  // fields after the call
  std::vector<FeatureId> entered = {};  // pushed in progress before the call, in order
  bool cover = false;
  const DeviceConfiguration* device = nullptr;
};

inline void runSetterCase(Setter setter, const SetterCase& c) {
  SCOPED_TRACE(c.name);
  const Outcome out = runSetter(setter, c.value, Scenario{c.fields, c.entered, c.device, c.cover});
  EXPECT_EQ(out.changed, c.changed);
  EXPECT_TRUE(out.balanced);
  EXPECT_TRUE(holds(out.record, c.expect));
}

inline void runSetterCases(Setter setter, const std::vector<SetterCase>& cases) {
  for (const SetterCase& c : cases) runSetterCase(setter, c);
}

}  // namespace trovix::test
