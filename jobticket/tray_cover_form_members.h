// Job-ticket members of the sheets that differ from the body of the job:
// numbered per-page settings ("PERPAGESET<n>" with its companion lines) for
// the front cover (1), the back cover (2) and the page exceptions (3 to 102),
// and the page-specific form overlays.
#pragma once

#include <cstdint>
#include <string>

#include "settings/record.h"

namespace trovix {

// Numbers of the per-page settings.
inline constexpr std::uint32_t kFrontCoverSetting = 1;
inline constexpr std::uint32_t kBackCoverSetting = 2;
inline constexpr std::uint32_t kFirstExceptionSetting = 3;
inline constexpr std::uint32_t kLastExceptionSetting = 102;

// "PERPAGESET1" and "PPSUSERMEDIANAME1" when a front cover tray is set.
void pjlFrontCoverTray(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                       std::uint32_t copiesFlag);
// "PPSUSERMEDIANAME2" and "PERPAGESET2" when a back cover tray is set.
void pjlBackCoverTray(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                      std::uint32_t copiesFlag);
// One numbered setting per page exception and page chunk, from 3 to 102, each
// with "PPSINSERTPAGES", "PPSPAPER" and "PPSUSERMEDIANAME" where they apply.
void pjlPageSpecificTrays(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                          std::uint32_t copiesFlag);
// "TARVOOVERLAYPAGE1" to "TARVOOVERLAYPAGE3".
void pjlPageSpecificForms(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                          std::uint32_t copiesFlag);

// Job-ticket paper name of a tab paper size code: "A4TAB15MM" (32),
// "LETTERTAB" (33), "A4TAB" for every other code.
[[nodiscard]] const char* tabPaperName(std::uint32_t sizeCode);

}  // namespace trovix
