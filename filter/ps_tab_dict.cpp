/*
 * Writes the tab dictionary. For each stock key it holds a two-element array with the values of
 * tab stock 1 and tab stock 2. Five parallel arrays follow, with one item per tab-kind page
 * exception. stockElements turns one stock's record fields into fifteen strings whose indices
 * match kStockKeys. It also looks up the stock's resident font row, which later decides whether
 * that stock's tab texts are converted to Latin-1.
 */
#include "filter/ps_tab_dict.h"

#include <array>
#include <cstring>
#include <type_traits>
#include <vector>

#include "filter/ps_feature_dict.h"
#include "settings/descriptors.h"
#include "settings/page_exceptions.h"
#include "settings/paper.h"
#include "util/conversions.h"

namespace trovix {

namespace {

constexpr std::uint32_t kMicrometres = 1000;  // steps per millimetre

// Face names of the font table as C text; a face the font lacks is empty.
template <typename T>
const char* cText(const T& text) {
  if constexpr (std::is_convertible_v<const T&, const char*>) {
    const char* p = text;
    // A null face pointer becomes "", so callers can test the first character without a null
    // check.
    return p != nullptr ? p : "";
  } else {
    return text.c_str();
  }
}

// Converts micrometres to points at 25400 micrometres and 72 points per inch, with four decimals:
// 25400 gives 72.0000 and 1000 gives 2.8346.
std::string points4(double micrometres) { return formatFixed(micrometres * 72.0 / 25400.0, 4); }


// One tab stock's record fields and descriptors.
struct StockFields {
  // Points into the record's name buffer, which need not end in a NUL; fontNameSize bounds the
  // read, so the record must outlive this struct.
  const char* fontName;
  std::size_t fontNameSize;
  std::uint8_t pageSize;
  std::uint8_t bold;
  std::uint8_t italic;
  std::uint16_t tabs;
  std::uint32_t spaceAbove;
  std::uint32_t spaceBelow;
  std::uint32_t height;
  std::int32_t textPosition;
  std::uint16_t fontSize;
  std::uint16_t lineSpacing;
  std::uint8_t orientation;
  std::uint8_t position;
  const IntFeatureDescriptor& spaceAboveDesc;
  const IntFeatureDescriptor& spaceBelowDesc;
  const IntFeatureDescriptor& heightDesc;
  const SignedIntFeatureDescriptor& textPositionDesc;
  const IntFeatureDescriptor& fontSizeDesc;
  const IntFeatureDescriptor& lineSpacingDesc;
};

// Builds the StockFields of stock N from a record that must be named `r` in the calling scope.
#define TROVIX_TAB_STOCK(N)                                                                       \
  StockFields {                                                                                   \
    r.Tab##N##FontName.data, sizeof(r.Tab##N##FontName.data), r.Tab##N##PageSize,                 \
        r.Tab##N##FontBold, r.Tab##N##FontItalic, r.Tab##N##NumOfTabs, r.Tab##N##SpaceAbove,      \
        r.Tab##N##SpaceBelow, r.Tab##N##Height, r.Tab##N##TextPosition, r.Tab##N##FontSize,       \
        r.Tab##N##LineSpacing, r.Tab##N##Orientation, r.Tab##N##Position,                         \
        Tab##N##SpaceAboveDescriptor, Tab##N##SpaceBelowDescriptor, Tab##N##HeightDescriptor,     \
        Tab##N##TextPositionDescriptor, Tab##N##FontSizeDescriptor, Tab##N##LineSpacingDescriptor \
  }

// The elements one stock contributes to the "TABsets_" lines, in line order.
struct StockElements {
  const ResidentFontRow* font = nullptr;
  std::array<std::string, 15> elements;
};

StockElements stockElements(const StockFields& f, std::uint32_t sizeCode) {
  StockElements out;
  auto& e = out.elements;

  const auto& pageSizes = PageSizeDescriptor;
  // A size code past the descriptor's choice count or past kMaxChoices gives no keyword, and the
  // element is written as a bare "/".
  const char* keyword = sizeCode < pageSizes.choiceCount && sizeCode < kMaxChoices
                            ? pageSizes.choices[sizeCode].ppdChoice
                            : nullptr;
  e[0] = std::string("/") + (keyword != nullptr ? keyword : "");

  const PaperDimensions tab = paperDimensionsFor(sizeCode, kMicrometres, 0);
  const PaperDimensions base = paperDimensionsFor(basePaperOfTab(sizeCode), kMicrometres, 0);
  // The tab extension is how much wider the tab paper is than its base paper, computed in
  // micrometres and then converted to points.
  const std::uint32_t extra =
      static_cast<std::uint32_t>(tab.width) - static_cast<std::uint32_t>(base.width);
  e[1] = points4(static_cast<double>(extra));
  e[2] = toDecimalString(static_cast<std::uint32_t>(f.tabs));
  e[3] = points4(static_cast<double>(
      toOutputScale(f.spaceAbove, f.spaceAboveDesc.storageScale, kMicrometres)));
  e[4] = points4(static_cast<double>(
      toOutputScale(f.spaceBelow, f.spaceBelowDesc.storageScale, kMicrometres)));
  e[5] = points4(
      static_cast<double>(toOutputScale(f.height, f.heightDesc.storageScale, kMicrometres)));
  // Orientation 1 gives 90, 2 gives 0 and any other value -90. Only orientation 3 writes "(TB)".
  // Position 0 is "(Top)", 2 is "(Bottom)" and anything else "(Center)".
  e[6] = f.orientation == 1 ? "90" : f.orientation == 2 ? "0" : "-90";
  e[7] = f.orientation == 3 ? "(TB)" : "(LR)";
  e[8] = f.position == 0 ? "(Top)" : f.position == 2 ? "(Bottom)" : "(Center)";
  e[9] = points4(static_cast<double>(
      toOutputScale(f.textPosition, f.textPositionDesc.storageScale, kMicrometres)));
  // The font size is scaled to hundredths and then divided back, so a field that scales to 1050 is
  // written as 10.5000.
  e[10] = formatFixed(static_cast<double>(toOutputScale(static_cast<std::uint32_t>(f.fontSize),
                                                        f.fontSizeDesc.storageScale, 100)) /
                          100.0,
                      4);

  // The font name is only looked up in the resident font table, never
  // written: what reaches the printer is the table's face name.
  const std::string fontName(f.fontName, strnlen(f.fontName, f.fontNameSize));
  out.font = findResidentFont(fontName.c_str());
  const bool bold = f.bold == 1;
  const bool italic = f.italic == 1;
  // Starting the flags at the wanted style matters when no font row is found. chooseFontFace then
  // leaves the flags unchanged, so every wanted style is marked for imitation and the face is
  // written as a bare "/".
  bool syntheticBold = bold;
  bool syntheticItalic = italic;
  const char* face = chooseFontFace(out.font, bold, italic, syntheticBold, syntheticItalic);
  e[11] = syntheticBold ? "true" : "false";
  e[12] = syntheticItalic ? "true" : "false";
  e[13] = std::string("/") + (face != nullptr ? face : "");

  const double fontSize10 = static_cast<double>(
      toOutputScale(static_cast<std::uint32_t>(f.fontSize), f.fontSizeDesc.storageScale, 10));
  const double lineSpacing10 = static_cast<double>(
      toOutputScale(static_cast<std::uint32_t>(f.lineSpacing), f.lineSpacingDesc.storageScale, 10));
  // The two values are multiplied, both at tenths: a line spacing that scales to 15 and a font
  // size that scales to 120 give 15 * 12 / 10 = 18.0000.
  e[14] = formatFixed(lineSpacing10 * (fontSize10 / 10.0) / 10.0, 4);
  return out;
}

// Index i names the line that element i of every StockElements fills, so this order and the order
// in stockElements must agree.
constexpr const char* kStockKeys[15] = {
    "TABsets_pagesize",    "TABsets_width",    "TABsets_tabs",     "TABsets_topspace",
    "TABsets_bottomspace", "TABsets_height",   "TABsets_orient",   "TABsets_direct",
    "TABsets_pos",         "TABsets_textpos",  "TABsets_fontsize", "TABsets_fontbold",
    "TABsets_fontitalic",  "TABsets_fontname", "TABsets_linespace"};

// The tab text as PostScript: one hex string per line, in an array.
std::string tabTextArray(std::string text, bool latin1) {
  if (latin1) {
    std::string converted = utf8ToLatin1(text);
    // An empty conversion result keeps the original UTF-8 text.
    if (!converted.empty()) text = std::move(converted);
  }
  // CR LF is folded first so that it counts as one line end, not two; then LF CR, then a lone CR.
  // For example, "a\r\nb\rc" becomes "a\nb\nc" and is written as three hex strings.
  replaceAll(text, "\r\n", "\n");
  replaceAll(text, "\n\r", "\n");
  replaceAll(text, "\r", "\n");
  std::string out = "[";
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = text.find('\n', start);
    // Each line, including an empty last line after a trailing line end, becomes one hex string,
    // and each string but the first is preceded by a blank. An empty text gives one empty hex
    // string.
    if (start != 0) out += ' ';
    if (end == std::string::npos) {
      out += psHexString(std::string_view(text).substr(start));
      break;
    }
    out += psHexString(std::string_view(text).substr(start, end - start));
    start = end + 1;
  }
  out += "]";
  return out;
}

template <typename T>
std::string ownedText(const T& text) {
  // Text that converts to a string_view is copied as it is; anything else goes through cText, so a
  // null pointer becomes empty.
  if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(text));
  } else {
    return std::string(cText(text));
  }
}

void appendItem(std::string& list, const std::string& item) {
  if (!list.empty()) list += ' ';
  list += item;
}

}  // namespace

std::string tabDictArrayLine(const char* key, std::string_view first, std::string_view second) {
  if (key == nullptr || key[0] == '\0') return {};
  std::string line = "/";
  line += key;
  line += " [ ";
  if (!first.empty()) {
    line += first;
    line += ' ';
  }
  if (!second.empty()) {
    line += second;
    line += ' ';
  }
  line += "] def\r\n";
  return line;
}

const char* chooseFontFace(const ResidentFontRow* row, bool bold, bool italic, bool& syntheticBold,
                           bool& syntheticItalic) {
  if (row == nullptr) return nullptr;
  syntheticBold = false;
  syntheticItalic = false;
  // When the wanted face is empty, the regular name is returned and the matching flag stays set.
  // Bold alone with no bold face gives the regular name and syntheticBold true.
  const char* regular = cText(row->regularName);
  const char* wanted = regular;
  if (bold && italic) {
    wanted = cText(row->boldItalicName);
    if (wanted[0] == '\0') syntheticBold = syntheticItalic = true;
  } else if (bold) {
    wanted = cText(row->boldName);
    if (wanted[0] == '\0') syntheticBold = true;
  } else if (italic) {
    wanted = cText(row->italicName);
    if (wanted[0] == '\0') syntheticItalic = true;
  }
  return wanted[0] != '\0' ? wanted : regular;
}

void replaceAll(std::string& text, std::string_view pattern, std::string_view replacement) {
  if (pattern.empty() || text.size() < pattern.size()) return;
  // Each byte is appended to the result; whenever the result then ends with
  // the pattern, the pattern is taken off and the replacement appended the
  // same way, so an occurrence that a replacement forms with the text before
  // it is replaced too. With a pattern that cannot overlap itself this gives
  // the same text as replacing the first occurrence again and again.
  std::string out;
  out.reserve(text.size());
  // `pending` works as a stack: the replacement is pushed back to front, so it pops front to back
  // and each of its bytes passes the same check. With pattern "\r\n" and replacement "\n",
  // "a\r\nb" first grows to "a\r\n". It is then cut back to "a", after which "\n" and "b" follow.
  std::vector<char> pending;
  for (const char c : text) {
    pending.assign(1, c);
    while (!pending.empty()) {
      out.push_back(pending.back());
      pending.pop_back();
      if (out.size() >= pattern.size() &&
          std::string_view(out).substr(out.size() - pattern.size()) == pattern) {
        out.resize(out.size() - pattern.size());
        for (auto it = replacement.rbegin(); it != replacement.rend(); ++it) pending.push_back(*it);
      }
    }
  }
  text = std::move(out);
}

std::string buildTabDictionaryCode(const PdCoreData& record, std::uint32_t pageExceptionMode) {
  if (record.TabImageShift == 1) return {};

  PageExceptionList exceptions;
  buildPageExceptionList(record, exceptions, 2, pageExceptionMode);
  bool anyTab = false;
  for (const PageException& entry : exceptions) anyTab = anyTab || isTabKind(entry.kind);
  if (!anyTab) return {};

  const PdCoreData& r = record;
  // Both stocks are always computed, since every stock line carries a value for each of them.
  const StockElements stocks[2] = {
      stockElements(TROVIX_TAB_STOCK(1), tab1PaperSizeCode(r.Tab1PageSize)),
      stockElements(TROVIX_TAB_STOCK(2), tab2PaperSizeCode(r.Tab2PageSize))};

  // The dictionary is created only when userdict does not know it yet; otherwise the existing
  // dictionary is opened and each def replaces its key.
  std::string text =
      "\r\nuserdict /TarvoTABdict known not { userdict /TarvoTABdict 100 dict put } if "
      "TarvoTABdict begin\r\n";
  for (std::size_t i = 0; i < std::size(kStockKeys); ++i) {
    text += tabDictArrayLine(kStockKeys[i], stocks[0].elements[i], stocks[1].elements[i]);
  }

  std::string pages, insertFlags, positions, stockFlags, texts;
  for (const PageException& entry : exceptions) {
    if (!isTabKind(entry.kind)) continue;
    // The five lists stay parallel: each tab entry adds exactly one item to each list, in list
    // order. An entry without page ranges is written as page 0.
    const std::uint16_t page = entry.pages.empty() ? 0 : entry.pages.front().first;
    appendItem(pages, toDecimalString(static_cast<std::uint32_t>(page)));
    appendItem(insertFlags, entry.insertMode != 0 ? "1" : "0");
    // Tab numbers are written counting from zero, so tab 3 becomes 2.
    appendItem(positions, toDecimalString(static_cast<std::uint32_t>(
                              static_cast<std::uint8_t>(entry.tabNumber - 1))));
    const bool secondStock = entry.stockFlag == 1;
    appendItem(stockFlags, secondStock ? "1" : "0");
    const ResidentFontRow* font = stocks[secondStock ? 1 : 0].font;
    // The text is converted to Latin-1 only when the chosen stock's font row exists and its latin
    // field is 1.
    appendItem(texts, tabTextArray(ownedText(entry.tabText), font != nullptr && font->latin == 1));
  }
  text += tabDictArrayLine("TABpagenumbers", pages, "");
  text += tabDictArrayLine("TABinsertflags", insertFlags, "");
  text += tabDictArrayLine("TABposnumbers", positions, "");
  text += tabDictArrayLine("TABsets", stockFlags, "");
  text += tabDictArrayLine("TABtexts", texts, "");
  text += "end\r\n";
  return text;
}

#undef TROVIX_TAB_STOCK

}  // namespace trovix
