// The page segment array of the 2-repeat-reverse layouts: where the job's
// runs of one-sided and two-sided printing begin, from the duplex setting,
// the chapter starts and the page exceptions.
#pragma once

#include <cstdint>
#include <string>

#include "filter/ps_page_data.h"
#include "settings/record.h"

namespace trovix {

// The segments of the job in page order; never empty.
PpsSegmentList buildPpsSegments(const PdCoreData& record, std::uint32_t pageExceptionMode);

// The value of the "PPSArray" key: "[ [ first duplex ][ ... ] ]".
std::string ppsArrayText(const PpsSegmentList& segments);

}  // namespace trovix
