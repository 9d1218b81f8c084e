// Store-only stand-ins for the setters of this group: each runs the setter
// frame and stores its value, with no rules yet.
#include "engine/setter_frame.h"
#include "engine/setters.h"

namespace trovix {

// Each expansion defines set<Name> taking a 32-bit unsigned value and hands it to storeInFrame
// under FeatureId::<Name>, so every listed name must be both a FeatureId enumerator and a setter
// declared in setters.h, or the file does not compile. The #undef after the list keeps the macro
// out of the code that follows in this unit.
#define TROVIX_STORE_ONLY(Name)                                                   \
  void set##Name(PdCoreData& record, std::uint32_t value, ChangeContext& context) { \
    storeInFrame(record, context, FeatureId::Name, value);                        \
  }
// Trays 1 to 11 and the roll feeder each get type, weight and prepunched, while the automatic
// source gets type and weight only. Every value is stored exactly as given, with no range check
// here.
TROVIX_STORE_ONLY(MediaTypeAuto)
TROVIX_STORE_ONLY(MediaWeightAuto)
TROVIX_STORE_ONLY(MediaTypeTray1)
TROVIX_STORE_ONLY(MediaWeightTray1)
TROVIX_STORE_ONLY(MediaPrepunchedTray1)
TROVIX_STORE_ONLY(MediaTypeTray2)
TROVIX_STORE_ONLY(MediaWeightTray2)
TROVIX_STORE_ONLY(MediaPrepunchedTray2)
TROVIX_STORE_ONLY(MediaTypeTray3)
TROVIX_STORE_ONLY(MediaWeightTray3)
TROVIX_STORE_ONLY(MediaPrepunchedTray3)
TROVIX_STORE_ONLY(MediaTypeTray4)
TROVIX_STORE_ONLY(MediaWeightTray4)
TROVIX_STORE_ONLY(MediaPrepunchedTray4)
TROVIX_STORE_ONLY(MediaTypeTray5)
TROVIX_STORE_ONLY(MediaWeightTray5)
TROVIX_STORE_ONLY(MediaPrepunchedTray5)
TROVIX_STORE_ONLY(MediaTypeTray6)
TROVIX_STORE_ONLY(MediaWeightTray6)
TROVIX_STORE_ONLY(MediaPrepunchedTray6)
TROVIX_STORE_ONLY(MediaTypeTray7)
TROVIX_STORE_ONLY(MediaWeightTray7)
TROVIX_STORE_ONLY(MediaPrepunchedTray7)
TROVIX_STORE_ONLY(MediaTypeTray8)
TROVIX_STORE_ONLY(MediaWeightTray8)
TROVIX_STORE_ONLY(MediaPrepunchedTray8)
TROVIX_STORE_ONLY(MediaTypeTray9)
TROVIX_STORE_ONLY(MediaWeightTray9)
TROVIX_STORE_ONLY(MediaPrepunchedTray9)
TROVIX_STORE_ONLY(MediaTypeTray10)
TROVIX_STORE_ONLY(MediaWeightTray10)
TROVIX_STORE_ONLY(MediaPrepunchedTray10)
TROVIX_STORE_ONLY(MediaTypeTray11)
TROVIX_STORE_ONLY(MediaWeightTray11)
TROVIX_STORE_ONLY(MediaPrepunchedTray11)
TROVIX_STORE_ONLY(MediaTypeRollFeeder)
TROVIX_STORE_ONLY(MediaWeightRollFeeder)
TROVIX_STORE_ONLY(MediaPrepunchedRollFeeder)
TROVIX_STORE_ONLY(HeaderPage)
TROVIX_STORE_ONLY(FrontCoverTray)
TROVIX_STORE_ONLY(BackCoverTray)
TROVIX_STORE_ONLY(PIFrontCoverTray)
TROVIX_STORE_ONLY(PIBackCoverTray)
#undef TROVIX_STORE_ONLY

}  // namespace trovix
