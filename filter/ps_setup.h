// The setup block, written once per job after the job's "%%BeginSetup": the
// job's settings as entries of the printer-side feature dictionary.
#pragma once

#include <cstdint>
#include <string>

#include "settings/record.h"

namespace trovix {

// The whole block; `pageExceptionMode` is handed on to the page segment array.
std::string buildSetupCode(const PdCoreData& record, std::uint32_t pageExceptionMode);

// "5.0.666:0x" followed by the layout signature in hex (without leading zero
// bytes).
std::string buildDriverVersionText();

}  // namespace trovix
