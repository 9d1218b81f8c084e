/*
 * Computes the layout signature by streaming the record size, then each feature listed in
 * features.def (its name, its descriptor's part, its element size and, for texts and blobs, its
 * count), then the feature count through one CRC-32 register. Every helper takes the running value
 * in complemented form, complements it, feeds bytes through the table and complements back, so
 * calls can be chained in any order on one value. coreDataSignature runs this walk once and caches
 * the result.
 */
#include "settings/signature.h"

#include <array>

#include "util/recursive_mutex.h"

namespace trovix {

namespace {

// Built at compile time: entry n is n pushed through eight bit steps of the reflected polynomial,
// so feedByte handles a whole byte with one lookup.
constexpr std::array<std::uint32_t, 256> kCrcTable = [] {
  std::array<std::uint32_t, 256> table{};
  for (std::uint32_t n = 0; n < 256; ++n) {
    std::uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) != 0 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

// One byte into the register form (not complemented).
inline std::uint32_t feedByte(std::uint32_t reg, std::uint8_t byte) {
  // The low byte of register XOR input picks the entry and the register moves right by 8, which is
  // the least-significant-bit-first order of the reflected table.
  return (reg >> 8) ^ kCrcTable[(reg ^ byte) & 0xFFu];
}

inline void addByte(std::uint32_t& running, std::uint8_t byte) {
  // Uses the same complement-on-entry, complement-on-exit form as crc32Update, so single bytes and
  // whole buffers can be mixed on one running value.
  running = ~feedByte(~running, byte);
}

constexpr bool isArray(ElementType element) {
  return element == ElementType::Text || element == ElementType::Blob;
}

std::uint32_t computeSignature() {
  // The helpers see ~running, so the register they start from is 0.
  std::uint32_t running = 0xFFFFFFFFu;
  crcAddNumber(running, static_cast<std::uint32_t>(kRecordSize));
// Expands once per feature in file order, so reordering features or changing a name, a choice
// list, a storage scale, an element size or an array count changes the signature.
#define TROVIX_FEATURE(Name, ...)                                        \
  crcAddName(running, #Name);                                            \
  crcAddDescriptor(running, Name##Descriptor);                           \
  crcAddNumber(running, elementSize(Dt##Name::kElement));                \
  if constexpr (isArray(Dt##Name::kElement)) {                           \
    crcAddNumber(running, static_cast<std::uint32_t>(Dt##Name::kCount)); \
  }
#include "settings/features.def"
#undef TROVIX_FEATURE
  crcAddNumber(running, static_cast<std::uint32_t>(kFeatureCount));
  return running;
}

}  // namespace

std::uint32_t coreDataSignature() {
  static LazyValue<std::uint32_t> cache;
  return cache.get([] { return computeSignature(); });
}

void crc32Update(std::uint32_t& running, const std::uint8_t* data, std::uint64_t length) {
  if (data == nullptr) {
    running = 0;
    return;
  }
  std::uint32_t reg = ~running;
  for (std::uint64_t i = 0; i < length; ++i) reg = feedByte(reg, data[i]);
  running = ~reg;
}

void crcAddName(std::uint32_t& running, const char* name) {
  // A null name feeds no bytes at all, while an empty name still feeds the terminating zero byte.
  if (name == nullptr) return;
  std::uint32_t reg = ~running;
  for (; *name != '\0'; ++name) {
    const auto c = static_cast<unsigned char>(*name);
    if (c >= 'A' && c <= 'Z') {
      // Upper case is folded and other characters are dropped, so "Page-Size" and "pagesize" feed
      // the same bytes.
      reg = feedByte(reg, static_cast<std::uint8_t>(c - 'A' + 'a'));
    } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') {
      reg = feedByte(reg, c);
    }
  }
  // The zero byte ends each name, so the names "ab", "c" feed a different stream from "a", "bc".
  running = ~feedByte(reg, 0);
}

void crcAddNumber(std::uint32_t& running, std::uint32_t value) {
  // Example: 70000 feeds 00 01 11 70, while 300 feeds only 01 2C.
  if (value > 0xFFFFu) {
    addByte(running, static_cast<std::uint8_t>(value >> 24));
    addByte(running, static_cast<std::uint8_t>(value >> 16));
  }
  addByte(running, static_cast<std::uint8_t>(value >> 8));
  addByte(running, static_cast<std::uint8_t>(value));
}

void crcAddDescriptor(std::uint32_t& running, const EnumFeatureDescriptor& descriptor) {
  crcAddNumber(running, descriptor.choiceCount);
  const std::uint32_t count =
      descriptor.choiceCount < kMaxChoices ? descriptor.choiceCount : kMaxChoices;
  for (std::uint32_t i = 0; i < count; ++i) crcAddName(running, descriptor.choices[i].name);
}

void crcAddDescriptor(std::uint32_t& running, const IntFeatureDescriptor& descriptor) {
  crcAddNumber(running, descriptor.storageScale);
}

void crcAddDescriptor(std::uint32_t& running, const SignedIntFeatureDescriptor& descriptor) {
  crcAddNumber(running, descriptor.storageScale);
}

// A text adds nothing here; its element size and count still enter the stream in computeSignature.
void crcAddDescriptor(std::uint32_t&, const StringFeatureDescriptor&) {}

}  // namespace trovix
