#include <gtest/gtest.h>

#include "settings/default_record.h"
#include "settings/paper.h"

namespace trovix {
namespace {

TEST(PaperFeedClass, ByFeedCapability) {
  struct Case {
    std::uint32_t sizeCode;
    std::uint32_t feedClass;
  };
  const Case kCases[] = {{0, 3}, {2, 5}, {1, 7}, {17, 7}, {36, 1}, {34, 3}, {33, 5}, {99, 7}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.sizeCode);
    PageGeometry g{};
    g.sizeCode = c.sizeCode;
    EXPECT_EQ(paperFeedClass(g), c.feedClass);
  }
}

TEST(BindingEdgeClass, SideOrTopByFeedClassLayoutAndOrientation) {
  struct Case {
    const char* name;
    std::uint8_t pageSize, targetPaper, layout, orientation, binding, staple, nup;
    std::uint32_t expected;
  };
  const Case kCases[] = {
      // A4 (feeds both ways): portrait side, landscape Top.
      {"A4 port, left", 1, 0, 0, 0, 0, 0, 0, 0},
      {"A4 port, right", 1, 0, 0, 0, 1, 0, 0, 1},
      {"A4 port, top: staple left", 1, 0, 0, 0, 2, 1, 0, 0},
      {"A4 port, top: reverse N-up", 1, 0, 0, 0, 2, 0, 2, 1},
      {"A4 land, left", 1, 0, 0, 1, 0, 0, 0, 2},
      {"A4 land, top", 1, 0, 0, 1, 2, 0, 0, 2},
      // A3 (no long-edge feed): the other way round without a layout.
      {"A3 port, left", 0, 0, 0, 0, 0, 0, 0, 2},
      {"A3 land, top: staple right", 0, 0, 0, 1, 2, 2, 0, 1},
      // A4 with a layout prints on A3.
      {"A4 booklet port, left", 1, 0, 2, 0, 0, 0, 0, 0},
      {"A4 booklet land, right", 1, 0, 2, 1, 1, 0, 0, 2},
      // Target A5 (no short-edge feed).
      {"target A5 port", 1, 3, 0, 0, 0, 0, 0, 0},
      {"target A5 land", 1, 3, 0, 1, 1, 0, 0, 2},
      {"target A5 with layout port", 1, 3, 1, 0, 0, 0, 0, 2},
      {"target A5 with layout land", 1, 3, 1, 1, 1, 0, 0, 1},
      // Custom: portrait side, landscape Top.
      {"custom port", 36, 0, 0, 0, 1, 0, 0, 1},
      {"custom land", 36, 0, 0, 1, 0, 0, 0, 2},
      // Orientation out of range, binding out of range.
      {"orientation 2", 1, 0, 0, 2, 0, 0, 0, 3},
      {"binding 5, side suits", 1, 0, 0, 0, 5, 0, 0, 5},
      {"binding 5, top suits", 1, 0, 0, 1, 5, 0, 4, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PdCoreData record = defaultCoreData();
    record.PageSize = c.pageSize;
    record.CustomPageSizeWidth = 2100000u;
    record.CustomPageSizeHeight = 2970000u;
    record.TargetPaperSize = c.targetPaper;
    record.Layout = c.layout;
    record.Orientation = c.orientation;
    record.Binding = c.binding;
    record.Staple = c.staple;
    record.NUpCount = c.nup;
    EXPECT_EQ(bindingEdgeClass(record), c.expected);
  }
}

}  // namespace
}  // namespace trovix
