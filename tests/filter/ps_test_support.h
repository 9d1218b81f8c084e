// Helpers shared by the PostScript block tests: the default record, a writer
// for the page-exception blob of the record and the fixed lines the blocks
// share.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "settings/default_record.h"
#include "settings/record.h"

namespace trovix::test {

inline PdCoreData defaultRecord() {
  PdCoreData record;
  std::memcpy(record.bytes(), defaultCoreData().bytes(), kRecordSize);
  return record;
}

// One page-exception entry as the settings user interface stores it.
struct ExceptionEntry {
  using Pages = std::vector<std::pair<std::uint16_t, std::uint16_t>>;
  ExceptionEntry(std::uint8_t kind_ = 0, std::uint8_t tray_ = 0, Pages pages_ = {},
                 std::uint8_t stock_ = 0, std::uint8_t insertMode_ = 0, std::uint8_t tabNumber_ = 0,
                 std::string tabText_ = {})
      : kind(kind_),
        tray(tray_),
        pages(std::move(pages_)),
        stock(stock_),
        insertMode(insertMode_),
        tabNumber(tabNumber_),
        tabText(std::move(tabText_)) {}

  std::uint8_t kind;
  std::uint8_t tray;
  Pages pages;
  std::uint8_t stock;       // 0 tab stock 1, 1 tab stock 2
  std::uint8_t insertMode;  // tab sheets: 0 off, 1 before, 2 after
  std::uint8_t tabNumber;
  std::string tabText;
};

inline void putU16(std::vector<std::uint8_t>& out, std::uint16_t v) {
  out.push_back(static_cast<std::uint8_t>(v >> 8));
  out.push_back(static_cast<std::uint8_t>(v & 0xFF));
}

// Writes the entries into the record's page-specific trays blob (plain count
// header, pages as a list blob).
inline void setPageExceptions(PdCoreData& record, const std::vector<ExceptionEntry>& entries) {
  std::vector<std::uint8_t> blob;
  putU16(blob, static_cast<std::uint16_t>(entries.size()));
  for (const ExceptionEntry& e : entries) {
    blob.insert(blob.end(), {e.kind, 0, 0, 0});  // kind, punch, staple, stapling
    blob.push_back(0);                           // paper name: empty
    blob.insert(blob.end(), {0, 0, 0, 0});       // media type, weight, colour, prepunched
    blob.push_back(e.tray);
    putU16(blob, 0);                                                   // sheet count
    blob.insert(blob.end(), {0, e.stock, e.insertMode, e.tabNumber});  // print mode 0: on the tab
    blob.insert(blob.end(), e.tabText.begin(), e.tabText.end());
    blob.push_back(0);
    blob.push_back(0);  // no inserted tabs
    putU16(blob, static_cast<std::uint16_t>(e.pages.size()));
    for (const auto& [first, last] : e.pages) {
      putU16(blob, first);
      putU16(blob, last);
    }
  }
  std::memset(record.PageSpecificTrays.data, 0, sizeof(record.PageSpecificTrays.data));
  std::memcpy(record.PageSpecificTrays.data, blob.data(),
              std::min(blob.size(), sizeof(record.PageSpecificTrays.data)));
}

// The creation line of the feature dictionary, with the empty line before it.
inline const std::string kCreate =
    "\r\nuserdict /TRVNFeatures known not { userdict /TRVNFeatures 100 dict put } if\r\n";

// The guarded run of the tab dictionary's page procedure, between CR LF pairs.
inline const std::string kTabHook =
    "\r\nuserdict /TarvoTABdict known { userdict /TarvoTABdict get /Tarvo_TP1 known { userdict "
    "/TarvoTABdict get /Tarvo_TP1 get exec } if } if\r\n";

// The guarded call line of a printer procedure without arguments.
inline std::string callLine(const char* key) {
  return std::string("TRVNFeatures /") + key + " known { TRVNFeatures /" + key +
         " get exec } if\r\n";
}

// Joins lines with CR LF after each.
inline std::string crlfLines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

}  // namespace trovix::test
