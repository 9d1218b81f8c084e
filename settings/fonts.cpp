/*
 * Holds the printer's resident font table and the language table, and answers lookups against
 * them. findResidentFont scans the font rows by regular face name. preferredLanguageCode walks
 * preferred-language ids against the language rows, and defaultFontName relies on it when asked
 * for the user's own language. Both tables are constant arrays, so lookups share no mutable state.
 */
#include "settings/fonts.h"

#include <cstring>

namespace trovix {

// Each row needs a non-null regularName, since findResidentFont passes it straight to strcmp. The
// two Japanese rows come first with scriptKind 2 and latin 0; every other row has 0 and 1. An
// empty face name marks a missing face.
const ResidentFontRow kResidentFonts[kResidentFontCount] = {
    {2, 0, U"L リュウミン L-KL", "Ryumin-Light", "", "", ""},
    {2, 0, U"M 中ゴシック BBB", "GothicBBB-Medium", "", "", ""},
    {0, 1, U"Albertus MT", "AlbertusMT", "", "AlbertusMT-Italic", ""},
    {0, 1, U"Albertus MT Lt", "AlbertusMT-Light", "", "", ""},
    {0, 1, U"Antique Olive Compact", "AntiqueOlive-Compact", "", "", ""},
    {0, 1, U"Antique Olive Roman", "AntiqueOlive-Roman", "AntiqueOlive-Bold", "AntiqueOlive-Italic",
     ""},
    {0, 1, U"Apple Chancery", "Apple-Chancery", "", "", ""},
    {0, 1, U"Arial", "ArialMT", "Arial-BoldMT", "Arial-ItalicMT", "Arial-BoldItalicMT"},
    {0, 1, U"AvantGarde", "AvantGarde-Book", "AvantGarde-Demi", "AvantGarde-BookOblique",
     "AvantGarde-DemiOblique"},
    {0, 1, U"Bodoni", "Bodoni", "Bodoni-Bold", "Bodoni-Italic", "Bodoni-BoldItalic"},
    {0, 1, U"Bodoni Poster", "Bodoni-Poster", "", "", ""},
    {0, 1, U"Bodoni PosterCompressed", "Bodoni-PosterCompressed", "", "", ""},
    {0, 1, U"Bookman", "Bookman-Light", "Bookman-Demi", "Bookman-LightItalic",
     "Bookman-DemiItalic"},
    {0, 1, U"Carta", "Carta", "", "", ""},
    {0, 1, U"Chicago", "Chicago", "", "", ""},
    {0, 1, U"Clarendon", "Clarendon", "Clarendon-Bold", "", ""},
    {0, 1, U"Clarendon Light", "Clarendon-Light", "", "", ""},
    {0, 1, U"Cooper Black", "CooperBlack", "", "CooperBlack-Italic", ""},
    {0, 1, U"Copperplate32bc", "Copperplate-ThirtyTwoBC", "", "", ""},
    {0, 1, U"Copperplate33bc", "Copperplate-ThirtyThreeBC", "", "", ""},
    {0, 1, U"Coronet", "Coronet-Regular", "", "", ""},
    {0, 1, U"Courier", "Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"},
    {0, 1, U"Eurostile", "Eurostile", "Eurostile-Bold", "", ""},
    {0, 1, U"Eurostile ExtendedTwo", "Eurostile-ExtendedTwo", "Eurostile-BoldExtendedTwo", "", ""},
    {0, 1, U"Geneva", "Geneva", "", "", ""},
    {0, 1, U"GillSans", "GillSans", "GillSans-Bold", "GillSans-Italic", "GillSans-BoldItalic"},
    {0, 1, U"GillSans Condensed", "GillSans-Condensed", "GillSans-BoldCondensed", "", ""},
    {0, 1, U"GillSans ExtraBold", "GillSans-ExtraBold", "", "", ""},
    {0, 1, U"GillSans Light", "GillSans-Light", "", "GillSans-LightItalic", ""},
    {0, 1, U"Goudy", "Goudy", "Goudy-Bold", "Goudy-Italic", "Goudy-BoldItalic"},
    {0, 1, U"Goudy ExtraBold", "Goudy-ExtraBold", "", "", ""},
    {0, 1, U"Helvetica", "Helvetica", "Helvetica-Bold", "Helvetica-Oblique",
     "Helvetica-BoldOblique"},
    {0, 1, U"Helvetica Condensed", "Helvetica-Condensed", "Helvetica-Condensed-Bold",
     "Helvetica-Condensed-Oblique", "Helvetica-Condensed-BoldObl"},
    {0, 1, U"Helvetica-Narrow", "Helvetica-Narrow", "Helvetica-Narrow-Bold",
     "Helvetica-Narrow-Oblique", "Helvetica-Narrow-BoldOblique"},
    {0, 1, U"Hoefler Text Black", "HoeflerText-Black", "", "HoeflerText-BlackItalic", ""},
    {0, 1, U"Hoefler Text Ornaments", "HoeflerText-Ornaments", "", "", ""},
    {0, 1, U"Hoefler Text", "HoeflerText-Regular", "", "HoeflerText-Italic", ""},
    {0, 1, U"Joanna MT", "JoannaMT", "JoannaMT-Bold", "JoannaMT-Italic", "JoannaMT-BoldItalic"},
    {0, 1, U"Letter Gothic", "LetterGothic", "LetterGothic-Bold", "LetterGothic-Slanted",
     "LetterGothic-BoldSlanted"},
    {0, 1, U"Lubalin Graph", "LubalinGraph-Book", "LubalinGraph-Demi", "LubalinGraph-BookOblique",
     "LubalinGraph-DemiOblique"},
    {0, 1, U"Marigold", "Marigold", "", "", ""},
    {0, 1, U"Mona Lisa Recut", "MonaLisa-Recut", "", "", ""},
    {0, 1, U"Monaco", "Monaco", "", "", ""},
    {0, 1, U"NewCenturySchlbk", "NewCenturySchlbk-Roman", "NewCenturySchlbk-Bold",
     "NewCenturySchlbk-Italic", "NewCenturySchlbk-BoldItalic"},
    {0, 1, U"New York", "NewYork", "", "", ""},
    {0, 1, U"Optima", "Optima", "Optima-Bold", "Optima-Italic", "Optima-BoldItalic"},
    {0, 1, U"Oxford", "Oxford", "", "", ""},
    {0, 1, U"Palatino", "Palatino-Roman", "Palatino-Bold", "Palatino-Italic",
     "Palatino-BoldItalic"},
    {0, 1, U"StempelGaramond Roman", "StempelGaramond-Roman", "StempelGaramond-Bold",
     "StempelGaramond-Italic", "StempelGaramond-BoldItalic"},
    {0, 1, U"Symbol", "Symbol", "", "", ""},
    {0, 1, U"Tekton", "Tekton", "", "", ""},
    {0, 1, U"Times", "Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"},
    {0, 1, U"Times New Roman", "TimesNewRomanPSMT", "TimesNewRomanPS-BoldMT",
     "TimesNewRomanPS-ItalicMT", "TimesNewRomanPS-BoldItalicMT"},
    {0, 1, U"Univers 45 Light", "Univers-Light", "Univers-Bold", "Univers-LightOblique",
     "Univers-BoldOblique"},
    {0, 1, U"Univers 47 CondensedLight", "Univers-CondensedBold", "",
     "Univers-CondensedBoldOblique", ""},
    {0, 1, U"Univers 55", "Univers", "", "Univers-Oblique", ""},
    {0, 1, U"Univers 57 Condensed", "Univers-Condensed", "", "Univers-CondensedOblique", ""},
    {0, 1, U"Univers Extended", "Univers-Extended", "Univers-BoldExt", "Univers-ExtendedObl",
     "Univers-BoldExtObl"},
    {0, 1, U"Wingdings", "Wingdings", "", "", ""},
    {0, 1, U"Wingdings Regular", "Wingdings-Regular", "", "", ""},
    {0, 1, U"ZapfChancery", "ZapfChancery-MediumItalic", "", "", ""},
    {0, 1, U"ZapfDingbats", "ZapfDingbats", "", "", ""},
};

// Language ids and choices differ: Japanese has id 2 but choice 1, and id 13 gives choice 7. Id 1
// is an alternative of the English row, so it resolves to choice 0 before the Japanese row is
// reached. A slot after kLanguageListEnd is never read.
const LanguageRow kLanguages[kLanguageCount] = {
    {0, 0, {1, kLanguageListEnd}},   // English
    {1, 2, {kLanguageListEnd, 0}},   // Japanese
    {2, 3, {kLanguageListEnd, 0}},   // German
    {3, 4, {kLanguageListEnd, 0}},   // French
    {4, 5, {kLanguageListEnd, 0}},   // Italian
    {5, 6, {kLanguageListEnd, 0}},   // Spanish
    {7, 13, {kLanguageListEnd, 0}},  // Simplified Chinese
    {6, 12, {kLanguageListEnd, 0}},  // Traditional Chinese
    {8, 14, {kLanguageListEnd, 0}},  // Korean
};

const ResidentFontRow* findResidentFont(const char* name) {
  // A null name returns null at once, so strcmp never sees a null name.
  if (name == nullptr) return nullptr;
  for (const ResidentFontRow& row : kResidentFonts) {
    // The match must be exact and case-sensitive, and the first matching row in table order wins.
    if (std::strcmp(row.regularName, name) == 0) return &row;
  }
  return nullptr;
}

// kJapaneseLanguage is compared with a language choice here, and the Japanese row's choice is also
// 1, so both tests agree.
const char* defaultFontName(std::uint32_t language) {
  // Short-circuiting means the preferred languages are consulted only when language is
  // kUserLanguage. For example, language 9 with preferred ids {2} gives choice 1 and so
  // "Ryumin-Light".
  const bool japanese = language == kJapaneseLanguage ||
                        (language == kUserLanguage && preferredLanguageCode() == kJapaneseLanguage);
  // Both results are string literals with static storage, so callers may keep the pointer.
  return japanese ? "Ryumin-Light" : "ArialMT";
}

std::uint32_t preferredLanguageCode(std::span<const std::uint32_t> ids) {
  // The ids are tried in preference order, and a later id is tried only when no row knows an
  // earlier one. So preference order beats table order: ids {99, 4} skip 99 and give French's
  // choice 3.
  for (std::uint32_t id : ids) {
    for (const LanguageRow& row : kLanguages) {
      // The primary id of a row is checked before that row's alternatives.
      if (row.languageId == id) return row.languageChoice;
      for (std::uint32_t alt : row.alternativeIds) {
        // The end marker stops the row's alternatives early. Without it, both slots are checked,
        // including a trailing 0, which would then match English id 0.
        if (alt == kLanguageListEnd) break;
        if (alt == id) return row.languageChoice;
      }
    }
  }
  // An empty span, or ids that no row knows, fall back to English's choice 0.
  return 0;
}

// The vector reference converts implicitly to a span, so this overload shares the lookup above.
std::uint32_t preferredLanguageCode() { return preferredLanguageCode(preferredLanguages()); }

}  // namespace trovix
