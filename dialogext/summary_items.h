// The print summary: the ordered, localized (title, value) pairs that the
// dialog shows for a settings record. One member per record feature, called
// in record order; whether a member appends a pair is decided by the
// feature's descriptor (PPD keyword and labels) and the field's value alone.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "settings/descriptors.h"
#include "settings/record.h"
#include "util/conversions.h"

namespace trovix {

struct SummaryItem {
  std::string title;  // UTF-8
  std::string value;  // UTF-8
  bool operator==(const SummaryItem&) const = default;
};

// In feature order; two pairs may share a title.
using SummaryItemList = std::vector<SummaryItem>;

// What every member is given besides its field and descriptor; lives for one
// buildSummaryItems call.
struct SummaryContext {
  SummaryItemList& items;
  const PdCoreData& record;
  std::uint32_t language;  // handed to localizedString unchanged
  bool inchUnits;          // the custom target paper size in inches, not centimetres
};

struct LocalizedText {
  std::string text;  // UTF-8
  bool valid;
};

// The UTF-8 form of the string table's text of `labelId` in `language` (the
// empty text when there is none), with `valid` as given.
LocalizedText makeLocalizedText(std::uint32_t language, std::int64_t labelId, bool valid);

// Empties `items`, then appends the pairs of `record` in feature order.
void buildSummaryItems(const PdCoreData& record, SummaryItemList& items, std::uint32_t language);

// A one-byte choice: the choice's text when the feature has a PPD keyword,
// the index is a choice and title and text are both non-empty.
void appendChoiceSummaryItem(const BeField<std::uint8_t>& field,
                             const EnumFeatureDescriptor& descriptor, const SummaryContext& context);

// The target paper size: a choice's text (even an empty one), or for the
// index equal to the choice count the custom size "name (WxH unit)".
void appendTargetPaperSizeSummaryItem(const DtTargetPaperSize& field,
                                      const EnumFeatureDescriptor& descriptor,
                                      const SummaryContext& context);

// The feature's title in the context's language.
std::string summaryTitle(const FeatureDescriptor& descriptor, const SummaryContext& context);

template <typename T>
concept SummaryNumber =
    std::is_same_v<T, std::uint16_t> || std::is_same_v<T, std::uint32_t> || std::is_same_v<T, std::int32_t>;

// A 16- or 32-bit number: the stored value divided by the storage scale (0
// counts as 1), truncated toward zero, in decimal without a unit; when the
// feature has a PPD keyword and a title.
template <SummaryNumber T, typename V>
void appendNumberSummaryItem(const BeField<T>& field, const NumberFeatureDescriptor<V>& descriptor,
                             const SummaryContext& context) {
  if (descriptor.ppdKeyword == nullptr) return;
  std::string title = summaryTitle(descriptor, context);
  const std::uint32_t scale = descriptor.storageScale == 0 ? 1 : descriptor.storageScale;
  std::string value;
  if constexpr (std::is_signed_v<T>) {
    // In 64 bits: a scale above the signed 32-bit range must not wrap.
    const std::int64_t quotient = std::int64_t{field.value()} / std::int64_t{scale};
    value = toDecimalString(static_cast<std::int32_t>(quotient));
  } else {
    value = toDecimalString(static_cast<std::uint32_t>(field.value() / scale));
  }
  if (!title.empty()) context.items.push_back({std::move(title), std::move(value)});
}

// The member each record feature gets, from its field in the record.
enum class SummaryMember : std::uint8_t { None, Choice, Number, TargetPaperSize };

inline constexpr SummaryMember summaryMemberOf(FeatureId id, FieldKind kind, ElementType element) {
  switch (id) {
    // Shown by the panel's own entries, or only as part of the target size.
    case FeatureId::PageSize:
    case FeatureId::InputSlot:
    case FeatureId::CustomPageSizeWidth:
    case FeatureId::CustomPageSizeHeight:
    case FeatureId::CustomTargetPaperSizeWidth:
    case FeatureId::CustomTargetPaperSizeHeight:
      return SummaryMember::None;
    case FeatureId::TargetPaperSize:
      return SummaryMember::TargetPaperSize;
    default:
      break;
  }
  if (kind == FieldKind::Choice && element == ElementType::U8) return SummaryMember::Choice;
  if (kind == FieldKind::Number &&
      (element == ElementType::U16 || element == ElementType::U32 || element == ElementType::I32)) {
    return SummaryMember::Number;
  }
  return SummaryMember::None;
}

// The member of every feature, in record order.
inline constexpr SummaryMember kSummaryMembers[kFeatureCount] = {
#define TROVIX_FEATURE(Name, ...) summaryMemberOf(FeatureId::Name, Dt##Name::kKind, Dt##Name::kElement),
#include "settings/features.def"
#undef TROVIX_FEATURE
};

}  // namespace trovix
