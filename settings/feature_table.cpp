// The feature table: the content of every descriptor. Each record feature's
// keys, label and values come from its row in features.def; the choice lists
// are the arrays below, named after their feature (the tray media features
// share one list per kind). Everything here is built at compile time; a row
// that breaks the table's rules (count, default, ranges, choice names) stops
// the build.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "settings/descriptors.h"

namespace trovix {

namespace {

// The four fields every descriptor shares, filled by the TROVIX_MAKE_ macros from the brace list
// {Ppd, Pjl, Emit, Label}; the field order here must match that list.
struct Head {
  const char* ppdKeyword;
  const char* pjlKey;
  std::uint32_t emitKind;
  std::int64_t labelId;
};

// One choice as the lists write it: designated initialisers leave unused texts null and the label
// -1, so a row names only what it has. A null pjl also gives the choice emit kind 0 in makeEnum.
struct ChoiceRow {
  const char* name = nullptr;
  const char* ppd = nullptr;
  const char* ps = nullptr;
  const char* pjl = nullptr;
  std::int64_t label = -1;
};

// A feature that lists no choices still holds one placeholder choice: no
// name, no texts, label -1.
constexpr ChoiceRow kPlaceholderChoices[] = {{}};

// Choice names must be non-empty and made only of ASCII letters, digits and underscores; this is
// why the lists name "8.25x13" as "825x13" and "QG-771-23" as "QG_771_23" while the PPD text keeps
// the dot or dash. A null pointer fails.
constexpr bool isIdentifierText(const char* text) {
  if (text == nullptr || *text == '\0') return false;
  for (; *text != '\0'; ++text) {
    const char c = *text;
    const bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

// Equality of two C strings, usable in constant evaluation. Both pointers must be non-null;
// makeEnum only compares names after isIdentifierText has accepted every earlier row.
constexpr bool sameText(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}

// consteval, so a throw is not a constant expression and fails the build, with the string in the
// compiler's diagnostic. An emit kind above 3 or a label below -1 is refused.
consteval void checkHead(const Head& head) {
  if (head.emitKind > 3) throw "emit kind must be 0 to 3";
  if (head.labelId < -1) throw "label must be -1 or a string-table row";
}

// A count of 0 marks a feature without real choices: its list must then be the single nameless
// placeholder row. Otherwise the array length must equal count, e.g. kLayoutChoices has 10 rows,
// so its row needs count 10 and a default from 0 to 9. A negative choiceEmit lets each choice take
// the feature's emit kind.
template <std::size_t N>
consteval EnumFeatureDescriptor makeEnum(Head head, const ChoiceRow (&rows)[N], std::uint32_t count,
                                         std::uint32_t defaultChoice, int choiceEmit = -1) {
  checkHead(head);
  const bool placeholder = count == 0;
  if (placeholder ? (N != 1 || rows[0].name != nullptr) : N != count)
    throw "choice count differs from the choice list";
  // kMaxChoices is 37, the size of the fixed choices array; kTargetPaperSizeChoices has exactly 37
  // rows and kPageSizeChoices 36, so one more paper size in the target list fails here.
  if (N > kMaxChoices) throw "too many choices";
  // The default is checked against the row count N, so a placeholder feature can only default to
  // 0; the cast to uint8_t below cannot lose bits since N is at most 37.
  if (defaultChoice >= N) throw "default choice outside the list";
  EnumFeatureDescriptor d{};
  d.ppdKeyword = head.ppdKeyword;
  d.pjlKey = head.pjlKey;
  d.emitKind = head.emitKind;
  d.labelId = head.labelId;
  d.shape = DescriptorShape::Enum;
  // For a placeholder feature choiceCount stays 0 even though choices[0] is filled below.
  d.choiceCount = count;
  d.defaultChoice = static_cast<std::uint8_t>(defaultChoice);
  const std::uint32_t emit =
      choiceEmit < 0 ? head.emitKind : static_cast<std::uint32_t>(choiceEmit);
  // With the placeholder the loop runs once and skips the name checks, storing a choice with null
  // name and texts, label -1 and emit 0. Slots past N keep the zero values of d{}.
  for (std::size_t i = 0; i < N; ++i) {
    const ChoiceRow& row = rows[i];
    if (!placeholder) {
      if (!isIdentifierText(row.name)) throw "choice name must be letters, digits and _";
      // Compares each name with all earlier ones; at most 37 names, and only during compilation.
      for (std::size_t j = 0; j < i; ++j)
        if (sameText(rows[j].name, row.name)) throw "choice names must be unique";
    }
    d.choices[i] =
        FeatureChoice{row.label, row.name, row.ppd, row.ps, row.pjl, row.pjl != nullptr ? emit : 0};
  }
  return d;
}

// Stored is the record field's value type (u16, u32 or i32); the range must
// fit it.
template <typename D, typename Stored = typename D::value_type, typename... Display>
consteval D makeNumber(Head head, std::uint32_t storageScale, std::int64_t minValue,
                       std::int64_t maxValue, std::int64_t defaultValue, std::uint32_t outputScale,
                       Display... display) {
  using V = typename D::value_type;
  // Stored can be narrower than V: a u16 field's descriptor holds u32 values, but its range is
  // checked against the u16 limits below.
  checkHead(head);
  // Display arguments are flat groups of four (label, divisor, digits1, digits2), one group per
  // unit and at most two; eight trailing arguments give two units, five fail the static_assert.
  constexpr std::size_t kUnits = sizeof...(Display) / 4;
  static_assert(sizeof...(Display) % 4 == 0 && kUnits <= 2,
                "display units come in fours, at most two");
  // The comparison runs in int64 before any cast, so with Stored = u16 a maximum of 70000 is
  // refused even though the u32 field of the descriptor could hold it.
  if (minValue < static_cast<std::int64_t>(std::numeric_limits<Stored>::min()) ||
      maxValue > static_cast<std::int64_t>(std::numeric_limits<Stored>::max()))
    throw "range outside the value type";
  if (minValue > maxValue || defaultValue < minValue || defaultValue > maxValue)
    throw "default outside the range";
  // d{} also leaves every preset null, so the preset list of a number descriptor built here is
  // empty.
  D d{};
  d.ppdKeyword = head.ppdKeyword;
  d.pjlKey = head.pjlKey;
  d.emitKind = head.emitKind;
  d.labelId = head.labelId;
  // The shape follows V's signedness, which is what asInt and asSignedInt test.
  d.shape = std::is_signed_v<V> ? DescriptorShape::SignedInt : DescriptorShape::Int;
  // One output scale for all three outputs; a storage scale of 0 is stored as given, and
  // descriptors.h defines it to count as 1.
  d.ppdUnit = d.psUnit = d.pjlUnit = outputScale;
  d.storageScale = storageScale;
  d.minValue = static_cast<V>(minValue);
  d.maxValue = static_cast<V>(maxValue);
  d.defaultValue = static_cast<V>(defaultValue);
  d.displayUnitCount = kUnits;
  // The trailing 0 keeps the array non-empty when no display arguments are given, since a
  // zero-length array is ill-formed.
  const std::int64_t values[] = {static_cast<std::int64_t>(display)..., 0};
  // Unused unit slots get label -1 and divisor 1 rather than the zero of d{}.
  for (std::size_t i = 0; i < 2; ++i) {
    if (i < kUnits)
      d.displayUnits[i] =
          DisplayUnit{values[4 * i], values[4 * i + 1], values[4 * i + 2], values[4 * i + 3]};
    else
      d.displayUnits[i] = DisplayUnit{-1, 1, 0, 0};
  }
  return d;
}

// The default text pointer is stored as given; null means an empty default per descriptors.h.
consteval StringFeatureDescriptor makeText(Head head, const char* defaultText) {
  checkHead(head);
  StringFeatureDescriptor d{};
  d.ppdKeyword = head.ppdKeyword;
  d.pjlKey = head.pjlKey;
  d.emitKind = head.emitKind;
  d.labelId = head.labelId;
  d.shape = DescriptorShape::String;
  d.defaultText = defaultText;
  return d;
}

// Choice lists of the record features.
constexpr ChoiceRow kPageSizeChoices[] = {
    {.name = "A3", .ppd = "A3", .label = 124},
    {.name = "A4", .ppd = "A4", .label = 126},
    {.name = "A5", .ppd = "A5", .label = 128},
    {.name = "B4", .ppd = "VNB4", .label = 130},
    {.name = "B5", .ppd = "VNB5", .label = 132},
    {.name = "ISOB4", .ppd = "VNISOB4", .label = 134},
    {.name = "ISOB5", .ppd = "VNISOB5", .label = 136},
    {.name = "SRA3", .ppd = "SRA3", .label = 138},
    {.name = "SRA4", .ppd = "SRA4", .label = 140},
    {.name = "TabloidExtra", .ppd = "VNTabloidExtra", .label = 142},
    {.name = "Tabloid", .ppd = "VNTabloid", .label = 144},
    {.name = "9x11", .ppd = "9x11", .label = 146},
    {.name = "Legal", .ppd = "Legal", .label = 148},
    {.name = "8x13", .ppd = "8x13", .label = 150},
    {.name = "FanFoldGermanLegal", .ppd = "VNFanFoldGermanLegal", .label = 152},
    {.name = "825x13", .ppd = "8.25x13", .label = 154},
    {.name = "8125x1325", .ppd = "8.125x13.25", .label = 156},
    {.name = "Letter", .ppd = "Letter", .label = 158},
    {.name = "Statement", .ppd = "VNStatement", .label = 160},
    {.name = "Postcard", .ppd = "VNPostcard", .label = 162},
    {.name = "VNA3W", .ppd = "VNA3W", .label = 164},
    {.name = "VNA4W", .ppd = "VNA4W", .label = 166},
    {.name = "VNA5W", .ppd = "VNA5W", .label = 168},
    {.name = "VNB4W", .ppd = "VNB4W", .label = 170},
    {.name = "VNB5W", .ppd = "VNB5W", .label = 172},
    {.name = "VNISOB4W", .ppd = "VNISOB4W", .label = 174},
    {.name = "VNISOB5W", .ppd = "VNISOB5W", .label = 176},
    {.name = "VNTabloidExtraW", .ppd = "VNTabloidExtraW", .label = 178},
    {.name = "VNTabloidW", .ppd = "VNTabloidW", .label = 180},
    {.name = "VNLetterW", .ppd = "VNLetterW", .label = 182},
    {.name = "VNStatementW", .ppd = "VNStatementW", .label = 184},
    {.name = "VNA4Tab1", .ppd = "VNA4Tab1", .label = 186},
    {.name = "VNA4Tab2", .ppd = "VNA4Tab2", .label = 1258},
    {.name = "VNLetterTab", .ppd = "VNLetterTab", .label = 190},
    {.name = "8K", .ppd = "8K", .label = 194},
    {.name = "16K", .ppd = "16K", .label = 196},
};
// Three choices with no texts and no labels, so nothing is written to PPD or job ticket and no
// choice emits.
constexpr ChoiceRow kPageSizeTypeChoices[] = {
    {.name = "NotFromEngine"},
    {.name = "FromEngine"},
    {.name = "BuiltInCustomSize"},
};
// Labels only: choiceText returns a null text for any column of these two choices.
constexpr ChoiceRow kOrientationChoices[] = {
    {.name = "Port", .label = 538},
    {.name = "Land", .label = 539},
};
// "Auto" has a job-ticket value but no PPD choice. Index 12, "RollFeeder", writes "FEEDER" rather
// than continuing the TRAY numbering.
constexpr ChoiceRow kInputSlotChoices[] = {
    {.name = "Auto", .pjl = "DEFAULT", .label = 274},
    {.name = "Tray1", .ppd = "Tray1", .pjl = "TRAY1", .label = 282},
    {.name = "Tray2", .ppd = "Tray2", .pjl = "TRAY2", .label = 291},
    {.name = "Tray3", .ppd = "Tray3", .pjl = "TRAY3", .label = 300},
    {.name = "Tray4", .ppd = "Tray4", .pjl = "TRAY4", .label = 309},
    {.name = "Tray5", .ppd = "Tray5", .pjl = "TRAY5", .label = 318},
    {.name = "Tray6", .ppd = "Tray6", .pjl = "TRAY6", .label = 327},
    {.name = "Tray7", .ppd = "Tray7", .pjl = "TRAY7", .label = 336},
    {.name = "Tray8", .ppd = "Tray8", .pjl = "TRAY8", .label = 345},
    {.name = "Tray9", .ppd = "Tray9", .pjl = "TRAY9", .label = 354},
    {.name = "Tray10", .ppd = "Tray10", .pjl = "TRAY10", .label = 363},
    {.name = "Tray11", .ppd = "Tray11", .pjl = "TRAY11", .label = 372},
    {.name = "RollFeeder", .ppd = "RollFeeder", .pjl = "FEEDER", .label = 1278},
};
// A single real choice with a name, so its row must give count 1; count 0 would demand a nameless
// placeholder row and fail.
constexpr ChoiceRow kInputSlotPaperNameChoices[] = {
    {.name = "None", .label = 220},
};
// Several choices share a job-ticket value: "2in1Reverse" writes "NORMAL" like "None", and the
// Reverse Left and Bottom choices share "RPT2IN1REV2", so only the PPD column tells them apart.
constexpr ChoiceRow kLayoutChoices[] = {
    {.name = "None", .ppd = "None", .pjl = "NORMAL", .label = 237},
    {.name = "AdhBinding", .ppd = "AdhBinding", .pjl = "ADHESIVE", .label = 14},
    {.name = "Booklet", .ppd = "Booklet", .pjl = "BOOKLET4IN1", .label = 15},
    {.name = "2in1", .ppd = "2in1", .pjl = "NORMAL2IN1", .label = 16},
    {.name = "2in1Reverse", .ppd = "2in1Reverse", .pjl = "NORMAL", .label = 17},
    {.name = "2Repeat", .ppd = "2Repeat", .pjl = "RPT2IN1", .label = 18},
    {.name = "2RepeatReverseLeft",
     .ppd = "2RepeatReverseLeft",
     .pjl = "RPT2IN1REV2",
     .label = 1063},
    {.name = "2RepeatReverseRight",
     .ppd = "2RepeatReverseRight",
     .pjl = "RPT2IN1REV1",
     .label = 1064},
    {.name = "2RepeatReverseTop", .ppd = "2RepeatReverseTop", .pjl = "RPT2IN1REV1", .label = 1065},
    {.name = "2RepeatReverseBottom",
     .ppd = "2RepeatReverseBottom",
     .pjl = "RPT2IN1REV2",
     .label = 1066},
};
// No labels: both choices keep label -1.
constexpr ChoiceRow kDuplexChoices[] = {
    {.name = "False", .ppd = "False", .pjl = "OFF"},
    {.name = "True", .ppd = "True", .pjl = "ON"},
};
// Names differ from the PPD texts ("Left" is written "LeftBinding").
constexpr ChoiceRow kBindingChoices[] = {
    {.name = "Left", .ppd = "LeftBinding", .pjl = "LEFT", .label = 28},
    {.name = "Right", .ppd = "RightBinding", .pjl = "RIGHT", .label = 29},
    {.name = "Top", .ppd = "TopBinding", .pjl = "TOP", .label = 30},
};
// Names only: no output texts, no labels, no emit.
constexpr ChoiceRow kFrontBackEqualChoices[] = {
    {.name = "False"},
    {.name = "True"},
};
// "1" has no job-ticket value and never emits; each forward and reverse pair shares one value ("2"
// and "2Reverse" both write "N2") and differs only in PPD text, where "9" is not "9Forward".
constexpr ChoiceRow kNUpCountChoices[] = {
    {.name = "1", .ppd = "None", .label = 253},
    {.name = "2", .ppd = "2Forward", .pjl = "N2", .label = 571},
    {.name = "2Reverse", .ppd = "2Reverse", .pjl = "N2", .label = 1057},
    {.name = "4", .ppd = "4Forward", .pjl = "N4", .label = 572},
    {.name = "4Reverse", .ppd = "4Reverse", .pjl = "N4", .label = 1058},
    {.name = "6", .ppd = "6Forward", .pjl = "N6", .label = 573},
    {.name = "6Reverse", .ppd = "6Reverse", .pjl = "N6", .label = 1059},
    {.name = "8", .ppd = "8Forward", .pjl = "N8", .label = 574},
    {.name = "8Reverse", .ppd = "8Reverse", .pjl = "N8", .label = 1060},
    {.name = "9", .ppd = "9", .pjl = "N9", .label = 575},
    {.name = "9Reverse", .ppd = "9Reverse", .pjl = "N9", .label = 1061},
    {.name = "16", .ppd = "16Forward", .pjl = "N16", .label = 576},
    {.name = "16Reverse", .ppd = "16Reverse", .pjl = "N16", .label = 1062},
};
// The PageSize names with "Auto" put first, so indices are one higher than in kPageSizeChoices
// ("A4" is 1 there, 2 here) and the labels differ. With 37 rows this list fills kMaxChoices.
constexpr ChoiceRow kTargetPaperSizeChoices[] = {
    {.name = "Auto", .ppd = "None", .pjl = "AUTO", .label = 380},
    {.name = "A3", .ppd = "A3", .pjl = "A3", .label = 123},
    {.name = "A4", .ppd = "A4", .pjl = "A4", .label = 125},
    {.name = "A5", .ppd = "A5", .pjl = "A5", .label = 127},
    {.name = "B4", .ppd = "VNB4", .pjl = "JISB4", .label = 129},
    {.name = "B5", .ppd = "VNB5", .pjl = "JISB5", .label = 131},
    {.name = "ISOB4", .ppd = "VNISOB4", .pjl = "ISOB4", .label = 133},
    {.name = "ISOB5", .ppd = "VNISOB5", .pjl = "ISOB5", .label = 135},
    {.name = "SRA3", .ppd = "SRA3", .pjl = "SRA3", .label = 137},
    {.name = "SRA4", .ppd = "SRA4", .pjl = "SRA4", .label = 139},
    {.name = "TabloidExtra", .ppd = "VNTabloidExtra", .pjl = "P12X18", .label = 141},
    {.name = "Tabloid", .ppd = "VNTabloid", .pjl = "LEDGER", .label = 143},
    {.name = "9x11", .ppd = "9x11", .pjl = "P9X11", .label = 145},
    {.name = "Legal", .ppd = "Legal", .pjl = "LEGAL", .label = 147},
    {.name = "8x13", .ppd = "8x13", .pjl = "P8X13", .label = 149},
    {.name = "FanFoldGermanLegal", .ppd = "VNFanFoldGermanLegal", .pjl = "P8HALFX13", .label = 151},
    {.name = "825x13", .ppd = "8.25x13", .pjl = "P8QUATX13", .label = 153},
    {.name = "8125x1325", .ppd = "8.125x13.25", .pjl = "P8EIGHTHX13QUAT", .label = 155},
    {.name = "Letter", .ppd = "Letter", .pjl = "LETTER", .label = 157},
    {.name = "Statement", .ppd = "VNStatement", .pjl = "INVOICE", .label = 159},
    {.name = "Postcard", .ppd = "VNPostcard", .pjl = "JPOST", .label = 161},
    {.name = "VNA3W", .ppd = "VNA3W", .pjl = "WIDEA3", .label = 163},
    {.name = "VNA4W", .ppd = "VNA4W", .pjl = "WIDEA4", .label = 165},
    {.name = "VNA5W", .ppd = "VNA5W", .pjl = "WIDEA5", .label = 167},
    {.name = "VNB4W", .ppd = "VNB4W", .pjl = "WIDEJISB4", .label = 169},
    {.name = "VNB5W", .ppd = "VNB5W", .pjl = "WIDEJISB5", .label = 171},
    {.name = "VNISOB4W", .ppd = "VNISOB4W", .pjl = "WIDEISOB4", .label = 173},
    {.name = "VNISOB5W", .ppd = "VNISOB5W", .pjl = "WIDEISOB5", .label = 175},
    {.name = "VNTabloidExtraW", .ppd = "VNTabloidExtraW", .pjl = "WIDEP12X18", .label = 177},
    {.name = "VNTabloidW", .ppd = "VNTabloidW", .pjl = "WIDEP11X17", .label = 179},
    {.name = "VNLetterW", .ppd = "VNLetterW", .pjl = "WIDEP8HALFX11", .label = 181},
    {.name = "VNStatementW", .ppd = "VNStatementW", .pjl = "WIDEP5HALFX8HALF", .label = 183},
    {.name = "VNA4Tab1", .ppd = "VNA4Tab1", .pjl = "A4TAB", .label = 185},
    {.name = "VNA4Tab2", .ppd = "VNA4Tab2", .pjl = "A4TAB15MM", .label = 1257},
    {.name = "VNLetterTab", .ppd = "VNLetterTab", .pjl = "LETTERTAB", .label = 189},
    {.name = "8K", .ppd = "8K", .pjl = "ROC8K", .label = 193},
    {.name = "16K", .ppd = "16K", .pjl = "ROC16K", .label = 195},
};
// Two choices, unlike the three of kPageSizeTypeChoices; there is no "BuiltInCustomSize" here.
constexpr ChoiceRow kTargetPaperSizeTypeChoices[] = {
    {.name = "NotFromEngine"},
    {.name = "FromEngine"},
};
// PPD text only: without a job-ticket value neither choice emits.
constexpr ChoiceRow kScaleToFitChoices[] = {
    {.name = "False", .ppd = "False"},
    {.name = "True", .ppd = "True"},
};
// Same False/True, OFF/ON shape as kDuplexChoices.
constexpr ChoiceRow kFullBleedChoices[] = {
    {.name = "False", .ppd = "False", .pjl = "OFF"},
    {.name = "True", .ppd = "True", .pjl = "ON"},
};
// Same shape as kDuplexChoices.
constexpr ChoiceRow kRotate180Choices[] = {
    {.name = "False", .ppd = "False", .pjl = "OFF"},
    {.name = "True", .ppd = "True", .pjl = "ON"},
};
// Names only.
constexpr ChoiceRow kBookletBlankInsertionChoices[] = {
    {.name = "False"},
    {.name = "True"},
};
// The BIN numbers do not follow list order ("Stacker3Main" jumps to BIN16, the third-party tray is
// BIN18), and the last PPD text is "ThirdPartyFinisher" rather than the choice name.
constexpr ChoiceRow kOutputBinChoices[] = {
    {.name = "Auto", .ppd = "Auto", .pjl = "DEFAULT", .label = 279},
    {.name = "StackerAuto", .ppd = "StackerAuto", .pjl = "BIN9", .label = 381},
    {.name = "Stacker1Main", .ppd = "Stacker1Main", .pjl = "BIN10", .label = 382},
    {.name = "Stacker1Sub", .ppd = "Stacker1Sub", .pjl = "BIN11", .label = 383},
    {.name = "Stacker2Main", .ppd = "Stacker2Main", .pjl = "BIN12", .label = 384},
    {.name = "Stacker2Sub", .ppd = "Stacker2Sub", .pjl = "BIN13", .label = 385},
    {.name = "Stacker3Main", .ppd = "Stacker3Main", .pjl = "BIN16", .label = 386},
    {.name = "Stacker3Sub", .ppd = "Stacker3Sub", .pjl = "BIN17", .label = 387},
    {.name = "MultiFoldMain", .ppd = "MultiFoldMain", .pjl = "BIN6", .label = 388},
    {.name = "MultiFoldSub", .ppd = "MultiFoldSub", .pjl = "BIN7", .label = 389},
    {.name = "SaddleSub", .ppd = "SaddleSub", .pjl = "BIN3", .label = 390},
    {.name = "StaplerMain", .ppd = "StaplerMain", .pjl = "BIN1", .label = 391},
    {.name = "StaplerSub", .ppd = "StaplerSub", .pjl = "BIN2", .label = 392},
    {.name = "BinderSub", .ppd = "BinderSub", .pjl = "BIN15", .label = 393},
    {.name = "ThirdPartyFinisherTray", .ppd = "ThirdPartyFinisher", .pjl = "BIN18", .label = 394},
};
// "1Staple" has neither PPD nor job-ticket text, so it can be stored and labelled but writes
// nothing; the three two-staple choices all write "ANY2POINT".
constexpr ChoiceRow kStapleChoices[] = {
    {.name = "None", .ppd = "None", .pjl = "NONE", .label = 240},
    {.name = "1StapleLeft", .ppd = "1Staple(Left)", .pjl = "LEFT1POINT", .label = 33},
    {.name = "1StapleRight", .ppd = "1Staple(Right)", .pjl = "RIGHT1POINT", .label = 35},
    {.name = "1Staple", .label = 37},
    {.name = "2StaplesWide", .ppd = "2StapleWide", .pjl = "ANY2POINT", .label = 39},
    {.name = "2StaplesNormal", .ppd = "2StapleNormal", .pjl = "ANY2POINT", .label = 41},
    {.name = "2StaplesNarrow", .ppd = "2StapleNarrow", .pjl = "ANY2POINT", .label = 43},
};
// Every hole choice writes "ON", so only the PPD text ("2holes", lower-case h) carries the hole
// count.
constexpr ChoiceRow kPunchChoices[] = {
    {.name = "None", .ppd = "None", .pjl = "OFF", .label = 238},
    {.name = "2Holes", .ppd = "2holes", .pjl = "ON", .label = 47},
    {.name = "3Holes", .ppd = "3holes", .pjl = "ON", .label = 49},
    {.name = "4Holes", .ppd = "4holes", .pjl = "ON", .label = 51},
    {.name = "GBCStreampunch", .ppd = "GBCStreampunch", .pjl = "ON", .label = 53},
};
// Same shape as kDuplexChoices.
constexpr ChoiceRow kRingBindingChoices[] = {
    {.name = "False", .ppd = "False", .pjl = "OFF"},
    {.name = "True", .ppd = "True", .pjl = "ON"},
};
// Same names and texts as kPrintedSideLastChoices but other labels, hence a list of its own.
constexpr ChoiceRow kPrintedSideFirstChoices[] = {
    {.name = "Inside", .ppd = "Inside", .pjl = "IN", .label = 615},
    {.name = "Outside", .ppd = "Outside", .pjl = "OUT", .label = 618},
};
// Labels are the first list's plus one.
constexpr ChoiceRow kPrintedSideLastChoices[] = {
    {.name = "Inside", .ppd = "Inside", .pjl = "IN", .label = 616},
    {.name = "Outside", .ppd = "Outside", .pjl = "OUT", .label = 619},
};
// Job-ticket values only; no PPD choice.
constexpr ChoiceRow kFeedDirChoices[] = {
    {.name = "Auto", .pjl = "AUTO"},
    {.name = "LongEdge", .pjl = "LEF"},
    {.name = "ShortEdge", .pjl = "SEF"},
};
// The False/True names stand for the PPD texts "FaceDown" and "FaceUp".
constexpr ChoiceRow kFaceUpChoices[] = {
    {.name = "False", .ppd = "FaceDown", .pjl = "FACEDOWN"},
    {.name = "True", .ppd = "FaceUp", .pjl = "FACEUP"},
};
// Same shape as kDuplexChoices.
constexpr ChoiceRow kNTo1Choices[] = {
    {.name = "False", .ppd = "False", .pjl = "OFF"},
    {.name = "True", .ppd = "True", .pjl = "ON"},
};
// PPD texts and labels, no job-ticket value.
constexpr ChoiceRow kCollateChoices[] = {
    {.name = "Sort", .ppd = "Sort", .label = 627},
    {.name = "Group", .ppd = "Group", .label = 628},
};
// Names only.
constexpr ChoiceRow kDivideOutputChoices[] = {
    {.name = "False"},
    {.name = "True"},
};
// Names only.
constexpr ChoiceRow kOffsetCopiesChoices[] = {
    {.name = "False"},
    {.name = "True"},
};
// Names only.
constexpr ChoiceRow kOffsetPagesChoices[] = {
    {.name = "False"},
    {.name = "True"},
};
// Same shape as kDuplexChoices.
constexpr ChoiceRow kPileChoices[] = {
    {.name = "False", .ppd = "False", .pjl = "OFF"},
    {.name = "True", .ppd = "True", .pjl = "ON"},
};
// "True" writes "INLINE" rather than "ON".
constexpr ChoiceRow kThirdPartyFinisherModeChoices[] = {
    {.name = "False", .ppd = "False", .pjl = "OFF"},
    {.name = "True", .ppd = "True", .pjl = "INLINE"},
};
// "ZFold1" and "ZFold2" share the job-ticket value "ZFOLD"; their PPD texts differ.
constexpr ChoiceRow kFoldChoices[] = {
    {.name = "None", .ppd = "None", .pjl = "OFF", .label = 235},
    {.name = "CenterFold", .ppd = "CenterFold", .pjl = "CENTERFOLD", .label = 58},
    {.name = "ZFold1", .ppd = "ZFold1", .pjl = "ZFOLD", .label = 905},
    {.name = "ZFold2", .ppd = "ZFold2", .pjl = "ZFOLD", .label = 906},
    {.name = "LetterFold", .ppd = "LetterFold", .pjl = "LETTERFOLD", .label = 59},
    {.name = "ZigZag", .ppd = "ZigZag", .pjl = "ZIGZAG", .label = 60},
    {.name = "DoubleParallel", .ppd = "DoubleParallel", .pjl = "DOUBLEPARALLEL", .label = 61},
    {.name = "GateFold", .ppd = "GateFold", .pjl = "GATEFOLD", .label = 62},
    {.name = "MultiLetterFold", .ppd = "MultiLetterFold", .pjl = "MULTILETTERFOLD", .label = 63},
    {.name = "MultiCenterFold", .ppd = "MultiCenterFold", .pjl = "MULTICENTERFOLD", .label = 64},
};
// PPD only, with labels; no job-ticket value.
constexpr ChoiceRow kFoldDirectionChoices[] = {
    {.name = "Inside", .ppd = "Inside", .label = 614},
    {.name = "Outside", .ppd = "Outside", .label = 617},
};
// PPD only.
constexpr ChoiceRow kStitchChoices[] = {
    {.name = "None", .ppd = "None", .label = 263},
    {.name = "2Positions", .ppd = "2Positions", .label = 66},
    {.name = "4Positions", .ppd = "4Positions", .label = 67},
};
// Same shape as kDuplexChoices.
constexpr ChoiceRow kTrimChoices[] = {
    {.name = "False", .ppd = "False", .pjl = "OFF"},
    {.name = "True", .ppd = "True", .pjl = "ON"},
};
// Same shape as kDuplexChoices.
constexpr ChoiceRow kSquareFoldChoices[] = {
    {.name = "False", .ppd = "False", .pjl = "OFF"},
    {.name = "True", .ppd = "True", .pjl = "ON"},
};
// Ordered from weakest to strongest while the labels run downward from 76 to 72, so label order is
// not index order.
constexpr ChoiceRow kSquareFoldStrengthChoices[] = {
    {.name = "Weak2", .ppd = "Weak2", .pjl = "WEAK2", .label = 76},
    {.name = "Weak", .ppd = "Weak", .pjl = "WEAK", .label = 75},
    {.name = "Normal", .ppd = "Normal", .pjl = "NORMAL", .label = 74},
    {.name = "Strong", .ppd = "Strong", .pjl = "STRONG", .label = 73},
    {.name = "Strong2", .ppd = "Strong2", .pjl = "STRONG2", .label = 72},
};
// Index 1 is "All" and 2 "FirstOnly", though their labels run the other way.
constexpr ChoiceRow kSlitChoices[] = {
    {.name = "Off", .label = 264},
    {.name = "All", .label = 1268},
    {.name = "FirstOnly", .label = 1267},
};
// Labels only; five choices.
constexpr ChoiceRow kCreaseChoices[] = {
    {.name = "Off", .label = 269},      {.name = "1Piece", .label = 1270},
    {.name = "2Pieces", .label = 1271}, {.name = "3Pieces", .label = 1272},
    {.name = "4Pieces", .label = 1273},
};
// Labels only.
constexpr ChoiceRow kCreaseSideChoices[] = {
    {.name = "Front", .label = 94},
    {.name = "Back", .label = 97},
};
// The automatic media lists fill the PPD and job-ticket columns; the tray lists below reuse these
// names and labels but put the text in the PostScript column.
constexpr ChoiceRow kMediaTypeAutoChoices[] = {
    {.name = "NoSet", .ppd = "NoSet", .pjl = "NOSET", .label = 208},
    {.name = "Plain", .ppd = "Plain", .pjl = "PAPER", .label = 201},
    {.name = "Coated", .ppd = "Coated", .pjl = "COATED", .label = 1068},
    {.name = "Coated2", .ppd = "Coated2", .pjl = "COATED2", .label = 1069},
    {.name = "Bond", .ppd = "Bond", .pjl = "BOND", .label = 202},
    {.name = "Book", .ppd = "Book", .pjl = "BOOK", .label = 1070},
    {.name = "Rough", .ppd = "Rough", .pjl = "ROUGH", .label = 1071},
    {.name = "Interleaved", .ppd = "Interleaved", .pjl = "INTERLEAVED", .label = 1201},
    {.name = "Envelope", .ppd = "Envelope", .pjl = "ENVELOPE", .label = 1072},
    {.name = "Embossed", .ppd = "Embossed", .pjl = "EMBOSSED", .label = 1073},
};
// Same columns as kMediaTypeAutoChoices, eleven choices.
constexpr ChoiceRow kMediaWeightAutoChoices[] = {
    {.name = "NoSet", .ppd = "NoSet", .pjl = "NOSET", .label = 209},
    {.name = "Thin2", .ppd = "Thin2", .pjl = "THIN2", .label = 908},
    {.name = "Thin", .ppd = "Thin", .pjl = "THIN", .label = 909},
    {.name = "Normal", .ppd = "Normal", .pjl = "NORMAL", .label = 910},
    {.name = "Thick", .ppd = "Thick", .pjl = "THICK", .label = 911},
    {.name = "Thick2", .ppd = "Thick2", .pjl = "THICK2", .label = 912},
    {.name = "Thick3", .ppd = "Thick3", .pjl = "THICK3", .label = 913},
    {.name = "Thick4", .ppd = "Thick4", .pjl = "THICK4", .label = 914},
    {.name = "Thick5", .ppd = "Thick5", .pjl = "THICK5", .label = 915},
    {.name = "Thick6", .ppd = "Thick6", .pjl = "THICK6", .label = 916},
    {.name = "Thick7", .ppd = "Thick7", .pjl = "THICK7", .label = 917},
};
// Same columns as kMediaTypeAutoChoices.
constexpr ChoiceRow kMediaColorAutoChoices[] = {
    {.name = "NoSet", .ppd = "NoSet", .pjl = "NOSET", .label = 207},
    {.name = "White", .ppd = "White", .pjl = "WHITE", .label = 225},
    {.name = "Clear", .ppd = "Clear", .pjl = "CLEAR", .label = 226},
    {.name = "Yellow", .ppd = "Yellow", .pjl = "YELLOW", .label = 227},
    {.name = "Pink", .ppd = "Pink", .pjl = "PINK", .label = 228},
    {.name = "Blue", .ppd = "Blue", .pjl = "BLUE", .label = 229},
    {.name = "Green", .ppd = "Green", .pjl = "GREEN", .label = 230},
};
// PPD and job ticket, like the other automatic media lists.
constexpr ChoiceRow kMediaPrepunchedAutoChoices[] = {
    {.name = "False", .ppd = "False", .pjl = "OFF"},
    {.name = "True", .ppd = "True", .pjl = "ON"},
};
// Column 1 (PostScript) instead of PPD; with a job-ticket value set, each choice emits.
constexpr ChoiceRow kMediaTypeTrayChoices[] = {
    {.name = "NoSet", .ps = "NoSet", .pjl = "NOSET", .label = 208},
    {.name = "Plain", .ps = "Plain", .pjl = "PAPER", .label = 201},
    {.name = "Coated", .ps = "Coated", .pjl = "COATED", .label = 1068},
    {.name = "Coated2", .ps = "Coated2", .pjl = "COATED2", .label = 1069},
    {.name = "Bond", .ps = "Bond", .pjl = "BOND", .label = 202},
    {.name = "Book", .ps = "Book", .pjl = "BOOK", .label = 1070},
    {.name = "Rough", .ps = "Rough", .pjl = "ROUGH", .label = 1071},
    {.name = "Interleaved", .ps = "Interleaved", .pjl = "INTERLEAVED", .label = 1201},
    {.name = "Envelope", .ps = "Envelope", .pjl = "ENVELOPE", .label = 1072},
    {.name = "Embossed", .ps = "Embossed", .pjl = "EMBOSSED", .label = 1073},
};
// PostScript text only, without job-ticket values, so unlike kMediaWeightAutoChoices no choice
// emits.
constexpr ChoiceRow kMediaWeightTrayChoices[] = {
    {.name = "NoSet", .ps = "NoSet", .label = 209},
    {.name = "Thin2", .ps = "Thin2", .label = 908},
    {.name = "Thin", .ps = "Thin", .label = 909},
    {.name = "Normal", .ps = "Normal", .label = 910},
    {.name = "Thick", .ps = "Thick", .label = 911},
    {.name = "Thick2", .ps = "Thick2", .label = 912},
    {.name = "Thick3", .ps = "Thick3", .label = 913},
    {.name = "Thick4", .ps = "Thick4", .label = 914},
    {.name = "Thick5", .ps = "Thick5", .label = 915},
    {.name = "Thick6", .ps = "Thick6", .label = 916},
    {.name = "Thick7", .ps = "Thick7", .label = 917},
};
// PostScript text only; no choice emits.
constexpr ChoiceRow kMediaColorTrayChoices[] = {
    {.name = "NoSet", .ps = "NoSet", .label = 207},
    {.name = "White", .ps = "White", .label = 225},
    {.name = "Clear", .ps = "Clear", .label = 226},
    {.name = "Yellow", .ps = "Yellow", .label = 227},
    {.name = "Pink", .ps = "Pink", .label = 228},
    {.name = "Blue", .ps = "Blue", .label = 229},
    {.name = "Green", .ps = "Green", .label = 230},
};
// Unlike the other tray lists this one uses the PPD column, not PostScript.
constexpr ChoiceRow kMediaPrepunchedTrayChoices[] = {
    {.name = "False", .ppd = "False"},
    {.name = "True", .ppd = "True"},
};
// "Off" has no job-ticket value and never emits; the others write job-ticket values only, with
// labels of their own apart from the InputSlot ones.
constexpr ChoiceRow kHeaderPageChoices[] = {
    {.name = "Off", .label = 241},
    {.name = "Auto", .pjl = "AUTO", .label = 275},
    {.name = "Tray1", .pjl = "TRAY1", .label = 283},
    {.name = "Tray2", .pjl = "TRAY2", .label = 292},
    {.name = "Tray3", .pjl = "TRAY3", .label = 301},
    {.name = "Tray4", .pjl = "TRAY4", .label = 310},
    {.name = "Tray5", .pjl = "TRAY5", .label = 319},
    {.name = "Tray6", .pjl = "TRAY6", .label = 328},
    {.name = "Tray7", .pjl = "TRAY7", .label = 337},
    {.name = "Tray8", .pjl = "TRAY8", .label = 346},
    {.name = "Tray9", .pjl = "TRAY9", .label = 355},
    {.name = "Tray10", .pjl = "TRAY10", .label = 364},
    {.name = "Tray11", .pjl = "TRAY11", .label = 373},
    {.name = "RollFeeder", .pjl = "FEEDER", .label = 1279},
};
// The three VUV trays continue the PI numbering as PITRAY3 to PITRAY5.
constexpr ChoiceRow kPIFrontCoverTrayChoices[] = {
    {.name = "None", .ppd = "None", .pjl = "OFF", .label = 243},
    {.name = "PITray1", .ppd = "PITray1", .pjl = "PITRAY1", .label = 843},
    {.name = "PITray2", .ppd = "PITray2", .pjl = "PITRAY2", .label = 847},
    {.name = "VUVTray1", .ppd = "VUVTray1", .pjl = "PITRAY3", .label = 1084},
    {.name = "VUVTray2", .ppd = "VUVTray2", .pjl = "PITRAY4", .label = 1088},
    {.name = "VUVTray3", .ppd = "VUVTray3", .pjl = "PITRAY5", .label = 1092},
};
// PPD only, so unlike kPIFrontCoverTrayChoices no choice emits.
constexpr ChoiceRow kFrontCoverTrayChoices[] = {
    {.name = "None", .ppd = "None", .label = 236},
    {.name = "Tray1", .ppd = "Tray1", .label = 281},
    {.name = "Tray2", .ppd = "Tray2", .label = 290},
    {.name = "Tray3", .ppd = "Tray3", .label = 299},
    {.name = "Tray4", .ppd = "Tray4", .label = 308},
    {.name = "Tray5", .ppd = "Tray5", .label = 317},
    {.name = "Tray6", .ppd = "Tray6", .label = 326},
    {.name = "Tray7", .ppd = "Tray7", .label = 335},
    {.name = "Tray8", .ppd = "Tray8", .label = 344},
    {.name = "Tray9", .ppd = "Tray9", .label = 353},
    {.name = "Tray10", .ppd = "Tray10", .label = 362},
    {.name = "Tray11", .ppd = "Tray11", .label = 371},
    {.name = "RollFeeder", .ppd = "RollFeeder", .label = 1281},
};
// PPD only.
constexpr ChoiceRow kFrontCoverPrintedChoices[] = {
    {.name = "False", .ppd = "False"},
    {.name = "True", .ppd = "True"},
};
// A single real choice; its row needs count 1.
constexpr ChoiceRow kFrontCoverPaperNameChoices[] = {
    {.name = "None", .label = 221},
};
// Same names as kFrontCoverTrayChoices with other labels.
constexpr ChoiceRow kBackCoverTrayChoices[] = {
    {.name = "None", .ppd = "None", .label = 233},
    {.name = "Tray1", .ppd = "Tray1", .label = 280},
    {.name = "Tray2", .ppd = "Tray2", .label = 289},
    {.name = "Tray3", .ppd = "Tray3", .label = 298},
    {.name = "Tray4", .ppd = "Tray4", .label = 307},
    {.name = "Tray5", .ppd = "Tray5", .label = 316},
    {.name = "Tray6", .ppd = "Tray6", .label = 325},
    {.name = "Tray7", .ppd = "Tray7", .label = 334},
    {.name = "Tray8", .ppd = "Tray8", .label = 343},
    {.name = "Tray9", .ppd = "Tray9", .label = 352},
    {.name = "Tray10", .ppd = "Tray10", .label = 361},
    {.name = "Tray11", .ppd = "Tray11", .label = 370},
    {.name = "RollFeeder", .ppd = "RollFeeder", .label = 1282},
};
// PPD only.
constexpr ChoiceRow kBackCoverPrintedChoices[] = {
    {.name = "False", .ppd = "False"},
    {.name = "True", .ppd = "True"},
};
// A single real choice; count 1.
constexpr ChoiceRow kBackCoverPaperNameChoices[] = {
    {.name = "None", .label = 222},
};
// Same texts as kPIFrontCoverTrayChoices with other labels.
constexpr ChoiceRow kPIBackCoverTrayChoices[] = {
    {.name = "None", .ppd = "None", .pjl = "OFF", .label = 244},
    {.name = "PITray1", .ppd = "PITray1", .pjl = "PITRAY1", .label = 844},
    {.name = "PITray2", .ppd = "PITray2", .pjl = "PITRAY2", .label = 848},
    {.name = "VUVTray1", .ppd = "VUVTray1", .pjl = "PITRAY3", .label = 1085},
    {.name = "VUVTray2", .ppd = "VUVTray2", .pjl = "PITRAY4", .label = 1089},
    {.name = "VUVTray3", .ppd = "VUVTray3", .pjl = "PITRAY5", .label = 1093},
};
// The portrait and landscape 1in1 choices share the job-ticket value "1IN1"; their PPD texts
// differ.
constexpr ChoiceRow kPerfectBindModeChoices[] = {
    {.name = "None", .ppd = "None", .pjl = "OFF", .label = 242},
    {.name = "Blank", .ppd = "Blank", .pjl = "BLANK", .label = 650},
    {.name = "1In1Portrait", .ppd = "1in1P", .pjl = "1IN1", .label = 651},
    {.name = "1In1Landscape", .ppd = "1in1L", .pjl = "1IN1", .label = 652},
    {.name = "2In1", .ppd = "2in1", .pjl = "2IN1", .label = 653},
    {.name = "3In1", .ppd = "3in1", .pjl = "3IN1", .label = 654},
};
// Same shape as kDuplexChoices.
constexpr ChoiceRow kPerfectBindTrimChoices[] = {
    {.name = "False", .ppd = "False", .pjl = "OFF"},
    {.name = "True", .ppd = "True", .pjl = "ON"},
};
// Same shape as kDuplexChoices.
constexpr ChoiceRow kPerfectBindDuplexChoices[] = {
    {.name = "False", .ppd = "False", .pjl = "OFF"},
    {.name = "True", .ppd = "True", .pjl = "ON"},
};
// Eighteen PPD-only choices mixing the trays, the PI and VUV trays and "PBTray"; there is no
// "None" or "Auto" choice.
constexpr ChoiceRow kPerfectBindTrayChoices[] = {
    {.name = "Tray1", .ppd = "Tray1", .label = 284},
    {.name = "Tray2", .ppd = "Tray2", .label = 293},
    {.name = "Tray3", .ppd = "Tray3", .label = 302},
    {.name = "Tray4", .ppd = "Tray4", .label = 311},
    {.name = "Tray5", .ppd = "Tray5", .label = 320},
    {.name = "Tray6", .ppd = "Tray6", .label = 329},
    {.name = "Tray7", .ppd = "Tray7", .label = 338},
    {.name = "Tray8", .ppd = "Tray8", .label = 347},
    {.name = "Tray9", .ppd = "Tray9", .label = 356},
    {.name = "Tray10", .ppd = "Tray10", .label = 365},
    {.name = "Tray11", .ppd = "Tray11", .label = 374},
    {.name = "RollFeeder", .ppd = "RollFeeder", .label = 1280},
    {.name = "PITray1", .ppd = "PITray1", .label = 842},
    {.name = "PITray2", .ppd = "PITray2", .label = 846},
    {.name = "VUVTray1", .ppd = "VUVTray1", .label = 1083},
    {.name = "VUVTray2", .ppd = "VUVTray2", .label = 1087},
    {.name = "VUVTray3", .ppd = "VUVTray3", .label = 1091},
    {.name = "PBTray", .ppd = "PBTray", .label = 658},
};
// A single real choice; count 1.
constexpr ChoiceRow kPerfectBindPaperNameChoices[] = {
    {.name = "None", .label = 223},
};
// Names only.
constexpr ChoiceRow kPerfectBindSlitChoices[] = {
    {.name = "False"},
    {.name = "True"},
};
// "Both" writes "SPINEANDGUTTER".
constexpr ChoiceRow kPerfectBindCreaseChoices[] = {
    {.name = "None", .ppd = "None", .pjl = "OFF", .label = 265},
    {.name = "Spine", .ppd = "Spine", .pjl = "SPINE", .label = 662},
    {.name = "Gutter", .ppd = "Gutter", .pjl = "GUTTER", .label = 663},
    {.name = "Both", .ppd = "Both", .pjl = "SPINEANDGUTTER", .label = 664},
};
// Names only.
constexpr ChoiceRow kChapterModeChoices[] = {
    {.name = "False"},
    {.name = "True"},
};
// Names only.
constexpr ChoiceRow kTabImageShiftChoices[] = {
    {.name = "False"},
    {.name = "True"},
};
// Labels only, eleven trays and no "RollFeeder".
constexpr ChoiceRow kTab1TrayChoices[] = {
    {.name = "Tray1", .label = 286},  {.name = "Tray2", .label = 295},
    {.name = "Tray3", .label = 304},  {.name = "Tray4", .label = 313},
    {.name = "Tray5", .label = 322},  {.name = "Tray6", .label = 331},
    {.name = "Tray7", .label = 340},  {.name = "Tray8", .label = 349},
    {.name = "Tray9", .label = 358},  {.name = "Tray10", .label = 367},
    {.name = "Tray11", .label = 376},
};
// Same names as kTab1TrayChoices with labels of its own.
constexpr ChoiceRow kTab2TrayChoices[] = {
    {.name = "Tray1", .label = 287},  {.name = "Tray2", .label = 296},
    {.name = "Tray3", .label = 305},  {.name = "Tray4", .label = 314},
    {.name = "Tray5", .label = 323},  {.name = "Tray6", .label = 332},
    {.name = "Tray7", .label = 341},  {.name = "Tray8", .label = 350},
    {.name = "Tray9", .label = 359},  {.name = "Tray10", .label = 368},
    {.name = "Tray11", .label = 377},
};
// Labels only.
constexpr ChoiceRow kTab1PageSizeChoices[] = {
    {.name = "VNA4Tab1", .label = 187},
    {.name = "VNA4Tab2", .label = 1259},
    {.name = "VNLetterTab", .label = 191},
};
// Same names as kTab1PageSizeChoices, other labels.
constexpr ChoiceRow kTab2PageSizeChoices[] = {
    {.name = "VNA4Tab1", .label = 188},
    {.name = "VNA4Tab2", .label = 1260},
    {.name = "VNLetterTab", .label = 192},
};
// Names only.
constexpr ChoiceRow kTab1FontBoldChoices[] = {
    {.name = "False"},
    {.name = "True"},
};
// Names only.
constexpr ChoiceRow kTab2FontBoldChoices[] = {
    {.name = "False"},
    {.name = "True"},
};
// Names only.
constexpr ChoiceRow kTab1FontItalicChoices[] = {
    {.name = "False"},
    {.name = "True"},
};
// Names only.
constexpr ChoiceRow kTab2FontItalicChoices[] = {
    {.name = "False"},
    {.name = "True"},
};
// Labels only.
constexpr ChoiceRow kTab1OrientationChoices[] = {
    {.name = "Normal", .label = 808},
    {.name = "Flipped", .label = 758},
    {.name = "Horizontal", .label = 760},
    {.name = "Vertical", .label = 762},
};
// Same names as kTab1OrientationChoices, other labels.
constexpr ChoiceRow kTab2OrientationChoices[] = {
    {.name = "Normal", .label = 809},
    {.name = "Flipped", .label = 759},
    {.name = "Horizontal", .label = 761},
    {.name = "Vertical", .label = 763},
};
// Labels only.
constexpr ChoiceRow kTab1PositionChoices[] = {
    {.name = "Top", .label = 850},
    {.name = "Center", .label = 406},
    {.name = "Bottom", .label = 852},
};
// Same names as kTab1PositionChoices, other labels.
constexpr ChoiceRow kTab2PositionChoices[] = {
    {.name = "Top", .label = 851},
    {.name = "Center", .label = 407},
    {.name = "Bottom", .label = 853},
};
// The job-ticket value drops the "dpi" of the name: "600dpi" writes "600".
constexpr ChoiceRow kResolutionChoices[] = {
    {.name = "600dpi", .ppd = "600dpi", .pjl = "600", .label = 397},
    {.name = "1200dpi", .ppd = "1200dpi", .pjl = "1200", .label = 399},
};
// Job-ticket values only; no PPD text.
constexpr ChoiceRow kScreeningChoices[] = {
    {.name = "Photo", .pjl = "AMPHOTO", .label = 1097},
    {.name = "Text", .pjl = "AMTEXT", .label = 1098},
    {.name = "TextPhoto", .pjl = "AMPHOTOTEXT", .label = 1100},
    {.name = "Dot", .pjl = "DOTSCREEN", .label = 1101},
};
// Twenty-one choices whose names kOtherScreenDotChoices repeats in the same order.
constexpr ChoiceRow kScreenDotChoices[] = {
    {.name = "SimpleDot", .ppd = "SimpleDot", .pjl = "SIMPLEDOT", .label = 484},
    {.name = "InvertedSimpleDot",
     .ppd = "InvertedSimpleDot",
     .pjl = "INVERTEDSIMPLEDOT",
     .label = 485},
    {.name = "DoubleDot", .ppd = "DoubleDot", .pjl = "DOUBLEDOT", .label = 486},
    {.name = "InvertedDoubleDot",
     .ppd = "InvertedDoubleDot",
     .pjl = "INVERTEDDOUBLEDOT",
     .label = 487},
    {.name = "CosineDot", .ppd = "CosineDot", .pjl = "COSINEDOT", .label = 488},
    {.name = "Double", .ppd = "Double", .pjl = "DOUBLE", .label = 489},
    {.name = "InvertedDouble", .ppd = "InvertedDouble", .pjl = "INVERTEDDOUBLE", .label = 490},
    {.name = "Line", .ppd = "Line", .pjl = "LINE", .label = 491},
    {.name = "LineX", .ppd = "LineX", .pjl = "LINEX", .label = 492},
    {.name = "LineY", .ppd = "LineY", .pjl = "LINEY", .label = 493},
    {.name = "Round", .ppd = "Round", .pjl = "ROUND", .label = 494},
    {.name = "Ellipse", .ppd = "Ellipse", .pjl = "ELLIPSE", .label = 495},
    {.name = "EllipseA", .ppd = "EllipseA", .pjl = "ELLIPSEA", .label = 496},
    {.name = "InvertedEllipseA",
     .ppd = "InvertedEllipseA",
     .pjl = "INVERTEDELLIPSEA",
     .label = 497},
    {.name = "EllipseB", .ppd = "EllipseB", .pjl = "ELLIPSEB", .label = 498},
    {.name = "EllipseC", .ppd = "EllipseC", .pjl = "ELLIPSEC", .label = 499},
    {.name = "InvertedEllipseC",
     .ppd = "InvertedEllipseC",
     .pjl = "INVERTEDELLIPSEC",
     .label = 500},
    {.name = "Square", .ppd = "Square", .pjl = "SQUARE", .label = 501},
    {.name = "Cross", .ppd = "Cross", .pjl = "CROSS", .label = 502},
    {.name = "Rhomboid", .ppd = "Rhomboid", .pjl = "RHOMBOID", .label = 503},
    {.name = "Diamond", .ppd = "Diamond", .pjl = "DIAMOND", .label = 504},
};
// Each job-ticket value is ten times the PPD number: "40" writes "400", "171" writes "1710". 27
// choices.
constexpr ChoiceRow kScreenFreqChoices[] = {
    {.name = "40", .ppd = "40", .pjl = "400", .label = 445},
    {.name = "41", .ppd = "41", .pjl = "410", .label = 446},
    {.name = "43", .ppd = "43", .pjl = "430", .label = 447},
    {.name = "44", .ppd = "44", .pjl = "440", .label = 448},
    {.name = "46", .ppd = "46", .pjl = "460", .label = 449},
    {.name = "48", .ppd = "48", .pjl = "480", .label = 450},
    {.name = "50", .ppd = "50", .pjl = "500", .label = 451},
    {.name = "52", .ppd = "52", .pjl = "520", .label = 452},
    {.name = "55", .ppd = "55", .pjl = "550", .label = 453},
    {.name = "57", .ppd = "57", .pjl = "570", .label = 454},
    {.name = "60", .ppd = "60", .pjl = "600", .label = 455},
    {.name = "63", .ppd = "63", .pjl = "630", .label = 456},
    {.name = "67", .ppd = "67", .pjl = "670", .label = 457},
    {.name = "71", .ppd = "71", .pjl = "710", .label = 458},
    {.name = "75", .ppd = "75", .pjl = "750", .label = 459},
    {.name = "80", .ppd = "80", .pjl = "800", .label = 460},
    {.name = "86", .ppd = "86", .pjl = "860", .label = 461},
    {.name = "92", .ppd = "92", .pjl = "920", .label = 462},
    {.name = "100", .ppd = "100", .pjl = "1000", .label = 463},
    {.name = "109", .ppd = "109", .pjl = "1090", .label = 464},
    {.name = "120", .ppd = "120", .pjl = "1200", .label = 465},
    {.name = "133", .ppd = "133", .pjl = "1330", .label = 466},
    {.name = "150", .ppd = "150", .pjl = "1500", .label = 467},
    {.name = "171", .ppd = "171", .pjl = "1710", .label = 468},
    {.name = "200", .ppd = "200", .pjl = "2000", .label = 469},
    {.name = "240", .ppd = "240", .pjl = "2400", .label = 470},
    {.name = "300", .ppd = "300", .pjl = "3000", .label = 471},
};
// Names drop the half degree ("7" for 7.5) because a dot is not allowed in a name; the PPD text
// keeps it and the job-ticket value is ten times the angle, so 172.5 writes "1725".
constexpr ChoiceRow kScreenAngleChoices[] = {
    {.name = "0", .ppd = "0.0", .pjl = "0", .label = 472},
    {.name = "7", .ppd = "7.5", .pjl = "75", .label = 1022},
    {.name = "15", .ppd = "15.0", .pjl = "150", .label = 473},
    {.name = "22", .ppd = "22.5", .pjl = "225", .label = 1023},
    {.name = "30", .ppd = "30.0", .pjl = "300", .label = 474},
    {.name = "37", .ppd = "37.5", .pjl = "375", .label = 1024},
    {.name = "45", .ppd = "45.0", .pjl = "450", .label = 475},
    {.name = "52", .ppd = "52.5", .pjl = "525", .label = 1025},
    {.name = "60", .ppd = "60.0", .pjl = "600", .label = 476},
    {.name = "67", .ppd = "67.5", .pjl = "675", .label = 1026},
    {.name = "75", .ppd = "75.0", .pjl = "750", .label = 477},
    {.name = "82", .ppd = "82.5", .pjl = "825", .label = 1027},
    {.name = "90", .ppd = "90.0", .pjl = "900", .label = 478},
    {.name = "97", .ppd = "97.5", .pjl = "975", .label = 1028},
    {.name = "105", .ppd = "105.0", .pjl = "1050", .label = 479},
    {.name = "112", .ppd = "112.5", .pjl = "1125", .label = 1029},
    {.name = "120", .ppd = "120.0", .pjl = "1200", .label = 480},
    {.name = "127", .ppd = "127.5", .pjl = "1275", .label = 1030},
    {.name = "135", .ppd = "135.0", .pjl = "1350", .label = 481},
    {.name = "142", .ppd = "142.5", .pjl = "1425", .label = 1031},
    {.name = "150", .ppd = "150.0", .pjl = "1500", .label = 482},
    {.name = "157", .ppd = "157.5", .pjl = "1575", .label = 1032},
    {.name = "165", .ppd = "165.0", .pjl = "1650", .label = 483},
    {.name = "172", .ppd = "172.5", .pjl = "1725", .label = 1033},
};
// A single real choice with a job-ticket value; count 1.
constexpr ChoiceRow kToneCurveChoices[] = {
    {.name = "Off", .pjl = "OFF", .label = 252},
};
// The kScreeningChoices names in the same order, with no texts or labels.
constexpr ChoiceRow kOtherScreeningChoices[] = {
    {.name = "Photo"},
    {.name = "Text"},
    {.name = "TextPhoto"},
    {.name = "Dot"},
};
// The kScreenDotChoices names in the same order, names only.
constexpr ChoiceRow kOtherScreenDotChoices[] = {
    {.name = "SimpleDot"},
    {.name = "InvertedSimpleDot"},
    {.name = "DoubleDot"},
    {.name = "InvertedDoubleDot"},
    {.name = "CosineDot"},
    {.name = "Double"},
    {.name = "InvertedDouble"},
    {.name = "Line"},
    {.name = "LineX"},
    {.name = "LineY"},
    {.name = "Round"},
    {.name = "Ellipse"},
    {.name = "EllipseA"},
    {.name = "InvertedEllipseA"},
    {.name = "EllipseB"},
    {.name = "EllipseC"},
    {.name = "InvertedEllipseC"},
    {.name = "Square"},
    {.name = "Cross"},
    {.name = "Rhomboid"},
    {.name = "Diamond"},
};
// The 27 kScreenFreqChoices names, names only.
constexpr ChoiceRow kOtherScreenFreqChoices[] = {
    {.name = "40"},  {.name = "41"},  {.name = "43"},  {.name = "44"},  {.name = "46"},
    {.name = "48"},  {.name = "50"},  {.name = "52"},  {.name = "55"},  {.name = "57"},
    {.name = "60"},  {.name = "63"},  {.name = "67"},  {.name = "71"},  {.name = "75"},
    {.name = "80"},  {.name = "86"},  {.name = "92"},  {.name = "100"}, {.name = "109"},
    {.name = "120"}, {.name = "133"}, {.name = "150"}, {.name = "171"}, {.name = "200"},
    {.name = "240"}, {.name = "300"},
};
// The 24 kScreenAngleChoices names, names only.
constexpr ChoiceRow kOtherScreenAngleChoices[] = {
    {.name = "0"},   {.name = "7"},   {.name = "15"},  {.name = "22"},  {.name = "30"},
    {.name = "37"},  {.name = "45"},  {.name = "52"},  {.name = "60"},  {.name = "67"},
    {.name = "75"},  {.name = "82"},  {.name = "90"},  {.name = "97"},  {.name = "105"},
    {.name = "112"}, {.name = "120"}, {.name = "127"}, {.name = "135"}, {.name = "142"},
    {.name = "150"}, {.name = "157"}, {.name = "165"}, {.name = "172"},
};
// A single real choice; count 1.
constexpr ChoiceRow kOtherToneCurveChoices[] = {
    {.name = "Off"},
};
// "Normal" writes "OFF"; the other two write TYPE values.
constexpr ChoiceRow kPrintQualityChoices[] = {
    {.name = "Normal", .ppd = "Normal", .pjl = "OFF", .label = 401},
    {.name = "Draft", .ppd = "Draft", .pjl = "TYPE2", .label = 1103},
    {.name = "TonerSave", .ppd = "TonerSave", .pjl = "TYPE1", .label = 1104},
};
// "Normal" is the sixth level and writes "LEVEL6".
constexpr ChoiceRow kImageDensityChoices[] = {
    {.name = "Level1", .ppd = "Level1", .pjl = "LEVEL1", .label = 1106},
    {.name = "Level2", .ppd = "Level2", .pjl = "LEVEL2", .label = 1107},
    {.name = "Level3", .ppd = "Level3", .pjl = "LEVEL3", .label = 1108},
    {.name = "Level4", .ppd = "Level4", .pjl = "LEVEL4", .label = 1109},
    {.name = "Level5", .ppd = "Level5", .pjl = "LEVEL5", .label = 1110},
    {.name = "Normal", .ppd = "Normal", .pjl = "LEVEL6", .label = 402},
    {.name = "Heavy", .ppd = "Heavy", .pjl = "LEVEL7", .label = 1111},
};
// "None" writes "OFF".
constexpr ChoiceRow kSmoothingChoices[] = {
    {.name = "None", .ppd = "None", .pjl = "OFF", .label = 239},
    {.name = "Dark", .ppd = "Dark", .pjl = "TYPE1", .label = 1018},
    {.name = "Medium", .ppd = "Medium", .pjl = "TYPE2", .label = 1019},
    {.name = "Light", .ppd = "Light", .pjl = "TYPE3", .label = 1020},
};
// "None" writes "OFF".
constexpr ChoiceRow kThinningChoices[] = {
    {.name = "None", .ppd = "None", .pjl = "OFF", .label = 262},
    {.name = "Level1", .ppd = "Level1", .pjl = "LEVEL1", .label = 1113},
    {.name = "Level2", .ppd = "Level2", .pjl = "LEVEL2", .label = 1114},
    {.name = "Level3", .ppd = "Level3", .pjl = "LEVEL3", .label = 1115},
    {.name = "Level4", .ppd = "Level4", .pjl = "LEVEL4", .label = 1116},
};
// "All" writes "FULL".
constexpr ChoiceRow kThinObjectChoices[] = {
    {.name = "Text", .ppd = "Text", .pjl = "TEXT", .label = 1099},
    {.name = "All", .ppd = "All", .pjl = "FULL", .label = 1118},
};
// Same shape as kDuplexChoices.
constexpr ChoiceRow kUseCieColorChoices[] = {
    {.name = "False", .ppd = "False", .pjl = "OFF"},
    {.name = "True", .ppd = "True", .pjl = "ON"},
};
// Labels only.
constexpr ChoiceRow kFormPrintPatternChoices[] = {
    {.name = "Repeated", .label = 670},
    {.name = "Once", .label = 671},
};
// "Off" and "DriverSettings" share the PPD text "False"; only the job-ticket value separates them.
constexpr ChoiceRow kImageShiftTypeChoices[] = {
    {.name = "Off", .ppd = "False", .pjl = "OFF", .label = 245},
    {.name = "PrinterSettings", .ppd = "True", .pjl = "ENGINE", .label = 1120},
    {.name = "DriverSettings", .ppd = "False", .pjl = "CONTROLLER", .label = 1121},
};
// Names only.
constexpr ChoiceRow kShiftFrontBackChoices[] = {
    {.name = "False"},
    {.name = "True"},
};
// "Middle" has a label far from its neighbours'.
constexpr ChoiceRow kPrintPositionChoices[] = {
    {.name = "Left", .ppd = "Left", .pjl = "LEFT", .label = 405},
    {.name = "Middle", .ppd = "Middle", .pjl = "MIDDLE", .label = 1205},
    {.name = "Right", .ppd = "Right", .pjl = "RIGHT", .label = 408},
};
// "Off" is written as PPD "None" and job-ticket "NONE".
constexpr ChoiceRow kDateStampChoices[] = {
    {.name = "Off", .ppd = "None", .pjl = "NONE", .label = 234},
    {.name = "All", .ppd = "All", .pjl = "ALLPAGES", .label = 411},
    {.name = "FrontOnly", .ppd = "FrontOnly", .pjl = "FRONTCOVER", .label = 410},
};
// Job-ticket values only.
constexpr ChoiceRow kPageNumberingModeChoices[] = {
    {.name = "Off", .pjl = "NONE", .label = 247},
    {.name = "AllPages", .pjl = "ALLPAGES", .label = 412},
    {.name = "NotFrontCover", .pjl = "NOTFRONTCOVER", .label = 731},
    {.name = "NotFrontBackCover", .pjl = "NOTCOVER", .label = 732},
};
// Job-ticket values only.
constexpr ChoiceRow kSetNumberingModeChoices[] = {
    {.name = "Off", .pjl = "NONE", .label = 248},
    {.name = "StampForAllPages", .pjl = "ALLPAGES", .label = 1122},
    {.name = "StampFor1stPage", .pjl = "FRONTCOVER", .label = 1123},
    {.name = "WatermarkForAllPages", .pjl = "WATERMARKNUMBER", .label = 1124},
};
// PPD texts are "Off"/"On", not the False/True names.
constexpr ChoiceRow kCopyProtectionChoices[] = {
    {.name = "False", .ppd = "Off", .pjl = "OFF"},
    {.name = "True", .ppd = "On", .pjl = "ON"},
};
// Pattern names map to TYPE values.
constexpr ChoiceRow kBackPatternChoices[] = {
    {.name = "Pattern1", .ppd = "Pattern1", .pjl = "TYPE1", .label = 1128},
    {.name = "Pattern2", .ppd = "Pattern2", .pjl = "TYPE2", .label = 1129},
    {.name = "Pattern3", .ppd = "Pattern3", .pjl = "TYPE3", .label = 1130},
};
// Job-ticket values are the pattern numbers "1" to "4".
constexpr ChoiceRow kPatternIndexChoices[] = {
    {.name = "Pattern1", .ppd = "Pattern1", .pjl = "1", .label = 1131},
    {.name = "Pattern2", .ppd = "Pattern2", .pjl = "2", .label = 1132},
    {.name = "Pattern3", .ppd = "Pattern3", .pjl = "3", .label = 1133},
    {.name = "Pattern4", .ppd = "Pattern4", .pjl = "4", .label = 1134},
};
// "False" is PPD "None", "True" is "On".
constexpr ChoiceRow kTandemChoices[] = {
    {.name = "False", .ppd = "None", .pjl = "OFF"},
    {.name = "True", .ppd = "On", .pjl = "ON"},
};
// Labels only.
constexpr ChoiceRow kSendEMailChoices[] = {
    {.name = "Off", .label = 249},
    {.name = "OnError", .label = 764},
    {.name = "Always", .label = 765},
};
// "SecurePrint" shares the PPD text "None" with the first choice.
constexpr ChoiceRow kWaitModeChoices[] = {
    {.name = "None", .ppd = "None", .label = 767},
    {.name = "ProofMode", .ppd = "ProofMode", .label = 1137},
    {.name = "ProofMode1st", .ppd = "Proof1stSheet", .label = 1138},
    {.name = "Wait", .ppd = "Wait", .label = 1139},
    {.name = "HoldPrint", .ppd = "HoldPrint", .label = 1140},
    {.name = "SecurePrint", .ppd = "None", .label = 676},
};
// Labels only.
constexpr ChoiceRow kOutputMethodChoices[] = {
    {.name = "Print", .label = 766},
    {.name = "SaveInUB", .label = 1143},
    {.name = "SaveInUBAndP", .label = 1144},
    {.name = "Form", .label = 1021},
};
// Job-ticket values "NO"/"YES", no PPD text.
constexpr ChoiceRow kEncryptPdfChoices[] = {
    {.name = "False", .pjl = "NO"},
    {.name = "True", .pjl = "YES"},
};
// Job-ticket values only.
constexpr ChoiceRow kAddShowpageChoices[] = {
    {.name = "False", .pjl = "OFF"},
    {.name = "True", .pjl = "ON"},
};
// Labels only.
constexpr ChoiceRow kUserAuthenticationChoices[] = {
    {.name = "Off", .label = 261},
    {.name = "MainBody", .label = 1220},
    {.name = "ExternalServer", .label = 1150},
    {.name = "RelayServer", .label = 1151},
};
// Names only.
constexpr ChoiceRow kUserAuthenticationPublicChoices[] = {
    {.name = "False"},
    {.name = "True"},
};
// Twenty labelled choices, no texts.
constexpr ChoiceRow kUserAuthenticationServerChoices[] = {
    {.name = "Server1", .label = 1223},  {.name = "Server2", .label = 1224},
    {.name = "Server3", .label = 1225},  {.name = "Server4", .label = 1226},
    {.name = "Server5", .label = 1227},  {.name = "Server6", .label = 1228},
    {.name = "Server7", .label = 1229},  {.name = "Server8", .label = 1230},
    {.name = "Server9", .label = 1231},  {.name = "Server10", .label = 1232},
    {.name = "Server11", .label = 1233}, {.name = "Server12", .label = 1234},
    {.name = "Server13", .label = 1235}, {.name = "Server14", .label = 1236},
    {.name = "Server15", .label = 1237}, {.name = "Server16", .label = 1238},
    {.name = "Server17", .label = 1239}, {.name = "Server18", .label = 1240},
    {.name = "Server19", .label = 1241}, {.name = "Server20", .label = 1242},
};
// Names only.
constexpr ChoiceRow kAccountTrackChoices[] = {
    {.name = "False"},
    {.name = "True"},
};

}  // namespace

// The record descriptors, in record order.
#define TROVIX_MAKE_Choice(Name, Ppd, Pjl, Emit, Label, List, ...) \
  makeEnum({Ppd, Pjl, Emit, Label}, k##List##Choices, __VA_ARGS__)
// ChoiceU32 and TextChoices rows build their descriptors exactly as Choice rows do; DescriptorFor
// maps all three kinds to EnumFeatureDescriptor. The list comes from the row's List argument,
// which is how the tray media features share one list.
#define TROVIX_MAKE_ChoiceU32 TROVIX_MAKE_Choice
#define TROVIX_MAKE_TextChoices TROVIX_MAKE_Choice
// Passes the field's own value_type as Stored, so the range is checked against the field's type;
// the rest of the row gives storage scale, minimum, maximum, default, output scale and any display
// groups.
#define TROVIX_MAKE_Number(Name, Ppd, Pjl, Emit, Label, ...) \
  makeNumber<DescriptorFor<Dt##Name>, Dt##Name::value_type>({Ppd, Pjl, Emit, Label}, __VA_ARGS__)
// Text rows take one default-text argument.
#define TROVIX_MAKE_Text(Name, Ppd, Pjl, Emit, Label, Default) \
  makeText({Ppd, Pjl, Emit, Label}, Default)
// Blob rows become text descriptors, matching ShapeOf, which gives every kind other than the
// choice kinds and Number a StringFeatureDescriptor.
#define TROVIX_MAKE_Blob TROVIX_MAKE_Text
// Each row defines Name##Descriptor in namespace trovix, outside the anonymous namespace; the
// earlier extern declaration from descriptors.h gives the constexpr variable external linkage.
// Elem, Count and Offset are not used here.
#define TROVIX_FEATURE(Name, Elem, Count, Offset, Kind, Ppd, Pjl, Emit, Label, ...) \
  constexpr DescriptorFor<Dt##Name> Name##Descriptor =                              \
      TROVIX_MAKE_##Kind(Name, Ppd, Pjl, Emit, Label, __VA_ARGS__);
#include "settings/features.def"
#undef TROVIX_FEATURE
#undef TROVIX_MAKE_Choice
#undef TROVIX_MAKE_ChoiceU32
#undef TROVIX_MAKE_TextChoices
#undef TROVIX_MAKE_Number
#undef TROVIX_MAKE_Text
#undef TROVIX_MAKE_Blob

// The further descriptors, with their choice lists.
namespace {
// Installable-unit names replace the dashes of the PPD model text with underscores, because names
// allow only letters, digits and underscores; each list starts with "None".
constexpr ChoiceRow kOpMultiFolderChoices[] = {
    {.name = "None", .ppd = "None", .label = 428},
    {.name = "QG_771_23", .ppd = "QG-771-23", .label = 416},
    {.name = "QG_771_24", .ppd = "QG-771-24", .label = 417},
};
// Seven choices; the descriptor below gives count 7.
constexpr ChoiceRow kOpStackerChoices[] = {
    {.name = "None", .ppd = "None", .label = 432},
    {.name = "QD_741", .ppd = "QD-741", .label = 419},
    {.name = "QD_741_741", .ppd = "QD-741-741", .label = 420},
    {.name = "QD_741_741_741", .ppd = "QD-741-741-741", .label = 421},
    {.name = "QD_742", .ppd = "QD-742", .label = 422},
    {.name = "QD_742_742", .ppd = "QD-742-742", .label = 423},
    {.name = "QD_742_742_742", .ppd = "QD-742-742-742", .label = 424},
};
constexpr ChoiceRow kOpSaddleStitcherChoices[] = {
    {.name = "None", .ppd = "None", .label = 431},
    {.name = "QC_731", .ppd = "QC-731", .label = 1250},
    {.name = "QC_732", .ppd = "QC-732", .label = 1251},
};
constexpr ChoiceRow kOpCreasingUnitChoices[] = {
    {.name = "None", .ppd = "None", .label = 266},
    {.name = "QE_751", .ppd = "QE-751", .label = 1265},
};
constexpr ChoiceRow kOpTrimUnitChoices[] = {
    {.name = "None", .ppd = "None", .label = 267},
    {.name = "QF_761", .ppd = "QF-761", .label = 1264},
};
constexpr ChoiceRow kOpSquareFoldUnitChoices[] = {
    {.name = "None", .ppd = "None", .label = 268},
    {.name = "QG_772", .ppd = "QG-772", .label = 1263},
};
constexpr ChoiceRow kOpBinderChoices[] = {
    {.name = "None", .ppd = "None", .label = 427},
    {.name = "QH_781", .ppd = "QH-781", .label = 903},
};
constexpr ChoiceRow kOpLargePostInserterChoices[] = {
    {.name = "None", .ppd = "None", .label = 437},
    {.name = "QJ_791", .ppd = "QJ-791", .label = 1252},
};
// Eight choices; count 8 below.
constexpr ChoiceRow kOpPaperSourcesChoices[] = {
    {.name = "None", .ppd = "None", .label = 430},
    {.name = "QK_801", .ppd = "QK-801", .label = 1167},
    {.name = "QK_802", .ppd = "QK-802", .label = 1166},
    {.name = "QK_801_801", .ppd = "QK-801-801", .label = 1168},
    {.name = "QK_801_802", .ppd = "QK-801-802", .label = 1169},
    {.name = "QK_801_801_801", .ppd = "QK-801-801-801", .label = 1170},
    {.name = "QK_801_ROLLFEEDER", .ppd = "QK-801-ROLLFEEDER", .label = 1287},
    {.name = "QK_801_801_ROLLFEEDER", .ppd = "QK-801-801-ROLLFEEDER", .label = 1288},
};
constexpr ChoiceRow kOpEnvelopeUnitChoices[] = {
    {.name = "None", .ppd = "None", .label = 438},
    {.name = "QL_811", .ppd = "QL-811", .label = 1254},
};
// "Present" instead of a model name.
constexpr ChoiceRow kOpThirdPartyFinisherChoices[] = {
    {.name = "None", .ppd = "None", .label = 1285},
    {.name = "Present", .ppd = "Present", .label = 1286},
};
constexpr ChoiceRow kOpStaplerChoices[] = {
    {.name = "None", .ppd = "None", .label = 433},
    {.name = "QA_710", .ppd = "QA-710", .label = 440},
};
// Five choices; count 5 below.
constexpr ChoiceRow kOpPunchUnitChoices[] = {
    {.name = "None", .ppd = "None", .label = 436},
    {.name = "QB_720_2", .ppd = "QB-720-2", .label = 1173},
    {.name = "QB_720_23", .ppd = "QB-720-23", .label = 1174},
    {.name = "QB_720_24", .ppd = "QB-720-24", .label = 1175},
    {.name = "QB_720_4", .ppd = "QB-720-4", .label = 1176},
};
constexpr ChoiceRow kOpPostInserterChoices[] = {
    {.name = "None", .ppd = "None", .label = 434},
    {.name = "QM_821", .ppd = "QM-821", .label = 904},
};
constexpr ChoiceRow kOpSaddleUnitChoices[] = {
    {.name = "None", .ppd = "None", .label = 259},
    {.name = "QC_733", .ppd = "QC-733", .label = 1218},
};
constexpr ChoiceRow kOpMultiHolePunchChoices[] = {
    {.name = "None", .ppd = "None", .label = 429},
    {.name = "QN_831", .ppd = "QN-831", .label = 442},
};
constexpr ChoiceRow kOpRingBinderChoices[] = {
    {.name = "None", .ppd = "None", .label = 260},
    {.name = "QN_832", .ppd = "QN-832", .label = 1219},
};
// Two bare names, used by a descriptor with no keys and no label.
constexpr ChoiceRow kPlainBooleanChoices[] = {
    {.name = "False"},
    {.name = "True"},
};
// The only further list with job-ticket values; with OffsetDescriptor's emit kind 3 both choices
// emit.
constexpr ChoiceRow kOffsetChoices[] = {
    {.name = "False", .ppd = "False", .pjl = "OFF"},
    {.name = "True", .ppd = "True", .pjl = "ON"},
};
// Eight labelled choices; count 8 below.
constexpr ChoiceRow kPageExceptionPrintTypeChoices[] = {
    {.name = "SameAsBody", .label = 820},       {.name = "InsertBlankBeforeFstPage", .label = 825},
    {.name = "InsertBlankSheet", .label = 823}, {.name = "PrintSingleSided", .label = 826},
    {.name = "PrintDoubleSided", .label = 827}, {.name = "Tab", .label = 836},
    {.name = "InsertTabBefore", .label = 1261}, {.name = "InsertTabAfter", .label = 1262},
};
// Eighteen choices, "Auto" first; count 18 below.
constexpr ChoiceRow kPageExceptionTrayChoices[] = {
    {.name = "Auto", .label = 277},        {.name = "Tray1", .label = 288},
    {.name = "Tray2", .label = 297},       {.name = "Tray3", .label = 306},
    {.name = "Tray4", .label = 315},       {.name = "Tray5", .label = 324},
    {.name = "Tray6", .label = 333},       {.name = "Tray7", .label = 342},
    {.name = "Tray8", .label = 351},       {.name = "Tray9", .label = 360},
    {.name = "Tray10", .label = 369},      {.name = "Tray11", .label = 378},
    {.name = "RollFeeder", .label = 1283}, {.name = "PITray1", .label = 845},
    {.name = "PITray2", .label = 849},     {.name = "VUVTray1", .label = 1086},
    {.name = "VUVTray2", .label = 1090},   {.name = "VUVTray3", .label = 1094},
};
// Labels one above those of kPunchChoices, with "SameAsBody" put first.
constexpr ChoiceRow kPageExceptionPunchChoices[] = {
    {.name = "SameAsBody", .label = 821}, {.name = "None", .label = 257},
    {.name = "2Holes", .label = 48},      {.name = "3Holes", .label = 50},
    {.name = "4Holes", .label = 52},      {.name = "GBCStreampunch", .label = 54},
};
// Labels one above those of kStapleChoices, with "SameAsBody" put first.
constexpr ChoiceRow kPageExceptionStapleChoices[] = {
    {.name = "SameAsBody", .label = 822},    {.name = "None", .label = 258},
    {.name = "1StapleLeft", .label = 34},    {.name = "1StapleRight", .label = 36},
    {.name = "1Staple", .label = 38},        {.name = "2StaplesWide", .label = 40},
    {.name = "2StaplesNormal", .label = 42}, {.name = "2StaplesNarrow", .label = 44},
};
constexpr ChoiceRow kPageExceptionStaplingChoices[] = {
    {.name = "Off", .label = 250},
    {.name = "On", .label = 24},
};
// A single real choice; count 1 below.
constexpr ChoiceRow kPageExceptionPaperNameChoices[] = {
    {.name = "None", .label = 224},
};
constexpr ChoiceRow kTabPageModeChoices[] = {
    {.name = "Tab", .label = 720},
    {.name = "NoTab", .label = 833},
};
constexpr ChoiceRow kTabPageInsertChoices[] = {
    {.name = "Off", .label = 246},
    {.name = "Before", .label = 729},
    {.name = "After", .label = 730},
};
constexpr ChoiceRow kTabPageTabTypeChoices[] = {
    {.name = "Tab1", .label = 716},
    {.name = "Tab2", .label = 719},
};
// A single real choice; count 1 below.
constexpr ChoiceRow kTabPagePositionChoices[] = {
    {.name = "PreviousPage", .label = 278},
};
// PPD texts shorten the two Chinese names ("TradChinese", "SimplChinese"); the list order is not
// label order.
constexpr ChoiceRow kLanguageVersionChoices[] = {
    {.name = "English", .ppd = "English", .label = 3},
    {.name = "Japanese", .ppd = "Japanese", .label = 7},
    {.name = "German", .ppd = "German", .label = 5},
    {.name = "French", .ppd = "French", .label = 4},
    {.name = "Italian", .ppd = "Italian", .label = 6},
    {.name = "Spanish", .ppd = "Spanish", .label = 8},
    {.name = "TraditionalChinese", .ppd = "TradChinese", .label = 9},
    {.name = "SimplifiedChinese", .ppd = "SimplChinese", .label = 10},
    {.name = "Korean", .ppd = "Korean", .label = 11},
};
constexpr ChoiceRow kMeasureUnitChoices[] = {
    {.name = "Metric", .label = 535},
    {.name = "Imperial", .label = 536},
};
// Eleven unit names; count 11 below.
constexpr ChoiceRow kWeightUnitChoices[] = {
    {.name = "gm2", .label = 887},  {.name = "kg1", .label = 888},  {.name = "kg2", .label = 889},
    {.name = "kg3", .label = 890},  {.name = "kg4", .label = 891},  {.name = "lb1", .label = 892},
    {.name = "lb2", .label = 1076}, {.name = "lb3", .label = 1077}, {.name = "lb4", .label = 893},
    {.name = "lb5", .label = 894},  {.name = "lb6", .label = 1078},
};
constexpr ChoiceRow kKeychainUseChoices[] = {
    {.name = "False"},
    {.name = "True"},
};
constexpr ChoiceRow kSnmpVersionChoices[] = {
    {.name = "V12", .label = 1187},
    {.name = "V3", .label = 1188},
};
// Three levels; SnmpV3SecurityLevelDescriptor defaults to the last.
constexpr ChoiceRow kSnmpV3SecurityLevelChoices[] = {
    {.name = "NoAdmission", .label = 1193},
    {.name = "Auth", .label = 1194},
    {.name = "AuthPriv", .label = 1195},
};

}  // namespace

// The installable-unit descriptors give a PPD keyword but no job-ticket key and emit kind 0, so
// their choices never emit; each defaults to choice 0, "None". Every count must equal its list's
// row count or the build fails.
constexpr EnumFeatureDescriptor OpMultiFolderDescriptor =
    makeEnum({"ZEOpMultiFolder", nullptr, 0, 415}, kOpMultiFolderChoices, 3, 0);
constexpr EnumFeatureDescriptor OpStackerDescriptor =
    makeEnum({"ZEOpStacker", nullptr, 0, 418}, kOpStackerChoices, 7, 0);
constexpr EnumFeatureDescriptor OpSaddleStitcherDescriptor =
    makeEnum({"ZEOpSaddleStitcher", nullptr, 0, 425}, kOpSaddleStitcherChoices, 3, 0);
constexpr EnumFeatureDescriptor OpCreasingUnitDescriptor =
    makeEnum({"ZEOpCreasingUnit", nullptr, 0, 1158}, kOpCreasingUnitChoices, 2, 0);
constexpr EnumFeatureDescriptor OpTrimUnitDescriptor =
    makeEnum({"ZEOpTrimUnit", nullptr, 0, 1157}, kOpTrimUnitChoices, 2, 0);
constexpr EnumFeatureDescriptor OpSquareFoldUnitDescriptor =
    makeEnum({"ZEOpSquareFoldUnit", nullptr, 0, 1156}, kOpSquareFoldUnitChoices, 2, 0);
constexpr EnumFeatureDescriptor OpBinderDescriptor =
    makeEnum({"ZEOpBinder", nullptr, 0, 426}, kOpBinderChoices, 2, 0);
constexpr EnumFeatureDescriptor OpLargePostInserterDescriptor =
    makeEnum({"ZEOpLargePostInserter", nullptr, 0, 1160}, kOpLargePostInserterChoices, 2, 0);
constexpr EnumFeatureDescriptor OpPaperSourcesDescriptor =
    makeEnum({"ZEOpPaperSources", nullptr, 0, 414}, kOpPaperSourcesChoices, 8, 0);
constexpr EnumFeatureDescriptor OpEnvelopeUnitDescriptor =
    makeEnum({"ZEOpEnvelopeUnit", nullptr, 0, 1253}, kOpEnvelopeUnitChoices, 2, 0);
constexpr EnumFeatureDescriptor OpThirdPartyFinisherDescriptor =
    makeEnum({"ZEOpThirdPartyFinisher", nullptr, 0, 1276}, kOpThirdPartyFinisherChoices, 2, 0);
constexpr EnumFeatureDescriptor OpStaplerDescriptor =
    makeEnum({"ZEOpStapler", nullptr, 0, 439}, kOpStaplerChoices, 2, 0);
constexpr EnumFeatureDescriptor OpPunchUnitDescriptor =
    makeEnum({"ZEOpPunchUnit", nullptr, 0, 444}, kOpPunchUnitChoices, 5, 0);
constexpr EnumFeatureDescriptor OpPostInserterDescriptor =
    makeEnum({"ZEOpPostInserter", nullptr, 0, 443}, kOpPostInserterChoices, 2, 0);
constexpr EnumFeatureDescriptor OpSaddleUnitDescriptor =
    makeEnum({"ZEOpSaddleUnit", nullptr, 0, 1155}, kOpSaddleUnitChoices, 2, 0);
constexpr EnumFeatureDescriptor OpMultiHolePunchDescriptor =
    makeEnum({"ZEOpMultiHolePunch", nullptr, 0, 441}, kOpMultiHolePunchChoices, 2, 0);
constexpr EnumFeatureDescriptor OpRingBinderDescriptor =
    makeEnum({"ZEOpRingBinder", nullptr, 0, 1159}, kOpRingBinderChoices, 2, 0);
// No keys, no label, emit 0.
constexpr EnumFeatureDescriptor PlainBooleanDescriptor =
    makeEnum({nullptr, nullptr, 0, -1}, kPlainBooleanChoices, 2, 0);
// Emit kind 3 (pass 2 in descriptors.h); both choices take it because both have job-ticket values.
constexpr EnumFeatureDescriptor OffsetDescriptor =
    makeEnum({"ZEOffset", "JOBOFFSET", 3, 23}, kOffsetChoices, 2, 0);
// The page-exception descriptors have no keys and emit 0.
constexpr EnumFeatureDescriptor PageExceptionPrintTypeDescriptor =
    makeEnum({nullptr, nullptr, 0, -1}, kPageExceptionPrintTypeChoices, 8, 0);
constexpr EnumFeatureDescriptor PageExceptionTrayDescriptor =
    makeEnum({nullptr, nullptr, 0, -1}, kPageExceptionTrayChoices, 18, 0);
// Storage scale 1, range 0 to 40, default 0, output scale 1 and no display groups, so
// displayUnitCount is 0 and both unit slots hold the -1/1 filler.
constexpr IntFeatureDescriptor PageExceptionSheetCountDescriptor =
    makeNumber<IntFeatureDescriptor>({nullptr, nullptr, 0, -1}, 1, 0, 40, 0, 1);
constexpr EnumFeatureDescriptor PageExceptionPunchDescriptor =
    makeEnum({nullptr, nullptr, 0, -1}, kPageExceptionPunchChoices, 6, 0);
constexpr EnumFeatureDescriptor PageExceptionStapleDescriptor =
    makeEnum({nullptr, nullptr, 0, -1}, kPageExceptionStapleChoices, 8, 0);
constexpr EnumFeatureDescriptor PageExceptionStaplingDescriptor =
    makeEnum({nullptr, nullptr, 0, -1}, kPageExceptionStaplingChoices, 2, 0);
// Count 1 with a real "None" choice, not the placeholder.
constexpr EnumFeatureDescriptor PageExceptionPaperNameDescriptor =
    makeEnum({nullptr, nullptr, 0, 630}, kPageExceptionPaperNameChoices, 1, 0);
// Range 1 to 9999, default 1.
constexpr IntFeatureDescriptor TabPageCurrentPageDescriptor =
    makeNumber<IntFeatureDescriptor>({nullptr, nullptr, 0, 835}, 1, 1, 9999, 1, 1);
constexpr EnumFeatureDescriptor TabPageModeDescriptor =
    makeEnum({nullptr, nullptr, 0, 721}, kTabPageModeChoices, 2, 0);
constexpr EnumFeatureDescriptor TabPageInsertDescriptor =
    makeEnum({nullptr, nullptr, 0, 722}, kTabPageInsertChoices, 3, 0);
// Range 1 to 100, default 1.
constexpr IntFeatureDescriptor TabPageInsertionsDescriptor =
    makeNumber<IntFeatureDescriptor>({nullptr, nullptr, 0, 723}, 1, 1, 100, 1, 1);
constexpr EnumFeatureDescriptor TabPageTabTypeDescriptor =
    makeEnum({nullptr, nullptr, 0, 724}, kTabPageTabTypeChoices, 2, 0);
// Null default text, which descriptors.h defines as empty.
constexpr StringFeatureDescriptor TabPageTextDescriptor =
    makeText({nullptr, nullptr, 0, 727}, nullptr);
constexpr EnumFeatureDescriptor TabPagePositionDescriptor =
    makeEnum({nullptr, nullptr, 0, 854}, kTabPagePositionChoices, 1, 0);
constexpr StringFeatureDescriptor TabPageExtraTextDescriptor =
    makeText({nullptr, nullptr, 0, -1}, nullptr);
// PPD keyword but no job-ticket key.
constexpr EnumFeatureDescriptor LanguageVersionDescriptor =
    makeEnum({"LanguageVersion", nullptr, 0, 534}, kLanguageVersionChoices, 9, 0);
constexpr EnumFeatureDescriptor MeasureUnitDescriptor =
    makeEnum({nullptr, nullptr, 0, 566}, kMeasureUnitChoices, 2, 0);
constexpr EnumFeatureDescriptor WeightUnitDescriptor =
    makeEnum({nullptr, nullptr, 0, 895}, kWeightUnitChoices, 11, 0);
constexpr EnumFeatureDescriptor KeychainUseDescriptor =
    makeEnum({nullptr, nullptr, 0, 638}, kKeychainUseChoices, 2, 0);
constexpr EnumFeatureDescriptor SnmpVersionDescriptor =
    makeEnum({nullptr, nullptr, 0, 1186}, kSnmpVersionChoices, 2, 0);
// The device-query text descriptors have labels but no keys and emit kind 0; their defaults are
// stored as pointers to string literals.
constexpr StringFeatureDescriptor SnmpReadCommunityDescriptor =
    makeText({nullptr, nullptr, 0, 1189}, "vorkem");
constexpr StringFeatureDescriptor SnmpV3ReadUserAuthDescriptor =
    makeText({nullptr, nullptr, 0, 1196}, "KelbWinstrop");
constexpr StringFeatureDescriptor SnmpV3ReadUserPrivDescriptor =
    makeText({nullptr, nullptr, 0, 1197}, "GornTelbrisk");
constexpr StringFeatureDescriptor SnmpV3ContextNameDescriptor =
    makeText({nullptr, nullptr, 0, 1190}, "");
constexpr StringFeatureDescriptor SnmpV3ReadUserNameDescriptor =
    makeText({nullptr, nullptr, 0, 1191}, "initial");
// The only further descriptor whose default is not choice 0: index 2, "AuthPriv", which passes the
// check since 2 is below 3.
constexpr EnumFeatureDescriptor SnmpV3SecurityLevelDescriptor =
    makeEnum({nullptr, nullptr, 0, 1192}, kSnmpV3SecurityLevelChoices, 3, 2);

}  // namespace trovix
