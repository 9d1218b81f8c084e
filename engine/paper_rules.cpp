#include "engine/paper_rules.h"

namespace trovix {

namespace {
constexpr PaperRuleRow kEmpty[] = {{0, 0, 0, 0, 0, 0}};
}  // namespace

const PaperRuleRow* paperRulesFor(const DeviceConfiguration* /*device*/, PaperRuleKind /*kind*/) {
  return kEmpty;
}

bool isPaperSizeAllowed(const PageGeometry& /*geometry*/, PaperRuleKind /*kind*/,
                        const DeviceConfiguration* /*device*/) {
  return true;
}

}  // namespace trovix
