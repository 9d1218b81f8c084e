// The two rule blocks a setter runs when its new value switches a job
// function on: the function wins, and the paper handling or the paper
// source gives way (or, for media that the pass itself has just chosen, the
// function does).
#pragma once

#include <cstdint>
#include <functional>

#include "engine/change_context.h"
#include "engine/media_rules.h"
#include "engine/paper_rules.h"
#include "engine/setters.h"
#include "engine/trials.h"

namespace trovix {

// The activating condition of a block, read on the record at each test.
using RuleCondition = std::function<bool(const PdCoreData& record)>;
// Whether switching a function off would change the page geometry.
using PaperProbe = bool (*)(const PdCoreData& record, const ChangeContext& context);

// A function that conflicts with the running one and may be switched off
// (with 0) when that leaves the paper as it is.
struct PaperRulePartner {
  FeatureId field;
  PaperProbe offChangesPaper;
  Setter setter;
};

// The partners of the paper blocks: each function switched off by its own
// setter when its probe says the paper stays the same.
inline constexpr PaperRulePartner kStaplePartner{FeatureId::Staple, &stapleOffChangesPaper, &setStaple};
inline constexpr PaperRulePartner kCreasePartner{FeatureId::Crease, &creaseOffChangesPaper, &setCrease};
inline constexpr PaperRulePartner kFoldPartner{FeatureId::Fold, &foldOffChangesPaper, &setFold};
inline constexpr PaperRulePartner kStitchPartner{FeatureId::Stitch, &stitchOffChangesPaper, &setStitch};

// The paper block for kind `kind`: while `condition` holds and the paper is
// refused, in turn: the feed direction to Auto, the binding moved, the
// partner switched off, and last a target paper size chosen in `targetMode`
// (1 plain sizes, 2 wide sizes). Does nothing when `condition` does not hold
// on entry.
void applyFunctionPaperRule(PdCoreData& record, ChangeContext& context, PaperRuleKind kind,
                            const RuleCondition& condition, std::uint32_t targetMode,
                            const PaperRulePartner* partner = nullptr);

// The media block for kind `kind`: when the current source's media is
// refused, the function gives way (`giveWay` with `giveWayValue`) if the pass
// chose the source or its media, else the source goes to Auto and Auto's
// refused attributes are reset. Does nothing when `condition` does not hold
// on entry; the condition is not tested again.
void applyFunctionMediaRule(PdCoreData& record, ChangeContext& context, MediaRuleKind kind,
                            const RuleCondition& condition, Setter giveWay,
                            std::uint32_t giveWayValue);

}  // namespace trovix
