/*
 * Checks offIf and callIfFree, using a setter double that logs each value and stores it into Fold.
 * offIf calls the setter only when the field is not in progress and holds one of the listed
 * values. It also reads the field again for each listed value, so a store can make a later entry
 * match. callIfFree returns whether it called the setter.
 */
#include "engine/rule_helpers.h"

#include <gtest/gtest.h>

#include "engine_test_util.h"

namespace trovix {
namespace {

using test::names;
using test::recordWith;

// Records its calls and stores the value the way a setter would.
std::vector<std::uint32_t> gCalls;
// This is shared by every test here, and each clears gCalls first. storeInFrame adds Fold to the
// changed list on each call.
void recordingSetFold(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  gCalls.push_back(value);
  storeInFrame(record, context, FeatureId::Fold, value);
}

TEST(RuleHelpersTest, OffIfActsOnlyOnAListedValueOfAFreeField) {
  struct Case {
    const char* name;
    std::uint32_t fold;
    bool foldInProgress;
    std::vector<std::uint32_t> calls;
  };
  const Case kCases[] = {
      {"listed value", 5, false, {0}},
      {"value not listed", 8, false, {}},
      {"field in progress", 5, true, {}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    gCalls.clear();
    PdCoreData record = recordWith({{FeatureId::Fold, c.fold}});
    test::RootPass pass(record);
    if (c.foldInProgress) pass.context.pushInProgress(FeatureId::Fold);
    // The listed values are 1, 4, 5 and 6, and the off value is 0. Fold 5 matches and becomes 0.
    // Fold 8 matches nothing, and a Fold in progress blocks the call.
    const bool called =
        offIf(record, pass.context, FeatureId::Fold, {1, 4, 5, 6}, &recordingSetFold, 0);
    EXPECT_EQ(called, !c.calls.empty());
    EXPECT_EQ(gCalls, c.calls);
    EXPECT_EQ(record.Fold.value(), c.calls.empty() ? c.fold : 0);
  }
}

TEST(RuleHelpersTest, OffIfReadsTheFieldAfreshForEachListedValue) {
  // A setter that turns 1 into 2: the row of value 2 then matches too.
  gCalls.clear();
  PdCoreData record = recordWith({{FeatureId::Fold, 1}});
  test::RootPass pass(record);
  // The row for 1 matches and the setter stores 2. The row for 2 then matches the new value,
  // giving two calls and Fold listed twice.
  offIf(record, pass.context, FeatureId::Fold, {1, 2}, &recordingSetFold, 2);
  EXPECT_EQ(gCalls, (std::vector<std::uint32_t>{2, 2}));
  EXPECT_EQ(names(pass.changed), "Fold Fold");
}

TEST(RuleHelpersTest, CallIfFree) {
  gCalls.clear();
  PdCoreData record = recordWith();
  test::RootPass pass(record);
  // Fold is free here and is then pushed in progress, so only the call with 3 reaches the setter.
  EXPECT_TRUE(callIfFree(record, pass.context, FeatureId::Fold, &recordingSetFold, 3));
  pass.context.pushInProgress(FeatureId::Fold);
  EXPECT_FALSE(callIfFree(record, pass.context, FeatureId::Fold, &recordingSetFold, 4));
  EXPECT_EQ(gCalls, (std::vector<std::uint32_t>{3}));
}

}  // namespace
}  // namespace trovix
