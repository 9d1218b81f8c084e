// The PJL job ticket of a job: the fixed head lines with the user and job
// names, then the lines of every feature's member in record order.
#pragma once

#include <cstdint>
#include <string>

#include "settings/record.h"

namespace trovix {

// Longest job name the ticket carries, in bytes; a longer name is cut before
// the first UTF-8 character that would cross this length.
inline constexpr std::size_t kTicketJobNameMax = 240;

// The whole ticket, lines in this order: "DRIVERJOBID" (only for a non-empty
// driver job id), "STRINGCODESET", "VNCOETYPE", "USERNAME" (when a user name
// is given), "JOBNAME" (when a job name is given), then the feature members.
// Any text may be null. Names that are not valid UTF-8 are written with "?"
// for each byte of 0x80 or above. The job filter passes pass 1 and copies
// flag 0; both are handed to every member unchanged.
[[nodiscard]] std::string buildJobTicket(const PdCoreData& record, const char* jobName,
                                         const char* userName, const char* driverJobId,
                                         std::uint32_t pass, std::uint32_t copiesFlag);

}  // namespace trovix
