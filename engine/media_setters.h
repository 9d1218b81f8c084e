// What the media setters of the paper sources share with the perfect-binding
// rules.
#pragma once

#include <cstdint>

#include "engine/change_context.h"
#include "settings/record.h"

namespace trovix {

// Clears the media of the paper source of a DtInputSlot value 1 to 12 (Tray1
// to the roll feeder), field by field in the order type, weight, colour,
// prepunched flag, each only when it is not 0 and not in progress: type,
// weight and prepunched flag through the source's setters, the colour (which
// has no setter) by a plain store. Any other slot: nothing.
void clearSourceMedia(PdCoreData& record, ChangeContext& context, std::uint32_t slot);

// The cover check of the perfect binder's cover source, for the paper source
// of a DtInputSlot value 1 to 12: while perfect binding is on and takes its
// cover from this source (DtPerfectBindTray = slot - 1), media that cannot
// serve as a cover move the cover elsewhere (to Tray2 from Tray1, else to
// Tray1), or, inside the cover source's own cascade, are cleared. Any other
// slot: nothing.
void applyPerfectBindCoverCheck(PdCoreData& record, ChangeContext& context, std::uint32_t slot);

}  // namespace trovix
