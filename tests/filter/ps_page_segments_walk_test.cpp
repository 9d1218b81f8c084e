// The page segment builder keys its segments by first page so that every cut
// and replacement is a logarithmic step. This suite checks it against a plain
// transcription of the segment walk (a vector walked from its front, split
// and patched in place) on many generated records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <sstream>
#include <utility>

#include "filter/ps_page_segments.h"
#include "ps_test_support.h"
#include "settings/page_exceptions.h"
#include "settings/page_ranges.h"

namespace trovix {
namespace {

using test::defaultRecord;

// --- The walk, step by step on a vector.

void putInOrder(PpsSegment& s) {
  // Reversed bounds are swapped in place, so every comparison that follows sees first <= last. The
  // walk does this on each segment as it touches it.
  if (s.firstPage > s.lastPage) std::swap(s.firstPage, s.lastPage);
}

// The segment at pos is cut into first to page-1 and page to last, and both keep kind and duplex.
// This happens only when page lies after first and no later than last; for example, 3-9 at page 9
// gives 3-8 and 9-9. Returning pos keeps the caller on the lower half.
std::size_t walkSplit(PpsSegmentList& list, std::size_t pos, std::uint64_t page) {
  if (pos == list.size()) return pos;
  putInOrder(list[pos]);
  const PpsSegment s = list[pos];
  if (s.firstPage < page && page <= s.lastPage) {
    list[pos].lastPage = page - 1;
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(pos) + 1,
                PpsSegment{s.kind, page, s.lastPage, s.duplex});
  }
  return pos;
}

// Installs a kind-0 segment lo to hi with duplex d, scanning from the front. For example, 5-8 on
// body 1-9999 trims the body to 9-9999, inserts 1-4 before it, then inserts 5-8 between them.
void walkReplace(PpsSegmentList& list, std::uint64_t a, std::uint64_t b, std::uint8_t d) {
  const std::uint64_t lo = std::min(a, b), hi = std::max(a, b);
  const PpsSegment n{0, lo, hi, d};
  std::size_t i = 0;
  while (i < list.size()) {
    putInOrder(list[i]);
    const PpsSegment s = list[i];
    const auto at = [&](std::size_t k) { return list.begin() + static_cast<std::ptrdiff_t>(k); };
    // A segment starting after hi is passed over without inserting n before it. When hi falls in a
    // gap, n is therefore appended at the end, after that segment.
    if (s.firstPage > hi) {
      ++i;
    } else if (hi < s.lastPage) {
      list[i].firstPage = hi + 1;
      if (s.firstPage < lo) {
        list.insert(at(i), PpsSegment{s.kind, s.firstPage, lo - 1, s.duplex});
        ++i;
      }
      list.insert(at(i), n);
      return;
    } else if (hi == s.lastPage) {
      if (s.firstPage < lo) {
        list[i].lastPage = lo - 1;
        list.insert(at(i + 1), n);
      } else {
        list[i] = n;
      }
      return;
    } else if (s.lastPage < lo) {
      ++i;
    } else if (s.firstPage < lo) {
      list[i].lastPage = lo - 1;
      ++i;
    } else {
      // This segment lies wholly inside lo to hi. It is erased and i stays put, since the next
      // segment moves into slot i.
      list.erase(at(i));
    }
  }
  // Reached only when no segment ends at or after hi.
  list.push_back(n);
}

// Only two-sided kind-0 segments are cut. Pages run from b down to a, and each page inside a
// segment ends it. A page at an odd offset from the segment's first page is cut off alone, so each
// blank sheet falls on a fresh sheet.
void walkBlankSheets(PpsSegmentList& list, std::uint64_t a, std::uint64_t b) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    putInOrder(list[i]);
    if (list[i].duplex == 0 || list[i].kind != 0) continue;
    for (std::uint64_t p = b;; --p) {
      if (list[i].firstPage <= p && p < list[i].lastPage) {
        i = walkSplit(list, i, p + 1);
        if ((p - list[i].firstPage) % 2 == 1) i = walkSplit(list, i, p);
      }
      // The loop stops when p equals a rather than testing p >= a, because p is unsigned and a can
      // be 0.
      if (p == a) break;
    }
  }
}

// Starts from one kind-1 body segment, 1-9999, with the record's duplex. It cuts that segment at
// every chapter page, then applies the exceptions in list order. Kinds 1 and 2 are blank sheets.
// Kind 3 applies on a two-sided body or with a tray, kind 4 on a one-sided body or with a tray,
// and kind 0 and unknown kinds only with a tray.
PpsSegmentList walkSegments(const PdCoreData& record, std::uint32_t mode) {
  const bool d = record.Duplex == 1;
  PpsSegmentList list{{1, 1, 9999, static_cast<std::uint8_t>(d ? 1 : 0)}};
  if (record.ChapterMode != 0) {
    PageRangeList chapters;
    std::uint64_t cursor = 0;
    (void)decodePageRanges(record.ChapterPages.data, sizeof(record.ChapterPages.data), cursor,
                           chapters);
    for (const PageRange& r : chapters) {
      if (r.first > r.last) continue;
      for (std::uint64_t p = r.first; p <= r.last; ++p) {
        // Page 0 lies outside the body and is skipped.
        if (p == 0) continue;
        // A linear search finds the segment holding p. Page 1, or a page that already starts a
        // segment, is not cut.
        for (std::size_t i = 0; i < list.size(); ++i) {
          if (list[i].firstPage <= p && p <= list[i].lastPage) {
            walkSplit(list, i, p);
            break;
          }
        }
      }
    }
  }
  PageExceptionList exceptions;
  buildPageExceptionList(record, exceptions, 1, mode);
  for (const PageException& e : exceptions) {
    if (e.pages.empty()) continue;
    const bool tray = e.trayCode != 0;
    bool blank = false, used = false;
    std::uint8_t dup = 0;
    switch (e.kind) {
      case 1:
      case 2:
        blank = used = true;
        break;
      case 3:
        used = tray || d;
        dup = 0;
        break;
      case 4:
        used = !d || tray;
        dup = 1;
        break;
      case 0:
        used = tray;
        dup = d ? 1 : 0;
        break;
      default:
        used = tray;
        dup = 0;
        break;
    }
    if (!used) continue;
    for (const PageRange& r : e.pages) {
      // A reversed range is put in order before use.
      const std::uint64_t lo = std::min(r.first, r.last), hi = std::max(r.first, r.last);
      if (blank) {
        walkBlankSheets(list, lo, hi);
      } else {
        walkReplace(list, lo, hi, dup);
      }
    }
  }
  return list;
}

// --- Generated records.

std::string describe(const PpsSegmentList& list) {
  std::ostringstream out;
  for (const PpsSegment& s : list) {
    out << "{" << int(s.kind) << " " << s.firstPage << "-" << s.lastPage << " " << int(s.duplex)
        << "} ";
  }
  return out.str();
}

bool sameSegments(const PpsSegmentList& a, const PpsSegmentList& b) {
  // The four-iterator std::equal also returns false when the lengths differ.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const auto& x, const auto& y) {
    return x.kind == y.kind && x.firstPage == y.firstPage && x.lastPage == y.lastPage &&
           x.duplex == y.duplex;
  });
}

bool ascending(const PpsSegmentList& list) {
  for (std::size_t i = 1; i < list.size(); ++i) {
    // Order is strict, so each segment must end before the next begins. Gaps between segments are
    // allowed.
    if (list[i - 1].lastPage >= list[i].firstPage) return false;
  }
  return true;
}

class RecordMaker {
 public:
  // A fixed seed makes the record sequence repeat, so a failing record index can be reproduced.
  explicit RecordMaker(std::uint32_t seed) : rng_(seed) {}

  PdCoreData make(bool highPages) {
    PdCoreData record = defaultRecord();
    record.Collate = 0;
    record.Fold = 0;
    record.Layout = pick(3) == 0 ? 6 : 0;  // tab sheets only survive a plain layout
    record.Duplex = static_cast<std::uint8_t>(pick(2));
    if (pick(2) == 0) {
      PageRangeList chapters;
      // Up to three chapter ranges. ChapterMode is set only when they encode into the blob.
      for (unsigned n = pick(4); n > 0; --n) chapters.push_back(range(highPages));
      std::memset(record.ChapterPages.data, 0, sizeof(record.ChapterPages.data));
      std::uint64_t cursor = 0;
      if (encodePageRanges(chapters, record.ChapterPages.data, sizeof(record.ChapterPages.data),
                           cursor)) {
        record.ChapterMode = 1;
      }
    }
    PageExceptionList entries;
    for (unsigned n = 1 + pick(6); n > 0; --n) {
      PageException e;
      // Kinds run from 0 to 7 and include some that the walk handles as its default case.
      e.kind = static_cast<std::uint8_t>(pick(8));
      // Tray 0 comes up one time in three directly and again as one of four values otherwise, so
      // half the entries have no tray.
      e.trayCode = static_cast<std::uint8_t>(pick(3) == 0 ? 0 : pick(4));
      if (isTabKind(e.kind)) {
        e.stockFlag = static_cast<std::uint8_t>(pick(2));
        e.insertMode = static_cast<std::uint8_t>(pick(3));
        e.insertedTabs.resize(pick(3));
      }
      for (unsigned r = 1 + pick(3); r > 0; --r) e.pages.push_back(range(highPages));
      entries.push_back(std::move(e));
    }
    std::uint64_t cursor = 0;
    std::memset(record.PageSpecificTrays.data, 0, sizeof(record.PageSpecificTrays.data));
    EXPECT_TRUE(encodePageExceptions(entries, record.PageSpecificTrays.data,
                                     sizeof(record.PageSpecificTrays.data), cursor));
    return record;
  }

 private:
  unsigned pick(unsigned n) { return std::uniform_int_distribution<unsigned>(0, n - 1)(rng_); }
  PageRange range(bool highPages) {
    // With highPages, first runs from 9975 to 10004 while last is capped at 9999. A first of 10002
    // therefore gives the reversed range 10002 to 9999. One range in eight is also reversed on
    // purpose.
    const unsigned base = highPages ? 9975 : 1;
    const auto first = static_cast<std::uint16_t>(base + pick(30));
    const auto last = static_cast<std::uint16_t>(std::min(9999u, first + pick(12)));
    return pick(8) == 0 ? PageRange{last, first} : PageRange{first, last};
  }
  std::mt19937 rng_;
};

TEST(PpsSegmentWalk, KeyedBuilderGivesTheWalksSegments) {
  RecordMaker maker(20240611);
  for (int i = 0; i < 3000; ++i) {
    const PdCoreData record = maker.make(false);
    const PpsSegmentList walked = walkSegments(record, 0);
    const PpsSegmentList built = buildPpsSegments(record, 0);
    // ASSERT stops at the first mismatch and prints both lists with the record index.
    ASSERT_TRUE(sameSegments(built, walked))
        << "record " << i << "\n built:  " << describe(built) << "\n walked: " << describe(walked);
  }
}

// Pages near the end of the body, moved past 9999 by inserted tab sheets. The
// walk appends a range that ends in a gap above the body after every later
// segment, out of page order; the builder keeps the page order. Wherever the
// walk's list stays in page order the two agree.
TEST(PpsSegmentWalk, PagesPastTheBodyAgreeWhereTheWalkKeepsPageOrder) {
  RecordMaker maker(7);
  int unordered = 0;
  for (int i = 0; i < 3000; ++i) {
    const PdCoreData record = maker.make(true);
    const PpsSegmentList walked = walkSegments(record, 0);
    const PpsSegmentList built = buildPpsSegments(record, 0);
    // The builder's list must be in page order for every record. A walk list out of order is
    // counted and not compared.
    ASSERT_TRUE(ascending(built)) << "record " << i << ": " << describe(built);
    if (!ascending(walked)) {
      ++unordered;
      continue;
    }
    ASSERT_TRUE(sameSegments(built, walked))
        << "record " << i << "\n built:  " << describe(built) << "\n walked: " << describe(walked);
  }
  // The number of skipped records is stored as a test property in the report.
  RecordProperty("walk_out_of_order", unordered);
}

}  // namespace
}  // namespace trovix
