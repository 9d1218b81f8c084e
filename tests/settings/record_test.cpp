/*
 * Pins the byte layout of PdCoreData and PdPlatformData. Multi-byte values are stored big-endian
 * in fixed places, construction zero-fills, and copies are byte-exact. Text copies stay bounded by
 * the destination.
 */
#include "settings/record.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace trovix {
namespace {

TEST(Record, LayoutFacts) {
  // RelayServerScreenId starts at 25594 and ends at 25611, so it is the last field and the record
  // has no trailing padding. kFieldPlaces must agree with the struct offsets.
  EXPECT_EQ(sizeof(PdCoreData), 25611u);
  EXPECT_EQ(offsetof(PdCoreData, PageSize), 9u);
  EXPECT_EQ(offsetof(PdCoreData, RelayServerScreenId), 25594u);
  EXPECT_EQ(kFieldPlaces[static_cast<int>(FeatureId::RelayServerScreenId)].offset +
                kFieldPlaces[static_cast<int>(FeatureId::RelayServerScreenId)].size,
            25611u);
}

TEST(Record, ValuesAreStoredBigEndian) {
  auto rec = std::make_unique<PdCoreData>();
  rec->CustomPageSizeWidth = 0x12345678u;
  rec->Gutter = -1;
  rec->Zoom = static_cast<std::uint16_t>(258);
  const unsigned char* b = rec->bytes();
  // 0x12345678 appears most significant byte first at offsets 10 to 13, just after the one-byte
  // PageSize at 9.
  EXPECT_EQ(b[10], 0x12);
  EXPECT_EQ(b[11], 0x34);
  EXPECT_EQ(b[12], 0x56);
  EXPECT_EQ(b[13], 0x78);
  for (int i = 241; i < 245; ++i) EXPECT_EQ(b[i], 0xFF);
  // 258 is 0x0102, so Zoom's bytes at 406 and 407 are 0x01 then 0x02.
  EXPECT_EQ(b[406], 0x01);
  EXPECT_EQ(b[407], 0x02);
  EXPECT_EQ(rec->CustomPageSizeWidth.value(), 0x12345678u);
  EXPECT_EQ(rec->Gutter.value(), -1);
  EXPECT_EQ(rec->Zoom.value(), 258);
  EXPECT_EQ(DtGutter(-5).value(), -5);
  EXPECT_EQ(DtPageSize(7).value(), 7);
}

TEST(Record, DefaultConstructionZeroFillsAndCopiesAreExact) {
  auto rec = std::make_unique<PdCoreData>();
  // Only bytes from offset 9, where PageSize starts, are checked for zero.
  for (std::size_t i = 9; i < kRecordSize; ++i) ASSERT_EQ(rec->bytes()[i], 0) << i;
  rec->signature = 0xCAFEBABEu;
  rec->favorite.flag = 1;
  rec->favorite.id = 42u;
  rec->ToneCurve.assign("curve");
  rec->RelayServerSettings.data[3] = 9;
  auto copy = std::make_unique<PdCoreData>(*rec);
  EXPECT_EQ(std::memcmp(copy->bytes(), rec->bytes(), kRecordSize), 0);
  // Self-assignment must leave every byte as it was.
  PdCoreData& self = *copy;
  *copy = self;
  EXPECT_EQ(std::memcmp(copy->bytes(), rec->bytes(), kRecordSize), 0);
}

TEST(Record, TextCopyIsBounded) {
  DtToneCurve full;
  std::memset(full.data, 'x', sizeof full.data);  // no terminator at all
  DtToneCurve copy;
  // The source has no terminator, yet assign copies only 252 bytes and writes a zero at index 252.
  copy.assign(full);
  for (int i = 0; i < 252; ++i) ASSERT_EQ(copy.data[i], 'x');
  EXPECT_EQ(copy.data[252], 0);
}

TEST(Record, PlatformDataLayout) {
  PdPlatformData p{};
  p.CustomPageSizeHeight = 0x01020304u;
  EXPECT_EQ(sizeof(PdPlatformData), 139u);
  // CustomPageSizeHeight occupies bytes 129 to 132 of the 139-byte struct, most significant byte
  // first.
  EXPECT_EQ(p.bytes()[129], 1);
  EXPECT_EQ(p.bytes()[132], 4);
}

}  // namespace
}  // namespace trovix
