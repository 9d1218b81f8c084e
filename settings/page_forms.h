// The page-specific forms of the record as job-ticket text: items
// "<form>:1:<pages>" separated by spaces, packed into lines of at most 256
// characters, an entry's pages split over several items when they do not fit.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "settings/page_values.h"
#include "settings/record.h"

namespace trovix {

inline constexpr std::size_t kPageFormsLineLimit = 256;
// The job ticket carries at most this many lines.
inline constexpr std::size_t kPageFormsMaxLines = 3;

// Decodes the record's page-specific forms into `entries` (replacing them),
// appends the lines to `lines` and returns true when `lines` then holds at
// most three texts. Entries without a value or without pages give no text.
bool pageFormsToTicketText(const PdCoreData& record, PageValueList& entries,
                           std::vector<std::string>& lines);

}  // namespace trovix
