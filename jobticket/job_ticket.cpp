#include "jobticket/job_ticket.h"

#include <cstring>
#include <string_view>

#include "jobticket/members.h"
#include "jobticket/pjl_line.h"
#include "util/conversions.h"

namespace trovix {
namespace {

// A copy of `text` of at most size-1 bytes, never cut inside a UTF-8
// character, "?" for each high byte of a text that is not valid UTF-8.
std::string boundedUtf8(const char* text, std::size_t size) {
  std::string buffer(size, '\0');
  copyUtf8Bounded(buffer.data(), text, size);
  buffer.resize(std::strlen(buffer.c_str()));
  return buffer;
}

}  // namespace

std::string buildJobTicket(const PdCoreData& record, const char* jobName, const char* userName,
                           const char* driverJobId, std::uint32_t pass, std::uint32_t copiesFlag) {
  std::string ticket;
  if (driverJobId != nullptr && *driverJobId != '\0')
    ticket += makePjlSetLine("DRIVERJOBID", driverJobId, kQuoteAlways);
  ticket += makePjlSetLineFromText("STRINGCODESET", "UTF8");
  ticket += makePjlSetLineFromText("VNCOETYPE", "2");
  if (userName != nullptr) {
    // The whole name; only its encoding is repaired.
    ticket +=
        makePjlSetLine("USERNAME", boundedUtf8(userName, std::strlen(userName) + 1), kQuoteAlways);
  }
  if (jobName != nullptr) {
    const std::size_t length = std::strlen(jobName);
    const std::size_t size = length < kTicketJobNameMax ? length + 1 : kTicketJobNameMax + 1;
    ticket += makePjlSetLine("JOBNAME", boundedUtf8(jobName, size), kQuoteAlways);
  }
  appendFeatureMembers(ticket, record, pass, copiesFlag);
  return ticket;
}

}  // namespace trovix
