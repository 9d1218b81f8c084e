// The tab dictionary: geometry and typography of the two tab stocks and one
// entry per tab sheet of the job, for the printer to print the tab texts.
// Part of the end-setup block.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/fonts.h"
#include "settings/record.h"

namespace trovix {

// The dictionary text, or the empty text when tab image shift is on or the
// job has no tab sheet.
std::string buildTabDictionaryCode(const PdCoreData& record, std::uint32_t pageExceptionMode);

// "/key [ first second ] def" and CR LF; an empty element is left out, a null
// or empty key gives the empty text.
std::string tabDictArrayLine(const char* key, std::string_view first, std::string_view second);

// The face of `row` for the wanted style. Both flags are cleared and then set
// for each style the printer has to imitate because the font lacks the face.
// Without a row the result is null and the flags are left as they are.
const char* chooseFontFace(const ResidentFontRow* row, bool bold, bool italic, bool& syntheticBold,
                           bool& syntheticItalic);

// Replaces every occurrence of `pattern`, also those that a replacement forms
// with the text before it, in one pass over the text. The pattern must not
// overlap itself (no proper prefix that is also a suffix) and the replacement
// must not contain it; the line-end patterns "\r\n", "\n\r" and "\r" qualify.
void replaceAll(std::string& text, std::string_view pattern, std::string_view replacement);

}  // namespace trovix
