// Duplex and binding edge: two-sided printing and the edge the sheets are
// bound at, which decides the corner of a single staple and, for the binding
// layouts under the cover option, the orientation.
#include <cstdint>

#include "engine/paper_reconciler.h"
#include "engine/rule_helpers.h"
#include "engine/setters.h"

namespace trovix {

void setDuplex(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::Duplex);
  frame.store(record, value);

  // One-sided printing ends the layouts and options that need two sides; a
  // cascade that turns duplex back on ends these rules.
  if (record.Duplex == 0) offIf(record, context, FeatureId::Layout, {2}, setLayout, 0);
  if (record.Duplex == 0) offIf(record, context, FeatureId::Layout, {1}, setLayout, 0);
  if (record.Duplex == 0) offIf(record, context, FeatureId::ChapterMode, {1}, setChapterMode, 0);
  if (record.Duplex == 0)
    offIf(record, context, FeatureId::ShiftFrontBack, {1}, setShiftFrontBack, 0);

  applyFunctionMediaRule(record, context, 0, fieldIs(FeatureId::Duplex, 1), setDuplex, 0);
}

namespace {

constexpr std::uint8_t kLeft = 0;
constexpr std::uint8_t kRight = 1;
constexpr std::uint8_t kTop = 2;
constexpr std::uint8_t kStapleLeft = 1;
constexpr std::uint8_t kStapleRight = 2;
constexpr std::uint8_t kStapleBindingSide = 3;

bool holds(const PdCoreData& record, std::uint8_t binding, std::uint8_t staple) {
  return record.Binding == binding && record.Staple == staple;
}

// A single staple follows the binding edge: a side binding takes the
// binding-side staple, a top binding a corner staple.
void moveStaple(PdCoreData& record, ChangeContext& context, std::uint8_t previous) {
  if (!isInProgress(context, FeatureId::Staple)) {
    auto toBindingSide = [&](std::uint8_t binding, std::uint8_t staple) {
      if (!isInProgress(context, FeatureId::Staple) && holds(record, binding, staple))
        setStaple(record, kStapleBindingSide, context);
    };
    toBindingSide(kLeft, kStapleLeft);
    toBindingSide(kRight, kStapleRight);
    toBindingSide(kRight, kStapleLeft);
    toBindingSide(kLeft, kStapleRight);
    if (!isInProgress(context, FeatureId::Staple) && holds(record, kTop, kStapleBindingSide))
      setStaple(record, previous == kRight ? kStapleRight : kStapleLeft, context);
    return;
  }

  // The staple's own setter is running (it moved the binding): the staple
  // is moved all the same, to the corner of the edge the binding came from.
  if (holds(record, kTop, kStapleBindingSide)) {
    if (previous == kLeft) setStaple(record, kStapleLeft, context);
    else if (previous == kRight) setStaple(record, kStapleRight, context);
  }
  if ((record.Binding == kLeft || record.Binding == kRight) &&
      (record.Staple == kStapleLeft || record.Staple == kStapleRight))
    setStaple(record, kStapleBindingSide, context);
}

// Under the cover option a booklet or adhesive-bound job bound at the top is
// landscape, one bound at a side portrait.
void turnBindingLayout(PdCoreData& record, ChangeContext& context) {
  auto turn = [&](std::uint8_t binding, std::uint8_t layout, std::uint8_t from, std::uint8_t to) {
    if (!isInProgress(context, FeatureId::Orientation) && record.Binding == binding &&
        record.Layout == layout && record.Orientation == from)
      setOrientation(record, to, context);
  };
  turn(kTop, 2, 0, 1);
  turn(kTop, 1, 0, 1);
  turn(kLeft, 2, 1, 0);
  turn(kLeft, 1, 1, 0);
  turn(kRight, 2, 1, 0);
  turn(kRight, 1, 1, 0);
}

}  // namespace

void setBinding(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::Binding);
  const auto previous = static_cast<std::uint8_t>(frame.previousValue(value & 0xFFu));
  frame.store(record, value);

  moveStaple(record, context, previous);
  if (context.coverOption()) turnBindingLayout(record, context);
  reconcilePaperRules(record, context);
}

void setGutter(PdCoreData& record, std::int32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::Gutter);
  frame.store(record, static_cast<std::uint32_t>(value));
  // A gutter lies between the pages of a sheet: plain pages become 2-in-1.
  if (record.Gutter != 0) offIf(record, context, FeatureId::Layout, {0}, setLayout, 3);
}

void setCreep(PdCoreData& record, std::int32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::Creep);
  frame.store(record, static_cast<std::uint32_t>(value));
  // Creep belongs to the booklet.
  for (std::uint32_t layout : {0u, 1u, 3u, 4u, 5u, 6u, 7u, 8u, 9u}) {
    if (record.Creep == 0) break;
    offIf(record, context, FeatureId::Layout, {layout}, setLayout, 2);
  }
}

}  // namespace trovix
