/*
 * Decodes the relay-server blob of the settings record into typed entries, and turns entry values
 * into job-ticket text. decodeRelayServers walks the blob with one cursor, reading a type byte, an
 * id text and then the value that its type selects. readBlobText and readBlobDateTime move that
 * same cursor forward. Reads past the end give empty or zero values instead of stopping, so a
 * short blob still yields entries.
 */
#include "settings/relay_entries.h"

#include "settings/page_ranges.h"
#include "util/conversions.h"

namespace trovix {

namespace {

// Type of an entry whose type byte lies beyond the blob: a plain text.
constexpr std::uint8_t kTypeBeyondBlob = 5;

}  // namespace

template <std::size_t N>
void readBlobText(char (&dest)[N], const std::uint8_t* blob, std::uint64_t size,
                  std::uint64_t& cursor) {
  // The text is read into a std::string first, then cut to fit dest by copyUtf8Bounded.
  const std::string text = readBlobString(blob, size, cursor, std::string());
  copyUtf8Bounded(dest, text.c_str(), N);
}
// There is one instantiation per array size in RelayEntry: 129 for text, 17 for id and selection,
// 121 for otherText.
template void readBlobText<129>(char (&)[129], const std::uint8_t*, std::uint64_t,
                                std::uint64_t&);
template void readBlobText<17>(char (&)[17], const std::uint8_t*, std::uint64_t, std::uint64_t&);
template void readBlobText<121>(char (&)[121], const std::uint8_t*, std::uint64_t,
                                std::uint64_t&);

void readBlobDateTime(DateTimeValue& dest, const std::uint8_t* blob, std::uint64_t size,
                      std::uint64_t& cursor) {
  dest.year = readBlobU16(blob, size, cursor);
  dest.month = readBlobU8(blob, size, cursor);
  dest.day = readBlobU8(blob, size, cursor);
  dest.hour = readBlobU8(blob, size, cursor);
  dest.minute = readBlobU8(blob, size, cursor);
  // The zone bytes are read unsigned, and the cast makes a byte of 0xFB read as -5.
  dest.zoneHours = static_cast<std::int8_t>(readBlobU8(blob, size, cursor));
  dest.zoneMinutes = static_cast<std::int8_t>(readBlobU8(blob, size, cursor));
}

const char* relayEntryTextValue(const RelayEntry& entry) {
  switch (entry.type) {
    case kRelayText:
      return entry.text;
    case kRelaySelection:
      return entry.selection;
    case kRelayNumber:
    case kRelayOnOff:
    case kRelayDateTime:
      return nullptr;
    default:
      return entry.otherText;
  }
}

bool decodeRelayServers(const std::uint8_t* blob, std::uint64_t size,
                        std::vector<RelayEntry>& out) {
  out.clear();
  // A size below 2 cannot hold the u16 count.
  if (size > kMaxRelayBlob || size < 2) return false;
  std::uint64_t cursor = 0;
  const std::uint16_t count = readBlobU16(blob, size, cursor);
  if (count > kMaxRelayEntries) return false;
  // A blob of exactly two bytes with a nonzero count returns true with no entries.
  if (count == 0 || size < 3) return true;
  for (std::uint32_t i = 0; i < count && cursor < size; ++i) {
    RelayEntry entry;
    // A missing type byte gives type 5, which falls to the default branch and reads a plain text.
    entry.type = blobHas(size, cursor, 1) ? readBlobU8(blob, size, cursor) : kTypeBeyondBlob;
    readBlobText(entry.id, blob, size, cursor);
    switch (entry.type) {
      case kRelayText:
        readBlobText(entry.text, blob, size, cursor);
        break;
      case kRelayNumber:
        entry.number = readBlobU32(blob, size, cursor);
        break;
      case kRelayOnOff: {
        // A missing byte reads as on.
        const bool present = blobHas(size, cursor, 1);
        const std::uint8_t byte = readBlobU8(blob, size, cursor);
        entry.on = !present || byte != 0;
        break;
      }
      case kRelayDateTime:
        readBlobDateTime(entry.dateTime, blob, size, cursor);
        break;
      case kRelaySelection:
        readBlobText(entry.selection, blob, size, cursor);
        break;
      default:
        readBlobText(entry.otherText, blob, size, cursor);
        break;
    }
    out.push_back(entry);
  }
  // Entries read so far stay in out even when this returns false.
  return cursor <= size;
}

std::string toText(const char* text) { return text != nullptr ? std::string(text) : std::string(); }

std::string toText(std::uint32_t number) {
  // The number is shown signed, so 4294967295 becomes "-1".
  return toDecimalString(static_cast<std::int32_t>(number));
}

std::string toText(bool on) { return on ? "true" : "false"; }

std::string relayEntryToText(const DateTimeValue& value) {
  std::string text = toDecimalString(static_cast<std::uint32_t>(value.year));
  for (const std::uint32_t part : {std::uint32_t{value.month}, std::uint32_t{value.day},
                                   std::uint32_t{value.hour}, std::uint32_t{value.minute}}) {
    text += ',';
    text += toDecimalString(part);
  }
  text += ',';
  text += toDecimalString(static_cast<std::int32_t>(value.zoneHours));
  text += ',';
  text += toDecimalString(static_cast<std::int32_t>(value.zoneMinutes));
  return text;
}

}  // namespace trovix
