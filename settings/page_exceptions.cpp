#include "settings/page_exceptions.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <tuple>
#include <utility>

#include "settings/trays.h"

namespace trovix {

namespace {

// ---- Blob reading and writing -----------------------------------------------

std::uint8_t readClamped(const std::uint8_t* blob, std::uint64_t size, std::uint64_t& cursor,
                         std::uint8_t max) {
  return std::min(readBlobU8(blob, size, cursor), max);
}

std::uint8_t readFlag(const std::uint8_t* blob, std::uint64_t size, std::uint64_t& cursor) {
  return readBlobU8(blob, size, cursor) != 0 ? 1 : 0;
}

void readTabSettings(const std::uint8_t* blob, std::uint64_t size, std::uint64_t& cursor,
                     SheetSettings& s) {
  s.printMode = readFlag(blob, size, cursor);
  s.stockFlag = readFlag(blob, size, cursor);
  s.insertMode = readClamped(blob, size, cursor, kInsertAfter);
  s.tabNumber = readClamped(blob, size, cursor, 15);
  s.tabText = readBlobString(blob, size, cursor, std::string());
}

void readEntry(const std::uint8_t* blob, std::uint64_t size, std::uint64_t& cursor,
               PageException& e) {
  e.kind = readClamped(blob, size, cursor, kExceptionTabAfter);
  e.punch = readClamped(blob, size, cursor, 5);
  e.staple = readClamped(blob, size, cursor, 7);
  e.staplingFlag = readFlag(blob, size, cursor);
  e.paperName = readBlobString(blob, size, cursor, std::string());
  e.mediaType = readClamped(blob, size, cursor, 9);
  e.mediaWeight = readClamped(blob, size, cursor, 10);
  e.mediaColor = readClamped(blob, size, cursor, 6);
  e.mediaPrepunched = readFlag(blob, size, cursor);
  e.trayCode = readClamped(blob, size, cursor, 17);
  e.sheetCount = std::min<std::uint16_t>(readBlobU16(blob, size, cursor), 40);
  readTabSettings(blob, size, cursor, e);
  const std::uint8_t tabCount = readBlobU8(blob, size, cursor);
  for (std::uint32_t i = 0; i < tabCount && cursor < size; ++i) {
    InsertedTab& tab = e.insertedTabs.emplace_back();
    tab.kind = kExceptionTab;
    tab.punch = readClamped(blob, size, cursor, 5);
    tab.staple = readClamped(blob, size, cursor, 7);
    tab.staplingFlag = readFlag(blob, size, cursor);
    tab.insertions = std::min<std::uint16_t>(readBlobU16(blob, size, cursor), 100);
    readTabSettings(blob, size, cursor, tab);
  }
  // A cut-off page list shows in the cursor, which the caller checks.
  (void)decodePageRanges(blob, size, cursor, e.pages);
}

void writeU8(std::uint8_t* blob, std::uint64_t size, std::uint64_t& cursor, std::uint8_t value) {
  if (blob != nullptr && blobHas(size, cursor, 1)) blob[cursor] = value;
  cursor += 1;
}

void writeString(std::uint8_t* blob, std::uint64_t size, std::uint64_t& cursor,
                 const std::string& text) {
  const char* s = text.c_str();
  const std::size_t length = std::strlen(s);  // up to an embedded NUL, as a reader sees it
  for (std::size_t i = 0; i < length; ++i) writeU8(blob, size, cursor, static_cast<std::uint8_t>(s[i]));
  writeU8(blob, size, cursor, 0);
}

void writeTabSettings(std::uint8_t* blob, std::uint64_t size, std::uint64_t& cursor,
                      const SheetSettings& s) {
  writeU8(blob, size, cursor, s.printMode);
  writeU8(blob, size, cursor, s.stockFlag);
  writeU8(blob, size, cursor, s.insertMode);
  writeU8(blob, size, cursor, s.tabNumber);
  writeString(blob, size, cursor, s.tabText);
}

// ---- Building the effective list --------------------------------------------

constexpr std::uint16_t clampOffset(std::uint32_t offset) {
  return static_cast<std::uint16_t>(std::min<std::uint32_t>(offset, 0xFFFF));
}

// The single range of `pages`' first range moved up by `offset`; no range
// when there are no pages.
PageRangeList firstRangeShifted(const PageRangeList& pages, std::uint32_t offset) {
  PageRangeList out;
  if (!pages.empty()) out.push_back(shiftedPageRange(pages.front(), clampOffset(offset)));
  return out;
}

PageException fromInsertedTab(const InsertedTab& tab, const PageRangeList& pages) {
  PageException e;
  static_cast<SheetSettings&>(e) = tab;
  e.pages = pages;  // a copy: bounds in order
  return e;
}

// Everything pageExceptionsEqual compares, for grouping equal sheets.
struct SheetKey {
  std::uint8_t kind;
  std::uint8_t stock;
  std::uint8_t tray;
  std::uint8_t punch;
  std::uint8_t staple;
  std::string paperName;
  // Further conditions of a merge pass (sheet count, insert mode, pages).
  std::uint32_t sheetCount;
  std::uint32_t insertMode;
  std::vector<std::uint32_t> pages;  // first << 16 | last

  bool operator<(const SheetKey& o) const {
    return std::tie(kind, stock, tray, punch, staple, paperName, sheetCount, insertMode, pages) <
           std::tie(o.kind, o.stock, o.tray, o.punch, o.staple, o.paperName, o.sheetCount,
                    o.insertMode, o.pages);
  }
};

SheetKey baseKey(const PageException& e) {
  SheetKey k{e.kind, static_cast<std::uint8_t>(e.kind == kExceptionTab ? e.stockFlag : 0),
             e.trayCode, e.punch, e.staple, e.paperName, 0, 0, {}};
  return k;
}

std::vector<std::uint32_t> pageVector(const PageRangeList& pages) {
  std::vector<std::uint32_t> out;
  out.reserve(pages.size());
  for (const PageRange& r : pages) out.push_back(static_cast<std::uint32_t>(r.first) << 16 | r.last);
  return out;
}

// Groups of entry indexes by key, in list order. A merged entry leaves its
// group; every index is removed at most once, so a pass costs O(n log n).
class Groups {
 public:
  void add(SheetKey key, std::size_t index) { groups_[std::move(key)].insert(index); }
  // The member indexes after `index`, or null when the key has no group.
  std::set<std::size_t>* find(const SheetKey& key) {
    auto it = groups_.find(key);
    return it == groups_.end() ? nullptr : &it->second;
  }

 private:
  std::map<SheetKey, std::set<std::size_t>> groups_;
};

// Merges B's pages into A (the pages are normalised once at the end).
struct Absorbing {
  PageRangeList gathered;
  bool merged = false;
  void take(PageException& b) {
    gathered.append(b.pages);
    merged = true;
  }
  void finish(PageException& a) {
    if (!merged) return;
    a.pages.append(gathered);
    normalizePageRanges(a.pages);
  }
};

void compact(PageExceptionList& list, const std::vector<bool>& removed) {
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (removed[i]) continue;
    if (kept != i) list[kept] = std::move(list[i]);
    ++kept;
  }
  list.erase(list.begin() + static_cast<std::ptrdiff_t>(kept), list.end());
}

// First merge pass. Every A absorbs each later B that pageExceptionsEqual
// finds equal under the pass's conditions; normalising A's pages after each
// absorption gives the same pages as normalising once after the last one.
//
// Mode other than 1: the conditions reduce to "same sheet count", none of
// which a merge changes, so the equal entries form fixed groups and each
// group's first entry takes in the rest.
//
// Mode 1: entries with insert mode 0 group the same way (with the insert
// mode in the key). An entry with a non-zero insert mode takes in later
// entries of its insert mode whose page lists are identical to its own; its
// first absorption normalises its pages, so from there on the later entries
// must carry the normalised list.
void mergeFirstPass(PageExceptionList& list, bool mode1) {
  const std::size_t n = list.size();
  std::vector<bool> removed(n, false);
  auto keyOf = [&](const PageException& e, const PageRangeList& pages) {
    SheetKey k = baseKey(e);
    if (!mode1) {
      k.sheetCount = e.sheetCount;
    } else if (e.insertMode == kInsertOff) {
      k.sheetCount = e.sheetCount;
    } else {
      k.insertMode = e.insertMode;
      k.pages = pageVector(pages);
    }
    return k;
  };
  Groups groups;
  for (std::size_t i = 0; i < n; ++i) {
    if (list[i].staplingFlag == 1) continue;  // never equal to anything
    groups.add(keyOf(list[i], list[i].pages), i);
  }
  for (std::size_t a = 0; a < n; ++a) {
    PageException& A = list[a];
    if (removed[a] || A.staplingFlag == 1) continue;
    std::set<std::size_t>* group = groups.find(keyOf(A, A.pages));
    if (group == nullptr) continue;
    group->erase(a);
    const bool countSheets = mode1 && A.insertMode != kInsertOff && isTabKind(A.kind);
    auto absorb = [&](std::size_t b, Absorbing& into) {
      if (countSheets) {
        const std::uint32_t count = std::max<std::uint32_t>(A.sheetCount, 1) + 1;
        A.sheetCount = static_cast<std::uint16_t>(std::min<std::uint32_t>(count, 0xFFFF));
      }
      into.take(list[b]);
      removed[b] = true;
    };
    if (!mode1 || A.insertMode == kInsertOff) {
      Absorbing into;
      for (auto it = group->upper_bound(a); it != group->end();) {
        absorb(*it, into);
        it = group->erase(it);
      }
      into.finish(A);
      continue;
    }
    // Non-zero insert mode: absorbed pages equal A's, so only the first
    // absorption can change A's pages (to their normalised form).
    auto first = group->upper_bound(a);
    if (first == group->end()) continue;
    const std::size_t b1 = *first;
    group->erase(first);
    Absorbing into;
    absorb(b1, into);
    into.finish(A);
    std::set<std::size_t>* rest = groups.find(keyOf(A, A.pages));
    if (rest == nullptr) continue;
    for (auto it = rest->upper_bound(b1); it != rest->end();) {
      Absorbing again;
      absorb(*it, again);  // identical pages: normalising changes nothing
      it = rest->erase(it);
    }
  }
  compact(list, removed);
}

// Second merge pass (selector 1, mode 1): entries of the same non-zero insert
// mode and sheet count merge, except into an entry inserted before page 1.
// Normalising puts A's lowest page first, so once A reaches page 1 (with
// insert mode 1) it takes in nothing more.
void mergeSecondPass(PageExceptionList& list) {
  const std::size_t n = list.size();
  std::vector<bool> removed(n, false);
  auto keyOf = [](const PageException& e) {
    SheetKey k = baseKey(e);
    k.sheetCount = e.sheetCount;
    k.insertMode = e.insertMode;
    return k;
  };
  auto lowestPage = [](const PageRangeList& pages) {
    std::uint32_t low = 0x10000;
    for (const PageRange& r : pages) low = std::min<std::uint32_t>(low, std::min(r.first, r.last));
    return low;
  };
  Groups groups;
  for (std::size_t i = 0; i < n; ++i) {
    if (list[i].staplingFlag == 1 || list[i].insertMode == kInsertOff) continue;
    groups.add(keyOf(list[i]), i);
  }
  for (std::size_t a = 0; a < n; ++a) {
    PageException& A = list[a];
    if (removed[a] || A.staplingFlag == 1 || A.insertMode == kInsertOff) continue;
    std::set<std::size_t>* group = groups.find(keyOf(A));
    if (group == nullptr) continue;
    group->erase(a);
    const bool before = A.insertMode == kInsertBefore;
    // Before any merge the test reads A's first range as it stands.
    if (before && !A.pages.empty() && std::min(A.pages.front().first, A.pages.front().last) == 1) {
      continue;
    }
    std::uint32_t low = lowestPage(A.pages);
    Absorbing into;
    for (auto it = group->begin(); it != group->end();) {
      if (before && into.merged && low == 1) break;
      PageException& B = list[*it];
      low = std::min(low, lowestPage(B.pages));
      into.take(B);
      removed[*it] = true;
      it = group->erase(it);
    }
    into.finish(A);
  }
  compact(list, removed);
}

}  // namespace

// ---- Codec ------------------------------------------------------------------

bool decodePageExceptions(const std::uint8_t* blob, std::uint64_t size, PageExceptionList& out,
                          bool tabImageShift) {
  out.clear();
  if (size > kMaxPageExceptionBlob || size < 2) return false;
  std::uint64_t cursor = 0;
  std::uint32_t count = readBlobU16(blob, size, cursor);
  if (count == 0xFFFF) {
    if (readBlobU8(blob, size, cursor) != kPageExceptionVersion) return false;
    if (size < 5) return false;
    count = readBlobU16(blob, size, cursor);
  }
  for (std::uint32_t i = 0; i < count && cursor < size; ++i) {
    PageException entry;
    readEntry(blob, size, cursor, entry);
    if (isTabKind(entry.kind)) {
      if (entry.pages.empty()) continue;
      if (tabImageShift) {
        if (entry.printMode == 1) continue;
        entry.insertMode = kInsertOff;
        entry.insertedTabs.clear();
        entry.tabNumber = 0;
        entry.tabText.clear();
      }
    }
    out.push_back(std::move(entry));
  }
  return cursor <= size;
}

bool encodePageExceptions(const PageExceptionList& entries, std::uint8_t* blob, std::uint64_t size,
                          std::uint64_t& cursor, bool versioned) {
  const std::size_t count = std::min<std::size_t>(entries.size(), versioned ? 0xFFFF : 0xFFFE);
  if (versioned) {
    writeBlobU16(blob, size, cursor, 0xFFFF);
    writeU8(blob, size, cursor, kPageExceptionVersion);
  }
  writeBlobU16(blob, size, cursor, static_cast<std::uint16_t>(count));
  for (std::size_t i = 0; i < count; ++i) {
    const PageException& e = entries[i];
    writeU8(blob, size, cursor, e.kind);
    writeU8(blob, size, cursor, e.punch);
    writeU8(blob, size, cursor, e.staple);
    writeU8(blob, size, cursor, e.staplingFlag);
    writeString(blob, size, cursor, e.paperName);
    writeU8(blob, size, cursor, e.mediaType);
    writeU8(blob, size, cursor, e.mediaWeight);
    writeU8(blob, size, cursor, e.mediaColor);
    writeU8(blob, size, cursor, e.mediaPrepunched);
    writeU8(blob, size, cursor, e.trayCode);
    writeBlobU16(blob, size, cursor, e.sheetCount);
    writeTabSettings(blob, size, cursor, e);
    const std::size_t tabs = std::min<std::size_t>(e.insertedTabs.size(), 0xFF);
    writeU8(blob, size, cursor, static_cast<std::uint8_t>(tabs));
    for (std::size_t t = 0; t < tabs; ++t) {
      const InsertedTab& tab = e.insertedTabs[t];
      writeU8(blob, size, cursor, tab.punch);
      writeU8(blob, size, cursor, tab.staple);
      writeU8(blob, size, cursor, tab.staplingFlag);
      writeBlobU16(blob, size, cursor, tab.insertions);
      writeTabSettings(blob, size, cursor, tab);
    }
    // Overflow shows in the cursor.
    (void)encodePageRanges(e.pages, blob, size, cursor);
  }
  return cursor <= size;
}

// ---- Order and equality -----------------------------------------------------

namespace {

// Rank on a shared first page: 0 tab inserted before, 1 the others, 2 blank
// sheets, 3 tab inserted after.
int sameFirstPageRank(const PageException& e) {
  if (e.kind == kExceptionTab && e.insertMode == kInsertBefore) return 0;
  if (e.kind == kExceptionBlankSheet) return 2;
  if (e.kind == kExceptionTab && e.insertMode == kInsertAfter) return 3;
  return 1;
}

std::uint16_t firstPage(const PageException& e) {
  return std::min(e.pages.front().first, e.pages.front().last);
}

}  // namespace

bool pageExceptionLess(const PageException& a, const PageException& b) {
  if (b.kind == kExceptionBlankBeforeFirstPage) return false;
  if (a.kind == kExceptionBlankBeforeFirstPage) return true;
  if (b.pages.empty()) return false;
  if (a.pages.empty()) return true;
  if (firstPage(a) != firstPage(b)) return pageRangeLess(a.pages.front(), b.pages.front());
  const int ra = sameFirstPageRank(a);
  const int rb = sameFirstPageRank(b);
  if (ra != rb) return ra < rb;
  if (ra == 1) return pageRangeLess(a.pages.front(), b.pages.front());
  return false;
}

bool pageExceptionsEqual(const PageException& a, const PageException& b, bool c1, bool c2,
                         bool c3) {
  if (!c1 || !c2 || !c3) return false;
  if (a.staplingFlag == 1 || b.staplingFlag == 1) return false;
  if (a.kind != b.kind) return false;
  if (a.kind == kExceptionTab && a.stockFlag != b.stockFlag) return false;
  return a.trayCode == b.trayCode && a.punch == b.punch && a.staple == b.staple &&
         a.paperName == b.paperName;
}

// ---- Record conditions ------------------------------------------------------

std::uint8_t tabTrayFor(const PdCoreData& record, std::uint32_t stockFlag) {
  static constexpr std::uint8_t kTabTrays[10] = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  std::uint32_t choice = 0;
  if (stockFlag == 0) {
    choice = record.Tab1Tray.value();
  } else if (stockFlag == 1) {
    choice = record.Tab2Tray.value();
  } else {
    return 1;
  }
  if (choice >= 1 && choice <= 10) return kTabTrays[choice - 1];
  return 1;
}

void nextTabNumber(const PdCoreData& record, SheetSettings& entry, std::uint8_t& counter1,
                   std::uint8_t& counter2) {
  const bool second = entry.stockFlag == 1;
  std::uint8_t& counter = second ? counter2 : counter1;
  if (entry.tabNumber != 0) {
    counter = entry.tabNumber;
    return;
  }
  const std::uint32_t tabs = second ? record.Tab2NumOfTabs.value() : record.Tab1NumOfTabs.value();
  const std::uint32_t next = static_cast<std::uint32_t>(counter) + 1;
  // A counter never wraps through 0: past the stock's tabs (or the counter's
  // range) it starts again at 1.
  counter = (next > tabs || next > 0xFF) ? 1 : static_cast<std::uint8_t>(next);
  entry.tabNumber = counter;
}

bool pageExceptionsApply(const PdCoreData& record, bool copiesMode) {
  switch (record.Fold.value()) {
    case 1:
    case 4:
    case 5:
    case 6:
    case 7:
      return false;
    default:
      break;
  }
  const std::uint8_t layout = record.Layout.value();
  if (copiesMode && layout >= 1 && layout <= 4) return false;
  return record.Collate.value() == 0;
}

bool isBindingLayout(const PdCoreData& record) {
  const std::uint8_t layout = record.Layout.value();
  return layout == 1 || layout == 2;
}

bool allowsExceptionCovers(const PdCoreData& record, bool /*copiesMode*/) {
  if (record.PerfectBindMode.value() != 0) return false;
  if (getSlotMedia(record.InputSlot.value(), record).type == 8) return false;  // Envelope
  if (record.Slit.value() != 0 || record.Crease.value() != 0 || record.Stitch.value() != 0) {
    return false;
  }
  const std::uint8_t fold = record.Fold.value();
  if (fold == 1 || (fold >= 4 && fold <= 9)) return false;
  return record.Layout.value() == 0 && record.NUpCount.value() == 0 &&
         record.Collate.value() == 0;
}

void assignCString(std::string& target, const char* source) {
  target = source != nullptr ? source : "";
}

// ---- The effective list -----------------------------------------------------

void buildPageExceptionList(const PdCoreData& record, PageExceptionList& out,
                            std::uint32_t selector, std::uint32_t mode) {
  out.clear();
  const bool copiesMode = mode == 1;
  if (!pageExceptionsApply(record, copiesMode)) return;

  PageExceptionList decoded;
  // A truncated field still gives the entries read.
  (void)decodePageExceptions(record.PageSpecificTrays.data, DtPageSpecificTrays::kSize, decoded,
                             record.TabImageShift.value() == 1);
  std::stable_sort(decoded.begin(), decoded.end(), pageExceptionLess);

  const bool noTabs = !allowsExceptionCovers(record, copiesMode);
  const bool bindingOnly = isBindingLayout(record);
  std::erase_if(decoded, [&](const PageException& e) {
    if (noTabs && isTabKind(e.kind)) return true;
    return bindingOnly && e.kind != kExceptionBlankBeforeFirstPage &&
           e.kind != kExceptionBlankSheet;
  });

  // Expand inserted tabs into sheets of their own and move the pages after
  // them. The walk builds a new list, so inserting costs nothing extra.
  const bool shiftTabs = selector < 2 && !copiesMode;
  std::uint32_t offset = 0;  // pages inserted so far; never wraps
  std::uint8_t counter1 = 0;
  std::uint8_t counter2 = 0;
  PageExceptionList walked;
  walked.reserve(decoded.size());
  for (PageException& e : decoded) {
    if (!isTabKind(e.kind)) {
      if (selector < 2) shiftPageRangesUp(e.pages, clampOffset(offset));
      walked.push_back(std::move(e));
      continue;
    }
    if (e.insertMode == kInsertOff) {
      e.trayCode = tabTrayFor(record, e.stockFlag);
      nextTabNumber(record, e, counter1, counter2);
      if (shiftTabs) shiftPageRangesUp(e.pages, clampOffset(offset));
      walked.push_back(std::move(e));
      continue;
    }
    if (e.insertedTabs.empty()) continue;
    const std::uint32_t count = static_cast<std::uint32_t>(e.insertedTabs.size());
    if (e.insertMode == kInsertBefore) {
      for (std::uint32_t i = 0; i < count; ++i) {
        PageException sheet = fromInsertedTab(e.insertedTabs[i], e.pages);
        sheet.insertMode = kInsertBefore;
        if (shiftTabs) sheet.pages = firstRangeShifted(e.pages, offset + i);
        sheet.trayCode = tabTrayFor(record, sheet.stockFlag);
        nextTabNumber(record, sheet, counter1, counter2);
        walked.push_back(std::move(sheet));
      }
      offset += count;
      e.insertedTabs.clear();
      if (e.printMode == 1) continue;
      e.insertMode = kInsertOff;
      e.trayCode = tabTrayFor(record, e.stockFlag);
      nextTabNumber(record, e, counter1, counter2);
      if (shiftTabs) shiftPageRangesUp(e.pages, clampOffset(offset));
      walked.push_back(std::move(e));
      continue;
    }
    // Inserted after the page.
    const bool keep = e.printMode != 1;
    if (keep) {
      e.insertMode = kInsertOff;
      e.trayCode = tabTrayFor(record, e.stockFlag);
      nextTabNumber(record, e, counter1, counter2);
    }
    PageExceptionList after;
    after.reserve(count);
    for (std::uint32_t j = 1; j <= count; ++j) {
      PageException sheet = fromInsertedTab(e.insertedTabs[j - 1], e.pages);
      if (selector < 2) {
        sheet.insertMode = kInsertAfter;
        if (!copiesMode) sheet.pages = firstRangeShifted(e.pages, offset + j);
      } else {
        // The sheet after page p is the sheet before page p + 1.
        sheet.insertMode = kInsertBefore;
        shiftPageRangesUp(sheet.pages, 1);
      }
      sheet.trayCode = tabTrayFor(record, sheet.stockFlag);
      nextTabNumber(record, sheet, counter1, counter2);
      after.push_back(std::move(sheet));
    }
    if (keep) {
      if (shiftTabs) shiftPageRangesUp(e.pages, clampOffset(offset));
      e.insertedTabs.clear();
      walked.push_back(std::move(e));
    }
    for (PageException& sheet : after) walked.push_back(std::move(sheet));
    offset += count;
  }

  std::erase_if(walked, [](const PageException& e) {
    return e.kind != kExceptionBlankBeforeFirstPage && e.pages.empty();
  });

  if (selector == 1) mergeEqualSheets(walked, mode);
  out = std::move(walked);
}

void mergeEqualSheets(PageExceptionList& list, std::uint32_t mode) {
  mergeFirstPass(list, mode == 1);
  if (mode == 1) mergeSecondPass(list);
}

}  // namespace trovix
