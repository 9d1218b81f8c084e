// PLACEHOLDER for the job ticket builder of the jobticket library: only the
// fixed head lines of the ticket (code set, ticket type, user and job name),
// none of the settings lines. Replaced by buildJobTicket once it is there.
#pragma once

#include <string>

namespace trovix {

[[nodiscard]] std::string buildJobTicketHeadPlaceholder(const char* jobName, const char* userName);

}  // namespace trovix
