/*
 * Each member appends job-ticket lines about paper sources and sheet handling, built from fields
 * of the settings record through makePjlSetLine. Most members ignore `pass`. The sheet counts are
 * gated by their descriptor's key and emit kind, and the header page only by the presence of its
 * descriptor's key. Stored numbers are converted to the ticket's unit with toOutputScale using the
 * descriptor's storage scale and job-ticket unit. Variable-length data, such as chapter ranges
 * decoded from a blob, is expanded into comma-joined values that are always quoted.
 */
#include "jobticket/sheet_members.h"

#include <string_view>

#include "jobticket/pjl_line.h"
#include "jobticket/ticket_words.h"
#include "settings/descriptors.h"
#include "settings/page_ranges.h"
#include "settings/trays.h"
#include "util/conversions.h"

namespace trovix {
namespace {

template <std::size_t N>
std::string_view textOf(const FixedText<N>& field) {
  return std::string_view(field.data, field.length());
}

// A name whose first byte is NUL counts as unset and writes no line.
template <std::size_t N>
void appendNameLine(std::string& ticket, std::string_view key, const FixedText<N>& name) {
  if (name.data[0] != '\0') ticket += makePjlSetLine(key, textOf(name), kQuoteAlways);
}

// This works for any record field type with value(). The descriptor's gate is tested before the
// count, so a count of 5 in a pass the emit kind excludes still writes nothing.
template <typename Dt>
void appendSheetCount(std::string& ticket, const Dt& field, const IntFeatureDescriptor& d,
                      std::uint32_t pass) {
  const std::string_view key = pjlKeyText(d.pjlKey);
  if (key.empty() || !emitAllowed(d.emitKind, pass)) return;
  // One inserted sheet is what the printer does anyway.
  if (field.value() < 2) return;
  // The stored count is rescaled from the descriptor's storage scale to its job-ticket unit before
  // it is written.
  ticket += makePjlSetLine(key,
                           toDecimalString(toOutputScale(static_cast<std::uint32_t>(field.value()),
                                                         d.storageScale, d.pjlUnit)),
                           kQuoteWhenNeeded);
}

}  // namespace

void pjlInputSlotPaperName(std::string& ticket, const PdCoreData& record, std::uint32_t,
                           std::uint32_t) {
  appendNameLine(ticket, "USERMEDIANAME", record.InputSlotPaperName);
}

void pjlHeaderPage(std::string& ticket, const PdCoreData& record, std::uint32_t, std::uint32_t) {
  // The descriptor's key only gates the member; the keys written are fixed.
  if (pjlKeyText(HeaderPageDescriptor.pjlKey).empty()) return;
  const std::uint8_t header = record.HeaderPage.value();
  ticket += makePjlSetLine("HEADERPAGE", header != 0 ? "ON" : "OFF", kQuoteWhenNeeded);
  if (header == 0) return;
  // The tray is the job-ticket column of the header choice. No tray line is written when the
  // choice is unknown or has no value in that column.
  const ChoiceTextResult tray = choiceText(HeaderPageDescriptor, header, kPjlColumn);
  if (tray.found && tray.text != nullptr)
    ticket += makePjlSetLine("HEADERPAGETRAY", tray.text, kQuoteWhenNeeded);
}

void pjlPIFrontSheets(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                      std::uint32_t) {
  appendSheetCount(ticket, record.PIFrontSheets, PIFrontSheetsDescriptor, pass);
}

void pjlPIBackSheets(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                     std::uint32_t) {
  appendSheetCount(ticket, record.PIBackSheets, PIBackSheetsDescriptor, pass);
}

void pjlPerfectBindTray(std::string& ticket, const PdCoreData& record, std::uint32_t,
                        std::uint32_t) {
  // The media come from the tray's input slot, since no media are passed. The four parts are
  // comma-joined, which is why the value is always quoted.
  const std::uint32_t tray = trayFromPerfectBindTray(record.PerfectBindTray.value());
  std::string value = trayTicketName(tray);
  value += ',' + trayMediaTypeName(tray, record, nullptr);
  value += ',' + trayMediaWeightName(tray, record, nullptr);
  value += ',' + trayMediaColorName(tray, record, nullptr);
  ticket += makePjlSetLine("PERFECTBINDTRAY", value, kQuoteAlways);
}

void pjlPerfectBindPaperName(std::string& ticket, const PdCoreData& record, std::uint32_t,
                             std::uint32_t) {
  appendNameLine(ticket, "PERFECTBINDUSERMEDIANAME", record.PerfectBindPaperName);
}

void pjlChapterMode(std::string& ticket, const PdCoreData& record, std::uint32_t, std::uint32_t) {
  PageRangeList chapters;
  std::uint64_t cursor = 0;
  // A blob that does not decode whole still gives the ranges read before
  // the fault.
  (void)decodePageRanges(record.ChapterPages.data, DtChapterPages::kSize, cursor, chapters);
  // Ranges without ChapterMode, or ChapterMode without ranges, give CHAPTERMODE=OFF.
  const bool on = !chapters.empty() && record.ChapterMode.value() != 0;
  ticket += makePjlSetLine("CHAPTERMODE", on ? "ON" : "OFF", kQuoteWhenNeeded);
  if (!on) return;
  // Every page of every range, in the blob's order (neither sorted nor
  // merged): the printer starts a chapter at each page listed.
  std::string pages;
  for (const PageRange& range : chapters) {
    // Ranges are inclusive: ranges 3–5 and 9–9 give "3,4,5,9". A range whose first page is above
    // its last adds nothing.
    for (std::uint32_t page = range.first; page <= range.last; ++page) {
      if (!pages.empty()) pages += ',';
      pages += toDecimalString(page);
    }
  }
  ticket += makePjlSetLine("CHAPTER", pages, kQuoteAlways);
}

void pjlTabImageShift(std::string& ticket, const PdCoreData& record, std::uint32_t, std::uint32_t) {
  // Only the value 1 turns the shift on; any other value writes OFF.
  const bool on = record.TabImageShift.value() == 1;
  ticket += makePjlSetLine("TABIMAGESHIFT", on ? "ON" : "OFF", kQuoteWhenNeeded);
  if (!on) return;
  // The shift range is rescaled from storage to the job-ticket unit the same way as the sheet
  // counts.
  const IntFeatureDescriptor& d = TabImageShiftRangeDescriptor;
  ticket += makePjlSetLine(
      "TABIMAGESHIFTINFO",
      toDecimalString(toOutputScale(record.TabImageShiftRange.value(), d.storageScale, d.pjlUnit)),
      kQuoteWhenNeeded);
}

}  // namespace trovix
