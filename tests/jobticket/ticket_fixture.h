// Shared helpers of the job-ticket member tests: the default record they
// start from (defaultCoreData) and the expected form of single ticket lines.
#pragma once

#include <string>

#include "settings/default_record.h"

namespace trovix::testing_support {

// "@PJL SET <key>=<value>\r\n" with the value as given.
inline std::string line(const std::string& key, const std::string& value) {
  return "@PJL SET " + key + "=" + value + "\r\n";
}

// The same line with the value in double quotes.
inline std::string quoted(const std::string& key, const std::string& value) {
  return line(key, "\"" + value + "\"");
}

}  // namespace trovix::testing_support
