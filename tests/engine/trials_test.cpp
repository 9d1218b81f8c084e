/*
 * Tests isCleanTrialResult, which decides whether a trial record matches a reference. It also
 * tests the trial helpers that ask whether feeding, a binding change or switching a function off
 * changes the paper. The comparison rows copy a default record and edit one or both copies. The
 * trial tests check that each helper leaves the running record, the changed list and the
 * in-progress stack exactly as they were.
 */
#include "engine/trials.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "engine/setter_frame.h"
#include "engine_test_util.h"

namespace trovix {
namespace {

using test::recordWith;
using test::RootPass;
using F = FeatureId;

// A kind without rules: the verdict is the field comparison alone.
constexpr PaperRuleKind kNoRule = 0;

// With kind 0 and no device, the verdict rests only on which fields differ. FeedDir, Binding and
// the record head are skipped, texts stop at their terminator and blobs are compared whole.
TEST(IsCleanTrialResultTest, FieldComparison) {
  struct Case {
    const char* name;
    std::function<void(PdCoreData& reference, PdCoreData& trial)> make;
    bool clean;
  };
  const Case kCases[] = {
      {"equal records", [](PdCoreData&, PdCoreData&) {}, true},
      {"feed direction and binding are not compared",
       [](PdCoreData&, PdCoreData& t) {
         t.FeedDir = 2;
         t.Binding = 2;
       },
       true},
      {"another choice differs", [](PdCoreData&, PdCoreData& t) { t.Orientation = 1; }, false},
      {"a number differs", [](PdCoreData&, PdCoreData& t) { t.CustomPageSizeWidth = 5u; }, false},
      {"reference 1Staple on a left binding is the trial's 1StapleLeft",
       [](PdCoreData& r, PdCoreData& t) {
         // The comma operator runs all four stores in one statement. Staple 3 on binding 0 counts
         // as the other record's staple 1, on binding 1 as staple 2, and on binding 2 as neither.
         r.Staple = 3, r.Binding = 0, t.Staple = 1, t.Binding = 2;
       },
       true},
      {"reference 1Staple on a right binding is the trial's 1StapleRight",
       [](PdCoreData& r, PdCoreData& t) { r.Staple = 3, r.Binding = 1, t.Staple = 2; }, true},
      {"trial 1Staple on a left binding is the reference's 1StapleLeft",
       [](PdCoreData& r, PdCoreData& t) {
         r.Staple = 1, r.Binding = 2, t.Staple = 3, t.Binding = 0;
       },
       true},
      {"trial 1Staple on a right binding is the reference's 1StapleRight",
       [](PdCoreData& r, PdCoreData& t) { r.Staple = 2, t.Staple = 3, t.Binding = 1; }, true},
      {"1Staple on a Top binding admits no side",
       [](PdCoreData& r, PdCoreData& t) { r.Staple = 3, r.Binding = 2, t.Staple = 1; }, false},
      {"1Staple on the wrong side's binding",
       [](PdCoreData& r, PdCoreData& t) { r.Staple = 3, r.Binding = 0, t.Staple = 2; }, false},
      {"two staple kinds never match",
       [](PdCoreData& r, PdCoreData& t) { r.Staple = 4, t.Staple = 5; }, false},
      {"text bytes after the terminator are not compared",
       [](PdCoreData& r, PdCoreData& t) {
         r.PageSizeName.assign("A4");
         t.PageSizeName.assign("A4");
         // Byte 100 lies after the terminator of "A4", so it does not count.
         t.PageSizeName.data[100] = 'x';
       },
       true},
      {"a text differs before its terminator",
       [](PdCoreData& r, PdCoreData& t) {
         r.PageSizeName.assign("A4");
         t.PageSizeName.assign("A5");
       },
       false},
      {"a text without a terminator differs even from the same bytes",
       [](PdCoreData& r, PdCoreData& t) {
         // Both buffers are filled to the end with no terminator, and such a text counts as
         // differing even from identical bytes.
         std::memset(r.RelayServerScreenId.data, 'x', sizeof r.RelayServerScreenId.data);
         std::memset(t.RelayServerScreenId.data, 'x', sizeof t.RelayServerScreenId.data);
       },
       false},
      {"a blob is compared whole",
       [](PdCoreData&, PdCoreData& t) { t.PageSpecificTrays.data[21201] = 1; }, false},
      {"the head before the fields is not compared",
       [](PdCoreData&, PdCoreData& t) { t.signature = 12345u; }, true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The trial starts as a copy of the reference, so only what make changes can differ.
    PdCoreData reference = recordWith();
    PdCoreData trial = reference;
    c.make(reference, trial);
    EXPECT_EQ(isCleanTrialResult(trial, reference, nullptr, kNoRule), c.clean);
  }
}

TEST(TrialRunTest, TrialsLeaveTheRunningRecordAndListAlone) {
  // Every function the trials switch off is on here, with a custom page size, so each trial has
  // something it could change.
  PdCoreData record = recordWith({{F::Staple, 1},
                                  {F::Fold, 2},
                                  {F::Stitch, 1},
                                  {F::Crease, 2},
                                  {F::FeedDir, 2},
                                  {F::PageSize, 36},
                                  {F::CustomPageSizeWidth, 2000000}});
  RootPass pass(record);
  // Storing Duplex gives the changed list an entry and pushing PageSize fills the in-progress
  // stack. A trial that cleared or grew either one would then show up in the comparisons below.
  storeWithoutRules(record, pass.context, F::Duplex, 0);
  pass.context.pushInProgress(F::PageSize);
  const PdCoreData before = record;
  const ChangedFieldList listBefore = pass.changed;
  const auto inProgressBefore = pass.context.inProgress();

  const std::function<void()> kTrials[] = {
      [&] { (void)feedAutoAllowsPaper(record, pass.context, 7); },
      [&] { (void)bindingChangeAllowsPaper(record, 2, pass.context, 7); },
      [&] { (void)bindingChangeAllowsPaper(record, 0, pass.context, 8); },
      [&] { (void)stitchOffChangesPaper(record, pass.context); },
      [&] { (void)stapleOffChangesPaper(record, pass.context); },
      [&] { (void)creaseOffChangesPaper(record, pass.context); },
      [&] { (void)foldOffChangesPaper(record, pass.context); },
  };
  for (const auto& trial : kTrials) {
    trial();
    // The check runs after every trial, not only the last, so a single trial that writes to the
    // record is caught.
    EXPECT_EQ(std::memcmp(record.bytes(), before.bytes(), kRecordSize), 0);
    EXPECT_EQ(pass.changed.fields, listBefore.fields);
    EXPECT_EQ(pass.context.inProgress(), inProgressBefore);
  }
}

TEST(TrialRunTest, FeedTrialOnAutoFeedIsThePaperCheckOfTheRecord) {
  PdCoreData record = recordWith({{F::FeedDir, 0}});
  RootPass pass(record);
  // With FeedDir already 0, the feed trial must give for each kind the same answer as the plain
  // paper check of the record's own geometry with no device.
  for (PaperRuleKind kind : {0u, 7u, 8u, 32u}) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(feedAutoAllowsPaper(record, pass.context, kind),
              isPaperSizeAllowed(pageGeometryOf(record), kind, nullptr));
  }
}

TEST(TrialRunTest, SwitchingOffANeutralFunctionLeavesThePaper) {
  // With all four functions off, each switch-off trial reports that the paper does not change.
  PdCoreData record = recordWith({{F::Stitch, 0}, {F::Staple, 0}, {F::Crease, 0}, {F::Fold, 0}});
  RootPass pass(record);
  EXPECT_FALSE(stitchOffChangesPaper(record, pass.context));
  EXPECT_FALSE(stapleOffChangesPaper(record, pass.context));
  EXPECT_FALSE(creaseOffChangesPaper(record, pass.context));
  EXPECT_FALSE(foldOffChangesPaper(record, pass.context));
}

}  // namespace
}  // namespace trovix
