/*
 * Tests how the core record becomes the list of title/value pairs. With the default record the
 * list must equal a fixed table of thirty-nine pairs in feature order. Table-driven cases change
 * one field each and derive the expected list from that table. Direct calls to the append helpers
 * check the three kinds of member (choice, number, target paper size) against edited descriptors:
 * a keyword, a title and choice texts decide whether a pair is made. Other tests cover the custom
 * size's text in centimetres or inches, under a decimal-comma locale too, the language fallback,
 * titles repeated in some languages and the table that maps each feature to its kind of member.
 */
#include "dialogext/summary_items.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "settings/default_record.h"
#include "settings/paper.h"

namespace trovix {

// Lets gtest print a pair as ("title", "value") in failure messages. It is found by
// argument-dependent lookup, which is why it sits in trovix and outside the unnamed namespace.
void PrintTo(const SummaryItem& item, std::ostream* os) { *os << "(\"" << item.title << "\", \"" << item.value << "\")"; }

namespace {

SummaryItemList itemsOf(const PdCoreData& record, std::uint32_t language = 0) {
  SummaryItemList items;
  buildSummaryItems(record, items, language);
  return items;
}

// The expected list for the default record in language 0; most cases below are built by editing a
// copy of it.
const SummaryItemList kDefaultItems = {
    {"Imposition", "Off"},
    {"Binding Position", "Left Bind"},
    {"Combination", "Off"},
    {"Paper Size", "Default"},
    {"Output Tray", "Auto"},
    {"Staple", "Off"},
    {"Punch", "Off"},
    {"Printed Side for Top Sheet", "Outside"},
    {"Printed Side for Last Sheet", "Inside"},
    {"Sort/Group", "Sort"},
    {"Fold", "Off"},
    {"Folding Direction", "Inside"},
    {"Fold and Staple", "Off"},
    {"Spine Corner Forming Strength", "Normal"},
    {"Type", "No Setting"},
    {"Weight", "No Setting"},
    {"Color", "No Setting"},
    {"PI Front Cover Tray", "Off"},
    {"Front Cover Tray", "Off"},
    {"Back Cover Tray", "Off"},
    {"PI Back Cover Tray", "Off"},
    {"Cover Print Mode", "Off"},
    {"Cover Tray", "Tray 1"},
    {"Cover Crease", "Off"},
    {"Resolution", "1200 dpi"},
    {"Dot Shape", "Round"},
    {"Screen Frequency", "120 lpi"},
    {"Screen Angle", "45.0°"},
    {"Print Quality", "Normal"},
    {"Image Density Selection", "Standard"},
    {"Smoothing", "Off"},
    {"Fine Line Precision", "Off"},
    {"Object", "Text"},
    {"Image Shift Type", "Off"},
    {"Image Position", "Center"},
    {"Date/Time", "Off"},
    {"Back Pattern", "Cherry Blossoms"},
    {"Preset Stamp", "Copy"},
    {"Print Mode", "Print"},
};

TEST(SummaryItemsTest, DefaultRecordGivesTheThirtyNinePairsInFeatureOrder) {
  EXPECT_EQ(itemsOf(defaultCoreData()), kDefaultItems);
}

TEST(SummaryItemsTest, EmptiesTheListFirst) {
  // The stale pairs must be dropped, not kept ahead of the new list.
  SummaryItemList items = {{"stale", "pair"}, {"Imposition", "Off"}};
  buildSummaryItems(defaultCoreData(), items, 0);
  EXPECT_EQ(items, kDefaultItems);
}

// One field changed from the default record: the pair of `title` takes the
// given value, or is gone; every other pair stays as it was.
struct FieldCase {
  const char* what;
  std::function<void(PdCoreData&)> edit;
  const char* title;
  std::optional<const char*> value;
};

TEST(SummaryItemsTest, SingleFieldCases) {
  const FieldCase cases[] = {
      {"layout booklet", [](PdCoreData& r) { r.Layout = 2; }, "Imposition", "Booklet"},
      {"layout at its choice count", [](PdCoreData& r) { r.Layout = 10; }, "Imposition", std::nullopt},
      {"layout 255", [](PdCoreData& r) { r.Layout = 255; }, "Imposition", std::nullopt},
      {"duplex on: no labelled choice", [](PdCoreData& r) { r.Duplex = 1; }, nullptr, {}},
      {"duplex out of range", [](PdCoreData& r) { r.Duplex = 255; }, nullptr, {}},
      {"orientation: no PPD keyword", [](PdCoreData& r) { r.Orientation = 1; }, nullptr, {}},
      {"target 0", [](PdCoreData& r) { r.TargetPaperSize = 0; }, "Paper Size", "Default"},
      {"target 36", [](PdCoreData& r) { r.TargetPaperSize = 36; }, "Paper Size", "16K"},
      {"target above the custom index", [](PdCoreData& r) { r.TargetPaperSize = 38; }, "Paper Size",
       std::nullopt},
      {"target 255", [](PdCoreData& r) { r.TargetPaperSize = 255; }, "Paper Size", std::nullopt},
      {"a number member without a keyword", [](PdCoreData& r) { r.NumCopies = 7; }, nullptr, {}},
  };
  for (const FieldCase& c : cases) {
    SCOPED_TRACE(c.what);
    PdCoreData record = defaultCoreData();
    c.edit(record);
    SummaryItemList expected;
    for (const SummaryItem& item : kDefaultItems) {
      // Pairs are copied in table order, so the comparison also checks that the list's order is
      // kept.
      if (c.title == nullptr || item.title != c.title) {
        expected.push_back(item);
      } else if (c.value) {
        expected.push_back({item.title, *c.value});
      }
    }
    EXPECT_EQ(itemsOf(record), expected);
  }
}

TEST(SummaryItemsTest, CustomTargetIndexShowsTheCustomSize) {
  PdCoreData record = defaultCoreData();
  record.TargetPaperSize = 37;
  // The width and height are in units of 100000 per centimetre: 2100000 is 21.0 cm, or 8.27 inches
  // at 254000 per inch.
  record.TargetPaperSizeName.assign("Poster");
  record.CustomTargetPaperSizeWidth = 2100000;
  record.CustomTargetPaperSizeHeight = 2970000;
  const SummaryItemList items = itemsOf(record);
  ASSERT_EQ(items.size(), kDefaultItems.size());
  EXPECT_EQ(items[3].title, "Paper Size");
  // The unit follows the process's region.
  EXPECT_EQ(items[3].value, isLetterRegion() ? "Poster (8.27x11.69 inch)" : "Poster (21.0x29.7 cm)");
}

struct CustomCase {
  const char* name;
  std::uint32_t width;
  std::uint32_t height;
  bool inch;
  std::uint32_t language;
  const char* value;
};

// Calls the target appender alone with an explicit unit choice, so a case doesn't depend on the
// region.
std::string customTargetValue(const PdCoreData& record, bool inch, std::uint32_t language) {
  SummaryItemList items;
  const SummaryContext context{items, record, language, inch};
  appendTargetPaperSizeSummaryItem(record.TargetPaperSize, TargetPaperSizeDescriptor, context);
  // A wrong number of pairs shows up as "<n pairs>" instead of failing on the index.
  return items.size() == 1 ? items[0].value : "<" + std::to_string(items.size()) + " pairs>";
}

void checkCustomCases() {
  const CustomCase cases[] = {
      {"Poster", 2100000, 2970000, false, 0, "Poster (21.0x29.7 cm)"},
      {"Poster", 2100000, 2970000, true, 0, "Poster (8.27x11.69 inch)"},
      {"Poster", 2159000, 2794000, false, 0, "Poster (21.6x27.9 cm)"},
      {"Poster", 2159000, 2794000, true, 0, "Poster (8.50x11.00 inch)"},
      {"", 2100000, 2970000, false, 0, " (21.0x29.7 cm)"},
      {"", 2100000, 2970000, true, 2, " (8.27x11.69 Zoll)"},
      {"Plakat", 2100000, 2970000, false, 2, "Plakat (21.0x29.7 cm)"},
      {"big", 0xFFFFFFFFu, 0, false, 0, "big (42949.7x0.0 cm)"},
  };
  for (const CustomCase& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (c.inch ? " inch" : " cm") + " language " + std::to_string(c.language));
    PdCoreData record = defaultCoreData();
    record.TargetPaperSize = 37;
    record.TargetPaperSizeName.assign(c.name);
    record.CustomTargetPaperSizeWidth = c.width;
    record.CustomTargetPaperSizeHeight = c.height;
    EXPECT_EQ(customTargetValue(record, c.inch, c.language), c.value);
  }
}

TEST(SummaryItemsTest, CustomTargetSize) { checkCustomCases(); }

// Switches LC_NUMERIC to a locale that writes a decimal comma: an installed
// one, or else one that localedef builds into a scratch directory; restores
// the previous setting at the end.
class DecimalCommaLocale {
 public:
  DecimalCommaLocale() {
    // Only LC_NUMERIC is saved and changed, so the rest of the process's locale is left alone.
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    saved_ = previous != nullptr ? previous : "C";
    // Installed locales are tried first; scratch building happens only if none of them writes a
    // comma.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
      if (use(name)) return;
    }
    char dir[] = "/tmp/trovix-locale-XXXXXX";
    if (mkdtemp(dir) == nullptr) return;
    scratch_ = dir;
    const std::string command = "localedef -i de_DE -f UTF-8 " + scratch_ + "/de_DE.UTF-8 >/dev/null 2>&1";
    // Only a failure to run the shell is caught here. A failed build shows up when use() finds no
    // such locale.
    if (std::system(command.c_str()) == -1) return;
    // LOCPATH points setlocale at the scratch directory where the locale was built.
    setenv("LOCPATH", scratch_.c_str(), 1);
    use("de_DE.UTF-8");
  }
  ~DecimalCommaLocale() {
    std::setlocale(LC_NUMERIC, saved_.c_str());
    // An empty scratch path means no directory was made, so LOCPATH is left unchanged.
    if (!scratch_.empty()) {
      unsetenv("LOCPATH");
      std::filesystem::remove_all(scratch_);
    }
  }
  bool active() const { return active_; }

 private:
  bool use(const char* name) {
    // Being accepted isn't enough: the locale must really use a comma as its decimal point.
    active_ = std::setlocale(LC_NUMERIC, name) != nullptr && std::strcmp(std::localeconv()->decimal_point, ",") == 0;
    return active_;
  }
  std::string saved_;
  std::string scratch_;
  bool active_ = false;
};

TEST(SummaryItemsTest, CustomTargetSizeKeepsThePointUnderADecimalCommaLocale) {
  DecimalCommaLocale locale;
  if (!locale.active()) GTEST_SKIP() << "no locale with a decimal comma is available";
  // The same expected texts with a point must come out while the process writes decimal commas.
  checkCustomCases();
  // The comma is still in force after formatting, so the formatter didn't leave a different locale
  // behind.
  EXPECT_STREQ(std::localeconv()->decimal_point, ",");  // the caller's locale is back
}

TEST(SummaryItemsTest, NameFieldWithoutTerminatorIsTakenWhole) {
  PdCoreData record = defaultCoreData();
  record.TargetPaperSize = 37;
  // The name buffer is filled to its end with no NUL. All 128 bytes must be used, and nothing read
  // past them.
  std::memset(record.TargetPaperSizeName.data, 'N', sizeof record.TargetPaperSizeName.data);
  record.CustomTargetPaperSizeWidth = 2100000;
  record.CustomTargetPaperSizeHeight = 2970000;
  EXPECT_EQ(customTargetValue(record, false, 0), std::string(128, 'N') + " (21.0x29.7 cm)");
}

TEST(SummaryItemsTest, TargetMemberNeedsATitleButNoKeyword) {
  PdCoreData record = defaultCoreData();
  record.TargetPaperSize = 3;
  EnumFeatureDescriptor descriptor = TargetPaperSizeDescriptor;
  descriptor.ppdKeyword = nullptr;
  SummaryItemList items;
  const SummaryContext context{items, record, 0, false};
  // A null keyword still gives a pair, unlike choice and number members.
  appendTargetPaperSizeSummaryItem(record.TargetPaperSize, descriptor, context);
  EXPECT_EQ(items.size(), 1u);

  items.clear();
  // Without a title label, no pair is made.
  descriptor.labelId = -1;
  appendTargetPaperSizeSummaryItem(record.TargetPaperSize, descriptor, context);
  EXPECT_TRUE(items.empty());

  // A choice without a text still makes a pair; the dialog drops it later.
  descriptor = TargetPaperSizeDescriptor;
  // Choice 3 loses its text. The pair is still made with an empty value, and assembleSummary
  // leaves it out.
  descriptor.choices[3].labelId = -1;
  appendTargetPaperSizeSummaryItem(record.TargetPaperSize, descriptor, context);
  EXPECT_EQ(items, (SummaryItemList{{"Paper Size", ""}}));
}

std::size_t countTitle(const SummaryItemList& items, const std::string& title) {
  std::size_t n = 0;
  for (const SummaryItem& item : items) n += item.title == title ? 1 : 0;
  return n;
}

TEST(SummaryItemsTest, ChineseLanguagesRepeatTitles) {
  const PdCoreData& record = defaultCoreData();
  // Language 6 uses the same text for the staple and stitch titles, so the default list holds that
  // title twice.
  const std::string staple = makeLocalizedText(6, StapleDescriptor.labelId, true).text;
  EXPECT_EQ(staple, makeLocalizedText(6, StitchDescriptor.labelId, true).text);
  EXPECT_EQ(countTitle(itemsOf(record, 6), staple), 2u);

  const SummaryItemList simplified = itemsOf(record, 7);
  // In language 7 the list keeps its thirty-nine pairs; repeated titles are not merged.
  EXPECT_EQ(simplified.size(), kDefaultItems.size());
  EXPECT_EQ(countTitle(simplified, makeLocalizedText(7, StapleDescriptor.labelId, true).text), 2u);
  const std::string coverTray = makeLocalizedText(7, FrontCoverTrayDescriptor.labelId, true).text;
  EXPECT_EQ(coverTray, makeLocalizedText(7, PerfectBindTrayDescriptor.labelId, true).text);
  EXPECT_EQ(countTitle(simplified, coverTray), 2u);
}

TEST(SummaryItemsTest, LanguageAboveEightIsEnglish) {
  for (std::uint32_t language : {9u, 200u, 0xFFFFFFFFu}) {
    SCOPED_TRACE(language);
    EXPECT_EQ(itemsOf(defaultCoreData(), language), kDefaultItems);
  }
  // Language 2 must differ, or the checks above would prove nothing about the fallback.
  EXPECT_NE(itemsOf(defaultCoreData(), 2), kDefaultItems);
}

TEST(SummaryItemsTest, MakeLocalizedText) {
  EXPECT_EQ(makeLocalizedText(0, 608, false).text, "inch");
  // With false as the third argument, the row still has text but comes back marked not valid.
  EXPECT_FALSE(makeLocalizedText(0, 608, false).valid);
  EXPECT_EQ(makeLocalizedText(2, 608, true).text, "Zoll");
  // -1 and 1310 lie outside the table, and row 1309 has no text in language 0 either; all give the
  // empty text.
  for (std::int64_t row : {-1LL, 1310LL, 1309LL}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(makeLocalizedText(0, row, true).text, "");
  }
}

// Number members with descriptors that carry a keyword (the tables give
// none) and a title: each field width and signedness.
constexpr std::int64_t kNumberTitleLabel = 1299;

// Sets one field of a default record, gives a copy of the descriptor a keyword, title and scale,
// and returns what the number appender makes from that field.
template <typename Field, typename Descriptor>
SummaryItemList numberItems(Field PdCoreData::*member, typename Field::value_type value,
                            const Descriptor& base, std::uint32_t scale, const char* keyword = "Key",
                            std::int64_t label = kNumberTitleLabel) {
  PdCoreData record = defaultCoreData();
  record.*member = value;
  Descriptor descriptor = base;
  descriptor.ppdKeyword = keyword;
  descriptor.labelId = label;
  descriptor.storageScale = scale;
  SummaryItemList items;
  const SummaryContext context{items, record, 0, false};
  appendNumberSummaryItem(record.*member, descriptor, context);
  return items;
}

struct NumberCase {
  const char* what;
  SummaryItemList items;
  SummaryItemList expected;
};

TEST(SummaryItemsTest, NumberMembers) {
  const std::string title = makeLocalizedText(0, kNumberTitleLabel, true).text;
  ASSERT_FALSE(title.empty());
  const NumberCase cases[] = {
      {"u16", numberItems(&PdCoreData::NumCopies, 12, NumCopiesDescriptor, 1), {{title, "12"}}},
      {"u16 truncated", numberItems(&PdCoreData::Tab1FontSize, 125, Tab1FontSizeDescriptor, 10),
       {{title, "12"}}},
      {"u16 scale 0", numberItems(&PdCoreData::NumCopies, 65535, NumCopiesDescriptor, 0), {{title, "65535"}}},
      {"i32 negative", numberItems(&PdCoreData::GutterFront, -25000, GutterFrontDescriptor, 10000),
       {{title, "-2"}}},
      {"i32 toward zero", numberItems(&PdCoreData::GutterFront, -7, GutterFrontDescriptor, 2), {{title, "-3"}}},
      {"i32 minimum", numberItems(&PdCoreData::GutterFront, INT32_MIN, GutterFrontDescriptor, 0),
       {{title, "-2147483648"}}},
      {"i32 scale beyond the signed range",
       numberItems(&PdCoreData::GutterFront, -2000000000, GutterFrontDescriptor, 3000000000u), {{title, "0"}}},
      {"u32 unsigned", numberItems(&PdCoreData::JobFormPageCount, 4000000000u, JobFormPageCountDescriptor, 1000),
       {{title, "4000000"}}},
      {"no keyword", numberItems(&PdCoreData::NumCopies, 12, NumCopiesDescriptor, 1, nullptr), {}},
  };
  for (const NumberCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.items, c.expected);
  }
}

TEST(SummaryItemsTest, NumberMemberNeedsATitle) {
  EXPECT_TRUE(numberItems(&PdCoreData::NumCopies, 12, NumCopiesDescriptor, 1, "Key", -1).empty());
}

TEST(SummaryItemsTest, ChoiceMemberNeedsKeywordAndTexts) {
  PdCoreData record = defaultCoreData();
  record.Layout = 2;
  SummaryItemList items;
  const SummaryContext context{items, record, 0, false};
  EnumFeatureDescriptor descriptor = LayoutDescriptor;
  // Layout 2 with the unedited descriptor gives the one pair that the three edits below must each
  // suppress.
  appendChoiceSummaryItem(record.Layout, descriptor, context);
  EXPECT_EQ(items, (SummaryItemList{{"Imposition", "Booklet"}}));

  items.clear();
  descriptor.ppdKeyword = nullptr;
  appendChoiceSummaryItem(record.Layout, descriptor, context);
  descriptor = LayoutDescriptor;
  descriptor.labelId = -1;
  appendChoiceSummaryItem(record.Layout, descriptor, context);
  descriptor = LayoutDescriptor;
  descriptor.choices[2].labelId = -1;
  appendChoiceSummaryItem(record.Layout, descriptor, context);
  // All three calls appended to the same list, so its emptiness shows that none of them made a
  // pair.
  EXPECT_TRUE(items.empty());
}

TEST(SummaryItemsTest, MemberTableFollowsTheFields) {
  const struct {
    FeatureId id;
    SummaryMember member;
  } rows[] = {
      {FeatureId::PageSize, SummaryMember::None},
      {FeatureId::InputSlot, SummaryMember::None},
      {FeatureId::CustomPageSizeWidth, SummaryMember::None},
      {FeatureId::CustomTargetPaperSizeHeight, SummaryMember::None},
      {FeatureId::TargetPaperSize, SummaryMember::TargetPaperSize},
      {FeatureId::Orientation, SummaryMember::Choice},
      {FeatureId::AccountTrack, SummaryMember::Choice},
      {FeatureId::JobForm, SummaryMember::None},
      {FeatureId::InputSlotPaperName, SummaryMember::None},
      {FeatureId::ToneCurve, SummaryMember::None},
      {FeatureId::PageSpecificForms, SummaryMember::None},
      {FeatureId::Zoom, SummaryMember::Number},
      {FeatureId::Gutter, SummaryMember::Number},
      {FeatureId::SetNumberingStartingNumber, SummaryMember::Number},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.id));
    // The table is indexed by the feature's enum value, so its order must follow that of
    // FeatureId.
    EXPECT_EQ(kSummaryMembers[static_cast<std::size_t>(row.id)], row.member);
  }
}

}  // namespace
}  // namespace trovix
