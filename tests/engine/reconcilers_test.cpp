/*
 * Tests four reconcilers that run inside a root pass: paper rules, full bleed, media rules, and
 * crease side with output. Each test builds a record with recordWith and wraps it in a RootPass
 * whose context tracks in-progress fields and whose changed list records writes. It may push
 * fields in progress, then calls one reconciler and checks the record and the list. Throughout,
 * the cases check that a field in progress keeps its value. The reconciler moves or switches off
 * another field instead, and when every choice is busy the record is left as it was.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/media_reconciler.h"
#include "engine/paper_reconciler.h"
#include "engine_test_util.h"

namespace trovix {
namespace {

using test::names;
using test::recordWith;
using test::RootPass;
using F = FeatureId;

// PageSize values as these tests use them, named after the paper each case describes.
constexpr std::uint32_t kA3 = 0, kA4 = 1, kB4 = 3, kSRA3 = 7;

// With no function active, both the paper and the full-bleed reconciler leave every byte alone and
// list nothing.
TEST(ReconcilePaperRulesTest, NothingActiveChangesNothing) {
  PdCoreData record = recordWith();
  const PdCoreData before = record;
  RootPass pass(record);
  reconcilePaperRules(record, pass.context);
  reconcileFullBleed(record, pass.context);
  EXPECT_EQ(std::memcmp(record.bytes(), before.bytes(), kRecordSize), 0);
  EXPECT_TRUE(pass.changed.empty());
}

// Two staples (2StaplesWide) on A3, which they refuse fed long edge first.
PdCoreData twoStaplesOnA3(std::uint32_t feedDir, std::uint32_t orientation) {
  return recordWith({{F::PageSize, kA3},
                     {F::Staple, 4},
                     {F::FeedDir, feedDir},
                     {F::Orientation, orientation},
                     {F::Binding, 0}});
}

TEST(ReconcilePaperRulesTest, FeedDirectionLeftToThePrinterKeepsTheFunction) {
  // Landscape on a side binding feeds short edge first when the printer
  // chooses: the feed direction is stored directly and nothing else changes.
  PdCoreData record = twoStaplesOnA3(1, 1);
  RootPass pass(record);
  reconcilePaperRules(record, pass.context);
  // FeedDir goes from 1 to 0 while Staple and Binding keep their values.
  EXPECT_EQ(record.FeedDir.value(), 0);
  EXPECT_EQ(record.Staple.value(), 4);
  EXPECT_EQ(names(pass.changed), "FeedDir");
}

TEST(ReconcilePaperRulesTest, BindingMovedToKeepTheFunction) {
  // Portrait on a side binding feeds A3 long edge first; a Top binding feeds
  // it short edge first. Outside a page-size change the binding goes where
  // the staples want it, inside one to the edge that suits the sheet.
  for (bool pageSizeInProgress : {false, true}) {
    SCOPED_TRACE(pageSizeInProgress);
    PdCoreData record = twoStaplesOnA3(0, 0);
    RootPass pass(record);
    if (pageSizeInProgress) pass.context.pushInProgress(F::PageSize);
    reconcilePaperRules(record, pass.context);
    // Both branches end at binding 2 for this record, so this loop checks the outcome rather than
    // telling the two placements apart.
    EXPECT_EQ(record.Binding.value(), 2);
    EXPECT_EQ(record.Staple.value(), 4);
    EXPECT_TRUE(pass.changed.contains(F::Binding));
    EXPECT_FALSE(pass.changed.contains(F::Staple));
  }
}

// With Staple and Binding both in progress, neither may change. The reconciler then writes nothing
// at all and the changed list stays empty.
TEST(ReconcilePaperRulesTest, FunctionInProgressStaysOn) {
  PdCoreData record = twoStaplesOnA3(0, 0);
  RootPass pass(record);
  pass.context.pushInProgress(F::Staple);
  pass.context.pushInProgress(F::Binding);
  reconcilePaperRules(record, pass.context);
  EXPECT_EQ(record.Staple.value(), 4);
  EXPECT_EQ(record.Binding.value(), 0);
  EXPECT_TRUE(pass.changed.empty());
}

TEST(ReconcilePaperRulesTest, SwitchedOffFunctionStartsANestedRun) {
  // Two staples with a Z-fold on B4 fed short edge first: the staples pass,
  // the staple-with-Z-fold rule refuses B4 in every direction, so the fold
  // goes off and the run starts again from the top.
  PdCoreData record = recordWith({{F::PageSize, kB4},
                                  {F::Staple, 4},
                                  {F::Fold, 2},
                                  {F::FeedDir, 2},
                                  {F::Orientation, 0},
                                  {F::Binding, 0}});
  RootPass pass(record);
  // The nesting depth is a global counter, so it is reset first. The restart must reach depth 2 or
  // more but stay below kPaperRuleNestingBound.
  resetDeepestPaperRuleNesting();
  reconcilePaperRules(record, pass.context);
  EXPECT_EQ(record.Fold.value(), 0);
  EXPECT_EQ(record.Staple.value(), 4);
  // Fold is the first field written, before the run starts again.
  EXPECT_EQ(pass.changed.fields.front(), F::Fold);
  EXPECT_GE(deepestPaperRuleNesting(), 2u);
  EXPECT_LT(deepestPaperRuleNesting(), kPaperRuleNestingBound);
}

// Slot 0 refuses the custom page, so the slot moves to 1 unless InputSlot is in progress, in which
// case it keeps 0.
TEST(ReconcilePaperRulesTest, AutoSlotGivesWayToTray1ForACustomPage) {
  PdCoreData record = recordWith({{F::PageSize, 36},
                                  {F::CustomPageSizeWidth, 2000000},
                                  {F::CustomPageSizeHeight, 3000000},
                                  {F::InputSlot, 0}});
  for (bool slotInProgress : {false, true}) {
    SCOPED_TRACE(slotInProgress);
    // Each run gets its own copy, so the second run starts from slot 0 again.
    PdCoreData r = record;
    RootPass pass(r);
    if (slotInProgress) pass.context.pushInProgress(F::InputSlot);
    reconcilePaperRules(r, pass.context);
    EXPECT_EQ(r.InputSlot.value(), slotInProgress ? 0 : 1);
  }
}

// A custom size of 36 switches full bleed on, kSRA3 switches it off, and kA4 leaves either value.
// A FullBleed in progress keeps 0 even on a custom page. An empty changed string means nothing was
// written.
TEST(ReconcileFullBleedTest, FollowsThePageAndTargetSizes) {
  struct Case {
    const char* name;
    std::uint32_t pageSize, fullBleed;
    bool inProgress;
    std::uint32_t want;
    const char* changed;
  };
  const Case kCases[] = {
      {"custom page switches it on", 36, 0, false, 1, "FullBleed"},
      {"already on", 36, 1, false, 1, ""},
      {"in progress stays", 36, 0, true, 0, ""},
      {"SRA3 switches it off", kSRA3, 1, false, 0, "FullBleed"},
      {"A4 demands nothing", kA4, 1, false, 1, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PdCoreData record = recordWith({{F::PageSize, c.pageSize}, {F::FullBleed, c.fullBleed}});
    RootPass pass(record);
    if (c.inProgress) pass.context.pushInProgress(F::FullBleed);
    reconcileFullBleed(record, pass.context);
    EXPECT_EQ(record.FullBleed.value(), c.want);
    EXPECT_EQ(names(pass.changed), c.changed);
  }
}

// Envelope in Tray3 as the input slot, duplex and a left staple on, Auto
// holding Plain/Normal.
PdCoreData envelopeInTray3() {
  return recordWith({{F::InputSlot, 3},
                     {F::MediaTypeTray3, 8},
                     {F::MediaWeightTray3, 3},
                     {F::Duplex, 1},
                     {F::Staple, 1},
                     {F::MediaTypeAuto, 1},
                     {F::MediaWeightAuto, 3},
                     {F::FaceUp, 1}});
}

// With InputSlot free, moving the slot is enough. The expected record differs only in InputSlot,
// so Duplex, Staple and FaceUp keep their values.
TEST(ReconcileMediaRulesTest, FreeSlotMovesToAutoAndNothingElseChanges) {
  PdCoreData record = envelopeInTray3();
  PdCoreData expected = record;
  expected.InputSlot = 0;
  RootPass pass(record);
  reconcileMediaRules(record, pass.context);
  EXPECT_EQ(std::memcmp(record.bytes(), expected.bytes(), kRecordSize), 0);
  EXPECT_EQ(names(pass.changed), "InputSlot");
}

// With the slot held at Tray3, the envelope stays, so duplex and the staple go off instead.
TEST(ReconcileMediaRulesTest, SlotInProgressSwitchesTheFunctionsOff) {
  PdCoreData record = envelopeInTray3();
  RootPass pass(record);
  pass.context.pushInProgress(F::InputSlot);
  reconcileMediaRules(record, pass.context);
  EXPECT_EQ(record.InputSlot.value(), 3);
  EXPECT_EQ(record.Duplex.value(), 0);
  EXPECT_EQ(record.Staple.value(), 0);
}

// With slot, duplex and staple all in progress, no rule can act, and nothing changes or is listed.
TEST(ReconcileMediaRulesTest, FunctionInProgressStaysOn) {
  PdCoreData record = envelopeInTray3();
  RootPass pass(record);
  pass.context.pushInProgress(F::InputSlot);
  pass.context.pushInProgress(F::Duplex);
  pass.context.pushInProgress(F::Staple);
  reconcileMediaRules(record, pass.context);
  EXPECT_EQ(record.Duplex.value(), 1);
  EXPECT_EQ(record.Staple.value(), 1);
  EXPECT_TRUE(pass.changed.empty());
}

// A fold leaves everything as it is. On the front side face up is preferred, and on the back side
// N-to-1 is. When the preferred field is busy the other side is taken instead. When face up and
// N-to-1 are both busy the crease goes off, and when CreaseSide is busy the record stays. Without
// a crease, N-to-1 is switched off on the back side, or face up is set if N-to-1 is busy.
TEST(ReconcileCreaseSideOutputTest, Rules) {
  constexpr std::uint32_t kAny = 255;  // not checked
  struct Case {
    const char* name;
    std::uint32_t fold, crease;
    std::uint32_t side, faceUp, nTo1;  // before
    std::vector<FeatureId> busy;
    std::uint32_t wantCrease, wantSide, wantFaceUp, wantNTo1;
  };
  const Case kCases[] = {
      {"a fold settles the order itself", 1, 2, 0, 0, 0, {}, 2, 0, 0, 0},
      {"front side: face up", 0, 2, 0, 0, 0, {}, 2, 0, 1, 0},
      {"front side, face-up busy: back side with N-to-1", 0, 2, 0, 0, 0, {F::FaceUp}, 2, 1, 0, 1},
      // What else changes is the crease setter's own business.
      {"front side, face-up and N-to-1 busy: crease off", 0, 2, 0, 0, 0, {F::FaceUp, F::NTo1},
       0, kAny, kAny, kAny},
      {"front side, no alternative free", 0, 2, 0, 0, 0, {F::FaceUp, F::CreaseSide}, 2, 0, 0, 0},
      {"front side with N-to-1: face up, N-to-1 off", 0, 2, 0, 0, 1, {}, 2, 0, 1, 0},
      {"front side face up with N-to-1: N-to-1 off", 0, 2, 0, 1, 1, {}, 2, 0, 1, 0},
      {"back side without N-to-1: N-to-1 on", 0, 2, 1, 0, 0, {}, 2, 1, 0, 1},
      {"back side face up: front side", 0, 2, 1, 1, 0, {}, 2, 0, 1, 0},
      {"back side face up with N-to-1: face down", 0, 2, 1, 1, 1, {}, 2, 1, 0, 1},
      {"consistent front side", 0, 2, 0, 1, 0, {}, 2, 0, 1, 0},
      {"consistent back side", 0, 2, 1, 0, 1, {}, 2, 1, 0, 1},
      {"no crease, back side face down with N-to-1: N-to-1 off", 0, 0, 1, 0, 1, {}, 0, 1, 0, 0},
      {"no crease, N-to-1 busy: face up", 0, 0, 1, 0, 1, {F::NTo1}, 0, 1, 1, 1},
      {"no crease, front side: nothing", 0, 0, 0, 0, 1, {}, 0, 0, 0, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PdCoreData record = recordWith({{F::Fold, c.fold},
                                    {F::Crease, c.crease},
                                    {F::CreaseSide, c.side},
                                    {F::FaceUp, c.faceUp},
                                    {F::NTo1, c.nTo1}});
    RootPass pass(record);
    // Busy fields are pushed before the call, so the reconciler sees them in progress from its
    // first rule.
    for (FeatureId f : c.busy) pass.context.pushInProgress(f);
    reconcileCreaseSideOutput(record, pass.context);
    EXPECT_EQ(record.Crease.value(), c.wantCrease);
    if (c.wantSide != kAny) {
      EXPECT_EQ(record.CreaseSide.value(), c.wantSide);
    }
    if (c.wantFaceUp != kAny) {
      EXPECT_EQ(record.FaceUp.value(), c.wantFaceUp);
    }
    if (c.wantNTo1 != kAny) {
      EXPECT_EQ(record.NTo1.value(), c.wantNTo1);
    }
  }
}

}  // namespace
}  // namespace trovix
