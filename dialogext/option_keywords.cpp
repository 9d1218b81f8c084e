/*
 * Builds the list of PPD option keywords with their value texts from the static feature
 * descriptors. collectPpdOptionKeywords walks every feature, passing choice features to
 * appendChoiceOptionKeywords and integer features to appendNumericOptionKeywords, then appends the
 * offset option.
 */
#include "dialogext/option_keywords.h"

#include <algorithm>
#include <cstdint>

#include "util/conversions.h"

namespace trovix {

namespace {

bool presetPresent(const char* preset) { return preset != nullptr && preset[0] != '\0'; }

}  // namespace

void appendChoiceOptionKeywords(const char* keyword, const EnumFeatureDescriptor& descriptor,
                                OptionKeywordList& list) {
  if (keyword == nullptr) return;
  OptionKeywordEntry entry{keyword, {}};
  // Choices past kMaxChoices are ignored even when the descriptor counts more.
  const std::uint32_t count = std::min(descriptor.choiceCount, kMaxChoices);
  for (std::uint32_t i = 0; i < count; ++i) {
    const char* choice = descriptor.choices[i].ppdChoice;
    if (choice != nullptr) entry.pairs.emplace_back(entry.keyword, choice);
  }
  if (!entry.pairs.empty()) list.push_back(std::move(entry));
}

template <typename Descriptor>
void appendNumericOptionKeywords(const Descriptor& descriptor, OptionKeywordList& list) {
  const char* keyword = descriptor.ppdKeyword;
  // Two presets are required, so a number with a single preset adds no entry.
  if (keyword == nullptr || !presetPresent(descriptor.presets[0]) ||
      !presetPresent(descriptor.presets[1])) {
    return;
  }
  OptionKeywordEntry entry{keyword, {}};
  // Stops at the first missing preset or at kMaxPresets; with presets "1", "2", null, "4", only
  // the first two become pairs.
  for (std::uint32_t i = 0; i < kMaxPresets && presetPresent(descriptor.presets[i]); ++i) {
    entry.pairs.emplace_back(entry.keyword,
                             stringFromBuffer(descriptor.presets[i], ~std::uint64_t{0}));
  }
  list.push_back(std::move(entry));
}

// Explicit instantiations for the two numeric descriptor types, matching the extern declarations
// in the header.
template void appendNumericOptionKeywords(const IntFeatureDescriptor&, OptionKeywordList&);
template void appendNumericOptionKeywords(const SignedIntFeatureDescriptor&, OptionKeywordList&);

void collectPpdOptionKeywords(OptionKeywordList& list) {
  list.clear();
  for (std::size_t i = 0; i < kFeatureCount; ++i) {
    const FeatureDescriptor& descriptor = descriptorOf(i);
    if (const EnumFeatureDescriptor* choices = asEnum(descriptor)) {
      appendChoiceOptionKeywords(choices->ppdKeyword, *choices, list);
    } else if (const IntFeatureDescriptor* number = asInt(descriptor)) {
      appendNumericOptionKeywords(*number, list);
    } else if (const SignedIntFeatureDescriptor* signedNumber = asSignedInt(descriptor)) {
      appendNumericOptionKeywords(*signedNumber, list);
    }
  }
  // The offset descriptor is outside the feature walk, so it is appended separately and always
  // comes last.
  appendChoiceOptionKeywords(OffsetDescriptor.ppdKeyword, OffsetDescriptor, list);
}

}  // namespace trovix
