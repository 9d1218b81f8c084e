/*
 * Tests how field values, text and byte blobs are written into a core data record. Numbers are cut
 * to the field's width and stored big-endian. Signed values round-trip through a uint32. Text and
 * blob copies are bounded to the field's size, and overlapping sources are covered.
 */
#include "engine/field_access.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace trovix {
namespace {

// A choice field keeps only the low byte, so 0x1234 is stored as 0x34. A u16 field keeps the low
// 16 bits, so 0x12345 is stored as 0x2345. A 32-bit field puts 0x01 in byte 0 and 0x04 in byte 3.
// Reading a text field as a number gives 0.
TEST(FieldAccessTest, StoresEachWidthBigEndian) {
  PdCoreData record{};
  storeFieldValue(record, FeatureId::Fold, 0x1234);  // choice: low byte
  EXPECT_EQ(record.Fold.value(), 0x34);
  storeFieldValue(record, FeatureId::OffsetCopiesCount, 0x12345);  // u16: low 16 bits
  EXPECT_EQ(record.OffsetCopiesCount.value(), 0x2345);
  storeFieldValue(record, FeatureId::CustomPageSizeWidth, 0x01020304);
  EXPECT_EQ(record.CustomPageSizeWidth.bytes()[0], 0x01);
  EXPECT_EQ(record.CustomPageSizeWidth.bytes()[3], 0x04);
  storeFieldValue(record, FeatureId::Gutter, static_cast<std::uint32_t>(-25000));
  EXPECT_EQ(record.Gutter.value(), -25000);
  EXPECT_EQ(static_cast<std::int32_t>(fieldValue(record, FeatureId::Gutter)), -25000);
  EXPECT_EQ(fieldValue(record, FeatureId::OffsetCopiesCount), 0x2345u);
  EXPECT_EQ(fieldValue(record, FeatureId::PageSizeName), 0u);
}

// The 200-byte buffer holds 199 'x' characters, but only 127 are kept. The Orientation byte after
// the field must stay 0, showing the copy did not run past the field.
TEST(FieldAccessTest, TextAndBlobCopiesAreBounded) {
  PdCoreData record{};
  std::array<char, 200> longText{};
  longText.fill('x');
  longText.back() = 0;
  storeFieldText(record, FeatureId::PageSizeName, longText.data());
  EXPECT_EQ(record.PageSizeName.length(), 127u);
  EXPECT_EQ(record.Orientation.value(), 0) << "the byte behind the field";
  storeFieldText(record, FeatureId::PageSizeName, record.PageSizeName.data + 1);  // overlaps
  EXPECT_EQ(record.PageSizeName.length(), 0u);
  // Only text fields take text; Fold stays 0.
  storeFieldText(record, FeatureId::Fold, "x");  // not a text: left alone
  EXPECT_EQ(record.Fold.value(), 0);

  // 1028 bytes of 7 fill the blob. Copying the blob onto itself leaves it unchanged. A source
  // shifted by 4 into itself is expected to leave the first and last bytes at 0.
  std::array<unsigned char, 1028> blob{};
  blob.fill(7);
  storeFieldBytes(record, FeatureId::PageSpecificForms, blob.data());
  EXPECT_EQ(std::memcmp(record.PageSpecificForms.data, blob.data(), blob.size()), 0);
  storeFieldBytes(record, FeatureId::PageSpecificForms, record.PageSpecificForms.data);
  EXPECT_EQ(record.PageSpecificForms.data[1027], 7);
  storeFieldBytes(record, FeatureId::PageSpecificForms, record.PageSpecificForms.data + 4);
  EXPECT_EQ(record.PageSpecificForms.data[0], 0);
  EXPECT_EQ(record.PageSpecificForms.data[1027], 0);
}

}  // namespace
}  // namespace trovix
