/*
 * Checks how the panel turns the dialog's page format and print settings into its platform data,
 * and the paper lookups beneath that. A paper is matched to a size code by PPD name, by title or
 * by its point dimensions within a small tolerance. Whatever matches nothing, or is flagged
 * custom, gets code 36 with its own name and size. Dimensions go from points to micrometres and
 * are then scaled by ten for the record, so A4's 210 mm becomes 2100000. The data form lays out
 * the name, the code, height, width, orientation and input slot in that order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "dialogext/paper_lookup.h"
#include "dialogext/string_table.h"
#include "settings/descriptors.h"
#include "settings/paper.h"
#include "tests/dialogext/panel_harness.h"

namespace trovix {
namespace {

using platform::PropValue;
using testing::PanelHarness;
using testing::paper;

struct Expected {
  std::uint8_t pageSize;
  std::string name;
  std::uint32_t width;
  std::uint32_t height;
};

Expected read(const PdPlatformData& setup) {
  return {setup.PageSize.value(), setup.PageSizeName.c_str(), setup.CustomPageSizeWidth.value(),
          setup.CustomPageSizeHeight.value()};
}

TEST(PageSetupTest, PapersOfThePageFormat) {
  // The title of Letter in language 1, which must differ from language 0 for the Japanese case to
  // show anything.
  const std::string letterJa = pageSizeTitle(kSizeLetter, 1);
  ASSERT_NE(letterJa, pageSizeTitle(kSizeLetter, 0));
  const std::string longName(200, 'x');
  const std::string cutUtf8 = std::string(126, 'y') + "\xC3\xA9";  // 128 bytes, "é" at the end

  struct Case {
    const char* name;
    const char* ppd;
    std::optional<platform::Paper> paper;
    PropValue customFlag;
    Expected expected;
  };
  // A matched paper takes the table's size, so A4 is 2100000, while custom and unmatched papers
  // take their own, rounded from points: 595.3 pt is 210009 µm, hence 2100090, and 100 pt is 35278
  // µm, hence 352780. 595.001 pt still matches A4 but 595.003 pt does not, and a rotated A4
  // matches nothing because width and height are not swapped.
  const Case cases[] = {
      {"A4 from the PPD, sized from the table", "trovix4410.ppd", paper("A4", "A4", 595, 842), {},
       {1, "A4", 2100000, 2970000}},
      {"custom with Letter's size stays custom", "trovix4410.ppd",
       paper("Poster", nullptr, 612, 792), PropValue::boolean(true), {36, "Poster", 2159000, 2794000}},
      {"custom from rounded points", "trovix4410.ppd", paper("P", nullptr, 595.3, 841.9),
       PropValue::boolean(true), {36, "P", 2100090, 2970040}},
      {"custom flag false", "trovix4410.ppd", paper("A4", "A4", 595, 842), PropValue::boolean(false),
       {1, "A4", 2100000, 2970000}},
      {"custom flag not a boolean", "trovix4410.ppd", paper("A4", "A4", 595, 842),
       PropValue::text("true"), {1, "A4", 2100000, 2970000}},
      {"within the tolerance", "trovix4410.ppd", paper("A4", "A4", 595.001, 842), {},
       {1, "A4", 2100000, 2970000}},
      {"beyond the tolerance", "trovix4410.ppd", paper("A4", "A4", 595.003, 842), {},
       {36, "", 2099040, 2970390}},
      {"rotated A4", "trovix4410.ppd", paper("A4", "A4", 842, 595), {}, {36, "", 2970390, 2099030}},
      {"no PPD paper name", "trovix4410.ppd", paper(nullptr, nullptr, 595, 842), {},
       {1, "A4", 2100000, 2970000}},
      {"PPD name compared with case", "trovix4410.ppd", paper("a4", "a4", 595, 842), {},
       {1, "A4", 2100000, 2970000}},
      {"Japanese PPD names in Japanese", "trovix4410-ja.ppd", paper("Letter", "Letter", 612, 792), {},
       {17, letterJa, 2159000, 2794000}},
      {"no paper: the default paper", "trovix4410.ppd", std::nullopt, {}, {1, "A4", 2100000, 2970000}},
      {"long custom name", "trovix4410.ppd", paper(longName.c_str(), nullptr, 100, 100),
       PropValue::boolean(true), {36, std::string(127, 'x'), 352780, 352780}},
      {"custom name cut before a character", "trovix4410.ppd", paper(cutUtf8.c_str(), nullptr, 100, 100),
       PropValue::boolean(true), {36, std::string(126, 'y'), 352780, 352780}},
      {"unnamed custom paper", "trovix4410.ppd", paper(nullptr, nullptr, 100, 100),
       PropValue::boolean(true), {36, "", 352780, 352780}},
  };
  // Each case gets a fresh panel on its own PPD. A boolean true custom flag gives code 36 even for
  // Letter's size, while false or the text "true" counts as no flag. Names are cut to 127 bytes,
  // and where that would split a UTF-8 character, as with 126 y's followed by é, the cut falls
  // before that character.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PanelHarness h(c.ppd);
    ASSERT_TRUE(h.create());
    h.callback.format.paperValue = c.paper;
    if (!c.customFlag.isNone()) testing::setCustomFlag(h.callback.format, c.customFlag);
    PdPlatformData setup;
    h.panel->getPlatformData(&setup);
    const Expected got = read(setup);
    EXPECT_EQ(got.pageSize, c.expected.pageSize);
    EXPECT_EQ(got.name, c.expected.name);
    EXPECT_EQ(got.width, c.expected.width);
    EXPECT_EQ(got.height, c.expected.height);
  }
}

TEST(PageSetupTest, NoPageFormatGivesTheDefaultPaper) {
  PanelHarness h;
  ASSERT_TRUE(h.create());
  // Without a page format no paper is read, so the default paper's code, name and size come out,
  // with orientation 0.
  h.callback.hasPageFormat = false;
  PdPlatformData setup;
  h.panel->getPlatformData(&setup);
  EXPECT_EQ(setup.PageSize.value(), defaultPaperSize());
  EXPECT_STREQ(setup.PageSizeName.c_str(), "A4");
  EXPECT_EQ(setup.CustomPageSizeWidth.value(), 2100000u);
  EXPECT_EQ(setup.Orientation.value(), 0);
}

TEST(PageSetupTest, DataFormHasHeightBeforeWidth) {
  PanelHarness h;
  ASSERT_TRUE(h.create());
  h.callback.format.paperValue = paper("Banner", nullptr, 72, 144);  // 25.4 x 50.8 mm
  testing::setCustomFlag(h.callback.format, PropValue::boolean(true));
  // Orientation value 2 maps to 1 in the form, as getOrientation shows below.
  h.callback.format.orientationValue = 2;
  h.callback.settings.set("InputSlot", PropValue::text("Tray5"));
  const std::vector<std::uint8_t> form = h.panel->getPlatformData();
  // 128 name bytes, then the code, height and width (four bytes each), orientation and input slot:
  // 128 + 1 + 8 + 2 = 139.
  ASSERT_EQ(form.size(), 139u);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(form.data())), "Banner");
  // The name field is zero-filled after the name, not only terminated.
  for (std::size_t i = 6; i < 128; ++i) ASSERT_EQ(form[i], 0) << i;
  EXPECT_EQ(form[128], 36);
  // 508000 = 0x0007C060, 254000 = 0x0003E030
  EXPECT_EQ(std::vector<std::uint8_t>(form.begin() + 129, form.begin() + 137),
            (std::vector<std::uint8_t>{0x00, 0x07, 0xC0, 0x60, 0x00, 0x03, 0xE0, 0x30}));
  EXPECT_EQ(form[137], 1);
  EXPECT_EQ(form[138], 5);
}

TEST(PageSetupTest, InputSlotOfThePrintSettings) {
  struct Case {
    PropValue value;
    int slot;
  };
  const Case cases[] = {
      {PropValue(), 0},           {PropValue::integer(1), 0},     {PropValue::text("Auto"), 13},
      {PropValue::text("Tray1"), 1}, {PropValue::text("Tray11"), 11}, {PropValue::text("RollFeeder"), 12},
      {PropValue::text("tray1"), 13}, {PropValue::text(""), 13},
  };
  // No value and a non-text value give 0. A text that names no slot, including a wrong case and
  // the empty text, gives 13 like Auto. Without print settings the answer is 0.
  PanelHarness h;
  ASSERT_TRUE(h.create());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.slot);
    h.callback.settings.set("InputSlot", c.value);
    EXPECT_EQ(h.panel->getInputSlot(), c.slot);
  }
  h.callback.hasPrintSettings = false;
  EXPECT_EQ(h.panel->getInputSlot(), 0);
}

TEST(PageSetupTest, OrientationOfThePageFormat) {
  struct Case {
    std::optional<std::int32_t> value;
    int orientation;
  };
  // Only values 2 and 4 give 1; no value and every other value shown give 0.
  const Case cases[] = {{std::nullopt, 0}, {1, 0}, {2, 1}, {3, 0}, {4, 1}, {5, 0}};
  PanelHarness h;
  ASSERT_TRUE(h.create());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value.value_or(-1));
    h.callback.format.orientationValue = c.value;
    EXPECT_EQ(h.panel->getOrientation(), c.orientation);
  }
}

TEST(PaperLookupTest, ByDimensions) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double w;
    double h;
    std::uint32_t code;
  };
  // 595 + kPaperMatchTolerancePt still matches, so the bound is inclusive, while NaN, zero,
  // negative and rotated sizes all fall to 36. Each size is tried with no title and with a title
  // that matches nothing, and both must give the same code.
  const Case cases[] = {
      {595, 842, 1},       {612, 792, 17},   {595 + kPaperMatchTolerancePt, 842, 1},
      {595.003, 842, 36},  {842, 595, 36},   {nan, 842, 36},
      {595, nan, 36},      {0, 0, 36},       {-595, -842, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_EQ(paperCodeByDimensions(nullptr, c.w, c.h), c.code);
    EXPECT_EQ(paperCodeByDimensions(U"Nothing like it", c.w, c.h), c.code);
  }
  // Every row is found by its own size.
  for (const PaperSizeRow& row : kPaperSizes) {
    EXPECT_EQ(paperCodeByDimensions(nullptr, row.widthPt, row.heightPt), row.sizeCode);
  }
}

TEST(PaperLookupTest, ByTitle) {
  // Candidates are tried in order: a null or empty title takes the first, 17; A4's title picks 1;
  // an unknown title, or no candidates at all, gives 36.
  const std::vector<std::uint32_t> candidates{17, 1};
  EXPECT_EQ(paperCodeByTitle(U"A4", {}, kAnyLanguage), 36u);
  EXPECT_EQ(paperCodeByTitle(nullptr, candidates, kAnyLanguage), 17u);
  EXPECT_EQ(paperCodeByTitle(U"", candidates, 0), 17u);
  EXPECT_EQ(paperCodeByTitle(U"A4", candidates, kAnyLanguage), 1u);
  EXPECT_EQ(paperCodeByTitle(U"Unknown", candidates, kAnyLanguage), 36u);
  // A title of another language: only the any-language search finds it.
  const std::u32string japanese = localizedString(1, PageSizeDescriptor.choices[17].labelId);
  EXPECT_EQ(paperCodeByTitle(japanese.c_str(), candidates, kAnyLanguage), 17u);
  // Language 0 misses the language-1 title, so the lookup falls through to 36 instead of taking
  // the first candidate.
  EXPECT_EQ(paperCodeByTitle(japanese.c_str(), candidates, 0), 36u);
  EXPECT_EQ(paperCodeByTitle(japanese.c_str(), candidates, 1), 17u);
  // Codes that are no page size are passed over.
  EXPECT_EQ(paperCodeByTitle(U"A4", {36, 99, 1}, kAnyLanguage), 1u);
}

TEST(PaperLookupTest, PointsToMicrometres) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double points;
    std::uint32_t micrometres;
  };
  // Each point is 25400/72 µm, rounded to the nearest micrometre, so 72 pt is 25400 µm. Negative
  // and NaN values give 0, while infinite and too large values saturate at the 32-bit maximum.
  const Case cases[] = {
      {0, 0},
      {72, 25400},
      {595.3, 210009},
      {0.5 * 72 / 25400, 1},  // exactly half a micrometre rounds up
      {-1, 0},
      {std::numeric_limits<double>::quiet_NaN(), 0},
      {inf, 0xFFFFFFFFu},
      {1e12, 0xFFFFFFFFu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.points);
    EXPECT_EQ(pointsToMicrometres(c.points), c.micrometres);
  }
  // 4000000000 scaled by ten exceeds 32 bits and saturates, while 210009 becomes 2100090.
  EXPECT_EQ(rescaleSaturating(4000000000u, 1000, 10000), 0xFFFFFFFFu);
  EXPECT_EQ(rescaleSaturating(210009, 1000, 10000), 2100090u);
}

TEST(PaperLookupTest, PaperDimensionsIsEmpty) {
  EXPECT_TRUE(PaperDimensions().isEmpty());
  EXPECT_TRUE(PaperDimensions(1, 0).isEmpty());
  EXPECT_TRUE(PaperDimensions(0, 1).isEmpty());
  EXPECT_FALSE(PaperDimensions(1, 1).isEmpty());
}

}  // namespace
}  // namespace trovix
