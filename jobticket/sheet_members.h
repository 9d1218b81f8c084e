// Job-ticket members about paper sources and sheet handling: the user's paper
// name of the input slot, the header page and its tray, the post-inserter
// sheet counts, the perfect binder's cover tray and paper name, the chapter
// start pages and the tab image shift.
#pragma once

#include <cstdint>
#include <string>

#include "settings/record.h"

namespace trovix {

// "USERMEDIANAME" when the input slot has a paper name.
void pjlInputSlotPaperName(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                           std::uint32_t copiesFlag);
// "HEADERPAGE" ON/OFF and, when on, "HEADERPAGETRAY".
void pjlHeaderPage(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                   std::uint32_t copiesFlag);
// "PIFRONTPAGES" / "PIBACKPAGES" for two sheets or more.
void pjlPIFrontSheets(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                      std::uint32_t copiesFlag);
void pjlPIBackSheets(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                     std::uint32_t copiesFlag);
// "PERFECTBINDTRAY" = tray,type,weight,colour, always.
void pjlPerfectBindTray(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                        std::uint32_t copiesFlag);
// "PERFECTBINDUSERMEDIANAME" when the perfect binder has a paper name.
void pjlPerfectBindPaperName(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                             std::uint32_t copiesFlag);
// "CHAPTERMODE" ON/OFF and, when on, "CHAPTER" with every chapter page.
void pjlChapterMode(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                    std::uint32_t copiesFlag);
// "TABIMAGESHIFT" ON/OFF and, when on, "TABIMAGESHIFTINFO".
void pjlTabImageShift(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                      std::uint32_t copiesFlag);

}  // namespace trovix
