// The page data block: page size (micrometres, and points for a custom size),
// orientation, N-up and booklet blank insertion, stored in the feature
// dictionary and followed by a guarded call of the printer's N-up procedure.
// Written once in the setup block and again at the start of every page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "settings/record.h"

namespace trovix {

// One run of pages of the page segment array.
struct PpsSegment {
  std::uint8_t kind = 1;  // 1 body, 0 exception
  std::uint64_t firstPage = 1;
  std::uint64_t lastPage = 1;
  std::uint8_t duplex = 0;  // 1 two-sided
};
using PpsSegmentList = std::vector<PpsSegment>;

// The block's lines; the dictionary creation line comes first only when
// `creationFlag` is still clear (the flag belongs to the enclosing block).
std::string buildPageDataCode(bool& creationFlag, const PdCoreData& record);

// Cuts the segment at `position` so that `page` begins a segment of its own:
// the segment keeps firstPage..page-1 and firstPage page..lastPage follows it.
// The segment's bounds are put in order first. Nothing is cut when the page
// is not inside firstPage+1..lastPage. Positions are indexes; `list.size()`
// stands for the end and is returned unchanged. Returns the position of the
// (possibly shortened) segment.
std::size_t splitPpsSegment(PpsSegmentList& list, std::size_t position, std::uint64_t page);

}  // namespace trovix
