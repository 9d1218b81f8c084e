// Page exceptions: sheets of a job that differ from the body (other tray or
// paper, simplex or duplex, punching, stapling), blank sheets to insert and
// tab sheets, as the record's DtPageSpecificTrays blob holds them; and the
// effective, ordered list of sheets that the job ticket, the page segments of
// the setup code and the tab dictionary write out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "settings/page_ranges.h"
#include "settings/record.h"

namespace trovix {

// Entry kinds.
enum PageExceptionKind : std::uint8_t {
  kExceptionSameAsBody = 0,
  kExceptionBlankBeforeFirstPage = 1,  // needs no pages
  kExceptionBlankSheet = 2,
  kExceptionSingleSided = 3,
  kExceptionDoubleSided = 4,
  kExceptionTab = 5,
  kExceptionTabBefore = 6,
  kExceptionTabAfter = 7,
};
inline bool isTabKind(std::uint8_t kind) { return kind >= kExceptionTab && kind <= kExceptionTabAfter; }

// Insert modes of a tab entry.
enum TabInsertMode : std::uint8_t { kInsertOff = 0, kInsertBefore = 1, kInsertAfter = 2 };

// The settings of one sheet. Every field holds a choice index of its
// page-exception feature; decoded bytes are clamped to the field's range.
struct SheetSettings {
  std::uint8_t kind = 0;         // PageExceptionKind, 0-7
  std::uint8_t trayCode = 0;     // 0-17: tray number of the tray table
  std::uint16_t sheetCount = 0;  // 0-40
  std::string paperName;
  std::uint8_t mediaType = 0;        // 0-9
  std::uint8_t mediaWeight = 0;      // 0-10
  std::uint8_t mediaColor = 0;       // 0-6
  std::uint8_t mediaPrepunched = 0;  // 0-1
  std::uint8_t punch = 0;            // 0-5
  std::uint8_t staple = 0;           // 0-7
  std::uint8_t staplingFlag = 0;     // 0-1
  std::uint16_t insertions = 0;      // 0-100, inserted tab sheets only
  // Tab settings.
  std::uint8_t printMode = 0;   // 0 print on the tab, 1 on the body
  std::uint8_t stockFlag = 0;   // 0 tab stock 1, 1 tab stock 2
  std::uint8_t insertMode = 0;  // TabInsertMode
  std::uint8_t tabNumber = 0;   // 0-15; 0 = next position on the stock
  std::string tabText;
};

// A tab sheet to insert before or after an entry's page.
struct InsertedTab : SheetSettings {};

struct PageException : SheetSettings {
  std::vector<InsertedTab> insertedTabs;
  PageRangeList pages;
};

using PageExceptionList = std::vector<PageException>;

// Size of the record's page-exception field.
inline constexpr std::uint64_t kMaxPageExceptionBlob = 65535;
// Format version of the versioned header FF FF <version> <count>.
inline constexpr std::uint8_t kPageExceptionVersion = 7;

// Replaces `out` with the entries of the blob. Bytes beyond the end read as
// 0 (texts as empty); an entry of a tab kind without pages is dropped. With
// `tabImageShift`, tab entries printed on the body are dropped and the others
// lose their insert mode, inserted tabs, tab number and tab text. False for a
// size below 2 or above 65535, a versioned header other than version 7 (empty
// list) and a truncated blob.
[[nodiscard]] bool decodePageExceptions(const std::uint8_t* blob, std::uint64_t size,
                                        PageExceptionList& out, bool tabImageShift);

// Writes `entries` in the format that decodePageExceptions reads, with the
// plain count header (the versioned header when `versioned`). Without a
// buffer it only measures: `cursor` ends at the size needed. Inserted-tab
// counts above 255 and entry counts above 65535 are cut to what the format
// can count.
[[nodiscard]] bool encodePageExceptions(const PageExceptionList& entries, std::uint8_t* blob,
                                        std::uint64_t size, std::uint64_t& cursor,
                                        bool versioned = false);

// The effective list of sheets (replacing `out`): the entries of the record's
// page-exception field that its finishing settings allow, sorted, with
// inserted tab sheets expanded into entries of their own, tabs numbered,
// pages renumbered for the inserted sheets (selector 1, mode not 1) and equal
// sheets merged (selector 1). Selector 1 serves the job ticket and the page
// segments, 2 the tab dictionary; mode is the copies flag. O(n log n).
void buildPageExceptionList(const PdCoreData& record, PageExceptionList& out,
                            std::uint32_t selector, std::uint32_t mode);

// The merge of equal sheets that ends buildPageExceptionList with selector 1:
// each entry, in order, takes in the pages of every later entry that
// pageExceptionsEqual finds equal under the mode's conditions (mode 1: a
// second pass as well), normalising its pages. O(n log n).
void mergeEqualSheets(PageExceptionList& list, std::uint32_t mode);

// Sort order: kind-1 entries first, then entries without pages, then by first
// page; on the same first page tabs inserted before, then the others (by
// their first range), then blank sheets, then tabs inserted after.
bool pageExceptionLess(const PageException& a, const PageException& b);

// Whether b gives the same sheet as a, given the caller's conditions c1-c3:
// same kind (and tab stock for kind 5), tray, punch, staple and paper name,
// and neither with the stapling flag. Media are not compared.
bool pageExceptionsEqual(const PageException& a, const PageException& b, bool c1, bool c2, bool c3);

// Tray number of a tab stock's tray: choice 1-10 of DtTab1Tray (stock 0) or
// DtTab2Tray (stock 1) gives choice + 1; anything else tray 1.
std::uint8_t tabTrayFor(const PdCoreData& record, std::uint32_t stockFlag);

// Numbers the tabs of each stock 1, 2, 3 ... in call order, wrapping after the
// stock's number of tabs; an entry with a tab number restarts the count there.
void nextTabNumber(const PdCoreData& record, SheetSettings& entry, std::uint8_t& counter1,
                   std::uint8_t& counter2);

// Record conditions.
bool pageExceptionsApply(const PdCoreData& record, bool copiesMode);
bool isBindingLayout(const PdCoreData& record);
bool allowsExceptionCovers(const PdCoreData& record, bool copiesMode);

// Replaces `target` with a copy of `source`; null gives the empty text.
void assignCString(std::string& target, const char* source);

}  // namespace trovix
