/*
 * Writes the special members for copies, divided output, tone curve, form overlay, stored prepend
 * and append jobs, image shift, stamps, numbering and copy protection. Each function appends zero
 * or more PJL SET lines to the ticket. Some are gated by passKey on the descriptor's key and
 * allowed passes; others check only a fixed key or record fields, and these write in any pass.
 * Choice text comes from ticketChoice, and numbers come from ticketNumber or ticketSigned, which
 * rescale stored values to the job-ticket unit. The last three members all read CopyProtection.
 */
#include "jobticket/image_members.h"

#include <algorithm>
#include <string_view>
#include <type_traits>

#include "jobticket/pjl_line.h"
#include "settings/descriptors.h"
#include "util/conversions.h"

namespace trovix {
namespace {

// Sentinel stored in JobForm, Prepend and Append when no form or job is set; a field holding it
// writes no line.
constexpr std::uint32_t kNoStoredJob = 0xFFFFFFFFu;

// A view of the field's first length() characters, without copying them.
template <std::size_t N>
std::string_view textOf(const FixedText<N>& field) {
  return std::string_view(field.data, field.length());
}


// A stored number in its descriptor's job-ticket unit, as decimal text.
template <typename Dt, typename Descriptor>
std::string ticketNumber(const Dt& field, const Descriptor& descriptor) {
  using V = typename Dt::value_type;
  // The field's value type picks the signed or the unsigned toOutputScale, so a negative stored
  // value keeps its sign.
  if constexpr (std::is_signed_v<V>) {
    return toDecimalString(toOutputScale(static_cast<std::int32_t>(field.value()),
                                    descriptor.storageScale, descriptor.pjlUnit));
  } else {
    return toDecimalString(toOutputScale(static_cast<std::uint32_t>(field.value()),
                                         descriptor.storageScale, descriptor.pjlUnit));
  }
}

// Always reads the field as int32 and returns the scaled number rather than text, so callers can
// test it against zero and negate it.
template <typename Dt, typename Descriptor>
std::int64_t ticketSigned(const Dt& field, const Descriptor& descriptor) {
  return toOutputScale(static_cast<std::int32_t>(field.value()), descriptor.storageScale,
                       descriptor.pjlUnit);
}

// The job-ticket value of a choice; the default choice's for an index past
// the list. May be null.
const char* ticketChoice(const EnumFeatureDescriptor& descriptor, std::uint64_t index) {
  return choiceText(descriptor, index, kPjlColumn).text;
}

// Null and the empty string are treated alike as "no job-ticket value".
bool isEmptyText(const char* text) { return text == nullptr || *text == '\0'; }

// The descriptor's key when the member writes in this pass; empty otherwise.
std::string_view passKey(const FeatureDescriptor& descriptor, std::uint32_t pass) {
  const std::string_view key = pjlKeyText(descriptor.pjlKey);
  // Empty when the descriptor has no key or its emit kind does not allow this pass.
  if (key.empty() || !emitAllowed(descriptor.emitKind, pass)) return {};
  return key;
}

}  // namespace

void pjlNumCopies(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                  std::uint32_t copiesFlag) {
  // Only a copies flag of exactly 1 writes; 0 or any other flag gives no line. A nonzero Collate
  // selects "COPIES", otherwise "QTY".
  if (!emitAllowed(NumCopiesDescriptor.emitKind, pass) || copiesFlag != 1) return;
  ticket += makePjlSetLine(record.Collate.value() != 0 ? "COPIES" : "QTY",
                           ticketNumber(record.NumCopies, NumCopiesDescriptor), kQuoteWhenNeeded);
}

void pjlDivideOutputPages(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                          std::uint32_t) {
  const std::string_view key = passKey(DivideOutputPagesDescriptor, pass);
  // With DivideOutput off there is no line, even when the key is allowed.
  if (key.empty() || record.DivideOutput.value() == 0) return;
  ticket += makePjlSetLine(key, ticketNumber(record.DivideOutputPages, DivideOutputPagesDescriptor),
                           kQuoteWhenNeeded);
}

void pjlToneCurve(std::string& ticket, const PdCoreData& record, std::uint32_t, std::uint32_t) {
  // Written in every pass with no key check, and quoted even when the curve name is empty.
  ticket += makePjlSetLine("TONECURVE", textOf(record.ToneCurve), kQuoteAlways);
}

void pjlJobForm(std::string& ticket, const PdCoreData& record, std::uint32_t, std::uint32_t) {
  const std::uint32_t form = record.JobForm.value();
  if (form == kNoStoredJob) return;
  std::string value = toDecimalString(form);
  switch (record.FormPrintPattern.value()) {
    case 0:  // repeated: the form's first page, or its two pages alternating
      // The page count is capped at 2. For example, form 7 with 5 pages gives "7:2", and with 1
      // page it gives "7:1".
      value += ":" + toDecimalString(std::min<std::uint32_t>(record.JobFormPageCount.value(), 2));
      break;
    case 1:  // once
      value += ":0";
      break;
    // A print pattern other than 0 or 1 writes no line at all.
    default:
      return;
  }
  ticket += makePjlSetLine("TARVOOVERLAYALL", value, kQuoteWhenNeeded);
}

void pjlPrepend(std::string& ticket, const PdCoreData& record, std::uint32_t, std::uint32_t) {
  const std::uint32_t job = record.Prepend.value();
  if (job != kNoStoredJob)
    ticket += makePjlSetLine("TARVOPREPENDJOB", toDecimalString(job), kQuoteWhenNeeded);
}

void pjlAppend(std::string& ticket, const PdCoreData& record, std::uint32_t, std::uint32_t) {
  const std::uint32_t job = record.Append.value();
  if (job != kNoStoredJob)
    ticket += makePjlSetLine("TARVOAPPENDJOB", toDecimalString(job), kQuoteWhenNeeded);
}

void pjlImageShiftType(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                       std::uint32_t) {
  const EnumFeatureDescriptor& d = ImageShiftTypeDescriptor;
  // Takes the key directly rather than through passKey, so this line is not limited by the
  // descriptor's emit kind.
  const std::string_view key = pjlKeyText(d.pjlKey);
  if (key.empty()) return;

  // Gutter and creep travel only in the second pass.
  std::int64_t gutterFront = 0, gutterBack = 0, creepFront = 0, creepBack = 0;
  // Outside the second pass all four gutter and creep values stay 0, so they cannot force the
  // values form there.
  if (pass == kPassSecond) {
    const bool equal = record.FrontBackEqual.value() != 0;
    gutterFront = ticketSigned(record.GutterFront, GutterFrontDescriptor);
    // With FrontBackEqual set, the back gutter and creep copy the front ones, and the back fields
    // are not read.
    gutterBack = equal ? gutterFront : ticketSigned(record.GutterBack, GutterBackDescriptor);
    creepFront = ticketSigned(record.CreepFront, CreepFrontDescriptor);
    creepBack = equal ? creepFront : ticketSigned(record.CreepBack, CreepBackDescriptor);
  }

  const std::uint8_t type = record.ImageShiftType.value();
  // Stored type 2, or any nonzero gutter or creep, sends choice 2. For example, type 1 with a
  // front gutter of 3 is still written as choice 2 followed by the values line.
  const bool asValues =
      type == 2 || gutterFront != 0 || gutterBack != 0 || creepFront != 0 || creepBack != 0;
  const std::uint32_t choice = asValues ? 2 : type;
  // A choice past the descriptor's list writes nothing; choiceText's default fallback is not used
  // here.
  if (choice >= d.choiceCount) return;
  const char* shiftText = d.choices[choice].pjlValue;
  if (isEmptyText(shiftText)) return;
  ticket += makePjlSetLine(key, shiftText, kQuoteWhenNeeded);
  // Only the values form is followed by IMAGESHIFTINFO.
  if (!asValues) return;

  const std::int64_t hFront = ticketSigned(record.HorizontalShift, HorizontalShiftDescriptor);
  const std::int64_t vFront = ticketSigned(record.VerticalShift, VerticalShiftDescriptor);
  // Unless ShiftFrontBack is 1, the back side is derived from the front. A front shift of 10
  // across and 5 down gives a back shift of -10 across and 5 down.
  std::int64_t hBack = -hFront;  // the back side mirrors the front horizontally
  std::int64_t vBack = vFront;
  if (record.ShiftFrontBack.value() == 1) {
    hBack = ticketSigned(record.HorizontalShiftBack, HorizontalShiftBackDescriptor);
    vBack = ticketSigned(record.VerticalShiftBack, VerticalShiftBackDescriptor);
  }
  // The order is front horizontal, vertical, gutter, creep, then the same four for the back. The
  // example above, with no gutter or creep, gives "10,5,0,0,-10,5,0,0".
  const std::int64_t values[] = {hFront, vFront, gutterFront, creepFront,
                                 hBack,  vBack,  gutterBack,  creepBack};
  std::string info;
  for (std::int64_t v : values) {
    if (!info.empty()) info += ',';
    info += toDecimalString(v);
  }
  ticket += makePjlSetLine("IMAGESHIFTINFO", info, kQuoteWhenNeeded);
}

void pjlDateStamp(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                  std::uint32_t) {
  const std::string_view key = passKey(DateStampDescriptor, pass);
  const std::uint8_t stamp = record.DateStamp.value();
  // Stamp 0 writes nothing. Any other value indexes the choice list and falls back to the default
  // choice when past it.
  if (key.empty() || stamp == 0) return;
  const char* pages = ticketChoice(DateStampDescriptor, stamp);
  if (isEmptyText(pages)) return;
  // Always quoted, because the value contains a comma.
  ticket += makePjlSetLine(key, std::string("TYPE1,") + pages, kQuoteAlways);
}

void pjlPageNumberingMode(std::string& ticket, const PdCoreData& record, std::uint32_t,
                          std::uint32_t) {
  const std::string_view key = pjlKeyText(PageNumberingModeDescriptor.pjlKey);
  const std::uint8_t mode = record.PageNumberingMode.value();
  // Written in any pass, since the key comes straight from the descriptor; mode 0 writes nothing.
  if (key.empty() || mode == 0) return;
  const char* pages = ticketChoice(PageNumberingModeDescriptor, mode);
  if (isEmptyText(pages)) return;
  std::string value(pages);
  // The start page and the starting number are written unscaled, unlike the values passed through
  // ticketNumber.
  value += ',' + toDecimalString(record.PageNumberingStartPage.value());
  value += ',' + toDecimalString(record.PageNumberingStartingNumber.value());
  ticket += makePjlSetLine(key, value, kQuoteAlways);
}

void pjlSetNumberingMode(std::string& ticket, const PdCoreData& record, std::uint32_t,
                         std::uint32_t) {
  const std::string_view key = pjlKeyText(SetNumberingModeDescriptor.pjlKey);
  const std::uint8_t mode = record.SetNumberingMode.value();
  if (key.empty() || mode == 0) return;
  // The starting number is rescaled through its descriptor before the mode is checked.
  const std::string number =
      ticketNumber(record.SetNumberingStartingNumber, SetNumberingStartingNumberDescriptor);
  const char* pages = ticketChoice(SetNumberingModeDescriptor, mode);
  if (isEmptyText(pages)) return;
  // Modes 1 and 2 write the numbering line. Mode 3 uses the choice text itself as the key. Any
  // other mode writes nothing.
  if (mode == 1 || mode == 2) {
    ticket += makePjlSetLine(key, std::string("1,BLACK,") + pages + "," + number, kQuoteWhenNeeded);
  } else if (mode == 3) {
    // The watermark number has a key of its own: the choice's ticket text.
    ticket += makePjlSetLine(pages, number, kQuoteWhenNeeded);
  }
}

void pjlCopyProtection(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                       std::uint32_t) {
  const std::string_view key = passKey(CopyProtectionDescriptor, pass);
  if (key.empty()) return;
  const std::uint8_t on = record.CopyProtection.value();
  // The choice text is written for every value, including 0. JIMONPATTERN is "FIXED" for any
  // nonzero value and "OFF" otherwise.
  ticket += makePjlSetLineFromText(key, ticketChoice(CopyProtectionDescriptor, on));
  ticket += makePjlSetLine("JIMONPATTERN", on != 0 ? "FIXED" : "OFF", kQuoteWhenNeeded);
}

void pjlBackPattern(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                    std::uint32_t) {
  const std::string_view key = passKey(BackPatternDescriptor, pass);
  if (key.empty()) return;
  // The back pattern choice is read only while CopyProtection is nonzero; otherwise "OFF" is
  // written whatever BackPattern holds.
  ticket += makePjlSetLineFromText(
      key, record.CopyProtection.value() != 0
               ? ticketChoice(BackPatternDescriptor, record.BackPattern.value())
               : "OFF");
}

void pjlPatternIndex(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                     std::uint32_t) {
  const std::string_view key = passKey(PatternIndexDescriptor, pass);
  if (key.empty()) return;
  // As with the back pattern, "0" is written while CopyProtection is zero, whatever PatternIndex
  // holds.
  ticket += makePjlSetLineFromText(
      key, record.CopyProtection.value() != 0
               ? ticketChoice(PatternIndexDescriptor, record.PatternIndex.value())
               : "0");
}

}  // namespace trovix
