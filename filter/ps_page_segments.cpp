#include "filter/ps_page_segments.h"

#include <algorithm>
#include <bitset>
#include <map>
#include <set>
#include <utility>

#include "settings/page_exceptions.h"
#include "settings/page_ranges.h"
#include "util/conversions.h"

namespace trovix {

namespace {

constexpr std::uint64_t kLastBodyPage = 9999;

// The segment list while it is being shaped. Segments are keyed by their
// first page, so finding the segment of a page, cutting it and replacing a
// run of segments cost a logarithmic step each, whatever number of pages and
// ranges the record describes. The segments never overlap, so the key order
// is the page order.
class SegmentTable {
 public:
  struct Rest {
    std::uint8_t kind;
    std::uint64_t lastPage;
    std::uint8_t duplex;
  };

  explicit SegmentTable(const PpsSegment& body) {
    add(body.firstPage, {body.kind, body.lastPage, body.duplex});
  }

  // Cuts the segment holding `page` so that the page begins a segment.
  void cutAt(std::uint64_t page) {
    auto it = segments_.upper_bound(page);
    if (it == segments_.begin()) return;
    --it;
    const std::uint64_t first = it->first;
    const Rest rest = it->second;
    if (!(first < page && page <= rest.lastPage)) return;
    update(it, page - 1);
    add(page, rest);
  }

  // Puts a new exception segment over lo..hi; the segments it covers are
  // removed and those it overlaps keep their pages outside it.
  void replace(std::uint64_t lo, std::uint64_t hi, std::uint8_t duplex) {
    auto it = segments_.upper_bound(lo);
    if (it != segments_.begin()) {
      auto before = std::prev(it);
      if (before->second.lastPage >= lo) it = before;
    }
    while (it != segments_.end() && it->first <= hi) {
      const std::uint64_t first = it->first;
      const Rest rest = it->second;
      it = remove(it);
      if (first < lo) add(first, {rest.kind, lo - 1, rest.duplex});
      if (rest.lastPage > hi) add(hi + 1, rest);
    }
    add(lo, {0, hi, duplex});
  }

  // Every page p of a..b that lies before the last page of a two-sided
  // exception segment becomes the last page of a segment; when p lies an odd
  // number of pages after the segment's first page it becomes a one-page
  // segment. Only segments that still span such a page are visited, so
  // repeated ranges cost nothing once their pages are cut.
  void cutForBlankSheets(std::uint64_t a, std::uint64_t b) {
    auto c = cuttable_.upper_bound(b);
    std::vector<std::uint64_t> firsts;
    while (c != cuttable_.begin()) {
      --c;
      const auto seg = segments_.find(*c);
      if (seg->second.lastPage <= a) break;  // segments below lie before a
      firsts.push_back(*c);
    }
    for (const std::uint64_t first : firsts) cutSegmentForBlankSheets(first, a, b);
  }

  PpsSegmentList list() const {
    PpsSegmentList out;
    out.reserve(segments_.size());
    for (const auto& [first, rest] : segments_)
      out.push_back({rest.kind, first, rest.lastPage, rest.duplex});
    return out;
  }

 private:
  static bool isCuttable(std::uint64_t first, const Rest& rest) {
    return rest.kind == 0 && rest.duplex != 0 && rest.lastPage > first;
  }

  void add(std::uint64_t first, const Rest& rest) {
    segments_[first] = rest;
    if (isCuttable(first, rest)) cuttable_.insert(first);
  }
  std::map<std::uint64_t, Rest>::iterator remove(std::map<std::uint64_t, Rest>::iterator it) {
    cuttable_.erase(it->first);
    return segments_.erase(it);
  }
  void update(std::map<std::uint64_t, Rest>::iterator it, std::uint64_t lastPage) {
    it->second.lastPage = lastPage;
    if (!isCuttable(it->first, it->second)) cuttable_.erase(it->first);
  }

  void cutSegmentForBlankSheets(std::uint64_t first, std::uint64_t a, std::uint64_t b) {
    auto it = segments_.find(first);
    if (it == segments_.end()) return;
    const Rest rest = it->second;
    if (rest.lastPage <= first) return;
    const std::uint64_t top = std::min(b, rest.lastPage - 1);
    const std::uint64_t bottom = std::max(a, first);
    if (top < bottom) return;
    std::uint64_t last = rest.lastPage;
    // Walk down from the top; stop at the bottom before the counter could
    // pass below it, so the loop never wraps.
    for (std::uint64_t p = top;; --p) {
      if (p < last) {
        add(p + 1, {rest.kind, last, rest.duplex});
        last = p;
        if ((p - first) % 2 == 1) {
          add(p, {rest.kind, p, rest.duplex});
          last = p - 1;
        }
      }
      if (p == bottom) break;
    }
    update(segments_.find(first), last);
  }

  std::map<std::uint64_t, Rest> segments_;
  std::set<std::uint64_t> cuttable_;  // first pages of two-sided exception segments of 2+ pages
};

// Whether a page-exception entry gives its pages another sidedness or paper
// source, and with which duplex flag.
bool replacementOf(const PageException& entry, bool bodyDuplex, std::uint8_t& duplex) {
  const bool ownTray = entry.trayCode != 0;
  switch (entry.kind) {
    case 3:  // PrintSingleSided
      duplex = 0;
      return ownTray || bodyDuplex;
    case 4:  // PrintDoubleSided
      duplex = 1;
      return !bodyDuplex || ownTray;
    case 0:  // SameAsBody
      duplex = bodyDuplex ? 1 : 0;
      return ownTray;
    default:  // tab kinds and anything else
      duplex = 0;
      return ownTray;
  }
}

}  // namespace

PpsSegmentList buildPpsSegments(const PdCoreData& record, std::uint32_t pageExceptionMode) {
  const bool bodyDuplex = record.Duplex == 1;
  SegmentTable table({1, 1, kLastBodyPage, static_cast<std::uint8_t>(bodyDuplex ? 1 : 0)});

  if (record.ChapterMode != 0) {
    PageRangeList chapters;
    std::uint64_t cursor = 0;
    (void)decodePageRanges(record.ChapterPages.data, sizeof(record.ChapterPages.data), cursor,
                           chapters);
    // The pages are collected first: ranges may repeat pages, and a page cut
    // once needs no second look-up.
    std::bitset<kLastBodyPage + 1> starts;
    for (const PageRange& range : chapters) {
      const std::uint64_t first = std::max<std::uint64_t>(range.first, 1);
      const std::uint64_t last = std::min<std::uint64_t>(range.last, kLastBodyPage);
      for (std::uint64_t p = first; p <= last; ++p) starts.set(p);
    }
    for (std::uint64_t p = 2; p <= kLastBodyPage; ++p) {
      if (starts.test(p)) table.cutAt(p);
    }
  }

  PageExceptionList exceptions;
  buildPageExceptionList(record, exceptions, 1, pageExceptionMode);
  for (const PageException& entry : exceptions) {
    const bool blankSheets = entry.kind == 1 || entry.kind == 2;
    std::uint8_t duplex = 0;
    if (!blankSheets && !replacementOf(entry, bodyDuplex, duplex)) continue;
    for (const PageRange& range : entry.pages) {
      const std::uint64_t lo = std::min(range.first, range.last);
      const std::uint64_t hi = std::max(range.first, range.last);
      // A bound of 0 is a page number that overflowed while later pages were
      // moved up past inserted sheets; such a range names no page.
      if (lo == 0) continue;
      if (blankSheets) {
        table.cutForBlankSheets(lo, hi);
      } else {
        table.replace(lo, hi, duplex);
      }
    }
  }
  return table.list();
}

std::string ppsArrayText(const PpsSegmentList& segments) {
  std::string text = "[ ";
  for (const PpsSegment& segment : segments) {
    text += "[ ";
    text += toDecimalString(static_cast<std::uint64_t>(segment.firstPage));
    text += segment.duplex != 0 ? " 1" : " 0";
    text += " ]";
  }
  text += " ]";
  return text;
}

}  // namespace trovix
