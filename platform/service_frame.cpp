/*
 * Turns ServiceFrame values into the bytes of one datagram and back, little-endian as laid out in
 * service_frame.h. Encoding adds up each argument's size first, so an oversized frame is refused
 * before any byte is written. Decoding walks the bytes with Reader, whose every read is
 * bounds-checked, and gives up at the first malformed field. wipeWireValues overwrites argument
 * buffers after a frame that held a secret has been used.
 */
#include "platform/service_frame.h"

#include <string.h>

#include <type_traits>

namespace trovix::platform {

namespace {

// Least significant byte first: 0x01020304 is written as 04 03 02 01.
void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void putU64(std::vector<std::uint8_t>& out, std::uint64_t v) {
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

// Each argument is a tag byte plus its payload: text or data adds a 4-byte length and its
// contents, an i64 adds 8, an i8 adds 1, and null is the tag alone.
std::size_t encodedSize(const WireValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return 1 + 4 + text->size();
  if (const auto* data = std::get_if<std::vector<std::uint8_t>>(&value)) return 1 + 4 + data->size();
  if (std::holds_alternative<std::int64_t>(value)) return 1 + 8;
  if (std::holds_alternative<std::int8_t>(value)) return 1 + 1;
  return 1;
}

// Reads little-endian values front to back; every read checks what is left.
class Reader {
 public:
  explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

  bool atEnd() const { return pos_ == bytes_.size(); }
  bool take(std::size_t n, const std::uint8_t*& at) {
    // pos_ never exceeds the size, so this subtraction cannot wrap; a short read leaves pos_ and
    // `at` unchanged.
    if (bytes_.size() - pos_ < n) return false;
    at = bytes_.data() + pos_;
    pos_ += n;
    return true;
  }
  bool u8(std::uint8_t& v) {
    const std::uint8_t* at = nullptr;
    if (!take(1, at)) return false;
    v = *at;
    return true;
  }
  template <typename T>
  bool little(T& v) {
    const std::uint8_t* at = nullptr;
    if (!take(sizeof(T), at)) return false;
    std::make_unsigned_t<T> u = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
      // Byte i lands at bit 8*i, so the bytes 01 02 00 00 read as a u32 give 0x0201 = 513; signed
      // types are assembled unsigned and then converted, so eight FF bytes give -1 as an i64.
      u = static_cast<decltype(u)>(u | static_cast<decltype(u)>(at[i]) << (8 * i));
    }
    v = static_cast<T>(u);
    return true;
  }

 private:
  std::span<const std::uint8_t> bytes_;
  std::size_t pos_ = 0;
};

}  // namespace

std::optional<std::vector<std::uint8_t>> encodeServiceFrame(const ServiceFrame& frame) {
  std::size_t size = kServiceFrameHeaderSize;
  for (const WireValue& value : frame.args) {
    size += encodedSize(value);
    // Checked after each argument, so the total is refused as soon as it passes the limit; the
    // later casts of lengths to u32 then always fit.
    if (size > kMaxServiceFrameSize) return std::nullopt;
  }
  std::vector<std::uint8_t> out;
  out.reserve(size);
  putU32(out, frame.method);
  putU64(out, frame.callId);
  out.push_back(frame.reply ? kFrameFlagReply : 0);
  for (const WireValue& value : frame.args) {
    // The variant index serves as the tag, because the alternatives are declared in tag order.
    out.push_back(static_cast<std::uint8_t>(value.index()));
    if (const auto* i64 = std::get_if<std::int64_t>(&value)) {
      putU64(out, static_cast<std::uint64_t>(*i64));
    } else if (const auto* i8 = std::get_if<std::int8_t>(&value)) {
      out.push_back(static_cast<std::uint8_t>(*i8));
    } else if (const auto* text = std::get_if<std::string>(&value)) {
      putU32(out, static_cast<std::uint32_t>(text->size()));
      out.insert(out.end(), text->begin(), text->end());
    } else if (const auto* data = std::get_if<std::vector<std::uint8_t>>(&value)) {
      putU32(out, static_cast<std::uint32_t>(data->size()));
      out.insert(out.end(), data->begin(), data->end());
    }
  }
  return out;
}

std::optional<ServiceFrame> decodeServiceFrame(std::span<const std::uint8_t> bytes) {
  // Oversized input is refused before any read; a header shorter than 13 bytes fails at one of the
  // three reads below.
  if (bytes.size() > kMaxServiceFrameSize) return std::nullopt;
  Reader in(bytes);
  ServiceFrame frame;
  std::uint8_t flags = 0;
  if (!in.little(frame.method) || !in.little(frame.callId) || !in.u8(flags)) return std::nullopt;
  // Unknown flag bits make the frame invalid rather than being ignored.
  if ((flags & ~kFrameFlagReply) != 0) return std::nullopt;
  frame.reply = (flags & kFrameFlagReply) != 0;
  while (!in.atEnd()) {
    std::uint8_t tag = 0;
    (void)in.u8(tag);
    switch (static_cast<WireTag>(tag)) {
      case WireTag::Null:
        frame.args.emplace_back(std::monostate{});
        break;
      case WireTag::I64: {
        std::int64_t v = 0;
        if (!in.little(v)) return std::nullopt;
        frame.args.emplace_back(v);
        break;
      }
      case WireTag::I8: {
        std::uint8_t v = 0;
        if (!in.u8(v)) return std::nullopt;
        frame.args.emplace_back(static_cast<std::int8_t>(v));
        break;
      }
      case WireTag::Text:
      case WireTag::Data: {
        std::uint32_t length = 0;
        const std::uint8_t* at = nullptr;
        // take checks the length against the bytes left, so a length that points past the end
        // rejects the frame.
        if (!in.little(length) || !in.take(length, at)) return std::nullopt;
        if (tag == static_cast<std::uint8_t>(WireTag::Text)) {
          frame.args.emplace_back(std::string(reinterpret_cast<const char*>(at), length));
        } else {
          frame.args.emplace_back(std::vector<std::uint8_t>(at, at + length));
        }
        break;
      }
      default:
        return std::nullopt;
    }
  }
  return frame;
}

void wipeWireValues(std::vector<WireValue>& args) {
  for (WireValue& value : args) {
    if (auto* text = std::get_if<std::string>(&value)) {
      ::explicit_bzero(text->data(), text->capacity());
      text->clear();
    } else if (auto* data = std::get_if<std::vector<std::uint8_t>>(&value)) {
      if (!data->empty()) ::explicit_bzero(data->data(), data->capacity());
      // clear keeps the zeroed allocation, and each argument stays an empty value of the same
      // alternative.
      data->clear();
    }
  }
}

}  // namespace trovix::platform
