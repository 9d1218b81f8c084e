// SourceSetters of the media of the paper sources: type and weight of the Auto slot,
// and type, weight and prepunched flag of Tray1 to Tray11 and the roll feeder.
// All of them are one behaviour over (source, attribute): store, have the job
// functions judged against the media again, keep type and weight a compatible
// pair, and, for a source that feeds the perfect binder's cover, keep its
// media acceptable as a cover. The Tray4 type setter also carries the
// envelope rules.
#include "engine/media_setters.h"

#include <cstddef>
#include <cstdint>
#include <iterator>

#include "engine/change_context.h"
#include "engine/field_access.h"
#include "engine/media_reconciler.h"
#include "engine/media_rules.h"
#include "engine/rule_blocks.h"
#include "engine/setter_frame.h"
#include "engine/setters.h"
#include "settings/trays.h"

namespace trovix {
namespace {

enum class MediaAttribute : std::uint8_t { Type = 0, Weight = 1, Colour = 2, Prepunched = 3 };

FeatureId mediaField(std::uint32_t slot, MediaAttribute attribute) {
  const SlotMediaFields fields = slotMediaFields(slot);
  switch (attribute) {
    case MediaAttribute::Type:
      return fields.type;
    case MediaAttribute::Weight:
      return fields.weight;
    case MediaAttribute::Colour:
      return fields.colour;
    case MediaAttribute::Prepunched:
      break;
  }
  return fields.prepunched;
}

constexpr std::uint32_t kTray1Slot = 1;
constexpr std::uint32_t kTray4Slot = 4;
constexpr std::uint32_t kTray9Slot = 9;
constexpr std::uint32_t kRollFeederSlot = 12;

// The media rule of the perfect binder's cover source.
constexpr MediaRuleKind kPerfectBindCoverKind = 31;

constexpr std::uint8_t kEnvelope = 8;
constexpr std::uint8_t kEmbossed = 9;
constexpr std::uint8_t kThin = 2;

// Media types that exclude media weights, type ascending, within a type
// weight ascending; the order is the order of the rules.
struct MediaPair {
  std::uint8_t type;
  std::uint8_t weight;
};
constexpr MediaPair kMediaPairs[] = {
    {5, 8}, {5, 9}, {5, 10},                                    // Book: Thick5 to Thick7
    {6, 8}, {6, 9}, {6, 10},                                    // Rough: Thick5 to Thick7
    {8, 1}, {8, 2}, {8, 6},  {8, 7}, {8, 8}, {8, 9},  {8, 10},  // Envelope
    {9, 1}, {9, 2}, {9, 3},  {9, 8}, {9, 9}, {9, 10},           // Embossed
};
static_assert(std::size(kMediaPairs) == 19);

// The type setters of Tray9 to the roll feeder have no rule for an embossed
// type beside a thin weight; their weight setters do.
constexpr bool typeSetterSkipsPair(std::uint32_t slot, const MediaPair& pair) {
  return slot >= kTray9Slot && pair.type == kEmbossed && pair.weight == kThin;
}

// Output methods that print, in rule order, and the wait modes under which an
// envelope in Tray4 turns them into saving in the user box.
constexpr std::uint8_t kPrintingOutputMethods[] = {0, 2, 3};
constexpr std::uint8_t kLastWaitModeForEnvelopeOutput = 4;
constexpr std::uint8_t kSaveInUserBox = 1;
// Input slots that an envelope in Tray4 moves to Tray4, in rule order; the
// roll feeder stays.
constexpr std::uint8_t kSlotsMovedToTray4[] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11};

template <std::uint32_t Slot, MediaAttribute Attribute>
void setSourceMedia(PdCoreData& record, std::uint32_t value, ChangeContext& context);

// The partner pairing rules: a conflict is resolved in favour of the field
// being set, the other field of the pair goes to 0.
template <std::uint32_t Slot, MediaAttribute Attribute>
void applyPairing(PdCoreData& record, ChangeContext& context) {
  constexpr bool settingType = Attribute == MediaAttribute::Type;
  const FeatureId own = mediaField(Slot, Attribute);
  const FeatureId partner =
      mediaField(Slot, settingType ? MediaAttribute::Weight : MediaAttribute::Type);
  for (const MediaPair& pair : kMediaPairs) {
    if (settingType && typeSetterSkipsPair(Slot, pair)) continue;
    const std::uint8_t ownValue = settingType ? pair.type : pair.weight;
    const std::uint8_t partnerValue = settingType ? pair.weight : pair.type;
    if (fieldValue(record, own) != ownValue || isInProgress(context, partner) ||
        fieldValue(record, partner) != partnerValue)
      continue;
    setSourceMedia<Slot, settingType ? MediaAttribute::Weight : MediaAttribute::Type>(record, 0,
                                                                                      context);
  }
}

bool envelopeInTray4(const PdCoreData& record) { return record.MediaTypeTray4 == kEnvelope; }

void applyEnvelopeOutputRules(PdCoreData& record, ChangeContext& context) {
  const DeviceConfiguration* device = context.device();
  for (std::uint8_t method : kPrintingOutputMethods) {
    for (std::uint8_t waitMode = 0; waitMode <= kLastWaitModeForEnvelopeOutput; ++waitMode) {
      if (!envelopeInTray4(record)) return;
      if (record.WaitMode == waitMode && device != nullptr && device->bytes[13] == 0 &&
          !isInProgress(context, FeatureId::OutputMethod) && record.OutputMethod == method)
        setOutputMethod(record, kSaveInUserBox, context);
    }
  }
}

void applyEnvelopeInputSlotRule(PdCoreData& record, ChangeContext& context) {
  for (std::uint8_t slot : kSlotsMovedToTray4) {
    if (!envelopeInTray4(record)) return;
    if (!isInProgress(context, FeatureId::InputSlot) && record.InputSlot == slot)
      setInputSlot(record, kTray4Slot, context);
  }
}

template <std::uint32_t Slot, MediaAttribute Attribute>
void setSourceMedia(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  static_assert(Slot <= kRollFeederSlot && Attribute != MediaAttribute::Colour);
  static_assert(Slot != 0 || Attribute != MediaAttribute::Prepunched);
  constexpr bool tray4Type = Slot == kTray4Slot && Attribute == MediaAttribute::Type;
  SetterFrame frame(context, mediaField(Slot, Attribute));
  frame.store(record, value);
  reconcileMediaRules(record, context);
  if constexpr (Attribute != MediaAttribute::Prepunched)
    applyPairing<Slot, Attribute>(record, context);
  if constexpr (tray4Type) applyEnvelopeOutputRules(record, context);
  if constexpr (Slot != 0) applyPerfectBindCoverCheck(record, context, Slot);
  if constexpr (tray4Type) applyEnvelopeInputSlotRule(record, context);
}

struct SourceSetters {
  Setter type;
  Setter weight;
  Setter prepunched;
};
// Tray1 to the roll feeder, by slot - 1.
constexpr SourceSetters kTraySetters[] = {
    {setMediaTypeTray1, setMediaWeightTray1, setMediaPrepunchedTray1},
    {setMediaTypeTray2, setMediaWeightTray2, setMediaPrepunchedTray2},
    {setMediaTypeTray3, setMediaWeightTray3, setMediaPrepunchedTray3},
    {setMediaTypeTray4, setMediaWeightTray4, setMediaPrepunchedTray4},
    {setMediaTypeTray5, setMediaWeightTray5, setMediaPrepunchedTray5},
    {setMediaTypeTray6, setMediaWeightTray6, setMediaPrepunchedTray6},
    {setMediaTypeTray7, setMediaWeightTray7, setMediaPrepunchedTray7},
    {setMediaTypeTray8, setMediaWeightTray8, setMediaPrepunchedTray8},
    {setMediaTypeTray9, setMediaWeightTray9, setMediaPrepunchedTray9},
    {setMediaTypeTray10, setMediaWeightTray10, setMediaPrepunchedTray10},
    {setMediaTypeTray11, setMediaWeightTray11, setMediaPrepunchedTray11},
    {setMediaTypeRollFeeder, setMediaWeightRollFeeder, setMediaPrepunchedRollFeeder},
};
static_assert(std::size(kTraySetters) == kRollFeederSlot);

}  // namespace

void clearSourceMedia(PdCoreData& record, ChangeContext& context, std::uint32_t slot) {
  if (slot < kTray1Slot || slot > kRollFeederSlot) return;
  const SourceSetters& setters = kTraySetters[slot - 1];
  const auto clearThrough = [&](MediaAttribute attribute, Setter setter) {
    const FeatureId field = mediaField(slot, attribute);
    if (fieldValue(record, field) == 0 || isInProgress(context, field)) return;
    if (setter != nullptr)
      setter(record, 0, context);
    else
      storeWithoutRules(record, context, field, 0);
  };
  clearThrough(MediaAttribute::Type, setters.type);
  clearThrough(MediaAttribute::Weight, setters.weight);
  clearThrough(MediaAttribute::Colour, nullptr);
  clearThrough(MediaAttribute::Prepunched, setters.prepunched);
}

void applyPerfectBindCoverCheck(PdCoreData& record, ChangeContext& context, std::uint32_t slot) {
  if (slot < kTray1Slot || slot > kRollFeederSlot) return;
  if (record.PerfectBindMode == 0 || record.PerfectBindTray != slot - 1) return;
  if (isMediaAllowed(getSlotMedia(static_cast<std::int32_t>(slot), record), kPerfectBindCoverKind,
                     context.device()))
    return;
  if (!isInProgress(context, FeatureId::PerfectBindTray)) {
    setPerfectBindTray(record, slot == kTray1Slot ? 1 : 0, context);
    return;
  }
  clearSourceMedia(record, context, slot);
}

void setMediaTypeAuto(PdCoreData& r, std::uint32_t v, ChangeContext& c) {
  setSourceMedia<0, MediaAttribute::Type>(r, v, c);
}
void setMediaWeightAuto(PdCoreData& r, std::uint32_t v, ChangeContext& c) {
  setSourceMedia<0, MediaAttribute::Weight>(r, v, c);
}

#define TROVIX_SOURCE_MEDIA_SETTERS(Source, Slot)                                     \
  void setMediaType##Source(PdCoreData& r, std::uint32_t v, ChangeContext& c) {       \
    setSourceMedia<Slot, MediaAttribute::Type>(r, v, c);                              \
  }                                                                                   \
  void setMediaWeight##Source(PdCoreData& r, std::uint32_t v, ChangeContext& c) {     \
    setSourceMedia<Slot, MediaAttribute::Weight>(r, v, c);                            \
  }                                                                                   \
  void setMediaPrepunched##Source(PdCoreData& r, std::uint32_t v, ChangeContext& c) { \
    setSourceMedia<Slot, MediaAttribute::Prepunched>(r, v, c);                        \
  }
TROVIX_SOURCE_MEDIA_SETTERS(Tray1, 1)
TROVIX_SOURCE_MEDIA_SETTERS(Tray2, 2)
TROVIX_SOURCE_MEDIA_SETTERS(Tray3, 3)
TROVIX_SOURCE_MEDIA_SETTERS(Tray4, 4)
TROVIX_SOURCE_MEDIA_SETTERS(Tray5, 5)
TROVIX_SOURCE_MEDIA_SETTERS(Tray6, 6)
TROVIX_SOURCE_MEDIA_SETTERS(Tray7, 7)
TROVIX_SOURCE_MEDIA_SETTERS(Tray8, 8)
TROVIX_SOURCE_MEDIA_SETTERS(Tray9, 9)
TROVIX_SOURCE_MEDIA_SETTERS(Tray10, 10)
TROVIX_SOURCE_MEDIA_SETTERS(Tray11, 11)
TROVIX_SOURCE_MEDIA_SETTERS(RollFeeder, 12)
#undef TROVIX_SOURCE_MEDIA_SETTERS

}  // namespace trovix
