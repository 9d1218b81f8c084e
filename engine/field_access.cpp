/*
 * Reads and writes record fields by `FeatureId`. An element-type table generated from
 * `features.def` and the `kFieldPlaces` offsets locate each field's bytes. Numeric fields are
 * big-endian unsigned integers `elementSize` bytes wide. Text goes through the member's own
 * `assign`. Blobs are copied whole.
 */
#include "engine/field_access.h"

#include <cstring>

namespace trovix {

namespace {

// One entry per feature, in `features.def` order, indexed by the `FeatureId` value.
constexpr ElementType kFieldElements[kFeatureCount] = {
#define TROVIX_FEATURE(Name, ...) Dt##Name::kElement,
#include "settings/features.def"
#undef TROVIX_FEATURE
};

unsigned char* fieldBytes(PdCoreData& record, FeatureId field) {
  return record.bytes() + kFieldPlaces[static_cast<std::size_t>(field)].offset;
}

const unsigned char* fieldBytes(const PdCoreData& record, FeatureId field) {
  return record.bytes() + kFieldPlaces[static_cast<std::size_t>(field)].offset;
}

template <typename Field>
void assignIfText(Field& field, const char* text) {
  // `if constexpr` drops the `assign` call for non-text members, so those compile and stay
  // untouched.
  if constexpr (Field::kElement == ElementType::Text) field.assign(text);
}

}  // namespace

ElementType fieldElement(FeatureId field) { return kFieldElements[static_cast<std::size_t>(field)]; }

std::uint32_t fieldValue(const PdCoreData& record, FeatureId field) {
  const ElementType element = fieldElement(field);
  if (element == ElementType::Text || element == ElementType::Blob) return 0;
  const unsigned char* bytes = fieldBytes(record, field);
  std::uint32_t value = 0;
  // Builds the value most significant byte first. For example, the bytes 0x01 0x2C give 300. Text
  // and blob fields read as 0.
  for (std::uint32_t i = 0; i < elementSize(element); ++i) value = value << 8 | bytes[i];
  return value;
}

void storeFieldValue(PdCoreData& record, FeatureId field, std::uint32_t value) {
  const ElementType element = fieldElement(field);
  if (element == ElementType::Text || element == ElementType::Blob) return;
  unsigned char* bytes = fieldBytes(record, field);
  // Writes from the last byte back. High bits beyond the element are dropped: 300 stored in a
  // one-byte element leaves 44.
  for (std::uint32_t i = elementSize(element); i-- > 0;) {
    bytes[i] = static_cast<unsigned char>(value & 0xFF);
    value >>= 8;
  }
}

void storeFieldText(PdCoreData& record, FeatureId field, const char* text) {
  // The switch reaches each typed member by name.
  switch (field) {
#define TROVIX_FEATURE(Name, ...)                                                   \
  case FeatureId::Name:                                                             \
    assignIfText(record.Name, text);                                                \
    return;
#include "settings/features.def"
#undef TROVIX_FEATURE
  }
}

void storeFieldBytes(PdCoreData& record, FeatureId field, const unsigned char* bytes) {
  if (fieldElement(field) != ElementType::Blob) return;
  const FieldPlace place = kFieldPlaces[static_cast<std::size_t>(field)];
  unsigned char* dst = fieldBytes(record, field);
  if (bytes == dst) return;
  const auto s = reinterpret_cast<std::uintptr_t>(bytes);
  const auto d = reinterpret_cast<std::uintptr_t>(dst);
  // Two ranges of the field's size starting at `s` and `d` overlap exactly when this holds. A null
  // or overlapping source zeroes the field, because `memcpy` needs disjoint ranges.
  if (bytes == nullptr || (s < d + place.size && d < s + place.size)) {
    std::memset(dst, 0, place.size);
    return;
  }
  std::memcpy(dst, bytes, place.size);
}

}  // namespace trovix
