// Helpers shared by the fuzz targets: a checked abort that names what broke,
// and a settings record built from the default record with fuzz bytes placed
// into chosen fields.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "settings/default_record.h"
#include "settings/record.h"

namespace trovix::fuzz {

// A property that must hold for every input. Aborts, so libFuzzer keeps the
// input as a crash.
inline void require(bool condition, const char* what) {
  if (!condition) {
    std::fprintf(stderr, "fuzz property violated: %s\n", what);
    std::abort();
  }
}

// Reads the fuzz input front to back; bytes past its end read as 0.
class InputCursor {
 public:
  InputCursor(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::uint16_t word() {
    const std::uint16_t high = byte();
    return static_cast<std::uint16_t>(high << 8 | byte());
  }
  const std::uint8_t* rest() const { return data_ + pos_; }
  std::size_t restSize() const { return size_ - pos_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// Stores the raw byte into the first byte of the field's place, as a record
// received from outside may carry anything there.
inline void setRawFieldByte(PdCoreData& record, FeatureId id, std::uint8_t value) {
  const FieldPlace place = kFieldPlaces[static_cast<std::size_t>(id)];
  record.bytes()[place.offset + place.size - 1] = value;
}

// Copies up to the field's size from `data` into a blob or text field and
// zero-fills the rest of it.
inline void fillField(PdCoreData& record, FeatureId id, const std::uint8_t* data,
                      std::size_t size) {
  const FieldPlace place = kFieldPlaces[static_cast<std::size_t>(id)];
  std::uint8_t* field = record.bytes() + place.offset;
  const std::size_t n = size < place.size ? size : place.size;
  if (n > 0) std::memcpy(field, data, n);
  std::memset(field + n, 0, place.size - n);
}

}  // namespace trovix::fuzz
