#include "engine/platform_merge.h"

#include <gtest/gtest.h>

#include <cstring>

namespace trovix {
namespace {

PdPlatformData pageSetup(std::uint8_t pageSize, std::uint32_t width, std::uint32_t height,
                         std::uint8_t orientation, const char* name) {
  PdPlatformData setup;
  std::memset(setup.bytes(), 0, sizeof setup);
  setup.PageSize = pageSize;
  setup.CustomPageSizeWidth = width;
  setup.CustomPageSizeHeight = height;
  setup.Orientation = orientation;
  setup.InputSlot = 5;
  setup.PageSizeName.assign(name);
  return setup;
}

using Ids = std::vector<FeatureId>;

TEST(InterimPlatformMergeTest, StoresOrientationAndThePageSizeGroup) {
  const Ids pageGroup = {FeatureId::PageSize, FeatureId::CustomPageSizeWidth,
                         FeatureId::CustomPageSizeHeight, FeatureId::PageSizeType,
                         FeatureId::PageSizeName};
  struct Case {
    const char* name;
    std::uint8_t recordOrientation;
    PdPlatformData setup;
    std::uint8_t pageSize, orientation;
    std::uint32_t width, height;
    Ids changed;
  };
  Ids withOrientation = {FeatureId::Orientation};
  withOrientation.insert(withOrientation.end(), pageGroup.begin(), pageGroup.end());
  const Case kCases[] = {
      {"custom size and a new orientation", 0, pageSetup(36, 2099030, 2970390, 1, "Custom"), 36, 1,
       2099030, 2970390, withOrientation},
      {"named size clears the custom numbers", 1, pageSetup(17, 5, 6, 1, "Letter"), 17, 1, 0, 0,
       pageGroup},
      {"orientation not given is left alone", 1, pageSetup(1, 0, 0, 2, "A4"), 1, 1, 0, 0,
       pageGroup},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PdCoreData record{};
    record.Orientation = c.recordOrientation;
    record.PageSizeType = 2;
    record.InputSlot = 0;
    record.CustomPageSizeWidth = 77u;
    ChangedFieldList changed;
    applyPlatformData(record, c.setup, nullptr, 1, &changed);
    EXPECT_EQ(record.PageSize.value(), c.pageSize);
    EXPECT_EQ(record.Orientation.value(), c.orientation);
    EXPECT_EQ(record.CustomPageSizeWidth.value(), c.width);
    EXPECT_EQ(record.CustomPageSizeHeight.value(), c.height);
    EXPECT_EQ(record.PageSizeType.value(), 2) << "the record's own type is stored again";
    EXPECT_STREQ(record.PageSizeName.data, c.setup.PageSizeName.data);
    EXPECT_EQ(record.InputSlot.value(), 0) << "the interim merge never applies the input slot";
    EXPECT_EQ(changed.fields, c.changed);
  }
}

TEST(InterimPlatformMergeTest, ListKeepsDuplicatesAcrossMerges) {
  PdCoreData record{};
  ChangedFieldList changed;
  const PdPlatformData setup = pageSetup(1, 0, 0, 2, "A4");
  applyPlatformData(record, setup, nullptr, 0, &changed);
  applyPlatformData(record, setup, nullptr, 0, &changed);
  applyPlatformData(record, setup, nullptr, 0, nullptr);
  EXPECT_EQ(changed.size(), 10u);
  EXPECT_TRUE(changed.contains(FeatureId::PageSizeName));
  EXPECT_FALSE(changed.contains(FeatureId::Orientation));
}

}  // namespace
}  // namespace trovix
