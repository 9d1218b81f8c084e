// The PPD options that the panel claims in the print dialog: the keyword of
// every record feature whose descriptor names a PPD option with at least one
// PPD choice (a number: at least two presets), in record order, and last the
// offset option. Built from the static descriptors alone, so the answer is
// the same for every PPD and every record.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "settings/descriptors.h"

namespace trovix {

struct OptionKeywordEntry {
  std::string keyword;
  // (option keyword, value text): a PPD choice keyword, or a preset's text.
  std::vector<std::pair<std::string, std::string>> pairs;
};

// Every text is a copy; nothing points into the descriptors.
using OptionKeywordList = std::vector<OptionKeywordEntry>;

// Empties the list, then walks the record's features in order (choices and
// numbers; texts and blobs are skipped) and the offset option last.
void collectPpdOptionKeywords(OptionKeywordList& list);

// One entry when `keyword` is set and at least one choice below the choice
// count has a PPD choice keyword; one pair per such choice, equal keywords
// of different choices included.
void appendChoiceOptionKeywords(const char* keyword, const EnumFeatureDescriptor& descriptor,
                                OptionKeywordList& list);

// One entry when the descriptor has a keyword and its first two presets; one
// pair per preset up to the first missing (null or empty) slot.
template <typename Descriptor>
void appendNumericOptionKeywords(const Descriptor& descriptor, OptionKeywordList& list);

extern template void appendNumericOptionKeywords(const IntFeatureDescriptor&, OptionKeywordList&);
extern template void appendNumericOptionKeywords(const SignedIntFeatureDescriptor&,
                                                 OptionKeywordList&);

}  // namespace trovix
