/*
 * Checks a running CRC-32 register and the signature built from the feature descriptors. crcOf
 * starts the register at all ones and returns it as left, with no final inversion. crcAddName
 * lowercases a name and drops spaces and punctuation before hashing it with a terminating zero
 * byte. crcAddNumber writes 2 bytes for values up to 65535 and 4 little-endian bytes above that.
 * coreDataSignature must give one fixed value across repeated and concurrent first calls.
 */
#include "settings/signature.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace trovix {
namespace {

std::uint32_t crcOf(const char* text) {
  std::uint32_t running = 0xFFFFFFFFu;
  crc32Update(running, reinterpret_cast<const std::uint8_t*>(text), std::strlen(text));
  return running;
}

TEST(Signature, CrcArithmetic) {
  EXPECT_EQ(crcOf("abc"), 0x359A672Fu);  // register starts at 0, not at all-ones
  // Feeding "a" and then "bc" must leave the register as one call with "abc" did, so the register
  // alone carries the state between calls.
  std::uint32_t piecewise = 0xFFFFFFFFu;
  crc32Update(piecewise, reinterpret_cast<const std::uint8_t*>("a"), 1);
  crc32Update(piecewise, reinterpret_cast<const std::uint8_t*>("bc"), 2);
  EXPECT_EQ(piecewise, 0x359A672Fu);
  std::uint32_t reset = 0x12345678u;
  // A null buffer resets the register to 0 instead of reading the 4 bytes.
  crc32Update(reset, nullptr, 4);
  EXPECT_EQ(reset, 0u);
}

TEST(Signature, NamesAndNumbers) {
  std::uint32_t a = 0xFFFFFFFFu, b = 0xFFFFFFFFu;
  crcAddName(a, "2in1");
  crcAddName(b, "2In1");
  EXPECT_EQ(a, b);
  a = b = 0xFFFFFFFFu;
  crcAddName(a, "Page Size-(A4)");
  // Spaces, the hyphen and the parentheses are dropped and the letters lowercased, which leaves 10
  // characters plus the zero.
  crc32Update(b, reinterpret_cast<const std::uint8_t*>("pagesizea4"), 11);  // with its zero byte
  EXPECT_EQ(a, b);
  a = 7;
  // A null name leaves the register exactly as it was.
  crcAddName(a, nullptr);
  EXPECT_EQ(a, 7u);

  // 65535 still fits in two bytes, FF FF; 65536 needs four, written low byte first as 00 01 00 00.
  const std::uint8_t kShort[] = {0xFF, 0xFF};
  const std::uint8_t kLong[] = {0x00, 0x01, 0x00, 0x00};
  a = b = 0xFFFFFFFFu;
  crcAddNumber(a, 65535);
  crc32Update(b, kShort, 2);
  EXPECT_EQ(a, b);
  a = b = 0xFFFFFFFFu;
  crcAddNumber(a, 65536);
  crc32Update(b, kLong, 4);
  EXPECT_EQ(a, b);
}

TEST(Signature, ComputedFromTheTable) {
  // The value checks the transcription of every feature name, choice count,
  // choice name, storage scale, element size and array count.
  EXPECT_EQ(coreDataSignature(), 0x4727AE36u);
  // Repeated calls must return the same value.
  EXPECT_EQ(coreDataSignature(), coreDataSignature());
}

// Eight threads race on the first call, and every one must see the same signature.
TEST(Signature, ConcurrentFirstCallsAgree) {
  std::vector<std::uint32_t> seen(8);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&seen, i] { seen[i] = coreDataSignature(); });
  for (std::thread& t : threads) t.join();
  for (std::uint32_t v : seen) EXPECT_EQ(v, 0x4727AE36u);
}

std::uint32_t descriptorCrc(const auto& descriptor) {
  std::uint32_t running = 0xFFFFFFFFu;
  crcAddDescriptor(running, descriptor);
  return running;
}

TEST(Signature, WhatADescriptorContributes) {
  const std::uint32_t base = descriptorCrc(LayoutDescriptor);

  // Changing a choice name changes the CRC; changing only its case does not.
  EnumFeatureDescriptor renamed = LayoutDescriptor;
  renamed.choices[3].name = "2in2";
  EXPECT_NE(descriptorCrc(renamed), base);
  renamed.choices[3].name = "2IN1";  // case does not count
  EXPECT_EQ(descriptorCrc(renamed), base);

  EnumFeatureDescriptor fewer = LayoutDescriptor;
  // The choice count is hashed too, so dropping one choice changes the signature.
  fewer.choiceCount = 9;
  EXPECT_NE(descriptorCrc(fewer), base);

  // The label, PPD keyword, PJL key, default choice and PJL values are left out of the CRC.
  EnumFeatureDescriptor relabelled = LayoutDescriptor;
  relabelled.labelId = 1;
  relabelled.ppdKeyword = "Other";
  relabelled.pjlKey = nullptr;
  relabelled.defaultChoice = 2;
  relabelled.choices[0].pjlValue = "X";
  EXPECT_EQ(descriptorCrc(relabelled), base);

  // The range, default and PJL unit of a number are left out; only its storage scale is hashed.
  IntFeatureDescriptor scaled = CustomPageSizeWidthDescriptor;
  scaled.minValue = 5;
  scaled.maxValue = 6;
  scaled.defaultValue = 5;
  scaled.pjlUnit = 7;
  EXPECT_EQ(descriptorCrc(scaled), descriptorCrc(CustomPageSizeWidthDescriptor));
  scaled.storageScale = 1000;
  EXPECT_NE(descriptorCrc(scaled), descriptorCrc(CustomPageSizeWidthDescriptor));

  // A text adds nothing of its own; a number only its storage scale.
  EXPECT_EQ(descriptorCrc(Tab1FontNameDescriptor), 0xFFFFFFFFu);
  std::uint32_t expected = 0xFFFFFFFFu;
  crcAddNumber(expected, 10);
  // The font-size descriptor contributes exactly crcAddNumber of 10.
  EXPECT_EQ(descriptorCrc(Tab1FontSizeDescriptor), expected);
}

}  // namespace
}  // namespace trovix
