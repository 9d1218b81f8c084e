// Page-range blobs: decode one list after another until the bytes run out,
// then the operations on the lists, and the round trip of what was decoded.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "settings/page_ranges.h"

using namespace trovix;

// The first two input bytes give the shift amount for the shift calls; the rest is the blob, read
// as consecutive lists.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzz::InputCursor in(data, size);
  const std::uint16_t shift = in.word();
  const std::uint8_t* blob = in.rest();
  const std::uint64_t blobSize = in.restSize();

  std::uint64_t cursor = 0;
  // Each call must move the cursor forward (checked below), otherwise this loop would never end.
  while (cursor < blobSize) {
    const std::uint64_t before = cursor;
    PageRangeList ranges;
    const bool whole = decodePageRanges(blob, blobSize, cursor, ranges);
    fuzz::require(cursor > before, "decodePageRanges advances");
    // A list whose length runs past the blob leaves the cursor beyond blobSize, which makes the
    // decode false and ends the loop.
    fuzz::require(whole == (cursor <= blobSize), "decodePageRanges result is the cursor check");
    for (const PageRange& r : ranges) {
      fuzz::require(isValidPage(r.first) && isValidPage(r.last) && r.first <= r.last,
                    "decoded ranges are valid");
    }

    // What was decoded encodes and decodes to the same list.
    std::uint64_t needed = 0;
    // Measuring with no buffer succeeds only for a list that needs zero bytes; otherwise it
    // reports the size in needed.
    fuzz::require(encodePageRanges(ranges, nullptr, 0, needed) == (needed == 0),
                  "measuring encode reports only the fit");
    std::vector<std::uint8_t> encoded(static_cast<std::size_t>(needed));
    std::uint64_t written = 0;
    fuzz::require(encodePageRanges(ranges, encoded.data(), encoded.size(), written),
                  "encode fits the measured size");
    fuzz::require(written == needed, "encode writes the measured size");
    std::uint64_t readBack = 0;
    PageRangeList again;
    fuzz::require(decodePageRanges(encoded.data(), encoded.size(), readBack, again),
                  "re-encoded ranges decode");
    // The decoder must consume exactly the bytes the encoder wrote.
    fuzz::require(readBack == written, "re-encoded ranges read to their end");
    fuzz::require(pageRangesIdentical(ranges, again), "page range round trip");

    // The list operations.
    PageRangeList copy = ranges;
    normalizePageRanges(copy);
    for (std::size_t i = 1; i < copy.size(); ++i) {
      // Neighbouring ranges may neither overlap nor touch. For example, 1-3 and 4-6 fail the
      // check, since 3 + 1 is not below 4.
      fuzz::require(copy[i - 1].last + 1 < copy[i].first, "normalised ranges are apart");
    }
    fuzz::require(pageRangesEqual(ranges, copy, true), "normalising keeps the pages");
    (void)pageRangesToText(ranges);
    (void)pageRangesToText(copy, " to ", "; ");
    PageRangeList up = ranges;
    // The shift is arbitrary, so shifting reaches the page bounds; the results are only read, not
    // checked.
    shiftPageRangesUp(up, shift);
    PageRangeList down = ranges;
    shiftPageRangesDown(down, shift);
    for (const PageRange& r : up) (void)pageRangeToText(r);
    for (const PageRange& r : down) (void)shiftedPageRange(r, shift);
  }

  // Text read with a fallback, wherever the cursor stands.
  for (std::uint64_t at = 0; at <= blobSize + 1; at += 1 + blobSize / 8) {
    // The step 1 + blobSize/8 gives about nine starting points. For example, a 16-byte blob uses
    // 0, 3, 6, 9, 12 and 15.
    std::uint64_t c = at;
    (void)readBlobString(blob, blobSize, c, "fallback");
    // The cursor ends inside the blob, or stays where it was when it started past the end.
    fuzz::require(c <= blobSize || c == at, "readBlobString stops at the end");
  }
  return 0;
}
