// Case tables for the perfect-binding and chapter setters: one setter call in
// the shared setter scenario, then the fields expected, the exact changed list
// and the in-progress list as it began.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/setter_frame.h"
#include "engine/setters.h"
#include "tests/engine/setter_case.h"

namespace trovix::test {

struct BindingSetterCase {
  const char* name;
  std::uint32_t value;
  std::vector<FieldValue> given;
  std::vector<FieldValue> expected;
  const char* changed;  // feature names, space-separated
  std::vector<FeatureId> preEntered = {};
  const DeviceConfiguration* device = nullptr;
  const bool* coverOption = nullptr;
};

inline void runSetterCases(Setter setter, std::span<const BindingSetterCase> cases) {
  for (const BindingSetterCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Scenario scenario{.fields = c.given,
                            .inProgress = c.preEntered,
                            .device = c.device,
                            .coverOption = c.coverOption != nullptr
                                               ? std::optional<bool>(*c.coverOption)
                                               : std::nullopt};
    expectOutcome(runSetter(setter, c.value, scenario), c.expected, c.changed);
  }
}

// A case of one of several setters.
struct CaseOfSetter {
  Setter setter;
  BindingSetterCase run;
};

inline void runSetterCases(std::span<const CaseOfSetter> cases) {
  for (const CaseOfSetter& c : cases) runSetterCases(c.setter, {&c.run, 1});
}

// Media type 8 (Envelope) in every paper source: none can give a
// perfect-binding cover.
inline std::vector<FieldValue> envelopesEverywhere(std::vector<FieldValue> fields = {}) {
  for (std::uint32_t slot = 1; slot <= 12; ++slot)
    fields.emplace_back(slotMediaFields(slot).type, 8);
  return fields;
}

}  // namespace trovix::test
