// Store-only stand-ins for the setters of this group: each runs the setter
// frame and stores its value, with no rules yet.
#include "engine/setter_frame.h"
#include "engine/setters.h"

namespace trovix {

#define TROVIX_STORE_ONLY(Name)                                                   \
  void set##Name(PdCoreData& record, std::uint32_t value, ChangeContext& context) { \
    storeInFrame(record, context, FeatureId::Name, value);                        \
  }
TROVIX_STORE_ONLY(PerfectBindMode)
TROVIX_STORE_ONLY(PerfectBindTray)
TROVIX_STORE_ONLY(PerfectBindTrim)
TROVIX_STORE_ONLY(PerfectBindTrimSpine)
TROVIX_STORE_ONLY(PerfectBindDuplex)
TROVIX_STORE_ONLY(PerfectBindSlit)
TROVIX_STORE_ONLY(PerfectBindCrease)
TROVIX_STORE_ONLY(ChapterMode)
#undef TROVIX_STORE_ONLY

}  // namespace trovix
