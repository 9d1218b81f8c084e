// Clearing the media of the paper source that feeds the perfect binder's
// cover.
#pragma once

#include <cstdint>

#include "engine/change_context.h"
#include "settings/record.h"

namespace trovix {

// Clears the media of the paper source of a DtInputSlot value 1 to 12, field
// by field in the order type, weight, colour, prepunched flag, each only when
// it is not 0 and not in progress: type, weight and prepunched flag through
// the source's setters, the colour (which has no setter) by a plain store.
// Any other slot: nothing.
void clearSourceMedia(PdCoreData& record, ChangeContext& context, std::uint32_t slot);

}  // namespace trovix
