// The blocks written at page boundaries: page begin (after every "%%Page:"),
// page end (when a page is closed) and trailer (after every "%%Trailer").
// Each is the same for every page of a job.
#pragma once

#include <string>

#include "settings/record.h"

namespace trovix {

std::string buildPageBeginCode(const PdCoreData& record);
std::string buildPageEndCode();
std::string buildTrailerCode();

}  // namespace trovix
