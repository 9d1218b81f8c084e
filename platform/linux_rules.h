// How the Linux defaults turn the environment and the user's files into
// what the original platform's services answer. Pure functions, so the
// rules can be checked without touching the process's environment.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prop_value.h"

namespace trovix::platform {

// The first of the texts that is set and not empty; null when none is.
const char* firstSetVariable(std::initializer_list<const char*> values);

// "U.S." when the POSIX locale name's territory is US, LR or MM; "Metric"
// for every other name, C and POSIX included.
std::string measurementSystemForLocale(std::string_view localeName);
// From the values of LC_ALL, LC_MEASUREMENT and LANG (null when unset).
std::string measurementSystemFromEnvironment(const char* lcAll, const char* lcMeasurement,
                                             const char* lang);

// The language tag for a POSIX locale name: codeset and modifier dropped,
// "_" to "-", "@latin" as the script "Latn", Chinese with the script of its
// region (Hans for CN, SG or none; Hant for TW, HK, MO). None for C, POSIX
// and empty names.
std::optional<std::string> languageTagForLocale(std::string_view localeName);
// The tags of LANGUAGE (a colon list) when it is set, else of the first set
// of LC_ALL, LC_MESSAGES and LANG; names without a tag are left out.
std::vector<std::string> languageTagsFromEnvironment(const char* language, const char* lcAll,
                                                     const char* lcMessages, const char* lang);

// The custom paper presets file: $XDG_CONFIG_HOME/trovix/custompapers, else
// $HOME/.config/trovix/custompapers; only absolute directories count. None
// when neither is usable.
std::optional<std::string> customPapersPath(const char* xdgConfigHome, const char* home);
// Files larger than this are not read.
inline constexpr std::size_t kCustomPapersMaxBytes = 64 * 1024;
// Parses the file's text: UTF-8 lines, "#" comments and blank lines skipped;
// each other line is key, name, width, height and optionally fromengine,
// separated by tabs (widths and heights in points, fromengine "true",
// "false", "1" or "0"). A malformed line is skipped; a repeated key replaces
// the earlier preset in its place. Answers a dictionary of presets.
PropValue customPapersFromText(std::string_view text);
// Reads and parses the file at `path`; an empty dictionary when it is
// missing, not a regular file, too large or unreadable.
PropValue readCustomPapersFile(const std::string& path);

}  // namespace trovix::platform
