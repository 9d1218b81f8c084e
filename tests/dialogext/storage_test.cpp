/*
 * Checks how a panel stores its settings record in the print settings and reads it back. The
 * record is base64 text split over numbered S_PCD keys. A restore with missing or damaged pieces
 * falls back to the default record, and store and save also write paper-source and PPD option keys
 * and mark the PPD. Restored records are compared with merged, which applies the panel's page
 * setup to a record the way a store leaves it, over an A4 page format set beforehand. setCoreData
 * is checked on its own: it rejects a wrong length or signature but keeps out-of-range fields.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ppdexport/ppd_export.h"
#include "settings/default_record.h"
#include "settings/signature.h"
#include "tests/dialogext/panel_harness.h"
#include "util/conversions.h"

// The checks read the PPD's marks through libcups's deprecated PPD API.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

namespace trovix {
namespace {

using platform::PropValue;
using testing::PanelHarness;

// Builds the piece key with four zero-padded digits, so 4 gives S_PCD0004, well within the 16-byte
// buffer.
std::string key(int n) {
  char text[16];
  std::snprintf(text, sizeof text, "S_PCD%04d", n);
  return text;
}

// Answers null when the key is absent, else the value's text.
const std::string* textOf(platform::MemoryPrintSettings& settings, const std::string& k) {
  return settings.values.find(k) != nullptr ? settings.values.find(k)->asText() : nullptr;
}

// Joins pieces from 1 upward and stops at the first missing key, so a gap at 4 yields only pieces
// 1 to 3.
std::string joinedPieces(platform::MemoryPrintSettings& settings) {
  std::string text;
  for (int n = 1; textOf(settings, key(n)) != nullptr; ++n) text += *textOf(settings, key(n));
  return text;
}

// Compares all kRecordSize bytes at once rather than field by field.
bool sameRecord(const PdCoreData& a, const PdCoreData& b) {
  return std::memcmp(a.bytes(), b.bytes(), kRecordSize) == 0;
}

// The page format holds an A4 paper, as the record's default.
void a4PageFormat(PanelHarness& h) {
  // A restored record is merged with this page format, so each test sets it first to make merged
  // apply the same paper.
  h.callback.format.paperValue = testing::paper("A4", "A4", 595, 842);
}

// A record as a store leaves it: merged with the panel's page setup.
PdCoreData merged(const PanelHarness& h, PdCoreData record) {
  // Reads the panel's current page setup and applies it to the copy passed in, leaving the
  // caller's record unchanged.
  PdPlatformData setup;
  h.panel->getPlatformData(&setup);
  applyPlatformData(record, setup, nullptr, 1, nullptr);
  return record;
}

TEST(StorageTest, RestoreWithoutPiecesStoresTheDefaultRecord) {
  PanelHarness h;
  ASSERT_TRUE(h.create());
  a4PageFormat(h);
  auto& settings = h.callback.settings;
  // A version key and a piece at 200 are present but piece 1 is not, so there is no record to
  // read.
  settings.set("TARVO_PRIVATECOREDATA_VERSION", PropValue::text("3"));
  settings.set(key(200), PropValue::text("stale"));
  std::string error = "untouched";
  // Success with no pieces: restore does not write the error text.
  EXPECT_TRUE(h.panel->restoreValuesAndReturnError(&error));
  EXPECT_EQ(error, "untouched");

  // The default record is stored as 133 full pieces of 255 characters and a 134th of 233, 34148
  // base64 characters in all, with nothing at 135.
  for (int n = 1; n <= 133; ++n) {
    ASSERT_NE(textOf(settings, key(n)), nullptr) << n;
    EXPECT_EQ(textOf(settings, key(n))->size(), 255u) << n;
  }
  ASSERT_NE(textOf(settings, key(134)), nullptr);
  EXPECT_EQ(textOf(settings, key(134))->size(), 233u);
  EXPECT_EQ(settings.get(key(135)), PropValue());
  // The store removes the version key.
  EXPECT_EQ(settings.get("TARVO_PRIVATECOREDATA_VERSION"), PropValue());
  EXPECT_EQ(joinedPieces(settings), base64Encode(h.panel->getCoreData().bytes(), kRecordSize));

  EXPECT_TRUE(sameRecord(h.panel->getCoreData(), merged(h, defaultCoreData())));
}

TEST(StorageTest, RestoreRoundTripAndFailures) {
  PanelHarness h;
  ASSERT_TRUE(h.create());
  a4PageFormat(h);
  auto& settings = h.callback.settings;
  PdCoreData stored = defaultCoreData();
  stored.Duplex = 0;
  stored.Staple = 4;
  // With false, saveCoreData writes stored's pieces into h's settings; copying those settings to a
  // second panel shows that the record travels with them.
  h.panel->saveCoreData(stored, false);

  // A fresh panel over the same print settings gets the record back.
  PanelHarness other;
  ASSERT_TRUE(other.create());
  a4PageFormat(other);
  other.callback.settings = settings;
  other.panel->restoreValuesAndReturnError(nullptr);
  EXPECT_TRUE(sameRecord(other.panel->getCoreData(), stored));

  struct Case {
    const char* name;
    void (*spoil)(platform::MemoryPrintSettings&);
  };
  // Each spoil breaks the piece sequence or its text: a gap, a piece that is not text, a piece 135
  // past the 134 written, or a one-character last piece that is not valid base64, and each restore
  // falls back to the default record.
  const Case cases[] = {
      {"a gap at 4", [](platform::MemoryPrintSettings& s) { s.remove(key(4)); }},
      {"a piece that is no text", [](platform::MemoryPrintSettings& s) { s.set(key(7), PropValue::integer(1)); }},
      {"a piece too many", [](platform::MemoryPrintSettings& s) { s.set(key(135), PropValue::text("AAAA")); }},
      {"not base64", [](platform::MemoryPrintSettings& s) { s.set(key(134), PropValue::text("A")); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PanelHarness spoilt;
    ASSERT_TRUE(spoilt.create());
    a4PageFormat(spoilt);
    spoilt.callback.settings = settings;
    c.spoil(spoilt.callback.settings);
    spoilt.panel->restoreValuesAndReturnError(nullptr);
    EXPECT_TRUE(sameRecord(spoilt.panel->getCoreData(), merged(spoilt, defaultCoreData())));
  }

  // Out-of-range fields of a restored record are repaired.
  PdCoreData outOfRange = stored;
  // Staple 200 is out of range; the whole base64 text goes into key 1 alone, so a piece far longer
  // than 255 characters is still read.
  outOfRange.Staple = 200;
  const std::string text = base64Encode(outOfRange.bytes(), kRecordSize);
  PanelHarness repaired;
  ASSERT_TRUE(repaired.create());
  a4PageFormat(repaired);
  repaired.callback.settings.set(key(1), PropValue::text(text));
  repaired.panel->restoreValuesAndReturnError(nullptr);
  // Restore repairs only the bad field: Staple takes its default while Duplex 0 survives.
  EXPECT_EQ(repaired.panel->getCoreData().Staple.value(), defaultCoreData().Staple.value());
  EXPECT_EQ(repaired.panel->getCoreData().Duplex.value(), 0);
}

TEST(StorageTest, PaperSourceKeys) {
  struct Case {
    std::uint8_t slot;
    const char* inputSlot;  // null: absent
    bool noSlotKey;
  };
  // Slots 5 and 12 map to InputSlot choices; 0, 13 and 200 map to none.
  const Case cases[] = {{0, nullptr, true}, {5, "Tray5", false}, {12, "RollFeeder", false},
                        {13, nullptr, true}, {200, nullptr, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.slot));
    PanelHarness h;
    ASSERT_TRUE(h.create());
    auto& settings = h.callback.settings;
    settings.set("com.apple.print.PrintSettings.PMPrimaryPaperFeed", PropValue::text("x"));
    settings.set("AP_D_InputSlot", PropValue::text("x"));
    PdCoreData record = defaultCoreData();
    record.InputSlot = c.slot;
    // Both older keys were set to x first, so the test sees which ones the update removes or
    // rewrites.
    h.panel->updatePlatformSettingsFrom(record, &settings);
    if (c.inputSlot != nullptr) {
      ASSERT_NE(textOf(settings, "InputSlot"), nullptr);
      EXPECT_EQ(*textOf(settings, "InputSlot"), c.inputSlot);
      // With a slot, AP_D_InputSlot is removed and the PPD's InputSlot choice of the same name is
      // marked.
      EXPECT_EQ(settings.get("AP_D_InputSlot"), PropValue());
      const ppd_choice_t* marked = ppdFindMarkedChoice(h.callback.ppd, "InputSlot");
      ASSERT_NE(marked, nullptr);
      EXPECT_STREQ(marked->choice, c.inputSlot);
    } else {
      // Without a slot, InputSlot and the primary paper feed key are removed and AP_D_InputSlot
      // stays as empty text.
      EXPECT_EQ(settings.get("InputSlot"), PropValue());
      EXPECT_EQ(settings.get("com.apple.print.PrintSettings.PMPrimaryPaperFeed"), PropValue());
      EXPECT_EQ(settings.get("AP_D_InputSlot"), PropValue::text(""));
    }
  }
}

TEST(StorageTest, StoreTakesThePrintSettingsSlotOnlyWhenAsked) {
  PanelHarness h;
  ASSERT_TRUE(h.create());
  a4PageFormat(h);
  h.callback.settings.set("InputSlot", PropValue::text("Tray3"));
  PdCoreData record = defaultCoreData();
  // With false, the record's slot 0 wins over the InputSlot key, which the store removes.
  h.panel->saveCoreData(record, false);
  EXPECT_EQ(record.InputSlot.value(), 0);
  EXPECT_EQ(h.callback.settings.get("InputSlot"), PropValue());  // the record's slot wins
  h.callback.settings.set("InputSlot", PropValue::text("Tray3"));
  // With true, the store reads Tray3 from the settings as slot 3 into the record passed by
  // reference and into the panel's own record.
  h.panel->saveCoreData(record, true);
  EXPECT_EQ(record.InputSlot.value(), 3);
  EXPECT_EQ(h.panel->getCoreData().InputSlot.value(), 3);
}

TEST(StorageTest, SaveWritesOneKeyPerPairAndMarksThePpd) {
  PanelHarness h;
  ASSERT_TRUE(h.create());
  a4PageFormat(h);
  PdCoreData record = defaultCoreData();
  record.Staple = 4;
  record.InputSlot = 2;
  // setCoreData takes the bytes as a span; the assertion confirms the copy before saving.
  h.panel->setCoreData(std::span(record.bytes(), kRecordSize));
  ASSERT_EQ(h.panel->getCoreData().Staple.value(), 4);
  EXPECT_TRUE(h.panel->saveValuesAndReturnError(nullptr));

  PpdOptionPairs pairs;
  // collectPpdOverrides gives the keyword and choice pairs for this record, and each one is
  // compared below with the saved key.
  collectPpdOverrides(h.panel->getCoreData(), pairs, nullptr);
  ASSERT_FALSE(pairs.empty());
  auto& settings = h.callback.settings;
  for (const PpdOptionPair& pair : pairs) {
    SCOPED_TRACE(pair.keyword);
    // PageSize is left to the page format, so no key is written for it.
    if (pair.keyword == "PageSize") {
      EXPECT_EQ(settings.get("PageSize"), PropValue());
      continue;
    }
    // InputSlot is checked after the loop against its expected Tray2 choice.
    if (pair.keyword == "InputSlot") continue;
    EXPECT_EQ(settings.get(pair.keyword), PropValue::text(pair.choice));
    // A pair is checked as marked only where the PPD offers both that option and that choice.
    if (ppdFindOption(h.callback.ppd, pair.keyword.c_str()) != nullptr &&
        ppdFindChoice(ppdFindOption(h.callback.ppd, pair.keyword.c_str()), pair.choice.c_str()) != nullptr) {
      const ppd_choice_t* marked = ppdFindMarkedChoice(h.callback.ppd, pair.keyword.c_str());
      ASSERT_NE(marked, nullptr);
      EXPECT_EQ(pair.choice, marked->choice);
    }
  }
  EXPECT_EQ(settings.get("InputSlot"), PropValue::text("Tray2"));
  const ppd_choice_t* slot = ppdFindMarkedChoice(h.callback.ppd, "InputSlot");
  ASSERT_NE(slot, nullptr);
  EXPECT_STREQ(slot->choice, "Tray2");
  EXPECT_STREQ(ppdFindMarkedChoice(h.callback.ppd, "ZEStaple")->choice, "2StapleWide");
}

TEST(StorageTest, SetCoreDataChecksLengthAndSignatureOnly) {
  PdCoreData good = defaultCoreData();
  good.Staple = 200;  // out of range, kept
  std::vector<std::uint8_t> bytes(good.bytes(), good.bytes() + kRecordSize);
  std::vector<std::uint8_t> wrongSignature = bytes;
  // Flipping byte 0 is enough to break the signature while every other byte stays valid.
  wrongSignature[0] ^= 0xFF;
  struct Case {
    const char* name;
    std::vector<std::uint8_t> data;
    bool kept;
  };
  const Case cases[] = {
      {"exact", bytes, true},
      {"one byte short", std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 1), false},
      {"one byte long", [&] { auto b = bytes; b.push_back(0); return b; }(), false},
      {"empty", {}, false},
      {"another signature", wrongSignature, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PanelHarness h;
    ASSERT_TRUE(h.create());
    a4PageFormat(h);
    const PdCoreData* object = &h.panel->getCoreData();
    h.panel->setCoreData(c.data);
    // setCoreData copies into the panel's existing record, so its address does not change.
    EXPECT_EQ(&h.panel->getCoreData(), object);
    // An accepted record keeps Staple 200, since only length and signature are checked here; a
    // rejected one leaves the default value.
    EXPECT_EQ(h.panel->getCoreData().Staple.value(), c.kept ? 200 : defaultCoreData().Staple.value());
  }
}

}  // namespace
}  // namespace trovix

#pragma GCC diagnostic pop
