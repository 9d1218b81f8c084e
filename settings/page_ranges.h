// Page ranges: the value type that every page-set setting of the record uses
// (chapter starts, page-specific trays and forms), its lists, and the compact
// big-endian blob form the record stores them in.
//
// Also the blob cursor convention that every record blob codec shares: a codec
// works on (buffer, size, cursor). A read past the end yields 0 and still
// advances the cursor; a write stores only what fits (nothing without a
// buffer) and always advances. A codec's result is "cursor not past size", so
// an encoder without a buffer measures the size it needs and a decoder
// reports a truncated blob. Nothing is ever read or written outside the
// buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace trovix {

// ---- Blob cursor primitives -------------------------------------------------

// True when `count` bytes at `cursor` lie wholly inside a buffer of `size`.
inline bool blobHas(std::uint64_t size, std::uint64_t cursor, std::uint64_t count) {
  return cursor <= size && size - cursor >= count;
}

std::uint8_t readBlobU8(const std::uint8_t* buffer, std::uint64_t size, std::uint64_t& cursor);
std::uint16_t readBlobU16(const std::uint8_t* buffer, std::uint64_t size, std::uint64_t& cursor);
std::uint32_t readBlobU32(const std::uint8_t* buffer, std::uint64_t size, std::uint64_t& cursor);
void writeBlobU16(std::uint8_t* buffer, std::uint64_t size, std::uint64_t& cursor,
                  std::uint16_t value);
void writeBlobU32(std::uint8_t* buffer, std::uint64_t size, std::uint64_t& cursor,
                  std::uint32_t value);

// Reads a NUL-terminated text at the cursor and moves the cursor past it and
// its NUL. When the buffer ends first (or the cursor already stands at or past
// the end) the result is `fallback`; the cursor then stops at the end.
std::string readBlobString(const std::uint8_t* buffer, std::uint64_t size, std::uint64_t& cursor,
                           const std::string& fallback);

// ---- Page ranges ------------------------------------------------------------

inline constexpr std::uint16_t kFirstPage = 1;
inline constexpr std::uint16_t kLastPage = 9999;
// Flag bits of a page-range blob word; no page number from 1 to 9999 uses them.
inline constexpr std::uint16_t kSinglePageFlag = 0x4000;
inline constexpr std::uint16_t kCompactFlag = 0x8000;
// Most ranges a list blob can count.
inline constexpr std::size_t kMaxBlobRanges = 0x7FFF;

// Pages `first` to `last`, counted from 1. Valid pages are 1 to 9999; a bound
// of 0 only arises from a shift.
struct PageRange {
  std::uint16_t first = 0;
  std::uint16_t last = 0;

  friend bool operator==(const PageRange&, const PageRange&) = default;
};

inline bool isValidPage(std::uint32_t page) { return page >= kFirstPage && page <= kLastPage; }

// An ordered list of page ranges, in insertion order. Copying a list puts the
// bounds of every range of the copy in ascending order (the source order of
// the ranges is kept); moving keeps the ranges as they are.
class PageRangeList {
 public:
  using value_type = PageRange;
  using iterator = std::vector<PageRange>::iterator;
  using const_iterator = std::vector<PageRange>::const_iterator;

  PageRangeList() = default;
  PageRangeList(std::initializer_list<PageRange> ranges) : ranges_(ranges) {}
  PageRangeList(const PageRangeList& other) { copyOrdered(other); }
  PageRangeList(PageRangeList&&) noexcept = default;
  PageRangeList& operator=(const PageRangeList& other) {
    if (this != &other) copyOrdered(other);
    return *this;
  }
  PageRangeList& operator=(PageRangeList&&) noexcept = default;

  std::size_t size() const { return ranges_.size(); }
  bool empty() const { return ranges_.empty(); }
  void clear() { ranges_.clear(); }
  void reserve(std::size_t n) { ranges_.reserve(n); }
  void push_back(const PageRange& range) { ranges_.push_back(range); }
  PageRange& operator[](std::size_t i) { return ranges_[i]; }
  const PageRange& operator[](std::size_t i) const { return ranges_[i]; }
  PageRange& front() { return ranges_.front(); }
  const PageRange& front() const { return ranges_.front(); }
  PageRange& back() { return ranges_.back(); }
  const PageRange& back() const { return ranges_.back(); }
  iterator begin() { return ranges_.begin(); }
  iterator end() { return ranges_.end(); }
  const_iterator begin() const { return ranges_.begin(); }
  const_iterator end() const { return ranges_.end(); }
  iterator erase(const_iterator first, const_iterator last) { return ranges_.erase(first, last); }
  // Appends the ranges of `other` as they are.
  void append(const PageRangeList& other) {
    ranges_.insert(ranges_.end(), other.ranges_.begin(), other.ranges_.end());
  }

 private:
  void copyOrdered(const PageRangeList& other);
  std::vector<PageRange> ranges_;
};

// Writes the list as one page-range blob at the cursor. Ranges are written as
// they are (callers normalise first); only the first 32767 are written.
[[nodiscard]] bool encodePageRanges(const PageRangeList& ranges, std::uint8_t* buffer,
                                    std::uint64_t size, std::uint64_t& cursor);

// Reads one page-range blob at the cursor and appends its valid ranges to
// `out` (not cleared). Ranges outside 1 to 9999 or in the wrong order are
// dropped silently; false only for a truncated blob.
[[nodiscard]] bool decodePageRanges(const std::uint8_t* buffer, std::uint64_t size,
                                    std::uint64_t& cursor, PageRangeList& out);

// Sorts the list, orders every range's bounds and merges ranges that share or
// touch pages, in place. O(n log n).
void normalizePageRanges(PageRangeList& ranges);

// Sort order: bounds taken in ascending order, by first page, then last page.
bool pageRangeLess(const PageRange& a, const PageRange& b);

// "7" for a single page, "3-7" for {3, 7} and {7, 3}; "" when a bound is
// outside 1 to 9999.
std::string pageRangeToText(const PageRange& range, const char* separator = "-");
// The ranges in list order, invalid ones skipped, e.g. "1-3,5,9-12".
std::string pageRangesToText(const PageRangeList& ranges, const char* rangeSeparator = "-",
                             const char* listSeparator = ",");

// Same ranges, pairwise, in the same order.
bool pageRangesIdentical(const PageRangeList& a, const PageRangeList& b);
// With `normalise`, compares normalised copies; without, as pageRangesIdentical.
bool pageRangesEqual(const PageRangeList& a, const PageRangeList& b, bool normalise);

// Shifts. A bound that is not 0 moves by the offset and becomes 0 when it
// would leave 1 to 65535; a bound of 0 becomes the offset (in both
// directions). Offset 0 changes nothing.
void shiftPageRangeUp(PageRange& range, std::uint16_t offset);
void shiftPageRangeDown(PageRange& range, std::uint16_t offset);
PageRangeList& shiftPageRangesUp(PageRangeList& ranges, std::uint16_t offset);
PageRangeList& shiftPageRangesDown(PageRangeList& ranges, std::uint16_t offset);
// An ordered copy of `range` shifted up, returned with its bounds ordered.
PageRange shiftedPageRange(const PageRange& range, std::uint16_t offset);

}  // namespace trovix
