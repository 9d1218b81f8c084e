/*
 * Checks the PostScript setup block that buildSetupCode writes from a settings record. Each
 * setting becomes a "TRVNFeatures /Key value put" line ended by CR LF, after the guarded creation
 * of the TRVNFeatures dictionary. Most tests start from the default record, change a few fields,
 * rebuild the block and read single values back through valueOf. One test pins the whole text of
 * the default block. Out-of-range enumeration bytes fall back to a default name, and stored
 * lengths are scaled with rounding at the half.
 */
#include "filter/ps_setup.h"

#include <gtest/gtest.h>

#include "filter/ps_page_data.h"
#include "ps_test_support.h"
#include "settings/signature.h"
#include "util/conversions.h"

namespace trovix {
namespace {

using test::crlfLines;
using test::defaultRecord;
using test::kCreate;

// Counts overlapping matches, because the next search starts one character past the previous hit
// rather than past the whole match, so "aa" is found twice in "aaa".
std::size_t count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// The value text of `key` in a block, up to " put" and the line end.
std::string valueOf(const std::string& block, const std::string& key) {
  const std::string head = "TRVNFeatures /" + key + " ";
  const std::size_t at = block.find(head);
  // Returning "(missing)" rather than an empty string lets a test tell an absent key from an empty
  // value, and the word shows up in the failure message.
  if (at == std::string::npos) return "(missing)";
  const std::size_t start = at + head.size();
  // If the line has no " put" ending, end is npos and substr returns the rest of the block.
  const std::size_t end = block.find(" put\r\n", start);
  return block.substr(start, end - start);
}

// The expected text is built in order: the creation line, then the version, system and binding
// lines, then the page-data code built from the same record, then the fixed default values, and
// last the eleven numbered trays and the roll feeder, with every media field /NoSet.
TEST(SetupCode, DefaultRecordExactText) {
  const PdCoreData record = defaultRecord();
  // buildPageDataCode takes this flag first; with true its output equals the part that
  // buildSetupCode embeds, as the exact comparison below shows.
  bool pageFlag = true;
  const std::string expected =
      kCreate +
      crlfLines({("TRVNFeatures /PDVersion (5.0.666:0x" +
                  toHexString(std::uint64_t{coreDataSignature()}) + ") put")
                     .c_str(),
                 "TRVNFeatures /TARVOPDOS (MacX) put", "TRVNFeatures /TRVNPBMode /None put"}) +
      buildPageDataCode(pageFlag, record) +
      crlfLines({"TRVNFeatures /Gutter 0 put",
                 "TRVNFeatures /Creep 0 put",
                 "TRVNFeatures /Zoom 100 put",
                 "TRVNFeatures /Screening /Photo put",
                 "TRVNFeatures /TRVNPIFrontPages 1 put",
                 "TRVNFeatures /TRVNPIBackPages 1 put",
                 "TRVNFeatures /Orient (Port) put",
                 "TRVNFeatures /TrayConfiguration ",
                 "<<",
                 "/Tray1 << /TRVNMediaType /NoSet /TRVNMediaWeight /NoSet /TRVNMediaColor /NoSet "
                 "/TRVNMediaPrepunched / >>",
                 "/Tray2 << /TRVNMediaType /NoSet /TRVNMediaWeight /NoSet /TRVNMediaColor /NoSet "
                 "/TRVNMediaPrepunched / >>",
                 "/Tray3 << /TRVNMediaType /NoSet /TRVNMediaWeight /NoSet /TRVNMediaColor /NoSet "
                 "/TRVNMediaPrepunched / >>",
                 "/Tray4 << /TRVNMediaType /NoSet /TRVNMediaWeight /NoSet /TRVNMediaColor /NoSet "
                 "/TRVNMediaPrepunched / >>",
                 "/Tray5 << /TRVNMediaType /NoSet /TRVNMediaWeight /NoSet /TRVNMediaColor /NoSet "
                 "/TRVNMediaPrepunched / >>",
                 "/Tray6 << /TRVNMediaType /NoSet /TRVNMediaWeight /NoSet /TRVNMediaColor /NoSet "
                 "/TRVNMediaPrepunched / >>",
                 "/Tray7 << /TRVNMediaType /NoSet /TRVNMediaWeight /NoSet /TRVNMediaColor /NoSet "
                 "/TRVNMediaPrepunched / >>",
                 "/Tray8 << /TRVNMediaType /NoSet /TRVNMediaWeight /NoSet /TRVNMediaColor /NoSet "
                 "/TRVNMediaPrepunched / >>",
                 "/Tray9 << /TRVNMediaType /NoSet /TRVNMediaWeight /NoSet /TRVNMediaColor /NoSet "
                 "/TRVNMediaPrepunched / >>",
                 "/Tray10 << /TRVNMediaType /NoSet /TRVNMediaWeight /NoSet /TRVNMediaColor /NoSet "
                 "/TRVNMediaPrepunched / >>",
                 "/Tray11 << /TRVNMediaType /NoSet /TRVNMediaWeight /NoSet /TRVNMediaColor /NoSet "
                 "/TRVNMediaPrepunched / >>",
                 "/RollFeeder << /TRVNMediaType /NoSet /TRVNMediaWeight /NoSet /TRVNMediaColor "
                 "/NoSet /TRVNMediaPrepunched / >>",
                 ">> put"});
  const std::string block = buildSetupCode(record, 0);
  EXPECT_EQ(block, expected);
  // The guarded creation line must appear exactly once, so the embedded page-data code adds no
  // second one.
  EXPECT_EQ(count(block, "userdict /TRVNFeatures known not"), 1u);
  // rfind with position 0 can only match at the start, so this checks that the block begins with
  // the creation line followed directly by the version key.
  EXPECT_EQ(block.rfind(kCreate + "TRVNFeatures /PDVersion", 0), 0u);
}

TEST(SetupCode, PerfectBindingModes) {
  // Index 6 is one past the named modes and, like 255 below, falls back to /None, the same name as
  // mode 0.
  const char* kNames[] = {"/None", "/Blank", "/1in1P", "/1in1L", "/2in1", "/3in1", "/None"};
  PdCoreData record = defaultRecord();
  // std::size gives 7 here, so mode runs from 0 to 6 and also covers the first value past the
  // list.
  for (std::uint8_t mode = 0; mode < std::size(kNames); ++mode) {
    SCOPED_TRACE(int(mode));
    record.PerfectBindMode = mode;
    EXPECT_EQ(valueOf(buildSetupCode(record, 0), "TRVNPBMode"), kNames[mode]);
  }
  record.PerfectBindMode = 255;
  EXPECT_EQ(valueOf(buildSetupCode(record, 0), "TRVNPBMode"), "/None");
}

TEST(SetupCode, GutterAndCreepRoundHalvesAwayFromZero) {
  struct Case {
    std::int32_t stored;
    const char* gutter;
    const char* creep;
  };
  // Stored values are in tenths of the written unit: 25005 becomes 2500.5 and rounds to 2501,
  // 25004 gives 2500, and -25005 gives -2501. Creep is written with the opposite sign of the
  // stored value, so the same 25005 yields -2501 for creep.
  const Case kCases[] = {{-25005, "-2501", "2501"}, {25005, "2501", "-2501"},
                         {25004, "2500", "-2500"},  {0, "0", "0"},
                         {50000, "5000", "-5000"},  {5000, "500", "-500"}};
  PdCoreData record = defaultRecord();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.stored);
    record.Gutter = c.stored;
    record.Creep = c.stored;
    const std::string block = buildSetupCode(record, 0);
    EXPECT_EQ(valueOf(block, "Gutter"), c.gutter);
    EXPECT_EQ(valueOf(block, "Creep"), c.creep);
  }
}

TEST(SetupCode, ScreeningZoomAndSheetCounts) {
  PdCoreData record = defaultRecord();
  // Index 4 is past the four named modes and writes /Photo, the same as 0.
  const char* kScreening[] = {"/Photo", "/Text", "/TextPhoto", "/Dot", "/Photo"};
  for (std::uint8_t s = 0; s < std::size(kScreening); ++s) {
    record.Screening = s;
    EXPECT_EQ(valueOf(buildSetupCode(record, 0), "Screening"), kScreening[s]);
  }
  record.Zoom = 400;
  record.PIFrontSheets = 7;
  record.PIBackSheets = 0;
  // Orientation 1 writes (Land), while the default record writes (Port).
  record.Orientation = 1;
  const std::string block = buildSetupCode(record, 0);
  EXPECT_EQ(valueOf(block, "Zoom"), "400");
  EXPECT_EQ(valueOf(block, "TRVNPIFrontPages"), "7");
  EXPECT_EQ(valueOf(block, "TRVNPIBackPages"), "0");
  EXPECT_EQ(valueOf(block, "Orient"), "(Land)");
}

TEST(SetupCode, ConditionalKeys) {
  PdCoreData record = defaultRecord();
  std::string block = buildSetupCode(record, 0);
  // The default record writes none of these three keys; each appears only under the conditions set
  // below.
  for (const char* key : {"PPSArray", "TRVNImageShiftUPS", "TPCS"}) {
    EXPECT_EQ(block.find(key), std::string::npos) << key;
  }

  // Layout 5 does not write PPSArray. Only layouts 6 through 9 do, checked here with Duplex 1,
  // which gives [ [ 1 1 ] ], and layout 10 does not.
  record.Layout = 5;  // 2Repeat
  EXPECT_EQ(buildSetupCode(record, 0).find("PPSArray"), std::string::npos);
  for (std::uint8_t layout = 6; layout <= 9; ++layout) {
    record.Layout = layout;
    record.Duplex = 1;
    EXPECT_EQ(valueOf(buildSetupCode(record, 0), "PPSArray"), "[ [ 1 1 ] ]") << int(layout);
  }
  record.Layout = 10;
  EXPECT_EQ(buildSetupCode(record, 0).find("PPSArray"), std::string::npos);

  // Image shift type 1 leaves the key out, and type 2 writes /ByPlugin.
  record.ImageShiftType = 1;
  EXPECT_EQ(buildSetupCode(record, 0).find("TRVNImageShiftUPS"), std::string::npos);
  record.ImageShiftType = 2;
  EXPECT_EQ(valueOf(buildSetupCode(record, 0), "TRVNImageShiftUPS"), "/ByPlugin");

  // Paper size 37 writes TPCS as height then width, each divided by 1000 and rounded at the half:
  // 1000500 gives 1001, 1000499 gives 1000 and 2000000 gives 2000. Size 36 writes no TPCS.
  record.TargetPaperSize = 37;
  record.CustomTargetPaperSizeWidth = 2000000;
  record.CustomTargetPaperSizeHeight = 1000500;
  EXPECT_EQ(valueOf(buildSetupCode(record, 0), "TPCS"), "[1001 2000]");
  record.CustomTargetPaperSizeHeight = 1000499;
  EXPECT_EQ(valueOf(buildSetupCode(record, 0), "TPCS"), "[1000 2000]");
  record.TargetPaperSize = 36;
  EXPECT_EQ(buildSetupCode(record, 0).find("TPCS"), std::string::npos);
}

TEST(SetupCode, MediaValuesAndOutOfRangeBytes) {
  PdCoreData record = defaultRecord();
  // Tray 3 type 2, weight 10 and colour 6 are written as /Coated, /Thick7 and /Green.
  record.MediaTypeTray3 = 2;
  record.MediaWeightTray3 = 10;
  record.MediaColorTray3 = 6;
  record.MediaPrepunchedTray3 = 1;
  record.MediaTypeRollFeeder = 10;  // outside the list: the default choice
  // 255 is also past the weight choices and gives /NoSet, as the roll feeder line checks.
  record.MediaWeightRollFeeder = 255;
  const std::string block = buildSetupCode(record, 0);
  EXPECT_NE(
      block.find("\r\n/Tray3 << /TRVNMediaType /Coated /TRVNMediaWeight /Thick7 /TRVNMediaColor "
                 "/Green /TRVNMediaPrepunched / >>\r\n"),
      std::string::npos);
  EXPECT_NE(block.find("\r\n/RollFeeder << /TRVNMediaType /NoSet /TRVNMediaWeight /NoSet"),
            std::string::npos);
}

// The text is 5.0.666, a colon, and the record signature in hex after 0x; a second call returns
// the same text.
TEST(DriverVersionText, VersionAndSignatureHex) {
  const std::string text = buildDriverVersionText();
  EXPECT_EQ(text, "5.0.666:0x" + toHexString(std::uint64_t{coreDataSignature()}));
  EXPECT_EQ(buildDriverVersionText(), text);
}

}  // namespace
}  // namespace trovix
