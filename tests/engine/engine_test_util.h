// Helpers shared by the engine tests: records built from the default record,
// changed lists printed as feature names, and the in-progress balance check.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "engine/change_context.h"
#include "engine/field_access.h"
#include "settings/default_record.h"
#include "settings/record.h"

namespace trovix::test {

// The feature name of a field ("Staple" for DtStaple).
inline const char* featureName(FeatureId field) {
  static constexpr const char* kNames[] = {
#define TROVIX_FEATURE(Name, ...) #Name,
#include "settings/features.def"
#undef TROVIX_FEATURE
  };
  const auto index = static_cast<std::size_t>(field);
  return index < kFeatureCount ? kNames[index] : "?";
}

// A list of fields as "Name Name ...", for readable comparisons.
inline std::string names(const std::vector<FeatureId>& fields) {
  std::string text;
  for (FeatureId field : fields) {
    if (!text.empty()) text += ' ';
    text += featureName(field);
  }
  return text;
}
inline std::string names(const ChangedFieldList& list) { return names(list.fields); }

// One field set to a value (choice or number).
using FieldValue = std::pair<FeatureId, std::uint32_t>;

// The default record with a few fields overridden.
inline PdCoreData recordWith(std::initializer_list<FieldValue> overrides = {}) {
  PdCoreData record = defaultCoreData();
  for (const FieldValue& field : overrides) storeFieldValue(record, field.first, field.second);
  return record;
}

// A root context over its own list, as the page-setup merge opens one.
struct RootPass {
  explicit RootPass(PdCoreData& record, const DeviceConfiguration* device = nullptr)
      : context(changed, device, record) {}
  ChangedFieldList changed;
  ChangeContext context;
};

// Checks that the context's in-progress list is back as it was.
class InProgressBalance {
 public:
  explicit InProgressBalance(const ChangeContext& context)
      : context_(context), before_(context.inProgress()) {}
  ::testing::AssertionResult holds() const {
    if (context_.inProgress() == before_) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "in progress: [" << names(context_.inProgress()) << "], was [" << names(before_)
           << "]";
  }

 private:
  const ChangeContext& context_;
  std::vector<FeatureId> before_;
};

}  // namespace trovix::test
