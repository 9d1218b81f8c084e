/*
 * Builds the comma-joined value for one sheet that is handled apart from the rest of the job. Each
 * field is resolved on its own: the sheet's own choice when it is in range, otherwise the matching
 * setting of the record, and the media fields come from the chosen tray. buildPerPageSettingRecord
 * returns "" for input it rejects, and appendPerPageSettingRecord relies on that empty result to
 * skip the sheet.
 */
#include "jobticket/per_page_setting.h"

#include <cstring>
#include <iterator>
#include <utility>

#include "jobticket/ticket_words.h"
#include "util/conversions.h"

namespace trovix {
namespace {

// Kinds 1 to 5 fix the field; any other kind copies the record, e.g. kind 7 with Duplex 1 gives
// "ON".
const char* duplexField(std::uint32_t kind, const PdCoreData& record) {
  switch (kind) {
    case 1:
    case 2:
    case 3:
    case 5:
      return "OFF";
    case 4:
      return "ON";
    default:
      return record.Duplex.value() == 1 ? "ON" : "OFF";
  }
}

// The count comes from the first or the second tab stock. A count of 0 or 1 gives a bare "TAB"; 3
// tabs give "TAB3".
std::string tabField(std::uint32_t tabStock, const PdCoreData& record) {
  if (tabStock != 0 && tabStock != 1) return "NONE";
  const std::uint16_t tabs =
      tabStock == 0 ? record.Tab1NumOfTabs.value() : record.Tab2NumOfTabs.value();
  std::string field = "TAB";
  if (tabs >= 2) field += toDecimalString(static_cast<std::uint32_t>(tabs));
  return field;
}

// One staple on the binding side: right only for a right-bound job.
const char* bindingSideStaple(const PdCoreData& record) {
  return record.Binding.value() == 1 ? "RIGHT1POINT" : "LEFT1POINT";
}

// The sheet's own code 1..7 wins, and code 1 ("OFF") stops the fallback. Code 0 or anything above
// 7 falls through to the record's Staple, then to its Stitch.
const char* stapleField(std::uint32_t staple, const PdCoreData& record) {
  switch (staple) {
    case 1:
      return "OFF";
    case 2:
      return "LEFT1POINT";
    case 3:
      return "RIGHT1POINT";
    case 4:
      return bindingSideStaple(record);
    case 5:
      return "ANY2POINTPITCH3";
    case 6:
      return "ANY2POINTPITCH2";
    case 7:
      return "ANY2POINTPITCH1";
    default:
      break;
  }
  // The record's Staple codes sit one below the sheet's: record 1 and sheet 2 both give
  // "LEFT1POINT".
  switch (record.Staple.value()) {
    case 1:
      return "LEFT1POINT";
    case 2:
      return "RIGHT1POINT";
    case 3:
      return bindingSideStaple(record);
    case 4:
      return "ANY2POINTPITCH3";
    case 5:
      return "ANY2POINTPITCH2";
    case 6:
      return "ANY2POINTPITCH1";
    default:
      break;
  }
  // Reached only when neither staple code names a staple. Stitch 0 gives "OFF", 1 gives "CENTER",
  // and any other value gives "CENTER4POINT".
  switch (record.Stitch.value()) {
    case 0:
      return "OFF";
    case 1:
      return "CENTER";
    default:
      return "CENTER4POINT";
  }
}

const char* punchField(std::uint32_t punch, const PdCoreData& record) {
  switch (punch) {
    case 1:
      return "OFF";
    case 2:
      return "2";
    case 3:
      return "3";
    case 4:
      return "4";
    case 5:
      return "10";
    default:
      break;
  }
  // The sheet's code 1..5 wins. Otherwise record Punch 2 gives "3", and record values outside 1..4
  // give "OFF".
  switch (record.Punch.value()) {
    case 1:
      return "2";
    case 2:
      return "3";
    case 3:
      return "4";
    case 4:
      return "10";
    default:
      return "OFF";
  }
}

}  // namespace

std::string buildPerPageSettingRecord(std::uint32_t kind, const char* binding, std::uint32_t tray,
                                      std::uint32_t tabStock, std::uint32_t staple,
                                      std::uint32_t punch, std::uint32_t stapling, const char* text,
                                      const PdCoreData& record, const MediaTuple* media) {
  // These checks come before any field is built, so a rejected call costs nothing and yields the
  // empty value.
  if (binding == nullptr || binding[0] == '\0' || text == nullptr) return {};
  // The length is bounded at 21 bytes, so an unterminated text is never read past that point.
  // Exactly 20 bytes pass.
  if (strnlen(text, kPerPageTextMax + 1) > kPerPageTextMax) return {};

  const MediaTuple sheetMedia = trayMedia(tray, record, media);
  // The order is the field order of the value. Kinds 1 and 2 mark the sheet "BLANK".
  const std::string fields[] = {
      (kind == 1 || kind == 2) ? "BLANK" : "PRINT",
      binding,
      duplexField(kind, record),
      trayTicketName(tray),
      mediaTypeName(static_cast<std::int32_t>(sheetMedia.type)),
      mediaWeightName(static_cast<std::int32_t>(sheetMedia.weight)),
      mediaColorName(static_cast<std::int32_t>(sheetMedia.colour)),
      mediaPrepunchedName(static_cast<std::int32_t>(sheetMedia.prepunched)),
      tabField(tabStock, record),
      stapleField(staple, record),
      punchField(punch, record),
      stapling == 1 ? "END" : "CONT",
      text,
  };
  std::string value;
  for (std::size_t i = 0; i < std::size(fields); ++i) {
    // Commas go only between fields, so the 13 fields are joined by 12 commas.
    if (i > 0) value.push_back(',');
    value += fields[i];
  }
  return value;
}

void appendPerPageSettingRecord(std::uint32_t kind, const char* binding, std::uint32_t tray,
                                std::uint32_t tabStock, std::uint32_t staple, std::uint32_t punch,
                                std::uint32_t stapling, const char* text, const PdCoreData& record,
                                const MediaTuple* media, std::vector<std::string>& out) {
  std::string value = buildPerPageSettingRecord(kind, binding, tray, tabStock, staple, punch,
                                                stapling, text, record, media);
  // A failed build appends nothing, so `out` holds only built values.
  if (!value.empty()) out.push_back(std::move(value));
}

}  // namespace trovix
