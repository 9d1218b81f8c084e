// Store-only stand-ins for the setters of this group: each runs the setter
// frame and stores its value, with no rules yet.
#include "engine/setter_frame.h"
#include "engine/setters.h"

namespace trovix {

// This is the same expansion as in the other groups: set<Name> forwards its unsigned value to
// storeInFrame with FeatureId::<Name>.
#define TROVIX_STORE_ONLY(Name)                                                   \
  void set##Name(PdCoreData& record, std::uint32_t value, ChangeContext& context) { \
    storeInFrame(record, context, FeatureId::Name, value);                        \
  }
// Counts and crease positions go through the same unsigned store as the on/off switches.
TROVIX_STORE_ONLY(OutputBin)
TROVIX_STORE_ONLY(FaceUp)
TROVIX_STORE_ONLY(NTo1)
TROVIX_STORE_ONLY(Collate)
TROVIX_STORE_ONLY(DivideOutput)
TROVIX_STORE_ONLY(OffsetCopies)
TROVIX_STORE_ONLY(OffsetPages)
TROVIX_STORE_ONLY(Pile)
TROVIX_STORE_ONLY(ThirdPartyFinisherMode)
TROVIX_STORE_ONLY(OffsetCopiesCount)
TROVIX_STORE_ONLY(OffsetPagesCount)
TROVIX_STORE_ONLY(Fold)
TROVIX_STORE_ONLY(FoldDirection)
TROVIX_STORE_ONLY(Stitch)
TROVIX_STORE_ONLY(Trim)
TROVIX_STORE_ONLY(SquareFold)
TROVIX_STORE_ONLY(Slit)
TROVIX_STORE_ONLY(Crease)
TROVIX_STORE_ONLY(CreaseSide)
TROVIX_STORE_ONLY(CreasePosition1Value)
TROVIX_STORE_ONLY(CreasePosition2Value)
TROVIX_STORE_ONLY(CreasePosition3Value)
TROVIX_STORE_ONLY(CreasePosition4Value)
#undef TROVIX_STORE_ONLY

void setSlitMargin(PdCoreData& record, std::int32_t value, ChangeContext& context) {
  // The signed margin keeps its bit pattern in the unsigned store. For example, -1 is stored as
  // 4294967295, and converting that back to std::int32_t gives -1 again.
  storeInFrame(record, context, FeatureId::SlitMargin, static_cast<std::uint32_t>(value));
}

}  // namespace trovix
