// Trial runs: a change tried on a scratch copy of the record under a trial
// context. The running record and its changed list are never touched; the
// only result is the verdict.
#pragma once

#include <cstdint>

#include "engine/change_context.h"
#include "engine/paper_rules.h"

namespace trovix {

// Would DtFeedDir 0 (Auto), nothing else changed, make the paper acceptable?
bool feedAutoAllowsPaper(const PdCoreData& record, const ChangeContext& context, PaperRuleKind kind);

// Would setBinding with `binding`, with its whole cascade, make the paper
// acceptable without changing any other setting?
bool bindingChangeAllowsPaper(const PdCoreData& record, std::uint8_t binding,
                              const ChangeContext& context, PaperRuleKind kind);

// The verdict of both: the trial record equals the reference in every field
// but DtFeedDir and DtBinding (a one-side staple and 1Staple on the matching
// side binding count as equal; texts up to their terminator), and its page
// geometry passes the kind's paper rule.
bool isCleanTrialResult(const PdCoreData& trial, const PdCoreData& reference,
                        const DeviceConfiguration* device, PaperRuleKind kind);

// Would switching the function off (its setter with 0) change the paper that
// is printed on (size code, or the size of a custom sheet)?
bool stitchOffChangesPaper(const PdCoreData& record, const ChangeContext& context);
bool stapleOffChangesPaper(const PdCoreData& record, const ChangeContext& context);
bool creaseOffChangesPaper(const PdCoreData& record, const ChangeContext& context);
bool foldOffChangesPaper(const PdCoreData& record, const ChangeContext& context);

}  // namespace trovix
