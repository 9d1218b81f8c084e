// After the paper source or its media changed: every active job function
// passes its media rule again; the source gives way to Auto first, else the
// function is switched off. And the output order kept in step with creasing.
#pragma once

#include "engine/change_context.h"

namespace trovix {

void reconcileMediaRules(PdCoreData& record, ChangeContext& context);

void reconcileCreaseSideOutput(PdCoreData& record, ChangeContext& context);

}  // namespace trovix
