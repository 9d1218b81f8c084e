// The default settings record of the process: every field at its feature's
// default, stamped with this build's layout signature. The start of every
// holder without a valid record of its own, and the source of repairs.
#pragma once

#include <cstdint>

#include "settings/record.h"

namespace trovix {

// Built once, on first use, thread-safely; callers copy it, nobody changes it.
const PdCoreData& defaultCoreData();

// Tab stock that suits the region's default paper: 2 (VNLetterTab) when that
// paper is inch-based, else 0 (VNA4Tab1).
std::uint8_t regionTabPageSize(std::uint32_t defaultPaper);
// Tab height in `storageScale` steps per mm: 34.3 mm for inch-based paper,
// else 40.3 mm, rounded half away from zero.
std::uint32_t regionTabHeight(std::uint32_t storageScale, std::uint32_t defaultPaper);

// Default text of a text feature: its descriptor's, except for the secret
// fields, whose default the driver configuration gives. Null for a feature
// that is no plain text field.
const char* defaultFieldText(FeatureId id);

struct EnumFeatureDescriptor;
// Default text of a text-with-choices feature: the first text that its
// default choice carries (PPD choice, PostScript value, job-ticket value);
// null when it carries none.
const char* defaultChoiceText(const EnumFeatureDescriptor& descriptor);

}  // namespace trovix
