/*
 * Builds CRLF-terminated PostScript lines that create the printer-side dictionary, store or remove
 * its keys and run its procedures only when known; a caller-owned flag puts the creation line in
 * front of the first line built for it.
 */
#include "filter/ps_feature_dict.h"

#include "util/conversions.h"
#include "util/shared_texts.h"

namespace trovix {

namespace {
std::string_view dictName() { return std::string_view(featureDictName); }
}  // namespace

std::string featureDictCreateLine(bool& creationFlag) {
  if (creationFlag) return {};
  creationFlag = true;
  std::string line = "\r\nuserdict /";
  line += dictName();
  line += " known not { userdict /";
  line += dictName();
  line += " 100 dict put } if\r\n";
  return line;
}

std::string featureDictPutLine(bool& creationFlag, std::string_view key, std::string_view value) {
  // These checks come before the creation line is built, so input that yields nothing leaves the
  // flag clear.
  if (key.empty() || key.front() == '\0') return {};
  if (!value.empty() && value.front() == '\0') return {};
  std::string line = featureDictCreateLine(creationFlag);
  line += dictName();
  line += " /";
  line += key;
  // For key Size and value [1 2] the line is the dictionary name followed by " /Size [1 2] put";
  // an empty value gives " /Size undef" instead.
  if (value.empty()) {
    line += " undef\r\n";
  } else {
    line += ' ';
    line += value;
    line += " put\r\n";
  }
  return line;
}

std::string featureDictCallLine(bool& creationFlag, std::string_view key,
                                std::string_view arguments) {
  if (key.empty()) return {};
  std::string line = featureDictCreateLine(creationFlag);
  line += dictName();
  line += " /";
  line += key;
  line += " known { ";
  if (!arguments.empty()) {
    line += arguments;
    line += ' ';
  }
  line += dictName();
  line += " /";
  line += key;
  line += " get exec } if\r\n";
  return line;
}

std::string psHexString(std::string_view bytes) {
  return "<" + toHexString(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) +
         ">";
}

}  // namespace trovix
