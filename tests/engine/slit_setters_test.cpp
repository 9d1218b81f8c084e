/*
 * Runs the slit and slit margin setters through runSetter and checks three things: the fields left
 * in the record, the changed list, and that the run came out balanced. Each Slit row starts from
 * the default record with its own overrides, and the row names read 0 as Off, 1 as All and 2 as
 * FirstOnly. The margin rows check how a margin pulls the slit setting along with it.
 */
#include <gtest/gtest.h>

#include "engine/setters.h"
#include "setter_scenario.h"

namespace trovix {
namespace {

using test::deviceWith;
using test::FieldValue;
using test::holds;
using test::runSetter;
using test::Scenario;
using F = FeatureId;

// expected lists only the fields that must hold afterwards; changed is the full list of feature
// names in the order they were set, with a repeat when one field is set twice.
struct Case {
  const char* name;
  std::uint32_t slit;
  Scenario scenario;
  std::vector<FieldValue> expected;
  const char* changed;
};

// With this device, slitting also clears the post-inserter trays and PerfectBindMode; with no
// device the same trays survive.
const DeviceConfiguration kPostInserter = deviceWith({{7, 1}});

TEST(SlitSettersTest, Slit) {
  // The last row lists Slit twice: value 1 is stored, then refused under Auto media type 8 while
  // InputSlot is in progress, which sets it back to 0. Value 3 is stored but triggers none of the
  // clearings.
  const Case kCases[] = {
      {"slitting drops staple and punch",
       1,
       {{{F::Staple, 5}, {F::Punch, 2}}},
       {{F::Staple, 0}, {F::Punch, 0}},
       "Slit Staple Punch"},
      {"All keeps the multi letter fold", 1, {{{F::Fold, 8}}}, {{F::Fold, 8}}, "Slit"},
      {"FirstOnly drops the multi letter fold", 2, {{{F::Fold, 8}}}, {{F::Fold, 0}}, "Slit Fold"},
      {"FirstOnly keeps the multi centre fold", 2, {{{F::Fold, 9}}}, {{F::Fold, 9}}, "Slit"},
      {"All keeps the margin", 1, {{{F::SlitMargin, 5000}}}, {{F::SlitMargin, 5000}}, "Slit"},
      {"FirstOnly clears the margin",
       2,
       {{{F::SlitMargin, 5000}}},
       {{F::SlitMargin, 0}},
       "Slit SlitMargin"},
      {"Off clears the margin",
       0,
       {{{F::SlitMargin, 5000}}},
       {{F::SlitMargin, 0}},
       "Slit SlitMargin"},
      {"a stacker sub tray goes", 1, {{{F::OutputBin, 3}}}, {{F::OutputBin, 0}}, "Slit OutputBin"},
      {"MultiFoldMain stays", 1, {{{F::OutputBin, 8}}}, {{F::OutputBin, 8}}, "Slit"},
      {"post-inserter trays stay without a device",
       1,
       {{{F::PIFrontCoverTray, 2}, {F::PIBackCoverTray, 1}}},
       {{F::PIFrontCoverTray, 2}, {F::PIBackCoverTray, 1}},
       "Slit"},
      {"post-inserter trays go under byte 7",
       1,
       {{{F::PIFrontCoverTray, 2}, {F::PIBackCoverTray, 1}, {F::PerfectBindMode, 3}},
        {},
        &kPostInserter},
       {{F::PIFrontCoverTray, 0}, {F::PIBackCoverTray, 0}, {F::PerfectBindMode, 0}},
       "Slit PIFrontCoverTray PerfectBindMode PIBackCoverTray"},
      // A4 is refused for the 4-position stitch without slit; switching the
      // stitch off leaves the paper as it is.
      {"Off: the 4-position stitch gives way on A4",
       0,
       {{{F::Stitch, 2}}},
       {{F::Stitch, 0}},
       "Slit Stitch"},
      {"Off: the 4-position stitch stays on A3",
       0,
       {{{F::Stitch, 2}, {F::PageSize, 0}}},
       {{F::Stitch, 2}},
       "Slit"},
      {"values above 2 match no row",
       3,
       {{{F::Staple, 5}, {F::SlitMargin, 5000}, {F::Stitch, 2}}},
       {{F::Slit, 3}, {F::Staple, 5}, {F::SlitMargin, 5000}, {F::Stitch, 2}},
       "Slit"},
      {"slitting gives way to refused media",
       1,
       {{{F::MediaTypeAuto, 8}}, {F::InputSlot}},
       {{F::Slit, 0}},
       "Slit Slit"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto out = runSetter(&setSlit, c.slit, c.scenario);
    EXPECT_TRUE(holds(out.record, c.expected));
    EXPECT_EQ(out.changed, c.changed);
    EXPECT_TRUE(out.balanced);
  }
}

TEST(SlitSettersTest, SlitMargin) {
  struct MarginCase {
    const char* name;
    std::int32_t margin;
    std::uint32_t slit;
    std::uint32_t slitAfter;
    const char* changed;
  };
  const MarginCase kCases[] = {
      {"a margin switches slitting on", 5000, 0, 1, "SlitMargin Slit"},
      {"a margin turns FirstOnly into All", 5000, 2, 1, "SlitMargin Slit"},
      {"a margin keeps All", 5000, 1, 1, "SlitMargin"},
      {"no margin changes nothing else", 0, 2, 2, "SlitMargin"},
  };
  for (const MarginCase& c : kCases) {
    SCOPED_TRACE(c.name);
    // Each row overrides only Slit, so the changed list shows whether the margin rewrote it. With
    // 5000, slit 0 and 2 become 1; with 0, nothing else moves.
    const auto out = runSetter(&setSlitMargin, c.margin, {{{F::Slit, c.slit}}});
    EXPECT_TRUE(holds(out.record, {{F::Slit, c.slitAfter}}));
    EXPECT_EQ(out.record.SlitMargin.value(), c.margin);
    EXPECT_EQ(out.changed, c.changed);
    EXPECT_TRUE(out.balanced);
  }

  // -5000 is 0xFFFFEC78 in 32-bit two's complement, so the byte check shows a signed value stored
  // with its most significant byte first.
  const auto negative = runSetter(&setSlitMargin, std::int32_t{-5000}, {{{F::Slit, 1}}});
  const unsigned char* bytes = negative.record.SlitMargin.bytes();
  EXPECT_EQ((std::vector<unsigned>{bytes[0], bytes[1], bytes[2], bytes[3]}),
            (std::vector<unsigned>{0xFF, 0xFF, 0xEC, 0x78}));
}

}  // namespace
}  // namespace trovix
