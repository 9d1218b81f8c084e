/*
 * Tests applyPlatformData, which merges a page setup (PdPlatformData) into a PdCoreData record,
 * along with the single-field helpers it is built from. A merge runs an optional input-slot pass,
 * then an orientation pass, then a page-size pass whose five fields appear twice in the changed
 * list even when no value differs. The slot pass runs only under flag 1, and a device
 * configuration can drop a slot it lacks. An optional PageSizeTypeSource is asked after slot and
 * orientation are in the record. Without that source, the record's own page size type is stored
 * again.
 */
#include "engine/platform_merge.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

#include "engine/device_configuration.h"
#include "engine_test_util.h"
#include "settings/paper.h"

namespace trovix {
namespace {

using test::names;
using test::recordWith;

// The page-size fields in the order the merge enters them. A merge that changes no value still
// lists this group twice, which is why kPageGroupTwice ends most expected lists.
const std::string kPageGroup =
    "PageSizeName PageSizeType CustomPageSizeWidth CustomPageSizeHeight PageSize";
const std::string kPageGroupTwice = kPageGroup + " " + kPageGroup;

// The page setup a record implies: its size and name, portrait, its slot.
PdPlatformData pageSetupOf(const PdCoreData& record) {
  PdPlatformData setup;
  setup.PageSize = record.PageSize.value();
  setup.PageSizeName.assign(record.PageSizeName);
  setup.Orientation = record.Orientation.value();
  setup.InputSlot = record.InputSlot.value();
  return setup;
}

// The 0x5A fill forces reset to overwrite every byte. Afterwards only offset 128 may be nonzero,
// holding defaultPaperSize(), and a freshly constructed object must match the same image.
TEST(PdPlatformDataTest, DefaultIsZeroWithTheDefaultPaperPortraitAndAuto) {
  PdPlatformData setup;
  std::memset(setup.bytes(), 0x5A, kPlatformDataSize);
  setup.reset();
  unsigned char expected[kPlatformDataSize] = {};
  expected[128] = static_cast<unsigned char>(defaultPaperSize());
  EXPECT_EQ(std::memcmp(setup.bytes(), expected, kPlatformDataSize), 0);
  const PdPlatformData fresh;
  EXPECT_EQ(std::memcmp(fresh.bytes(), expected, kPlatformDataSize), 0);
}

// The setup comes from the record itself, so every byte stays equal. The page group is still
// listed twice, which shows that listing does not wait for a differing value.
TEST(PlatformMergeTest, PageSetupEqualToTheRecordChangesNothingAndListsThePageGroupTwice) {
  PdCoreData record = recordWith();
  const PdCoreData before = record;
  ChangedFieldList changed;
  applyPlatformData(record, pageSetupOf(record), nullptr, 0, &changed);
  EXPECT_EQ(std::memcmp(record.bytes(), before.bytes(), kRecordSize), 0);
  EXPECT_EQ(names(changed), kPageGroupTwice);
}

// The prefix is what the slot and orientation passes add in front of the page group, and a pass
// that writes lists its field twice. For example, flag 1 with slot 2 yields "InputSlot InputSlot
// ". Slot 13 and orientation 2 are ignored, flag 2 counts as no flag, and a slot equal to the
// record's adds nothing.
TEST(PlatformMergeTest, WhichPassesRun) {
  struct Case {
    const char* name;
    std::uint8_t slot;
    std::uint8_t orientation;
    std::uint32_t flag;
    bool withDevice;
    std::uint8_t wantSlot;
    std::uint8_t wantOrientation;
    std::string prefix;  // the list before the page-size pass
  };
  const Case kCases[] = {
      {"flag 1 applies a new slot", 2, 0, 1, false, 2, 0, "InputSlot InputSlot "},
      {"flag 0 leaves the slot to the rules", 2, 0, 0, false, 0, 0, ""},
      {"flag 2 is no flag 1", 2, 0, 2, false, 0, 0, ""},
      {"slot 13 keeps the record's", 13, 0, 1, false, 0, 0, ""},
      {"a slot equal to the record's runs no pass", 0, 0, 1, false, 0, 0, ""},
      {"a device without Tray3 drops the slot", 3, 0, 1, true, 0, 0, ""},
      {"a device lacking nothing asked applies it", 2, 0, 1, true, 2, 0, "InputSlot InputSlot "},
      {"a new orientation", 0, 1, 0, false, 0, 1, "Orientation Orientation "},
      {"orientation 2 keeps the record's", 0, 2, 0, false, 0, 0, ""},
      {"slot pass before the orientation pass", 2, 1, 1, false, 2, 1,
       "InputSlot InputSlot Orientation Orientation "},
  };
  const DeviceConfiguration noTrays{};  // byte 6 = 0: Tray1 and Tray2 only
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Slot and orientation both start at 0, so a request of 0 matches the record and runs no pass.
    PdCoreData record = recordWith({{FeatureId::InputSlot, 0}, {FeatureId::Orientation, 0}});
    PdPlatformData setup = pageSetupOf(record);
    setup.InputSlot = c.slot;
    setup.Orientation = c.orientation;
    ChangedFieldList changed;
    // With a device, only Tray1 and Tray2 exist, so slot 3 is dropped while slot 2 still goes
    // through.
    applyPlatformData(record, setup, c.withDevice ? &noTrays : nullptr, c.flag, &changed);
    EXPECT_EQ(record.InputSlot.value(), c.wantSlot);
    EXPECT_EQ(record.Orientation.value(), c.wantOrientation);
    EXPECT_EQ(names(changed), c.prefix + kPageGroupTwice);
  }
}

TEST(PlatformMergeTest, CustomSizeMovesAutoToTray1AndSwitchesFullBleedOn) {
  // Flag 0 does not hold the slot: Auto refuses every custom size, so the
  // rules move it to Tray1 while the width is set; full bleed follows.
  PdCoreData record = recordWith();
  PdPlatformData setup = pageSetupOf(record);
  // 36 is the custom size in these tests, taken together with the setup's width and height.
  setup.PageSize = 36;
  setup.CustomPageSizeWidth = 2099030u;
  setup.CustomPageSizeHeight = 2970390u;
  ChangedFieldList changed;
  applyPlatformData(record, setup, nullptr, 0, &changed);
  EXPECT_EQ(record.InputSlot.value(), 1);
  EXPECT_EQ(record.FullBleed.value(), 1);
  // InputSlot and FullBleed sit between the width and the height, so the rules run while the
  // second round of the page group enters the width.
  EXPECT_EQ(names(changed), kPageGroup +
                                " PageSizeName PageSizeType CustomPageSizeWidth InputSlot FullBleed"
                                " CustomPageSizeHeight PageSize");
}

// The record starts with type 2 and custom numbers 77 and 88. The standard size 0 stores zero
// width and height even though the setup holds 1000 and 2000, while size 36 copies 2099030 and
// 2970390. The name comes from the setup in both cases.
TEST(PlatformMergeTest, PageSizeFieldsComeFromThePageSetup) {
  struct Case {
    const char* name;
    std::uint8_t pageSize;
    std::uint32_t width, height;
    std::uint32_t wantWidth, wantHeight;
  };
  const Case kCases[] = {
      {"a standard size clears the custom numbers", 0, 1000, 2000, 0, 0},
      {"a custom size takes the page setup's numbers", 36, 2099030, 2970390, 2099030, 2970390},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PdCoreData record = recordWith({{FeatureId::PageSizeType, 2},
                                    {FeatureId::CustomPageSizeWidth, 77},
                                    {FeatureId::CustomPageSizeHeight, 88}});
    PdPlatformData setup = pageSetupOf(record);
    setup.PageSize = c.pageSize;
    setup.CustomPageSizeWidth = c.width;
    setup.CustomPageSizeHeight = c.height;
    setup.PageSizeName.assign("My paper");
    // No changed list is passed here, and the merge takes nullptr in its place.
    applyPlatformData(record, setup, nullptr, 0, nullptr);
    EXPECT_EQ(record.PageSize.value(), c.pageSize);
    EXPECT_EQ(record.CustomPageSizeWidth.value(), c.wantWidth);
    EXPECT_EQ(record.CustomPageSizeHeight.value(), c.wantHeight);
    EXPECT_EQ(record.PageSizeType.value(), 2) << "the record's own type is stored again";
    EXPECT_STREQ(record.PageSizeName.data, "My paper");
  }
}

// A name buffer filled with 'n' and holding no terminating zero ends up as 127 characters in the
// record.
TEST(PlatformMergeTest, NameWithoutTerminatorIsCutTo127Bytes) {
  PdCoreData record = recordWith();
  PdPlatformData setup = pageSetupOf(record);
  std::memset(setup.PageSizeName.data, 'n', sizeof setup.PageSizeName.data);
  applyPlatformData(record, setup, nullptr, 0, nullptr);
  EXPECT_EQ(record.PageSizeName.length(), 127u);
}

// Only fields whose keep flag is cleared are entered: here height and page size, each listed
// twice. A default PageSizeChange or SingleValueChange keeps everything, so the second list stays
// empty.
TEST(PlatformMergeTest, ApplyPageSizeFieldsEntersOnlyTheRequestedFields) {
  PdCoreData record = recordWith();
  PageSizeChange change;
  change.height = 5;
  change.keepHeight = false;
  change.pageSize = record.PageSize.value();
  change.keepPageSize = false;
  ChangedFieldList changed;
  applyPageSizeFields(record, change, &changed, nullptr, nullptr);
  EXPECT_EQ(names(changed), "CustomPageSizeHeight PageSize CustomPageSizeHeight PageSize");
  EXPECT_EQ(record.CustomPageSizeHeight.value(), 5u);

  ChangedFieldList none;
  applyPageSizeFields(record, PageSizeChange{}, &none, nullptr, nullptr);
  applyOrientation(record, SingleValueChange{}, &none, nullptr, nullptr);
  applyInputSlot(record, SingleValueChange{}, &none, nullptr, nullptr);
  EXPECT_TRUE(none.empty()) << "keep flags leave every field alone";
}

// A page size type source that notes what the record held when it was asked.
struct NotingTypeSource : PageSizeTypeSource {
  const PdCoreData* record = nullptr;
  std::optional<std::uint8_t> answer;
  // These members are mutable because pageSizeTypeFor is const. They count the calls and note the
  // slot and orientation in the record at the moment of the call.
  mutable int asked = 0;
  mutable std::uint8_t slotSeen = 0;
  mutable std::uint8_t orientationSeen = 0;
  std::optional<std::uint8_t> pageSizeTypeFor(const PdPlatformData&) const override {
    ++asked;
    // record is dereferenced without a check, so it must be set before any merge asks this source.
    slotSeen = record->InputSlot.value();
    orientationSeen = record->Orientation.value();
    return answer;
  }
};

// The source must be asked exactly once, after slot 3 and orientation 1 are already in the record.
// A nullopt answer keeps the record's type, and any answer, including 0, replaces it.
TEST(PlatformMergeTest, PageSizeTypeSourceIsAskedAfterSlotAndOrientation) {
  struct Case {
    std::optional<std::uint8_t> answer;
    std::uint8_t recordType;
    std::uint8_t expected;
  };
  const Case cases[] = {{std::nullopt, 2, 2}, {1, 0, 1}, {0, 2, 0}};
  for (const Case& c : cases) {
    PdCoreData record = recordWith();
    record.PageSizeType = c.recordType;
    PdPlatformData setup = pageSetupOf(record);
    setup.InputSlot = 3;
    setup.Orientation = 1;
    NotingTypeSource source;
    source.record = &record;
    source.answer = c.answer;
    // The six-argument form passes the source last, and flag 1 lets the slot pass apply slot 3.
    applyPlatformData(record, setup, nullptr, 1, nullptr, &source);
    EXPECT_EQ(source.asked, 1);
    EXPECT_EQ(source.slotSeen, 3);
    EXPECT_EQ(source.orientationSeen, 1);
    EXPECT_EQ(record.PageSizeType.value(), c.expected);
  }
  // The five-argument merge keeps the record's type.
  PdCoreData record = recordWith();
  record.PageSizeType = 2;
  applyPlatformData(record, pageSetupOf(record), nullptr, 0, nullptr);
  EXPECT_EQ(record.PageSizeType.value(), 2);
}

// The hook returns 0 and leaves both the record bytes and the changed list untouched.
TEST(PlatformMergeTest, PpdOptionsHookDoesNothing) {
  PdCoreData record = recordWith();
  const PdCoreData before = record;
  ChangedFieldList changed;
  EXPECT_EQ(applyPpdOptionsHook(record, nullptr, &changed), 0);
  EXPECT_EQ(std::memcmp(record.bytes(), before.bytes(), kRecordSize), 0);
  EXPECT_TRUE(changed.empty());
}

}  // namespace
}  // namespace trovix
