// The payload of the keychain messages (types 2 and 3) of the pipe channel:
// account, password and service as zero-terminated UTF-8 fields of 512
// bytes, then the status as a little-endian i32.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <type_traits>

#include "pipechannel/little_endian.h"
#include "util/conversions.h"
#include "util/secure_wipe.h"

namespace trovix {

struct KeychainExchangeRecord {
  static constexpr std::size_t kTextSize = 512;
  using Text = char[kTextSize];

  Text account;
  Text password;
  Text service;
  std::uint8_t status[4];

  // A zero-filled record into which the first bytes of `payload` are copied,
  // at most the record's size.
  static KeychainExchangeRecord fromPayload(std::span<const std::uint8_t> payload) {
    KeychainExchangeRecord record{};
    std::memcpy(&record, payload.data(), payload.size() < sizeof record ? payload.size() : sizeof record);
    return record;
  }

  // The field's text up to its first zero byte, never beyond the field.
  static std::string text(const Text& field) { return std::string(field, strnlen(field, kTextSize)); }
  // At most 511 bytes, never cut inside a UTF-8 character, the rest zero.
  static void setText(Text& field, const char* value) { copyUtf8Bounded(field, value, kTextSize); }

  std::int32_t statusValue() const { return static_cast<std::int32_t>(loadLittleEndian32(status)); }
  void setStatus(std::int32_t value) { storeLittleEndian(static_cast<std::uint32_t>(value), status); }

  std::span<const std::uint8_t> bytes() const {
    return {reinterpret_cast<const std::uint8_t*>(this), sizeof *this};
  }
  void wipe() { secureWipe(this, sizeof *this); }
};

static_assert(sizeof(KeychainExchangeRecord) == 1540);
static_assert(std::is_trivially_copyable_v<KeychainExchangeRecord>);
static_assert(offsetof(KeychainExchangeRecord, password) == 512);
static_assert(offsetof(KeychainExchangeRecord, service) == 1024);
static_assert(offsetof(KeychainExchangeRecord, status) == 1536);

}  // namespace trovix
