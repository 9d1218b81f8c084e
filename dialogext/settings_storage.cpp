// The panel's record in the dialog's print settings: the base64 text of the
// record image in numbered pieces, the paper source, and on saving the PPD
// options the record implies. The pieces carry the whole record as the job
// filter reads it; nothing here logs or shows them.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "dialogext/custom_papers.h"
#include "dialogext/ppd_adapter.h"
#include "dialogext/settings_panel.h"
#include "engine/platform_merge.h"
#include "ppdexport/ppd_export.h"
#include "settings/default_record.h"
#include "settings/descriptors.h"
#include "settings/record_check.h"
#include "settings/signature.h"
#include "util/conversions.h"

namespace trovix {

namespace {

// Each settings value holds at most this many characters of base64 text: a 600-character text
// becomes pieces 1, 2 and 3 of 255, 255 and 90 characters.
constexpr std::size_t kPieceLength = 255;
// The text of a whole record and one more character.
constexpr std::size_t kJoinedTextCapacity = 34149;
constexpr char kVersionKey[] = "TARVO_PRIVATECOREDATA_VERSION";
constexpr char kInputSlotKey[] = "InputSlot";
constexpr char kNoInputSlotKey[] = "AP_D_InputSlot";
constexpr char kPrimaryPaperFeedKey[] = "com.apple.print.PrintSettings.PMPrimaryPaperFeed";
constexpr char kPageSizeKey[] = "PageSize";

// Pieces count from 1 with four zero-padded digits, so piece 3 is "S_PCD0003".
std::string pieceKey(int number) {
  char key[32];
  std::snprintf(key, sizeof key, "S_PCD%04i", number);
  return key;
}

// The first four bytes are read big-endian: 0x01 0x02 0x03 0x04 give 0x01020304, which setCoreData
// compares with coreDataSignature.
std::uint32_t leadingSignature(const std::uint8_t* bytes) {
  return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) |
         (std::uint32_t{bytes[2]} << 8) | std::uint32_t{bytes[3]};
}

}  // namespace

bool com_tarvo_zelq_rax4410_666_settings_panel::restoreValuesAndReturnError(std::string* /*error*/) {
  std::string text;
  text.reserve(kJoinedTextCapacity);
  if (platform::PrintSettings* settings = printSettings()) {
    // The read stops at the first missing number, so pieces after a gap are ignored. A piece that
    // is not text is skipped without ending the loop.
    for (int n = 1;; ++n) {
      const platform::PropValue value = settings->get(pieceKey(n));
      if (value.isNone()) break;
      if (const std::string* piece = value.asText()) text += *piece;
    }
  }
  // One byte of room beyond the record, so that a text holding more than a
  // record is told apart from one holding exactly one.
  std::vector<std::uint8_t> image(kRecordSize + 1);
  std::uint64_t stored = 0;
  const bool decoded = base64Decode(std::string_view(text), image.data(), image.size(), stored);
  PdCoreData record;
  // Text that is too short, too long or not decodable falls back to the default record.
  // validateCoreData's answer does not choose between the decoded and the default record.
  if (decoded && stored == kRecordSize) {
    std::memcpy(record.bytes(), image.data(), kRecordSize);
    (void)validateCoreData(record);
  } else {
    record = defaultCoreData();
  }
  // Restoring saves at once with merging on, so coreData and the stored pieces always hold the
  // merged record.
  saveCoreData(record, true);
  return true;
}

void com_tarvo_zelq_rax4410_666_settings_panel::saveCoreData(PdCoreData& record,
                                                             bool mergeWritableToCurrent) {
  PdPlatformData pageSetup;
  getPlatformData(&pageSetup);
  const CustomPaperPresets presets(services.preferences);
  // The caller's record is changed here, since it is passed by reference, before it becomes
  // coreData.
  applyPlatformData(record, pageSetup, nullptr, mergeWritableToCurrent ? 1 : 0, nullptr, &presets);
  coreData = record;

  platform::PrintSettings* settings = printSettings();
  if (settings != nullptr) {
    settings->remove(kVersionKey);
    // Old pieces are removed up to the first gap, the same rule the restore loop reads by, so a
    // shorter new text leaves no readable stale piece.
    for (int n = 1;; ++n) {
      const std::string key = pieceKey(n);
      if (settings->get(key).isNone()) break;
      settings->remove(key);
    }
    const std::string text = base64Encode(record.bytes(), kRecordSize);
    int number = 1;
    for (std::size_t at = 0; at < text.size(); at += kPieceLength, ++number) {
      settings->set(pieceKey(number), platform::PropValue::text(text.substr(at, kPieceLength)));
    }
  }
  // This runs even without settings, so the PPD's input slot mark is kept current.
  updatePlatformSettingsFrom(record, settings);
}

bool com_tarvo_zelq_rax4410_666_settings_panel::saveValuesAndReturnError(std::string* /*error*/) {
  PdCoreData record;
  record = coreData;
  saveCoreData(record, false);

  PpdOptionPairs pairs;
  collectPpdOverrides(record, pairs, nullptr);
  platform::PrintSettings* settings = printSettings();
  // saveCoreData has already marked the input slot at this point, so updatePlatformSettingsFrom
  // marks it again after the loop. Input slot and page size pairs are skipped in the loop.
  markPpdDefaults(ppd);
  for (const PpdOptionPair& pair : pairs) {
    if (pair.keyword == kInputSlotKey || pair.keyword == kPageSizeKey) continue;
    markPpdChoice(ppd, pair.keyword.c_str(), pair.choice.c_str());
    if (settings != nullptr) settings->set(pair.keyword, platform::PropValue::text(pair.choice));
  }
  updatePlatformSettingsFrom(record, settings);
  return true;
}

void com_tarvo_zelq_rax4410_666_settings_panel::updatePlatformSettingsFrom(
    const PdCoreData& record, platform::PrintSettings* settings) {
  const std::uint32_t slot = record.InputSlot.value();
  // Slot 0 or an index at or past the choice count counts as no slot. For a valid slot, say 2 with
  // 5 choices, the PPD choice of choice 2 is marked and the no-slot key is removed.
  if (slot != 0 && slot < InputSlotDescriptor.choiceCount) {
    const char* keyword = InputSlotDescriptor.choices[slot].ppdChoice;
    if (keyword == nullptr) keyword = "";
    markPpdChoice(ppd, kInputSlotKey, keyword);
    if (settings != nullptr) {
      settings->remove(kNoInputSlotKey);
      settings->set(kInputSlotKey, platform::PropValue::text(keyword));
    }
  } else {
    markPpdChoice(ppd, kNoInputSlotKey, "");
    if (settings != nullptr) {
      settings->remove(kPrimaryPaperFeedKey);
      settings->remove(kInputSlotKey);
      settings->set(kNoInputSlotKey, platform::PropValue::text(""));
    }
  }
}

void com_tarvo_zelq_rax4410_666_settings_panel::setCoreData(std::span<const std::uint8_t> data) {
  PdCoreData record;
  // A record of the wrong size, null data, or a leading signature that does not match all store
  // the default record, saved without merging.
  if (data.size() != kRecordSize || data.data() == nullptr) {
    record = defaultCoreData();
  } else {
    std::memcpy(record.bytes(), data.data(), kRecordSize);
    if (leadingSignature(record.bytes()) != coreDataSignature()) record = defaultCoreData();
  }
  saveCoreData(record, false);
}

}  // namespace trovix
