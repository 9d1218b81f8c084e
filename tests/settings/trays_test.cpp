/*
 * Checks the tray tables. getSlotMedia reads a four-byte media tuple for slots 1 to 12 from
 * consecutive 4-byte groups that start at DtMediaTypeAuto's offset, and any other slot reads group
 * 0. inputSlotFromTray keeps trays 0 to 13 and turns every larger tray into 13. The feature-choice
 * lookups map a choice to a tray number, with 19 for choices that have no row.
 */
#include "settings/trays.h"

#include <gtest/gtest.h>

#include <memory>

namespace trovix {
namespace {

TEST(SlotMedia, EachSlotReadsItsOwnSource) {
  auto rec = std::make_unique<PdCoreData>();
  // Give every source distinct bytes: source s holds 4s+1 .. 4s+4.
  unsigned char* media = rec->bytes() + DtMediaTypeAuto::kOffset;
  // Values run from 1 to 52 with no zero, so a slot that read the wrong or zeroed bytes would
  // fail.
  for (unsigned i = 0; i < 13 * 4; ++i) media[i] = static_cast<unsigned char>(i + 1);
  auto expected = [](std::uint32_t source) {
    return MediaTuple{4 * source + 1, 4 * source + 2, 4 * source + 3, 4 * source + 4};
  };
  for (std::int32_t slot = 1; slot <= 12; ++slot) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(getSlotMedia(slot, *rec), expected(static_cast<std::uint32_t>(slot)));
  }
  // Ties the layout to named fields: slot 3 is MediaTypeTray3, and the fourth member of slot 12 is
  // MediaPrepunchedRollFeeder.
  EXPECT_EQ(getSlotMedia(3, *rec).type, rec->MediaTypeTray3.value());
  EXPECT_EQ(getSlotMedia(12, *rec).prepunched, rec->MediaPrepunchedRollFeeder.value());
  // Zero, 13 and the int32 extremes all fall back to group 0 without indexing out of range.
  for (std::int32_t slot : {0, 13, 255, -1, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(getSlotMedia(slot, *rec), expected(0));
  }
}

TEST(SlotMedia, StoredBytesComeBackUnchanged) {
  auto rec = std::make_unique<PdCoreData>();
  rec->MediaTypeTray3 = 10;  // no value
  rec->MediaWeightTray3 = 255;
  // Stored bytes are returned as they are, without being checked against any list of allowed
  // values.
  EXPECT_EQ(getSlotMedia(3, *rec), (MediaTuple{10, 255, 0, 0}));
  EXPECT_EQ(MediaTuple{}, (MediaTuple{10, 11, 7, 2}));
}

TEST(TrayTable, InputSlotOfTray) {
  struct Case {
    std::uint32_t tray, slot;
  };
  const Case kCases[] = {{0, 0},   {1, 1},   {11, 11}, {12, 12},         {13, 13},
                         {17, 13}, {18, 13}, {19, 13}, {0xFFFFFFFFu, 13}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.tray);
    // The seed 77 makes a call that never writes the slot fail the check.
    std::uint32_t slot = 77;
    inputSlotFromTray(c.tray, slot);
    EXPECT_EQ(slot, c.slot);
  }
}

TEST(TrayTable, TrayOfFeatureChoice) {
  // Page-exception codes 0 to 18 map to themselves, and anything larger maps to 19.
  for (std::uint32_t code = 0; code <= 18; ++code) EXPECT_EQ(trayFromPageExceptionTray(code), code);
  for (std::uint32_t code : {19u, 20u, 255u, 0xFFFFFFFFu})
    EXPECT_EQ(trayFromPageExceptionTray(code), 19u);

  struct Case {
    std::uint32_t (*lookup)(std::uint32_t);
    std::uint32_t choice, tray;
  };
  // Perfect binding shifts by one: choice i gives tray i + 1 for 0 to 17, 18 gives 0, and 19 or
  // more gives 19.
  const Case kCases[] = {
      {trayFromFrontCoverTray, 0, 19},  // None has no row
      {trayFromFrontCoverTray, 1, 1},
      {trayFromFrontCoverTray, 12, 12},
      {trayFromFrontCoverTray, 13, 0},  // first "not such a tray" row
      {trayFromFrontCoverTray, 14, 19},
      {trayFromBackCoverTray, 0, 19},
      {trayFromBackCoverTray, 7, 7},
      {trayFromBackCoverTray, 13, 0},
      {trayFromPerfectBindTray, 0, 1},
      {trayFromPerfectBindTray, 11, 12},
      {trayFromPerfectBindTray, 12, 13},
      {trayFromPerfectBindTray, 17, 18},
      {trayFromPerfectBindTray, 18, 0},
      {trayFromPerfectBindTray, 19, 19},
      {trayFromPerfectBindTray, 0xFFFFFFFFu, 19},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "choice " << c.choice << " tray " << c.tray);
    EXPECT_EQ(c.lookup(c.choice), c.tray);
  }
}

}  // namespace
}  // namespace trovix
