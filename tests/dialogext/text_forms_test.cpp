/*
 * Tests the UTF-8 and UTF-32 converters and the string that keeps a text in three forms. Each
 * converter works in two modes. With a null output and capacity 0 it returns the count needed,
 * terminator included. With an output and a capacity it writes whole characters and a terminating
 * NUL, and returns the count written. Malformed input becomes one '?' per byte in the cases shown.
 * The last test checks that MultiFormString builds its UTF-8, UTF-32 and platform forms together.
 * It keeps invalid UTF-8 as given, gives it a wide form with '?' and no platform form, and nulls
 * every form after clear().
 */
#include "dialogext/text_forms.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trovix {
namespace {

std::u32string toUtf32(const std::string& bytes) {
  // The first pass only counts. The count includes the terminator, so it is at least 1, even for
  // the empty text.
  const std::uint64_t count = utf8ToUtf32(nullptr, bytes.c_str(), 0);
  // Filling with '#' makes any unit left unwritten visible in the comparison.
  std::vector<char32_t> out(count, U'#');
  EXPECT_EQ(utf8ToUtf32(out.data(), bytes.c_str(), count), count);
  EXPECT_EQ(out[count - 1], U'\0');
  return std::u32string(out.data(), count - 1);
}

std::string toUtf8(const std::u32string& units) {
  const std::uint64_t count = utf32ToUtf8(nullptr, units.c_str(), 0);
  std::vector<char> out(count, '#');
  EXPECT_EQ(utf32ToUtf8(out.data(), units.c_str(), count), count);
  EXPECT_EQ(out[count - 1], '\0');
  return std::string(out.data(), count - 1);
}

TEST(Utf8ToUtf32Test, ByteSequences) {
  struct Case {
    const char* name;
    std::string in;
    std::u32string out;
  };
  const Case cases[] = {
      {"empty", "", U""},
      {"ascii and two-byte", "A\xC3\xA9", U"A\u00E9"},
      {"three and four bytes", "\xE2\x82\xAC\xF0\x9F\x98\x80", U"\u20AC\U0001F600"},
      {"overlong NUL", "\xC0\x80", U"??"},
      {"overlong three-byte", "\xE0\x80\xAF", U"???"},
      {"cut at the end", "x\xE2\x82", U"x??"},
      {"cut by ascii, which is converted anew", "\xC3" "A", U"?A"},
      {"cut by a new lead", "\xE2\x82\xC3\xA9", U"??\u00E9"},
      {"lone continuation", "\x80", U"?"},
      {"surrogate is kept", "\xED\xA0\x80", std::u32string(1, char32_t(0xD800))},
      {"above U+10FFFF is kept", "\xF4\x90\x80\x80", std::u32string(1, char32_t(0x110000))},
      {"five-byte form", "\xF8\x88\x80\x80\x80", std::u32string(1, char32_t(0x200000))},
      {"six-byte maximum", "\xFD\xBF\xBF\xBF\xBF\xBF", std::u32string(1, char32_t(0x7FFFFFFF))},
      {"overlong five-byte", "\xF8\x80\x80\x80\x80", U"?????"},
      {"FF and its continuations", "\xFF\x80\x80" "a", U"???a"},
      {"FF swallows at most seven", "\xFF\x80\x80\x80\x80\x80\x80\x80\x80", U"?????????"},
      {"FE like FF", "\xFE\xBF" "b", U"??b"},
      {"FF FF run", "\xFF\xFF", U"??"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(toUtf32(c.in), c.out);
  }
}

TEST(Utf32ToUtf8Test, UnitSequences) {
  struct Case {
    const char* name;
    std::u32string in;
    std::string out;
  };
  const Case cases[] = {
      {"empty", U"", ""},
      {"euro", U"\u20AC", "\xE2\x82\xAC"},
      {"all lengths", U"A\u00E9\u20AC\U0010FFFF", "A\xC3\xA9\xE2\x82\xAC\xF4\x8F\xBF\xBF"},
      {"above U+10FFFF", std::u32string(1, char32_t(0x110000)), "?"},
      {"bit 31 ignored", std::u32string(1, char32_t(0x80000041)), "A"},
      {"surrogate encoded", std::u32string(1, char32_t(0xDC00)), "\xED\xB0\x80"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(toUtf8(c.in), c.out);
  }
  // The euro sign needs three bytes, plus one for the terminator.
  EXPECT_EQ(utf32ToUtf8(nullptr, U"\u20AC", 0), 4u);
}

TEST(ConvertersTest, ModesAndCapacities) {
  char32_t wide[8];
  char narrow[8];
  // Output and capacity must agree; a null input answers 0.
  EXPECT_EQ(utf8ToUtf32(nullptr, "abc", 0), 4u);
  // A null output with a nonzero capacity is refused with 0, as is a real output with capacity 0.
  EXPECT_EQ(utf8ToUtf32(nullptr, "abc", 5), 0u);
  EXPECT_EQ(utf8ToUtf32(wide, "abc", 0), 0u);
  EXPECT_EQ(utf8ToUtf32(wide, nullptr, 8), 0u);
  EXPECT_EQ(utf32ToUtf8(nullptr, U"abc", 0), 4u);
  EXPECT_EQ(utf32ToUtf8(nullptr, U"abc", 5), 0u);
  EXPECT_EQ(utf32ToUtf8(narrow, U"abc", 0), 0u);
  EXPECT_EQ(utf32ToUtf8(narrow, nullptr, 8), 0u);

  struct Case {
    std::uint64_t capacity;
    std::u32string written;
  };
  // Capacity N holds at most N-1 units plus the NUL. The return is the number written, terminator
  // included.
  for (const Case& c : {Case{1, U""}, Case{2, U"a"}, Case{3, U"ab"}, Case{4, U"abc"}, Case{8, U"abc"}}) {
    SCOPED_TRACE(c.capacity);
    std::fill(std::begin(wide), std::end(wide), U'#');
    EXPECT_EQ(utf8ToUtf32(wide, "abc", c.capacity), c.written.size() + 1);
    EXPECT_EQ(std::u32string(wide), c.written);
  }

  // A character is written whole or not at all.
  struct ByteCase {
    std::uint64_t capacity;
    std::string written;
  };
  // At capacity 3 only "A" fits, since the two-byte character would leave no room for the NUL.
  for (const ByteCase& c : {ByteCase{1, ""}, ByteCase{2, "A"}, ByteCase{3, "A"}, ByteCase{4, "A\xC3\xA9"}}) {
    SCOPED_TRACE(c.capacity);
    std::fill(std::begin(narrow), std::end(narrow), '#');
    EXPECT_EQ(utf32ToUtf8(narrow, U"A\u00E9", c.capacity), c.written.size() + 1);
    EXPECT_EQ(std::string(narrow), c.written);
  }
  // Capacity 2 can't hold the two-byte character and its terminator, so only the NUL is written.
  EXPECT_EQ(utf32ToUtf8(narrow, U"\u00E9", 2), 1u);
  EXPECT_EQ(narrow[0], '\0');

  // A cut sequence at the very end of a small output.
  std::fill(std::begin(wide), std::end(wide), U'#');
  EXPECT_EQ(utf8ToUtf32(wide, "\xE2\x82", 2), 2u);
  EXPECT_EQ(std::u32string(wide), U"?");
}

TEST(MultiFormStringTest, Forms) {
  // A null UTF-8 input gives a null for every form, not empty texts.
  MultiFormString none(static_cast<const char*>(nullptr));
  EXPECT_EQ(none.utf8(), nullptr);
  EXPECT_EQ(none.wide(), nullptr);
  EXPECT_EQ(none.platform(), nullptr);

  MultiFormString empty("");
  ASSERT_NE(empty.utf8(), nullptr);
  EXPECT_STREQ(empty.utf8(), "");
  EXPECT_EQ(std::u32string(empty.wide()), U"");
  ASSERT_NE(empty.platform(), nullptr);
  EXPECT_EQ(empty.platform()->utf8(), "");

  MultiFormString valid(U"Fran\u00E7ais");
  EXPECT_STREQ(valid.utf8(), "Fran\xC3\xA7" "ais");
  EXPECT_EQ(std::u32string(valid.wide()), U"Fran\u00E7ais");
  ASSERT_NE(valid.platform(), nullptr);
  EXPECT_EQ(valid.platform()->utf8(), "Fran\xC3\xA7" "ais");

  MultiFormString invalid("a\xC0\x80" "b");
  // Invalid input is kept as given in UTF-8, marked with '?' in the wide form, and has no platform
  // form.
  EXPECT_STREQ(invalid.utf8(), "a\xC0\x80" "b");  // byte for byte
  EXPECT_EQ(std::u32string(invalid.wide()), U"a??b");
  EXPECT_EQ(invalid.platform(), nullptr);

  const auto platformText = platform::PlatformString::fromUtf8("\xE6\x97\xA5\xE6\x9C\xAC");
  // Built from a platform string, the other forms are derived from it, and the platform form
  // compares equal to the source.
  MultiFormString fromPlatform(&*platformText);
  EXPECT_EQ(std::u32string(fromPlatform.wide()), U"\u65E5\u672C");
  ASSERT_NE(fromPlatform.platform(), nullptr);
  EXPECT_EQ(*fromPlatform.platform(), *platformText);
  MultiFormString fromNoPlatform(static_cast<const platform::PlatformString*>(nullptr));
  EXPECT_EQ(fromNoPlatform.utf8(), nullptr);

  valid.assignUtf8("new");  // building again replaces every form
  EXPECT_EQ(std::u32string(valid.wide()), U"new");
  valid.clear();
  EXPECT_EQ(valid.utf8(), nullptr);
  EXPECT_EQ(valid.wide(), nullptr);
  EXPECT_EQ(valid.platform(), nullptr);
  // Clearing an already cleared string is allowed and leaves every form null.
  valid.clear();
  EXPECT_EQ(valid.utf8(), nullptr);
}

}  // namespace
}  // namespace trovix
