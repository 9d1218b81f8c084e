/*
 * Checks ChangeContext and the trial contexts built from a parent to try changes on a scratch copy
 * of the record. The tests pin down four things: what a trial inherits, how the in-progress and
 * changed lists are kept, when the cover option counts as on, and how SetterFrame::previousValue
 * uses the snapshot.
 */
#include "engine/change_context.h"

#include <gtest/gtest.h>

#include "engine/setter_frame.h"
#include "engine/setters.h"
#include "engine_test_util.h"

namespace trovix {
namespace {

using test::names;
using test::recordWith;

// The root snapshots the record at construction, so the staple and fold stored through it
// afterwards do not show in the trial. The trial reads the root's snapshot but writes only to its
// own scratch record.
TEST(ChangeContextTest, TrialSnapshotIsTheRootsEvenAfterTheParentStored) {
  PdCoreData record = recordWith({{FeatureId::Staple, 0}, {FeatureId::Fold, 0}});
  ChangedFieldList changed;
  ChangeContext root(changed, nullptr, record);
  storeWithoutRules(record, root, FeatureId::Staple, 3);
  storeWithoutRules(record, root, FeatureId::Fold, 1);

  PdCoreData scratch = record;
  ChangedFieldList trialChanged;
  ChangeContext trial(root, scratch, trialChanged);
  EXPECT_EQ(trial.snapshot().Staple.value(), 0);
  EXPECT_EQ(trial.snapshot().Fold.value(), 0);
  EXPECT_EQ(&trial.record(), &scratch);
  EXPECT_TRUE(trialChanged.empty());
}

// A trial gets the parent's in-progress fields once each and in record order, while the parent
// keeps its repeats and its own order. An empty parent gives an empty trial list.
TEST(ChangeContextTest, TrialInheritsInProgressInRecordOrderOnceEach) {
  PdCoreData record = recordWith();
  ChangedFieldList changed;
  ChangeContext root(changed, nullptr, record);
  root.pushInProgress(FeatureId::Staple);
  root.pushInProgress(FeatureId::Binding);
  root.pushInProgress(FeatureId::Staple);

  PdCoreData scratch = record;
  ChangedFieldList trialChanged;
  const ChangeContext trial(root, scratch, trialChanged);
  EXPECT_EQ(names(trial.inProgress()), "Binding Staple");
  EXPECT_EQ(names(root.inProgress()), "Staple Binding Staple");

  ChangeContext empty(changed, nullptr, record);
  const ChangeContext emptyTrial(empty, scratch, trialChanged);
  EXPECT_TRUE(emptyTrial.inProgress().empty());
}

TEST(ChangeContextTest, TrialInheritsDeviceAndCoverOption) {
  PdCoreData record = recordWith();
  const DeviceConfiguration device{};
  ChangedFieldList changed;
  ChangeContext root(changed, &device, record);
  const bool on = true;
  root.setCoverOption(&on);
  PdCoreData scratch = record;
  ChangedFieldList trialChanged;
  const ChangeContext trial(root, scratch, trialChanged);
  EXPECT_EQ(trial.device(), &device);
  EXPECT_TRUE(trial.coverOption());
}

// Building a trial appends to its own changed list each field already named there, once each and
// in record order, so Fold Duplex Fold gains Duplex Fold.
TEST(ChangeContextTest, TrialEntersTheFieldsItsListAlreadyNamesOnceMore) {
  PdCoreData record = recordWith();
  ChangedFieldList changed;
  ChangeContext root(changed, nullptr, record);
  PdCoreData scratch = record;
  ChangedFieldList trialChanged;
  trialChanged.append(FeatureId::Fold);
  trialChanged.append(FeatureId::Duplex);
  trialChanged.append(FeatureId::Fold);
  const ChangeContext trial(root, scratch, trialChanged);
  EXPECT_EQ(names(trialChanged), "Fold Duplex Fold Duplex Fold");
}

// Only a pointer to true turns the option on. Null, which is also the starting state, reads as
// off, just like a pointer to false.
TEST(ChangeContextTest, CoverOptionIsOnOnlyForAPointerToTrue) {
  PdCoreData record = recordWith();
  ChangedFieldList changed;
  ChangeContext context(changed, nullptr, record);
  EXPECT_FALSE(context.coverOption());
  const bool off = false;
  const bool on = true;
  context.setCoverOption(&off);
  EXPECT_FALSE(context.coverOption());
  context.setCoverOption(&on);
  EXPECT_TRUE(context.coverOption());
  context.setCoverOption(nullptr);
  EXPECT_FALSE(context.coverOption());
}

// The list belongs to the caller, so entries made through the context remain after the context is
// destroyed and can still be appended to.
TEST(ChangeContextTest, ChangedListOutlivesItsContext) {
  PdCoreData record = recordWith();
  ChangedFieldList changed;
  {
    ChangeContext context(changed, nullptr, record);
    setDuplex(record, 0, context);
  }
  ASSERT_FALSE(changed.empty());
  EXPECT_EQ(changed.fields.front(), FeatureId::Duplex);
  changed.append(FeatureId::Fold);
  EXPECT_EQ(changed.fields.back(), FeatureId::Fold);
}

// Popping more entries than were pushed is allowed and leaves the list empty.
TEST(ChangeContextTest, PopOnAnEmptyListDoesNothing) {
  PdCoreData record = recordWith();
  ChangedFieldList changed;
  ChangeContext context(changed, nullptr, record);
  context.popInProgress();
  EXPECT_TRUE(context.inProgress().empty());
  context.pushInProgress(FeatureId::Fold);
  context.popInProgress();
  context.popInProgress();
  EXPECT_TRUE(context.inProgress().empty());
}

// With nothing in progress, previousValue gives the snapshot's 0 even though the record already
// holds 3. Once another field is in progress, it returns the current value it was passed, so the
// setter sees no change.
TEST(ChangeContextTest, SnapshotRuleTakesTheSnapshotOnlyForTheFieldThatStartedThePass) {
  PdCoreData record = recordWith({{FeatureId::Staple, 0}});
  ChangedFieldList changed;
  ChangeContext context(changed, nullptr, record);
  record.Staple = 3;  // stored by the pass before its setter runs

  {
    const SetterFrame frame(context, FeatureId::Staple);
    EXPECT_EQ(frame.previousValue(3), 0u) << "the pass was started for the staple";
  }
  context.pushInProgress(FeatureId::Orientation);
  {
    const SetterFrame frame(context, FeatureId::Staple);
    EXPECT_EQ(frame.previousValue(3), 3u) << "another field came first: no change seen";
  }
  context.popInProgress();
}

// Used with one vector as both source and target, mapFieldList appends PageSize then Fold, once
// each in record order. An empty source leaves all five entries alone.
TEST(ChangeContextTest, MapFieldListOntoItselfAppendsInRecordOrder) {
  std::vector<FeatureId> list = {FeatureId::Fold, FeatureId::PageSize, FeatureId::Fold};
  mapFieldList(list, list);
  EXPECT_EQ(names(list), "Fold PageSize Fold PageSize Fold");
  std::vector<FeatureId> none;
  mapFieldList(none, list);
  EXPECT_EQ(list.size(), 5u);
}

}  // namespace
}  // namespace trovix
