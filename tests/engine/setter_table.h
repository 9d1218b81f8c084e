// Setter cases as table rows over the default record: the fixture, the value,
// the exact changed list and the fields that matter, run through the shared
// setter runner.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/setters.h"
#include "tests/engine/setter_case.h"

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
  // The runner starts from the media-quiet record; these cases start from the
  // default record, whose duplex and face-down output are on.
  const PdCoreData& defaults = defaultCoreData();
  Fixture fixture;
  for (FeatureId field : {FeatureId::Duplex, FeatureId::FaceUp})
    fixture.fields.push_back({field, fieldValue(defaults, field)});
  for (const FieldValue& field : c.fields) fixture.fields.push_back({field.first, field.second});
  fixture.preEntered = c.entered;
  fixture.device = c.device;
  const bool on = true;
  if (c.cover) fixture.coverOption = &on;

  const Outcome out = runSetter(setter, c.value, fixture);

  std::string changed;
  for (const std::string& name : out.changed) changed += (changed.empty() ? "" : " ") + name;
  EXPECT_EQ(changed, c.changed);
  EXPECT_EQ(out.inProgressAfter, c.entered);
  for (const FieldValue& field : c.expect)
    EXPECT_EQ(fieldValue(out.record, field.first), field.second) << featureName(field.first);
}

inline void runSetterCases(Setter setter, const std::vector<SetterCase>& cases) {
  for (const SetterCase& c : cases) runSetterCase(setter, c);
}

}  // namespace trovix::test
