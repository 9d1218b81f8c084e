// Finishing job-ticket members: lines that need several record fields or
// fixed keys. Called at the positions of DtStaple, DtPunch, DtOffsetCopies,
// DtFold, DtSlit and DtCrease. Staple, punch and fold follow their
// descriptors' emit kind; offset, slit and crease write in every pass.
#pragma once

#include <cstdint>
#include <string>

#include "settings/record.h"

namespace trovix {

// FINISH with the staple or saddle-stitch position, then STAPLEPITCH,
// STITCH and STITCHNUM where they apply.
void pjlStaple(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
               std::uint32_t copiesFlag);
// PUNCH, then PUNCHNUM with the hole count.
void pjlPunch(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
              std::uint32_t copiesFlag);
// COPIESOFFSET and SHEETSOFFSET while offsetting is on.
void pjlOffsetCopies(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                     std::uint32_t copiesFlag);
// FOLDING with the fold direction joined to the folds that have one.
void pjlFold(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
             std::uint32_t copiesFlag);
// SLIT, SLITPOSITION1, SLITPOSITION2 and BODYSLITPOSITIONOFFSET, always.
void pjlSlit(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
             std::uint32_t copiesFlag);
// CREASE, then CREASELINE and one CREASEPOSITION<k> per crease.
void pjlCrease(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
               std::uint32_t copiesFlag);

}  // namespace trovix
