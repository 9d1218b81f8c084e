// Running one setter on a small fixture and reading back what it did.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/change_context.h"
#include "engine/device_configuration.h"
#include "engine/field_access.h"
#include "engine/rule_blocks.h"
#include "settings/default_record.h"
#include "tests/engine/engine_test_util.h"

namespace trovix::test {

struct FieldIs {
  FeatureId field;
  std::uint32_t value;
};
using Fields = std::vector<FieldIs>;
using Names = std::vector<std::string>;

// The default record with every job function that judges media switched
// off (duplex and face-down output are on by default), so that a media
// change wakes no other rule.
inline PdCoreData quietRecord() {
  return recordWith({{FeatureId::Duplex, 0}, {FeatureId::FaceUp, 1}});
}

struct Fixture {
  Fields fields{};
  std::vector<FeatureId> preEntered{};
  const DeviceConfiguration* device = nullptr;
  const bool* coverOption = nullptr;
};

struct Outcome {
  PdCoreData record;
  Names changed;
  std::vector<FeatureId> inProgressAfter;
};

// Runs `setter` in a root context over the quiet record with `setup` applied.
inline Outcome runSetter(Setter setter, std::uint32_t value, const Fixture& setup) {
  Outcome out{quietRecord(), {}, {}};
  for (const FieldIs& f : setup.fields) storeFieldValue(out.record, f.field, f.value);
  ChangedFieldList changed;
  {
    ChangeContext context(changed, setup.device, out.record);
    context.setCoverOption(setup.coverOption);
    for (FeatureId id : setup.preEntered) context.pushInProgress(id);
    setter(out.record, value, context);
    out.inProgressAfter = context.inProgress();
  }
  for (FeatureId id : changed.fields) out.changed.emplace_back(featureName(id));
  return out;
}

// The fields named, the exact changed list, and the in-progress list as it
// began.
inline void expectOutcome(const Outcome& out, const Fixture& setup, const Fields& expected,
                          const Names& changed) {
  for (const FieldIs& f : expected)
    EXPECT_EQ(fieldValue(out.record, f.field), f.value) << featureName(f.field);
  EXPECT_EQ(out.changed, changed);
  EXPECT_EQ(out.inProgressAfter, setup.preEntered);
}

inline DeviceConfiguration deviceWith(std::initializer_list<std::pair<int, std::uint8_t>> bytes) {
  DeviceConfiguration device;
  for (const auto& [index, value] : bytes) device.bytes[static_cast<std::size_t>(index)] = value;
  return device;
}

}  // namespace trovix::test
