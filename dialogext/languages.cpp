/*
 * Maps language tags to numeric language ids by scanning kLanguageCodeRows in order, and maps a
 * PPD LanguageVersion keyword to a language index. languageIdForTag splits a tag into its language
 * and further parts, then walks the rows of that language. It remembers rows matched by script or
 * by region. It settles on the first row matching both; otherwise on the remembered script row,
 * then the remembered region row, then the catch-all or last row reached.
 */
#include "dialogext/languages.h"

#include "settings/descriptors.h"
#include "settings/fonts.h"

namespace trovix {

// clang-format off
const std::array<LanguageCodeRow, kLanguageCodeRowCount> kLanguageCodeRows = {{
    {0, "en", "", {"US", "CA", "CB"}},
    {1, "en", "", {}},
    {2, "ja", "", {}},
    {3, "de", "", {}},
    {4, "fr", "", {}},
    {5, "it", "", {}},
    {6, "es", "", {}},
    {7, "pt", "", {}},
    {8, "ru", "", {}},
    {46, "sv", "", {"FI"}},
    {47, "sv", "", {}},
    {9, "nl", "", {}},
    {10, "tr", "", {}},
    {11, "pl", "", {}},
    {13, "zh", "Hans", {"SG"}},
    {50, "zh", "Hant", {"HK"}},
    {12, "zh", "Hant", {"MO", "TW"}},
    {14, "ko", "", {}},
    {15, "th", "", {}},
    {16, "sq", "", {}},
    {17, "be", "", {}},
    {18, "bs", "", {}},
    {19, "bg", "", {}},
    {20, "ca", "", {}},
    {21, "hr", "", {}},
    {22, "cs", "", {}},
    {23, "da", "", {}},
    {24, "nl", "", {"BE"}},
    {25, "et", "", {}},
    {26, "fi", "", {}},
    {27, "el", "", {}},
    {28, "hu", "", {}},
    {29, "is", "", {}},
    {30, "ga", "", {}},
    {31, "lv", "", {}},
    {32, "lt", "", {}},
    {33, "lb", "", {}},
    {34, "mk", "", {}},
    {35, "mt", "", {}},
    {36, "nb", "", {}},
    {37, "nn", "", {}},
    {38, "ro", "", {}},
    {39, "rm", "", {}},
    {40, "sr", "", {"BA"}},
    {41, "sr", "Latn", {"BA"}},
    {42, "sr", "", {"SP"}},
    {43, "sr", "", {}},
    {44, "sk", "", {}},
    {45, "sl", "", {}},
    {48, "uk", "", {}},
    {49, "id", "", {}},
    {51, "vi", "", {}},
}};
// clang-format on

namespace {

bool isSeparator(char c) { return c == '-' || c == '_' || c == ':'; }

struct SplitTag {
  std::string_view language;
  std::vector<std::string_view> parts;
};

// Every separator ends a piece, so consecutive separators give empty parts; "zh-Hant-TW" gives
// language "zh" and parts "Hant" and "TW".
SplitTag splitTag(std::string_view tag) {
  SplitTag split;
  std::size_t start = 0;
  bool first = true;
  for (std::size_t i = 0; i <= tag.size(); ++i) {
    if (i < tag.size() && !isSeparator(tag[i])) continue;
    const std::string_view piece = tag.substr(start, i - start);
    if (first) {
      split.language = piece;
      first = false;
    } else {
      split.parts.push_back(piece);
    }
    start = i + 1;
  }
  return split;
}

// A row with neither a script nor regions ends the scan for its language as soon as it is reached.
bool isCatchAll(const LanguageCodeRow& row) { return row.script.empty() && row.regions[0].empty(); }

bool hasRegion(const LanguageCodeRow& row, std::string_view part) {
  for (std::string_view region : row.regions) {
    if (region.empty()) break;
    if (region == part) return true;
  }
  return false;
}

bool laterRowHasLanguage(std::size_t index, std::string_view language) {
  for (std::size_t i = index + 1; i < kLanguageCodeRows.size(); ++i) {
    if (kLanguageCodeRows[i].language == language) return true;
  }
  return false;
}

std::optional<std::uint32_t> languageIdForTag(std::string_view tag) {
  const SplitTag split = splitTag(tag);
  const LanguageCodeRow* scriptRow = nullptr;
  const LanguageCodeRow* regionRow = nullptr;
  auto settle = [&](const LanguageCodeRow& row) {
    // A remembered script row outranks a remembered region row, which in turn outranks the row the
    // scan stopped on.
    return scriptRow ? scriptRow->id : regionRow ? regionRow->id : row.id;
  };
  for (std::size_t index = 0; index < kLanguageCodeRows.size(); ++index) {
    const LanguageCodeRow& row = kLanguageCodeRows[index];
    if (row.language != split.language) continue;
    // Trace for "en-US": row 0 matches region US and is remembered, then row 1 is the catch-all,
    // so the answer is 0. "en-GB" matches nothing and gets 1.
    if (isCatchAll(row)) return settle(row);
    bool scriptMatch = false;
    bool regionMatch = false;
    for (std::string_view part : split.parts) {
      if (scriptMatch && regionMatch) break;
      if (part == row.script) {
        scriptMatch = true;
      } else if (hasRegion(row, part)) {
        regionMatch = true;
      }
    }
    // Trace for "zh-Hant-TW": row 50 matches only the script, while row 12 matches both the script
    // and TW, so 12 is returned at once.
    if (scriptMatch && regionMatch) return row.id;
    // Later matches overwrite earlier ones, so "zh-Hant" ends on row 12 rather than row 50.
    if (scriptMatch) scriptRow = &row;
    if (regionMatch) regionRow = &row;
    // Stops at the language's last row; "zh" alone matches no script or region and gets that row's
    // id, 12.
    if (!laterRowHasLanguage(index, split.language)) return settle(row);
  }
  return std::nullopt;
}

}  // namespace

std::uint32_t letterRegionFrom(const std::optional<std::string>& measurementSystem) {
  if (!measurementSystem) return 0;
  return *measurementSystem == "Metric" ? 0 : 1;
}

std::vector<std::uint32_t> languageIdsFromTags(std::span<const std::string> tags) {
  std::vector<std::uint32_t> ids;
  for (const std::string& tag : tags) {
    if (std::optional<std::uint32_t> id = languageIdForTag(tag)) ids.push_back(*id);
  }
  return ids;
}

std::vector<std::uint32_t> languageIdsFromPreference(const platform::PropValue& languages) {
  std::vector<std::string> tags;
  if (const platform::PropValue::Array* items = languages.asArray()) {
    for (const platform::PropValue& item : *items) {
      if (const std::string* text = item.asText()) tags.push_back(*text);
    }
  }
  return languageIdsFromTags(tags);
}

std::uint32_t languageIndexForLanguageVersion(const char* languageVersion) {
  if (languageVersion != nullptr) {
    const EnumFeatureDescriptor& descriptor = LanguageVersionDescriptor;
    for (std::uint32_t index = 0; index < descriptor.choiceCount; ++index) {
      const char* keyword = descriptor.choices[index].ppdChoice;
      if (keyword == nullptr || std::string_view(keyword) != languageVersion) continue;
      // Only indexes 1 to 8 are imposed. Index 0, a later choice, or a keyword that is not among
      // the choices falls through to the user's language, and only the first choice with the
      // keyword is considered.
      if (index >= 1 && index <= 8) return index;
      break;
    }
  }
  return preferredLanguageCode();
}

}  // namespace trovix
