/*
 * Maps tray numbers, media codes and target paper size columns to the job ticket's text for them.
 * Each media name goes through pjlValueOf, which reads the job-ticket column of one of the Auto
 * source's media descriptors. The tray variants first work out which media the tray supplies
 * through trayMedia and then name one member of it.
 */
#include "jobticket/ticket_words.h"

#include "settings/descriptors.h"
#include "util/conversions.h"

namespace trovix {
namespace {

constexpr std::uint32_t kSpareColumn = 3;

// An empty choice text, given as null by choiceText, becomes the empty string, so callers never
// see a null pointer.
std::string pjlValueOf(const EnumFeatureDescriptor& descriptor, std::int32_t code) {
  // Negative codes must not wrap into a valid index.
  const std::uint64_t index = code < 0 ? UINT64_MAX : static_cast<std::uint64_t>(code);
  const char* text = choiceText(descriptor, index, kPjlColumn).text;
  return text != nullptr ? std::string(text) : std::string();
}

// A value above INT32_MAX turns negative here, so pjlValueOf passes it on as the out-of-range
// index UINT64_MAX rather than as a large positive code.
std::int32_t asCode(std::uint32_t v) { return static_cast<std::int32_t>(v); }

}  // namespace

std::string trayTicketName(std::uint32_t tray) {
  // Numbers 13 to 17 are counted again from 1 after the twelve trays before them, so 14 gives
  // "PITRAY2"; 0 and anything above 18 fall through to "AUTO".
  if (tray >= 1 && tray <= 11) return "TRAY" + toDecimalString(tray);
  if (tray == 12) return "FEEDER";
  if (tray >= 13 && tray <= 17)
    return "PITRAY" + toDecimalString(static_cast<std::uint32_t>(tray - 12));
  if (tray == 18) return "PBTRAY";
  return "AUTO";
}

std::string mediaTypeName(std::int32_t code) { return pjlValueOf(MediaTypeAutoDescriptor, code); }
std::string mediaWeightName(std::int32_t code) {
  return pjlValueOf(MediaWeightAutoDescriptor, code);
}
std::string mediaColorName(std::int32_t code) { return pjlValueOf(MediaColorAutoDescriptor, code); }
std::string mediaPrepunchedName(std::int32_t code) {
  return pjlValueOf(MediaPrepunchedAutoDescriptor, code);
}

MediaTuple trayMedia(std::uint32_t tray, const PdCoreData& record, const MediaTuple* media) {
  if (media != nullptr) return *media;
  // 13 is the slot used whenever inputSlotFromTray leaves `slot` unchanged.
  std::uint32_t slot = 13;
  inputSlotFromTray(tray, slot);
  return getSlotMedia(static_cast<std::int32_t>(slot), record);
}

std::string trayMediaTypeName(std::uint32_t tray, const PdCoreData& record,
                              const MediaTuple* media) {
  return mediaTypeName(asCode(trayMedia(tray, record, media).type));
}
std::string trayMediaWeightName(std::uint32_t tray, const PdCoreData& record,
                                const MediaTuple* media) {
  return mediaWeightName(asCode(trayMedia(tray, record, media).weight));
}
std::string trayMediaColorName(std::uint32_t tray, const PdCoreData& record,
                               const MediaTuple* media) {
  return mediaColorName(asCode(trayMedia(tray, record, media).colour));
}

const char* targetPaperSizeText(std::uint32_t index, std::uint32_t column) {
  // The descriptor shape carries no spare column: it is empty in every choice.
  if (column == kSpareColumn) return nullptr;
  // Every column other than the PostScript and job-ticket ones reads the PPD choice, so column 7
  // reads kPpdColumn.
  const std::uint32_t c = (column == kPsColumn || column == kPjlColumn) ? column : kPpdColumn;
  return choiceText(TargetPaperSizeDescriptor, index, c).text;
}

}  // namespace trovix
