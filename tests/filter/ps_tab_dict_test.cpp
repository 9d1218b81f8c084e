/*
 * Checks buildTabDictionaryCode, which writes a TarvoTABdict PostScript dictionary for the tab
 * sheets among a record's page exceptions, along with three helpers it relies on. The block opens
 * the dictionary if it is missing. It then writes per-stock arrays, with one element for tab stock
 * 1 and one for stock 2, followed by per-sheet arrays with one element per tab-sheet entry in list
 * order, and closes with end. Tests build records through tabRecord and setPageExceptions and
 * compare whole lines taken with lineOf. Tab texts are written as hex strings, one per line of
 * text.
 */
#include "filter/ps_tab_dict.h"

#include <gtest/gtest.h>

#include "ps_test_support.h"

namespace trovix {
namespace {

using test::crlfLines;
using test::defaultRecord;
using test::ExceptionEntry;
using test::setPageExceptions;

// Page-exception kind value that marks an entry as a tab sheet; entries of other kinds give no tab
// dictionary.
constexpr std::uint8_t kTab = 5;

const std::string kOpen =
    "\r\nuserdict /TarvoTABdict known not { userdict /TarvoTABdict 100 dict put } if TarvoTABdict "
    "begin\r\n";

// Builds a one-page tab-sheet entry. Stock 0 selects tab stock 1, and tabNumber counts from 1 but
// is written as a zero-based position.
ExceptionEntry tabSheet(std::uint16_t page, std::string text, std::uint8_t stock = 0,
                        std::uint8_t tabNumber = 1) {
  ExceptionEntry e;
  e.kind = kTab;
  e.pages = {{page, page}};
  e.stock = stock;
  e.tabNumber = tabNumber;
  e.tabText = std::move(text);
  return e;
}

// A record whose page exceptions apply and may hold tab sheets.
PdCoreData tabRecord(const std::vector<ExceptionEntry>& entries) {
  PdCoreData record = defaultRecord();
  record.Collate = 0;
  record.Fold = 0;
  record.Layout = 0;
  record.NUpCount = 0;
  record.TabImageShift = 0;
  setPageExceptions(record, entries);
  return record;
}

// The element list of one of the per-sheet lines.
std::string lineOf(const std::string& text, const std::string& key) {
  // Matching "/key [ " including the bracket keeps TABsets from matching TABsets_width and the
  // other TABsets_ keys.
  const std::size_t at = text.find("/" + key + " [ ");
  if (at == std::string::npos) return "(missing)";
  // If no CR LF follows, find returns npos and substr takes the rest of the text.
  return text.substr(at, text.find("\r\n", at) - at);
}

TEST(TabDictionary, DefaultStocksWithOneTabSheetExactText) {
  const PdCoreData record = tabRecord({tabSheet(3, "Intro")});
  // Both stocks come from the default record and give equal elements. The single sheet on page 3
  // with tab number 1 gives position 0 and set 0, and its text "Intro" becomes one hex string.
  EXPECT_EQ(buildTabDictionaryCode(record, 0),
            kOpen + crlfLines({"/TABsets_pagesize [ /VNA4Tab1 /VNA4Tab1 ] def",
                               "/TABsets_width [ 36.0000 36.0000 ] def",
                               "/TABsets_tabs [ 5 5 ] def",
                               "/TABsets_topspace [ 96.3780 96.3780 ] def",
                               "/TABsets_bottomspace [ 96.3780 96.3780 ] def",
                               "/TABsets_height [ 114.2362 114.2362 ] def",
                               "/TABsets_orient [ -90 -90 ] def",
                               "/TABsets_direct [ (LR) (LR) ] def",
                               "/TABsets_pos [ (Center) (Center) ] def",
                               "/TABsets_textpos [ 0.0000 0.0000 ] def",
                               "/TABsets_fontsize [ 12.0000 12.0000 ] def",
                               "/TABsets_fontbold [ false false ] def",
                               "/TABsets_fontitalic [ false false ] def",
                               "/TABsets_fontname [ /ArialMT /ArialMT ] def",
                               "/TABsets_linespace [ 14.4000 14.4000 ] def",
                               "/TABpagenumbers [ 3 ] def",
                               "/TABinsertflags [ 0 ] def",
                               "/TABposnumbers [ 0 ] def",
                               "/TABsets [ 0 ] def",
                               "/TABtexts [ [<496E74726F>] ] def",
                               "end"}));
}

TEST(TabDictionary, EmptyWithoutTabSheetsOrWithTabImageShift) {
  // An empty list, a list with no tab sheets, and a record with TabImageShift set all give an
  // empty string rather than an empty dictionary.
  EXPECT_EQ(buildTabDictionaryCode(tabRecord({}), 0), "");
  EXPECT_EQ(buildTabDictionaryCode(tabRecord({{3, 2, {{4, 4}}}}), 0), "");  // not a tab sheet
  PdCoreData record = tabRecord({tabSheet(3, "A")});
  record.TabImageShift = 1;
  EXPECT_EQ(buildTabDictionaryCode(record, 0), "");
}

TEST(TabDictionary, StockSettingsSwitchTheirElements) {
  // Each stock setting changes only its own element: the first element follows the Tab1 fields and
  // the second follows the Tab2 fields.
  PdCoreData record = tabRecord({tabSheet(3, "A")});
  record.Tab2PageSize = 1;  // VNA4Tab2
  record.Tab2Orientation = 1;
  record.Tab2Position = 2;
  record.Tab2TextPosition = -15;
  record.Tab1TextPosition = 15;
  record.Tab1Orientation = 3;
  record.Tab1Position = 0;
  record.Tab1PageSize = 2;  // VNLetterTab
  record.Tab2NumOfTabs = 15;
  const std::string text = buildTabDictionaryCode(record, 0);
  // Orientation 3 gives -90 with (TB) and orientation 1 gives 90 with (LR); position 0 is Top and
  // 2 is Bottom.
  EXPECT_EQ(lineOf(text, "TABsets_pagesize"), "/TABsets_pagesize [ /VNLetterTab /VNA4Tab2 ] def");
  EXPECT_EQ(lineOf(text, "TABsets_width"), "/TABsets_width [ 36.0000 42.5197 ] def");
  EXPECT_EQ(lineOf(text, "TABsets_tabs"), "/TABsets_tabs [ 5 15 ] def");
  EXPECT_EQ(lineOf(text, "TABsets_orient"), "/TABsets_orient [ -90 90 ] def");
  EXPECT_EQ(lineOf(text, "TABsets_direct"), "/TABsets_direct [ (TB) (LR) ] def");
  EXPECT_EQ(lineOf(text, "TABsets_pos"), "/TABsets_pos [ (Top) (Bottom) ] def");
  // 1.5 micrometres rounds away from zero: 2 and -2 micrometres.
  EXPECT_EQ(lineOf(text, "TABsets_textpos"), "/TABsets_textpos [ 0.0057 -0.0057 ] def");

  // A page size past the choices writes an empty name and a zero width, and orientation 2 writes
  // 0.
  record.Tab1PageSize = 7;  // outside the choices
  record.Tab1Orientation = 2;
  EXPECT_EQ(lineOf(buildTabDictionaryCode(record, 0), "TABsets_pagesize"),
            "/TABsets_pagesize [ / /VNA4Tab2 ] def");
  EXPECT_EQ(lineOf(buildTabDictionaryCode(record, 0), "TABsets_width"),
            "/TABsets_width [ 0.0000 42.5197 ] def");
  EXPECT_EQ(lineOf(buildTabDictionaryCode(record, 0), "TABsets_orient"),
            "/TABsets_orient [ 0 90 ] def");
}

TEST(TabDictionary, FontFacesAndSyntheticStyles) {
  struct Case {
    const char* font;
    std::uint8_t bold, italic;
    const char* name;
    const char* boldFlag;
    const char* italicFlag;
  };
  // A font with the requested bold or italic face on the resident list switches to that face name
  // and writes false flags. AlbertusMT has an italic face but no bold one, so for bold it keeps
  // its name and asks for bold with a true flag. A name not on the list writes the empty name "/"
  // with the flags as requested.
  const Case kCases[] = {
      {"ArialMT", 1, 0, "/Arial-BoldMT", "false", "false"},
      {"ArialMT", 1, 1, "/Arial-BoldItalicMT", "false", "false"},
      {"AlbertusMT", 1, 0, "/AlbertusMT", "true", "false"},
      {"AlbertusMT", 0, 1, "/AlbertusMT-Italic", "false", "false"},
      {"AlbertusMT", 1, 1, "/AlbertusMT", "true", "true"},
      {"NoSuchFont", 1, 0, "/", "true", "false"},
      {"(evil) show", 0, 1, "/", "false", "true"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.font);
    PdCoreData record = tabRecord({tabSheet(3, "A")});
    record.Tab1FontName.assign(c.font);
    record.Tab1FontBold = c.bold;
    record.Tab1FontItalic = c.italic;
    const std::string text = buildTabDictionaryCode(record, 0);
    EXPECT_EQ(lineOf(text, "TABsets_fontname"),
              std::string("/TABsets_fontname [ ") + c.name + " /ArialMT ] def");
    EXPECT_EQ(lineOf(text, "TABsets_fontbold"),
              std::string("/TABsets_fontbold [ ") + c.boldFlag + " false ] def");
    EXPECT_EQ(lineOf(text, "TABsets_fontitalic"),
              std::string("/TABsets_fontitalic [ ") + c.italicFlag + " false ] def");
    // Only names from the font list are written, so the raw contents of the font field never
    // appear in the output.
    EXPECT_EQ(text.find("evil"), std::string::npos);
  }
}

TEST(TabDictionary, TextsAreHexLinesInLatin1ForLatinFonts) {
  struct Case {
    const char* name;
    std::string text;
    const char* font;
    const char* expected;
  };
  // Any line break splits the text into separate hex strings. CR LF, a lone CR and a run such as
  // LF CR CR each count as one break, and a trailing break leaves an empty last string. With a
  // Latin font, UTF-8 text is converted to Latin-1, so C3 A9 becomes the single byte E9; with
  // Ryumin-Light the bytes pass through unchanged. Hex keeps parentheses out of the PostScript.
  const Case kCases[] = {
      {"CR LF", "A\r\nB", "ArialMT", "[<41> <42>]"},
      {"trailing LF", "A\n", "ArialMT", "[<41> <>]"},
      {"empty", "", "ArialMT", "[<>]"},
      {"LF CR CR", "a\n\r\rb", "ArialMT", "[<61> <62>]"},
      {"lone CR", "a\rb", "ArialMT", "[<61> <62>]"},
      {"latin font", "\xC3\xA9", "ArialMT", "[<E9>]"},
      {"japanese font", "\xC3\xA9", "Ryumin-Light", "[<C3A9>]"},
      {"PostScript syntax", ") show (", "ArialMT", "[<292073686F772028>]"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PdCoreData record = tabRecord({tabSheet(2, c.text)});
    record.Tab1FontName.assign(c.font);
    EXPECT_EQ(lineOf(buildTabDictionaryCode(record, 0), "TABtexts"),
              std::string("/TABtexts [ ") + c.expected + " ] def");
  }
}

TEST(TabDictionary, OneItemPerTabSheetInListOrder) {
  // Sheets are listed in entry order. Tab numbers 1, 3 and 2 become positions 0, 2 and 1, and
  // stock 1 writes set 1. Setting only the stock 2 font changes just the second font element.
  PdCoreData record = tabRecord({tabSheet(2, "A"), tabSheet(5, "B", 1, 3), tabSheet(9, "C", 0, 2)});
  record.Tab2FontName.assign("Ryumin-Light");
  const std::string text = buildTabDictionaryCode(record, 0);
  EXPECT_EQ(lineOf(text, "TABpagenumbers"), "/TABpagenumbers [ 2 5 9 ] def");
  EXPECT_EQ(lineOf(text, "TABinsertflags"), "/TABinsertflags [ 0 0 0 ] def");
  EXPECT_EQ(lineOf(text, "TABposnumbers"), "/TABposnumbers [ 0 2 1 ] def");
  EXPECT_EQ(lineOf(text, "TABsets"), "/TABsets [ 0 1 0 ] def");
  EXPECT_EQ(lineOf(text, "TABtexts"), "/TABtexts [ [<41>] [<42>] [<43>] ] def");
  EXPECT_EQ(lineOf(text, "TABsets_fontname"), "/TABsets_fontname [ /ArialMT /Ryumin-Light ] def");
}

TEST(TabDictArrayLine, ElementsAndKeys) {
  // Empty elements are dropped rather than written as blanks, and an empty or null key gives no
  // line at all.
  EXPECT_EQ(tabDictArrayLine("K", "a", "b"), "/K [ a b ] def\r\n");
  EXPECT_EQ(tabDictArrayLine("K", "", "b"), "/K [ b ] def\r\n");
  EXPECT_EQ(tabDictArrayLine("K", "a", ""), "/K [ a ] def\r\n");
  EXPECT_EQ(tabDictArrayLine("K", "", ""), "/K [ ] def\r\n");
  EXPECT_EQ(tabDictArrayLine("", "a", "b"), "");
  EXPECT_EQ(tabDictArrayLine(nullptr, "a", "b"), "");
}

TEST(ChooseFontFace, WithoutARowTheFlagsStayAsGiven) {
  bool bold = true, italic = false;
  // Without a font row the function returns null and leaves both flags untouched.
  EXPECT_EQ(chooseFontFace(nullptr, true, false, bold, italic), nullptr);
  EXPECT_TRUE(bold);
  EXPECT_FALSE(italic);
  const ResidentFontRow* courier = findResidentFont("Courier");
  ASSERT_NE(courier, nullptr);
  // With a row, the requested styles are resolved to a face name and the flags are rewritten;
  // Courier with neither style gives Courier and clears bold.
  EXPECT_STREQ(chooseFontFace(courier, false, false, bold, italic), "Courier");
  EXPECT_FALSE(bold);
  EXPECT_STREQ(chooseFontFace(courier, false, true, bold, italic), "Courier-Oblique");
}

TEST(ReplaceAll, ReplacesOccurrencesFormedByReplacements) {
  struct Case {
    std::string text, pattern, replacement, expected;
  };
  // Replacement repeats until no match remains, so text formed by a replacement is replaced again.
  // For example, "a\r\r\nb" becomes "a\r\nb" and then "a\nb", and "xyyzz" loses yz twice. An empty
  // pattern changes nothing.
  const Case kCases[] = {
      {"a\r\r\nb", "\r\n", "\n", "a\nb"},
      {"a\n\r\rb", "\n\r", "\n", "a\nb"},
      {"a\r\n\r\nb", "\r\n", "\n", "a\n\nb"},
      {"xyzxyz", "yz", "", "xx"},
      {"xyyzz", "yz", "", "x"},
      {"abc", "", "z", "abc"},
      {"", "a", "b", ""},
  };
  for (const Case& c : kCases) {
    std::string text = c.text;
    replaceAll(text, c.pattern, c.replacement);
    EXPECT_EQ(text, c.expected);
  }
  // Each replacement joins the preceding CR to the new LF, forming another CR LF, so all 200000
  // CRs collapse into one LF; this also checks that the call finishes on long input.
  std::string many(200000, '\r');
  many += '\n';
  replaceAll(many, "\r\n", "\n");
  EXPECT_EQ(many, "\n");
}

}  // namespace
}  // namespace trovix
