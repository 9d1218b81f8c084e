/*
 * Appends PJL SET lines for finishing options to a job ticket string, each function reading the
 * record fields it needs. Staple, punch and fold ask pjlKeyForPass for the key of the current pass
 * and write nothing when it is empty; offset, slit and crease use fixed keys in every pass. Choice
 * texts come from the descriptors' PJL column, and numbers come through ticketNumberText. No
 * function uses its last parameter.
 */
#include "jobticket/finishing_members.h"

#include <iterator>
#include <string_view>

#include "jobticket/generic_members.h"
#include "jobticket/pjl_line.h"
#include "settings/descriptors.h"
#include "util/conversions.h"

namespace trovix {
namespace {

// The text of the choice at this index in the descriptor's PJL column; pjlPunch and pjlFold treat
// a null result as nothing to write.
const char* pjlChoice(const EnumFeatureDescriptor& descriptor, std::uint64_t index) {
  return choiceText(descriptor, index, kPjlColumn).text;
}

// "M,<n>": a position in the printer's millimetre notation.
std::string positionValue(const std::string& number) { return "M," + number; }

}  // namespace

void pjlStaple(std::string& ticket, const PdCoreData& record, std::uint32_t pass, std::uint32_t) {
  const std::string_view key = pjlKeyForPass(StapleDescriptor, pass);
  if (key.empty()) return;
  const std::uint8_t staple = record.Staple.value();
  // A stored value past the list reads the default choice, with no pitch.
  const char* position = pjlChoice(StapleDescriptor, staple);
  const char* pitch = nullptr;
  switch (staple) {
    // Binding decides which choice is used: choice 2 when Binding is nonzero, choice 1 when it is
    // zero.
    case 3:  // one staple on the binding side
      position = pjlChoice(StapleDescriptor, record.Binding.value() != 0 ? 2 : 1);
      break;
    // Values 4 to 6 keep the descriptor's position and add a pitch, falling from LEVEL3 at 4 to
    // LEVEL1 at 6.
    case 4:
      pitch = "LEVEL3";
      break;
    case 5:
      pitch = "LEVEL2";
      break;
    case 6:
      pitch = "LEVEL1";
      break;
    default:
      break;
  }
  const char* stitchCount = nullptr;
  // A saddle stitch overrides any staple position but keeps the pitch. For example, staple 4 with
  // stitch 1 writes CENTER, then STAPLEPITCH LEVEL3, then STITCH and STITCHNUM 2.
  switch (record.Stitch.value()) {
    case 1:
      position = "CENTER";
      stitchCount = "2";
      break;
    case 2:
      position = "CENTER4POINT";
      stitchCount = "4";
      break;
    default:
      break;
  }
  ticket += makePjlSetLineFromText(key, position);
  ticket += makePjlSetLineFromText("STAPLEPITCH", pitch);
  if (stitchCount != nullptr) {
    ticket += makePjlSetLineFromText("STITCH", "SADDLE");
    ticket += makePjlSetLineFromText("STITCHNUM", stitchCount);
  }
}

void pjlPunch(std::string& ticket, const PdCoreData& record, std::uint32_t pass, std::uint32_t) {
  const std::string_view key = pjlKeyForPass(PunchDescriptor, pass);
  if (key.empty()) return;
  const std::uint8_t punch = record.Punch.value();
  const char* value = pjlChoice(PunchDescriptor, punch);
  // With no choice text nothing is written, so PUNCHNUM never appears without PUNCH.
  if (value == nullptr) return;
  ticket += makePjlSetLineFromText(key, value);
  // The hole count is indexed by the punch value: 1 gives 2 holes and 4 gives 10. Values from 5 up
  // write no PUNCHNUM.
  static constexpr const char* kHoles[] = {nullptr, "2", "3", "4", "10"};
  if (punch < std::size(kHoles)) ticket += makePjlSetLineFromText("PUNCHNUM", kHoles[punch]);
}

void pjlOffsetCopies(std::string& ticket, const PdCoreData& record, std::uint32_t, std::uint32_t) {
  const bool copies = record.OffsetCopies.value() == 1;
  const bool pages = record.OffsetPages.value() == 1;
  if (copies || pages) {
    // When only page offsetting is on, COPIESOFFSET is written as 1, not as the copies count.
    const std::string count =
        copies ? ticketNumberText(OffsetCopiesCountDescriptor, record.OffsetCopiesCount.value())
               : toDecimalString(static_cast<std::uint32_t>(1));
    ticket += makePjlSetLine("COPIESOFFSET", count, kQuoteWhenNeeded);
  }
  // SHEETSOFFSET follows only for page offsetting, so with both on both lines are written.
  if (pages) {
    ticket += makePjlSetLine(
        "SHEETSOFFSET",
        ticketNumberText(OffsetPagesCountDescriptor, record.OffsetPagesCount.value()),
        kQuoteWhenNeeded);
  }
}

void pjlFold(std::string& ticket, const PdCoreData& record, std::uint32_t pass, std::uint32_t) {
  const std::string_view key = pjlKeyForPass(FoldDescriptor, pass);
  if (key.empty()) return;
  const std::uint8_t fold = record.Fold.value();
  const char* text = pjlChoice(FoldDescriptor, fold);
  if (text == nullptr) return;
  std::string value = text;
  // Folds 1 and 4 to 8 get a direction suffix: OUT when FoldDirection is 1, otherwise IN. For
  // example, fold 5 with direction 0 writes its text followed by IN.
  const bool hasDirection = fold == 1 || (fold >= 4 && fold <= 8);
  if (hasDirection)
    value += record.FoldDirection.value() == 1 ? "OUT" : "IN";
  else if (fold == 9 && record.Stitch.value() != 0)
    value = "CENTERFOLDIN";
  ticket += makePjlSetLine(key, value, kQuoteWhenNeeded);
}

void pjlSlit(std::string& ticket, const PdCoreData& record, std::uint32_t, std::uint32_t) {
  const bool perfectBind = record.PerfectBindMode.value() != 0;
  const char* slit = "OFF";
  // An explicit slit value of 1 or 2 wins. Otherwise perfect binding with PerfectBindSlit set
  // gives COVERONLY, and anything else leaves OFF.
  switch (record.Slit.value()) {
    case 1:
      slit = "ALLPAGES";
      break;
    case 2:
      slit = "COVERONLY";
      break;
    default:
      if (perfectBind && record.PerfectBindSlit.value() != 0) slit = "COVERONLY";
      break;
  }
  ticket += makePjlSetLine("SLIT", slit, kQuoteWhenNeeded);

  // Perfect binding switches both slit positions to the perfect-bind fields; the body offset
  // always comes from SlitMargin.
  const std::string top =
      perfectBind ? ticketNumberText(PerfectBindSlitPositionTopDescriptor,
                                     record.PerfectBindSlitPositionTop.value())
                  : ticketNumberText(SlitPositionTopDescriptor, record.SlitPositionTop.value());
  const std::string bottom =
      perfectBind
          ? ticketNumberText(PerfectBindSlitPositionBottomDescriptor,
                             record.PerfectBindSlitPositionBottom.value())
          : ticketNumberText(SlitPositionBottomDescriptor, record.SlitPositionBottom.value());
  ticket += makePjlSetLine("SLITPOSITION1", positionValue(top), kQuoteAlways);
  ticket += makePjlSetLine("SLITPOSITION2", positionValue(bottom), kQuoteAlways);
  ticket += makePjlSetLine(
      "BODYSLITPOSITIONOFFSET",
      positionValue(ticketNumberText(SlitMarginDescriptor, record.SlitMargin.value())),
      kQuoteAlways);
}

void pjlCrease(std::string& ticket, const PdCoreData& record, std::uint32_t, std::uint32_t) {
  const std::uint8_t crease = record.Crease.value();
  // CREASE is always written. A value above 4 writes ON but no CREASELINE and no positions.
  ticket += makePjlSetLineFromText("CREASE", crease != 0 ? "ON" : "OFF");
  if (crease < 1 || crease > 4) return;
  ticket += makePjlSetLine("CREASELINE", toDecimalString(static_cast<std::uint32_t>(crease)),
                           kQuoteWhenNeeded);
  // All four positions are formatted, even when fewer are written.
  const std::string positions[] = {
      ticketNumberText(CreasePosition1ValueDescriptor, record.CreasePosition1Value.value()),
      ticketNumberText(CreasePosition2ValueDescriptor, record.CreasePosition2Value.value()),
      ticketNumberText(CreasePosition3ValueDescriptor, record.CreasePosition3Value.value()),
      ticketNumberText(CreasePosition4ValueDescriptor, record.CreasePosition4Value.value()),
  };
  // One line per crease, numbered from 1. For example, crease 2 writes CREASEPOSITION1 and
  // CREASEPOSITION2 from the first two positions.
  for (std::uint32_t k = 1; k <= crease; ++k) {
    ticket += makePjlSetLine("CREASEPOSITION" + toDecimalString(k), positionValue(positions[k - 1]),
                             kQuoteAlways);
  }
}

}  // namespace trovix
