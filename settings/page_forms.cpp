#include "settings/page_forms.h"

#include <string_view>

#include "util/conversions.h"

namespace trovix {

namespace {

constexpr std::string_view kFormSeparator = ":1:";

// `line` followed by a space when it is not empty, then the item.
void appendItem(std::string& line, const std::string& value, const std::string& pages) {
  if (!line.empty()) line += ' ';
  line += value;
  line += kFormSeparator;
  line += pages;
}

}  // namespace

bool pageFormsToTicketText(const PdCoreData& record, PageValueList& entries,
                           std::vector<std::string>& lines) {
  // A field that does not decode completely still gives the entries read.
  (void)decodePageValueList(record.PageSpecificForms.data, DtPageSpecificForms::kSize, entries);

  std::string line;
  for (const PageValueEntry& entry : entries) {
    if (entry.value == kNoPageValue || entry.pages.empty()) continue;
    const std::string pages = pageRangesToText(entry.pages);
    if (pages.empty()) continue;
    const std::string value = toDecimalString(entry.value);

    // The whole entry as one item on the current line.
    const std::size_t space = line.empty() ? 0 : 1;
    if (line.size() + space + value.size() + kFormSeparator.size() + pages.size() <=
        kPageFormsLineLimit) {
      appendItem(line, value, pages);
      continue;
    }
    std::size_t prefix = line.size() + space + value.size() + kFormSeparator.size();
    if (prefix >= kPageFormsLineLimit) {
      // Not even the form number fits: start a new line. There the whole
      // entry may fit, or else the prefix alone is short.
      lines.push_back(line);
      line.clear();
      prefix = value.size() + kFormSeparator.size();
      if (prefix + pages.size() <= kPageFormsLineLimit) {
        appendItem(line, value, pages);
        continue;
      }
    }
    // Split the pages. The room is fixed by the first line of the entry, so
    // no later line of the entry holds more page text than that first one.
    const std::size_t room = kPageFormsLineLimit - prefix;
    std::string gathered;
    for (const PageRange& range : entry.pages) {
      const std::string text = pageRangeToText(range);
      if (text.empty()) continue;
      const std::size_t comma = gathered.empty() ? 0 : 1;
      if (gathered.size() + comma + text.size() <= room) {
        if (comma) gathered += ',';
        gathered += text;
        continue;
      }
      if (!gathered.empty()) appendItem(line, value, gathered);
      if (!line.empty()) lines.push_back(line);
      line.clear();
      gathered = text;
    }
    if (!gathered.empty()) appendItem(line, value, gathered);
  }
  if (!line.empty()) lines.push_back(line);
  return lines.size() <= kPageFormsMaxLines;
}

}  // namespace trovix
