// Preparation of a job from its options: the option scan, the settings record
// carried in the "S_PCD" options, and the page setup (orientation and the
// "media" option) that is merged into the record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/record.h"

namespace trovix {

class CupsOptionList;

// One job option as the options parser returned it.
struct JobOption {
  std::string_view name;
  std::string_view value;
};

inline constexpr std::uint8_t kOrientationPortrait = 0;
inline constexpr std::uint8_t kOrientationLandscape = 1;
inline constexpr std::uint8_t kOrientationNotGiven = 2;

struct JobOptionScan {
  std::vector<std::pair<std::string, std::string>> settingsOptions;  // names "S_PCD..."
  std::uint8_t orientation = kOrientationNotGiven;
  std::string jobOwner;
  std::string jobName;
  std::string media;
};

// Sorts the options into the scan. Per option only the first test that holds
// applies ("S_PCD" prefix, "PMOrientation", "orientation-requested",
// "PMJobOwner", "PMJobName", "media", "landscape"); a later option of a kind
// overrides an earlier one. An empty job owner becomes `userName`.
[[nodiscard]] JobOptionScan scanJobOptions(const std::vector<JobOption>& options,
                                           std::string_view userName);
[[nodiscard]] std::vector<JobOption> jobOptionsOf(const CupsOptionList& options);

// The record from the settings options: their values joined in name order
// and base64-decoded, then checked and repaired. The default record when
// there is no settings option or the text does not give a whole record.
void decodeSettingsRecord(std::vector<std::pair<std::string, std::string>> settingsOptions,
                          PdCoreData& record);

// The page setup that the record itself implies, with the scanned
// orientation.
[[nodiscard]] PdPlatformData pageSetupFromRecord(const PdCoreData& record, std::uint8_t orientation);

// Applies the first usable piece of the comma-separated "media" option to the
// page setup: a page size by its PPD keyword, or "Custom.WxH[in|cm|mm]".
// False when no piece gives a size; the page setup is then unchanged.
bool applyMediaOption(std::string_view media, PdPlatformData& pageSetup);

}  // namespace trovix
