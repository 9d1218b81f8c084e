// After the paper changed: every active job function passes its paper rule
// again, or is kept by the feed direction or the binding, or is switched off.
#pragma once

#include <cstddef>

#include "engine/change_context.h"

namespace trovix {

void reconcilePaperRules(PdCoreData& record, ChangeContext& context);

// Keeps DtFullBleed in line with the page size and the target paper size.
void reconcileFullBleed(PdCoreData& record, ChangeContext& context);

// How deep runs of reconcilePaperRules may nest on one thread (well beyond
// the number of its check blocks). At the bound a switched-off function
// starts no nested run; debug builds assert.
inline constexpr std::size_t kPaperRuleNestingBound = 200;

// Test hook: the deepest nesting of reconcilePaperRules runs on this thread
// since the last reset.
std::size_t deepestPaperRuleNesting();
void resetDeepestPaperRuleNesting();

}  // namespace trovix
