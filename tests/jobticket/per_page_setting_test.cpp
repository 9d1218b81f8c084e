/*
 * Checks buildPerPageSettingRecord, which turns one sheet's kind, binding text, tray, stock,
 * staple, punch and end codes, its page text and the job record into a thirteen-field
 * comma-separated value. It returns an empty string when the binding text or the page text cannot
 * be used. The fixture starts from defaultCoreData with tray 2 and finishing pinned, so each
 * expectation depends only on what its test changes. cover() and field() shorten the calls and
 * pull one field out of a value. appendPerPageSettingRecord is expected to push only non-empty
 * values, keeping the order of the calls.
 */
#include "jobticket/per_page_setting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ticket_fixture.h"

namespace trovix {
namespace {

class PerPageSetting : public ::testing::Test {
 protected:
  // Pins tray 2 so it reads PAPER,NORMAL,WHITE,OFF and turns staple, stitch and punch off. Without
  // this the expected strings would follow whatever defaultCoreData holds.
  PerPageSetting() : record(defaultCoreData()) {
    record.Binding = 0;
    record.Duplex = 1;
    record.MediaTypeTray2 = 1;
    record.MediaWeightTray2 = 3;
    record.MediaColorTray2 = 1;
    record.MediaPrepunchedTray2 = 0;
    record.Staple = 0;
    record.Stitch = 0;
    record.Punch = 0;
  }
  // A printed cover from tray 2 with the given page text.
  std::string cover(const char* text) {
    // Kind 0, binding LEFT, tray 2, stock 2, no staple, punch or end code, and no own media tuple,
    // so the media fields come from the record's tray 2 settings.
    return buildPerPageSettingRecord(0, "LEFT", 2, 2, 0, 0, 0, text, record, nullptr);
  }
  // Only the field at 1-based position `n` of a value.
  static std::string field(const std::string& value, int n) {
    std::size_t start = 0;
    // Each pass moves start just past the next comma, so fields count from 1. For "A,B,C,D" and n
    // = 3, start goes 0, 2, 4 and substr(4, 5 - 4) gives "C". The last field has no trailing
    // comma, so find returns npos and substr takes the rest.
    for (int i = 1; i < n; ++i) start = value.find(',', start) + 1;
    return value.substr(start, value.find(',', start) - start);
  }

  PdCoreData record;
};

TEST_F(PerPageSetting, WorkedExamples) {
  EXPECT_EQ(cover("F"), "PRINT,LEFT,ON,TRAY2,PAPER,NORMAL,WHITE,OFF,NONE,OFF,OFF,CONT,F");
  // Given a tuple, tray 1's type, weight, colour and prepunched fields come from {4,4,1,1} as
  // BOND,THICK,WHITE,ON. Kind 3 turns duplex OFF, staple code 2 gives LEFT1POINT, punch code 3
  // gives "3" and end code 1 gives END.
  const MediaTuple own{4, 4, 1, 1};
  EXPECT_EQ(buildPerPageSettingRecord(3, "LEFT", 1, 2, 2, 3, 1, "5-7", record, &own),
            "PRINT,LEFT,OFF,TRAY1,BOND,THICK,WHITE,ON,NONE,LEFT1POINT,3,END,5-7");
}

TEST_F(PerPageSetting, NoValueForMissingBindingOrBadPageText) {
  EXPECT_EQ(cover(nullptr), "");
  EXPECT_EQ(cover("123456789012345678901"), "");
  EXPECT_EQ(cover("12345678901234567890"),
            "PRINT,LEFT,ON,TRAY2,PAPER,NORMAL,WHITE,OFF,NONE,OFF,OFF,CONT,12345678901234567890");
  EXPECT_EQ(cover(""), "PRINT,LEFT,ON,TRAY2,PAPER,NORMAL,WHITE,OFF,NONE,OFF,OFF,CONT,");
  EXPECT_EQ(buildPerPageSettingRecord(0, "", 2, 2, 0, 0, 0, "F", record, nullptr), "");
  EXPECT_EQ(buildPerPageSettingRecord(0, nullptr, 2, 2, 0, 0, 0, "F", record, nullptr), "");
}

TEST_F(PerPageSetting, SheetKindDecidesPrintAndDuplex) {
  struct Case {
    std::uint32_t kind;
    std::uint8_t duplex;
    const char* print;
    const char* sides;
  };
  // Kinds 1 and 2 make a blank, one-sided sheet, and kinds 3 and 5 print one-sided even when the
  // record is duplex. Kind 6 follows record.Duplex. Kind 4 gives ON even with Duplex 0.
  const Case kCases[] = {
      {4, 0, "PRINT", "ON"},  {2, 1, "BLANK", "OFF"}, {1, 1, "BLANK", "OFF"},
      {3, 1, "PRINT", "OFF"}, {5, 1, "PRINT", "OFF"}, {0, 1, "PRINT", "ON"},
      {6, 1, "PRINT", "ON"},  {6, 0, "PRINT", "OFF"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " duplex " << int(c.duplex));
    record.Duplex = c.duplex;
    const std::string v =
        buildPerPageSettingRecord(c.kind, "LEFT", 2, 2, 0, 0, 0, "F", record, nullptr);
    EXPECT_EQ(field(v, 1), c.print);
    EXPECT_EQ(field(v, 3), c.sides);
  }
}

TEST_F(PerPageSetting, TabField) {
  record.Tab1NumOfTabs = 1;
  record.Tab2NumOfTabs = 12;
  auto tab = [&](std::uint32_t stock) {
    // Kind 5 with stock 0 reads the tab count of Tab1NumOfTabs, and stock 1 reads Tab2NumOfTabs,
    // while stock 2 gives NONE. A count of 12 is appended to TAB, and counts of 0 and 1 both give
    // a bare TAB.
    return field(buildPerPageSettingRecord(5, "LEFT", 2, stock, 0, 0, 0, "3", record, nullptr), 9);
  };
  EXPECT_EQ(tab(0), "TAB");
  EXPECT_EQ(tab(1), "TAB12");
  EXPECT_EQ(tab(2), "NONE");
  record.Tab1NumOfTabs = 0;
  EXPECT_EQ(tab(0), "TAB");
  record.Tab1NumOfTabs = 12;
  EXPECT_EQ(tab(0), "TAB12");
}

TEST_F(PerPageSetting, StapleField) {
  struct Case {
    std::uint32_t code;
    std::uint8_t recordStaple, stitch, binding;
    const char* text;
  };
  // A staple code from 1 to 7 overrides record.Staple, and code 4 (like record value 3) picks its
  // side from Binding: 2 gives left, 1 gives right. Code 0 and the unknown code 8 fall back to
  // record.Staple. Only when that is 0 does Stitch decide, and stitch 7 reaches CENTER4POINT
  // together with Staple 9.
  const Case kCases[] = {
      {1, 2, 0, 0, "OFF"},
      {2, 0, 0, 0, "LEFT1POINT"},
      {3, 0, 0, 0, "RIGHT1POINT"},
      {4, 0, 0, 2, "LEFT1POINT"},
      {4, 0, 0, 1, "RIGHT1POINT"},
      {5, 0, 0, 0, "ANY2POINTPITCH3"},
      {6, 0, 0, 0, "ANY2POINTPITCH2"},
      {7, 0, 0, 0, "ANY2POINTPITCH1"},
      {0, 1, 0, 0, "LEFT1POINT"},
      {0, 2, 0, 0, "RIGHT1POINT"},
      {0, 3, 0, 1, "RIGHT1POINT"},
      {0, 3, 0, 2, "LEFT1POINT"},
      {0, 4, 0, 0, "ANY2POINTPITCH3"},
      {0, 6, 0, 0, "ANY2POINTPITCH1"},
      {0, 0, 0, 0, "OFF"},
      {0, 0, 1, 0, "CENTER"},
      {0, 0, 2, 0, "CENTER4POINT"},
      {0, 9, 7, 0, "CENTER4POINT"},
      {8, 2, 0, 0, "RIGHT1POINT"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " staple " << int(c.recordStaple)
                                    << " stitch " << int(c.stitch));
    record.Staple = c.recordStaple;
    record.Stitch = c.stitch;
    record.Binding = c.binding;
    EXPECT_EQ(
        field(buildPerPageSettingRecord(3, "LEFT", 2, 2, c.code, 0, 0, "1", record, nullptr), 10),
        c.text);
  }
}

TEST_F(PerPageSetting, PunchAndEndFields) {
  struct Case {
    std::uint32_t code;
    std::uint8_t recordPunch;
    const char* text;
  };
  // Punch codes 1 to 5 override record.Punch as OFF, 2, 3, 4 and 10. Codes 0 and 6 read the
  // record, where 1, 3 and 4 give 2, 4 and 10, and 0 and 9 give OFF.
  const Case kCases[] = {{1, 2, "OFF"}, {2, 0, "2"}, {3, 0, "3"}, {4, 0, "4"},   {5, 0, "10"},
                         {0, 4, "10"},  {0, 1, "2"}, {6, 3, "4"}, {0, 9, "OFF"}, {0, 0, "OFF"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " punch " << int(c.recordPunch));
    record.Punch = c.recordPunch;
    EXPECT_EQ(
        field(buildPerPageSettingRecord(3, "LEFT", 2, 2, 0, c.code, 0, "1", record, nullptr), 11),
        c.text);
  }
  EXPECT_EQ(field(buildPerPageSettingRecord(3, "LEFT", 2, 2, 0, 0, 1, "1", record, nullptr), 12),
            "END");
  EXPECT_EQ(field(buildPerPageSettingRecord(3, "LEFT", 2, 2, 0, 0, 2, "1", record, nullptr), 12),
            "CONT");
}

TEST_F(PerPageSetting, TrayWithoutInputSlotUsesAutoMedia) {
  record.MediaTypeAuto = 3;
  record.MediaPrepunchedAuto = 1;
  // Tray 15 names PITRAY3 and, with no tray media of its own, takes type and prepunched from the
  // Auto settings: MediaTypeAuto 3 gives COATED2 and MediaPrepunchedAuto 1 gives ON. The binding
  // text is copied as given.
  const std::string v = buildPerPageSettingRecord(3, "TOP", 15, 2, 0, 0, 0, "2", record, nullptr);
  EXPECT_EQ(field(v, 2), "TOP");
  EXPECT_EQ(field(v, 4), "PITRAY3");
  EXPECT_EQ(field(v, 5), "COATED2");
  EXPECT_EQ(field(v, 8), "ON");
}

TEST_F(PerPageSetting, AppendKeepsOrderAndDropsEmptyValues) {
  std::vector<std::string> values{"earlier"};
  // The 21-character page text gives an empty value, which is dropped, so "B" lands right after
  // "F" and the entry already present stays first.
  appendPerPageSettingRecord(0, "LEFT", 2, 2, 0, 0, 0, "F", record, nullptr, values);
  appendPerPageSettingRecord(0, "LEFT", 2, 2, 0, 0, 0, "123456789012345678901", record, nullptr,
                             values);
  appendPerPageSettingRecord(0, "LEFT", 2, 2, 0, 0, 0, "B", record, nullptr, values);
  ASSERT_EQ(values.size(), 3u);
  EXPECT_EQ(values[0], "earlier");
  EXPECT_EQ(field(values[1], 13), "F");
  EXPECT_EQ(field(values[2], 13), "B");
}

}  // namespace
}  // namespace trovix
