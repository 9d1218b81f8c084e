// PPD option export: the (PPD main keyword, PPD choice keyword) pairs that a
// settings record implies. The job filter writes them into the job's setup
// section; the print dialog extension marks them in the PPD and stores them in
// the print settings. Both get the same pairs in the same order for the same
// record and list.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform_merge.h"
#include "settings/descriptors.h"
#include "settings/record.h"

namespace trovix {

struct PpdOptionPair {
  std::string keyword;  // PPD main keyword, without the leading "*"
  std::string choice;   // PPD choice keyword, or the text that stands for it
  bool operator==(const PpdOptionPair&) const = default;
};

// In the order in which the emitters appended them. Owned by the caller, who
// may remove single pairs or empty the list.
using PpdOptionPairs = std::vector<PpdOptionPair>;

// Empties `pairs`, then runs one emitter per record feature that can map to a
// PPD option, in feature order, and last the emitter of the offset option;
// each appends at most one pair. With `changed`, a feature is exported only
// when its field is listed (the offset option when DtOffsetCopies or
// DtOffsetPages is); without it every feature is a candidate. Never fails.
void collectPpdOverrides(const PdCoreData& record, PpdOptionPairs& pairs,
                         const ChangedFieldList* changed = nullptr);

// The choice text of each emitter variant, by descriptor and stored value.
// Empty when the variant yields nothing (no keyword for the choice, a number
// that snaps to no preset). Exposed for the export's own tests.
namespace ppd_variant {

// One-byte choice index; outside the list, the default choice.
std::string choiceKeyword(const EnumFeatureDescriptor& descriptor, std::uint32_t index);
// Four-byte choice index (0xFFFFFFFF means none and takes the default).
std::string wideChoiceKeyword(const EnumFeatureDescriptor& descriptor, std::uint32_t index);
// Numbers: value x ppdUnit / storageScale, truncated, snapped to the nearest
// preset. A product outside the field's range saturates.
std::string numericKeyword(const IntFeatureDescriptor& descriptor, std::uint16_t value);
std::string numericKeyword(const IntFeatureDescriptor& descriptor, std::uint32_t value);
std::string numericKeyword(const SignedIntFeatureDescriptor& descriptor, std::int32_t value);

// The forced full-bleed choice: the page size and target paper size may force
// choice 1 (True) or 0 (False) in place of the stored one.
std::string fullBleedKeyword(const EnumFeatureDescriptor& descriptor, std::uint8_t fullBleed,
                             std::uint8_t pageSize, std::uint8_t targetPaperSize);
// Staple choice 3 (one staple on the binding side) becomes the right or left
// one-staple choice by the binding.
std::string stapleKeyword(const EnumFeatureDescriptor& descriptor, std::uint8_t staple,
                          std::uint8_t binding);
// The offset option: True when either offset flag is set.
std::string offsetKeyword(const EnumFeatureDescriptor& descriptor, std::uint8_t offsetCopies,
                          std::uint8_t offsetPages);

}  // namespace ppd_variant

}  // namespace trovix
