// The end-setup block, written once per job before the job's first
// "%%EndSetup": the page-trailer marker for the printer, a guarded call of
// its N-up procedure and, when the job has tab sheets, the tab dictionary.
#pragma once

#include <cstdint>
#include <string>

#include "settings/record.h"

namespace trovix {

std::string buildEndSetupCode(const PdCoreData& record, std::uint32_t pageExceptionMode);

}  // namespace trovix
