/*
 * Reads locale variables into a measurement system and language tags, and finds and parses the
 * custom paper presets file. splitLocaleName breaks a POSIX locale name into views of the caller's
 * text, and both the measurement rule and the language rule read those views. splitAt cuts text at
 * a separator for the LANGUAGE list, the preset lines and their cells, and parsePoints reads
 * preset sizes strictly. readCustomPapersFile bounds and reads a file, such as the one
 * customPapersPath names, and hands its whole text to customPapersFromText, which builds the
 * preset dictionary.
 */
#include "platform/linux_rules.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cmath>

#include "platform/platform_string.h"

namespace trovix::platform {
namespace {

// Each part is a view into the text given to splitLocaleName, so it is valid only while that text
// is, and it is empty when the name lacks that part.
struct LocaleParts {
  std::string_view language;
  std::string_view territory;
  std::string_view modifier;
};

// language[_territory][.codeset][@modifier]
LocaleParts splitLocaleName(std::string_view name) {
  LocaleParts parts;
  // The modifier is cut off first because it may follow the codeset: "sr_RS.UTF-8@latin" gives
  // modifier "latin", then "sr_RS.UTF-8", then "sr_RS" once the codeset goes.
  const std::size_t at = name.find('@');
  if (at != std::string_view::npos) {
    parts.modifier = name.substr(at + 1);
    name = name.substr(0, at);
  }
  // With no '.', find gives npos and substr keeps the whole name.
  name = name.substr(0, name.find('.'));
  const std::size_t underscore = name.find('_');
  // Without '_' the whole remaining name is the language and the territory stays empty, as for "C"
  // or "fr".
  parts.language = name.substr(0, underscore);
  if (underscore != std::string_view::npos) parts.territory = name.substr(underscore + 1);
  return parts;
}

// Always answers at least one piece: "" gives one empty piece, "a::b" gives "a", "" and "b", and a
// trailing separator gives a trailing empty piece, which customPapersFromText skips as a blank
// line.
std::vector<std::string_view> splitAt(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find(separator, start);
    // A length of npos makes substr take the rest of the text for the last piece.
    pieces.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return pieces;
}

// The whole text must be a number: "12pt" fails because ptr stops short of end, an empty text
// fails in from_chars, and "inf" or "nan" parse but fail isfinite. A leading '-' is accepted.
std::optional<double> parsePoints(std::string_view text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value);
  if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

const char* firstSetVariable(std::initializer_list<const char*> values) {
  for (const char* value : values) {
    // An empty value counts as unset, so the next variable in the list gets its turn.
    if (value != nullptr && *value != '\0') return value;
  }
  return nullptr;
}

std::string measurementSystemForLocale(std::string_view localeName) {
  // Only the territory decides, and case-sensitively: "en_US.UTF-8" gives "U.S.", while "en_us"
  // and "C" (no territory) give "Metric".
  const std::string_view territory = splitLocaleName(localeName).territory;
  if (territory == "US" || territory == "LR" || territory == "MM") return "U.S.";
  return "Metric";
}

std::string measurementSystemFromEnvironment(const char* lcAll, const char* lcMeasurement,
                                             const char* lang) {
  const char* name = firstSetVariable({lcAll, lcMeasurement, lang});
  // With none of the three set the name is empty, which has no territory, so the answer is
  // "Metric".
  return measurementSystemForLocale(name == nullptr ? "" : name);
}

std::optional<std::string> languageTagForLocale(std::string_view localeName) {
  const LocaleParts parts = splitLocaleName(localeName);
  if (parts.language.empty() || parts.language == "C" || parts.language == "POSIX") {
    return std::nullopt;
  }
  std::string_view script;
  // The modifier is checked before the Chinese rule, so "zh_TW@latin" becomes "zh-Latn-TW". Other
  // modifiers are dropped.
  if (parts.modifier == "latin") {
    script = "Latn";
  } else if (parts.language == "zh") {
    const std::string_view region = parts.territory;
    // Traced: "zh_TW.UTF-8" gives "zh-Hant-TW", and "zh" alone gives "zh-Hans". A region outside
    // both lists, such as "zh_US", gets no script: "zh-US".
    if (region.empty() || region == "CN" || region == "SG") script = "Hans";
    if (region == "TW" || region == "HK" || region == "MO") script = "Hant";
  }
  std::string tag(parts.language);
  if (!script.empty()) tag.append("-").append(script);
  if (!parts.territory.empty()) tag.append("-").append(parts.territory);
  return tag;
}

std::vector<std::string> languageTagsFromEnvironment(const char* language, const char* lcAll,
                                                     const char* lcMessages, const char* lang) {
  std::vector<std::string> tags;
  // A non-empty LANGUAGE wins even when none of its names yields a tag; then the list is empty and
  // LC_ALL and the others are not consulted. "C:fr_FR" gives just "fr-FR".
  if (language != nullptr && *language != '\0') {
    for (std::string_view name : splitAt(language, ':')) {
      if (auto tag = languageTagForLocale(name)) tags.push_back(std::move(*tag));
    }
    return tags;
  }
  // Only one of these three is used, never a list.
  const char* name = firstSetVariable({lcAll, lcMessages, lang});
  if (name != nullptr) {
    if (auto tag = languageTagForLocale(name)) tags.push_back(std::move(*tag));
  }
  return tags;
}

std::optional<std::string> customPapersPath(const char* xdgConfigHome, const char* home) {
  // A value not starting with '/' (relative or empty) is passed over, as if unset, so HOME can
  // still apply.
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
    return std::string(xdgConfigHome) + "/trovix/custompapers";
  }
  if (home != nullptr && home[0] == '/') return std::string(home) + "/.config/trovix/custompapers";
  return std::nullopt;
}

PropValue customPapersFromText(std::string_view text) {
  PropValue presets = PropValue::dictionary();
  for (std::string_view line : splitAt(text, '\n')) {
    // Lines are split on '\n' only.
    if (line.empty() || line.front() == '#') continue;
    // A line that is not valid UTF-8 is dropped whole, so no text the platform would refuse
    // reaches a preset name or key.
    if (!PlatformString::isValidUtf8(line)) continue;
    const std::vector<std::string_view> cells = splitAt(line, '\t');
    // Traced: "a4x\tMy A4\t595.28\t841.89" has four cells and becomes key "a4x" with name "My A4",
    // width 595.28 and height 841.89. The name cell may be empty; the key may not.
    if (cells.size() != 4 && cells.size() != 5) continue;
    if (cells[0].empty()) continue;
    const std::optional<double> width = parsePoints(cells[2]);
    const std::optional<double> height = parsePoints(cells[3]);
    if (!width || !height) continue;
    PropValue preset = PropValue::dictionary();
    preset.set("name", PropValue::text(std::string(cells[1])));
    preset.set("width", PropValue::real(*width));
    preset.set("height", PropValue::real(*height));
    if (cells.size() == 5) {
      const std::string_view flag = cells[4];
      if (flag == "true" || flag == "1") {
        preset.set("fromengine", PropValue::boolean(true));
      } else if (flag == "false" || flag == "0") {
        preset.set("fromengine", PropValue::boolean(false));
      } else {
        // An unknown fifth cell drops the whole line, not just the flag, because this skips the
        // store below.
        continue;
      }
    }
    // set replaces an existing key where it stands, so a repeated key keeps its first position and
    // takes the later line's values.
    presets.set(cells[0], std::move(preset));
  }
  return presets;
}

PropValue readCustomPapersFile(const std::string& path) {
  // O_NONBLOCK keeps the open from waiting on a FIFO with no writer; S_ISREG then refuses it.
  // O_CLOEXEC keeps the descriptor out of spawned programs.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return PropValue::dictionary();
  std::string text;
  struct stat info {};
  // The size is checked before any byte is read, so an oversized regular file costs no read.
  bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
            static_cast<std::uint64_t>(info.st_size) <= kCustomPapersMaxBytes;
  if (ok) {
    // Read one byte more than the bound, so a file that grew is noticed.
    text.resize(kCustomPapersMaxBytes + 1);
    std::size_t used = 0;
    // Reads until the buffer of bound plus one is full, end of file or an error. Interrupted reads
    // are retried.
    while (used < text.size()) {
      const ssize_t n = ::read(fd, text.data() + used, text.size() - used);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ok = false;
      if (n <= 0) break;
      used += static_cast<std::size_t>(n);
    }
    // Having read bound plus one bytes means the file grew past the bound after fstat, and the
    // whole file is refused.
    ok = ok && used <= kCustomPapersMaxBytes;
    text.resize(used);
  }
  ::close(fd);
  // Any failure answers an empty dictionary; partly read text is never parsed.
  return ok ? customPapersFromText(text) : PropValue::dictionary();
}

}  // namespace trovix::platform
