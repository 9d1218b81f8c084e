#include "settings/paper.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace trovix {
namespace {

TEST(PaperCatalogue, Dimensions) {
  struct Case {
    std::uint32_t code, scale, mode;
    PaperDimensions dims;
  };
  const Case kCases[] = {
      {1, 1000, 0, {210000, 297000}},
      {1, 10000, 0, {2100000, 2970000}},
      {1, 1000, 1, {209903, 297039}},  // from 595 x 842 points
      {1, 1000, 2, {209903, 297039}},
      {1, 1000, 7, {210000, 297000}},  // any other mode reads micrometres
      {1, 10, 0, {2100, 2970}},
      {16, 100, 0, {20638, 33655}},  // 206375 -> 20637.5 rounds half up
      {1, 0, 0, {0, 0}},
      {1, 0, 1, {0, 0}},
      {31, 1000, 1, {222603, 296686}},  // tab rows: 297 mm is 841 points here
      {36, 1000, 0, {0, 0}},
      {36, 1000, 1, {0, 0}},
      {40, 1000, 0, {0, 0}},
      {40, 1000, 1, {0, 0}},
      {0xFFFFFFFFu, 1000, 0, {0, 0}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << "code " << c.code << " scale " << c.scale << " mode " << c.mode);
    const PaperDimensions d = paperDimensionsFor(c.code, c.scale, c.mode);
    EXPECT_EQ(d.width, c.dims.width);
    EXPECT_EQ(d.height, c.dims.height);
  }
}

TEST(PaperCatalogue, CodesIdsAndClasses) {
  EXPECT_EQ(paperIdOf(0), 1u);
  EXPECT_EQ(paperIdOf(35), 36u);
  EXPECT_EQ(paperIdOf(36), 37u);
  EXPECT_EQ(paperIdOf(200), 37u);
  EXPECT_EQ(paperCodeOf(1), 0u);
  EXPECT_EQ(paperCodeOf(36), 35u);
  for (std::uint32_t id : {0u, 37u, 38u, 0xFFFFFFFFu}) EXPECT_EQ(paperCodeOf(id), 36u) << id;

  EXPECT_EQ(paperUnitSystem(1), 2u);
  EXPECT_EQ(paperUnitSystem(17), 1u);
  EXPECT_EQ(paperUnitSystem(19), 0u);
  EXPECT_EQ(paperUnitSystem(36), 0u);
  EXPECT_EQ(paperUnitSystem(1000), 0u);

  EXPECT_EQ(widePaperFor(7), 20u);  // SRA3 -> VNA3W
  EXPECT_EQ(widePaperFor(17), 29u);
  EXPECT_EQ(widePaperFor(25), 25u);
  EXPECT_EQ(widePaperFor(33), 29u);
  EXPECT_EQ(widePaperFor(11), 36u);
  for (std::uint32_t code : {34u, 35u, 36u, 0xFFFFFFFFu})
    EXPECT_EQ(widePaperFor(code), 36u) << code;

  for (std::int32_t code = -1; code <= 37; ++code) {
    SCOPED_TRACE(code);
    EXPECT_EQ(isWidePaperSize(code), code >= 20 && code <= 30);
    EXPECT_EQ(isTabPaperSize(code), code >= 31 && code <= 33);
  }
  EXPECT_EQ(basePaperOfTab(31), 1u);
  EXPECT_EQ(basePaperOfTab(32), 1u);
  EXPECT_EQ(basePaperOfTab(33), 17u);
  EXPECT_EQ(basePaperOfTab(30), 30u);
  EXPECT_EQ(basePaperOfTab(99), 99u);

  for (auto fn : {tab1PaperSizeCode, tab2PaperSizeCode}) {
    EXPECT_EQ(fn(0), 31u);
    EXPECT_EQ(fn(1), 32u);
    EXPECT_EQ(fn(2), 33u);
    EXPECT_EQ(fn(3), 36u);
    EXPECT_EQ(fn(-1), 36u);
  }
}

TEST(PaperCatalogue, JobFilterRegionIsA4) {
  EXPECT_FALSE(isLetterRegion());
  EXPECT_EQ(defaultPaperSize(), 1u);
}

// A record with everything the geometry reads at its neutral value.
struct GeometryRecord {
  std::unique_ptr<PdCoreData> rec = std::make_unique<PdCoreData>();
  GeometryRecord() {
    rec->PageSize = 1;
    rec->Binding = 0;
    rec->Orientation = 0;
    rec->FeedDir = 0;
  }
};

TEST(PageGeometry, CatalogueAndTargetSheets) {
  GeometryRecord r;
  PageGeometry g = pageGeometryOf(*r.rec);
  EXPECT_EQ(g.sizeCode, 1u);
  EXPECT_EQ(g.width, 209903u);
  EXPECT_EQ(g.height, 297039u);
  EXPECT_EQ(g.orientation, 0u);
  EXPECT_EQ(g.feedDirection, 1u);
  EXPECT_EQ(g.sizeSource, 1u);
  EXPECT_STREQ(g.name, "");

  r.rec->TargetPaperSize = 2;  // A4 from the micrometre column
  r.rec->TargetPaperSizeName.assign("A4 target");
  g = pageGeometryOf(*r.rec);
  EXPECT_EQ(g.sizeCode, 1u);
  EXPECT_EQ(g.width, 210000u);
  EXPECT_EQ(g.height, 297000u);
  EXPECT_EQ(g.sizeSource, 2u);
  EXPECT_STREQ(g.name, "A4 target");

  r.rec->TargetPaperSize = 37;
  r.rec->CustomTargetPaperSizeWidth = 1234567;  // 123456.7 um rounds up
  r.rec->CustomTargetPaperSizeHeight = 1000004;
  g = pageGeometryOf(*r.rec);
  EXPECT_EQ(g.sizeCode, 36u);
  EXPECT_EQ(g.width, 123457u);
  EXPECT_EQ(g.height, 100000u);

  r.rec->TargetPaperSize = 60;  // not in the table
  g = pageGeometryOf(*r.rec);
  EXPECT_EQ(g.sizeCode, 36u);
  EXPECT_EQ(g.width, 0u);
  EXPECT_EQ(g.height, 0u);
  EXPECT_EQ(g.sizeSource, 2u);
}

TEST(PageGeometry, LayoutPutsTwoPagesOnOneSheet) {
  GeometryRecord r;
  r.rec->Layout = 1;  // Booklet
  PageGeometry g = pageGeometryOf(*r.rec);
  EXPECT_EQ(g.sizeCode, 0u);  // A3
  EXPECT_EQ(g.width, 297039u);
  EXPECT_EQ(g.height, 419806u);
  EXPECT_EQ(g.orientation, 1u);
  EXPECT_EQ(g.feedDirection, 2u);

  r.rec->PageSize = 0;  // A3 has no double size
  g = pageGeometryOf(*r.rec);
  EXPECT_EQ(g.sizeCode, 36u);
  EXPECT_EQ(g.width, 420158u);   // 1191 pt
  EXPECT_EQ(g.height, 594078u);  // twice 842 pt

  r.rec->Layout = 10;  // out of range counts as no layout
  g = pageGeometryOf(*r.rec);
  EXPECT_EQ(g.sizeCode, 0u);
  EXPECT_EQ(g.orientation, 0u);

  r.rec->PageSize = 50;  // unknown page size passes through
  g = pageGeometryOf(*r.rec);
  EXPECT_EQ(g.sizeCode, 50u);
  EXPECT_EQ(g.width, 0u);
  EXPECT_EQ(g.height, 0u);
  EXPECT_EQ(g.sizeSource, 1u);
}

TEST(PageGeometry, CustomPageSize) {
  GeometryRecord r;
  r.rec->PageSize = 36;
  r.rec->CustomPageSizeWidth = 2100000;
  r.rec->CustomPageSizeHeight = 2970000;
  r.rec->PageSizeName.assign("MyPaper");
  PageGeometry g = pageGeometryOf(*r.rec);
  EXPECT_EQ(g.sizeCode, 36u);
  EXPECT_EQ(g.width, 210000u);
  EXPECT_EQ(g.height, 297000u);
  EXPECT_STREQ(g.name, "MyPaper");

  r.rec->Layout = 2;
  g = pageGeometryOf(*r.rec);
  EXPECT_EQ(g.width, 297000u);
  EXPECT_EQ(g.height, 420000u);
  EXPECT_STREQ(g.name, "");

  // The largest width a record can hold still doubles without wrapping.
  r.rec->CustomPageSizeWidth = 0xFFFFFFFFu;
  g = pageGeometryOf(*r.rec);
  EXPECT_EQ(g.height, 429496730u);
}

TEST(PageGeometry, LongNamesAreCutAtACharacterBoundary) {
  // 126 ASCII bytes then a two-byte character that would cross byte 127.
  std::string name(126, 'x');
  name += "\xC3\xA9 and more";
  PageGeometry g = buildPageGeometry(36, 1, 1, name.c_str(), 0, 0, 0, 0, 0, nullptr, 0, 0, 0, 0);
  EXPECT_EQ(std::string(g.name), std::string(126, 'x'));
  g = buildPageGeometry(1, 0, 0, nullptr, 0, 0, 37, 1, 1, name.c_str(), 0, 0, 0, 0);
  EXPECT_EQ(std::string(g.name), std::string(126, 'x'));
}

// A received record's name fields may lack their terminator until the record
// check has run: each name is read within its own 128 bytes, never into the
// fields behind it (here an invalid UTF-8 byte that would spoil the copy).
TEST(PageGeometry, RecordNamesAreReadWithinTheirFields) {
  std::string full = "a";
  for (int i = 0; i < 63; ++i) full += "\xC3\xA9";
  const std::string expected = full;  // 127 bytes: the most a geometry name holds
  full += "b";                        // 128 bytes, no terminator
  ASSERT_EQ(full.size(), sizeof(DtPageSizeName::data));

  GeometryRecord r;
  r.rec->PageSize = 36;
  r.rec->CustomPageSizeWidth = 1000000u;
  r.rec->CustomPageSizeHeight = 1000000u;
  std::memcpy(r.rec->PageSizeName.data, full.data(), full.size());
  r.rec->Orientation = 0xFF;  // the byte right behind the name
  EXPECT_EQ(std::string(pageGeometryOf(*r.rec).name), expected);

  GeometryRecord t;
  t.rec->TargetPaperSize = 2;
  std::memcpy(t.rec->TargetPaperSizeName.data, full.data(), full.size());
  t.rec->ScaleToFit = 0xFF;
  EXPECT_EQ(std::string(pageGeometryOf(*t.rec).name), expected);

  // No zero byte anywhere behind the target name: nothing is read past the record.
  auto all = std::make_unique<PdCoreData>();
  std::memset(all->bytes(), 'A', kRecordSize);
  EXPECT_EQ(std::string(pageGeometryOf(*all).name), std::string(127, 'A'));
}

TEST(PageGeometry, OrientationAndFeedDirection) {
  struct Case {
    std::uint32_t layout, nup;
    std::int32_t orientation;
    std::uint32_t binding, feedDir;
    std::uint32_t wantOrientation, wantFeed;
  };
  const Case kCases[] = {
      {0, 0, 0, 0, 0, 0, 1},   // portrait, left: long edge
      {0, 0, 1, 0, 0, 1, 2},   // landscape, left: short edge
      {0, 0, 1, 2, 0, 1, 1},   // landscape, top: long edge
      {0, 0, 0, 2, 0, 0, 2},   // portrait, top: short edge
      {0, 1, 0, 0, 0, 1, 2},   // 2-up turns the sheet
      {0, 3, 0, 0, 0, 0, 1},   // 4-up does not
      {0, 8, 1, 0, 0, 0, 1},   // 8Reverse turns
      {0, 13, 0, 0, 0, 2, 1},  // N-up above 12: undetermined
      {0, 0, 2, 2, 0, 2, 1},   // stored orientation 2: undetermined
      {0, 0, -1, 0, 0, 2, 1},  // negative orientation: undetermined
      {3, 1, 0, 0, 0, 1, 2},   // a layout inverts once, N-up not again
      {0, 0, 1, 0, 1, 1, 1},   // a stored feed direction is kept
      {0, 0, 0, 0, 2, 0, 2},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << "layout " << c.layout << " nup " << c.nup << " orient "
                                    << c.orientation << " binding " << c.binding);
    const PageGeometry g = buildPageGeometry(1, 0, 0, nullptr, 0, c.feedDir, 0, 0, 0, nullptr,
                                             c.layout, c.nup, c.orientation, c.binding);
    EXPECT_EQ(g.orientation, c.wantOrientation);
    EXPECT_EQ(g.feedDirection, c.wantFeed);
  }
}

TEST(PageGeometry, EffectiveOrientation) {
  EXPECT_EQ(effectiveOrientation(0, 0, 0), 0);
  EXPECT_EQ(effectiveOrientation(0, 0, 1), 1);
  EXPECT_EQ(effectiveOrientation(1, 0, 0), 1);
  EXPECT_EQ(effectiveOrientation(1, 0, 1), 0);
  EXPECT_EQ(effectiveOrientation(0, 2, 0), 1);
  EXPECT_EQ(effectiveOrientation(0, 9, 1), 1);
  EXPECT_EQ(effectiveOrientation(0, 5, 7), 0);   // inverting anything but 0 gives 0
  EXPECT_EQ(effectiveOrientation(-1, 0, 0), 1);  // any layout but None
}

TEST(PageGeometry, BindingPosition) {
  struct Case {
    std::uint8_t binding, staple, nup;
    std::uint32_t want;
  };
  const Case kCases[] = {
      {0, 2, 2, 2}, {1, 1, 0, 2},                 // side bindings propose Top
      {2, 1, 2, 0}, {2, 2, 0, 1},                 // staple side decides
      {2, 0, 2, 1}, {2, 0, 12, 1}, {2, 0, 1, 0},  // reverse N-up orders bind right
      {2, 3, 4, 1}, {2, 0, 0, 0},  {2, 0, 13, 0}, {9, 0, 6, 1},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << int(c.binding) << "/" << int(c.staple) << "/" << int(c.nup));
    GeometryRecord r;
    r.rec->Binding = c.binding;
    r.rec->Staple = c.staple;
    r.rec->NUpCount = c.nup;
    EXPECT_EQ(bindingPosition(*r.rec), c.want);
  }
}

TEST(PaperCatalogue, FullBleedRelation) {
  struct Case {
    std::uint32_t code;
    std::int32_t target, mode, want;
  };
  const Case kCases[] = {
      {21, 2, 1, 1},  {21, 2, 0, 2},  {21, 2, 5, 0},  // wide page, ordinary target: by mode
      {7, 0, 0, 2},   {7, 0, 1, 2},                   // SRA3 without target
      {1, 0, 1, 0},   {1, 0, 0, 0},                   // A4 without target
      {31, 0, 0, 1},  {36, 0, 0, 1},  {25, 0, 0, 2},  // tab, custom, wide without target
      {1, 8, 0, 2},   {1, 37, 0, 1},                  // SRA3 and custom targets
      {1, 22, 0, 1},  {21, 22, 0, 2},                 // wide target
      {33, 22, 0, 1}, {36, 30, 1, 1},                 // wide target, tab or custom page
      {1, 32, 0, 1},  {21, 34, 1, 1},                 // tab target
      {1, 2, 1, 0},   {1, 99, 1, 0},                  // ordinary or unknown target
      {21, 99, 1, 1}, {21, -3, 0, 2},                 // unknown target, wide page
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.code << "/" << c.target << "/" << c.mode);
    EXPECT_EQ(fullBleedRelation(c.code, c.target, c.mode), c.want);
  }
}

}  // namespace
}  // namespace trovix
