/*
 * Tests of setOutputBin. Each call starts from a scenario of field values, an optional held field
 * and an optional device, and checks the resulting record, the ordered list of changed fields and
 * the balanced flag. deviceWith builds a device from pairs of byte index and value. The cases show
 * which dependents each tray clears and in what order, and how the fold and media rules depend on
 * device bytes 2, 7, 9 and 10.
 */
#include <gtest/gtest.h>

#include "engine/setters.h"
#include "setter_scenario.h"

namespace trovix {
namespace {

using test::deviceWith;
using test::holds;
using test::runSetter;
using test::Scenario;
using F = FeatureId;

// The empty pair list leaves every byte at its default, which the fold rows rely on as bytes 9 and
// 10 at zero.
const DeviceConfiguration kBinderWithBytes9And10Zero = deviceWith({});
const DeviceConfiguration kStackerByte9One = deviceWith({{9, 1}});
const DeviceConfiguration kPunchKitAndPostInserter = deviceWith({{2, 1}, {7, 1}});
const DeviceConfiguration kStackerOtherKind = deviceWith({{9, 4}});

// Even from an empty scenario, bin 9 stores Fold 4 and FaceUp 1 after OutputBin, in that order.
TEST(OutputBinSetterTest, MultiFoldSubForcesTheLetterFold) {
  const auto out = runSetter(&setOutputBin, 9u, {});
  EXPECT_TRUE(holds(out.record, {{F::OutputBin, 9}, {F::Fold, 4}, {F::FaceUp, 1}}));
  EXPECT_EQ(out.changed, "OutputBin Fold FaceUp");
  EXPECT_TRUE(out.balanced);
}

TEST(OutputBinSetterTest, TraysAgainstTheirDependents) {
  struct Case {
    const char* name;
    std::uint32_t bin;
    Scenario scenario;
    std::vector<test::FieldValue> expected;
    const char* changed;
  };
  // Dependents are cleared in a fixed order after OutputBin. For bin 8 that is Staple,
  // RingBinding, then PerfectBindMode. For bin 14 the offsets and pile go and finisher mode
  // switches on, while staple, fold, punch and perfect binding stay. Punch and post-inserter rows
  // act only when a device is given, and a held Staple keeps its value on sub tray 3.
  const Case kCases[] = {
      {"Auto changes nothing",
       0,
       {{{F::Staple, 3}, {F::Fold, 9}, {F::Pile, 1}}},
       {{F::Staple, 3}, {F::Fold, 9}, {F::Pile, 1}},
       "OutputBin"},
      {"StaplerMain keeps the staple", 11, {{{F::Staple, 3}}}, {{F::Staple, 3}}, "OutputBin"},
      {"StaplerSub drops the staple", 12, {{{F::Staple, 3}}}, {{F::Staple, 0}}, "OutputBin Staple"},
      {"a stacker main tray takes no fold", 2, {{{F::Fold, 2}}}, {{F::Fold, 0}}, "OutputBin Fold"},
      {"a stacker sub tray keeps a Z-fold", 3, {{{F::Fold, 3}}}, {{F::Fold, 3}}, "OutputBin"},
      {"MultiFoldSub keeps the zigzag fold", 9, {{{F::Fold, 5}}}, {{F::Fold, 5}}, "OutputBin"},
      {"MultiFoldMain keeps every fold, drops ring and perfect binding",
       8,
       {{{F::Fold, 9}, {F::RingBinding, 1}, {F::PerfectBindMode, 2}, {F::Staple, 4}}},
       {{F::Fold, 9}, {F::RingBinding, 0}, {F::PerfectBindMode, 0}, {F::Staple, 0}},
       "OutputBin Staple RingBinding PerfectBindMode"},
      {"the stacker trays drop slit and crease",
       1,
       {{{F::Slit, 2}, {F::Crease, 3}, {F::FaceUp, 1}}},
       {{F::Slit, 0}, {F::Crease, 0}},
       "OutputBin Slit Crease"},
      {"the external finisher's tray",
       14,
       {{{F::OffsetCopies, 1},
         {F::OffsetPages, 1},
         {F::Pile, 1},
         {F::Staple, 3},
         {F::Fold, 1},
         {F::Punch, 4},
         {F::PerfectBindMode, 1}}},
       {{F::OffsetCopies, 0},
        {F::OffsetPages, 0},
        {F::Pile, 0},
        {F::ThirdPartyFinisherMode, 1},
        {F::Staple, 3},
        {F::Fold, 1},
        {F::Punch, 4},
        {F::PerfectBindMode, 1}},
       "OutputBin OffsetCopies OffsetPages Pile ThirdPartyFinisherMode"},
      // BinderSub: offset copies off before the punch and cover rows, offset pages after them.
      {"BinderSub, offset copies first",
       13,
       {{{F::OffsetCopies, 1}, {F::Punch, 1}}, {}, &kPunchKitAndPostInserter},
       {{F::OffsetCopies, 0}, {F::Punch, 0}},
       "OutputBin OffsetCopies Punch"},
      {"BinderSub, offset pages last",
       13,
       {{{F::OffsetPages, 1}, {F::Punch, 2}, {F::PIFrontCoverTray, 1}},
        {},
        &kPunchKitAndPostInserter},
       {{F::OffsetPages, 0}, {F::Punch, 0}, {F::PIFrontCoverTray, 0}},
       "OutputBin Punch PIFrontCoverTray OffsetPages"},
      {"punch and post-inserter rows need a device",
       2,
       {{{F::Punch, 1}, {F::PIFrontCoverTray, 1}, {F::PIBackCoverTray, 2}}},
       {{F::Punch, 1}, {F::PIFrontCoverTray, 1}, {F::PIBackCoverTray, 2}},
       "OutputBin"},
      {"GBC punch stays under a punch kit",
       2,
       {{{F::Punch, 4}}, {}, &kPunchKitAndPostInserter},
       {{F::Punch, 4}},
       "OutputBin"},
      {"a staple in progress stays",
       3,
       {{{F::Staple, 3}}, {F::Staple}},
       {{F::Staple, 3}},
       "OutputBin"},
  };
  // Each row gets its own trace so a failing expectation names the row.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto out = runSetter(&setOutputBin, c.bin, c.scenario);
    EXPECT_TRUE(holds(out.record, c.expected));
    EXPECT_EQ(out.changed, c.changed);
    EXPECT_TRUE(out.balanced);
  }
}

// Bin 13 keeps centre fold 1 only under a device with bytes 9 and 10 at zero. With no device, or
// with byte 9 set, folds 1 and 7 go back to 0, and fold 8 goes even with bytes 9 and 10 at zero.
// Z-fold 2 survives with no device.
TEST(OutputBinSetterTest, BinderSubFoldsByDevice) {
  struct Case {
    const char* name;
    std::uint32_t fold;
    const DeviceConfiguration* device;
    std::uint32_t foldAfter;
    const char* changed;
  };
  const Case kCases[] = {
      {"centre fold, no device", 1, nullptr, 0, "OutputBin Fold"},
      {"centre fold, bytes 9 and 10 zero", 1, &kBinderWithBytes9And10Zero, 1, "OutputBin"},
      {"gate fold, byte 9 set", 7, &kStackerByte9One, 0, "OutputBin Fold"},
      {"multi letter fold, bytes 9 and 10 zero", 8, &kBinderWithBytes9And10Zero, 0,
       "OutputBin Fold"},
      {"Z-fold, no device", 2, nullptr, 2, "OutputBin"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto out = runSetter(&setOutputBin, 13u, {{{F::Fold, c.fold}}, {}, c.device});
    EXPECT_TRUE(holds(out.record, {{F::Fold, c.foldAfter}}));
    EXPECT_EQ(out.changed, c.changed);
    EXPECT_TRUE(out.balanced);
  }
}

TEST(OutputBinSetterTest, StackerMainTrayMediaRule) {
  // Media kind 25 refuses Envelope under a stacker whose byte 9 is 4 to 6.
  const auto givesWay =
      runSetter(&setOutputBin, 2u, {{{F::MediaTypeAuto, 8}}, {F::InputSlot}, &kStackerOtherKind});
  // With InputSlot held the bin gives way instead, so OutputBin is stored twice, first as 2 and
  // then as 0.
  EXPECT_TRUE(holds(givesWay.record, {{F::OutputBin, 0}, {F::MediaTypeAuto, 8}}));
  EXPECT_EQ(givesWay.changed, "OutputBin OutputBin");
  EXPECT_TRUE(givesWay.balanced);

  const auto resetsAuto =
      runSetter(&setOutputBin, 2u, {{{F::MediaTypeAuto, 8}}, {}, &kStackerOtherKind});
  EXPECT_TRUE(holds(resetsAuto.record, {{F::OutputBin, 2}, {F::MediaTypeAuto, 0}}));
  EXPECT_EQ(resetsAuto.changed, "OutputBin MediaTypeAuto");
  EXPECT_TRUE(resetsAuto.balanced);

  // With no device the media rule doesn't run, so only OutputBin changes.
  const auto noDevice = runSetter(&setOutputBin, 2u, {{{F::MediaTypeAuto, 8}}, {F::InputSlot}});
  EXPECT_TRUE(holds(noDevice.record, {{F::OutputBin, 2}}));
  EXPECT_EQ(noDevice.changed, "OutputBin");
}

}  // namespace
}  // namespace trovix
