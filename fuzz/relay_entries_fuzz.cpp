// Relay-server entry blobs: decoding and the job-ticket texts of the values.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "settings/relay_entries.h"

using namespace trovix;

// The decode result is ignored; whatever entries it left are checked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<RelayEntry> entries;
  (void)decodeRelayServers(data, size, entries);
  // Even a failed or partial decode leaves at most kMaxRelayEntries entries.
  fuzz::require(entries.size() <= kMaxRelayEntries, "at most six relay entries");
  for (const RelayEntry& e : entries) {
    // Each fixed-size field must hold a NUL within its bounds, so the toText calls below stay
    // inside it.
    fuzz::require(std::memchr(e.id, 0, sizeof e.id) != nullptr, "entry id terminated");
    fuzz::require(std::memchr(e.text, 0, sizeof e.text) != nullptr, "entry text terminated");
    fuzz::require(std::memchr(e.selection, 0, sizeof e.selection) != nullptr,
                  "entry selection terminated");
    fuzz::require(std::memchr(e.otherText, 0, sizeof e.otherText) != nullptr,
                  "entry other text terminated");
    (void)toText(e.id);
    // A null text value is skipped, not formatted.
    if (const char* text = relayEntryTextValue(e)) (void)toText(text);
    (void)toText(e.number);
    (void)toText(e.on);
    (void)relayEntryToText(e.dateTime);
  }

  // The single-value readers at every cursor position, including past the end.
  for (std::uint64_t at = 0; at <= size + 2; at += 1 + size / 16) {
    // Positions step by 1 + size/16 and reach two bytes past the end.
    std::uint64_t c = at;
    // The two buffer sizes try readBlobText with a short and a long target; both must come back
    // terminated.
    char small[17];
    readBlobText(small, data, size, c);
    fuzz::require(std::memchr(small, 0, sizeof small) != nullptr, "short text terminated");
    // Each reader starts again from the same position.
    c = at;
    char large[129];
    readBlobText(large, data, size, c);
    fuzz::require(std::memchr(large, 0, sizeof large) != nullptr, "long text terminated");
    c = at;
    DateTimeValue when;
    readBlobDateTime(when, data, size, c);
  }
  return 0;
}
