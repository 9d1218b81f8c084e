// Page-setup job-ticket members: lines whose key or value combine several
// record fields. Called at the positions of DtOrientation, DtLayout,
// DtTargetPaperSize and DtFeedDir.
#pragma once

#include <cstdint>
#include <string>

#include "settings/record.h"

namespace trovix {

// ORIENTATION of the printed sheet, in every pass.
void pjlOrientation(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                    std::uint32_t copiesFlag);
// LAYOUT: the stored layout in pass 2, the first choice's value otherwise;
// written in every pass.
void pjlLayout(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
               std::uint32_t copiesFlag);
// CUSTOMPAPERNAME0 for a named custom size (every pass); in pass 2 also the
// tab type, the target paper and a custom sheet's size.
void pjlTargetPaperSize(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                        std::uint32_t copiesFlag);
// FEEDDIRECTION derived from the Z-fold choice.
void pjlFeedDir(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                std::uint32_t copiesFlag);

}  // namespace trovix
