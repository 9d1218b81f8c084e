/*
 * Checks the job settings description: a base64 text holding a leading 1, the core data signature
 * in hex, the record size, and one space-separated entry per feature. The tests decode it and
 * split it on spaces and colons. They compare each entry's name, element size, count, offset,
 * signedness and kind letter against facts built from the same features.def table by the X-macro
 * below. The whole text is also compared with a golden file. Further tests check the formatting of
 * choice lists and the folding of the description into the settings comment.
 */
#include "layoutdesc/layout_description.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "settings/record.h"
#include "settings/settings_comments.h"
#include "settings/signature.h"
#include "util/conversions.h"

namespace trovix {
namespace {

// Base64 decodes to fewer bytes than its input has characters, so the input length bounds the
// buffer, and the string is cut to the length the decoder reports.
std::string decoded(const std::string& base64) {
  std::vector<std::uint8_t> bytes(base64.size());
  std::uint64_t length = 0;
  EXPECT_TRUE(base64Decode(base64, bytes.data(), bytes.size(), length));
  return std::string(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
}

// The description text without its zero byte.
std::string descriptionText() {
  std::string text = decoded(buildJobSettingsDescription());
  EXPECT_FALSE(text.empty());
  // Skipping this when decoding failed keeps back() and pop_back() off an empty string.
  if (!text.empty()) {
    EXPECT_EQ(text.back(), '\0');
    text.pop_back();
  }
  return text;
}

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> items;
  std::string item;
  std::istringstream in(text);
  while (std::getline(in, item, separator)) items.push_back(item);
  return items;
}

// The expected facts come from each feature's Dt type rather than from the description builder, so
// the text is checked against the layout constants themselves.
struct FeatureFacts {
  const char* name;
  std::size_t elementSize;
  std::size_t count;
  std::size_t offset;
  bool isSigned;
  FieldKind kind;
};

// U16 is 2 bytes, U32 and I32 are 4, and every other element type, including Text, counts as 1.
constexpr std::size_t sizeOfElement(ElementType e) {
  return e == ElementType::U16 ? 2 : (e == ElementType::U32 || e == ElementType::I32) ? 4 : 1;
}

// There is one row per TROVIX_FEATURE line, in file order, so kFacts[i] lines up with description
// item 3+i and with descriptorOf(i). I32 and Text are the element types marked signed.
const FeatureFacts kFacts[] = {
#define TROVIX_FEATURE(Name, ...)                                                     \
  {#Name,                                                                             \
   sizeOfElement(Dt##Name::kElement),                                                 \
   Dt##Name::kCount,                                                                  \
   Dt##Name::kOffset,                                                                 \
   Dt##Name::kElement == ElementType::I32 || Dt##Name::kElement == ElementType::Text, \
   Dt##Name::kKind},
#include "settings/features.def"
#undef TROVIX_FEATURE
};

TEST(LayoutDescription, EncodesTheTextAndOneZeroByte) {
  const std::string encoded = buildJobSettingsDescription();
  const std::string text = descriptionText();
  // Base64 of n bytes takes 4*ceil(n/3) characters, and adding 2 before the division rounds up.
  // For example, a 10-character text plus its zero byte is 11 bytes, and 4*((11+2)/3) gives 16.
  EXPECT_EQ(encoded.size(), 4 * ((text.size() + 1 + 2) / 3));
  EXPECT_EQ(encoded.find_first_of("\r\n "), std::string::npos);
  // The trailing space ends the last entry; getline yields no empty item after it, which keeps the
  // item count at 3 plus the feature count.
  EXPECT_EQ(text.back(), ' ');
  EXPECT_EQ(buildJobSettingsDescription(), encoded);  // the same text every call

  // 14069 characters besides the signature's digits.
  const std::string hex = toHexString(static_cast<std::uint64_t>(coreDataSignature()));
  // The signature's hex length depends on its value, so it is added to the fixed count.
  EXPECT_EQ(text.size(), 14069 + hex.size());
}

TEST(LayoutDescription, DecodesBackToEveryFeature) {
  const std::vector<std::string> items = split(descriptionText(), ' ');
  ASSERT_EQ(items.size(), 3 + kFeatureCount);
  EXPECT_EQ(items[0], "1");
  EXPECT_EQ(items[1], toHexString(static_cast<std::uint64_t>(coreDataSignature())));
  // 25611 equals the last entry's offset, 25594, plus its 17 one-byte elements, which is where
  // nextOffset must end.
  EXPECT_EQ(items[2], "25611");

  int choiceEntries = 0, numberEntries = 0, arrayEntries = 0, choiceEntriesWithoutNames = 0;
  // Each feature must start where the previous one ends. For example, pagesize at 9 with one
  // 1-byte element puts custompagesizewidth at 10, and that one 4-byte element puts
  // custompagesizeheight at 14.
  std::size_t nextOffset = 9;
  for (std::size_t i = 0; i < kFeatureCount; ++i) {
    const FeatureFacts& f = kFacts[i];
    SCOPED_TRACE(f.name);
    const std::vector<std::string> fields = split(items[3 + i], ':');
    ASSERT_GE(fields.size(), 6u);
    EXPECT_EQ(fields[0], toIdentifier(f.name, ~std::uint64_t{0}));
    EXPECT_EQ(fields[1], std::to_string(f.elementSize));
    EXPECT_EQ(fields[2], std::to_string(f.count));
    EXPECT_EQ(fields[3], std::to_string(f.offset));
    EXPECT_EQ(f.offset, nextOffset);
    EXPECT_EQ(fields[4], f.isSigned ? "1" : "0");
    nextOffset = f.offset + f.elementSize * f.count;

    const auto& descriptor = descriptorOf(i);
    // Choice kinds write S followed by one field per choice name. Number writes R followed by the
    // storage scale. Every other kind is an array entry, A, with no further field.
    switch (f.kind) {
      case FieldKind::Choice:
      case FieldKind::ChoiceU32: {
        EXPECT_EQ(fields[5], "S");
        const auto& choices = static_cast<const EnumFeatureDescriptor&>(descriptor);
        EXPECT_EQ(fields.size(), 6 + choices.choiceCount);
        ++choiceEntries;
        // A choice feature without names still writes S and ends right there, as
        // frontcovermediatype and jobform do in KnownEntries.
        if (choices.choiceCount == 0) ++choiceEntriesWithoutNames;
        break;
      }
      case FieldKind::Number: {
        ASSERT_EQ(fields.size(), 7u);
        EXPECT_EQ(fields[5], "R");
        // The scale is held in a different descriptor type for signed and unsigned numbers, so the
        // cast follows the descriptor's shape; gutter shows 10000 and zoom shows 1.
        const std::uint32_t scale =
            descriptor.shape == DescriptorShape::SignedInt
                ? static_cast<const SignedIntFeatureDescriptor&>(descriptor).storageScale
                : static_cast<const IntFeatureDescriptor&>(descriptor).storageScale;
        EXPECT_EQ(fields[6], std::to_string(scale));
        ++numberEntries;
        break;
      }
      default:
        EXPECT_EQ(fields.size(), 6u);
        EXPECT_EQ(fields[5], "A");
        ++arrayEntries;
    }
  }
  EXPECT_EQ(nextOffset, kRecordSize);
  // Every feature falls into exactly one branch, so 167+52+25=244 must equal kFeatureCount. Adding
  // or retyping a feature means updating these counts.
  EXPECT_EQ(choiceEntries, 167);
  EXPECT_EQ(numberEntries, 52);
  EXPECT_EQ(arrayEntries, 25);
  EXPECT_EQ(choiceEntriesWithoutNames, 14);
}

TEST(LayoutDescription, KnownEntries) {
  const std::string text = descriptionText();
  const std::string hex = toHexString(static_cast<std::uint64_t>(coreDataSignature()));
  const std::string head =
      "1 " + hex +
      " 25611 pagesize:1:1:9:0:S:a3:a4:a5:b4:b5:isob4:isob5:sra3:sra4:tabloidextra:tabloid:9x11:"
      "legal:8x13:fanfoldgermanlegal:825x13:8125x1325:letter:statement:postcard:vna3w:vna4w:"
      "vna5w:vnb4w:vnb5w:vnisob4w:vnisob5w:vntabloidextraw:vntabloidw:vnletterw:vnstatementw:"
      "vna4tab1:vna4tab2:vnlettertab:8k:16k custompagesizewidth:4:1:10:0:R:10000 "
      "custompagesizeheight:4:1:14:0:R:10000 "
      "pagesizetype:1:1:18:0:S:notfromengine:fromengine:builtincustomsize "
      "pagesizename:1:128:19:1:A orientation:1:1:147:0:S:port:land ";
  // The head pins the first six entries literally, including every pagesize choice name in
  // identifier form.
  EXPECT_EQ(text.substr(0, head.size()), head);

  const char* const kEntries[] = {
      " frontcovermediatype:1:1:618:0:S ",
      " jobform:4:1:22836:0:S ",
      " prepend:4:1:23874:0:S ",
      " append:4:1:23883:0:S ",
      " inputslotpapername:1:89:149:1:A ",
      " chapterpages:1:122:828:0:A ",
      " gutter:4:1:241:1:R:10000 ",
      " zoom:2:1:406:0:R:1 ",
      " binding:1:1:240:0:S:left:right:top ",
      " duplex:1:1:239:0:S:false:true ",
  };
  for (const char* entry : kEntries) {
    SCOPED_TRACE(entry);
    // Each entry is searched with a space on both sides, so it cannot match inside a longer entry.
    EXPECT_NE(text.find(entry), std::string::npos);
  }
  const std::string tail = " relayserverscreenid:1:17:25594:1:A ";
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// The whole text, entry by entry, against a reviewed copy: every name, size,
// count, offset, flag, choice name and scale of this build's layout.
TEST(LayoutDescription, MatchesTheGoldenText) {
  // Binary mode keeps every byte of the golden file, so line endings are compared exactly.
  std::ifstream file(std::string(TROVIX_TEST_DATA_DIR) + "/layout_description.txt",
                     std::ios::binary);
  ASSERT_TRUE(file.good());
  const std::string golden((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
  const std::string text = descriptionText();
  const std::vector<std::string> expected = split(golden, ' ');
  const std::vector<std::string> items = split(text, ' ');
  // Comparing item by item names the first differing entry in the trace; the placeholder covers
  // the side that runs out first.
  for (std::size_t i = 0; i < std::max(items.size(), expected.size()); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(i < items.size() ? items[i] : "<missing>",
              i < expected.size() ? expected[i] : "<extra>");
  }
  // Blanks and the end of the text too, without printing 14 kB on failure.
  EXPECT_TRUE(text == golden);
}

TEST(ChoiceList, NamesInIdentifierForm) {
  // Each choice name is preceded by a colon, lowercased, and stripped of everything but letters,
  // digits and underscore. A null name, or a name made only of dropped characters, leaves an empty
  // field.
  EXPECT_EQ(formatChoiceList(BindingDescriptor), ":left:right:top");
  EXPECT_EQ(formatChoiceList(DuplexDescriptor), ":false:true");
  EXPECT_EQ(formatChoiceList(LayoutDescriptor),
            ":none:adhbinding:booklet:2in1:2in1reverse:2repeat:2repeatreverseleft:"
            "2repeatreverseright:2repeatreversetop:2repeatreversebottom");
  EXPECT_EQ(formatChoiceList(NUpCountDescriptor),
            ":1:2:2reverse:4:4reverse:6:6reverse:8:8reverse:9:9reverse:16:16reverse");
  EXPECT_EQ(formatChoiceList(JobFormDescriptor), "");

  EnumFeatureDescriptor d{};
  d.choiceCount = 4;
  d.choices[0].name = "A.b-C (d)";
  d.choices[1].name = nullptr;
  d.choices[2].name = "..";
  d.choices[3].name = "x_9\xC3\xA9";
  EXPECT_EQ(formatChoiceList(d), ":abcd:::x_9");
  d.choiceCount = 0;
  EXPECT_EQ(formatChoiceList(d), "");
  // With a count of 1000, only kMaxChoices slots are written. The value-initialized slots past
  // index 3 hold null names, so each gives an empty field.
  d.choiceCount = 1000;  // never read beyond the choice slots
  EXPECT_EQ(formatChoiceList(d), ":abcd:::x_9" + std::string(kMaxChoices - 4, ':'));
}

// The description as the second settings comment, folded unchanged.
TEST(LayoutDescription, FoldsIntoTheSecondSettingsComment) {
  const auto record = std::make_unique<PdCoreData>();
  const std::string description = buildJobSettingsDescription();
  // The description's first line carries its first 128 characters and ends in CRLF. Everything
  // from that key to the end of the combined comment equals buildDscComment of the whole
  // description, so it is the last comment.
  const std::string comment = buildJobSettingsComment(*record, description);
  const std::string first =
      "%%TARVO-JobSettingsDescription: " + description.substr(0, 128) + "\r\n";
  const std::size_t at = comment.find("%%TARVO-JobSettingsDescription: ");
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(comment.substr(at, first.size()), first);
  EXPECT_EQ(comment.substr(at), buildDscComment("TARVO-JobSettingsDescription", description));
}

}  // namespace
}  // namespace trovix
