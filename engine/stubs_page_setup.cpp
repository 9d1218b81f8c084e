// Store-only stand-ins for the setters of this group: each runs the setter
// frame and stores its value, with no rules yet.
#include "engine/media_reconciler.h"
#include "engine/paper_reconciler.h"
#include "engine/setter_frame.h"
#include "engine/target_paper.h"
#include "engine/trials.h"
#include "engine/setters.h"

namespace trovix {

// Expands to set<Name>, which calls storeInFrame with FeatureId::<Name> and the raw value. The
// custom width and height are stored as unsigned, like every other entry here.
#define TROVIX_STORE_ONLY(Name)                                                   \
  void set##Name(PdCoreData& record, std::uint32_t value, ChangeContext& context) { \
    storeInFrame(record, context, FeatureId::Name, value);                        \
  }
TROVIX_STORE_ONLY(PageSize)
TROVIX_STORE_ONLY(CustomPageSizeWidth)
TROVIX_STORE_ONLY(CustomPageSizeHeight)
TROVIX_STORE_ONLY(PageSizeType)
TROVIX_STORE_ONLY(Orientation)
TROVIX_STORE_ONLY(InputSlot)
TROVIX_STORE_ONLY(TargetPaperSize)
TROVIX_STORE_ONLY(FullBleed)
#undef TROVIX_STORE_ONLY

void setPageSizeName(PdCoreData& record, const char* value, ChangeContext& context) {
  // Text cannot go through storeInFrame, whose value is a std::uint32_t. The frame is therefore
  // built here, and its storeText writes the record.
  const SetterFrame frame(context, FeatureId::PageSizeName);
  frame.storeText(record, value);
}

// Forwards to setOrientation with the same arguments, so both names store the same field in the
// same way.
void setOrientationEntry(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  setOrientation(record, value, context);
}

// Forwards to setInputSlot with the same arguments and adds nothing of its own.
void setInputSlotEntry(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  setInputSlot(record, value, context);
}

// The trials, the target paper choice and the reconcilers, until they are
// built: no trial succeeds, no target paper is chosen, nothing is reconciled.
bool feedAutoAllowsPaper(const PdCoreData&, const ChangeContext&, PaperRuleKind) { return false; }
bool bindingChangeAllowsPaper(const PdCoreData&, std::uint8_t, const ChangeContext&, PaperRuleKind) {
  return false;
}
// Every combination of records, device and kind is judged unclean, so a caller that relies on this
// verdict never accepts a trial.
bool isCleanTrialResult(const PdCoreData&, const PdCoreData&, const DeviceConfiguration*,
                        PaperRuleKind) {
  return false;
}
bool stitchOffChangesPaper(const PdCoreData&, const ChangeContext&) { return false; }
bool stapleOffChangesPaper(const PdCoreData&, const ChangeContext&) { return false; }
bool creaseOffChangesPaper(const PdCoreData&, const ChangeContext&) { return false; }
bool foldOffChangesPaper(const PdCoreData&, const ChangeContext&) { return false; }

// The declaration gives 0 as the answer that keeps the page size itself. So no target paper is
// picked here, whatever mode or kind is asked for.
std::uint32_t chooseTargetPaperSize(const PdCoreData&, const ChangeContext&, std::uint32_t,
                                    PaperRuleKind) {
  return 0;
}
std::uint32_t chooseWideTargetPaperSize(const PdCoreData&, const ChangeContext&, PaperRuleKind,
                                        std::uint32_t, std::uint32_t, std::uint32_t,
                                        std::uint32_t, std::uint32_t) {
  return 0;
}

// These take the record and the context by non-const reference, yet leave both untouched.
void reconcilePaperRules(PdCoreData&, ChangeContext&) {}
void reconcileFullBleed(PdCoreData&, ChangeContext&) {}
void reconcileMediaRules(PdCoreData&, ChangeContext&) {}
void reconcileCreaseSideOutput(PdCoreData&, ChangeContext&) {}

}  // namespace trovix
