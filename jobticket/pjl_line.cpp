#include "jobticket/pjl_line.h"

namespace trovix {
namespace {

constexpr std::string_view kLineHead = "@PJL SET ";
constexpr std::string_view kLineEquals = "=";
constexpr std::string_view kLineEnd = "\r\n";

bool isAsciiAlnum(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
bool isAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Whether a value may stand bare: empty, only letters and digits, or "-"
// followed only by digits.
bool mayStandBare(std::string_view value) {
  if (value.empty()) return true;
  if (value.front() == '-') {
    for (std::size_t i = 1; i < value.size(); ++i)
      if (!isAsciiDigit(static_cast<unsigned char>(value[i]))) return false;
    return true;
  }
  for (char c : value)
    if (!isAsciiAlnum(static_cast<unsigned char>(c))) return false;
  return true;
}

// A value comes partly from whoever submits the job (job name, owner, texts
// of the settings record). A line end or a double quote in it would let it
// close its line and add commands of its own, so those bytes are replaced.
void appendSafeValue(std::string& out, std::string_view value) {
  for (char c : value) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F)
      out.push_back(' ');
    else if (b == '"')
      out.push_back('\'');
    else
      out.push_back(c);
  }
}

}  // namespace

bool emitAllowed(std::uint32_t emitKind, std::uint32_t pass) {
  if (pass == 0 || pass == 3) return false;
  return emitKind == kEmitBothPasses || (emitKind == kEmitFirstPass && pass == kPassFilter) ||
         (emitKind == kEmitSecondPass && pass == kPassSecond);
}

std::string makePjlSetLine(std::string_view key, std::string_view value, std::uint32_t quoteMode) {
  std::string line;
  if (key.empty()) return line;
  std::string safe;
  safe.reserve(value.size());
  appendSafeValue(safe, value);
  const bool quoted = quoteMode == kQuoteAlways || !mayStandBare(safe);
  line.reserve(kLineHead.size() + key.size() + kLineEquals.size() + safe.size() + 2 +
               kLineEnd.size());
  line.append(kLineHead).append(key).append(kLineEquals);
  if (quoted) line.push_back('"');
  line.append(safe);
  if (quoted) line.push_back('"');
  line.append(kLineEnd);
  return line;
}

std::string makePjlSetLineFromText(std::string_view key, const char* value) {
  if (value == nullptr) return {};
  return makePjlSetLine(key, value, kQuoteWhenNeeded);
}

}  // namespace trovix
