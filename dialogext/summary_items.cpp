/*
 * Turns a record into the summary's title and value pairs. buildSummaryItems expands features.def
 * once per feature, and the feature's kSummaryMembers entry picks, at compile time, the choice,
 * number or target-paper member, or nothing. Each member appends localized pairs to the context's
 * list. Texts come from the string table in the context's language, and custom sizes use inches
 * when isLetterRegion holds and centimetres otherwise.
 */
#include "dialogext/summary_items.h"

#include <cstddef>

#include "dialogext/string_table.h"
#include "dialogext/text_forms.h"
#include "settings/paper.h"

namespace trovix {
namespace {

// String-table rows of the custom size's unit words.
constexpr std::int64_t kCentimetreLabel = 802;
constexpr std::int64_t kInchLabel = 608;

// Changing kSummaryMembers so that a member serves a different number of features stops the build
// at these asserts.
constexpr std::size_t countMembers(SummaryMember member) {
  std::size_t n = 0;
  for (SummaryMember m : kSummaryMembers) n += m == member ? 1 : 0;
  return n;
}
static_assert(countMembers(SummaryMember::Choice) == 161);
static_assert(countMembers(SummaryMember::Number) == 48);
static_assert(countMembers(SummaryMember::TargetPaperSize) == 1);
static_assert(countMembers(SummaryMember::None) == 34);

// The label of choice `index`, or none when the index is no choice.
const FeatureChoice* choiceAt(const EnumFeatureDescriptor& descriptor, std::uint8_t index) {
  // Both bounds are checked, so a descriptor whose count exceeds the array still never reads past
  // it.
  if (index >= descriptor.choiceCount || index >= kMaxChoices) return nullptr;
  return &descriptor.choices[index];
}

// One length of the custom size: micrometres from its own storage scale,
// then centimetres with one decimal or inches with two.
std::string customLength(std::uint32_t stored, const IntFeatureDescriptor& descriptor, bool inchUnits) {
  // For example, 254000 micrometres give 25.4 centimetres or 10.00 inches.
  const std::uint64_t micrometres = toOutputScale(stored, descriptor.storageScale, 1000);
  return inchUnits ? formatFixed(static_cast<double>(micrometres) / 25400.0, 2)
                   : formatFixed(static_cast<double>(micrometres) / 10000.0, 1);
}

std::string customTargetPaperText(const SummaryContext& context) {
  const PdCoreData& record = context.record;
  // The name is read with the buffer's size as its bound, so a buffer with no terminator cannot be
  // read past.
  std::string text = stringFromBuffer(record.TargetPaperSizeName.data, sizeof record.TargetPaperSizeName.data);
  text += " (";
  text += customLength(record.CustomTargetPaperSizeWidth.value(), CustomTargetPaperSizeWidthDescriptor,
                       context.inchUnits);
  text += "x";
  text += customLength(record.CustomTargetPaperSizeHeight.value(), CustomTargetPaperSizeHeightDescriptor,
                       context.inchUnits);
  text += " ";
  // The result has the form name, space, then width "x" height and the unit word inside
  // parentheses.
  text += makeLocalizedText(context.language, context.inchUnits ? kInchLabel : kCentimetreLabel, true).text;
  text += ")";
  return text;
}

// The member that the table gives the feature; chosen at compile time, so a
// member only ever sees the field and descriptor shapes it is made for.
template <SummaryMember M, typename Dt, typename Descriptor>
void appendMember(const Dt& field, const Descriptor& descriptor, const SummaryContext& context) {
  // For SummaryMember::None no branch matches, so that feature's call generates no code and adds
  // no pair.
  if constexpr (M == SummaryMember::Choice) {
    appendChoiceSummaryItem(field, descriptor, context);
  } else if constexpr (M == SummaryMember::Number) {
    appendNumberSummaryItem(field, descriptor, context);
  } else if constexpr (M == SummaryMember::TargetPaperSize) {
    appendTargetPaperSizeSummaryItem(field, descriptor, context);
  }
}

}  // namespace

LocalizedText makeLocalizedText(std::uint32_t language, std::int64_t labelId, bool valid) {
  const MultiFormString text(localizedString(language, labelId));
  // valid is passed through unchanged; a row with no UTF-8 form gives the empty text.
  return {text.utf8() != nullptr ? std::string(text.utf8()) : std::string(), valid};
}

std::string summaryTitle(const FeatureDescriptor& descriptor, const SummaryContext& context) {
  return makeLocalizedText(context.language, descriptor.labelId, true).text;
}

void appendChoiceSummaryItem(const BeField<std::uint8_t>& field, const EnumFeatureDescriptor& descriptor,
                             const SummaryContext& context) {
  // A feature without a PPD keyword never appears. Neither does an index that is no choice, which
  // yields valid false, or a pair whose title or value is empty.
  if (descriptor.ppdKeyword == nullptr) return;
  const FeatureChoice* choice = choiceAt(descriptor, field.value());
  const LocalizedText value = choice != nullptr ? makeLocalizedText(context.language, choice->labelId, true)
                                                : LocalizedText{{}, false};
  if (!value.valid) return;
  std::string title = summaryTitle(descriptor, context);
  if (title.empty() || value.text.empty()) return;
  context.items.push_back({std::move(title), value.text});
}

void appendTargetPaperSizeSummaryItem(const DtTargetPaperSize& field, const EnumFeatureDescriptor& descriptor,
                                      const SummaryContext& context) {
  std::string title = summaryTitle(descriptor, context);
  if (title.empty()) return;
  const std::uint8_t index = field.value();
  std::string value;
  // With choiceCount 12, index 12 is the custom size and is shown with its measured text, while
  // index 13 or more adds no pair.
  if (const FeatureChoice* choice = choiceAt(descriptor, index)) {
    // Appended even when empty; the dialog leaves such a pair out.
    value = makeLocalizedText(context.language, choice->labelId, true).text;
  } else if (index == descriptor.choiceCount) {
    value = customTargetPaperText(context);
  } else {
    return;
  }
  context.items.push_back({std::move(title), std::move(value)});
}

void buildSummaryItems(const PdCoreData& record, SummaryItemList& items, std::uint32_t language) {
  const bool inchUnits = isLetterRegion();
  // The list is cleared first, so it holds only this record's pairs.
  items.clear();
  const SummaryContext context{items, record, language, inchUnits};
// The expansion runs in features.def order, which becomes the order of the pairs.
#define TROVIX_FEATURE(Name, ...) \
  appendMember<kSummaryMembers[static_cast<std::size_t>(FeatureId::Name)]>(record.Name, Name##Descriptor, context);
#include "settings/features.def"
#undef TROVIX_FEATURE
}

}  // namespace trovix
