// The printer's resident fonts and the language table: where the tab
// dictionary finds a tab font's faces, which font the tab texts default to,
// and which language choice matches the user's preferred languages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace trovix {

struct ResidentFontRow {
  std::uint32_t scriptKind;  // 2 for the Japanese fonts, else 0
  std::uint32_t latin;       // 1: tab texts are sent in ISO-8859-1
  const char32_t* displayName;
  const char* regularName;
  const char* boldName;  // "" when the font lacks the face
  const char* italicName;
  const char* boldItalicName;
};

inline constexpr std::size_t kResidentFontCount = 62;
extern const ResidentFontRow kResidentFonts[kResidentFontCount];

// Value that ends a row's alternative ids early.
inline constexpr std::uint32_t kLanguageListEnd = 52;

struct LanguageRow {
  std::uint32_t languageChoice;  // choice of LanguageVersionDescriptor
  std::uint32_t languageId;
  std::uint32_t alternativeIds[2];
};

inline constexpr std::size_t kLanguageCount = 9;
extern const LanguageRow kLanguages[kLanguageCount];

// Language value that asks for the user's own language.
inline constexpr std::uint32_t kUserLanguage = 9;
inline constexpr std::uint32_t kJapaneseLanguage = 1;

// The first row whose regular face is exactly `name`; null when none matches
// or `name` is null. Bold and italic names are not searched.
const ResidentFontRow* findResidentFont(const char* name);

// "Ryumin-Light" for Japanese (1, or 9 when the user's language is Japanese),
// "ArialMT" otherwise. A static text.
const char* defaultFontName(std::uint32_t language);

// The process's preferred-language ids, most preferred first; built on first
// use. Each deliverable links its own build: the job filter's knows only
// English (id 0), the dialog extension's reads the user's preference.
const std::vector<std::uint32_t>& preferredLanguages();

// The language choice of the first id in `ids` that the language table knows;
// 0 (English) when none does.
std::uint32_t preferredLanguageCode(std::span<const std::uint32_t> ids);
// The same for the process's preferred languages.
std::uint32_t preferredLanguageCode();

}  // namespace trovix
