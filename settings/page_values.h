// The page value list: values assigned to sets of pages, as the record keeps
// the page-specific forms (form number -> pages). Stored as a blob: a count
// word, then per entry a u32 value and one page-range blob; bytes after the
// last entry are zero.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "settings/page_ranges.h"

namespace trovix {

// Value of an entry that carries none; readers skip such entries.
inline constexpr std::uint32_t kNoPageValue = 0xFFFFFFFFu;
// Largest blob the codec handles.
inline constexpr std::uint64_t kMaxPageValueBlob = 65535;

struct PageValueEntry {
  std::uint32_t value = kNoPageValue;
  PageRangeList pages;
};
using PageValueList = std::vector<PageValueEntry>;

// Replaces `out` with the entries of the blob. False for a size below 2 or
// above 65535 (empty list) and for a truncated blob, whose entries keep what
// could be read.
[[nodiscard]] bool decodePageValueList(const std::uint8_t* blob, std::uint64_t size,
                                       PageValueList& out);

// Zero-fills the blob and writes the list into it. False when the size is
// above 65535 or the list does not fit; then `firstNotWritten` (when given)
// is the index of the first entry that was not written completely, else
// entries.size(). Without a blob the call only tells whether the list fits.
[[nodiscard]] bool encodePageValueList(const PageValueList& entries, std::uint8_t* blob,
                                       std::uint64_t size, std::size_t* firstNotWritten = nullptr);

// The first two bytes of a blob as a big-endian number (the entry count of a
// page value blob); 0 for a null blob.
std::uint16_t readBigEndianU16(const std::uint8_t* blob);

}  // namespace trovix
