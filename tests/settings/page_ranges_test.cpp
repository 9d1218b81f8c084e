/*
 * Tests the page-range blob encoder and decoder, list normalisation, text rendering, ordering and
 * equality, page shifting, and the low-level blob cursor readers. Two helpers sit under most
 * checks: show() prints a list exactly as stored, and encode() measures a list before writing it.
 * referenceNormalise is a deliberately simple restarting merge. A seeded random test compares
 * normalizePageRanges against it. A large-list test pushes several thousand ranges through decode,
 * normalise and text in one go.
 */
#include "settings/page_ranges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace trovix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Prints each range as "{first,last}" in stored order and with bounds as stored, so comparisons
// also catch reordering or unswapped bounds; an empty list gives "".
std::string show(const PageRangeList& list) {
  std::string s;
  for (const PageRange& r : list) {
    s += "{" + std::to_string(r.first) + "," + std::to_string(r.last) + "}";
  }
  return s;
}

// The first call, with a null buffer and an unlimited size, only advances the cursor to give the
// needed length. The second call writes into a buffer of exactly that size and must end at the
// same cursor.
Bytes encode(const PageRangeList& list) {
  std::uint64_t need = 0;
  EXPECT_TRUE(encodePageRanges(list, nullptr, UINT64_MAX, need));
  Bytes out(need);
  std::uint64_t cursor = 0;
  EXPECT_TRUE(encodePageRanges(list, out.data(), out.size(), cursor));
  EXPECT_EQ(cursor, need);
  return out;
}

// Each case checks the exact bytes, then decodes them back: the decoder must consume every byte
// and rebuild the same list.
TEST(PageRangeBlob, EncodesAndDecodesEachForm) {
  struct Case {
    const char* name;
    PageRangeList list;
    Bytes bytes;
  };
  const Case kCases[] = {
      {"single page", {{5, 5}}, {0xC0, 0x05}},
      {"single range", {{3, 7}}, {0x80, 0x03, 0x00, 0x07}},
      {"list", {{1, 1}, {3, 4}}, {0x00, 0x02, 0x40, 0x01, 0x00, 0x03, 0x00, 0x04}},
      {"empty", {}, {0x00, 0x00}},
      {"last valid page", {{9999, 9999}}, {0xE7, 0x0F}},
      {"list of singles", {{2, 2}, {9, 9}, {4, 4}}, {0x00, 0x03, 0x40, 0x02, 0x40, 0x09, 0x40, 0x04}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(encode(c.list), c.bytes);
    PageRangeList back;
    std::uint64_t cursor = 0;
    EXPECT_TRUE(decodePageRanges(c.bytes.data(), c.bytes.size(), cursor, back));
    EXPECT_EQ(cursor, c.bytes.size());
    EXPECT_EQ(show(back), show(c.list));
  }
}

// A null buffer with size 0 does not fit, so the result is false. The cursor still advances to the
// full length of 8, so callers learn the size they need.
TEST(PageRangeBlob, MeasuresWithoutBufferAndWritesOnlyWhatFits) {
  const PageRangeList list = {{1, 1}, {3, 4}};
  std::uint64_t cursor = 0;
  EXPECT_FALSE(encodePageRanges(list, nullptr, 0, cursor));
  EXPECT_EQ(cursor, 8u);

  // A buffer one byte short keeps its guard byte and reports false.
  Bytes small = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
  cursor = 0;
  // Only 7 of the 8 bytes fit, and the last two-byte word would cross the limit. The encoder
  // writes none of that word, so bytes 6 and 7 keep their 0xAA.
  EXPECT_FALSE(encodePageRanges(list, small.data(), 7, cursor));
  EXPECT_EQ(small, (Bytes{0x00, 0x02, 0x40, 0x01, 0x00, 0x03, 0xAA, 0xAA}));

  // Encoding starts at the cursor.
  Bytes two(4, 0);
  // Writing starts at offset 2, leaving the first two bytes untouched.
  cursor = 2;
  EXPECT_TRUE(encodePageRanges({{5, 5}}, two.data(), two.size(), cursor));
  EXPECT_EQ(two, (Bytes{0, 0, 0xC0, 0x05}));
}

TEST(PageRangeBlob, EncoderKeepsWordsInStepForOutOfRangeBounds) {
  // A bound that would run into the flag bits must not shift later words.
  const PageRangeList list = {{40000, 40001}, {7, 7}};
  // Decoding drops the out-of-range first entry but must still find {7,7}, which shows the second
  // entry's words were written at the right offset.
  const Bytes bytes = encode(list);
  PageRangeList back;
  std::uint64_t cursor = 0;
  EXPECT_TRUE(decodePageRanges(bytes.data(), bytes.size(), cursor, back));
  EXPECT_EQ(show(back), "{7,7}");
}

TEST(PageRangeBlob, DecoderDropsInvalidRangesAndReportsTruncation) {
  struct Case {
    const char* name;
    Bytes bytes;
    bool result;
    const char* ranges;
  };
  const Case kCases[] = {
      {"reversed single range", {0x80, 0x07, 0x00, 0x03}, true, ""},
      {"count beyond the entries present", {0x00, 0x03, 0x40, 0x05}, true, "{5,5}"},
      {"second word of entry missing", {0x00, 0x02, 0x00, 0x05}, false, ""},
      {"single range cut after first word", {0x80, 0x03}, true, ""},
      {"single range cut inside last word", {0x80, 0x03, 0x00}, false, ""},
      {"page 0", {0xC0, 0x00}, true, ""},
      {"page 10000", {0xE7, 0x10}, true, ""},
      {"range ending at 10000", {0x80, 0x01, 0x27, 0x10}, true, ""},
      {"list entry with compact flag", {0x00, 0x02, 0x80, 0x01, 0x00, 0x02, 0x40, 0x09}, true,
       "{9,9}"},
      {"list entry reversed then valid", {0x00, 0x02, 0x00, 0x09, 0x00, 0x02, 0x00, 0x03, 0x00, 0x04},
       true, "{3,4}"},
      {"count with single-page flag reads as count",
       {0x40, 0x01, 0x40, 0x02, 0x40, 0x03}, true, "{2,2}{3,3}"},
      {"empty buffer", {}, false, ""},
      {"one byte", {0x00}, false, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Every case starts from {1,2}, so the expected text is always that prefix plus whatever the
    // case appends. Ranges that fail validation are dropped; the boolean follows each case's own
    // expectation.
    PageRangeList out = {{1, 2}};  // appended to, not cleared
    std::uint64_t cursor = 0;
    EXPECT_EQ(decodePageRanges(c.bytes.data(), c.bytes.size(), cursor, out), c.result);
    EXPECT_EQ(show(out), std::string("{1,2}") + c.ranges);
  }
}

TEST(PageRangeBlob, DecoderWithNullBufferReadsZeros) {
  PageRangeList out;
  std::uint64_t cursor = 0;
  // With a null buffer every read yields zero. Only one two-byte word is consumed and it produces
  // no ranges, so the cursor ends at 2 although the size is 10.
  EXPECT_TRUE(decodePageRanges(nullptr, 10, cursor, out));
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(cursor, 2u);
}

// Normalising orders each range's bounds, sorts, merges overlaps and joins neighbours where last +
// 1 equals the next first. So {1,3}{4,6}{7,9} becomes {1,9}, while {1,3}{5,6} stays apart because
// page 4 is missing.
TEST(PageRangeList, NormaliseSortsMergesAndJoins) {
  struct Case {
    PageRangeList in;
    const char* out;
  };
  const Case kCases[] = {
      {{{9, 12}, {1, 3}, {4, 4}, {2, 6}}, "{1,6}{9,12}"},
      {{{5, 3}}, "{3,5}"},
      {{}, ""},
      {{{1, 3}, {4, 6}, {7, 9}}, "{1,9}"},
      {{{1, 3}, {5, 6}}, "{1,3}{5,6}"},
      {{{10, 20}, {12, 13}, {2, 2}, {2, 2}}, "{2,2}{10,20}"},
      {{{8, 9}, {1, 2}, {2, 8}}, "{1,9}"},
      {{{65534, 65535}, {65535, 65535}, {1, 1}}, "{1,1}{65534,65535}"},
      {{{0, 2}, {3, 3}}, "{0,3}"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(show(c.in));
    PageRangeList list = c.in;
    normalizePageRanges(list);
    EXPECT_EQ(show(list), c.out);
  }
}

// Copy construction and copy assignment order each range's bounds ({7,3} becomes {3,7}) but keep
// the list order. A move keeps the stored values untouched.
TEST(PageRangeList, CopyOrdersBoundsMoveKeepsThem) {
  PageRangeList list;
  list.push_back({7, 3});
  list.push_back({1, 2});
  const PageRangeList copy = list;
  EXPECT_EQ(show(copy), "{3,7}{1,2}");
  PageRangeList assigned;
  assigned = list;
  EXPECT_EQ(show(assigned), "{3,7}{1,2}");
  const PageRangeList moved = std::move(list);
  EXPECT_EQ(show(moved), "{7,3}{1,2}");
}

TEST(PageRangeList, TextForms) {
  // Bounds are printed in ascending order. A range touching 0 or 10000 renders as "", and list
  // text skips such ranges with no stray separator.
  EXPECT_EQ(pageRangeToText({7, 3}), "3-7");
  EXPECT_EQ(pageRangeToText({3, 7}, " to "), "3 to 7");
  EXPECT_EQ(pageRangeToText({5, 5}), "5");
  EXPECT_EQ(pageRangeToText({0, 5}), "");
  EXPECT_EQ(pageRangeToText({10000, 10000}), "");
  EXPECT_EQ(pageRangesToText({{1, 3}, {0, 4}, {5, 5}, {12, 9}}), "1-3,5,9-12");
  EXPECT_EQ(pageRangesToText({{1, 3}, {5, 5}}, ":", " "), "1:3 5");
  EXPECT_EQ(pageRangesToText({}), "");
}

TEST(PageRangeList, OrderAndEquality) {
  EXPECT_TRUE(pageRangeLess({1, 5}, {2, 2}));
  EXPECT_TRUE(pageRangeLess({2, 3}, {2, 4}));
  EXPECT_FALSE(pageRangeLess({2, 4}, {2, 4}));
  // Comparison is by first bound, then last, after ordering the bounds, so {5,1} is read as {1,5}.
  EXPECT_TRUE(pageRangeLess({5, 1}, {2, 2}));  // bounds taken in order

  const PageRangeList a = {{1, 3}, {4, 4}};
  const PageRangeList b = {{1, 4}};
  EXPECT_FALSE(pageRangesIdentical(a, b));
  // Only with the flag set do {1,3}{4,4} and {1,4} compare equal. pageRangesIdentical demands the
  // same ranges in the same order.
  EXPECT_FALSE(pageRangesEqual(a, b, false));
  EXPECT_TRUE(pageRangesEqual(a, b, true));
  EXPECT_TRUE(pageRangesIdentical(a, a));
  EXPECT_FALSE(pageRangesIdentical(a, {{1, 3}}));
}

TEST(PageRangeList, ShiftsNeverWrap) {
  struct Case {
    const char* name;
    PageRange in;
    bool up;
    std::uint16_t offset;
    PageRange out;
  };
  const Case kCases[] = {
      {"up past 65535", {65535, 65535}, true, 1, {0, 0}},
      {"up", {3, 7}, true, 2, {5, 9}},
      {"up from 0", {0, 4}, true, 3, {3, 7}},
      {"up by 0", {0, 4}, true, 0, {0, 4}},
      {"down to 0", {1, 3}, false, 1, {0, 2}},
      {"down from 0 takes the offset", {0, 2}, false, 1, {1, 1}},
      {"down by more than the bound", {2, 9}, false, 5, {0, 4}},
      {"down by 0", {1, 3}, false, 0, {1, 3}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PageRange r = c.in;
    if (c.up) {
      shiftPageRangeUp(r, c.offset);
    } else {
      shiftPageRangeDown(r, c.offset);
    }
    EXPECT_EQ(r, c.out);
  }
  // The list shifts return the list, so they chain: {1,2}{5,5} up 10 gives {11,12}{15,15}, then
  // down 3 gives {8,9}{12,12}.
  PageRangeList list = {{1, 2}, {5, 5}};
  EXPECT_EQ(show(shiftPageRangesDown(shiftPageRangesUp(list, 10), 3)), "{8,9}{12,12}");
  // The returned copy has its bounds ordered first: {7,3} becomes {3,7}, then shifts by 2 to
  // {5,9}.
  EXPECT_EQ(shiftedPageRange({7, 3}, 2), (PageRange{5, 9}));
  EXPECT_EQ(shiftedPageRange({65530, 65534}, 3), (PageRange{0, 65533}));
}

TEST(BlobCursor, ReadBlobString) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::uint64_t start;
    const char* text;
    std::uint64_t end;
  };
  const Case kCases[] = {
      {"terminated", {0x41, 0x42, 0x00, 0x43}, 0, "AB", 3},
      {"empty text", {0x00, 0x43}, 0, "", 1},
      {"no terminator", {0x41, 0x42}, 0, "fallback", 2},
      {"cursor at the end", {0x41, 0x00}, 2, "fallback", 2},
      {"cursor past the end", {0x41, 0x00}, 9, "fallback", 9},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::uint64_t cursor = c.start;
    // Reads bytes up to a zero byte and moves the cursor past it. With no terminator the fallback
    // is returned and the cursor moves to the end. A cursor at or past the end returns the
    // fallback and leaves the cursor where it is.
    EXPECT_EQ(readBlobString(c.bytes.data(), c.bytes.size(), cursor, "fallback"), c.text);
    EXPECT_EQ(cursor, c.end);
  }
}

TEST(BlobCursor, ReadsPastTheEndYieldZeroAndAdvance) {
  const Bytes b = {0x12, 0x34, 0x56};
  std::uint64_t cursor = 0;
  // Values are read big-endian: 0x12 0x34 gives 0x1234.
  EXPECT_EQ(readBlobU16(b.data(), b.size(), cursor), 0x1234);
  // Only one byte remains at cursor 2, so the read yields 0. The cursor still advances by the full
  // width, to 4, past the size of 3.
  EXPECT_EQ(readBlobU16(b.data(), b.size(), cursor), 0);
  EXPECT_EQ(cursor, 4u);
  cursor = 0;
  EXPECT_EQ(readBlobU32(b.data(), b.size(), cursor), 0u);
  EXPECT_EQ(cursor, 4u);
  cursor = 2;
  EXPECT_EQ(readBlobU8(b.data(), b.size(), cursor), 0x56);
  EXPECT_EQ(readBlobU8(b.data(), b.size(), cursor), 0);
  EXPECT_EQ(cursor, 4u);
}

// The restart-from-the-front merge, written out literally, as the reference
// the one-pass normalisation must match.
PageRangeList referenceNormalise(PageRangeList list) {
  // Bounds are ordered and the ranges stable-sorted, matching what the fast version is given.
  std::vector<PageRange> v;
  for (PageRange r : list) {
    if (r.first > r.last) std::swap(r.first, r.last);
    v.push_back(r);
  }
  std::stable_sort(v.begin(), v.end(), pageRangeLess);
  bool changed = true;
  // After each merge the scan restarts from the front. The overlap test is inclusive, so ranges
  // sharing one page merge here.
  while (changed) {
    changed = false;
    for (std::size_t a = 0; a < v.size() && !changed; ++a) {
      for (std::size_t b = a + 1; b < v.size(); ++b) {
        if (v[a].first <= v[b].last && v[b].first <= v[a].last) {
          v[a] = {std::min(v[a].first, v[b].first), std::max(v[a].last, v[b].last)};
          v.erase(v.begin() + static_cast<std::ptrdiff_t>(b));
          changed = true;
          break;
        }
      }
    }
  }
  // Joins neighbours only after all overlaps are gone. last + 1 is computed in int, so a last of
  // 65535 gives 65536 and never wraps to 0.
  for (std::size_t i = 0; i + 1 < v.size();) {
    if (v[i].last + 1 == v[i + 1].first) {
      v[i].last = v[i + 1].last;
      v.erase(v.begin() + static_cast<std::ptrdiff_t>(i + 1));
    } else {
      ++i;
    }
  }
  PageRangeList out;
  for (const PageRange& r : v) out.push_back(r);
  return out;
}

TEST(PageRangeList, NormaliseMatchesTheRestartingMerge) {
  std::uint32_t seed = 12345;
  // This linear congruential generator with a fixed seed makes all 500 rounds repeat exactly on
  // every run.
  auto next = [&seed](std::uint32_t mod) {
    seed = seed * 1103515245u + 12345u;
    return static_cast<std::uint16_t>((seed >> 8) % mod);
  };
  for (int round = 0; round < 500; ++round) {
    PageRangeList list;
    // Each list has 0 to 11 ranges. Bounds fall in 0–39, possibly reversed, so overlaps,
    // duplicates and adjacent ranges are frequent.
    const int n = next(12);
    for (int i = 0; i < n; ++i) {
      list.push_back({next(40), next(40)});
    }
    SCOPED_TRACE(show(list));
    PageRangeList fast = list;
    normalizePageRanges(fast);
    EXPECT_EQ(show(fast), show(referenceNormalise(list)));
  }
}

// Thousands of ranges through decode, normalise and text in one pass each.
// Sorting is what brings the overlapping ranges together, the worst case for
// a merge that restarts after every change.
TEST(PageRangeList, LargeBlobsAreHandledInOnePass) {
  PageRangeList list;
  // These are descending pairs {9000,9001} down to {2,3}. After {2,3}, p becomes 0 and the loop
  // stops.
  for (std::uint16_t p = 9000; p >= 2; p -= 2) list.push_back({p, static_cast<std::uint16_t>(p + 1)});
  // These are singles 1, 4, 7 … 9988, which together with the pairs give 4500 + 3330 ranges. Page
  // 1 adjoins {2,3}, so everything up to 9001 joins into one range, and only the singles from 9004
  // on stay apart.
  for (std::uint16_t p = 1; p <= 9990; p += 3) list.push_back({p, p});
  ASSERT_GT(list.size(), 7000u);
  const Bytes bytes = encode(list);
  PageRangeList decoded;
  std::uint64_t cursor = 0;
  ASSERT_TRUE(decodePageRanges(bytes.data(), bytes.size(), cursor, decoded));
  // Decoding keeps the input order and the stored bounds exactly; nothing is normalised on the way
  // in.
  EXPECT_TRUE(pageRangesIdentical(decoded, list));
  normalizePageRanges(decoded);
  std::string expected = "1-9001";
  for (int p = 9004; p <= 9990; p += 3) expected += "," + std::to_string(p);
  EXPECT_EQ(pageRangesToText(decoded), expected);
}

}  // namespace
}  // namespace trovix
