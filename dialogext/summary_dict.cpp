/*
 * Builds the dialog's summary dictionary. assembleSummary makes one sized for the item pairs and
 * appends three entries taken from the record and the string table: the paper, the orientation and
 * the paper source. It then appends each item pair that has a title, a value and platform forms
 * for both. appendObject records every key in call order, while the map keeps one value per UTF-8
 * key, so the enumerated keys and the count can differ.
 */
#include "dialogext/summary_dict.h"

#include <utility>

#include "dialogext/string_table.h"
#include "dialogext/text_forms.h"
#include "settings/descriptors.h"

namespace trovix {
namespace {

platform::PlatformString emptyText() { return *platform::PlatformString::fromUtf8(""); }

// A string-table text as a platform string; the empty text when it has no
// platform form.
platform::PlatformString tableText(std::uint32_t language, std::int64_t labelId) {
  // localizedString never answers null, so a label id outside the table gives the empty table text
  // rather than a missing string.
  const MultiFormString text(localizedString(language, labelId));
  return text.platform() != nullptr ? *text.platform() : emptyText();
}

// The feature's title and the text of the field's choice; an index that is
// no choice shows the default choice. The record is not changed.
void appendChoiceEntry(com_tarvo_zelq_rax4410_666_summaryDict& summary, std::uint8_t index,
                       const EnumFeatureDescriptor& descriptor, std::uint32_t language) {
  // With choiceCount 5 and defaultChoice 1, index 7 shows choice 1. A shown index at or past
  // kMaxChoices takes label -1, which localizedString answers with the empty text.
  const std::uint32_t shown = index < descriptor.choiceCount ? index : descriptor.defaultChoice;
  const std::int64_t choiceLabel = shown < kMaxChoices ? descriptor.choices[shown].labelId : -1;
  summary.appendObject(tableText(language, choiceLabel), tableText(language, descriptor.labelId));
}

}  // namespace

com_tarvo_zelq_rax4410_666_summaryDict::com_tarvo_zelq_rax4410_666_summaryDict(std::uint64_t capacity) {
  // The reserve counts the item pairs only, so the three entries of the panel's own grow the
  // vector beyond it.
  orderedKeys.reserve(capacity);
}

void com_tarvo_zelq_rax4410_666_summaryDict::appendObject(platform::PlatformString value,
                                                          platform::PlatformString key) {
  orderedKeys.push_back(key);
  // orderedKeys grows on every call while storage keeps one entry per UTF-8 key. Appending "Paper"
  // twice gives two enumerated keys, a count of 1 and the later value.
  storage.insert_or_assign(key.utf8(), std::move(value));
}

const platform::PlatformString* com_tarvo_zelq_rax4410_666_summaryDict::objectForKey(
    const platform::PlatformString& key) const {
  const auto found = storage.find(key.utf8());
  return found != storage.end() ? &found->second : nullptr;
}

std::unique_ptr<com_tarvo_zelq_rax4410_666_summaryDict> assembleSummary(
    const PdCoreData& record, const SummaryItemList& items, std::uint32_t language,
    const platform::PlatformString* paperName) {
  auto summary = std::make_unique<com_tarvo_zelq_rax4410_666_summaryDict>(items.size());
  summary->appendObject(paperName != nullptr ? *paperName : emptyText(),
                        tableText(language, PageSizeDescriptor.labelId));
  appendChoiceEntry(*summary, record.Orientation.value(), OrientationDescriptor, language);
  appendChoiceEntry(*summary, record.InputSlot.value(), InputSlotDescriptor, language);
  for (const SummaryItem& item : items) {
    if (item.title.empty() || item.value.empty()) continue;
    auto title = platform::PlatformString::fromUtf8(item.title);
    auto value = platform::PlatformString::fromUtf8(item.value);
    // A text without a platform form drops the whole pair, not just that half.
    if (!title || !value) continue;
    summary->appendObject(std::move(*value), std::move(*title));
  }
  return summary;
}

}  // namespace trovix
