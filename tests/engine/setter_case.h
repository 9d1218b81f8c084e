// Cases of the media and cover setters: a scenario over the default record
// with every job function that judges media switched off (duplex and
// face-down output are on by default), so that a media change wakes no rule
// beyond the one a case shows.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/engine/setter_scenario.h"

namespace trovix::test {

using Fields = std::vector<FieldValue>;

inline Scenario quiet(Scenario scenario) {
  scenario.fields.insert(scenario.fields.begin(), {{FeatureId::Duplex, 0}, {FeatureId::FaceUp, 1}});
  return scenario;
}

// The fields named hold their values, the changed list is exactly
// `changed`, and the in-progress list ended as it began.
inline void expectOutcome(const Outcome& outcome, const Fields& expected,
                          const std::string& changed) {
  EXPECT_TRUE(holds(outcome.record, expected));
  EXPECT_EQ(outcome.changed, changed);
  EXPECT_TRUE(outcome.balanced);
}

// One call of one setter: the scenario it runs in, the fields that matter
// afterwards and the exact changed list.
struct SetterCall {
  const char* name;
  Setter setter;
  std::uint32_t value;
  Scenario scenario;
  std::vector<FieldValue> expected;
  const char* changed;
};

inline void check(const SetterCall& c) {
  SCOPED_TRACE(c.name);
  expectOutcome(runSetter(c.setter, c.value, c.scenario), c.expected, c.changed);
}

}  // namespace trovix::test
