// The value of a PERPAGESET line: how one sheet handled apart from the rest of
// the job (a cover, a page-specific tray entry) is printed. Thirteen fields
// joined by ",": print or blank, binding, duplex, tray, media type, weight,
// colour, prepunched, tab, staple, punch, end marker, pages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "settings/record.h"
#include "settings/trays.h"

namespace trovix {

// Longest page text a value can carry.
inline constexpr std::size_t kPerPageTextMax = 20;

// The value, or "" when it cannot be made: `binding` null or empty, `text`
// null, or `text` longer than 20 bytes.
//   kind:     1 or 2 a blank sheet; 3 and 5 one-sided, 4 two-sided; other
//             values follow the record's duplex.
//   binding:  the job-ticket value of the record's binding.
//   tray:     tray number; its media come from `media` when given, else from
//             the tray's input slot.
//   tabStock: 0 or 1 the first or second tab stock, any other value no tab.
//   staple:   1..7 the sheet's own stapling, other values the record's.
//   punch:    1..5 the sheet's own punching, other values the record's.
//   stapling: 1 ends a stapled set ("END"), other values "CONT".
[[nodiscard]] std::string buildPerPageSettingRecord(std::uint32_t kind, const char* binding,
                                                    std::uint32_t tray, std::uint32_t tabStock,
                                                    std::uint32_t staple, std::uint32_t punch,
                                                    std::uint32_t stapling, const char* text,
                                                    const PdCoreData& record,
                                                    const MediaTuple* media);

// Builds the value and appends it to `out` when it is not empty.
void appendPerPageSettingRecord(std::uint32_t kind, const char* binding, std::uint32_t tray,
                                std::uint32_t tabStock, std::uint32_t staple, std::uint32_t punch,
                                std::uint32_t stapling, const char* text, const PdCoreData& record,
                                const MediaTuple* media, std::vector<std::string>& out);

}  // namespace trovix
