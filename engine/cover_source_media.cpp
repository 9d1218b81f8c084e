/*
 * Clears the media fields of one cover paper source. A table, indexed by slot minus one, holds the
 * three setters for each source. `slotMediaFields` gives the field ids for the same slot.
 */
#include "engine/cover_source_media.h"

#include "engine/field_access.h"
#include "engine/setter_frame.h"
#include "engine/setters.h"

namespace trovix {
namespace {

// These are the setters for one source's type, weight and prepunched flag. Colour has no entry
// here, so it is always cleared by a plain store.
struct SourceMediaSetters {
  Setter type;
  Setter weight;
  Setter prepunched;
};

// Builds one table entry from the three setters named after the source. The table below has twelve
// entries, which matches the slot range 1 to 12 that `clearSourceMedia` accepts.
#define TROVIX_SOURCE(Source) \
  {setMediaType##Source, setMediaWeight##Source, setMediaPrepunched##Source}
// Tray1 to the roll feeder, by slot - 1.
constexpr SourceMediaSetters kSourceMediaSetters[] = {
    TROVIX_SOURCE(Tray1), TROVIX_SOURCE(Tray2),  TROVIX_SOURCE(Tray3),  TROVIX_SOURCE(Tray4),
    TROVIX_SOURCE(Tray5), TROVIX_SOURCE(Tray6),  TROVIX_SOURCE(Tray7),  TROVIX_SOURCE(Tray8),
    TROVIX_SOURCE(Tray9), TROVIX_SOURCE(Tray10), TROVIX_SOURCE(Tray11), TROVIX_SOURCE(RollFeeder),
};
#undef TROVIX_SOURCE

}  // namespace

void clearSourceMedia(PdCoreData& record, ChangeContext& context, std::uint32_t slot) {
  // Guards the table index. `slot` is unsigned, so slot 0 would wrap `slot - 1` to a huge index.
  // Slot 12 maps to index 11, the roll feeder.
  if (slot < 1 || slot > 12) return;
  const SourceMediaSetters& setters = kSourceMediaSetters[slot - 1];
  const SlotMediaFields fields = slotMediaFields(slot);
  const auto clear = [&](FeatureId field, Setter setter) {
    // A field that is already 0 needs no change. A field whose setter is already running in this
    // change is left to that setter.
    if (fieldValue(record, field) == 0 || isInProgress(context, field)) return;
    if (setter != nullptr)
      setter(record, 0, context);
    else
      storeWithoutRules(record, context, field, 0);
  };
  clear(fields.type, setters.type);
  clear(fields.weight, setters.weight);
  clear(fields.colour, nullptr);
  clear(fields.prepunched, setters.prepunched);
}

}  // namespace trovix
