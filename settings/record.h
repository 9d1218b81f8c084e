// The packed job settings record shared by every deliverable, and its field
// types. The record travels between processes as its exact byte image, so its
// layout is fixed: no padding, 16- and 32-bit values big-endian at any offset.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "util/fixed_text.h"

namespace trovix {

// A scalar field holding T big-endian. Built from bytes only, so its alignment
// is 1 and it can stand at an odd offset.
template <typename T>
class BeField {
 public:
  using value_type = T;
  static_assert(std::is_integral_v<T> && sizeof(T) <= 4);

  BeField() = default;
  explicit BeField(T v) { set(v); }

  T value() const {
    using U = std::make_unsigned_t<T>;
    U u = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) u = static_cast<U>((u << 8) | bytes_[i]);
    return static_cast<T>(u);
  }
  void set(T v) {
    using U = std::make_unsigned_t<T>;
    U u = static_cast<U>(v);
    for (std::size_t i = sizeof(T); i-- > 0;) {
      bytes_[i] = static_cast<unsigned char>(u & 0xFF);
      if constexpr (sizeof(T) > 1) u = static_cast<U>(u >> 8);
    }
  }
  operator T() const { return value(); }
  BeField& operator=(T v) {
    set(v);
    return *this;
  }
  const unsigned char* bytes() const { return bytes_; }
  unsigned char* bytes() { return bytes_; }

 private:
  unsigned char bytes_[sizeof(T)] = {};
};

// A blob of N bytes with a codec of its own.
template <std::size_t N>
struct BlobField {
  static constexpr std::size_t kSize = N;
  unsigned char data[N] = {};
};

enum class ElementType : std::uint8_t { U8, U16, U32, I32, Text, Blob };
enum class FieldKind : std::uint8_t { Choice, ChoiceU32, Number, Text, TextChoices, Blob };

// Bytes of one element of a field (a text or blob field has count elements).
constexpr std::uint32_t elementSize(ElementType element) {
  switch (element) {
    case ElementType::U16:
      return 2;
    case ElementType::U32:
    case ElementType::I32:
      return 4;
    default:
      return 1;
  }
}

namespace detail {
template <ElementType E, std::size_t Count>
struct StorageFor;
template <std::size_t C>
struct StorageFor<ElementType::U8, C> {
  using type = BeField<std::uint8_t>;
};
template <std::size_t C>
struct StorageFor<ElementType::U16, C> {
  using type = BeField<std::uint16_t>;
};
template <std::size_t C>
struct StorageFor<ElementType::U32, C> {
  using type = BeField<std::uint32_t>;
};
template <std::size_t C>
struct StorageFor<ElementType::I32, C> {
  using type = BeField<std::int32_t>;
};
template <std::size_t C>
struct StorageFor<ElementType::Text, C> {
  using type = FixedText<C>;
};
template <std::size_t C>
struct StorageFor<ElementType::Blob, C> {
  using type = BlobField<C>;
};
}  // namespace detail

#define TROVIX_ELEMENT_u8 ::trovix::ElementType::U8
#define TROVIX_ELEMENT_u16 ::trovix::ElementType::U16
#define TROVIX_ELEMENT_u32 ::trovix::ElementType::U32
#define TROVIX_ELEMENT_i32 ::trovix::ElementType::I32
#define TROVIX_ELEMENT_text ::trovix::ElementType::Text
#define TROVIX_ELEMENT_blob ::trovix::ElementType::Blob

// One distinct type per field: Dt<Feature>.
#define TROVIX_FEATURE(Name, Elem, Count, Offset, Kind, ...)                                  \
  struct Dt##Name : detail::StorageFor<TROVIX_ELEMENT_##Elem, Count>::type {                  \
    using Base = detail::StorageFor<TROVIX_ELEMENT_##Elem, Count>::type;                      \
    using Base::Base;                                                                         \
    using Base::operator=;                                                                    \
    static constexpr ElementType kElement = TROVIX_ELEMENT_##Elem;                            \
    static constexpr std::size_t kCount = Count;                                              \
    static constexpr std::size_t kOffset = Offset;                                            \
    static constexpr FieldKind kKind = FieldKind::Kind;                                       \
  };
#include "settings/features.def"
#undef TROVIX_FEATURE

// Feature identities, in record order.
enum class FeatureId : std::uint16_t {
#define TROVIX_FEATURE(Name, ...) Name,
#include "settings/features.def"
#undef TROVIX_FEATURE
};

inline constexpr std::size_t kFeatureCount = 0
#define TROVIX_FEATURE(...) +1
#include "settings/features.def"
#undef TROVIX_FEATURE
    ;
static_assert(kFeatureCount == 244);

inline constexpr std::size_t kRecordSize = 25611;
inline constexpr std::uint32_t kFavoriteDefaultId = 0xFFFFFFFFu;

struct FavoriteSettingsData {
  BeField<std::uint8_t> flag;
  BeField<std::uint32_t> id;
};

// The settings record. Default construction zero-fills the features and
// leaves the head unset (zero); a holder that needs a complete record copies
// the default record. Copying is a single block copy of all 25611 bytes.
struct PdCoreData {
  BeField<std::uint32_t> signature;
  FavoriteSettingsData favorite;
#define TROVIX_FEATURE(Name, ...) Dt##Name Name;
#include "settings/features.def"
#undef TROVIX_FEATURE

  const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(this); }
  unsigned char* bytes() { return reinterpret_cast<unsigned char*>(this); }
};

static_assert(sizeof(PdCoreData) == kRecordSize);
static_assert(alignof(PdCoreData) == 1);
static_assert(std::is_trivially_copyable_v<PdCoreData>);
static_assert(std::is_standard_layout_v<PdCoreData>);
static_assert(offsetof(PdCoreData, signature) == 0);
static_assert(offsetof(PdCoreData, favorite) == 4);
#define TROVIX_FEATURE(Name, Elem, Count, Offset, ...)                    \
  static_assert(offsetof(PdCoreData, Name) == (Offset), "offset " #Name); \
  static_assert(sizeof(Dt##Name) == (Count) * elementSize(TROVIX_ELEMENT_##Elem), "size " #Name);
#include "settings/features.def"
#undef TROVIX_FEATURE
static_assert(offsetof(PdCoreData, RelayServerScreenId) + sizeof(DtRelayServerScreenId) == kRecordSize);

// Byte offset and size of a feature's field, by identity.
struct FieldPlace {
  std::uint32_t offset;
  std::uint32_t size;
};
inline constexpr FieldPlace kFieldPlaces[kFeatureCount] = {
#define TROVIX_FEATURE(Name, ...) {Dt##Name::kOffset, sizeof(Dt##Name)},
#include "settings/features.def"
#undef TROVIX_FEATURE
};

// The page setup of the print system, merged into a record by the consistency
// engine. Same field types as the record; the height stands before the width.
struct PdPlatformData {
  // Reset: the page setup of a fresh job.
  PdPlatformData();
  // All bytes zero, then the region's default paper size, portrait and the
  // input slot Auto.
  void reset();

  DtPageSizeName PageSizeName;
  DtPageSize PageSize;
  DtCustomPageSizeHeight CustomPageSizeHeight;
  DtCustomPageSizeWidth CustomPageSizeWidth;
  DtOrientation Orientation;
  DtInputSlot InputSlot;

  const unsigned char* bytes() const { return reinterpret_cast<const unsigned char*>(this); }
  unsigned char* bytes() { return reinterpret_cast<unsigned char*>(this); }
};
inline constexpr std::size_t kPlatformDataSize = 139;
inline constexpr std::uint8_t kPlatformKeepOrientation = 2;
inline constexpr std::uint8_t kPlatformKeepInputSlot = 13;
static_assert(sizeof(PdPlatformData) == kPlatformDataSize);
static_assert(std::is_trivially_copyable_v<PdPlatformData>);
static_assert(offsetof(PdPlatformData, PageSize) == 128);
static_assert(offsetof(PdPlatformData, CustomPageSizeHeight) == 129);
static_assert(offsetof(PdPlatformData, CustomPageSizeWidth) == 133);
static_assert(offsetof(PdPlatformData, Orientation) == 137);
static_assert(offsetof(PdPlatformData, InputSlot) == 138);

}  // namespace trovix
