// Store-only stand-ins for the setters of this group: each runs the setter
// frame and stores its value, with no rules yet.
#include "engine/setter_frame.h"
#include "engine/setters.h"

namespace trovix {

#define TROVIX_STORE_ONLY(Name)                                                   \
  void set##Name(PdCoreData& record, std::uint32_t value, ChangeContext& context) { \
    storeInFrame(record, context, FeatureId::Name, value);                        \
  }
TROVIX_STORE_ONLY(Resolution)
TROVIX_STORE_ONLY(ScreenAngle)
TROVIX_STORE_ONLY(Smoothing)
TROVIX_STORE_ONLY(Thinning)
TROVIX_STORE_ONLY(JobForm)
TROVIX_STORE_ONLY(Prepend)
TROVIX_STORE_ONLY(Append)
TROVIX_STORE_ONLY(ImageShiftType)
TROVIX_STORE_ONLY(ShiftFrontBack)
TROVIX_STORE_ONLY(PrintPosition)
TROVIX_STORE_ONLY(SetNumberingMode)
TROVIX_STORE_ONLY(CopyProtection)
TROVIX_STORE_ONLY(Tandem)
TROVIX_STORE_ONLY(WaitMode)
TROVIX_STORE_ONLY(OutputMethod)
#undef TROVIX_STORE_ONLY

void setPageSpecificForms(PdCoreData& record, const unsigned char* value, ChangeContext& context) {
  const SetterFrame frame(context, FeatureId::PageSpecificForms);
  frame.storeBytes(record, value);
}

}  // namespace trovix
