// Paper rules: on which paper each job function cannot run, and in which feed
// direction. Kind 14 is the feed capability of the papers (see
// kFeedCapabilityRules), read by paperFeedClass and by no job function.
#pragma once

#include <cstdint>

#include "engine/device_configuration.h"
#include "settings/paper.h"

namespace trovix {

// 1 to 33; any other value has an empty table (allows everything).
using PaperRuleKind = std::uint32_t;

// The rows of a kind's table for the device (null: no device information),
// ending with a row of paper id 0. Never null.
const PaperRuleRow* paperRulesFor(const DeviceConfiguration* device, PaperRuleKind kind);

// Whether the geometry's paper may be used for the kind.
bool isPaperSizeAllowed(const PageGeometry& geometry, PaperRuleKind kind,
                        const DeviceConfiguration* device);

}  // namespace trovix
