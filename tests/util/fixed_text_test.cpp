/*
 * Checks that assignFixedText and FixedText copy text into a nine-byte field as at most eight
 * bytes followed by zeros to the end, including a null source, a source that overlaps the
 * destination and a field holding no terminator.
 */
#include "util/fixed_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace trovix {
namespace {

std::string field(const char (&d)[9]) { return std::string(d, 9); }

TEST(AssignFixedTextTest, BoundsAndZeroFill) {
  struct Case {
    const char* name;
    const char* src;
    std::string expect;  // all 9 bytes
  };
  const Case kCases[] = {
      {"8 bytes fit", "abcdefgh", std::string("abcdefgh\0", 9)},
      {"20 bytes are cut", "abcdefghijklmnopqrst", std::string("abcdefgh\0", 9)},
      {"short text zero-fills", "ab", std::string("ab\0\0\0\0\0\0\0", 9)},
      {"empty text", "", std::string(9, '\0')},
      {"null source", nullptr, std::string(9, '\0')},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    char d[9];
    std::memset(d, 'X', sizeof d);  // stale bytes after the text must go
    assignFixedText(d, c.src);
    EXPECT_EQ(field(d), c.expect);
  }
}

TEST(AssignFixedTextTest, SelfAndOverlap) {
  char d[9];
  assignFixedText(d, "abcdefgh");
  assignFixedText(d, d);
  EXPECT_EQ(field(d), std::string("abcdefgh\0", 9));

  assignFixedText(d, d + 3);  // starts inside the destination
  // An overlapping source other than the field itself gives an all-zero field, not a shifted copy.
  EXPECT_EQ(field(d), std::string(9, '\0'));

  char buf[20] = "0123456789abcdefghi";
  char(&tail)[9] = *reinterpret_cast<char(*)[9]>(buf + 5);
  assignFixedText(tail, buf);  // source ends inside the destination
  EXPECT_EQ(std::string(buf + 5, 9), std::string(9, '\0'));
}

TEST(FixedTextTest, EqualTextsGiveEqualBytes) {
  FixedText<9> a;
  FixedText<9> b;
  a.assign("longer!!");
  a.assign("ab");
  b.assign("ab");
  // The same bytes after a longer earlier text show that the stale tail was zeroed.
  EXPECT_EQ(0, std::memcmp(a.data, b.data, 9));
  EXPECT_EQ(a.length(), 2u);

  // A received field without a terminator still copies bounded.
  FixedText<9> raw;
  std::memset(raw.data, 'Z', 9);
  // With no terminator, length() counts the whole nine bytes.
  EXPECT_EQ(raw.length(), 9u);
  FixedText<9> copy;
  copy.assign(raw);
  EXPECT_EQ(std::string(copy.data, 9), std::string("ZZZZZZZZ\0", 9));
}

}  // namespace
}  // namespace trovix
