/*
 * Tests how the job filter reads its options without running it. A list of name and value options
 * is scanned into orientation, owner, job name, media and settings pieces. The settings pieces are
 * joined and decoded into a record, and the page-size group of that record becomes a page setup. A
 * media string then changes that setup. Each table test makes one call per case, with SCOPED_TRACE
 * naming the row that fails.
 */
#include "filter/job_options.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "settings/default_record.h"
#include "util/conversions.h"

namespace trovix {
namespace {

// Orientation codes in the table are 2 when nothing is given, 1 for landscape and 0 for portrait.
// PMOrientation, PMJobOwner and PMJobName match anywhere in the option name
// ("com.x.PMOrientation"), while media and landscape must match the whole name. A name starting
// with S_PCD goes to the settings list even when it also contains PMJobName.
TEST(JobOptionScanTest, FirstMatchingTestPerOptionAndLaterOptionsWin) {
  struct Case {
    const char* name;
    std::vector<JobOption> options;
    std::uint8_t orientation;
    std::string owner, jobName, media;
    std::size_t settings;
  };
  const Case kCases[] = {
      {"nothing given", {}, 2, "user", "", "", 0},
      {"PMOrientation 2 and 4 are landscape", {{"com.x.PMOrientation", "4"}}, 1, "user", "", "", 0},
      {"PMOrientation 3 is portrait", {{"PMOrientation", "3"}}, 0, "user", "", "", 0},
      {"orientation-requested 5", {{"orientation-requested", "5"}}, 1, "user", "", "", 0},
      {"orientation-requested 3", {{"orientation-requested", "3"}}, 0, "user", "", "", 0},
      {"landscape whatever its value", {{"landscape", "false"}}, 1, "user", "", "", 0},
      {"later orientation wins", {{"landscape", ""}, {"orientation-requested", "3"}}, 0, "user", "",
       "", 0},
      {"owner and two job names", {{"x.PMJobOwner", "ann"}, {"PMJobName", "a"}, {"PMJobName", "b"}},
       2, "ann", "b", "", 0},
      {"S_PCD wins over containment tests", {{"S_PCD_PMJobName", "x"}, {"S_PCD0001", "y"}}, 2, "user",
       "", "", 2},
      {"media kept as given", {{"media", "Tray1,A4"}}, 2, "user", "", "Tray1,A4", 0},
      {"exact names only", {{"Media", "A4"}, {"xlandscape", ""}}, 2, "user", "", "", 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const JobOptionScan scan = scanJobOptions(c.options, "user");
    EXPECT_EQ(scan.orientation, c.orientation);
    EXPECT_EQ(scan.jobOwner, c.owner);
    EXPECT_EQ(scan.jobName, c.jobName);
    EXPECT_EQ(scan.media, c.media);
    EXPECT_EQ(scan.settingsOptions.size(), c.settings);
  }
  // With an empty fallback user and no owner option, the owner stays empty.
  EXPECT_EQ(scanJobOptions({}, "").jobOwner, "");
}

TEST(SettingsRecordTest, DecodesPiecesInNameOrderOrFallsBackToTheDefault) {
  PdCoreData wanted = defaultCoreData();
  wanted.Duplex = 0;
  wanted.NUpCount = 3;
  // The encoded record is split in two and given second piece first, so a match shows the pieces
  // are joined in name order: S_PCD0001, then S_PCD0002.
  const std::string text = base64Encode(wanted.bytes(), kRecordSize);
  const std::string half1 = text.substr(0, text.size() / 2);
  const std::string half2 = text.substr(text.size() / 2);

  PdCoreData record;
  decodeSettingsRecord({{"S_PCD0002", half2}, {"S_PCD0001", half1}}, record);
  EXPECT_EQ(std::memcmp(record.bytes(), wanted.bytes(), kRecordSize), 0);

  // A record one byte short makes the call reset `record` to the defaults, overwriting what the
  // previous call decoded.
  const std::string shorter = base64Encode(wanted.bytes(), kRecordSize - 1);
  decodeSettingsRecord({{"S_PCD0001", shorter}}, record);
  EXPECT_EQ(std::memcmp(record.bytes(), defaultCoreData().bytes(), kRecordSize), 0);

  // One byte more is cut at the record size and checked like a whole record.
  std::string longer(wanted.bytes(), wanted.bytes() + kRecordSize);
  longer.push_back('\x7f');
  decodeSettingsRecord({{"S_PCD0001", base64Encode(longer.data(), longer.size())}}, record);
  EXPECT_EQ(record.Duplex.value(), 0);

  // Text that is not base64, and an empty list, also give the defaults.
  decodeSettingsRecord({{"S_PCD0001", "not base64!"}}, record);
  EXPECT_EQ(std::memcmp(record.bytes(), defaultCoreData().bytes(), kRecordSize), 0);
  decodeSettingsRecord({}, record);
  EXPECT_EQ(std::memcmp(record.bytes(), defaultCoreData().bytes(), kRecordSize), 0);
}

// With PageSize 36 the record's custom width and height are kept; with 17 both come out 0. The
// second argument becomes the setup's Orientation in both calls.
TEST(PageSetupTest, TakesPageSizeGroupFromTheRecord) {
  PdCoreData record = defaultCoreData();
  record.PageSize = 36;
  record.CustomPageSizeWidth = 1234u;
  record.CustomPageSizeHeight = 5678u;
  record.PageSizeName.assign("MySize");
  record.InputSlot = 4;
  PdPlatformData setup = pageSetupFromRecord(record, 1);
  EXPECT_EQ(setup.PageSize.value(), 36);
  EXPECT_EQ(setup.CustomPageSizeWidth.value(), 1234u);
  EXPECT_EQ(setup.CustomPageSizeHeight.value(), 5678u);
  EXPECT_STREQ(setup.PageSizeName.data, "MySize");
  EXPECT_EQ(setup.InputSlot.value(), 4);
  EXPECT_EQ(setup.Orientation.value(), 1);

  record.PageSize = 17;
  setup = pageSetupFromRecord(record, 2);
  EXPECT_EQ(setup.CustomPageSizeWidth.value(), 0u);
  EXPECT_EQ(setup.CustomPageSizeHeight.value(), 0u);
  EXPECT_EQ(setup.Orientation.value(), 2);
}

TEST(MediaOptionTest, FirstPieceThatGivesASizeApplies) {
  struct Case {
    const char* media;
    bool applied;
    std::uint8_t pageSize;
    std::uint32_t width, height;
    const char* name;
  };
  // The starting page setup: Letter (17), custom numbers 1 and 2, name "Start".
  const Case kCases[] = {
      {"", false, 17, 1, 2, "Start"},
      {"Tray1,A4", true, 1, 1, 2, "A4"},
      {"VNB4", true, 3, 1, 2, "VNB4"},
      {"a4", false, 17, 1, 2, "Start"},
      {"Tray1,", false, 17, 1, 2, "Start"},
      {"Custom.595x842", true, 36, 2099030, 2970390, "Start"},
      {"custom.8.5x11in", true, 36, 2159000, 2794000, "Start"},
      {"Custom.210x297mm", true, 36, 2100000, 2970000, "Start"},
      {"Custom.21x29.7cm", true, 36, 2100000, 2970000, "Start"},
      {"custom.210x297MM", false, 17, 1, 2, "Start"},
      {"Custom.210x", false, 17, 1, 2, "Start"},
      {"Plain,Custom.100x200mm,A4", true, 36, 1000000, 2000000, "Start"},
      // Out-of-range sizes are clamped into the field's range (0 to 600000000).
      {"Custom.-10x+20mm", true, 36, 0, 200000, "Start"},
      {"Custom.100000x1mm", true, 36, 600000000, 10000, "Start"},
      {"Custom.1e9x1mm", false, 17, 1, 2, "Start"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.media);
    PdPlatformData setup;
    // Each case starts from a zeroed setup plus the start values, so fields the call does not
    // touch still show those values.
    std::memset(setup.bytes(), 0, sizeof setup);
    setup.PageSize = 17;
    setup.CustomPageSizeWidth = 1u;
    setup.CustomPageSizeHeight = 2u;
    setup.PageSizeName.assign("Start");
    EXPECT_EQ(applyMediaOption(c.media, setup), c.applied);
    EXPECT_EQ(setup.PageSize.value(), c.pageSize);
    EXPECT_EQ(setup.CustomPageSizeWidth.value(), c.width);
    EXPECT_EQ(setup.CustomPageSizeHeight.value(), c.height);
    EXPECT_STREQ(setup.PageSizeName.data, c.name);
  }
}

// Four hundred nines parse to infinity; the width clamps to the field's top value, 600000000, and
// the negated height clamps to 0.
TEST(MediaOptionTest, HugeNumbersClampWithoutOverflow) {
  PdPlatformData setup;
  std::memset(setup.bytes(), 0, sizeof setup);
  const std::string huge(400, '9');  // beyond the range of a double: infinity
  ASSERT_TRUE(applyMediaOption("Custom." + huge + "x-" + huge, setup));
  EXPECT_EQ(setup.CustomPageSizeWidth.value(), 600000000u);
  EXPECT_EQ(setup.CustomPageSizeHeight.value(), 0u);
}

}  // namespace
}  // namespace trovix
