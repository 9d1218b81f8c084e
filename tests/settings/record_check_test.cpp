/*
 * Checks that validateCoreData leaves a valid record untouched and returns true, and otherwise
 * repairs it and returns false. A wrong signature replaces the whole record with
 * defaultCoreData(). A right signature leads to a field-by-field check where each bad field alone
 * is reset, mostly to its default. validateCoreDataFields is one such field pass. Because it
 * judges a custom page size on the widths as received, a second pass may still change the record.
 * Every test ends by checking that a repaired record passes a second check unchanged.
 */
#include "settings/record_check.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "settings/default_record.h"

namespace trovix {
namespace {

// Heap copy of the default record, so each case can damage its own record and leave the shared
// default alone.
std::unique_ptr<PdCoreData> defaultCopy() {
  return std::make_unique<PdCoreData>(defaultCoreData());
}

// Compares all kRecordSize bytes, so stray bytes after a text terminator or in a blob count as
// differences too.
bool sameAsDefault(const PdCoreData& r) {
  return std::memcmp(r.bytes(), defaultCoreData().bytes(), kRecordSize) == 0;
}

TEST(RecordCheck, DefaultRecordPassesUnchanged) {
  auto r = defaultCopy();
  EXPECT_TRUE(validateCoreData(*r));
  EXPECT_TRUE(sameAsDefault(*r));
}

TEST(RecordCheck, AnotherSignatureGivesTheDefaultRecord) {
  // Flips one signature bit at a time: bits 0, 7, 14, 21 and 28.
  for (int bit = 0; bit < 32; bit += 7) {
    SCOPED_TRACE(bit);
    auto r = std::make_unique<PdCoreData>();
    // Filling with 0xA5 makes every field differ from the default, so the check must replace every
    // byte, not only the fields it knows.
    std::memset(r->bytes(), 0xA5, kRecordSize);
    r->signature = defaultCoreData().signature.value() ^ (1u << bit);
    EXPECT_FALSE(validateCoreData(*r));
    EXPECT_TRUE(sameAsDefault(*r));  // FavoriteSettingsData included
  }
}

// One bad field at a time in an otherwise default record: what the check
// makes of it, and whether that counts as a repair.
struct Case {
  // Shown by SCOPED_TRACE so a failing case can be identified.
  const char* name;
  // Applied to a fresh default copy before the check.
  std::function<void(PdCoreData&)> damage;
  // Holds on the record after the check, whether it was repaired or not.
  std::function<bool(const PdCoreData&)> expect;
  // Expected return of validateCoreData; when true, no byte of the record may change either.
  bool accepted;
};

TEST(RecordCheck, RepairsFieldByField) {
  const Case kCases[] = {
      {"page size 35 passes", [](PdCoreData& r) { r.PageSize = 35; },
       [](const PdCoreData& r) { return r.PageSize == 35; }, true},
      {"custom page size with both sizes passes",
       [](PdCoreData& r) {
         // PageSize 36 is the custom size, which is kept only when both CustomPageSizeWidth and
         // CustomPageSizeHeight are nonzero; otherwise it falls back to 1.
         r.PageSize = 36;
         r.CustomPageSizeWidth = 1000000u;
         r.CustomPageSizeHeight = 2000000u;
       },
       [](const PdCoreData& r) { return r.PageSize == 36; }, true},
      {"custom page size without width",
       [](PdCoreData& r) {
         r.PageSize = 36;
         r.CustomPageSizeHeight = 2000000u;
       },
       [](const PdCoreData& r) { return r.PageSize == 1; }, false},
      {"custom page size without height",
       [](PdCoreData& r) {
         r.PageSize = 36;
         r.CustomPageSizeWidth = 2000000u;
       },
       [](const PdCoreData& r) { return r.PageSize == 1; }, false},
      {"page size 37", [](PdCoreData& r) { r.PageSize = 37; },
       [](const PdCoreData& r) { return r.PageSize == 1; }, false},
      {"page size 255", [](PdCoreData& r) { r.PageSize = 255; },
       [](const PdCoreData& r) { return r.PageSize == 1; }, false},
      {"custom target with both sizes passes",
       [](PdCoreData& r) {
         // TargetPaperSize 37 follows the same rule as PageSize 36, but its fallback is 0 and 38
         // is already out of range.
         r.TargetPaperSize = 37;
         r.CustomTargetPaperSizeWidth = 5u;
         r.CustomTargetPaperSizeHeight = 5u;
       },
       [](const PdCoreData& r) { return r.TargetPaperSize == 37; }, true},
      {"custom target without sizes", [](PdCoreData& r) { r.TargetPaperSize = 37; },
       [](const PdCoreData& r) { return r.TargetPaperSize == 0; }, false},
      {"target 38", [](PdCoreData& r) { r.TargetPaperSize = 38; },
       [](const PdCoreData& r) { return r.TargetPaperSize == 0; }, false},
      {"duplex at its choice count", [](PdCoreData& r) { r.Duplex = 2; },
       [](const PdCoreData& r) { return r.Duplex == 1; }, false},
      {"tray media at their counts pass",
       [](PdCoreData& r) {
         // These tray limits are inclusive: MediaTypeTray1 accepts 10 and rejects 11.
         // MediaTypeAuto and Duplex reject a value equal to their count.
         r.MediaTypeTray1 = 10;
         r.MediaWeightTray11 = 11;
         r.MediaColorRollFeeder = 7;
         r.MediaPrepunchedTray4 = 2;
       },
       [](const PdCoreData& r) {
         return r.MediaTypeTray1 == 10 && r.MediaWeightTray11 == 11 &&
                r.MediaColorRollFeeder == 7 && r.MediaPrepunchedTray4 == 2;
       },
       true},
      {"tray media beyond their counts",
       [](PdCoreData& r) {
         r.MediaTypeTray1 = 11;
         r.MediaPrepunchedRollFeeder = 3;
       },
       [](const PdCoreData& r) {
         return r.MediaTypeTray1 == 0 && r.MediaPrepunchedRollFeeder == 0;
       },
       false},
      {"auto media at its count", [](PdCoreData& r) { r.MediaTypeAuto = 10; },
       [](const PdCoreData& r) { return r.MediaTypeAuto == 0; }, false},
      {"unchecked choices pass",
       [](PdCoreData& r) {
         // These fields pass any value, even 255 or 0xFFFFFFFE.
         r.UserAuthenticationServer = 255;
         r.FrontCoverMediaType = 200;
         r.AppendResolution = 99;
         r.JobForm = 0xFFFFFFFEu;
       },
       [](const PdCoreData& r) {
         return r.UserAuthenticationServer == 255 && r.FrontCoverMediaType == 200 &&
                r.AppendResolution == 99 && r.JobForm == 0xFFFFFFFEu;
       },
       true},
      {"tab page size", [](PdCoreData& r) { r.Tab2PageSize = 3; },
       [](const PdCoreData& r) { return r.Tab2PageSize == 0; }, false},
      {"tab height below its range", [](PdCoreData& r) { r.Tab1Height = 0u; },
       [](const PdCoreData& r) { return r.Tab1Height == 403000u; }, false},
      {"tab height above its range", [](PdCoreData& r) { r.Tab2Height = 2970001u; },
       [](const PdCoreData& r) { return r.Tab2Height == 403000u; }, false},
      {"signed range ends pass",
       [](PdCoreData& r) {
         // The Gutter range is inclusive at both ends, -2500000 to 2500000; one past either end
         // resets it to 0.
         r.Gutter = -2500000;
         r.GutterFront = 2500000;
       },
       [](const PdCoreData& r) { return r.Gutter == -2500000 && r.GutterFront == 2500000; }, true},
      {"signed below its range", [](PdCoreData& r) { r.Gutter = -2500001; },
       [](const PdCoreData& r) { return r.Gutter == 0; }, false},
      {"u32 above its range", [](PdCoreData& r) { r.CustomPageSizeWidth = 600000001u; },
       [](const PdCoreData& r) { return r.CustomPageSizeWidth == 0u; }, false},
      {"u16 below its range", [](PdCoreData& r) { r.NumCopies = 0; },
       [](const PdCoreData& r) { return r.NumCopies == 1; }, false},
      {"u16 above its range", [](PdCoreData& r) { r.Zoom = 0xFFFF; },
       [](const PdCoreData& r) { return r.Zoom == 100; }, false},
      {"text without terminator",
       [](PdCoreData& r) { std::memset(r.WaitModeSecurePrintId.data, 'x', 9); },
       [](const PdCoreData& r) {
         // An unterminated text is replaced by its default, here "NoName" with zeros after it in
         // all 9 bytes.
         return std::memcmp(r.WaitModeSecurePrintId.data, "NoName\0\0\0", 9) == 0;
       },
       false},
      {"password without terminator",
       [](PdCoreData& r) { std::memset(r.AccountTrackPassword.data, 'x', 9); },
       [](const PdCoreData& r) {
         return std::memcmp(r.AccountTrackPassword.data,
                            defaultCoreData().AccountTrackPassword.data, 9) == 0;
       },
       false},
      {"text with stray bytes after its terminator passes",
       [](PdCoreData& r) { std::memcpy(r.PageSizeName.data, "A4\0junk", 7); },
       [](const PdCoreData& r) { return std::memcmp(r.PageSizeName.data, "A4\0junk", 7) == 0; },
       true},
      {"tone curve without terminator",
       [](PdCoreData& r) { std::memset(r.ToneCurve.data, 'y', sizeof r.ToneCurve.data); },
       [](const PdCoreData& r) {
         // The repaired tone curve is "OFF" with the remaining bytes zeroed, up to index 252.
         return std::string(r.ToneCurve.data) == "OFF" && r.ToneCurve.data[3] == 0 &&
                r.ToneCurve.data[252] == 0;
       },
       false},
      {"paper name without terminator",
       [](PdCoreData& r) { std::memset(r.PerfectBindPaperName.data, 'z', 89); },
       [](const PdCoreData& r) { return r.PerfectBindPaperName.length() == 0; }, false},
      {"blobs of any bytes pass",
       [](PdCoreData& r) {
         // Blob fields such as PageSpecificTrays and RelayServerSettings are not validated, so
         // all-0xFF content survives.
         std::memset(r.PageSpecificTrays.data, 0xFF, sizeof r.PageSpecificTrays.data);
         std::memset(r.RelayServerSettings.data, 0xFF, sizeof r.RelayServerSettings.data);
       },
       [](const PdCoreData& r) {
         return r.PageSpecificTrays.data[0] == 0xFF && r.RelayServerSettings.data[883] == 0xFF;
       },
       true},
      {"favourite settings are not checked",
       [](PdCoreData& r) {
         r.favorite.flag = 7;
         r.favorite.id = 3u;
       },
       [](const PdCoreData& r) { return r.favorite.flag == 7 && r.favorite.id == 3u; }, true},
  };
  // Each case starts from a fresh copy, so one case's damage never leaks into the next.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    auto r = defaultCopy();
    c.damage(*r);
    // Snapshot taken after the damage, so an accepted case can be checked for zero changed bytes.
    auto before = std::make_unique<PdCoreData>(*r);
    EXPECT_EQ(validateCoreData(*r), c.accepted);
    EXPECT_TRUE(c.expect(*r));
    if (c.accepted) {
      EXPECT_EQ(std::memcmp(r->bytes(), before->bytes(), kRecordSize), 0);
    }
    // The repaired record is stable.
    EXPECT_TRUE(validateCoreData(*r));
  }
}

// The field pass sees the custom sizes as received, before they are checked;
// what receivers call goes on until no custom size of zero width is left.
TEST(RecordCheck, CustomSizeIsJudgedBeforeItsSizesAreRepaired) {
  // A custom size with an out-of-range width: the field pass takes two rounds to settle.
  auto r = defaultCopy();
  r->PageSize = 36;
  r->CustomPageSizeWidth = 700000000u;  // above its maximum
  r->CustomPageSizeHeight = 2970000u;
  auto fields = std::make_unique<PdCoreData>(*r);
  // The first pass still sees the width as nonzero, so it keeps PageSize 36 and only resets the
  // width to 0.
  EXPECT_FALSE(validateCoreDataFields(*fields));
  EXPECT_EQ(fields->PageSize, 36);
  EXPECT_EQ(fields->CustomPageSizeWidth, 0u);
  // The second pass now sees a zero width and drops PageSize to 1.
  EXPECT_FALSE(validateCoreDataFields(*fields));
  EXPECT_EQ(fields->PageSize, 1);

  // validateCoreData reaches the same bytes as the two field passes in a single call.
  EXPECT_FALSE(validateCoreData(*r));
  EXPECT_EQ(r->PageSize, 1);
  EXPECT_EQ(std::memcmp(r->bytes(), fields->bytes(), kRecordSize), 0);
  EXPECT_TRUE(validateCoreData(*r));
}

// Records of all-zero, all-0x7F and all-0xFF bytes must each reach a fixed point after one check.
TEST(RecordCheck, EveryFieldOfGarbageBecomesValid) {
  auto r = std::make_unique<PdCoreData>();
  for (unsigned char fill : {0x00, 0x7F, 0xFF}) {
    SCOPED_TRACE(int(fill));
    std::memset(r->bytes(), fill, kRecordSize);
    // The correct signature is restored so the field repairs run, not the whole-record
    // replacement.
    r->signature = defaultCoreData().signature.value();
    (void)validateCoreData(*r);
    // Whatever was repaired, a second check finds nothing more to do.
    EXPECT_TRUE(validateCoreData(*r));
  }
}

}  // namespace
}  // namespace trovix
