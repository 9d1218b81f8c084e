// The two DSC header comments that carry the settings record and the layout
// description in every job, so that a reader of the job outside this system
// can recover the settings that produced it.
#pragma once

#include <string>
#include <string_view>

#include "settings/record.h"

namespace trovix {

inline constexpr std::string_view kJobSettingsKey = "TARVO-JobSettings";
inline constexpr std::string_view kJobSettingsDescriptionKey = "TARVO-JobSettingsDescription";

// "%%TARVO-JobSettings: " with the Base64 record image, then
// "%%TARVO-JobSettingsDescription: " with `description` (the text of
// buildJobSettingsDescription, which the caller passes so that this library
// does not depend on the layout description's). Both folded by buildDscComment.
// The image is a copy of the record with its secrets (the four passwords and
// the relay-server entries) zero-filled: the job ticket carries those
// enciphered, and a comment must not carry them in the clear.
std::string buildJobSettingsComment(const PdCoreData& record, std::string_view description);

// One keyed value as DSC comment lines of at most 160 characters before their
// CR LF: "%%key: " and the value's first piece, then continuation lines
// "%%+ " and the next pieces. A value that fills its last line exactly is
// followed by one more line "%%+ " alone. An empty key gives the empty text.
std::string buildDscComment(std::string_view key, std::string_view value);

}  // namespace trovix
