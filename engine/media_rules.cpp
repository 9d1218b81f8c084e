#include "engine/media_rules.h"

namespace trovix {

namespace {
constexpr MediaTuple kEmpty[] = {kAnyMedia};
}  // namespace

const MediaTuple* mediaRulesFor(const DeviceConfiguration* /*device*/, MediaRuleKind /*kind*/) {
  return kEmpty;
}

bool isMediaAllowed(const MediaTuple& /*media*/, MediaRuleKind /*kind*/,
                    const DeviceConfiguration* /*device*/) {
  return true;
}

std::uint32_t findPerfectBindCoverTray(const PdCoreData& /*record*/,
                                       const DeviceConfiguration* /*device*/,
                                       std::uint32_t requested) {
  return requested;
}

}  // namespace trovix
