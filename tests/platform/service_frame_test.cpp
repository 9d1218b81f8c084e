/*
 * Tests the frame codec. encodeServiceFrame lays out the method and the call id little-endian,
 * then a reply flag byte, then each argument as a tag byte and its payload. It answers none past
 * kMaxServiceFrameSize. decodeServiceFrame reverses the layout and refuses any cut, oversize or
 * unknown input. wipeWireValues empties the texts and data held in an argument list.
 */
#include "platform/service_frame.h"

#include <gtest/gtest.h>

#include <limits>

namespace trovix::platform {
namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(ServiceFrame, EncodesLittleEndianWithTaggedArguments) {
  const ServiceFrame frame{0x0A0B0C0D, 0x0102030405060708ull, true,
                           {std::monostate{}, std::int64_t{-2}, std::int8_t{-1}, std::string("hi"),
                            Bytes{0x00, 0xFF}}};
  // Texts and data carry a 4-byte little-endian length before their bytes, an int8 takes one byte
  // after its tag, and a null is its tag alone.
  const Bytes expected = {0x0D, 0x0C, 0x0B, 0x0A,                          // method
                          0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01,  // call id
                          0x01,                                            // reply
                          0x00,                                            // null
                          0x01, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                          0x02, 0xFF,
                          0x03, 0x02, 0x00, 0x00, 0x00, 'h', 'i',
                          0x04, 0x02, 0x00, 0x00, 0x00, 0x00, 0xFF};
  EXPECT_EQ(encodeServiceFrame(frame), expected);
  EXPECT_EQ(decodeServiceFrame(expected), frame);
}

TEST(ServiceFrame, RoundTrips) {
  // The cases hit each integer's limits, empty text and data, a text with an embedded NUL that
  // must keep its length of 3, and a large data argument.
  const ServiceFrame cases[] = {
      {1, 0, false, {}},
      {std::numeric_limits<std::uint32_t>::max(), std::numeric_limits<std::uint64_t>::max(), false,
       {std::numeric_limits<std::int64_t>::min(), std::int8_t{-128}}},
      {9, 7, true, {std::string(), Bytes(), std::string("a\0b", 3)}},
      {4, 3, false, {Bytes(25611, 0xA5)}},
  };
  for (const ServiceFrame& frame : cases) {
    SCOPED_TRACE(frame.method);
    const auto bytes = encodeServiceFrame(frame);
    ASSERT_TRUE(bytes);
    EXPECT_EQ(decodeServiceFrame(*bytes), frame);
  }
}

TEST(ServiceFrame, SizeLimitHoldsBothWays) {
  // 5 is the tag byte plus the 4-byte length of the data argument, so `room` is the largest data
  // payload that fits.
  const std::size_t room = kMaxServiceFrameSize - kServiceFrameHeaderSize - 5;
  ServiceFrame atLimit{4, 1, false, {Bytes(room, 1)}};
  const auto bytes = encodeServiceFrame(atLimit);
  ASSERT_TRUE(bytes);
  EXPECT_EQ(bytes->size(), kMaxServiceFrameSize);
  EXPECT_TRUE(decodeServiceFrame(*bytes));

  ServiceFrame over{4, 1, false, {Bytes(room + 1, 1)}};
  // One payload byte more makes the encoding fail instead of emitting an oversize frame.
  EXPECT_FALSE(encodeServiceFrame(over));
  Bytes longer = *bytes;
  longer.push_back(0);  // a null argument, one byte too many
  // The decoder enforces the same limit, even though the extra byte is a well-formed null
  // argument.
  EXPECT_FALSE(decodeServiceFrame(longer));
}

TEST(ServiceFrame, MalformedFramesAreRefused) {
  // The 13-byte header is a 4-byte method of 1, an 8-byte call id of 5 and a flag byte of 0.
  const Bytes header = {1, 0, 0, 0, 5, 0, 0, 0, 0, 0, 0, 0, 0};
  const auto with = [&header](Bytes tail) {
    Bytes b = header;
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
  };
  struct Case {
    const char* name;
    Bytes bytes;
  };
  Bytes unknownFlag = header;
  // Byte 12 is the flag byte; setting a bit other than the reply bit must be refused.
  unknownFlag[12] = 0x02;
  // Each case cuts the input inside some field, claims more bytes than remain, or uses an unknown
  // tag. "good then bad" shows that valid leading arguments do not save a bad tail.
  const Case cases[] = {
      {"empty", {}},
      {"header cut", Bytes(header.begin(), header.end() - 1)},
      {"unknown flag bit", unknownFlag},
      {"unknown tag", with({5})},
      {"i64 cut", with({1, 0, 0, 0, 0, 0, 0, 0})},
      {"i8 missing", with({2})},
      {"text length cut", with({3, 1, 0})},
      {"text past end", with({3, 3, 0, 0, 0, 'a', 'b'})},
      {"data length huge", with({4, 0xFF, 0xFF, 0xFF, 0xFF, 1})},
      {"good then bad", with({0, 2, 7, 9})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(decodeServiceFrame(c.bytes));
  }
  // The bare header alone is a valid frame with no arguments.
  EXPECT_TRUE(decodeServiceFrame(header));
}

TEST(ServiceFrame, WipeEmptiesTextsAndData) {
  std::vector<WireValue> args{std::string("secret"), Bytes{1, 2}, std::int64_t{5}};
  // Wiping empties the texts and data in place but leaves integers as they are.
  wipeWireValues(args);
  EXPECT_EQ(std::get<std::string>(args[0]), "");
  EXPECT_TRUE(std::get<Bytes>(args[1]).empty());
  EXPECT_EQ(std::get<std::int64_t>(args[2]), 5);
}

}  // namespace
}  // namespace trovix::platform
