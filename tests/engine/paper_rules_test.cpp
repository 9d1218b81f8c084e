/*
 * Checks the paper rule tables behind isPaperSizeAllowed and paperRulesFor. geometry builds a
 * PageGeometry from a size code, a feed direction and an optional width and height. Device wraps
 * an optional DeviceConfiguration whose bytes are set by index, so a row can pass either nullptr
 * or a configuration with chosen bytes. The large table walks rule kinds 0 to 34 with and without
 * devices. The smaller tests cover an undetermined feed, custom size rows, and kinds that share or
 * lack a table.
 */
#include "engine/paper_rules.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

namespace trovix {
namespace {

// Size codes of the papers used below.
enum : std::uint32_t {
  // Codes left out of the list are codes no row uses.
  kA3 = 0, kA4 = 1, kA5 = 2, kB4 = 3, kISOB4 = 5, kISOB5 = 6, kSRA3 = 7, kTabloidExtra = 9,
  kStatement = 18, kLetter = 17, kPostcard = 19, kVNA4W = 21, kVNISOB5W = 26, kVNA4Tab1 = 31,
  kVNA4Tab2 = 32, kVNLetterTab = 33, k8K = 34, k16K = 35, kCustom = 36
};
// Feed direction values; the tests below also pass 0 as a feed not yet determined.
constexpr std::uint32_t kLong = 1;
constexpr std::uint32_t kShort = 2;

// Width and height default to 210000 by 297000, and sizeSource is fixed at 1, which no test
// varies.
PageGeometry geometry(std::uint32_t sizeCode, std::uint32_t feed, std::uint32_t width = 210000,
                      std::uint32_t height = 297000) {
  PageGeometry g{};
  g.sizeCode = sizeCode;
  g.width = width;
  g.height = height;
  g.feedDirection = feed;
  g.sizeSource = 1;
  return g;
}

using Bytes = std::initializer_list<std::pair<int, std::uint8_t>>;

struct Device {
  bool present;
  DeviceConfiguration configuration;
  // get gives nullptr when no device is present, the same nullptr the later tests pass directly.
  const DeviceConfiguration* get() const { return present ? &configuration : nullptr; }
};
Device none() { return {false, {}}; }
// Each pair is a byte index and its value, and bytes not listed stay zero. The index is used as
// given, so it must lie within bytes.
Device with(Bytes bytes) {
  Device d{true, {}};
  for (const auto& [index, value] : bytes) d.configuration.bytes[static_cast<std::size_t>(index)] = value;
  return d;
}

TEST(PaperRulesTest, EveryKindWithItsDeviceVariants) {
  struct Case {
    PaperRuleKind kind;
    Device device;
    std::uint32_t sizeCode;
    std::uint32_t feed;
    bool allowed;
  };
  // Device bytes change answers. For kind 1, byte 1 at 1 refuses postcards in both feeds, and byte
  // 9 at 4 refuses Statement. For kind 4, byte 10 at 2 allows ISO B5, which byte 10 at 1 or no
  // device refuses. For kind 9, bytes 2 and 8 pick the table: byte 2 wins when both are set, and
  // with neither, A3 long and custom both pass. Kinds 0 and 34 allow everything, even with a
  // device.
  const Case kCases[] = {
      // Offset: only with a device.
      {1, none(), kPostcard, kLong, true},
      {1, with({{1, 1}}), kPostcard, kLong, false},
      {1, with({{1, 1}}), kPostcard, kShort, false},
      {1, with({{1, 1}}), kStatement, kLong, true},
      {1, with({{9, 4}}), kStatement, kLong, false},
      {1, with({{9, 4}}), kVNA4Tab2, kShort, false},
      {1, with({{9, 4}}), kA4, kLong, true},
      {1, with({{9, 7}}), kPostcard, kLong, true},
      {2, none(), kISOB4, kShort, false},
      {2, none(), kVNLetterTab, kShort, false},
      {2, none(), k8K, kLong, true},
      {2, none(), kA4, kLong, true},
      // Multi letter fold: A4 and Letter only.
      {3, none(), kA4, kLong, true},
      {3, none(), kLetter, kShort, true},
      {3, none(), kA3, kShort, false},
      {3, none(), k16K, kShort, false},
      {3, none(), kCustom, kLong, false},
      // Multi centre fold and stitch: the saddle stitcher 2 allows the ISO B5 sizes.
      {4, none(), kISOB5, kLong, false},
      {4, none(), kVNISOB5W, kLong, false},
      {4, with({{10, 1}}), kISOB5, kLong, false},
      {4, with({{10, 2}}), kISOB5, kLong, true},
      {4, with({{10, 2}}), kVNISOB5W, kLong, true},
      {4, with({{10, 2}}), kA5, kLong, false},
      {6, none(), kVNISOB5W, kShort, false},
      {6, with({{10, 2}}), kVNISOB5W, kShort, true},
      {5, none(), kISOB5, kLong, false},
      {5, none(), kVNISOB5W, kLong, true},
      {5, with({{10, 2}}), kISOB5, kLong, true},
      {7, none(), kPostcard, kShort, false},
      {7, none(), kA3, kLong, true},
      // Two staples: by feed direction.
      {8, none(), kA3, kLong, false},
      {8, none(), kA3, kShort, true},
      {8, none(), kA4, kLong, true},
      {8, none(), kA4, kShort, true},
      {8, none(), kLetter, kLong, true},
      {8, none(), kPostcard, kShort, false},
      {8, none(), kA5, kShort, false},
      {8, none(), kA5, kLong, true},
      // Punching: the punch kit before the multi folder; nothing without either.
      {9, none(), kA3, kLong, true},
      {9, none(), kCustom, kLong, true},
      {9, with({{2, 1}}), kA3, kLong, false},
      {9, with({{2, 1}}), kA3, kShort, true},
      {9, with({{2, 4}, {8, 1}}), kVNLetterTab, kLong, false},
      {9, with({{2, 1}}), kCustom, kLong, false},
      {9, with({{8, 1}}), kVNLetterTab, kLong, true},
      {9, with({{8, 1}}), kVNLetterTab, kShort, false},
      {9, with({{8, 2}}), kTabloidExtra, kLong, false},
      {9, with({{8, 2}}), kTabloidExtra, kShort, true},
      {9, with({{2, 5}, {8, 3}}), kA3, kLong, true},
      {10, none(), kB4, kShort, false},
      {10, none(), kA4, kShort, true},
      {11, none(), kA4, kShort, true},
      {11, with({{2, 2}}), kA4, kShort, false},
      {11, with({{2, 2}}), kA4, kLong, true},
      {11, with({{8, 2}}), kVNA4Tab1, kShort, false},
      {11, with({{8, 2}}), kVNA4Tab1, kLong, true},
      {11, with({{8, 2}}), kTabloidExtra, kLong, false},
      {12, with({{2, 3}}), kLetter, kShort, false},
      {12, with({{2, 3}}), kTabloidExtra, kShort, false},
      // GBC punch: A4, Letter, and the tab sizes fed long edge first.
      {13, none(), kA4, kShort, true},
      {13, none(), kVNA4Tab1, kLong, true},
      {13, none(), kVNA4Tab1, kShort, false},
      {13, none(), kA3, kLong, false},
      {13, none(), kCustom, kShort, false},
      // Feed capability, like any other table when asked.
      {14, none(), kA3, kLong, false},
      {14, none(), kA3, kShort, true},
      {14, none(), kCustom, kLong, true},
      // Print position: the wide sizes and every custom size.
      {15, none(), kVNA4W, kLong, true},
      {15, none(), kCustom, kLong, true},
      {15, none(), kA4, kLong, false},
      {15, none(), k16K, kShort, false},
      // Ring binding faces: kinds 16 and 19 share a table, 17 and 18 another.
      {16, none(), kA4, kShort, false},
      {16, none(), kA4, kLong, true},
      {16, none(), kVNA4Tab1, kLong, false},
      {19, none(), kVNA4Tab1, kLong, false},
      {17, none(), kVNA4Tab1, kLong, true},
      {17, none(), kVNA4Tab1, kShort, false},
      {17, none(), kVNA4Tab2, kLong, false},
      {18, none(), kVNLetterTab, kLong, true},
      {18, none(), kCustom, kLong, false},
      {20, none(), k16K, kLong, false},
      {21, none(), kA4, kLong, true},
      {22, none(), kSRA3, kLong, false},
      {23, none(), kVNA4W, kShort, false},
      {24, none(), kA3, kShort, true},
      {25, none(), kA3, kLong, false},
      {25, none(), kA3, kShort, true},
      {25, none(), kVNA4W, kShort, false},
      {25, none(), kVNA4W, kLong, true},
      {25, none(), kA4, kShort, true},
      // Stacker main bins.
      {26, none(), kStatement, kLong, true},
      {26, with({{9, 2}}), kVNA4Tab2, kLong, false},
      {26, with({{9, 5}}), kVNA4Tab2, kLong, true},
      {26, with({{9, 5}}), kStatement, kLong, false},
      {27, none(), kPostcard, kLong, false},
      {28, none(), kA5, kLong, false},
      {29, none(), kVNLetterTab, kShort, false},
      {29, none(), kA4, kShort, true},
      {30, none(), kA3, kLong, true},
      {30, none(), kA4, kLong, false},
      {30, none(), kCustom, kLong, true},
      {31, none(), kSRA3, kLong, true},
      {31, none(), kA4, kLong, false},
      // Paper sources Auto and roll feeder.
      {32, none(), kCustom, kLong, false},
      {32, none(), kPostcard, kLong, true},
      {33, none(), kVNA4W, kLong, false},
      {33, none(), k8K, kLong, true},
      // Kinds without a rule.
      {0, none(), kCustom, kLong, true},
      {34, with({{2, 1}}), kPostcard, kLong, true},
  };
  for (const Case& c : kCases) {
    // The table has no row names, so the trace prints kind, size, feed and whether a device was
    // given.
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " size " << c.sizeCode << " feed "
                                    << c.feed << (c.device.present ? " device" : ""));
    // Every row uses the default width and height, so custom rows here turn on the size code
    // alone.
    EXPECT_EQ(isPaperSizeAllowed(geometry(c.sizeCode, c.feed), c.kind, c.device.get()), c.allowed);
  }
}

TEST(PaperRulesTest, FeedDirectionNotDeterminedPassesEveryOneWayRow) {
  // Kind 8 refuses A3 only when it is fed long, so an undetermined feed lets it pass. Postcard,
  // refused when fed short, is still refused.
  EXPECT_TRUE(isPaperSizeAllowed(geometry(kA3, 0), 8, nullptr));
  EXPECT_FALSE(isPaperSizeAllowed(geometry(kPostcard, 0), 8, nullptr));
}

TEST(PaperRulesTest, CustomSizeRowsRefuseEverySizeAndAZeroSide) {
  // Kind 32 refuses the custom code in every feed, whether or not a side is zero. Kind 3 refuses
  // it with a zero height as well.
  for (std::uint32_t feed : {0u, kLong, kShort}) {
    SCOPED_TRACE(feed);
    EXPECT_FALSE(isPaperSizeAllowed(geometry(kCustom, feed), 32, nullptr));
    EXPECT_FALSE(isPaperSizeAllowed(geometry(kCustom, feed, 0, 297000), 32, nullptr));
    EXPECT_FALSE(isPaperSizeAllowed(geometry(kCustom, feed, 210000, 0), 3, nullptr));
  }
  // A table without a custom row allows every custom size, even one of zero width.
  EXPECT_TRUE(isPaperSizeAllowed(geometry(kCustom, kLong, 0, 0), 2, nullptr));
}

TEST(PaperRulesTest, TablesEndWithATerminatorAndKindsOutsideTheRangeAreEmpty) {
  // Kinds outside the range still get a table whose first entry is the terminator with paperId 0.
  // A caller can therefore walk the result without a null check.
  for (PaperRuleKind kind : {0u, 34u, 1000u}) {
    ASSERT_NE(paperRulesFor(nullptr, kind), nullptr);
    EXPECT_EQ(paperRulesFor(nullptr, kind)->paperId, 0u);
  }
  // Shared kinds must return the same pointer, not equal copies, so editing one table changes both
  // kinds.
  EXPECT_EQ(paperRulesFor(nullptr, 18), paperRulesFor(nullptr, 17));
  EXPECT_EQ(paperRulesFor(nullptr, 19), paperRulesFor(nullptr, 16));
  EXPECT_EQ(paperRulesFor(nullptr, 24), paperRulesFor(nullptr, 20));
  EXPECT_EQ(paperRulesFor(nullptr, 29), paperRulesFor(nullptr, 28));
  EXPECT_EQ(paperRulesFor(nullptr, 6), paperRulesFor(nullptr, 4));
}

}  // namespace
}  // namespace trovix
