/*
 * Table-driven tests of the offset copies, offset pages, offset count, pile and external-finisher
 * setters. Each row gives a setter, the value passed to it, a starting scenario, the field values
 * expected afterwards and the space-separated names of the fields that changed, in the order they
 * changed. The scenario holds the starting field values, optionally a field named in its second
 * entry (the case names call it held) and optionally a device. Rows go to check; MediaGiveWay
 * calls runSetter directly so it can follow a cascade in which a media rule undoes the setter's
 * own store.
 */
#include <gtest/gtest.h>

#include "engine/setters.h"
#include "setter_case.h"

namespace trovix {
namespace {

using test::deviceWith;
using test::FieldValue;
using test::holds;
using test::runSetter;
using test::Scenario;
using F = FeatureId;

using Case = test::SetterCall;
using test::check;

// Switching one mode drags the other along. Copies off also turns pages off and puts both counts
// back to 1, and pages on forces copies on. Copies on also clears what the offset can't use:
// centre fold 1, bin 12, and bin 14 with its finisher mode. It keeps Z-fold 2 and bin 11.
TEST(OffsetSettersTest, OffsetModes) {
  const Case kCases[] = {
      {"copies off takes pages off and resets both counts",
       &setOffsetCopies,
       0,
       {{{F::OffsetCopies, 1},
         {F::OffsetPages, 1},
         {F::OffsetPagesCount, 4},
         {F::OffsetCopiesCount, 3}}},
       {{F::OffsetPages, 0}, {F::OffsetPagesCount, 1}, {F::OffsetCopiesCount, 1}},
       "OffsetCopies OffsetPages OffsetPagesCount OffsetCopiesCount"},
      {"copies on keeps a Z-fold",
       &setOffsetCopies,
       1,
       {{{F::Fold, 2}}},
       {{F::Fold, 2}},
       "OffsetCopies"},
      {"copies on drops the centre fold",
       &setOffsetCopies,
       1,
       {{{F::Fold, 1}}},
       {{F::Fold, 0}},
       "OffsetCopies Fold"},
      {"copies on keeps StaplerMain",
       &setOffsetCopies,
       1,
       {{{F::OutputBin, 11}}},
       {{F::OutputBin, 11}},
       "OffsetCopies"},
      {"copies on drops StaplerSub",
       &setOffsetCopies,
       1,
       {{{F::OutputBin, 12}}},
       {{F::OutputBin, 0}},
       "OffsetCopies OutputBin"},
      {"copies on drops the external finisher's tray and mode",
       &setOffsetCopies,
       1,
       {{{F::OutputBin, 14}, {F::ThirdPartyFinisherMode, 1}, {F::OffsetCopiesCount, 7}}},
       {{F::OutputBin, 0}, {F::ThirdPartyFinisherMode, 0}, {F::OffsetCopiesCount, 7}},
       "OffsetCopies OutputBin ThirdPartyFinisherMode"},
      // Row 9 looks at offset pages whatever the own value.
      {"copies off with pages held on still drops the finisher's tray",
       &setOffsetCopies,
       0,
       {{{F::OffsetPages, 1}, {F::OutputBin, 14}}, {F::OffsetPages}},
       {{F::OffsetPages, 1}, {F::OutputBin, 0}},
       "OffsetCopies OutputBin"},
      {"pages on switches copies on and resets the copies count",
       &setOffsetPages,
       1,
       {{{F::OffsetCopiesCount, 3}}},
       {{F::OffsetCopies, 1}, {F::OffsetCopiesCount, 1}},
       "OffsetPages OffsetCopies OffsetCopiesCount"},
      {"pages on reaches the finisher's tray through copies",
       &setOffsetPages,
       1,
       {{{F::OutputBin, 14}}},
       {{F::OffsetCopies, 1}, {F::OutputBin, 0}},
       "OffsetPages OffsetCopies OutputBin"},
      {"pages off resets only its own count",
       &setOffsetPages,
       0,
       {{{F::OffsetPagesCount, 9}, {F::OffsetCopiesCount, 3}}},
       {{F::OffsetPagesCount, 1}, {F::OffsetCopiesCount, 3}},
       "OffsetPages OffsetPagesCount"},
  };
  for (const Case& c : kCases) check(c);
}

// A count other than 1 switches its mode on. Expected fields missing from the changed string were
// already at that value in the starting record, like OffsetCopiesCount 1 in the first row.
TEST(OffsetSettersTest, Counts) {
  // Only the low 16 bits are kept. 0x10001 stores 1 and counts as 1, so nothing else moves.
  // 0x20000 stores 0 and, like 0, counts as other than 1.
  const Case kCases[] = {
      {"a pages count switches both modes on",
       &setOffsetPagesCount,
       5,
       {},
       {{F::OffsetPages, 1},
        {F::OffsetCopies, 1},
        {F::OffsetCopiesCount, 1},
        {F::OffsetPagesCount, 5}},
       "OffsetPagesCount OffsetPages OffsetCopies"},
      {"a copies count switches pages off",
       &setOffsetCopiesCount,
       3,
       {{{F::OffsetPages, 1}, {F::OffsetPagesCount, 2}}},
       {{F::OffsetCopies, 1},
        {F::OffsetPages, 0},
        {F::OffsetPagesCount, 1},
        {F::OffsetCopiesCount, 3}},
       "OffsetCopiesCount OffsetCopies OffsetPages OffsetPagesCount"},
      {"a count of 1 only stores",
       &setOffsetCopiesCount,
       1,
       {{{F::OffsetPages, 1}}},
       {{F::OffsetCopies, 0}, {F::OffsetPages, 1}},
       "OffsetCopiesCount"},
      {"0 counts as other than 1",
       &setOffsetCopiesCount,
       0,
       {},
       {{F::OffsetCopiesCount, 0}, {F::OffsetCopies, 1}},
       "OffsetCopiesCount OffsetCopies"},
      {"the low 16 bits are stored",
       &setOffsetCopiesCount,
       0x10001,
       {},
       {{F::OffsetCopiesCount, 1}, {F::OffsetCopies, 0}},
       "OffsetCopiesCount"},
      {"a pages count keeps a copies count of 1 alone",
       &setOffsetPagesCount,
       0x20000,
       {},
       {{F::OffsetPagesCount, 0}, {F::OffsetPages, 1}},
       "OffsetPagesCount OffsetPages OffsetCopies"},
  };
  for (const Case& c : kCases) check(c);
}

// Pile on keeps stacker main tray 2 but sends sub tray 3 and finisher tray 14 back to 0. Finisher
// mode off clears only tray 14. Finisher mode on clears rotation, both offset modes and the front
// post-inserter tray, while the back one (4) stays.
TEST(OffsetSettersTest, PileAndExternalFinisher) {
  const Case kCases[] = {
      {"pile keeps a stacker main tray",
       &setPile,
       1,
       {{{F::OutputBin, 2}}},
       {{F::OutputBin, 2}},
       "Pile"},
      {"pile drops a stacker sub tray",
       &setPile,
       1,
       {{{F::OutputBin, 3}}},
       {{F::OutputBin, 0}},
       "Pile OutputBin"},
      {"pile drops the finisher's tray",
       &setPile,
       1,
       {{{F::OutputBin, 14}}},
       {{F::OutputBin, 0}},
       "Pile OutputBin"},
      {"pile off only stores", &setPile, 0, {{{F::OutputBin, 3}}}, {{F::OutputBin, 3}}, "Pile"},
      {"finisher mode off drops its tray",
       &setThirdPartyFinisherMode,
       0,
       {{{F::OutputBin, 14}}},
       {{F::OutputBin, 0}},
       "ThirdPartyFinisherMode OutputBin"},
      {"finisher mode off keeps other trays",
       &setThirdPartyFinisherMode,
       0,
       {{{F::OutputBin, 2}}},
       {{F::OutputBin, 2}},
       "ThirdPartyFinisherMode"},
      {"finisher mode on",
       &setThirdPartyFinisherMode,
       1,
       {{{F::Rotate180, 1},
         {F::OffsetCopies, 1},
         {F::OffsetPages, 1},
         {F::PIFrontCoverTray, 2},
         {F::PIBackCoverTray, 4}}},
       {{F::Rotate180, 0},
        {F::OffsetCopies, 0},
        {F::OffsetPages, 0},
        {F::PIFrontCoverTray, 0},
        {F::PIBackCoverTray, 4}},
       "ThirdPartyFinisherMode Rotate180 OffsetCopies OffsetPages PIFrontCoverTray"},
  };
  for (const Case& c : kCases) check(c);
}

// Each setter first stores 1, then the media rule refuses the result and the field goes back to 0,
// so a name appears twice in the changed list. For pages the order is: pages on, copies on, copies
// back off, pages back off.
TEST(OffsetSettersTest, MediaGiveWay) {
  // Media kind 8 refuses Envelope under a device whose byte 1 is 1.
  const DeviceConfiguration device = deviceWith({{1, 1}});
  for (Setter setter : {&setOffsetCopies, &setOffsetPages}) {
    // Naming InputSlot in the scenario's second entry keeps the media field from being reset, so
    // the setter's own field is the one that gives way.
    const auto out = runSetter(setter, 1u, {{{F::MediaTypeAuto, 8}}, {F::InputSlot}, &device});
    const bool copies = setter == &setOffsetCopies;
    SCOPED_TRACE(copies ? "copies" : "pages");
    EXPECT_TRUE(holds(out.record, {{copies ? F::OffsetCopies : F::OffsetPages, 0}}));
    EXPECT_EQ(out.changed, copies ? "OffsetCopies OffsetCopies"
                                  : "OffsetPages OffsetCopies OffsetCopies OffsetPages");
    EXPECT_TRUE(out.balanced);
  }
}

}  // namespace
}  // namespace trovix
