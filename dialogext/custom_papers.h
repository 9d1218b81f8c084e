// The user's custom paper presets, read afresh for every merge of the
// dialog's page setup: a preset whose name is the page setup's paper name
// gives the record's page size type.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/platform_merge.h"
#include "platform/prop_value.h"
#include "platform/system_services.h"
#include "settings/record.h"

namespace trovix {

// One preset as the merge holds it; host byte order.
struct CustomPaper {
  std::uint32_t fromEngine;  // 1 when "fromengine" is true, else 0
  std::uint32_t pageSize;    // always 36 (custom)
  std::uint32_t height;      // micrometres
  std::uint32_t width;       // micrometres
  char name[128];            // UTF-8, never cut inside a character, zero-filled
  std::uint32_t reserved;
};
static_assert(sizeof(CustomPaper) == 148);

// Every preset value of the preferences, as a dictionary owned by the
// caller; an empty one when the preferences hold none.
platform::PropValue copyCustomPapersDictionary(const platform::Preferences& preferences);

// Appends one CustomPaper per preset, in the order the preferences keep
// them. A value that is no dictionary is skipped; a missing or non-number
// width or height is 0, a name that is no text empty, a "fromengine" that
// is no boolean absent.
void loadCustomPapers(const platform::Preferences& preferences, std::vector<CustomPaper>& list);

// The number under `key` of a dictionary as a double; 0 when there is no
// such number.
double cfNumberAsDouble(const platform::PropValue& dictionary, std::string_view key);

// True when `name` (UTF-32, or null) is not empty and its UTF-8 form equals
// the page setup's paper name.
bool customPaperNameMatches(const PdPlatformData& pageSetup, const char32_t* name);

// The merge's page size type from the presets, read afresh on every
// question: the "fromengine" flag of the first preset named like the page
// setup's paper; none when no preset is.
class CustomPaperPresets : public PageSizeTypeSource {
 public:
  explicit CustomPaperPresets(const platform::Preferences& preferences) : preferences_(preferences) {}
  std::optional<std::uint8_t> pageSizeTypeFor(const PdPlatformData& pageSetup) const override;

 private:
  const platform::Preferences& preferences_;
};

}  // namespace trovix
