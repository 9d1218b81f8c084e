/*
 * Checks setPerfectBindMode and the cascade it starts across covers, trays, folds, finishing and
 * media. Most tests are tables of BindingSetterCase rows given to runSetterCases. A row holds a
 * value, fields given before the call, fields expected after, the expected changed list, and
 * optionally pre-entered features and a device configuration. The tables cover switching off, what
 * each mode takes away, post-inserter covers by device, values above five, blank-mode cover
 * source, finishing, and the media and cover checks. One test instead asks the trials and target
 * choice directly to work out what the paper check must do.
 */
#include <gtest/gtest.h>

#include "binding_setter_cases.h"
#include "engine/setter_frame.h"
#include "engine/setters.h"
#include "engine/target_paper.h"
#include "engine/trials.h"

namespace trovix::test {
namespace {

using F = FeatureId;

// Two configurations differing only in byte 7, which decides whether small post-inserter cover
// trays survive modes 3 and 1.
const DeviceConfiguration kByte7One = deviceWith({{7, 1}});
const DeviceConfiguration kByte7Two = deviceWith({{7, 2}});

TEST(PerfectBindModeTest, OffResetsTheOptions) {
  // Value 0 resets crease, slit, trim and duplex in that order, and leaves OutputBin 13, which
  // turning the mode on would clear. A pre-entered crease keeps its value while the others still
  // reset, and crease 3 is reset too. A trim spine or face-up setting is left as it is, and only
  // the mode is stored.
  const BindingSetterCase cases[] = {
      {.name = "all four options, in order; nothing else",
       .value = 0,
       .given = {{F::PerfectBindMode, 2},
                 {F::PerfectBindCrease, 2},
                 {F::PerfectBindSlit, 1},
                 {F::PerfectBindTrim, 1},
                 {F::PerfectBindDuplex, 1},
                 {F::OutputBin, 13}},
       .expected = {{F::PerfectBindMode, 0},
                    {F::PerfectBindCrease, 0},
                    {F::PerfectBindSlit, 0},
                    {F::PerfectBindTrim, 0},
                    {F::PerfectBindDuplex, 0},
                    {F::OutputBin, 13}},
       .changed =
           "PerfectBindMode PerfectBindCrease PerfectBindSlit PerfectBindTrim PerfectBindDuplex"},
      {.name = "crease in progress keeps its value, the others still reset",
       .value = 0,
       .given = {{F::PerfectBindCrease, 1},
                 {F::PerfectBindSlit, 1},
                 {F::PerfectBindTrim, 1},
                 {F::PerfectBindDuplex, 1}},
       .expected = {{F::PerfectBindCrease, 1},
                    {F::PerfectBindSlit, 0},
                    {F::PerfectBindTrim, 0},
                    {F::PerfectBindDuplex, 0}},
       .changed = "PerfectBindMode PerfectBindSlit PerfectBindTrim PerfectBindDuplex",
       .preEntered = {F::PerfectBindCrease}},
      {.name = "crease 3, the last crease rule",
       .value = 0,
       .given = {{F::PerfectBindCrease, 3}},
       .expected = {{F::PerfectBindCrease, 0}},
       .changed = "PerfectBindMode PerfectBindCrease"},
      {.name = "an option on switches perfect binding on only through its own setter",
       .value = 0,
       .given = {{F::PerfectBindTrimSpine, 150000}, {F::FaceUp, 1}},
       .expected = {{F::PerfectBindTrimSpine, 150000}, {F::FaceUp, 1}},
       .changed = "PerfectBindMode"},
  };
  // Every row's changed list begins with PerfectBindMode, since the mode is stored before any
  // cascade step is listed.
  runSetterCases(setPerfectBindMode, cases);
}

TEST(PerfectBindModeTest, OnTakesAwayWhatCannotGoWithIt) {
  // Each row isolates one rule. Trim spine resets to 100000 in mode 2 but stays in modes 4 and 5,
  // and the duplex cover goes in mode 1 only. OutputBin 13 goes while 14 stays. In mode 2,
  // PerfectBindTray 17 is asked again for a source, and an inserter tray that settles on 17 is
  // listed twice. Collate, centre fold (not the Z-fold), ring binding, booklet, N-to-1, offsets,
  // face-up, staple, punch and covers go, but covers from 12 stay. A pre-entered spine or front
  // cover stays.
  const BindingSetterCase cases[] = {
      {.name = "spine back to default in mode 2",
       .value = 2,
       .given = {{F::PerfectBindTrimSpine, 150000}},
       .expected = {{F::PerfectBindTrimSpine, 100000}},
       .changed = "PerfectBindMode PerfectBindTrimSpine"},
      {.name = "spine kept in mode 4",
       .value = 4,
       .given = {{F::PerfectBindTrimSpine, 150000}},
       .expected = {{F::PerfectBindTrimSpine, 150000}},
       .changed = "PerfectBindMode"},
      {.name = "spine kept in mode 5",
       .value = 5,
       .given = {{F::PerfectBindTrimSpine, 10000}},
       .expected = {{F::PerfectBindTrimSpine, 10000}},
       .changed = "PerfectBindMode"},
      {.name = "spine in progress",
       .value = 1,
       .given = {{F::PerfectBindTrimSpine, 150000}},
       .expected = {{F::PerfectBindTrimSpine, 150000}},
       .changed = "PerfectBindMode",
       .preEntered = {F::PerfectBindTrimSpine}},
      {.name = "duplex cover off in mode 1",
       .value = 1,
       .given = {{F::PerfectBindDuplex, 1}},
       .expected = {{F::PerfectBindDuplex, 0}},
       .changed = "PerfectBindMode PerfectBindDuplex"},
      {.name = "duplex cover kept in mode 2",
       .value = 2,
       .given = {{F::PerfectBindDuplex, 1}},
       .expected = {{F::PerfectBindDuplex, 1}},
       .changed = "PerfectBindMode"},
      {.name = "binder bin off",
       .value = 3,
       .given = {{F::OutputBin, 13}},
       .expected = {{F::OutputBin, 0}},
       .changed = "PerfectBindMode OutputBin"},
      {.name = "third-party finisher bin kept",
       .value = 3,
       .given = {{F::OutputBin, 14}},
       .expected = {{F::OutputBin, 14}},
       .changed = "PerfectBindMode"},
      {.name = "binder's own tray asked for a paper source in mode 2",
       .value = 2,
       .given = {{F::PerfectBindTray, 17}},
       .expected = {{F::PerfectBindTray, 0}},
       .changed = "PerfectBindMode PerfectBindTray"},
      {.name = "an inserter tray that settles on the binder's tray is asked again",
       .value = 2,
       .given = envelopesEverywhere({{F::PerfectBindTray, 14}}),
       .expected = {{F::PerfectBindTray, 17}},
       .changed = "PerfectBindMode PerfectBindTray PerfectBindTray"},
      {.name = "binder's own tray left in mode 1",
       .value = 1,
       .given = {{F::PerfectBindTray, 17}},
       .expected = {{F::PerfectBindTray, 17}},
       .changed = "PerfectBindMode"},
      {.name = "grouping off",
       .value = 1,
       .given = {{F::Collate, 1}},
       .expected = {{F::Collate, 0}},
       .changed = "PerfectBindMode Collate"},
      {.name = "centre fold off",
       .value = 4,
       .given = {{F::Fold, 1}},
       .expected = {{F::Fold, 0}},
       .changed = "PerfectBindMode Fold"},
      {.name = "Z-fold kept",
       .value = 4,
       .given = {{F::Fold, 2}},
       .expected = {{F::Fold, 2}},
       .changed = "PerfectBindMode"},
      {.name = "ring binding off",
       .value = 2,
       .given = {{F::RingBinding, 1}},
       .expected = {{F::RingBinding, 0}},
       .changed = "PerfectBindMode RingBinding"},
      {.name = "booklet off",
       .value = 5,
       .given = {{F::Layout, 2}},
       .expected = {{F::Layout, 0}},
       .changed = "PerfectBindMode Layout"},
      {.name = "N-to-1 off",
       .value = 3,
       .given = {{F::NTo1, 1}},
       .expected = {{F::NTo1, 0}},
       .changed = "PerfectBindMode NTo1"},
      {.name = "offset pages and copies off",
       .value = 2,
       .given = {{F::OffsetPages, 1}, {F::OffsetCopies, 1}},
       .expected = {{F::OffsetPages, 0}, {F::OffsetCopies, 0}},
       .changed = "PerfectBindMode OffsetPages OffsetCopies"},
      {.name = "face-up output off",
       .value = 1,
       .given = {{F::FaceUp, 1}},
       .expected = {{F::FaceUp, 0}},
       .changed = "PerfectBindMode FaceUp"},
      {.name = "stapling off, once",
       .value = 5,
       .given = {{F::Staple, 4}},
       .expected = {{F::Staple, 0}},
       .changed = "PerfectBindMode Staple"},
      {.name = "punching off",
       .value = 4,
       .given = {{F::Punch, 4}},
       .expected = {{F::Punch, 0}},
       .changed = "PerfectBindMode Punch"},
      {.name = "front and back covers off in mode 2",
       .value = 2,
       .given = {{F::FrontCoverTray, 5}, {F::BackCoverTray, 11}},
       .expected = {{F::FrontCoverTray, 0}, {F::BackCoverTray, 0}},
       .changed = "PerfectBindMode FrontCoverTray BackCoverTray"},
      {.name = "covers from the roll feeder kept",
       .value = 2,
       .given = {{F::FrontCoverTray, 12}, {F::BackCoverTray, 12}},
       .expected = {{F::FrontCoverTray, 12}, {F::BackCoverTray, 12}},
       .changed = "PerfectBindMode"},
      {.name = "front cover kept in mode 1; the binder then covers from its own tray",
       .value = 1,
       .given = {{F::FrontCoverTray, 5}},
       .expected = {{F::FrontCoverTray, 5}, {F::PerfectBindTray, 17}},
       .changed = "PerfectBindMode PerfectBindTray"},
      {.name = "front cover in progress",
       .value = 3,
       .given = {{F::FrontCoverTray, 5}},
       .expected = {{F::FrontCoverTray, 5}},
       .changed = "PerfectBindMode",
       .preEntered = {F::FrontCoverTray}},
  };
  runSetterCases(setPerfectBindMode, cases);
}

TEST(PerfectBindModeTest, PostInserterCoversDependOnTheDevice) {
  // Small inserter trays 1 and 2 stay with no device or with byte 7 at 2, and go with byte 7 at 1.
  // Trays 4 and 5 go in mode 3 whatever the device. In mode 1 the large back tray 4 stays, and
  // because a cover is then in use, PerfectBindTray moves to 17.
  const BindingSetterCase cases[] = {
      {.name = "inserter tray 1 kept without a device",
       .value = 3,
       .given = {{F::PIFrontCoverTray, 1}, {F::PIBackCoverTray, 2}},
       .expected = {{F::PIFrontCoverTray, 1}, {F::PIBackCoverTray, 2}},
       .changed = "PerfectBindMode"},
      {.name = "inserter trays off with byte 7 at 1",
       .value = 3,
       .given = {{F::PIFrontCoverTray, 1}, {F::PIBackCoverTray, 2}},
       .expected = {{F::PIFrontCoverTray, 0}, {F::PIBackCoverTray, 0}},
       .changed = "PerfectBindMode PIFrontCoverTray PIBackCoverTray",
       .device = &kByte7One},
      {.name = "inserter trays kept with byte 7 at 2",
       .value = 3,
       .given = {{F::PIFrontCoverTray, 1}, {F::PIBackCoverTray, 2}},
       .expected = {{F::PIFrontCoverTray, 1}, {F::PIBackCoverTray, 2}},
       .changed = "PerfectBindMode",
       .device = &kByte7Two},
      {.name = "large inserter trays off whatever the device",
       .value = 3,
       .given = {{F::PIFrontCoverTray, 4}, {F::PIBackCoverTray, 5}},
       .expected = {{F::PIFrontCoverTray, 0}, {F::PIBackCoverTray, 0}},
       .changed = "PerfectBindMode PIFrontCoverTray PIBackCoverTray"},
      {.name = "mode 1 with byte 7 at 1: small inserter off, large kept (binder to own tray)",
       .value = 1,
       .given = {{F::PIFrontCoverTray, 2}, {F::PIBackCoverTray, 4}},
       .expected = {{F::PIFrontCoverTray, 0}, {F::PIBackCoverTray, 4}, {F::PerfectBindTray, 17}},
       .changed = "PerfectBindMode PIFrontCoverTray PerfectBindTray",
       .device = &kByte7One},
  };
  runSetterCases(setPerfectBindMode, cases);
}

TEST(PerfectBindModeTest, ValueAboveFiveRunsOnlyTheCoverCheck) {
  // Value 6 is stored, but the bin, duplex, crease and finishing rules leave their fields alone.
  // Only the cover check acts, moving PerfectBindTray from 0 to 1 because MediaTypeTray1 is 8. The
  // second row stores 2 over a stored 2 and still lists it, once.
  const BindingSetterCase cases[] = {
      {.name = "nothing of groups 1 to 23, Tray1's envelope moves the cover",
       .value = 6,
       .given = {{F::OutputBin, 13},
                 {F::PerfectBindDuplex, 1},
                 {F::PerfectBindCrease, 2},
                 {F::Crease, 1},
                 {F::MediaTypeTray1, 8}},
       .expected = {{F::PerfectBindMode, 6},
                    {F::OutputBin, 13},
                    {F::PerfectBindDuplex, 1},
                    {F::PerfectBindCrease, 2},
                    {F::Crease, 1},
                    {F::PerfectBindTray, 1}},
       .changed = "PerfectBindMode PerfectBindTray"},
      {.name = "stored twice, listed twice",
       .value = 2,
       .given = {{F::PerfectBindMode, 2}},
       .expected = {{F::PerfectBindMode, 2}},
       .changed = "PerfectBindMode"},
  };
  runSetterCases(setPerfectBindMode, cases);
}

// In blank-cover mode a cover tray in use sends the binder to its own tray;
// a front cover from Tray9 to Tray11 still lets it use the large inserter.
TEST(PerfectBindModeTest, BlankModeCoverSource) {
  // In mode 1 a cover tray in use moves PerfectBindTray to 17, once, however many covers are set.
  // The tray stays when the front cover or the binder's source is 12, when the source is above 17,
  // when it is pre-entered, or when no cover is set.
  const BindingSetterCase cases[] = {
      {.name = "front cover 10, Tray2: moved",
       .value = 1,
       .given = {{F::FrontCoverTray, 10}, {F::PerfectBindTray, 1}},
       .expected = {{F::PerfectBindTray, 17}},
       .changed = "PerfectBindMode PerfectBindTray"},
      {.name = "front cover 8, large inserter tray: moved",
       .value = 1,
       .given = {{F::FrontCoverTray, 8}, {F::PerfectBindTray, 16}},
       .expected = {{F::PerfectBindTray, 17}},
       .changed = "PerfectBindMode PerfectBindTray"},
      {.name = "inserter front cover, inserter tray",
       .value = 1,
       .given = {{F::PIFrontCoverTray, 5}, {F::PerfectBindTray, 16}},
       .expected = {{F::PerfectBindTray, 17}},
       .changed = "PerfectBindMode PerfectBindTray"},
      {.name = "inserter back cover, Tray5",
       .value = 1,
       .given = {{F::PIBackCoverTray, 1}, {F::PerfectBindTray, 4}},
       .expected = {{F::PerfectBindTray, 17}, {F::PIBackCoverTray, 1}},
       .changed = "PerfectBindMode PerfectBindTray"},
      {.name = "all four covers: one move",
       .value = 1,
       .given = {{F::FrontCoverTray, 2},
                 {F::BackCoverTray, 3},
                 {F::PIFrontCoverTray, 3},
                 {F::PIBackCoverTray, 4},
                 {F::PerfectBindTray, 4}},
       .expected = {{F::PerfectBindTray, 17}},
       .changed = "PerfectBindMode PerfectBindTray"},
      {.name = "front cover from the roll feeder",
       .value = 1,
       .given = {{F::FrontCoverTray, 12}, {F::PerfectBindTray, 3}},
       .expected = {{F::PerfectBindTray, 3}},
       .changed = "PerfectBindMode"},
      {.name = "binder covers from the roll feeder",
       .value = 1,
       .given = {{F::FrontCoverTray, 3}, {F::PerfectBindTray, 11}},
       .expected = {{F::PerfectBindTray, 11}},
       .changed = "PerfectBindMode"},
      {.name = "a tray value above 17",
       .value = 1,
       .given = {{F::BackCoverTray, 3}, {F::PerfectBindTray, 20}},
       .expected = {{F::PerfectBindTray, 20}},
       .changed = "PerfectBindMode"},
      {.name = "cover source in progress",
       .value = 1,
       .given = {{F::FrontCoverTray, 3}, {F::PerfectBindTray, 0}},
       .expected = {{F::PerfectBindTray, 0}},
       .changed = "PerfectBindMode",
       .preEntered = {F::PerfectBindTray}},
      {.name = "no cover in use",
       .value = 1,
       .given = {{F::PerfectBindTray, 5}},
       .expected = {{F::PerfectBindTray, 5}},
       .changed = "PerfectBindMode"},
  };
  runSetterCases(setPerfectBindMode, cases);
}

TEST(PerfectBindModeTest, FinishingSwitchesOff) {
  // Crease, slit and Rotate180 are reset in that order. A pre-entered crease keeps 4 while slit
  // and rotation still go.
  const BindingSetterCase cases[] = {
      {.name = "crease, slit, rotation in order",
       .value = 2,
       .given = {{F::Crease, 3}, {F::Slit, 1}, {F::Rotate180, 1}},
       .expected = {{F::Crease, 0}, {F::Slit, 0}, {F::Rotate180, 0}},
       .changed = "PerfectBindMode Crease Slit Rotate180"},
      {.name = "slit of the first sheet only",
       .value = 5,
       .given = {{F::Slit, 2}},
       .expected = {{F::Slit, 0}},
       .changed = "PerfectBindMode Slit"},
      {.name = "pass began at the crease",
       .value = 4,
       .given = {{F::Crease, 4}, {F::Slit, 1}, {F::Rotate180, 1}},
       .expected = {{F::Crease, 4}, {F::Slit, 0}, {F::Rotate180, 0}},
       .changed = "PerfectBindMode Slit Rotate180",
       .preEntered = {F::Crease}},
  };
  runSetterCases(setPerfectBindMode, cases);
}

// A3 fed on its long edge is refused for perfect binding. What helps depends
// on what the trials and the target choice answer, so the expectation asks
// them first; the target size's own cascade is its setter's business.
TEST(PerfectBindModeTest, PaperCheckAsksTheTrials) {
  constexpr std::uint32_t kA3 = 0;
  constexpr std::uint32_t kLongEdge = 1;
  struct Case {
    const char* name;
    std::uint32_t orientation;
    bool feedInProgress;
  };
  const Case cases[] = {
      {"portrait", 0, false},
      {"landscape: fed Auto, the short edge leads", 1, false},
      {"landscape, feed direction in progress", 1, true},
  };
  for (const auto& [name, orientation, feedInProgress] : cases) {
    SCOPED_TRACE(name);
    PdCoreData record =
        recordWith({{F::PageSize, kA3}, {F::FeedDir, kLongEdge}, {F::Orientation, orientation}});
    RootPass pass(record);
    if (feedInProgress) pass.context.pushInProgress(F::FeedDir);
    // The balance is taken before the probe's push, so holds() at the end covers both the probe's
    // push and pop and the setter's own pass.
    const InProgressBalance balance(pass.context);

    // The probe is a copy with the mode already set to 2, so asking the trials leaves record
    // untouched.
    PdCoreData probe = record;
    probe.PerfectBindMode = 2;
    // The trials are asked with PerfectBindMode in progress. The push is undone before the real
    // call, so the setter starts from the same stack.
    pass.context.pushInProgress(F::PerfectBindMode);
    // With FeedDir pre-entered the feed cannot change, so feedHelps is false without asking.
    const bool feedHelps = !feedInProgress && feedAutoAllowsPaper(probe, pass.context, 25);
    // The target is worked out in every case, but only the else branch compares the result with
    // it.
    const std::uint32_t target = chooseTargetPaperSize(probe, pass.context, 1, 25);
    pass.context.popInProgress();

    setPerfectBindMode(record, 2, pass.context);

    EXPECT_TRUE(balance.holds());
    // If a feed change helps, FeedDir goes to 0 and nothing else is listed. Otherwise the target
    // paper is the second change, right after the mode, and later changes from its own cascade are
    // not checked.
    if (feedHelps) {
      EXPECT_EQ(record.FeedDir.value(), 0);
      EXPECT_EQ(names(pass.changed), "PerfectBindMode FeedDir");
    } else {
      EXPECT_EQ(record.TargetPaperSize.value(), target);
      ASSERT_GE(pass.changed.size(), 2u);
      EXPECT_EQ(pass.changed.fields[1], F::TargetPaperSize);
    }
  }
}

TEST(PerfectBindModeTest, MediaCheckMovesTheSlotOrGivesWay) {
  // Refused media in slot 3 moves InputSlot to 0 and the mode stays. If InputSlot or the slot's
  // weight is pre-entered, the slot cannot move, so the mode is stored and then reset to 0, and
  // listed twice. Nothing after that runs: PerfectBindTray stays 0 although MediaTypeTray1 is 8.
  // With Auto refused, only the refused weight resets and the colour stays.
  const BindingSetterCase cases[] = {
      {.name = "envelope in the selected tray: slot to Auto",
       .value = 2,
       .given = {{F::InputSlot, 3}, {F::MediaTypeTray3, 8}},
       .expected = {{F::InputSlot, 0}, {F::PerfectBindMode, 2}},
       .changed = "PerfectBindMode InputSlot"},
      {.name = "slot in progress: binding gives way, nothing after it",
       .value = 2,
       .given = {{F::InputSlot, 3}, {F::MediaTypeTray3, 8}, {F::MediaTypeTray1, 8}},
       .expected = {{F::InputSlot, 3}, {F::PerfectBindMode, 0}, {F::PerfectBindTray, 0}},
       .changed = "PerfectBindMode PerfectBindMode",
       .preEntered = {F::InputSlot}},
      {.name = "slot's media in progress: binding gives way",
       .value = 4,
       .given = {{F::InputSlot, 3}, {F::MediaWeightTray3, 6}},
       .expected = {{F::InputSlot, 3}, {F::PerfectBindMode, 0}},
       .changed = "PerfectBindMode PerfectBindMode",
       .preEntered = {F::MediaWeightTray3}},
      {.name = "Auto refused: its refused weight reset, its colour kept",
       .value = 3,
       .given = {{F::MediaWeightAuto, 6}, {F::MediaColorAuto, 3}},
       .expected = {{F::MediaWeightAuto, 0}, {F::MediaColorAuto, 3}, {F::PerfectBindMode, 3}},
       .changed = "PerfectBindMode MediaWeightAuto"},
  };
  runSetterCases(setPerfectBindMode, cases);
}

TEST(PerfectBindModeTest, CoverCheckOfTheCoverSource) {
  // The cover search moves past refused sources. It goes from 0 to 1 when the first is refused, to
  // 2 when the next is also refused by weight, and from 5 to 0 when 5 is refused for prepunched
  // media, which keeps its value. With nothing usable in mode 1 it falls back to 17. A pre-entered
  // source cannot move, so its type, weight and colour are cleared instead. Source 17 in mode 2 is
  // listed once and then left unchecked.
  const BindingSetterCase cases[] = {
      {.name = "Tray1 refused: the cover asks for Tray2",
       .value = 2,
       .given = {{F::MediaTypeTray1, 8}},
       .expected = {{F::PerfectBindTray, 1}},
       .changed = "PerfectBindMode PerfectBindTray"},
      {.name = "Tray1 and Tray2 refused: the search settles on Tray3",
       .value = 2,
       .given = {{F::MediaTypeTray1, 8}, {F::MediaWeightTray2, 2}},
       .expected = {{F::PerfectBindTray, 2}},
       .changed = "PerfectBindMode PerfectBindTray"},
      {.name = "Tray6 refused: the cover asks for Tray1",
       .value = 3,
       .given = {{F::PerfectBindTray, 5}, {F::MediaPrepunchedTray6, 1}},
       .expected = {{F::PerfectBindTray, 0}, {F::MediaPrepunchedTray6, 1}},
       .changed = "PerfectBindMode PerfectBindTray"},
      {.name = "no source usable in mode 1: the binder's own tray",
       .value = 1,
       .given = envelopesEverywhere(),
       .expected = {{F::PerfectBindTray, 17}},
       .changed = "PerfectBindMode PerfectBindTray"},
      {.name = "cover source in progress: Tray6's media cleared",
       .value = 2,
       .given = {{F::PerfectBindTray, 5},
                 {F::MediaTypeTray6, 8},
                 {F::MediaWeightTray6, 4},
                 {F::MediaColorTray6, 3}},
       .expected = {{F::PerfectBindTray, 5},
                    {F::MediaTypeTray6, 0},
                    {F::MediaWeightTray6, 0},
                    {F::MediaColorTray6, 0}},
       .changed = "PerfectBindMode MediaTypeTray6 MediaWeightTray6 MediaColorTray6",
       .preEntered = {F::PerfectBindTray}},
      {.name = "the binder's own tray, asked once for a paper source, gets no check",
       .value = 2,
       .given = envelopesEverywhere({{F::PerfectBindTray, 17}}),
       .expected = {{F::PerfectBindTray, 17}},
       .changed = "PerfectBindMode PerfectBindTray"},
  };
  runSetterCases(setPerfectBindMode, cases);
}

}  // namespace
}  // namespace trovix::test
