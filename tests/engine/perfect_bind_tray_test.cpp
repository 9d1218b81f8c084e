/*
 * Checks setPerfectBindTray, and the cover and mode setters beside it, through tables of
 * SetterCase runs. Each case seeds the record with its given fields and applies one setter with
 * its value, optionally with fields marked pre-entered or a device configuration attached. The
 * case then states the fields expected afterwards and the space-separated names of the fields
 * written, and the order of those names shows the order the rules fired in. The four tests cover
 * rules keyed on the stored cover source, the inserter trays against device byte 7, the search for
 * a usable paper source, and three setters meeting around a Tray9 cover.
 */
#include <gtest/gtest.h>

#include "binding_setter_cases.h"
#include "engine/setters.h"

namespace trovix::test {
namespace {

using F = FeatureId;

// Three device configurations that differ only in byte 7. In the inserter-tray cases only the
// value 1 lets value 13 clear slit and crease, while 0 and 2 leave them on for value 12.
const DeviceConfiguration kByte7One = deviceWith({{7, 1}});
const DeviceConfiguration kByte7Zero = deviceWith({{7, 0}});
const DeviceConfiguration kByte7Two = deviceWith({{7, 2}});

// The changed strings are order-sensitive. In the first case the crease is cleared before the mode
// goes to 1 and the slit to 0, and FrontCoverTray 4 is neither cleared nor listed. A pre-entered
// FrontCoverTray keeps its 3 while the back cover beside it is still cleared. A value of 40 lists
// only the tray itself.
TEST(PerfectBindTrayTest, RulesByStoredSource) {
  const SetterCase cases[] = {
      {.name = "binder's tray: crease, then the mode, then the slit",
       .value = 17,
       .given = {{F::PerfectBindCrease, 2},
                 {F::PerfectBindMode, 3},
                 {F::PerfectBindSlit, 1},
                 {F::FrontCoverTray, 4}},
       .expected = {{F::PerfectBindTray, 17},
                    {F::PerfectBindCrease, 0},
                    {F::PerfectBindMode, 1},
                    {F::PerfectBindSlit, 0},
                    {F::FrontCoverTray, 4}},
       .changed = "PerfectBindTray PerfectBindCrease PerfectBindMode PerfectBindSlit"},
      {.name = "Tray4 in mode 2: front cover kept",
       .value = 3,
       .given = {{F::PerfectBindMode, 2}, {F::FrontCoverTray, 5}},
       .expected = {{F::PerfectBindTray, 3}, {F::FrontCoverTray, 5}},
       .changed = "PerfectBindTray"},
      {.name = "Tray4 in mode 1: every cover tray off, the roll feeder's kept",
       .value = 3,
       .given = {{F::PerfectBindMode, 1},
                 {F::FrontCoverTray, 5},
                 {F::BackCoverTray, 12},
                 {F::PIFrontCoverTray, 2},
                 {F::PIBackCoverTray, 5}},
       .expected = {{F::PerfectBindTray, 3},
                    {F::FrontCoverTray, 0},
                    {F::BackCoverTray, 12},
                    {F::PIFrontCoverTray, 0},
                    {F::PIBackCoverTray, 0}},
       .changed = "PerfectBindTray FrontCoverTray PIFrontCoverTray PIBackCoverTray"},
      {.name = "Tray6 in mode 1: front cover from the roll feeder kept",
       .value = 5,
       .given = {{F::PerfectBindMode, 1}, {F::FrontCoverTray, 12}},
       .expected = {{F::PerfectBindTray, 5}, {F::FrontCoverTray, 12}},
       .changed = "PerfectBindTray"},
      {.name = "Tray5 in mode 1: front cover in progress kept",
       .value = 4,
       .given = {{F::PerfectBindMode, 1}, {F::FrontCoverTray, 3}, {F::BackCoverTray, 3}},
       .expected = {{F::FrontCoverTray, 3}, {F::BackCoverTray, 0}},
       .changed = "PerfectBindTray BackCoverTray",
       .preEntered = {F::FrontCoverTray}},
      {.name = "roll feeder in mode 0: inserter covers first, then the roll feeder's",
       .value = 11,
       .given = {{F::FrontCoverTray, 12}, {F::PIFrontCoverTray, 2}},
       .expected = {{F::PerfectBindTray, 11}, {F::FrontCoverTray, 0}, {F::PIFrontCoverTray, 0}},
       .changed = "PerfectBindTray PIFrontCoverTray FrontCoverTray"},
      {.name = "inserter tray in mode 4: blank mode, then the covers go",
       .value = 12,
       .given = {{F::PerfectBindMode, 4}, {F::BackCoverTray, 7}},
       .expected = {{F::PerfectBindTray, 12}, {F::PerfectBindMode, 1}, {F::BackCoverTray, 0}},
       .changed = "PerfectBindTray PerfectBindMode BackCoverTray"},
      {.name = "large inserter tray in mode 1 clears a back cover from Tray11",
       .value = 16,
       .given = {{F::PerfectBindMode, 1}, {F::BackCoverTray, 11}},
       .expected = {{F::PerfectBindTray, 16}, {F::BackCoverTray, 0}},
       .changed = "PerfectBindTray BackCoverTray"},
      {.name = "a value from 19 to 255 starts no rule",
       .value = 40,
       .given = {{F::PerfectBindMode, 2}, {F::PerfectBindSlit, 1}, {F::FrontCoverTray, 3}},
       .expected = {{F::PerfectBindTray, 40},
                    {F::PerfectBindMode, 2},
                    {F::PerfectBindSlit, 1},
                    {F::FrontCoverTray, 3}},
       .changed = "PerfectBindTray"},
  };
  // Every case above goes through the same setter, each starting from its own given fields.
  runSetterCases(setPerfectBindTray, cases);
}

// Slit and crease start on in every case, so the cases differ only in value and device. Without a
// device nothing but the tray is written. Value 14 keeps slit and crease even with byte 7 at 1.
TEST(PerfectBindTrayTest, InserterTraysAndTheDevice) {
  // A single vector seeds all five cases, which keeps their starting records identical.
  const std::vector<FieldValue> slitOn = {{F::PerfectBindSlit, 1}, {F::PerfectBindCrease, 3}};
  const SetterCase cases[] = {
      {.name = "no device: slit and crease stay",
       .value = 12,
       .given = slitOn,
       .expected = {{F::PerfectBindSlit, 1}, {F::PerfectBindCrease, 3}},
       .changed = "PerfectBindTray"},
      {.name = "byte 7 at 1: slit, then crease off",
       .value = 13,
       .given = slitOn,
       .expected = {{F::PerfectBindSlit, 0}, {F::PerfectBindCrease, 0}},
       .changed = "PerfectBindTray PerfectBindSlit PerfectBindCrease",
       .device = &kByte7One},
      {.name = "byte 7 at 0",
       .value = 12,
       .given = slitOn,
       .expected = {{F::PerfectBindSlit, 1}, {F::PerfectBindCrease, 3}},
       .changed = "PerfectBindTray",
       .device = &kByte7Zero},
      {.name = "byte 7 at 2",
       .value = 12,
       .given = slitOn,
       .expected = {{F::PerfectBindSlit, 1}, {F::PerfectBindCrease, 3}},
       .changed = "PerfectBindTray",
       .device = &kByte7Two},
      {.name = "large inserter tray with byte 7 at 1: slit stays",
       .value = 14,
       .given = slitOn,
       .expected = {{F::PerfectBindSlit, 1}, {F::PerfectBindCrease, 3}},
       .changed = "PerfectBindTray",
       .device = &kByte7One},
  };
  runSetterCases(setPerfectBindTray, cases);
}

// A request for a paper source searches a usable one, on first entry only; a
// request of 18 is the binder's own tray; values are compared whole.
TEST(PerfectBindTrayTest, SearchOfTheCoverSource) {
  // Tray2 with MediaWeightTray2 at 2 falls back to 0, and a usable request such as 6 is stored as
  // asked. envelopesEverywhere leaves no source usable, so the search ends at 17, and in mode 1
  // Tray3's media and the front cover stay untouched. A re-entry marked by a pre-entered
  // PerfectBindTray skips the search, but in modes 1 and 2 it clears Tray3's media fields, except
  // one that is itself in progress. 256 keeps its low byte 0, and BackCoverTray is listed before
  // MediaTypeTray1.
  const SetterCase cases[] = {
      {.name = "Tray2 refused, Tray1 usable",
       .value = 1,
       .given = {{F::MediaWeightTray2, 2}},
       .expected = {{F::PerfectBindTray, 0}},
       .changed = "PerfectBindTray"},
      {.name = "requested source usable",
       .value = 6,
       .given = {{F::MediaTypeTray1, 8}},
       .expected = {{F::PerfectBindTray, 6}},
       .changed = "PerfectBindTray"},
      {.name = "18 stored as 17 without a search",
       .value = 18,
       .given = {{F::PerfectBindMode, 4}},
       .expected = {{F::PerfectBindTray, 17}, {F::PerfectBindMode, 1}},
       .changed = "PerfectBindTray PerfectBindMode"},
      {.name = "none usable, mode 0: 17",
       .value = 0,
       .given = envelopesEverywhere({{F::PerfectBindSlit, 1}}),
       .expected = {{F::PerfectBindTray, 17}, {F::PerfectBindSlit, 0}},
       .changed = "PerfectBindTray PerfectBindSlit"},
      {.name = "refused request, none usable, mode 1: 17 and Tray3's media stay",
       .value = 2,
       .given = envelopesEverywhere({{F::PerfectBindMode, 1}, {F::FrontCoverTray, 2}}),
       .expected = {{F::PerfectBindTray, 17}, {F::MediaTypeTray3, 8}, {F::FrontCoverTray, 2}},
       .changed = "PerfectBindTray"},
      {.name = "re-entered: no search, Tray3's refused media cleared",
       .value = 2,
       .given = {{F::PerfectBindMode, 1},
                 {F::MediaTypeTray3, 8},
                 {F::MediaWeightTray3, 4},
                 {F::MediaColorTray3, 3}},
       .expected = {{F::PerfectBindTray, 2},
                    {F::MediaTypeTray3, 0},
                    {F::MediaWeightTray3, 0},
                    {F::MediaColorTray3, 0},
                    {F::MediaPrepunchedTray3, 0}},
       .changed = "PerfectBindTray MediaTypeTray3 MediaWeightTray3 MediaColorTray3",
       .preEntered = {F::PerfectBindTray}},
      {.name = "re-entered in mode 2: cleared as well",
       .value = 2,
       .given = {{F::PerfectBindMode, 2}, {F::MediaTypeTray3, 8}, {F::MediaPrepunchedTray3, 1}},
       .expected = {{F::PerfectBindTray, 2}, {F::MediaTypeTray3, 0}, {F::MediaPrepunchedTray3, 0}},
       .changed = "PerfectBindTray MediaTypeTray3 MediaPrepunchedTray3",
       .preEntered = {F::PerfectBindTray}},
      {.name = "re-entered in mode 0: media stay",
       .value = 2,
       .given = {{F::MediaTypeTray3, 8}, {F::MediaWeightTray3, 4}},
       .expected = {{F::PerfectBindTray, 2}, {F::MediaTypeTray3, 8}, {F::MediaWeightTray3, 4}},
       .changed = "PerfectBindTray",
       .preEntered = {F::PerfectBindTray}},
      {.name = "re-entered: a media field in progress stays",
       .value = 2,
       .given = {{F::PerfectBindMode, 1}, {F::MediaTypeTray3, 8}, {F::MediaWeightTray3, 4}},
       .expected = {{F::MediaTypeTray3, 8}, {F::MediaWeightTray3, 0}},
       .changed = "PerfectBindTray MediaWeightTray3",
       .preEntered = {F::PerfectBindTray, F::MediaTypeTray3}},
      {.name = "re-entered with 18: still 17",
       .value = 18,
       .given = {},
       .expected = {{F::PerfectBindTray, 17}},
       .changed = "PerfectBindTray",
       .preEntered = {F::PerfectBindTray}},
      {.name = "256 is stored as its low byte, Tray1, without a search",
       .value = 256,
       .given = {{F::PerfectBindMode, 1}, {F::MediaTypeTray1, 8}, {F::BackCoverTray, 6}},
       .expected = {{F::PerfectBindTray, 0}, {F::MediaTypeTray1, 0}, {F::BackCoverTray, 0}},
       .changed = "PerfectBindTray BackCoverTray MediaTypeTray1"},
  };
  runSetterCases(setPerfectBindTray, cases);
}

// Blank mode with the cover source on a large inserter tray beside a cover
// from Tray9: the cover setters leave the source, the mode setter moves it to
// the binder's tray for a back cover only, the source's setter clears either
// cover. The setter that the pass runs decides.
TEST(PerfectBindTrayTest, LargeInserterTrayBesideATray9Cover) {
  // Pairs each case with the setter it runs, because three different setters act on the same
  // mode-1 record with source 14.
  struct Case {
    Setter setter;
    SetterCase run;
  };
  const Case cases[] = {
      {setFrontCoverTray,
       {.name = "front cover set: source kept",
        .value = 9,
        .given = {{F::PerfectBindMode, 1}, {F::PerfectBindTray, 14}},
        .expected = {{F::PerfectBindTray, 14}, {F::FrontCoverTray, 9}},
        .changed = "FrontCoverTray"}},
      {setBackCoverTray,
       {.name = "back cover set: source kept",
        .value = 9,
        .given = {{F::PerfectBindMode, 1}, {F::PerfectBindTray, 14}},
        .expected = {{F::PerfectBindTray, 14}, {F::BackCoverTray, 9}},
        .changed = "BackCoverTray"}},
      {setPerfectBindMode,
       {.name = "mode set beside a front cover: source kept",
        .value = 1,
        .given = {{F::FrontCoverTray, 9}, {F::PerfectBindTray, 14}},
        .expected = {{F::PerfectBindTray, 14}, {F::FrontCoverTray, 9}},
        .changed = "PerfectBindMode"}},
      {setPerfectBindMode,
       {.name = "mode set beside a back cover: source to the binder's tray",
        .value = 1,
        .given = {{F::BackCoverTray, 9}, {F::PerfectBindTray, 14}},
        .expected = {{F::PerfectBindTray, 17}, {F::BackCoverTray, 9}},
        .changed = "PerfectBindMode PerfectBindTray"}},
      {setPerfectBindTray,
       {.name = "source set beside a front cover: cover off",
        .value = 14,
        .given = {{F::PerfectBindMode, 1}, {F::FrontCoverTray, 9}},
        .expected = {{F::PerfectBindTray, 14}, {F::FrontCoverTray, 0}},
        .changed = "PerfectBindTray FrontCoverTray"}},
      {setPerfectBindTray,
       {.name = "source set beside a back cover: cover off",
        .value = 14,
        .given = {{F::PerfectBindMode, 1}, {F::BackCoverTray, 9}},
        .expected = {{F::PerfectBindTray, 14}, {F::BackCoverTray, 0}},
        .changed = "PerfectBindTray BackCoverTray"}},
  };
  // Each case runs alone as a one-element range built from its address and a count of 1, so one
  // setter's writes never carry over into the next case.
  for (const Case& c : cases) runSetterCases(c.setter, {&c.run, 1});
}

}  // namespace
}  // namespace trovix::test
