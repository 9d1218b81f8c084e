// Check and repair of a settings record received from outside: a record of
// another layout becomes the default record; in a record of this layout every
// field outside what its descriptor allows is set back to its repair value.
#pragma once

#include "settings/record.h"

namespace trovix {

// What receivers call. True when the record was accepted unchanged; the
// record is repaired in place either way and is usable afterwards.
[[nodiscard]] bool validateCoreData(PdCoreData& record);
[[nodiscard]] bool validateCoreDataFields(PdCoreData& record);

}  // namespace trovix
