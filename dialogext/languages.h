// The dialog's look-ups of the user's region and languages: the
// language-code table, the pure rules that turn a measurement system and a
// list of language tags into the process-wide answers, and the language of
// a PPD.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prop_value.h"

struct ppd_file_s;  // libcups

namespace trovix {

struct LanguageCodeRow {
  std::uint32_t id;
  std::string_view language;
  std::string_view script;                  // empty: none
  std::array<std::string_view, 6> regions;  // listed ones first, then empty
};

inline constexpr std::size_t kLanguageCodeRowCount = 52;
inline constexpr std::uint32_t kNoLanguageId = 52;

// In scan order; the order decides which row a tag ends on.
extern const std::array<LanguageCodeRow, kLanguageCodeRowCount> kLanguageCodeRows;

// 1 (letter region) for every measurement system but "Metric" (exact,
// case-sensitive); a locale without one counts as metric (0).
std::uint32_t letterRegionFrom(const std::optional<std::string>& measurementSystem);

// Language ids for the tags, in order: at most one per tag; a tag whose
// language the table lacks adds nothing. Tags split at "-", "_" and ":";
// comparisons are exact and case-sensitive.
std::vector<std::uint32_t> languageIdsFromTags(std::span<const std::string> tags);
// The same for a preference value: no array gives the empty list, and an
// element that is no text adds nothing.
std::vector<std::uint32_t> languageIdsFromPreference(const platform::PropValue& languages);

// The language index (0-8) for the dialog's PPD: 0 for none; a
// LanguageVersion of one of the eight languages other than English imposes
// its index; English, an unknown or a missing LanguageVersion follow the
// user's language (preferredLanguageCode).
std::uint32_t languageIndexForPpd(const ppd_file_s* ppd);
// The rule on the PPD's LanguageVersion text (null when it has none).
std::uint32_t languageIndexForLanguageVersion(const char* languageVersion);

}  // namespace trovix
