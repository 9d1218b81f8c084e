/*
 * Tests the conversion helpers against tables of inputs and expected outputs: decimal and hex
 * formatting, fixed-point formatting compared with snprintf, parsing that clamps to the type's
 * range, Base64 both ways, UTF-8 to Latin-1 narrowing, bounded UTF-8 copying, identifier folding,
 * regex submatches and paper dimensions. Each table loop sets SCOPED_TRACE so a failure names its
 * case.
 */
#include "util/conversions.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace trovix {
namespace {

// Builds a string from exactly n bytes, so embedded zeros and decoded lengths are compared in
// full.
std::string bytes(const char* data, std::size_t n) { return std::string(data, n); }

TEST(DecimalTest, FullRangeOfEachWidth) {
  EXPECT_EQ(toDecimalString(std::uint32_t{4294967295u}), "4294967295");
  EXPECT_EQ(toDecimalString(std::int32_t{-1}), "-1");
  EXPECT_EQ(toDecimalString(std::int32_t{INT32_MIN}), "-2147483648");
  EXPECT_EQ(toDecimalString(std::uint64_t{0}), "0");
  EXPECT_EQ(toDecimalString(std::uint64_t{UINT64_MAX}), "18446744073709551615");
  EXPECT_EQ(toDecimalString(std::int64_t{INT64_MIN}), "-9223372036854775808");
  EXPECT_EQ(toDecimalString(std::int64_t{-5000000000}), "-5000000000");
}

TEST(StringFromBufferTest, Cases) {
  const char text[] = {'a', 'b', 0, 'c'};
  // The text ends at the first zero byte or after n bytes, whichever comes first; a null pointer
  // or n of 0 gives an empty string.
  EXPECT_EQ(stringFromBuffer(text, 4), "ab");
  EXPECT_EQ(stringFromBuffer(text, 1), "a");
  EXPECT_EQ(stringFromBuffer("whole", UINT64_MAX), "whole");
  EXPECT_EQ(stringFromBuffer(nullptr, 3), "");
  EXPECT_EQ(stringFromBuffer(text, 0), "");
  const char unterminated[] = {'x', 'y'};
  EXPECT_EQ(stringFromBuffer(unterminated, 2), "xy");
}

TEST(HexTest, BytesAndValues) {
  const unsigned char data[] = {0x00, 0xAB};
  // Each byte becomes two uppercase digits; a null pointer or zero length gives an empty string.
  EXPECT_EQ(toHexString(data, 2), "00AB");
  EXPECT_EQ(toHexString(nullptr, 2), "");
  EXPECT_EQ(toHexString(data, 0), "");
  struct Case {
    std::uint64_t value;
    const char* hex;
  };
  // A number is padded to whole bytes: 0xABC has three digits, so it becomes "0ABC", and 0 becomes
  // "00".
  const Case kCases[] = {{0, "00"},         {0xFF, "FF"},   {0x100, "0100"},
                         {0xABC, "0ABC"},   {0x1001, "1001"}, {0x1234, "1234"},
                         {UINT64_MAX, "FFFFFFFFFFFFFFFF"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.hex);
    EXPECT_EQ(toHexString(c.value), c.hex);
  }
}

TEST(FormatFixedTest, MatchesCFormatting) {
  struct Case {
    double value;
    int precision;
  };
  const Case kCases[] = {{2.5, 4},        {0.0, 0},      {-0.0, 2},         {0.125, 2},
                         {2.675, 2},      {1e21, 3},     {-1234.5678, 16},  {841.88976377952756, 16},
                         {1.0 / 3.0, 20}, {0.5, 0},      {1.5, 0},          {-2.5, 0},
                         {123456789.0, 1}, {std::numeric_limits<double>::denorm_min(), 16}};
  for (const Case& c : kCases) {
    char expect[512];
    // The expectation caps precision at 16, because formatFixed gives at most 16 decimals; asking
    // 1/3 with 20 gives sixteen threes.
    const int digits = c.precision < 16 ? c.precision : 16;
    std::snprintf(expect, sizeof expect, "%.*f", digits, c.value);
    SCOPED_TRACE(expect);
    EXPECT_EQ(formatFixed(c.value, static_cast<std::uint8_t>(c.precision)), expect);
  }
  EXPECT_EQ(formatFixed(2.5, 4), "2.5000");
  EXPECT_EQ(formatFixed(1.0 / 3.0, 20), "0.3333333333333333");
  EXPECT_EQ(formatFixed(std::numeric_limits<double>::infinity(), 2), "inf");
  // The widest values are cut at 255 characters.
  EXPECT_EQ(formatFixed(-std::numeric_limits<double>::max(), 16).size(), 255u);
}

TEST(FormatFixedTest, IgnoresAndKeepsTheLocale) {
  // Try a decimal-comma locale when the machine has one; the result must be
  // the same either way and the locale must be left as it was.
  const char* before = std::setlocale(LC_NUMERIC, nullptr);
  const std::string saved = before != nullptr ? before : "C";
  const char* comma = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
    if (std::setlocale(LC_NUMERIC, name) != nullptr) {
      comma = name;
      break;
    }
  }
  // Records the locale now in effect, so the check after the call shows formatFixed left it
  // unchanged.
  const char* during = std::setlocale(LC_NUMERIC, nullptr);
  const std::string active = during != nullptr ? during : "";
  EXPECT_EQ(formatFixed(2.5, 4), "2.5000");
  const char* after = std::setlocale(LC_NUMERIC, nullptr);
  EXPECT_EQ(std::string(after != nullptr ? after : ""), active);
  // The locale is restored only when the loop changed it.
  if (comma != nullptr) std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST(ParseTest, UInt16) {
  struct Case {
    const char* text;
    bool ok;
    std::uint16_t value;
  };
  // Leading whitespace and one sign are skipped, digits are read up to the first non-digit and the
  // value is clamped: "70000" gives 65535, "0x10" reads only the 0, and negative text gives 65535
  // except "-0". With no digit after the optional sign the call fails and leaves out at 4242.
  const Case kCases[] = {
      {"70000", true, 65535},   {"65535", true, 65535}, {"12x", true, 12},
      {" \t\n+7", true, 7},     {"-1", true, 65535},    {"-0", true, 0},
      {"0x10", true, 0},        {"99999999999999999999999999", true, 65535},
      {"", false, 4242},        {"abc", false, 4242},   {"-", false, 4242},
      {"+ 5", false, 4242},     {"- 5", false, 4242},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    std::uint16_t out = 4242;
    EXPECT_EQ(parseUInt16(c.text, out), c.ok);
    EXPECT_EQ(out, c.value);
  }
  std::uint16_t out = 1;
  // A null text fails and leaves out unchanged.
  EXPECT_FALSE(parseUInt16(nullptr, out));
  EXPECT_EQ(out, 1);
}

TEST(ParseTest, UInt32AndInt32) {
  struct UCase {
    const char* text;
    bool ok;
    std::uint32_t value;
  };
  // The same rules at 32 bits: anything too large or negative gives 4294967295.
  const UCase kUCases[] = {
      {" 12x", true, 12},
      {"4294967295", true, 4294967295u},
      {"4294967296", true, 4294967295u},
      {"-5", true, 4294967295u},
      {"-99999999999999999999999", true, 4294967295u},
      {"x1", false, 7},
  };
  for (const UCase& c : kUCases) {
    SCOPED_TRACE(c.text);
    std::uint32_t out = 7;
    EXPECT_EQ(parseUInt32(c.text, out), c.ok);
    EXPECT_EQ(out, c.value);
  }
  struct ICase {
    const char* text;
    bool ok;
    std::int32_t value;
  };
  // Signed parsing clamps at both ends: "-3000000000" gives INT32_MIN and "2147483648" gives
  // INT32_MAX.
  const ICase kICases[] = {
      {"-3000000000", true, INT32_MIN},
      {"-2147483648", true, INT32_MIN},
      {"-2147483647", true, -2147483647},
      {"2147483648", true, INT32_MAX},
      {"99999999999999999999999", true, INT32_MAX},
      {"-99999999999999999999999", true, INT32_MIN},
      {"  -42mm", true, -42},
      {"+", false, 7},
  };
  for (const ICase& c : kICases) {
    SCOPED_TRACE(c.text);
    std::int32_t out = 7;
    EXPECT_EQ(parseInt32(c.text, out), c.ok);
    EXPECT_EQ(out, c.value);
  }
}

TEST(Base64Test, EncodePadding) {
  // Each three bytes become four characters; two leftover bytes take one '=' and one leftover byte
  // takes two.
  EXPECT_EQ(base64Encode("abc", 3), "YWJj");
  EXPECT_EQ(base64Encode("ab", 2), "YWI=");
  EXPECT_EQ(base64Encode("a", 1), "YQ==");
  EXPECT_EQ(base64Encode("a", 0), "");
  const unsigned char high[] = {0xFB, 0xFF, 0xBF};
  // These bytes split into six-bit groups 62, 63, 62, 63, the two characters beyond letters and
  // digits.
  EXPECT_EQ(base64Encode(high, 3), "+/+/");
}

TEST(Base64Test, DecodeCases) {
  struct Case {
    const char* name;
    std::string text;
    std::uint64_t limit;
    bool ok;
    std::string produced;
  };
  // The limit caps the bytes written without failing. "YWJ" fails with nothing written, while
  // "YWJjYQ" fails but keeps "abc" from its full group. Line breaks, bytes outside the alphabet
  // and a stray '=' are skipped. length starts at 99 so every case shows it is set.
  const Case kCases[] = {
      {"one pad", "YWI=", 16, true, "ab"},
      {"two pads", "YQ==", 16, true, "a"},
      {"no pad", "YWJj", 16, true, "abc"},
      {"too short", "YWJ", 16, false, ""},
      {"empty", "", 16, true, ""},
      {"ends inside a group", "YWJjYQ", 16, false, "abc"},
      {"limit", "YWJj", 2, true, "ab"},
      {"limit zero", "YWJj", 0, true, ""},
      {"inner line break", "YWJj\nYWI=", 16, true, "abcab"},
      {"trailing line breaks", "YWJjYQ==\r\n", 16, true, "abca"},
      {"only junk after cleaning", "ab\n\n\n", 16, false, ""},
      {"high bytes skipped", "YW\xC3\xA9Jj", 16, true, "abc"},
      {"stray pad inside", "YW=Jj", 16, true, "abc"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    std::uint8_t out[16] = {};
    std::uint64_t length = 99;
    EXPECT_EQ(base64Decode(std::string_view(c.text), out, c.limit, length), c.ok);
    EXPECT_EQ(bytes(reinterpret_cast<const char*>(out), static_cast<std::size_t>(length)), c.produced);
  }
}

TEST(Base64Test, RoundTripOfEveryByteAndNullInputs) {
  std::vector<std::uint8_t> data(256 * 3 + 1);
  for (std::size_t i = 0; i < data.size(); ++i) data[i] = static_cast<std::uint8_t>(i * 7 + 3);
  // Lengths 1, 2 and 3 cover each padding; the long run holds every byte value, since i*7+3 with
  // odd 7 cycles through all 256.
  for (std::size_t n : {std::size_t{1}, std::size_t{2}, std::size_t{3}, data.size()}) {
    SCOPED_TRACE(n);
    const std::string text = base64Encode(data.data(), n);
    std::vector<std::uint8_t> back(n);
    std::uint64_t length = 0;
    ASSERT_TRUE(base64Decode(text, back.data(), back.size(), length));
    ASSERT_EQ(length, n);
    EXPECT_EQ(0, std::memcmp(back.data(), data.data(), n));
  }
  std::uint64_t length = 5;
  // A null text or a null output succeeds with length 0.
  EXPECT_TRUE(base64Decode(static_cast<const char*>(nullptr), nullptr, 0, length));
  EXPECT_EQ(length, 0u);
  EXPECT_TRUE(base64Decode("YWJj", nullptr, 10, length));
  EXPECT_EQ(length, 0u);
}

TEST(Utf8ToLatin1Test, Cases) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  };
  // Two-byte sequences for U+0080 to U+00FF become one byte; wider, invalid, truncated or overlong
  // sequences are copied unchanged, and the input ends at a zero byte.
  const Case kCases[] = {
      {"ascii", "Plain", "Plain"},
      {"latin-1 letters", "M\xC3\xBCller \xC3\xA9t\xC3\xA9", "M\xFCller \xE9t\xE9"},
      {"U+00FF", "\xC3\xBF", "\xFF"},
      {"beyond latin-1 unchanged", "\xE2\x82\xAC 5", "\xE2\x82\xAC 5"},
      {"invalid unchanged", "a\xE9z", "a\xE9z"},
      {"truncated unchanged", "a\xC3", "a\xC3"},
      {"overlong unchanged", "\xE0\x83\xA9", "\xE0\x83\xA9"},
      {"empty", "", ""},
      {"stops at zero byte", std::string("\xC3\xA4x\0tail", 7), "\xE4x"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(utf8ToLatin1(c.in), c.out);
  }
}

TEST(CopyUtf8BoundedTest, Cases) {
  struct Case {
    const char* name;
    const char* src;
    std::size_t size;
    std::string expect;  // all `size` bytes of the buffer
  };
  // At most size-1 bytes of text are written and the rest is zero; a multibyte character that does
  // not fit whole is dropped, and each invalid byte becomes '?'.
  const Case kCases[] = {
      {"two-byte char does not fit", "a\xC3\xA9", 3, std::string("a\0\0", 3)},
      {"two-byte char fits", "a\xC3\xA9", 4, std::string("a\xC3\xA9\0", 4)},
      {"invalid bytes", "a\xE9" "b", 4, std::string("a?b\0", 4)},
      {"invalid and cut", "\xFF\xFE" "abc", 4, std::string("??a\0", 4)},
      {"null source", nullptr, 4, std::string(4, '\0')},
      {"one byte", "abc", 1, std::string(1, '\0')},
      {"empty source", "", 3, std::string(3, '\0')},
      {"four-byte char cut", "ab\xF0\x9F\x98\x80", 6, std::string("ab\0\0\0\0", 6)},
      {"four-byte char fits", "ab\xF0\x9F\x98\x80", 7, std::string("ab\xF0\x9F\x98\x80\0", 7)},
      {"missing continuation", "\xE2\x82", 8, std::string("??\0\0\0\0\0\0", 8)},
      {"lone continuation", "\x80z", 4, std::string("?z\0\0", 4)},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Prefilling with '#' makes the comparison show that every byte of the buffer was written.
    std::string buf(c.size, '#');
    EXPECT_EQ(copyUtf8Bounded(buf.data(), c.src, c.size), buf.data());
    EXPECT_EQ(buf, c.expect);
  }
  // A null destination returns null.
  EXPECT_EQ(copyUtf8Bounded(nullptr, "abc", 4), nullptr);
}

TEST(ToIdentifierTest, Cases) {
  // Letters are lowercased, digits and underscores kept, other characters dropped; a limit of 3
  // gives "tab", and a zero byte ends the text.
  EXPECT_EQ(toIdentifier("Tab1_Font-Name", UINT64_MAX), "tab1_fontname");
  EXPECT_EQ(toIdentifier("Tab1_Font-Name", 3), "tab");
  EXPECT_EQ(toIdentifier("Page Size (A4)", UINT64_MAX), "pagesizea4");
  EXPECT_EQ(toIdentifier("ab\0cd", 5), "ab");
  EXPECT_EQ(toIdentifier(nullptr, 5), "");
}

TEST(RegexSubmatchesTest, CustomSizeExpression) {
  RegexGuard re("^Custom\\.((\\+|-)?[0-9]+(\\.[0-9]+)?)x((\\+|-)?[0-9]+(\\.[0-9]+)?)(in|cm|mm)?$",
                REG_EXTENDED | REG_ICASE);
  ASSERT_TRUE(re.ok());
  // The whole match comes first, then each group in order; groups that took part in no match, such
  // as the sign groups here, are empty strings.
  const std::vector<std::string> expect = {"custom.8.5x11in", "8.5", "", ".5", "11", "", "", "in"};
  EXPECT_EQ(regexSubmatches(re.get(), "custom.8.5x11in", 0), expect);
  // No match or a null text gives an empty vector.
  EXPECT_TRUE(regexSubmatches(re.get(), "A4", 0).empty());
  EXPECT_TRUE(regexSubmatches(re.get(), nullptr, 0).empty());

  RegexGuard bad("(", REG_EXTENDED);
  // A pattern that fails to compile leaves the guard not ok.
  EXPECT_FALSE(bad.ok());
}

TEST(PaperDimensionsTest, ConstructAndAssign) {
  PaperDimensions d;
  EXPECT_EQ(d.width, 0u);
  EXPECT_EQ(d.height, 0u);
  const PaperDimensions a4(2100000, 2970000);
  d = a4;
  EXPECT_EQ(d.width, 2100000u);
  EXPECT_EQ(d.height, 2970000u);
  EXPECT_EQ(d, a4);
}

}  // namespace
}  // namespace trovix
