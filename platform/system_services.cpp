/*
 * Implements the Linux defaults that read the environment, the password database and the process
 * itself; each value is fetched again on every call, and the parsing of environment values is left
 * to linux_rules.h.
 */
#include "platform/system_services.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "platform/linux_rules.h"

namespace trovix::platform {

std::optional<std::string> LinuxLocale::measurementSystem() const {
  return measurementSystemFromEnvironment(std::getenv("LC_ALL"), std::getenv("LC_MEASUREMENT"),
                                          std::getenv("LANG"));
}

PropValue LinuxPreferences::preferredLanguages() const {
  PropValue list = PropValue::array();
  for (std::string& tag : languageTagsFromEnvironment(std::getenv("LANGUAGE"), std::getenv("LC_ALL"),
                                                      std::getenv("LC_MESSAGES"), std::getenv("LANG"))) {
    list.append(PropValue::text(std::move(tag)));
  }
  return list;
}

PropValue LinuxPreferences::customPapers() const {
  const std::optional<std::string> path =
      customPapersPath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  // When neither XDG_CONFIG_HOME nor HOME yields a path, the result is an empty dictionary, the
  // same as having no presets.
  return path ? readCustomPapersFile(*path) : PropValue::dictionary();
}

std::optional<std::string> LinuxConsoleUser::passwordDatabaseName() const {
  long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf returns -1 when it has no limit, so a 16384-byte buffer is used in that case.
  std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
  struct passwd entry {};
  struct passwd* found = nullptr;
  // A nonzero return is an error; a zero return with found still null means the user id has no
  // entry.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
      found == nullptr || found->pw_name == nullptr) {
    return std::nullopt;
  }
  return std::string(found->pw_name);
}

std::optional<std::string> LinuxConsoleUser::loginName() const {
  const char* name = ::getlogin();
  // getlogin gives null when no login name can be determined.
  if (name == nullptr) return std::nullopt;
  return std::string(name);
}

std::optional<std::int64_t> LinuxWorkspace::activeProcessId() const { return ::getpid(); }

std::int64_t LinuxClock::processId() const { return ::getpid(); }

std::uint64_t LinuxClock::processorClock() const {
  // This is std::clock's value, counted in units of CLOCKS_PER_SEC.
  return static_cast<std::uint64_t>(std::clock());
}

}  // namespace trovix::platform
