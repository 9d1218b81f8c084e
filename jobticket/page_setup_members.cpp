/*
 * Writes the page-setup special members: orientation, layout, target paper size with its
 * custom-paper and tab lines, and feed direction. Orientation and the custom paper name lines are
 * written in every pass. Layout is also written in every pass, but outside the second pass it
 * always uses choice 0. MEDIATABTYPE and the target size key are written only in the second pass,
 * from the geometry returned by pageGeometryOf. Choice text comes from pjlValueOrDefault.
 */
#include "jobticket/page_setup_members.h"

#include <string_view>

#include "jobticket/pjl_line.h"
#include "jobticket/ticket_words.h"
#include "settings/descriptors.h"
#include "settings/paper.h"
#include "util/conversions.h"

namespace trovix {
namespace {

// Choice indexes of PageSize and TargetPaperSize, the PageSizeType and TargetPaperSizeType value
// that selects a stored name, and the geometry size code that triggers the CUSTOMPAPER0 lines.
constexpr std::uint8_t kCustomPageSizeChoice = 36;
constexpr std::uint8_t kCustomTargetChoice = 37;
constexpr std::uint8_t kFromEngine = 1;
constexpr std::uint32_t kCustomSheetCode = 36;

// Choice index `index`, or the default choice when it is past the list.
const char* pjlValueOrDefault(const EnumFeatureDescriptor& descriptor, std::uint32_t index) {
  return choiceText(descriptor, index, kPjlColumn).text;
}

std::string fieldText(const auto& field) { return std::string(field.data, field.length()); }

// Micrometres to the nearest tenth of a millimetre, a half going up.
std::uint32_t tenthsOfMillimetre(std::uint32_t micrometres) {
  // Widened to 64 bits so adding 50 cannot overflow. For example, 210000 µm gives 2100, 149 gives
  // 1 and 49 gives 0.
  return static_cast<std::uint32_t>((static_cast<std::uint64_t>(micrometres) + 50) / 100);
}

}  // namespace

void pjlOrientation(std::string& ticket, const PdCoreData& record, std::uint32_t, std::uint32_t) {
  std::int32_t orientation = record.Orientation.value();
  // Perfect-bind modes 2 and 3 fix the orientation. In any other mode, a nonzero N-up count
  // derives it with effectiveOrientation from the layout.
  switch (record.PerfectBindMode.value()) {
    case 2:  // one-in-one portrait
      orientation = 0;
      break;
    case 3:  // one-in-one landscape
      orientation = 1;
      break;
    default:
      if (record.NUpCount.value() != 0)
        orientation = effectiveOrientation(record.Layout.value(), record.NUpCount.value(),
                                           record.Orientation.value());
      break;
  }
  // Any value other than 1 is written as PORTRAIT.
  ticket += makePjlSetLineFromText("ORIENTATION", orientation == 1 ? "LANDSCAPE" : "PORTRAIT");
}

void pjlLayout(std::string& ticket, const PdCoreData& record, std::uint32_t pass, std::uint32_t) {
  const std::string_view key = pjlKeyText(LayoutDescriptor.pjlKey);
  if (key.empty()) return;
  // Outside the second pass, choice 0 is written whatever Layout holds.
  const std::uint32_t index = pass == kPassSecond ? record.Layout.value() : 0;
  ticket += makePjlSetLineFromText(key, pjlValueOrDefault(LayoutDescriptor, index));
}

void pjlTargetPaperSize(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                        std::uint32_t) {
  const std::uint8_t target = record.TargetPaperSize.value();
  // A custom target writes its stored name only when its type is 1. With no target (0), a layout
  // of 0 and a custom page size of type 1, the page size's name is written instead.
  if (target == kCustomTargetChoice) {
    if (record.TargetPaperSizeType.value() == kFromEngine)
      ticket +=
          makePjlSetLine("CUSTOMPAPERNAME0", fieldText(record.TargetPaperSizeName), kQuoteAlways);
  } else if (target == 0 && record.Layout.value() == 0 &&
             record.PageSize.value() == kCustomPageSizeChoice &&
             record.PageSizeType.value() == kFromEngine) {
    ticket += makePjlSetLine("CUSTOMPAPERNAME0", fieldText(record.PageSizeName), kQuoteAlways);
  }
  // Everything below is written only in the second pass.
  if (pass != kPassSecond) return;

  const PageGeometry geometry = pageGeometryOf(record);
  // OTHER when the sheet's size code is a tab size, NONE otherwise.
  ticket += makePjlSetLineFromText(
      "MEDIATABTYPE",
      isTabPaperSize(static_cast<std::int32_t>(geometry.sizeCode)) ? "OTHER" : "NONE");

  const std::string_view key = pjlKeyText(TargetPaperSizeDescriptor.pjlKey);
  if (key.empty()) return;
  const bool custom = geometry.sizeCode == kCustomSheetCode;
  const char* text = targetPaperSizeText(target, kPjlColumn);
  // A non-custom sheet whose target choice has no text writes no size line.
  if (!custom && (text == nullptr || text[0] == '\0')) return;
  ticket += makePjlSetLine(key, custom ? "CUSTOMPAPER0" : text, kQuoteWhenNeeded);
  if (custom) {
    // Custom dimensions in tenths of a millimetre: 210000 by 297000 µm gives "M,2100,2970".
    ticket += makePjlSetLine("CUSTOMPAPER0",
                             "M," + toDecimalString(tenthsOfMillimetre(geometry.width)) + "," +
                                 toDecimalString(tenthsOfMillimetre(geometry.height)),
                             kQuoteAlways);
  }
}

void pjlFeedDir(std::string& ticket, const PdCoreData& record, std::uint32_t pass, std::uint32_t) {
  const std::string_view key = pjlKeyForPass(FeedDirDescriptor, pass);
  if (key.empty()) return;
  // A Z-fold decides which edge leads; the stored choice is not read.
  std::uint32_t index = 0;
  if (record.Fold.value() == 2)
    index = 1;  // long edge
  else if (record.Fold.value() == 3)
    index = 2;  // short edge
  ticket += makePjlSetLineFromText(key, pjlValueOrDefault(FeedDirDescriptor, index));
}

}  // namespace trovix
