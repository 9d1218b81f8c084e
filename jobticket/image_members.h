// Job-ticket members of the copy count and divided output, the tone curve,
// the form overlay and the stored prepend and append jobs, the image shift
// with its gutter and creep values, the date stamp, page and set numbering
// and the copy-protection pattern.
#pragma once

#include <cstdint>
#include <string>

#include "settings/record.h"

namespace trovix {

// "COPIES" (collated) or "QTY"; only with copies flag 1.
void pjlNumCopies(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                  std::uint32_t copiesFlag);
// "PAGELOOP" with the page count when divided output is on.
void pjlDivideOutputPages(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                          std::uint32_t copiesFlag);
// "TONECURVE", always.
void pjlToneCurve(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                  std::uint32_t copiesFlag);
// "TARVOOVERLAYALL" = form:pages when a form is set.
void pjlJobForm(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                std::uint32_t copiesFlag);
// "TARVOPREPENDJOB" / "TARVOAPPENDJOB" when set.
void pjlPrepend(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                std::uint32_t copiesFlag);
void pjlAppend(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
               std::uint32_t copiesFlag);
// "IMAGESHIFT", and "IMAGESHIFTINFO" when the shift is sent as values.
void pjlImageShiftType(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                       std::uint32_t copiesFlag);
// "DATESTAMP" = TYPE1,<pages>.
void pjlDateStamp(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                  std::uint32_t copiesFlag);
// "PAGESTAMP" = <pages>,<start page>,<starting number>.
void pjlPageNumberingMode(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                          std::uint32_t copiesFlag);
// "NUMBERING" = 1,BLACK,<pages>,<n>, or "WATERMARKNUMBER" = n.
void pjlSetNumberingMode(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                         std::uint32_t copiesFlag);
// "JIMONMODE" and "JIMONPATTERN"; "JIMONBACKPATTERN"; "JIMONPATTERNINDEX".
void pjlCopyProtection(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                       std::uint32_t copiesFlag);
void pjlBackPattern(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                    std::uint32_t copiesFlag);
void pjlPatternIndex(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                     std::uint32_t copiesFlag);

}  // namespace trovix
