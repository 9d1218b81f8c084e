// N-up, 180-degree rotation and blank pages for a booklet cover: few rules
// each, all about which layout or finishing can go with them.
#include <cstdint>

#include "engine/paper_reconciler.h"
#include "engine/rule_helpers.h"
#include "engine/setters.h"

namespace trovix {

void setNUpCount(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::NUpCount);
  frame.store(record, value);
  // Several pages per side exclude every layout but None.
  if (fieldIsOneOf(record, FeatureId::NUpCount, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}))
    offIf(record, context, FeatureId::Layout, {1, 2, 3, 4, 5, 6, 7, 8, 9}, setLayout, 0);
  // The pages per side are part of the page geometry.
  reconcilePaperRules(record, context);
}

void setRotate180(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::Rotate180);
  frame.store(record, value);

  // Rotated output cannot be finished; a cascade that ends the rotation ends
  // these rules.
  auto rotated = [&record] { return record.Rotate180 == 1; };
  if (rotated())
    offIf(record, context, FeatureId::ThirdPartyFinisherMode, {1}, setThirdPartyFinisherMode, 0);
  if (rotated())
    offIf(record, context, FeatureId::PerfectBindMode, {1, 2, 3, 4, 5}, setPerfectBindMode, 0);
  if (rotated()) offIf(record, context, FeatureId::Staple, {1, 2, 3, 4, 5, 6}, setStaple, 0);
  if (rotated()) offIf(record, context, FeatureId::Punch, {1, 2, 3, 4}, setPunch, 0);
  if (rotated()) offIf(record, context, FeatureId::Fold, {1, 2, 3, 4, 5, 6, 7, 8, 9}, setFold, 0);
  if (rotated()) offIf(record, context, FeatureId::Crease, {1, 2, 3, 4}, setCrease, 0);
  if (rotated()) offIf(record, context, FeatureId::RingBinding, {1}, setRingBinding, 0);
}

void setBookletBlankInsertion(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::BookletBlankInsertion);
  frame.store(record, value);
  // Blank cover pages are a booklet's.
  for (std::uint32_t layout : {0u, 1u, 3u, 4u, 5u, 6u, 7u, 8u, 9u}) {
    if (record.BookletBlankInsertion != 1) break;
    offIf(record, context, FeatureId::Layout, {layout}, setLayout, 2);
  }
}

}  // namespace trovix
