// Which of the 36 page sizes a paper of the print dialog is: by its
// dimensions in points, ties settled by its localized title; and the
// conversions from the dialog's points to the record's storage scale.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace trovix {

// Tolerance of a size match in points: one micrometre.
inline constexpr double kPaperMatchTolerancePt = 72.0 / 25400.0;
// Language argument of paperCodeByTitle: the user's language, then all others.
inline constexpr std::uint32_t kAnyLanguage = 9;

// The size code (0-35) of the page size whose width and height both lie
// within the tolerance of the given ones (NaN never matches); the closest
// in area wins. Codes within the double's epsilon of the best area are
// candidates, settled by `title` (UTF-32, or null) over all languages.
// 36 when no page size matches.
std::uint32_t paperCodeByDimensions(const char32_t* title, double widthPt, double heightPt);

// The first candidate whose PageSize title in `language` equals `title`;
// with kAnyLanguage the user's language first, then the others in index
// order. An empty list gives 36, a null or empty title the first candidate,
// no equal title 36. Codes that are no PageSize choice are passed over.
std::uint32_t paperCodeByTitle(const char32_t* title, const std::vector<std::uint32_t>& candidates,
                               std::uint32_t language);

// The UTF-8 title of a PageSize choice in a language index; empty when it
// has none.
std::string pageSizeTitle(std::uint32_t sizeCode, std::uint32_t language);

// Points to whole micrometres, halves away from zero. NaN and negative
// lengths give 0; lengths beyond 32 bits (infinity too) saturate.
std::uint32_t pointsToMicrometres(double points);

// `value` in steps of 1/from mm as steps of 1/to mm (a scale of 0 counts as
// 1), rounded as the output scales are; saturates at the 32-bit maximum.
std::uint32_t rescaleSaturating(std::uint32_t value, std::uint32_t from, std::uint32_t to);

}  // namespace trovix
