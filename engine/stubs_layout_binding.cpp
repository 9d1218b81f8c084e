// Store-only stand-ins for the setters of this group: each runs the setter
// frame and stores its value, with no rules yet.
#include "engine/setter_frame.h"
#include "engine/setters.h"

namespace trovix {

#define TROVIX_STORE_ONLY(Name)                                                   \
  void set##Name(PdCoreData& record, std::uint32_t value, ChangeContext& context) { \
    storeInFrame(record, context, FeatureId::Name, value);                        \
  }
TROVIX_STORE_ONLY(Layout)
TROVIX_STORE_ONLY(Duplex)
TROVIX_STORE_ONLY(Binding)
TROVIX_STORE_ONLY(NUpCount)
TROVIX_STORE_ONLY(Rotate180)
TROVIX_STORE_ONLY(BookletBlankInsertion)
TROVIX_STORE_ONLY(Staple)
TROVIX_STORE_ONLY(Punch)
TROVIX_STORE_ONLY(RingBinding)
#undef TROVIX_STORE_ONLY

void setGutter(PdCoreData& record, std::int32_t value, ChangeContext& context) {
  storeInFrame(record, context, FeatureId::Gutter, static_cast<std::uint32_t>(value));
}

void setCreep(PdCoreData& record, std::int32_t value, ChangeContext& context) {
  storeInFrame(record, context, FeatureId::Creep, static_cast<std::uint32_t>(value));
}

}  // namespace trovix
