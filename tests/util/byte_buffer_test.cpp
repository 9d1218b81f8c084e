/*
 * Checks ByteBuffer::allocate: a new buffer is empty with null data, each allocation returns
 * zeroed storage of the asked size in place of the previous block, and allocating zero bytes
 * leaves the buffer empty with null data.
 */
#include "util/byte_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace trovix {
namespace {

TEST(ByteBufferTest, AllocateZeroesAndReplaces) {
  ByteBuffer buf;
  EXPECT_EQ(buf.data(), nullptr);
  EXPECT_EQ(buf.size(), 0u);

  std::uint8_t* first = buf.allocate(1028);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(buf.data(), first);
  EXPECT_EQ(buf.size(), 1028u);
  EXPECT_TRUE(std::all_of(first, first + 1028, [](std::uint8_t b) { return b == 0; }));
  // Filling with 0xAA lets the next check show that the new block is zeroed, not handed back as it
  // was.
  std::fill(first, first + 1028, 0xAA);

  std::uint8_t* second = buf.allocate(16);  // the first block is freed (ASan checks)
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(buf.size(), 16u);
  EXPECT_TRUE(std::all_of(second, second + 16, [](std::uint8_t b) { return b == 0; }));

  EXPECT_EQ(buf.allocate(0), nullptr);
  EXPECT_EQ(buf.size(), 0u);
}

}  // namespace
}  // namespace trovix
