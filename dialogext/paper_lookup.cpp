/*
 * Finds which page-size code a dialog paper is, and converts its lengths to storage scales.
 * paperCodeByDimensions scans the paper table for rows whose width and height both lie within
 * tolerance. It keeps the row closest in area and gathers every row equally close as candidates.
 * paperCodeByTitle then settles the candidates by the localized PageSize titles that pageSizeTitle
 * reads from the string table. pointsToMicrometres and rescaleSaturating take points to
 * micrometres and then to another scale, clamping each result to 32 bits.
 */
#include "dialogext/paper_lookup.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "dialogext/string_table.h"
#include "dialogext/text_forms.h"
#include "settings/descriptors.h"
#include "settings/fonts.h"
#include "settings/paper.h"

namespace trovix {

namespace {


bool isPageSizeChoice(std::uint32_t code) {
  // A code must be both a page-size code and an index into the descriptor's choices.
  return code < kPaperSizeCount && code < PageSizeDescriptor.choiceCount;
}

bool titleEquals(const std::string& title, std::uint32_t code, std::uint32_t language) {
  return title == pageSizeTitle(code, language);
}

}  // namespace

std::string pageSizeTitle(std::uint32_t sizeCode, std::uint32_t language) {
  if (!isPageSizeChoice(sizeCode)) return {};
  const MultiFormString text(localizedString(language, PageSizeDescriptor.choices[sizeCode].labelId));
  // A choice with no UTF-8 form gives an empty title; empty input titles are handled in
  // paperCodeByTitle before any comparison.
  return text.utf8() != nullptr ? std::string(text.utf8()) : std::string();
}

std::uint32_t paperCodeByTitle(const char32_t* title, const std::vector<std::uint32_t>& candidates,
                               std::uint32_t language) {
  if (candidates.empty()) return kCustomSizeCode;
  if (title == nullptr || title[0] == 0) return candidates.front();
  // For kAnyLanguage, the first pass uses the user's preferred language.
  const std::uint32_t effective = language == kAnyLanguage ? preferredLanguageCode() : language;
  const MultiFormString titleForms(title);
  const std::string utf8 = titleForms.utf8() != nullptr ? titleForms.utf8() : "";

  for (std::uint32_t code : candidates) {
    if (isPageSizeChoice(code) && titleEquals(utf8, code, effective)) return code;
  }
  // A specific language gets only the first pass.
  if (language != kAnyLanguage) return kCustomSizeCode;
  for (std::uint32_t code : candidates) {
    if (!isPageSizeChoice(code)) continue;
    for (std::uint32_t other = 0; other < kLanguageCount; ++other) {
      // The second pass tries every other language index, skipping the one the first pass used.
      if (other != effective && titleEquals(utf8, code, other)) return code;
    }
  }
  return kCustomSizeCode;
}

std::uint32_t paperCodeByDimensions(const char32_t* title, double widthPt, double heightPt) {
  std::uint32_t result = kCustomSizeCode;
  double best = std::numeric_limits<double>::max();
  std::vector<std::uint32_t> candidates;
  for (const PaperSizeRow& row : kPaperSizes) {
    // Written so that a NaN on either side fails the test.
    if (!(std::fabs(row.widthPt - widthPt) <= kPaperMatchTolerancePt &&
          std::fabs(row.heightPt - heightPt) <= kPaperMatchTolerancePt)) {
      continue;
    }
    const double d = std::fabs(widthPt * heightPt - row.widthPt * row.heightPt);
    // The strict comparison keeps the first row found at the best area as the fallback result.
    if (d < best) {
      result = row.sizeCode;
      best = d;
      // A new best drops the older candidates, and the row is then added by the test below because
      // its d equals best.
      candidates.clear();
    }
    if (std::fabs(d - best) <= std::numeric_limits<double>::epsilon()) {
      candidates.push_back(row.sizeCode);
    }
  }
  if (!candidates.empty()) {
    const std::uint32_t byTitle = paperCodeByTitle(title, candidates, kAnyLanguage);
    // When no title settles the candidates, the first closest row is returned.
    if (byTitle != kCustomSizeCode) return byTitle;
  }
  return result;
}

std::uint32_t pointsToMicrometres(double points) {
  const double micrometres = points * 25400.0 / 72.0;
  // The negated test rejects NaN as well as negative lengths.
  if (!(micrometres >= 0.0)) return 0;
  constexpr double kLimit = static_cast<double>(std::numeric_limits<std::uint32_t>::max());
  // Checking before the rounding keeps the cast in range; the check after it catches values that
  // round up to the limit. For example, 72 pt gives exactly 25400 µm.
  if (micrometres >= kLimit) return std::numeric_limits<std::uint32_t>::max();
  const double rounded = std::round(micrometres);
  if (rounded >= kLimit) return std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(rounded);
}

std::uint32_t rescaleSaturating(std::uint32_t value, std::uint32_t from, std::uint32_t to) {
  // The 64-bit scaled value is clamped rather than truncated.
  const std::uint64_t scaled = toOutputScale(value, from, to);
  return scaled > std::numeric_limits<std::uint32_t>::max()
             ? std::numeric_limits<std::uint32_t>::max()
             : static_cast<std::uint32_t>(scaled);
}

}  // namespace trovix
