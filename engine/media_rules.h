// Media rules: on which media each job function cannot run.
#pragma once

#include <cstdint>

#include "engine/device_configuration.h"
#include "settings/record.h"
#include "settings/trays.h"

namespace trovix {

// 0 to 32; a kind above 32 allows every media.
using MediaRuleKind = std::uint32_t;

// The don't-care value of each media attribute (its choice count); an
// attribute holding it takes no part in a check.
inline constexpr MediaTuple kAnyMedia{10, 11, 7, 2};

// The rows of a kind's table for the device (null: no device information),
// each naming one refused attribute, ending with kAnyMedia. Never null.
const MediaTuple* mediaRulesFor(const DeviceConfiguration* device, MediaRuleKind kind);

// Whether a paper source's media may be used for the kind.
bool isMediaAllowed(const MediaTuple& media, MediaRuleKind kind, const DeviceConfiguration* device);

// DtPerfectBindTray value 17 (PBTray) and 18 (no source; as a request: any).
inline constexpr std::uint32_t kPerfectBindTrayPB = 17;
inline constexpr std::uint32_t kPerfectBindTrayNone = 18;

// The DtPerfectBindTray value (0-11: Tray1-Tray11, RollFeeder) of the paper
// source for the perfect-binding cover: a usable `requested` source (any
// usable one for 18) at once, else the first usable source; with none, 17
// when DtPerfectBindMode is 1 (Blank), else 18.
std::uint32_t findPerfectBindCoverTray(const PdCoreData& record, const DeviceConfiguration* device,
                                       std::uint32_t requested);

}  // namespace trovix
