// Relay-server entries: the typed items (text, number, on/off, date and time,
// selection) that the job ticket carries for user authentication through a
// relay server. The settings user interface fills the record's blob; this
// side only decodes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace trovix {

// Value kinds. Every other type is a text of up to 120 bytes.
enum RelayEntryType : std::uint32_t {
  kRelayText = 1,       // text of up to 128 bytes
  kRelayNumber = 2,     // u32, shown signed
  kRelayOnOff = 3,      // bool
  kRelayDateTime = 4,   // DateTimeValue
  kRelaySelection = 6,  // text of up to 16 bytes
};

inline constexpr std::size_t kMaxRelayEntries = 6;
inline constexpr std::uint64_t kMaxRelayBlob = 65535;

struct DateTimeValue {
  std::uint16_t year = 0;
  std::uint8_t month = 0;
  std::uint8_t day = 0;
  std::uint8_t hour = 0;
  std::uint8_t minute = 0;
  std::int8_t zoneHours = 0;
  std::int8_t zoneMinutes = 0;
};

// One decoded item. Only the value member of its type is meaningful.
struct RelayEntry {
  std::uint32_t type = 0;
  char id[17] = {};
  char text[129] = {};       // type 1
  char selection[17] = {};   // type 6
  char otherText[121] = {};  // every type without a value of its own
  std::uint32_t number = 0;  // type 2
  bool on = false;           // type 3
  DateTimeValue dateTime;    // type 4
};

// The text value of a text-typed entry (types 1, 6 and the others); null for
// types 2, 3 and 4.
const char* relayEntryTextValue(const RelayEntry& entry);

// Replaces `out` with at most six entries of the blob. False (and no entries)
// for a size below 2 or above 65535 or a count above 6; false with the
// entries read for a truncated blob, whose missing fields take their defaults
// (texts empty, numbers and dates 0, on/off true).
[[nodiscard]] bool decodeRelayServers(const std::uint8_t* blob, std::uint64_t size,
                                      std::vector<RelayEntry>& out);

// Reads one NUL-terminated text at the cursor into `dest`, at most N-1 bytes
// and never cut inside a UTF-8 character; empty when the blob ends first.
template <std::size_t N>
void readBlobText(char (&dest)[N], const std::uint8_t* blob, std::uint64_t size,
                  std::uint64_t& cursor);
extern template void readBlobText<129>(char (&)[129], const std::uint8_t*, std::uint64_t,
                                       std::uint64_t&);
extern template void readBlobText<17>(char (&)[17], const std::uint8_t*, std::uint64_t,
                                      std::uint64_t&);
extern template void readBlobText<121>(char (&)[121], const std::uint8_t*, std::uint64_t,
                                       std::uint64_t&);

// Reads the 8 bytes of a date and time (u16 year, then month, day, hour,
// minute and the signed time-zone hours and minutes); 0 beyond the blob.
void readBlobDateTime(DateTimeValue& dest, const std::uint8_t* blob, std::uint64_t size,
                      std::uint64_t& cursor);

// Job-ticket texts of the values.
std::string toText(const char* text);     // the text itself ("" for null)
std::string toText(std::uint32_t number);  // taken as signed 32-bit
std::string toText(bool on);               // "true" / "false"
// "2014,3,7,9,30,-5,0": year, month, day, hour, minute, zone hours, zone minutes.
std::string relayEntryToText(const DateTimeValue& value);

}  // namespace trovix
