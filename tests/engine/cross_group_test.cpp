// The setters of different groups calling one another: what the page and
// finishing setters promise the media, cover and perfect-binding rules, and a
// few chains that cross from one group into another and on into the media or
// paper reconciliation.
#include <gtest/gtest.h>

#include <vector>

#include "engine/setters.h"
#include "tests/engine/setter_scenario.h"

namespace trovix {
namespace {

using namespace trovix::test;
using F = FeatureId;

struct CrossCase {
  const char* name;
  Setter setter;
  std::uint32_t value;
  Scenario setup;
  std::vector<FieldValue> expect;
};

void runCrossCases(const std::vector<CrossCase>& cases) {
  for (const CrossCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome out = runSetter(c.setter, c.value, c.setup);
    EXPECT_TRUE(out.balanced);
    EXPECT_TRUE(holds(out.record, c.expect)) << out.changed;
  }
}

const DeviceConfiguration kSquareFoldUnit = deviceWith({{7, 1}});
const DeviceConfiguration kFolderAndInserter = deviceWith({{7, 1}, {10, 2}});
const DeviceConfiguration kNoEnvelopeUnit = deviceWith({});

TEST(CrossGroupTest, PageAndFinishingSettersSwitchOffCoversAndBinding) {
  runCrossCases({
      {"an input slot other than Tray4 resets an envelope there",
       setInputSlot,
       1,
       {{{F::MediaTypeTray4, 8}}},
       {{F::InputSlot, 1}, {F::MediaTypeTray4, 0}}},
      {"Tray4 keeps its envelope",
       setInputSlot,
       4,
       {{{F::MediaTypeTray4, 8}}},
       {{F::InputSlot, 4}, {F::MediaTypeTray4, 8}}},
      {"an envelope in progress stays",
       setInputSlot,
       1,
       {{{F::MediaTypeTray4, 8}}, {F::MediaTypeTray4}},
       {{F::MediaTypeTray4, 8}}},
      {"grouped output drops both covers",
       setCollate,
       1,
       {{{F::FrontCoverTray, 3}, {F::BackCoverTray, 12}}},
       {{F::FrontCoverTray, 0}, {F::BackCoverTray, 0}}},
      {"N-to-1 drops the post-inserter covers 1 to 5",
       setNTo1,
       1,
       {{{F::NTo1, 0}, {F::PIFrontCoverTray, 5}, {F::PIBackCoverTray, 1}}},
       {{F::PIFrontCoverTray, 0}, {F::PIBackCoverTray, 0}}},
      {"a third-party finisher drops post-inserter covers 1 and 2",
       setThirdPartyFinisherMode,
       1,
       {{{F::PIFrontCoverTray, 2}, {F::PIBackCoverTray, 1}}},
       {{F::PIFrontCoverTray, 0}, {F::PIBackCoverTray, 0}}},
      {"a centre fold drops the back cover",
       setFold,
       1,
       {{{F::BackCoverTray, 2}}},
       {{F::Fold, 1}, {F::BackCoverTray, 0}}},
      {"a multi letter fold turned inside drops the front covers only",
       setFoldDirection,
       0,
       {{{F::Fold, 8},
         {F::FoldDirection, 1},
         {F::NTo1, 1},
         {F::FrontCoverTray, 2},
         {F::PIFrontCoverTray, 3},
         {F::BackCoverTray, 2},
         {F::PIBackCoverTray, 3}}},
       {{F::FrontCoverTray, 0},
        {F::PIFrontCoverTray, 0},
        {F::BackCoverTray, 2},
        {F::PIBackCoverTray, 3}}},
      // The back post-inserter cover goes all the same when the fold turns
      // N-to-1 output on, whose rules drop it.
      {"... and through N-to-1 output the back post-inserter cover",
       setFoldDirection,
       0,
       {{{F::Fold, 8},
         {F::FoldDirection, 1},
         {F::NTo1, 0},
         {F::PIBackCoverTray, 3},
         {F::BackCoverTray, 2}}},
       {{F::NTo1, 1}, {F::PIBackCoverTray, 0}, {F::BackCoverTray, 2}}},
      // Left out of the summary of the fold direction: turned outside, the
      // multi letter fold loses post-inserter trays 1 and 2 when device
      // bytes 10 and 7 say so.
      {"turned outside with the units of bytes 10 and 7",
       setFoldDirection,
       1,
       {{{F::Fold, 8}, {F::PIFrontCoverTray, 2}}, {}, &kFolderAndInserter},
       {{F::FoldDirection, 1}, {F::PIFrontCoverTray, 0}}},
      {"turned outside without a device",
       setFoldDirection,
       1,
       {{{F::Fold, 8}, {F::PIFrontCoverTray, 2}}},
       {{F::PIFrontCoverTray, 2}}},
      {"square fold with the unit's byte 7 at 1 drops the front post-inserter cover",
       setSquareFold,
       1,
       {{{F::PIFrontCoverTray, 1}, {F::PIBackCoverTray, 1}}, {}, &kSquareFoldUnit},
       {{F::PIFrontCoverTray, 0}, {F::PIBackCoverTray, 1}}},
      {"simplex ends chapters",
       setDuplex,
       0,
       {{{F::Duplex, 1}, {F::ChapterMode, 1}}},
       {{F::ChapterMode, 0}}},
      {"simplex ends the front and back image shift",
       setDuplex,
       0,
       {{{F::Duplex, 1}, {F::ShiftFrontBack, 1}}},
       {{F::ShiftFrontBack, 0}}},
      {"grouped output ends tandem printing", setCollate, 1, {{{F::Tandem, 1}}}, {{F::Tandem, 0}}},
      // The envelope rules in both directions, which need a device without
      // the envelope unit (byte 13 at 0).
      {"printing without the envelope unit takes the envelope out of Tray4",
       setOutputMethod,
       0,
       {{{F::OutputMethod, 1}, {F::MediaTypeTray4, 8}}, {}, &kNoEnvelopeUnit},
       {{F::OutputMethod, 0}, {F::MediaTypeTray4, 0}}},
      {"without a device the envelope stays",
       setOutputMethod,
       0,
       {{{F::OutputMethod, 1}, {F::MediaTypeTray4, 8}}},
       {{F::MediaTypeTray4, 8}}},
      {"an envelope without the envelope unit saves the job instead of printing it",
       setMediaTypeTray4,
       8,
       {{{F::OutputMethod, 0}}, {}, &kNoEnvelopeUnit},
       {{F::MediaTypeTray4, 8}, {F::InputSlot, 4}, {F::OutputMethod, 1}}},
      {"a binding layout with the cover option drops the back cover",
       setLayout,
       1,
       {{{F::BackCoverTray, 2}}, {}, nullptr, true},
       {{F::Layout, 1}, {F::BackCoverTray, 0}}},
      {"a layout ends perfect binding",
       setLayout,
       2,
       {{{F::PerfectBindMode, 1}}},
       {{F::PerfectBindMode, 0}}},
      {"stapling ends perfect binding",
       setStaple,
       1,
       {{{F::PerfectBindMode, 1}}},
       {{F::Staple, 1}, {F::PerfectBindMode, 0}}},
      {"punching ends perfect binding",
       setPunch,
       1,
       {{{F::PerfectBindMode, 1}}},
       {{F::PerfectBindMode, 0}}},
      {"ring binding ends perfect binding",
       setRingBinding,
       1,
       {{{F::PerfectBindMode, 1}}},
       {{F::PerfectBindMode, 0}}},
      {"an offset ends perfect binding",
       setOffsetCopies,
       1,
       {{{F::PerfectBindMode, 1}}},
       {{F::PerfectBindMode, 0}}},
      {"a slit ends perfect binding",
       setSlit,
       1,
       {{{F::PerfectBindMode, 1}}},
       {{F::PerfectBindMode, 0}}},
      {"a crease ends perfect binding",
       setCrease,
       1,
       {{{F::PerfectBindMode, 1}}},
       {{F::PerfectBindMode, 0}}},
      {"a half turn ends perfect binding",
       setRotate180,
       1,
       {{{F::PerfectBindMode, 1}}},
       {{F::PerfectBindMode, 0}}},
  });
}

TEST(CrossGroupTest, ChainsRunOnIntoTheMediaAndPaperRules) {
  runCrossCases({
      // Media -> input slot -> media reconciliation: an envelope loaded in
      // Tray4 selects Tray4, and every function that refuses envelopes goes
      // (face-down output turns face up).
      {"an envelope in Tray4 ends stapling, duplex and face-down output",
       setMediaTypeTray4,
       8,
       {{{F::Staple, 1}}},
       {{F::InputSlot, 4}, {F::Staple, 0}, {F::Duplex, 0}, {F::FaceUp, 1}, {F::MediaTypeTray4, 8}}},
      {"... and punching",
       setMediaTypeTray4,
       8,
       {{{F::Punch, 1}}},
       {{F::InputSlot, 4}, {F::Punch, 0}, {F::Duplex, 0}}},
      {"... and folding",
       setMediaTypeTray4,
       8,
       {{{F::Fold, 1}}},
       {{F::InputSlot, 4}, {F::Fold, 0}, {F::Duplex, 0}}},
      // Finishing -> target paper -> paper reconciliation: the staple wins
      // over a postcard, which is printed on a target paper it allows.
      {"a staple on a postcard takes a target paper",
       setStaple,
       1,
       {{{F::PageSize, 19}}},
       {{F::Staple, 1}, {F::PageSize, 19}, {F::TargetPaperSize, 2}}},
      // Fold group -> layout group: stitching needs the multi centre fold,
      // which ends the staple.
      {"stitching moves to the multi centre fold and ends the staple",
       setStitch,
       1,
       {{{F::Staple, 1}}},
       {{F::Stitch, 1}, {F::Fold, 9}, {F::Staple, 0}}},
      {"the multi fold tray ends the staple",
       setOutputBin,
       8,
       {{{F::Staple, 1}}},
       {{F::OutputBin, 8}, {F::Staple, 0}}},
  });
}

}  // namespace
}  // namespace trovix
