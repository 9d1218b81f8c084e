#include "settings/descriptors.h"

#include <iterator>
#include <numeric>

namespace trovix {

namespace {

// Answer for an identity outside the record: no keys, never written.
constexpr StringFeatureDescriptor kNoDescriptor = [] {
  StringFeatureDescriptor d{};
  d.labelId = -1;
  d.shape = DescriptorShape::String;
  return d;
}();

constexpr const FeatureDescriptor* kRecordDescriptors[] = {
#define TROVIX_FEATURE(Name, ...) &Name##Descriptor,
#include "settings/features.def"
#undef TROVIX_FEATURE
};
static_assert(std::size(kRecordDescriptors) == kFeatureCount);

// Reduced ratio unit/storage with the rounding addend of the conversion.
struct ScaleRatio {
  std::uint64_t numerator;    // b
  std::uint64_t denominator;  // a
  std::uint64_t half;         // r
};

ScaleRatio ratioOf(std::uint32_t storage, std::uint32_t unit) {
  const std::uint64_t s = storage == 0 ? 1 : storage;
  const std::uint64_t g = std::gcd(s, static_cast<std::uint64_t>(unit));
  ScaleRatio r{unit / g, s / g, 0};
  if (r.numerator < r.denominator) r.half = r.denominator / 2;
  return r;
}

}  // namespace

const FeatureDescriptor& descriptorOf(FeatureId id) {
  const auto index = static_cast<std::size_t>(id);
  if (index >= std::size(kRecordDescriptors)) return kNoDescriptor;
  return *kRecordDescriptors[index];
}

ChoiceTextResult choiceText(const EnumFeatureDescriptor& descriptor, std::uint64_t index,
                            std::uint32_t column) {
  const bool found = index < descriptor.choiceCount;
  const std::size_t slot = found ? static_cast<std::size_t>(index) : descriptor.defaultChoice;
  if (slot >= kMaxChoices) return {nullptr, false};
  const FeatureChoice& choice = descriptor.choices[slot];
  switch (column) {
    case kPsColumn:
      return {choice.psValue, found};
    case kPjlColumn:
      return {choice.pjlValue, found};
    default:
      return {choice.ppdChoice, found};
  }
}

std::uint64_t toOutputScale(std::uint32_t value, std::uint32_t storage, std::uint32_t unit) {
  if (unit == storage) return value;
  const ScaleRatio r = ratioOf(storage, unit);
  // value * b + r stays below 2^64 for any 32-bit value and ratio.
  return (value * r.numerator + r.half) / r.denominator;
}

std::int64_t toOutputScale(std::int32_t value, std::uint32_t storage, std::uint32_t unit) {
  if (unit == storage) return value;
  const ScaleRatio r = ratioOf(storage, unit);
  const auto b = static_cast<std::int64_t>(r.numerator);
  const auto a = static_cast<std::int64_t>(r.denominator);
  const auto half = static_cast<std::int64_t>(r.half);
  // |value * b| < 2^63; the addend takes the sign of the value and the
  // division truncates toward zero, so halves go away from zero.
  const std::int64_t scaled = static_cast<std::int64_t>(value) * b;
  return (value < 0 ? scaled - half : scaled + half) / a;
}

}  // namespace trovix
