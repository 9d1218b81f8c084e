#include "dialogext/string_table.h"

namespace trovix {

namespace {

// Language index to table column: the index order (English, Japanese,
// German, French, ...) differs from the column order (English, Japanese,
// French, Italian, German, ...).
constexpr std::size_t kColumnOfLanguage[9] = {0, 1, 4, 2, 3, 5, 6, 7, 8};

}  // namespace

const char32_t* localizedString(std::uint32_t language, std::int64_t rowId) {
  if (rowId < 0 || rowId >= static_cast<std::int64_t>(kStringTableRowCount)) return U"";
  const std::size_t column = language < 9 ? kColumnOfLanguage[language] : 0;
  const char32_t* text = kStringTable[rowId].texts[column];
  return text != nullptr ? text : U"";
}

}  // namespace trovix
