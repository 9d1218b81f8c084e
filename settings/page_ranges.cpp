/*
 * Reads and writes big-endian integers and NUL-terminated strings at a moving cursor in a byte
 * blob, and on top of that encodes and decodes page range lists as flagged 16-bit words. Every
 * primitive advances the cursor even when it cannot touch the buffer, so encoders run with a null
 * buffer to measure, and callers judge truncation by comparing the cursor with the size. The range
 * helpers then sort and merge lists, compare them, render them as text and shift their bounds by
 * an offset.
 */
#include "settings/page_ranges.h"

#include <algorithm>

#include "util/conversions.h"

namespace trovix {

// ---- Blob cursor primitives -------------------------------------------------

std::uint8_t readBlobU8(const std::uint8_t* buffer, std::uint64_t size, std::uint64_t& cursor) {
  std::uint8_t value = 0;
  // The value stays 0 when the buffer is null or blobHas refuses the byte, yet the cursor still
  // moves on.
  if (buffer != nullptr && blobHas(size, cursor, 1)) value = buffer[cursor];
  cursor += 1;
  return value;
}

std::uint16_t readBlobU16(const std::uint8_t* buffer, std::uint64_t size, std::uint64_t& cursor) {
  std::uint16_t value = 0;
  if (buffer != nullptr && blobHas(size, cursor, 2)) {
    // High byte first: bytes 0x01 0x02 give 0x0102, which is 258.
    value = static_cast<std::uint16_t>((buffer[cursor] << 8) | buffer[cursor + 1]);
  }
  cursor += 2;
  return value;
}

std::uint32_t readBlobU32(const std::uint8_t* buffer, std::uint64_t size, std::uint64_t& cursor) {
  std::uint32_t value = 0;
  if (buffer != nullptr && blobHas(size, cursor, 4)) {
    for (int i = 0; i < 4; ++i) value = (value << 8) | buffer[cursor + i];
  }
  cursor += 4;
  return value;
}

void writeBlobU16(std::uint8_t* buffer, std::uint64_t size, std::uint64_t& cursor,
                  std::uint16_t value) {
  // Without a buffer or room nothing is stored, but the cursor still grows, which is how encoders
  // measure the size they need.
  if (buffer != nullptr && blobHas(size, cursor, 2)) {
    buffer[cursor] = static_cast<std::uint8_t>(value >> 8);
    buffer[cursor + 1] = static_cast<std::uint8_t>(value & 0xFF);
  }
  cursor += 2;
}

void writeBlobU32(std::uint8_t* buffer, std::uint64_t size, std::uint64_t& cursor,
                  std::uint32_t value) {
  if (buffer != nullptr && blobHas(size, cursor, 4)) {
    for (int i = 0; i < 4; ++i) {
      buffer[cursor + i] = static_cast<std::uint8_t>(value >> (24 - 8 * i));
    }
  }
  cursor += 4;
}

std::string readBlobString(const std::uint8_t* buffer, std::uint64_t size, std::uint64_t& cursor,
                           const std::string& fallback) {
  // With no bytes left the fallback comes back and the cursor is unchanged.
  if (buffer == nullptr || cursor >= size) return fallback;
  const std::uint64_t start = cursor;
  while (cursor < size && buffer[cursor] != 0) ++cursor;
  // A missing terminator leaves the cursor at size, so every later read of the same blob yields 0
  // or the fallback.
  if (cursor >= size) return fallback;  // no terminator inside the buffer
  std::string text(reinterpret_cast<const char*>(buffer + start), cursor - start);
  ++cursor;  // past the NUL
  return text;
}

// ---- Page ranges ------------------------------------------------------------

namespace {

PageRange ordered(const PageRange& r) {
  return r.first <= r.last ? r : PageRange{r.last, r.first};
}

// A bound as it goes into a flagged blob word. Bounds above 0x3FFF would spill
// into the flag bits and desynchronise every later word; such bounds are
// invalid pages anyway, so they are written as 0x3FFF, which every reader
// drops just the same.
std::uint16_t blobBound(std::uint16_t bound) {
  return std::min<std::uint16_t>(bound, 0x3FFF);
}

}  // namespace

// The copy is built completely before it is assigned, so copying a list onto itself still works.
void PageRangeList::copyOrdered(const PageRangeList& other) {
  std::vector<PageRange> copy;
  copy.reserve(other.ranges_.size());
  for (const PageRange& r : other.ranges_) copy.push_back(ordered(r));
  ranges_ = std::move(copy);
}

bool encodePageRanges(const PageRangeList& ranges, std::uint8_t* buffer, std::uint64_t size,
                      std::uint64_t& cursor) {
  // Ranges beyond kMaxBlobRanges are not written.
  const std::size_t count = std::min(ranges.size(), kMaxBlobRanges);
  // A lone range takes the compact form with no count word: one word for a single page, two for a
  // span.
  if (count == 1) {
    const PageRange& r = ranges[0];
    if (r.first == r.last) {
      writeBlobU16(buffer, size, cursor,
                   static_cast<std::uint16_t>(kCompactFlag | kSinglePageFlag | blobBound(r.first)));
    } else {
      writeBlobU16(buffer, size, cursor,
                   static_cast<std::uint16_t>(kCompactFlag | blobBound(r.first)));
      writeBlobU16(buffer, size, cursor, blobBound(r.last));
    }
    return cursor <= size;
  }
  // Otherwise a count word comes first, then one flagged word per single page or two words per
  // span; an empty list writes just a count of 0.
  writeBlobU16(buffer, size, cursor, static_cast<std::uint16_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    const PageRange& r = ranges[i];
    if (r.first == r.last) {
      writeBlobU16(buffer, size, cursor,
                   static_cast<std::uint16_t>(kSinglePageFlag | blobBound(r.first)));
    } else {
      writeBlobU16(buffer, size, cursor, blobBound(r.first));
      writeBlobU16(buffer, size, cursor, blobBound(r.last));
    }
  }
  return cursor <= size;
}

bool decodePageRanges(const std::uint8_t* buffer, std::uint64_t size, std::uint64_t& cursor,
                      PageRangeList& out) {
  // This first word chooses the form: compact single page, compact span, or counted list.
  const std::uint16_t word = readBlobU16(buffer, size, cursor);
  const bool compact = (word & kCompactFlag) != 0;
  const bool single = (word & kSinglePageFlag) != 0;
  if (compact && single) {
    const auto page = static_cast<std::uint16_t>(word & 0x3FFF);
    if (isValidPage(page)) out.push_back({page, page});
    return cursor <= size;
  }
  if (compact) {
    // When the compact word was the last of the blob, no range is added.
    if (cursor >= size) return cursor <= size;
    const auto first = static_cast<std::uint16_t>(word & 0x7FFF);
    const std::uint16_t last = readBlobU16(buffer, size, cursor);
    if (cursor <= size && isValidPage(first) && isValidPage(last) && first <= last) {
      out.push_back({first, last});
    }
    return cursor <= size;
  }
  const std::uint32_t count = word;
  // The loop also stops once the cursor reaches the size, so an overstated count cannot run reads
  // past the data.
  for (std::uint32_t i = 0; i < count && cursor < size; ++i) {
    const std::uint16_t x = readBlobU16(buffer, size, cursor);
    std::uint16_t first = x;
    std::uint16_t last = x;
    if (x & kSinglePageFlag) {
      first = last = static_cast<std::uint16_t>(x & ~kSinglePageFlag);
    } else {
      last = readBlobU16(buffer, size, cursor);
    }
    // Reversed or invalid ranges are dropped here rather than reordered, and a span cut off by the
    // end of the blob adds nothing and makes the result false.
    if (cursor <= size && first <= last && isValidPage(first) && isValidPage(last)) {
      out.push_back({first, last});
    }
  }
  return cursor <= size;
}

bool pageRangeLess(const PageRange& a, const PageRange& b) {
  // Comparing the ordered forms sorts a reversed range by its lower bound.
  const PageRange x = ordered(a);
  const PageRange y = ordered(b);
  if (x.first != y.first) return x.first < y.first;
  return x.last < y.last;
}

void normalizePageRanges(PageRangeList& ranges) {
  if (ranges.empty()) return;
  for (PageRange& r : ranges) r = ordered(r);
  std::stable_sort(ranges.begin(), ranges.end(), pageRangeLess);
  // One sweep over the sorted list: a range that shares a page with, or
  // directly follows, the current one extends it. Merging every overlapping
  // pair until none is left and then joining touching neighbours gives the
  // same list: each result is the union of one connected group of ranges,
  // and the groups keep their sorted order.
  std::size_t kept = 0;
  for (std::size_t i = 1; i < ranges.size(); ++i) {
    PageRange& current = ranges[kept];
    const PageRange& next = ranges[i];
    // The 32-bit widening keeps last + 1 from wrapping at 0xFFFF; for example [1,3], [4,6], [9,9]
    // become [1,6] and [9,9].
    if (static_cast<std::uint32_t>(next.first) <= static_cast<std::uint32_t>(current.last) + 1) {
      current.last = std::max(current.last, next.last);
    } else {
      ranges[++kept] = next;
    }
  }
  // Everything after the last kept range is a leftover of the sweep.
  ranges.erase(ranges.begin() + static_cast<std::ptrdiff_t>(kept + 1), ranges.end());
}

std::string pageRangeToText(const PageRange& range, const char* separator) {
  // An invalid bound gives empty text, which pageRangesToText skips.
  if (!isValidPage(range.first) || !isValidPage(range.last)) return std::string();
  const PageRange r = ordered(range);
  std::string text = toDecimalString(static_cast<std::uint32_t>(r.first));
  if (r.first != r.last) {
    // A null separator puts the two numbers directly next to each other.
    if (separator != nullptr) text += separator;
    text += toDecimalString(static_cast<std::uint32_t>(r.last));
  }
  return text;
}

std::string pageRangesToText(const PageRangeList& ranges, const char* rangeSeparator,
                             const char* listSeparator) {
  std::string text;
  bool any = false;
  for (const PageRange& r : ranges) {
    const std::string one = pageRangeToText(r, rangeSeparator);
    if (one.empty()) continue;
    // The list separator goes only between non-empty items, so skipped ranges leave no doubled
    // separators.
    if (any && listSeparator != nullptr) text += listSeparator;
    text += one;
    any = true;
  }
  return text;
}

bool pageRangesIdentical(const PageRangeList& a, const PageRangeList& b) {
  // Order matters: the same ranges in a different order are not identical.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

bool pageRangesEqual(const PageRangeList& a, const PageRangeList& b, bool normalise) {
  if (!normalise) return pageRangesIdentical(a, b);
  // The copies keep the callers' lists unchanged.
  PageRangeList x = a;
  PageRangeList y = b;
  normalizePageRanges(x);
  normalizePageRanges(y);
  return pageRangesIdentical(x, y);
}

namespace {

std::uint16_t boundUp(std::uint16_t bound, std::uint16_t offset) {
  if (bound == 0) return offset;
  const std::uint32_t sum = static_cast<std::uint32_t>(bound) + offset;
  // A sum above 0xFFFF becomes 0: 0xFFF0 plus 0x20 gives 0.
  return sum > 0xFFFF ? 0 : static_cast<std::uint16_t>(sum);
}

std::uint16_t boundDown(std::uint16_t bound, std::uint16_t offset) {
  if (bound == 0) return offset;
  // An offset larger than the bound gives 0; for example 3 down by 5 is 0.
  return offset > bound ? 0 : static_cast<std::uint16_t>(bound - offset);
}

}  // namespace

void shiftPageRangeUp(PageRange& range, std::uint16_t offset) {
  // A zero offset leaves the range exactly as it is, bound 0 included.
  if (offset == 0) return;
  range.first = boundUp(range.first, offset);
  range.last = boundUp(range.last, offset);
}

void shiftPageRangeDown(PageRange& range, std::uint16_t offset) {
  if (offset == 0) return;
  range.first = boundDown(range.first, offset);
  range.last = boundDown(range.last, offset);
}

PageRangeList& shiftPageRangesUp(PageRangeList& ranges, std::uint16_t offset) {
  for (PageRange& r : ranges) shiftPageRangeUp(r, offset);
  return ranges;
}

PageRangeList& shiftPageRangesDown(PageRangeList& ranges, std::uint16_t offset) {
  for (PageRange& r : ranges) shiftPageRangeDown(r, offset);
  return ranges;
}

PageRange shiftedPageRange(const PageRange& range, std::uint16_t offset) {
  // Ordering before and after the shift keeps first at or below last, even when an overflowing
  // bound has turned into 0.
  PageRange r = ordered(range);
  shiftPageRangeUp(r, offset);
  return ordered(r);
}

}  // namespace trovix
