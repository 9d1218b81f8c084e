/*
 * Writes the job-ticket line of each feature whose output comes from its descriptor alone. Every
 * function first asks pjlKeyForPass for the key and returns without writing when it is empty;
 * otherwise it appends one PJL SET line built from the stored value. Choices use the job-ticket
 * column of the choice table. Numbers go through ticketNumberText, which rescales them from the
 * storage scale to the job-ticket unit, and text is always quoted. The four slot-media functions
 * share appendSlotMediaLine and ignore their copies-flag argument.
 */
#include "jobticket/generic_members.h"

#include "jobticket/pjl_line.h"
#include "jobticket/ticket_words.h"
#include "settings/trays.h"
#include "util/conversions.h"

namespace trovix {
namespace {

// NameOf maps the slot's MediaTuple to the text written. The key is checked first, so getSlotMedia
// is not called when no line would be written.
template <typename NameOf>
void appendSlotMediaLine(std::string& ticket, const FeatureDescriptor& descriptor,
                         const PdCoreData& record, std::uint32_t pass, NameOf nameOf) {
  const std::string_view key = pjlKeyForPass(descriptor, pass);
  if (key.empty()) return;
  const MediaTuple media =
      getSlotMedia(static_cast<std::int32_t>(record.InputSlot.value()), record);
  ticket += makePjlSetLine(key, nameOf(media), kQuoteWhenNeeded);
}

// Turns an unsigned media part into the signed code that the name functions are called with.
std::int32_t asCode(std::uint32_t v) { return static_cast<std::int32_t>(v); }

}  // namespace

void appendChoiceMemberLine(std::string& ticket, const EnumFeatureDescriptor& descriptor,
                            std::uint64_t stored, std::uint32_t pass) {
  const std::string_view key = pjlKeyForPass(descriptor, pass);
  if (key.empty()) return;
  // Uses makePjlSetLineFromText with the choice's job-ticket text rather than makePjlSetLine with
  // a quoting rule, as the other members here do.
  ticket += makePjlSetLineFromText(key, choiceText(descriptor, stored, kPjlColumn).text);
}

std::string ticketNumberText(const IntFeatureDescriptor& descriptor, std::uint32_t stored) {
  // The scaled value is 64 bits wide; only its low 32 bits are written.
  const std::uint64_t n = toOutputScale(stored, descriptor.storageScale, descriptor.pjlUnit);
  return toDecimalString(static_cast<std::uint32_t>(n));
}

std::string ticketNumberText(const SignedIntFeatureDescriptor& descriptor, std::int32_t stored) {
  const std::int64_t n = toOutputScale(stored, descriptor.storageScale, descriptor.pjlUnit);
  // The int64 is first narrowed through uint32 and then read back as int32, so the low 32 bits are
  // kept as a signed number: -5 becomes 4294967291 and then -5 again.
  return toDecimalString(static_cast<std::int32_t>(static_cast<std::uint32_t>(n)));
}

void appendNumberMemberLine(std::string& ticket, const IntFeatureDescriptor& descriptor,
                            std::uint32_t stored, std::uint32_t pass) {
  const std::string_view key = pjlKeyForPass(descriptor, pass);
  if (key.empty()) return;
  ticket += makePjlSetLine(key, ticketNumberText(descriptor, stored), kQuoteWhenNeeded);
}

void appendNumberMemberLine(std::string& ticket, const SignedIntFeatureDescriptor& descriptor,
                            std::int32_t stored, std::uint32_t pass) {
  const std::string_view key = pjlKeyForPass(descriptor, pass);
  if (key.empty()) return;
  ticket += makePjlSetLine(key, ticketNumberText(descriptor, stored), kQuoteWhenNeeded);
}

void appendTextMemberLine(std::string& ticket, const StringFeatureDescriptor& descriptor,
                          std::string_view text, std::uint32_t pass) {
  const std::string_view key = pjlKeyForPass(descriptor, pass);
  if (key.empty()) return;
  ticket += makePjlSetLine(key, text, kQuoteAlways);
}

void pjlMediaTypeAuto(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                      std::uint32_t) {
  appendSlotMediaLine(ticket, MediaTypeAutoDescriptor, record, pass,
                      [](const MediaTuple& m) { return mediaTypeName(asCode(m.type)); });
}
void pjlMediaWeightAuto(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                        std::uint32_t) {
  appendSlotMediaLine(ticket, MediaWeightAutoDescriptor, record, pass,
                      [](const MediaTuple& m) { return mediaWeightName(asCode(m.weight)); });
}
void pjlMediaColorAuto(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                       std::uint32_t) {
  appendSlotMediaLine(ticket, MediaColorAutoDescriptor, record, pass,
                      [](const MediaTuple& m) { return mediaColorName(asCode(m.colour)); });
}
void pjlMediaPrepunchedAuto(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                            std::uint32_t) {
  appendSlotMediaLine(ticket, MediaPrepunchedAutoDescriptor, record, pass, [](const MediaTuple& m) {
    return mediaPrepunchedName(asCode(m.prepunched));
  });
}

}  // namespace trovix
