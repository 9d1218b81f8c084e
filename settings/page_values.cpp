#include "settings/page_values.h"

#include <cstring>

namespace trovix {

bool decodePageValueList(const std::uint8_t* blob, std::uint64_t size, PageValueList& out) {
  out.clear();
  if (size > kMaxPageValueBlob || size < 2) return false;
  std::uint64_t cursor = 0;
  const std::uint16_t count = readBlobU16(blob, size, cursor);
  if (count == 0 || size < 3) return true;
  for (std::uint32_t i = 0; i < count && cursor < size; ++i) {
    PageValueEntry& entry = out.emplace_back();
    const bool whole = blobHas(size, cursor, 4);
    const std::uint32_t value = readBlobU32(blob, size, cursor);
    entry.value = whole ? value : kNoPageValue;
    // A truncated entry keeps what could be read; the result below says so.
    (void)decodePageRanges(blob, size, cursor, entry.pages);
  }
  return cursor <= size;
}

bool encodePageValueList(const PageValueList& entries, std::uint8_t* blob, std::uint64_t size,
                         std::size_t* firstNotWritten) {
  if (firstNotWritten != nullptr) *firstNotWritten = 0;
  if (blob != nullptr) std::memset(blob, 0, static_cast<std::size_t>(size));
  if (size > kMaxPageValueBlob) return false;
  std::uint64_t cursor = 0;
  const std::size_t count = entries.size();
  const auto countWord = static_cast<std::uint16_t>(count > 0xFFFF ? 0xFFFF : count);
  writeBlobU16(size >= 2 ? blob : nullptr, size, cursor, countWord);
  if (entries.empty() || size < 3) return cursor <= size && entries.empty();
  std::size_t written = 0;
  for (const PageValueEntry& entry : entries) {
    if (cursor >= size) break;
    writeBlobU32(blob, size, cursor, entry.value);
    // Overflow shows in the cursor, checked below.
    (void)encodePageRanges(entry.pages, blob, size, cursor);
    if (cursor > size) break;
    ++written;
  }
  if (firstNotWritten != nullptr) *firstNotWritten = written;
  // Every entry must have been written: a list that fills the blob exactly
  // before its last entry would otherwise pass as complete.
  return cursor <= size && written == count;
}

std::uint16_t readBigEndianU16(const std::uint8_t* blob) {
  if (blob == nullptr) return 0;
  return static_cast<std::uint16_t>((blob[0] << 8) | blob[1]);
}

}  // namespace trovix
