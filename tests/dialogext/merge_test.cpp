/*
 * Tests reading the custom paper presets from preferences, and the merge of page-setup data into
 * the settings record by applyPlatformData, where a preset of the same name sets PageSizeType. The
 * helpers build preset dictionaries and page setups. Each case uses fresh fake preferences, a
 * default record and a CustomPaperPresets over them, so no state passes between cases. The last
 * test goes through the panel harness to show that each save reads the presets again.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "dialogext/custom_papers.h"
#include "engine/platform_merge.h"
#include "settings/default_record.h"
#include "tests/dialogext/panel_harness.h"
#include "tests/platform_fakes/fakes.h"

namespace trovix {
namespace {

using platform::PropValue;

// A key is left out when its argument isNone, so a default PropValue means that key is absent;
// width defaults to a real and height to an integer, so both number kinds are read.
PropValue preset(const char* name, PropValue fromEngine = {}, PropValue width = PropValue::real(612),
                 PropValue height = PropValue::integer(792)) {
  PropValue p = PropValue::dictionary();
  if (name != nullptr) p.set("name", PropValue::text(name));
  if (!width.isNone()) p.set("width", std::move(width));
  if (!height.isNone()) p.set("height", std::move(height));
  if (!fromEngine.isNone()) p.set("fromengine", std::move(fromEngine));
  return p;
}

// Only page size 36 gets custom dimensions; orientation and input slot are set to their keep
// values, so the merge leaves them as they are.
PdPlatformData pageSetup(std::uint8_t pageSize, const char* name) {
  PdPlatformData setup;
  setup.PageSize = pageSize;
  setup.PageSizeName.assign(name);
  if (pageSize == 36) {
    setup.CustomPageSizeWidth = 2159000u;
    setup.CustomPageSizeHeight = 2794000u;
  }
  setup.Orientation = kPlatformKeepOrientation;
  setup.InputSlot = kPlatformKeepInputSlot;
  return setup;
}

TEST(CustomPapersTest, ReadingThePresets) {
  platform::fakes::FakePreferences preferences;
  preferences.papers = PropValue::dictionary();
  preferences.papers.set("k1", preset("Poster", PropValue::boolean(true)));
  preferences.papers.set("k2", PropValue::text("not a preset"));
  preferences.papers.set("k3", preset(nullptr, PropValue::integer(1), PropValue::text("wide"), {}));
  preferences.papers.set("k4", preset("Half", PropValue::boolean(false), PropValue::real(0.5 * 72 / 25400)));
  std::vector<CustomPaper> list;
  // Loading appends, so this entry stays first and the loaded papers start at index 1.
  list.push_back({});  // appended to
  loadCustomPapers(preferences, list);
  // k2 is not a dictionary and is skipped, which leaves this entry plus three loaded papers.
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[1].fromEngine, 1u);
  EXPECT_EQ(list[1].pageSize, 36u);
  // The expected values follow points × 25400 / 72: 612 gives 215900, and 792 gives 279400.
  EXPECT_EQ(list[1].width, 215900u);
  EXPECT_EQ(list[1].height, 279400u);
  EXPECT_STREQ(list[1].name, "Poster");
  EXPECT_EQ(list[1].reserved, 0u);
  // No name, a non-number width, no height, a non-boolean flag.
  EXPECT_STREQ(list[2].name, "");
  EXPECT_EQ(list[2].width, 0u);
  EXPECT_EQ(list[2].height, 0u);
  EXPECT_EQ(list[2].fromEngine, 0u);
  EXPECT_EQ(list[3].fromEngine, 0u);

  preferences.papers = PropValue::text("broken");
  // A papers value that is not a dictionary reads as an empty dictionary.
  EXPECT_EQ(copyCustomPapersDictionary(preferences), PropValue::dictionary());
  // Real and integer values both read as doubles, and a missing key gives 0.
  EXPECT_EQ(cfNumberAsDouble(preset("x"), "width"), 612.0);
  EXPECT_EQ(cfNumberAsDouble(preset("x"), "height"), 792.0);
  EXPECT_EQ(cfNumberAsDouble(preset("x"), "missing"), 0.0);
}

TEST(CustomPapersTest, NameMatch) {
  const PdPlatformData setup = pageSetup(36, "Poster");
  // The whole name is compared case-sensitively, and an empty name never matches, not even an
  // empty setup name.
  EXPECT_TRUE(customPaperNameMatches(setup, U"Poster"));
  EXPECT_FALSE(customPaperNameMatches(setup, U"poster"));
  EXPECT_FALSE(customPaperNameMatches(setup, U"Poster2"));
  EXPECT_FALSE(customPaperNameMatches(setup, U""));
  EXPECT_FALSE(customPaperNameMatches(setup, nullptr));
  EXPECT_FALSE(customPaperNameMatches(pageSetup(36, ""), U""));
}

TEST(DialogMergeTest, PageSizeTypeFromThePresets) {
  struct Case {
    const char* name;
    std::uint8_t pageSize;
    const char* paperName;
    std::vector<PropValue> presets;
    std::uint8_t recordType;
    std::uint8_t expected;
  };
  const Case cases[] = {
      {"flag true", 36, "Poster", {preset("Poster", PropValue::boolean(true))}, 0, 1},
      {"flag false", 36, "Poster", {preset("Poster", PropValue::boolean(false))}, 1, 0},
      {"flag absent", 36, "Poster", {preset("Poster")}, 2, 0},
      {"flag not a boolean", 36, "Poster", {preset("Poster", PropValue::integer(1))}, 1, 0},
      {"no match keeps 1", 36, "Poster", {preset("Other", PropValue::boolean(false))}, 1, 1},
      {"no match keeps 2", 36, "Poster", {}, 2, 2},
      {"standard paper too", 1, "A4", {preset("A4", PropValue::boolean(true))}, 0, 1},
      {"empty name", 36, "", {preset("", PropValue::boolean(true))}, 2, 2},
      {"first of equal names", 36, "Poster",
       {preset("Poster", PropValue::boolean(false)), preset("Poster", PropValue::boolean(true))}, 2, 0},
      {"non-dictionary skipped", 36, "Poster",
       {PropValue::text("Poster"), preset("Poster", PropValue::boolean(true))}, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::fakes::FakePreferences preferences;
    for (std::size_t i = 0; i < c.presets.size(); ++i) {
      // Distinct keys, so presets with equal names are all stored.
      preferences.papers.set("key" + std::to_string(i), c.presets[i]);
    }
    PdCoreData record = defaultCoreData();
    record.PageSizeType = c.recordType;
    const CustomPaperPresets presets(preferences);
    applyPlatformData(record, pageSetup(c.pageSize, c.paperName), nullptr, 0, nullptr, &presets);
    EXPECT_EQ(record.PageSizeType.value(), c.expected);
    EXPECT_EQ(record.PageSize.value(), c.pageSize);
    EXPECT_STREQ(record.PageSizeName.c_str(), c.paperName);
    // A standard size hands 0 x 0 on, although the page setup has dimensions.
    EXPECT_EQ(record.CustomPageSizeWidth.value(), c.pageSize == 36 ? 2159000u : 0u);
  }
}

TEST(DialogMergeTest, InputSlotOnlyWithFlagOne) {
  struct Case {
    std::uint32_t flag;
    std::uint8_t setupSlot;
    std::uint8_t expected;
  };
  // Only flag 1 copies the slot of the page setup; slot 13 and slot 0 still leave 0.
  const Case cases[] = {{0, 3, 0}, {1, 3, 3}, {2, 3, 0}, {1, 13, 0}, {1, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.flag) + "/" + std::to_string(c.setupSlot));
    PdCoreData record = defaultCoreData();
    // The record starts at slot 0, so an expected 0 shows the slot was not copied.
    ASSERT_EQ(record.InputSlot.value(), 0);
    PdPlatformData setup = pageSetup(1, "A4");
    setup.InputSlot = c.setupSlot;
    platform::fakes::FakePreferences preferences;
    const CustomPaperPresets presets(preferences);
    ChangedFieldList changed;
    applyPlatformData(record, setup, nullptr, c.flag, &changed, &presets);
    EXPECT_EQ(record.InputSlot.value(), c.expected);
  }
}

TEST(DialogMergeTest, PageSizeGroupRunsOnEveryMerge) {
  PdCoreData record = defaultCoreData();
  const PdPlatformData setup = pageSetup(static_cast<std::uint8_t>(record.PageSize.value()),
                                         record.PageSizeName.c_str());
  platform::fakes::FakePreferences preferences;
  const CustomPaperPresets presets(preferences);
  // Two runs with the same setup: the page-size group is reported as changed each time, even with
  // equal values, while the kept orientation is never reported.
  for (int run = 0; run < 2; ++run) {
    ChangedFieldList changed;
    applyPlatformData(record, setup, nullptr, 1, &changed, &presets);
    EXPECT_TRUE(changed.contains(FeatureId::PageSize));
    EXPECT_TRUE(changed.contains(FeatureId::PageSizeName));
    EXPECT_TRUE(changed.contains(FeatureId::PageSizeType));
    EXPECT_FALSE(changed.contains(FeatureId::Orientation));
  }
}

TEST(DialogMergeTest, PanelStoreReadsThePresetsAfresh) {
  testing::PanelHarness h;
  ASSERT_TRUE(h.create());
  h.callback.format.paperValue = testing::paper("Poster", nullptr, 612, 792);
  testing::setCustomFlag(h.callback.format, PropValue::boolean(true));
  PdCoreData record = defaultCoreData();
  // The preset does not exist yet, so this save gives type 0.
  h.panel->saveCoreData(record, true);
  EXPECT_EQ(h.panel->getCoreData().PageSizeType.value(), 0);
  // The preset is added only after the panel was created; the next save sees it and updates both
  // the record passed in and the panel's copy.
  h.fakes.preferences.papers.set("p", preset("Poster", PropValue::boolean(true)));
  h.panel->saveCoreData(record, true);
  EXPECT_EQ(record.PageSizeType.value(), 1);
  EXPECT_EQ(h.panel->getCoreData().PageSizeType.value(), 1);
  EXPECT_EQ(h.panel->getCoreData().PageSize.value(), 36);
}

}  // namespace
}  // namespace trovix
