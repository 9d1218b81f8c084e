#include "filter/ticket_placeholder.h"

#include <cstring>
#include <vector>

#include "util/conversions.h"

namespace trovix {

namespace {

// A quoted text value. Control bytes (CR, LF, ESC and the like) would let a
// name end the line and start PJL commands of its own, so they become blanks.
std::string quotedLine(const char* key, const std::string& value) {
  std::string line = "@PJL SET ";
  line += key;
  line += "=\"";
  for (const char c : value) line += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
  line += "\"\r\n";
  return line;
}

// At most `limit` bytes of `text`, never cut inside a UTF-8 character.
std::string bounded(const char* text, std::size_t limit) {
  const std::size_t length = std::strlen(text);
  std::vector<char> buffer(std::min(length, limit) + 1, 0);
  copyUtf8Bounded(buffer.data(), text, buffer.size());
  return buffer.data();
}

}  // namespace

std::string buildJobTicketHeadPlaceholder(const char* jobName, const char* userName) {
  std::string ticket = "@PJL SET STRINGCODESET=UTF8\r\n@PJL SET VNCOETYPE=2\r\n";
  if (userName != nullptr) ticket += quotedLine("USERNAME", bounded(userName, std::strlen(userName)));
  if (jobName != nullptr) ticket += quotedLine("JOBNAME", bounded(jobName, 240));
  return ticket;
}

}  // namespace trovix
