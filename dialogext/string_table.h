// The localized string table: 1310 rows of nine UTF-32 texts (one per
// language) and a symbolic id, selected by a label id of the feature
// descriptors and a language index. Generated at build time from
// dialogext/strings.tsv.
#pragma once

#include <cstddef>
#include <cstdint>

namespace trovix {

inline constexpr std::size_t kStringTableRowCount = 1310;
inline constexpr std::size_t kStringTableColumnCount = 10;
// Columns: 0 US English, 1 Japanese, 2 French, 3 Italian, 4 German,
// 5 Spanish, 6 Traditional Chinese, 7 Simplified Chinese, 8 Korean, and the
// symbolic id, which no look-up answers.
inline constexpr std::size_t kSymbolicIdColumn = 9;

struct StringTableRow {
  const char32_t* texts[kStringTableColumnCount];  // null: none (only in the last row)
};

extern const StringTableRow kStringTable[kStringTableRowCount];

// The text of a row in a language: index 0 English, 1 Japanese, 2 German,
// 3 French, 4 Italian, 5 Spanish, 6 Traditional Chinese, 7 Simplified
// Chinese, 8 Korean, anything else English. Row ids outside the table and
// missing cells answer the empty text; never null, never allocates.
const char32_t* localizedString(std::uint32_t language, std::int64_t rowId);

}  // namespace trovix
