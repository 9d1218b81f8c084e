// The frames of the connection between the helper and the settings user
// interface service: one datagram each, little-endian. A frame is a u32
// method id, a u64 call id, a u8 flags byte (bit 0: this frame replies to
// the call of that method and id) and the arguments, each a u8 tag and its
// value: 0 null, 1 i64, 2 i8, 3 text (u32 length and UTF-8), 4 data (u32
// length and bytes).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace trovix::platform {

// Frames above this are neither sent nor accepted; it stays below the
// default socket buffer, so a frame that may be sent can always be queued.
inline constexpr std::size_t kMaxServiceFrameSize = 128 * 1024;

enum class WireTag : std::uint8_t { Null = 0, I64 = 1, I8 = 2, Text = 3, Data = 4 };

// One argument. Alternatives in tag order.
using WireValue =
    std::variant<std::monostate, std::int64_t, std::int8_t, std::string, std::vector<std::uint8_t>>;

struct ServiceFrame {
  std::uint32_t method = 0;
  std::uint64_t callId = 0;
  bool reply = false;
  std::vector<WireValue> args;

  bool operator==(const ServiceFrame&) const = default;
};

inline constexpr std::uint8_t kFrameFlagReply = 0x01;
// Method, call id and flags.
inline constexpr std::size_t kServiceFrameHeaderSize = 4 + 8 + 1;

// The frame's bytes; none when they would exceed kMaxServiceFrameSize.
std::optional<std::vector<std::uint8_t>> encodeServiceFrame(const ServiceFrame& frame);

// None for a malformed frame: shorter than its header, over the size limit,
// a flag bit other than the reply bit, an unknown tag, a length past the end.
std::optional<ServiceFrame> decodeServiceFrame(std::span<const std::uint8_t> bytes);

// Overwrites the texts and data held in `args`, for frames that carried a
// secret.
void wipeWireValues(std::vector<WireValue>& args);

}  // namespace trovix::platform
