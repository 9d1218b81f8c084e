#include "jobticket/tray_cover_form_members.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "jobticket/per_page_setting.h"
#include "jobticket/pjl_line.h"
#include "settings/descriptors.h"
#include "settings/page_exceptions.h"
#include "settings/page_forms.h"
#include "settings/page_ranges.h"
#include "settings/page_values.h"
#include "settings/paper.h"
#include "settings/trays.h"
#include "util/conversions.h"
#include "util/shared_texts.h"

namespace trovix {
namespace {

constexpr std::string_view kInsertPagesKey = "PPSINSERTPAGES";
constexpr std::string_view kOverlayPageKey = "TARVOOVERLAYPAGE";
constexpr std::size_t kMaxOverlayLines = 3;

// Per-page setting kinds (the page-exception kinds).
constexpr std::uint32_t kPrintSheet = 0;
constexpr std::uint32_t kBlankBeforeFirst = 1;
constexpr std::uint32_t kBlankSheet = 2;
// Tab stock argument meaning "no tab".
constexpr std::uint32_t kNoTabStock = 2;

template <std::size_t N>
std::string_view textOf(const FixedText<N>& field) {
  return std::string_view(field.data, field.length());
}

std::string numberedKey(std::string_view key, std::uint32_t number) {
  std::string out(key);
  out += toDecimalString(number);
  return out;
}

// The job-ticket value of the record's binding ("LEFT", "RIGHT", "TOP").
const char* bindingText(const PdCoreData& record) {
  return choiceText(BindingDescriptor, record.Binding.value(), kPjlColumn).text;
}

MediaTuple mediaOf(std::uint8_t type, std::uint8_t weight, std::uint8_t colour,
                   std::uint8_t prepunched) {
  MediaTuple media;
  media.type = type;
  media.weight = weight;
  media.colour = colour;
  media.prepunched = prepunched;
  return media;
}

// Cuts pages whose text is too long for one setting into chunks of at most
// kPerPageTextMax characters. Each chunk is filled from the highest ranges
// down, taking every range that still fits. At most `maxChunks` chunks are
// made: the rest could not be written anyway.
std::vector<std::string> pageChunks(const PageRangeList& pages, std::size_t maxChunks) {
  std::vector<PageRange> rest(pages.begin(), pages.end());
  std::stable_sort(rest.begin(), rest.end(), pageRangeLess);
  std::vector<std::string> chunks;
  while (!rest.empty() && chunks.size() < maxChunks) {
    std::string chunk;
    bool took = false;
    std::size_t scan = rest.size();
    while (scan > 0) {
      const std::size_t at = scan - 1;
      const std::string text = pageRangeToText(rest[at]);
      const std::size_t length = chunk.size() + (chunk.empty() ? 0 : 1) + text.size();
      if (length <= kPerPageTextMax) {
        if (!chunk.empty()) chunk += ',';
        chunk += text;
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(at));
        took = true;
        scan = rest.size();  // start again at the highest remaining range
      } else {
        scan = at;
      }
    }
    // A range whose text alone does not fit ends the cutting.
    if (!took || chunk.empty()) break;
    chunks.push_back(std::move(chunk));
  }
  return chunks;
}

// The short texts of an entry's settings: "F" for a blank sheet before the
// first page, else its pages, cut into chunks when they are too long.
std::vector<std::string> shortTexts(const PageException& entry, std::uint32_t kind,
                                    std::size_t maxValues) {
  if (kind == kBlankBeforeFirst) return {"F"};
  if (entry.pages.empty()) return {};
  std::string pages = pageRangesToText(entry.pages);
  if (!pages.empty() && pages.size() <= kPerPageTextMax) return {std::move(pages)};
  return pageChunks(entry.pages, maxValues);
}

// The tab paper of a tab entry's stock, or null.
const char* tabPaperOf(const PdCoreData& record, std::uint8_t stockFlag) {
  switch (stockFlag) {
    case 0:
      return tabPaperName(tab1PaperSizeCode(record.Tab1PageSize.value()));
    case 1:
      return tabPaperName(tab2PaperSizeCode(record.Tab2PageSize.value()));
    default:
      return nullptr;
  }
}

}  // namespace

const char* tabPaperName(std::uint32_t sizeCode) {
  switch (sizeCode) {
    case 32:
      return "A4TAB15MM";
    case 33:
      return "LETTERTAB";
    default:
      return "A4TAB";
  }
}

void pjlFrontCoverTray(std::string& ticket, const PdCoreData& record, std::uint32_t,
                       std::uint32_t) {
  const std::uint8_t tray = record.FrontCoverTray.value();
  if (tray == 0) return;
  const bool named = record.FrontCoverPaperName.data[0] != '\0';
  // With a paper name of its own the cover's media are its own; otherwise
  // those loaded in the cover tray.
  const MediaTuple media =
      mediaOf(record.FrontCoverMediaType.value(), record.FrontCoverMediaWeight.value(),
              record.FrontCoverMediaColor.value(), record.FrontCoverMediaPrepunched.value());
  const std::string value = buildPerPageSettingRecord(
      record.FrontCoverPrinted.value() == 0 ? kBlankSheet : kPrintSheet, bindingText(record),
      trayFromFrontCoverTray(tray), kNoTabStock, 0, 0, 0, "F", record, named ? &media : nullptr);
  if (!value.empty())
    ticket += makePjlSetLine(numberedKey(perPageSetKey, kFrontCoverSetting), value, kQuoteAlways);
  if (named)
    ticket += makePjlSetLine(numberedKey(perPageMediaNameKey, kFrontCoverSetting),
                             textOf(record.FrontCoverPaperName), kQuoteAlways);
}

void pjlBackCoverTray(std::string& ticket, const PdCoreData& record, std::uint32_t, std::uint32_t) {
  const std::uint8_t tray = record.BackCoverTray.value();
  if (tray == 0) return;
  const bool named = record.BackCoverPaperName.data[0] != '\0';
  if (named)
    ticket += makePjlSetLine(numberedKey(perPageMediaNameKey, kBackCoverSetting),
                             textOf(record.BackCoverPaperName), kQuoteAlways);
  const MediaTuple media =
      mediaOf(record.BackCoverMediaType.value(), record.BackCoverMediaWeight.value(),
              record.BackCoverMediaColor.value(), record.BackCoverMediaPrepunched.value());
  const std::string value = buildPerPageSettingRecord(
      record.BackCoverPrinted.value() == 0 ? kBlankSheet : kPrintSheet, bindingText(record),
      trayFromBackCoverTray(tray), kNoTabStock, 0, 0, 0, "B", record, named ? &media : nullptr);
  if (!value.empty())
    ticket += makePjlSetLine(numberedKey(perPageSetKey, kBackCoverSetting), value, kQuoteAlways);
}

void pjlPageSpecificTrays(std::string& ticket, const PdCoreData& record, std::uint32_t,
                          std::uint32_t copiesFlag) {
  PageExceptionList entries;
  buildPageExceptionList(record, entries, 1, copiesFlag);
  const char* binding = bindingText(record);
  const bool copies = copiesFlag == 1;

  std::uint32_t number = kFirstExceptionSetting;
  for (const PageException& entry : entries) {
    if (number > kLastExceptionSetting) break;
    const bool tab = isTabKind(entry.kind);
    // With copies, an inserted tab sheet goes out as a blank sheet (before
    // the first page when it is inserted before page 1).
    std::uint32_t kind = entry.kind;
    if (copies && tab && entry.insertMode != kInsertOff) {
      kind = kBlankSheet;
      if (entry.insertMode == kInsertBefore && !entry.pages.empty())
        kind = entry.pages.front().first == 1 ? kBlankBeforeFirst : kBlankSheet;
    }
    const std::uint32_t tray = trayFromPageExceptionTray(entry.trayCode);
    const std::uint32_t stock = tab ? entry.stockFlag : kNoTabStock;
    const bool named = !entry.paperName.empty();
    const MediaTuple media =
        mediaOf(entry.mediaType, entry.mediaWeight, entry.mediaColor, entry.mediaPrepunched);

    const std::size_t free = kLastExceptionSetting - number + 1;
    std::vector<std::string> values;
    for (const std::string& text : shortTexts(entry, kind, free))
      appendPerPageSettingRecord(kind, binding, tray, stock, entry.staple, entry.punch,
                                 entry.staplingFlag, text.c_str(), record, named ? &media : nullptr,
                                 values);

    const bool inserts = entry.kind == kBlankBeforeFirst || entry.kind == kBlankSheet ||
                         (copies && tab && entry.insertMode != kInsertOff);
    const std::uint32_t sheets = std::max<std::uint32_t>(entry.sheetCount, 1);
    const char* tabPaper = tab ? tabPaperOf(record, entry.stockFlag) : nullptr;
    for (const std::string& value : values) {
      if (number > kLastExceptionSetting) break;
      ticket += makePjlSetLine(numberedKey(perPageSetKey, number), value, kQuoteAlways);
      if (inserts && sheets >= 2)
        ticket += makePjlSetLine(numberedKey(kInsertPagesKey, number), toDecimalString(sheets),
                                 kQuoteWhenNeeded);
      if (tabPaper != nullptr)
        ticket += makePjlSetLine(numberedKey(perPagePaperKey, number), tabPaper, kQuoteWhenNeeded);
      if (named)
        ticket +=
            makePjlSetLine(numberedKey(perPageMediaNameKey, number), entry.paperName, kQuoteAlways);
      ++number;
    }
  }
}

void pjlPageSpecificForms(std::string& ticket, const PdCoreData& record, std::uint32_t,
                          std::uint32_t) {
  PageValueList scratch;
  std::vector<std::string> lines;
  // More than three lines is not a fault here: only three are written.
  (void)pageFormsToTicketText(record, scratch, lines);
  for (std::size_t i = 0; i < lines.size() && i < kMaxOverlayLines; ++i) {
    if (lines[i].empty()) break;
    ticket += makePjlSetLine(numberedKey(kOverlayPageKey, static_cast<std::uint32_t>(i + 1)),
                             lines[i], kQuoteAlways);
  }
}

}  // namespace trovix
