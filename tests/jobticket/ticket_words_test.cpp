/*
 * Checks the functions that turn stored numeric codes into ticket words: tray numbers into tray
 * names, and media codes into type, weight, color and prepunch names. It also covers the
 * tray-aware media names, which combine a tray, a record and optional media, and the paper size
 * text for a size code and a column. Each test feeds codes inside a table, codes at its edges and
 * codes outside it. The cases pin that anything outside a table falls back to a fixed word such as
 * AUTO, NOSET or OFF, or to a null pointer for paper size text.
 */
#include "jobticket/ticket_words.h"

#include <gtest/gtest.h>

#include <cstring>

#include "ticket_fixture.h"

namespace trovix {
namespace {

// The cases sample both ends of each name group (TRAY1 to TRAY11, PITRAY1 to PITRAY5). Code 19,
// the first past PBTRAY, and 0xFFFFFFFF, the largest unsigned code, both give AUTO, as does 0.
TEST(TrayTicketName, NamesEveryTrayAndFallsBackToAuto) {
  struct Case {
    std::uint32_t tray;
    const char* name;
  };
  const Case kCases[] = {
      {0, "AUTO"},    {1, "TRAY1"},    {10, "TRAY10"},        {11, "TRAY11"},
      {12, "FEEDER"}, {13, "PITRAY1"}, {15, "PITRAY3"},       {17, "PITRAY5"},
      {18, "PBTRAY"}, {19, "AUTO"},    {0xFFFFFFFFu, "AUTO"},
  };
  for (const Case& c : kCases) {
    // One loop covers every case, so each failure is tagged with the tray code that caused it.
    SCOPED_TRACE(c.tray);
    EXPECT_EQ(trayTicketName(c.tray), c.name);
  }
}

// Each name function has its own last valid code: type ends at 9, weight at 10 and color at 6. One
// past that, and a negative code, give NOSET. Prepunched gives ON for 1, while 2 and INT32_MIN
// both give OFF.
TEST(MediaNames, ChoicesAndFallbacks) {
  EXPECT_EQ(mediaTypeName(1), "PAPER");
  EXPECT_EQ(mediaTypeName(9), "EMBOSSED");
  EXPECT_EQ(mediaTypeName(10), "NOSET");
  EXPECT_EQ(mediaTypeName(-1), "NOSET");
  EXPECT_EQ(mediaWeightName(10), "THICK7");
  EXPECT_EQ(mediaWeightName(11), "NOSET");
  EXPECT_EQ(mediaColorName(6), "GREEN");
  EXPECT_EQ(mediaColorName(7), "NOSET");
  EXPECT_EQ(mediaPrepunchedName(1), "ON");
  EXPECT_EQ(mediaPrepunchedName(2), "OFF");
  EXPECT_EQ(mediaPrepunchedName(INT32_MIN), "OFF");
}

// A given media tuple wins over the record for every tray, including trays that would otherwise
// read the roll feeder or the Auto fields. A tuple that holds only out-of-range codes still wins,
// so the result is NOSET rather than the record's Tray3 values.
TEST(TrayMediaNames, GivenMediaOverrideTheRecord) {
  const PdCoreData record = defaultCoreData();
  const MediaTuple none;  // 10, 11, 7, 2: no value in any member
  EXPECT_EQ(trayMediaTypeName(3, record, &none), "NOSET");
  EXPECT_EQ(trayMediaWeightName(3, record, &none), "NOSET");
  EXPECT_EQ(trayMediaColorName(3, record, &none), "NOSET");
  const MediaTuple envelope{8, 4, 1, 0};
  for (std::uint32_t tray : {0u, 3u, 12u, 16u, 19u}) {
    SCOPED_TRACE(tray);
    EXPECT_EQ(trayMediaTypeName(tray, record, &envelope), "ENVELOPE");
    EXPECT_EQ(trayMediaWeightName(tray, record, &envelope), "THICK");
    EXPECT_EQ(trayMediaColorName(tray, record, &envelope), "WHITE");
  }
}

// With a null media pointer, the tray picks which record fields to read: 3 reads the Tray3 fields,
// 12 reads the roll feeder, and 0, 16, 18 and 19 read the Auto fields.
TEST(TrayMediaNames, WithoutMediaReadTheTraysInputSlot) {
  PdCoreData record = defaultCoreData();
  record.MediaTypeAuto = 1;        // PAPER
  record.MediaTypeTray3 = 4;       // BOND
  record.MediaTypeRollFeeder = 5;  // BOOK
  record.MediaWeightTray3 = 6;     // THICK3
  record.MediaColorTray3 = 2;      // CLEAR
  struct Case {
    std::uint32_t tray;
    const char* type;
  };
  // Post-inserter and binder trays have no input slot: the Auto media apply.
  const Case kCases[] = {{0, "PAPER"},  {3, "BOND"},   {12, "BOOK"},
                         {16, "PAPER"}, {18, "PAPER"}, {19, "PAPER"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.tray);
    EXPECT_EQ(trayMediaTypeName(c.tray, record, nullptr), c.type);
  }
  EXPECT_EQ(trayMediaWeightName(3, record, nullptr), "THICK3");
  EXPECT_EQ(trayMediaColorName(3, record, nullptr), "CLEAR");
  // An out-of-range stored code names the default choice.
  record.MediaTypeTray3 = 10;
  EXPECT_EQ(trayMediaTypeName(3, record, nullptr), "NOSET");
}

// The second argument picks a column: for code 4, columns 0 and 2 give different names and columns
// 1 and 3 give null. Column 9 gives the column-0 name. Code 37 falls back to AUTO in column 2 but
// to None in column 0. The wrapped value -5 also gives AUTO, while 36 is still a listed size.
TEST(TargetPaperSizeText, ColumnsAndFallbacks) {
  EXPECT_STREQ(targetPaperSizeText(4, 0), "VNB4");
  EXPECT_STREQ(targetPaperSizeText(4, 2), "JISB4");
  EXPECT_EQ(targetPaperSizeText(4, 1), nullptr);
  EXPECT_EQ(targetPaperSizeText(4, 3), nullptr);
  EXPECT_STREQ(targetPaperSizeText(4, 9), "VNB4");
  EXPECT_STREQ(targetPaperSizeText(37, 2), "AUTO");
  EXPECT_STREQ(targetPaperSizeText(37, 0), "None");
  EXPECT_STREQ(targetPaperSizeText(static_cast<std::uint32_t>(-5), 2), "AUTO");
  EXPECT_STREQ(targetPaperSizeText(36, 2), "ROC16K");
}

}  // namespace
}  // namespace trovix
