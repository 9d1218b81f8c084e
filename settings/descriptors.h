// Static descriptions of the settings: what each record field means outside
// the record (PPD keyword, job-ticket key, choices or number range, default,
// label). Built from the feature table; constant for the life of the process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "settings/record.h"

namespace trovix {

inline constexpr std::uint32_t kMaxChoices = 37;
inline constexpr std::uint32_t kMaxPresets = 59;

// Columns of a choice, as `choiceText` takes them.
enum ChoiceColumn : std::uint32_t { kPpdColumn = 0, kPsColumn = 1, kPjlColumn = 2 };

enum class DescriptorShape : std::uint8_t { Enum, Int, SignedInt, String };

struct FeatureChoice {
  std::int64_t labelId;
  const char* name;
  const char* ppdChoice;  // column 0
  const char* psValue;    // column 1
  const char* pjlValue;   // column 2
  std::uint32_t emitKind;
};

struct FeatureDescriptor {
  const char* ppdKeyword;  // null: no PPD option
  const char* pjlKey;      // null or empty: no generic job-ticket line
  std::uint32_t emitKind;  // 0 never, 1 passes 1 and 2, 2 pass 1, 3 pass 2
  std::int64_t labelId;    // -1: no title
  DescriptorShape shape;
};

struct EnumFeatureDescriptor : FeatureDescriptor {
  std::uint32_t choiceCount;
  std::uint8_t defaultChoice;
  FeatureChoice choices[kMaxChoices];
};

struct DisplayUnit {
  std::int64_t labelId;
  std::int64_t divisor;
  std::int64_t digits1;
  std::int64_t digits2;
};

template <typename V>
struct NumberFeatureDescriptor : FeatureDescriptor {
  using value_type = V;
  std::uint32_t ppdUnit;
  std::uint32_t psUnit;
  std::uint32_t pjlUnit;
  std::uint32_t storageScale;  // steps per unit; 0 counts as 1
  V minValue;
  V maxValue;
  V defaultValue;
  const char* presets[kMaxPresets];  // ends at the first null entry
  std::uint32_t displayUnitCount;
  DisplayUnit displayUnits[2];  // metric, inch
};
struct IntFeatureDescriptor : NumberFeatureDescriptor<std::uint32_t> {};
struct SignedIntFeatureDescriptor : NumberFeatureDescriptor<std::int32_t> {};

struct StringFeatureDescriptor : FeatureDescriptor {
  const char* defaultText;  // null: empty
};

// Shape of a record feature's descriptor, from its field.
namespace detail {
template <FieldKind K, ElementType E>
struct ShapeOf {
  using type = std::conditional_t<
      K == FieldKind::Choice || K == FieldKind::ChoiceU32 || K == FieldKind::TextChoices,
      EnumFeatureDescriptor,
      std::conditional_t<K == FieldKind::Number,
                         std::conditional_t<E == ElementType::I32, SignedIntFeatureDescriptor,
                                            IntFeatureDescriptor>,
                         StringFeatureDescriptor>>;
};
}  // namespace detail

template <typename Dt>
using DescriptorFor = typename detail::ShapeOf<Dt::kKind, Dt::kElement>::type;

// The 244 record descriptors, by name: <Feature>Descriptor.
#define TROVIX_FEATURE(Name, ...) extern const DescriptorFor<Dt##Name> Name##Descriptor;
#include "settings/features.def"
#undef TROVIX_FEATURE

// Descriptors of no record field: the installable option units, the offset
// option, the entries of page exceptions and tab pages, measurement and weight
// units, the keychain use and the device queries.
extern const EnumFeatureDescriptor OpMultiFolderDescriptor;
extern const EnumFeatureDescriptor OpStackerDescriptor;
extern const EnumFeatureDescriptor OpSaddleStitcherDescriptor;
extern const EnumFeatureDescriptor OpCreasingUnitDescriptor;
extern const EnumFeatureDescriptor OpTrimUnitDescriptor;
extern const EnumFeatureDescriptor OpSquareFoldUnitDescriptor;
extern const EnumFeatureDescriptor OpBinderDescriptor;
extern const EnumFeatureDescriptor OpLargePostInserterDescriptor;
extern const EnumFeatureDescriptor OpPaperSourcesDescriptor;
extern const EnumFeatureDescriptor OpEnvelopeUnitDescriptor;
extern const EnumFeatureDescriptor OpThirdPartyFinisherDescriptor;
extern const EnumFeatureDescriptor OpStaplerDescriptor;
extern const EnumFeatureDescriptor OpPunchUnitDescriptor;
extern const EnumFeatureDescriptor OpPostInserterDescriptor;
extern const EnumFeatureDescriptor OpSaddleUnitDescriptor;
extern const EnumFeatureDescriptor OpMultiHolePunchDescriptor;
extern const EnumFeatureDescriptor OpRingBinderDescriptor;
extern const EnumFeatureDescriptor PlainBooleanDescriptor;
extern const EnumFeatureDescriptor OffsetDescriptor;
extern const EnumFeatureDescriptor PageExceptionPrintTypeDescriptor;
extern const EnumFeatureDescriptor PageExceptionTrayDescriptor;
extern const IntFeatureDescriptor PageExceptionSheetCountDescriptor;
extern const EnumFeatureDescriptor PageExceptionPunchDescriptor;
extern const EnumFeatureDescriptor PageExceptionStapleDescriptor;
extern const EnumFeatureDescriptor PageExceptionStaplingDescriptor;
extern const EnumFeatureDescriptor PageExceptionPaperNameDescriptor;
extern const IntFeatureDescriptor TabPageCurrentPageDescriptor;
extern const EnumFeatureDescriptor TabPageModeDescriptor;
extern const EnumFeatureDescriptor TabPageInsertDescriptor;
extern const IntFeatureDescriptor TabPageInsertionsDescriptor;
extern const EnumFeatureDescriptor TabPageTabTypeDescriptor;
extern const StringFeatureDescriptor TabPageTextDescriptor;
extern const EnumFeatureDescriptor TabPagePositionDescriptor;
extern const StringFeatureDescriptor TabPageExtraTextDescriptor;
extern const EnumFeatureDescriptor LanguageVersionDescriptor;
extern const EnumFeatureDescriptor MeasureUnitDescriptor;
extern const EnumFeatureDescriptor WeightUnitDescriptor;
extern const EnumFeatureDescriptor KeychainUseDescriptor;
extern const EnumFeatureDescriptor SnmpVersionDescriptor;
extern const StringFeatureDescriptor SnmpReadCommunityDescriptor;
extern const StringFeatureDescriptor SnmpV3ReadUserAuthDescriptor;
extern const StringFeatureDescriptor SnmpV3ReadUserPrivDescriptor;
extern const StringFeatureDescriptor SnmpV3ContextNameDescriptor;
extern const StringFeatureDescriptor SnmpV3ReadUserNameDescriptor;
extern const EnumFeatureDescriptor SnmpV3SecurityLevelDescriptor;

// The record descriptor of a feature, by identity (record order). An
// identity outside the record yields an empty text descriptor (no keys,
// emit kind 0, no label).
const FeatureDescriptor& descriptorOf(FeatureId id);
inline const FeatureDescriptor& descriptorOf(std::size_t index) {
  return descriptorOf(static_cast<FeatureId>(index));
}

// The descriptor as its shape, or null when it has another shape.
inline const EnumFeatureDescriptor* asEnum(const FeatureDescriptor& d) {
  return d.shape == DescriptorShape::Enum ? static_cast<const EnumFeatureDescriptor*>(&d) : nullptr;
}
inline const IntFeatureDescriptor* asInt(const FeatureDescriptor& d) {
  return d.shape == DescriptorShape::Int ? static_cast<const IntFeatureDescriptor*>(&d) : nullptr;
}
inline const SignedIntFeatureDescriptor* asSignedInt(const FeatureDescriptor& d) {
  return d.shape == DescriptorShape::SignedInt ? static_cast<const SignedIntFeatureDescriptor*>(&d)
                                               : nullptr;
}
inline const StringFeatureDescriptor* asString(const FeatureDescriptor& d) {
  return d.shape == DescriptorShape::String ? static_cast<const StringFeatureDescriptor*>(&d)
                                            : nullptr;
}

struct ChoiceTextResult {
  const char* text;  // may be null
  bool found;
};

// Text of choice `index` in `column`; outside the list the default choice's
// text with found = false. Constant time, no allocation.
ChoiceTextResult choiceText(const EnumFeatureDescriptor& descriptor, std::uint64_t index,
                            std::uint32_t column);

// Output-scale conversion of a stored number from storage scale `storage` to
// output scale `unit` (0 counts as 1). Unsigned halves round up; signed halves
// round away from zero.
std::uint64_t toOutputScale(std::uint32_t value, std::uint32_t storage, std::uint32_t unit);
std::int64_t toOutputScale(std::int32_t value, std::uint32_t storage, std::uint32_t unit);

}  // namespace trovix
