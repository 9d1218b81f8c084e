// After the paper changed: every active job function passes its paper rule
// again, or is kept by the feed direction or the binding, or is switched off.
#pragma once

#include "engine/change_context.h"

namespace trovix {

void reconcilePaperRules(PdCoreData& record, ChangeContext& context);

// Keeps DtFullBleed in line with the page size and the target paper size.
void reconcileFullBleed(PdCoreData& record, ChangeContext& context);

}  // namespace trovix
