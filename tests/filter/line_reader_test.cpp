/*
 * Tests LineReader over files: readLine splits after each CR or LF byte and keeps that byte, a
 * line too long to hand out goes straight to the output stream, and a read error ends the input
 * with failed() set. findLineEnd and findMarkedLine are checked against slow references, and
 * readLines('%') must yield groups whose joined bytes equal the readLine sequence. readAll is the
 * shared driver for most cases.
 */
#include "filter/line_reader.h"

#include <gtest/gtest.h>
#include <fcntl.h>

#include <random>
#include <string>
#include <vector>

#include "filter_test_util.h"

namespace trovix {
namespace {

using testing::CapturedOutput;
using testing::InputFile;

// The optional outputs default to null, so callers take only what they check.
std::vector<std::string> readAll(const std::string& input, std::string* passedThrough = nullptr,
                                 bool* failed = nullptr) {
  InputFile file(input);
  CapturedOutput out;
  LineReader reader(file.fd(), out.stream());
  std::vector<std::string> lines;
  while (auto line = reader.readLine()) lines.emplace_back(*line);
  // After the loop's empty result, another call must also be empty; a reader that restarted or
  // re-read would fail here.
  EXPECT_FALSE(reader.readLine().has_value()) << "the end stays the end";
  if (passedThrough != nullptr) *passedThrough = out.text();
  if (failed != nullptr) *failed = reader.failed();
  return lines;
}

TEST(LineReaderTest, SplitsAtEitherLineEndByte) {
  struct Case {
    const char* name;
    std::string input;
    std::vector<std::string> lines;
  };
  // The split is per byte, so "\r\n" is two lines: "a\r" then "\n", the second holding only the
  // LF.
  const Case kCases[] = {
      {"empty", "", {}},
      {"lf", "a\nbc\n", {"a\n", "bc\n"}},
      {"cr lf gives two lines", "a\r\nb\r\n", {"a\r", "\n", "b\r", "\n"}},
      {"cr only", "%!PS\r%%Page: 1 1\r", {"%!PS\r", "%%Page: 1 1\r"}},
      {"last line without terminator", "a\nlast", {"a\n", "last"}},
      {"nul and high bytes pass", std::string("x\0y\xff\n\0", 6),
       {std::string("x\0y\xff\n", 5), std::string("\0", 1)}},
      {"empty lines", "\n\n", {"\n", "\n"}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(readAll(c.input), c.lines);
  }
}

TEST(LineReaderTest, LinesAcrossReadStepsStayWhole) {
  // Lines that straddle a read boundary come out whole.
  std::string input;
  std::vector<std::string> expected;
  // Lengths run 1000 to 1776, so read-step boundaries land at changing offsets inside lines until
  // the input spans three steps; every third line ends in CR.
  for (int i = 0; input.size() < 3 * LineReader::kReadStep; ++i) {
    std::string line(static_cast<std::size_t>(1000 + i % 777), static_cast<char>('a' + i % 26));
    line += (i % 3 == 0) ? "\r" : "\n";
    expected.push_back(line);
    input += line;
  }
  std::string passed;
  EXPECT_EQ(readAll(input, &passed), expected);
  EXPECT_TRUE(passed.empty());
}

TEST(LineReaderTest, OverlongLineIsPassedThroughAndNotHandedOut) {
  // 8 MiB is well above kPassThroughLimit; the passed-through bytes include the line feed, and the
  // lines on both sides are still handed out.
  const std::string longLine = std::string(8u << 20, 'x') + "\n";
  std::string passed;
  const auto lines = readAll("first\n" + longLine + "%%Trailer\n", &passed);
  EXPECT_EQ(lines, (std::vector<std::string>{"first\n", "%%Trailer\n"}));
  EXPECT_EQ(passed, longLine);
}

TEST(LineReaderTest, OverlongLineAtTheEndIsWrittenWhole) {
  // With no terminator at all, nothing is handed out and all 6 MiB must still reach the output.
  const std::string longLine(6u << 20, 'y');
  std::string passed;
  EXPECT_TRUE(readAll(longLine, &passed).empty());
  EXPECT_EQ(passed, longLine);
}

TEST(LineReaderTest, ReadErrorEndsTheInputAndIsReported) {
  // Reading a directory fails (EISDIR): the input ends, marked as failed.
  const int fd = ::open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  CapturedOutput out;
  LineReader reader(fd, out.stream());
  EXPECT_FALSE(reader.readLine().has_value());
  EXPECT_TRUE(reader.failed());
  ::close(fd);

  // Starts true so that the check passes only if readAll really wrote false.
  bool failed = true;
  (void)readAll("a\n", nullptr, &failed);
  EXPECT_FALSE(failed) << "the end of the input is no failure";
}

TEST(LineReaderTest, FindLineEndFindsTheFirstOfEitherByte) {
  const std::string text = "0123456789abcdefghij\rk\n";
  // For every start from 0 to 20 the first end byte is the CR at index 20, so start 5 gives 15;
  // the later LF is never reported.
  for (std::size_t start = 0; start < 21; ++start) {
    EXPECT_EQ(findLineEnd(text.data() + start, text.size() - start), 20 - start);
  }
  // Without any end byte the result is the length.
  EXPECT_EQ(findLineEnd("abcdefghijklmnop", 16), 16u);
  EXPECT_EQ(findLineEnd("abcdefgh\nijk", 12), 8u);
  EXPECT_EQ(findLineEnd(nullptr, 0), 0u);
}

// The first line start after position 0 that holds `marker`, and the end of
// the last whole line before it, the slow way.
std::size_t referenceMarkedLine(const std::string& text, char marker, std::size_t& whole) {
  // whole moves to each line start; a marker at position 0 never counts because only starts after
  // an end byte are tested.
  whole = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // For "ab\n%c", at i = 3 the previous byte is LF, whole becomes 3 and '%' returns 3.
    if (i > 0 && (text[i - 1] == '\n' || text[i - 1] == '\r')) {
      whole = i;
      if (text[i] == marker) return i;
    }
  }
  // A text ending in CR or LF has its last line whole too, so whole is the full size.
  if (!text.empty() && (text.back() == '\n' || text.back() == '\r')) whole = text.size();
  return text.size();
}

// Text of random lines over a small alphabet, so that line ends, markers at
// line starts and markers inside lines all occur often.
std::string randomLines(std::mt19937& random, std::size_t size) {
  // '%' is listed twice, so a quarter of the bytes are markers.
  static constexpr char kAlphabet[] = {'%', '\n', '\r', 'a', '\0', '\xff', '%', 'b'};
  std::string text(size, ' ');
  for (char& c : text) c = kAlphabet[random() % sizeof kAlphabet];
  return text;
}

TEST(LineReaderTest, FindMarkedLineAgreesWithTheSlowWay) {
  std::mt19937 random(11);
  for (int round = 0; round < 3000; ++round) {
    const std::string text = randomLines(random, random() % 300);
    std::size_t expectedWhole = 0;
    const std::size_t expected = referenceMarkedLine(text, '%', expectedWhole);
    // Seeded with 99 so a function that never sets whole fails.
    std::size_t whole = 99;
    ASSERT_EQ(findMarkedLine(text.data(), text.size(), '%', whole), expected) << round;
    ASSERT_EQ(whole, expectedWhole) << round;
  }
  std::size_t whole = 99;
  EXPECT_EQ(findMarkedLine(nullptr, 0, '%', whole), 0u);
  EXPECT_EQ(whole, 0u);
}

TEST(LineReaderTest, ReadLinesGroupsUnmarkedLinesAndKeepsEveryByte) {
  // Long inputs cross read steps; the long line is passed through.
  std::mt19937 random(7);
  std::string mixed;
  while (mixed.size() < 3 * LineReader::kReadStep) mixed += randomLines(random, 5000) + "%%x\n";
  const std::string kInputs[] = {
      "", "%", "a", "%%Page: 1 1\nabc\r\ndef\n%x\n%%EOF",
      "abc\n" + std::string(6u << 20, 'z') + "\n%%Trailer\nrest\n", mixed,
  };
  for (const std::string& input : kInputs) {
    SCOPED_TRACE(input.substr(0, 20));
    std::string passed;
    std::string expected;
    // readLine's joined lines and pass-through are the reference that readLines must match.
    for (const std::string& line : readAll(input, &passed)) expected += line;

    InputFile file(input);
    CapturedOutput out;
    LineReader reader(file.fd(), out.stream());
    std::string joined;
    while (auto lines = reader.readLines('%')) {
      ASSERT_FALSE(lines->empty());
      const std::string text(*lines);
      // A marked line comes alone; otherwise no line after the first is marked.
      std::size_t whole = 0;
      const std::size_t firstEnd = findLineEnd(text.data(), text.size());
      // A group starting with '%' is one line: its first end byte is the last byte, or it has
      // none.
      if (text[0] == '%') {
        EXPECT_GE(firstEnd + 1, text.size());
      } else {
        // An unmarked group has no line start after position 0 holding '%', so the reference
        // reaches the end.
        EXPECT_EQ(referenceMarkedLine(text, '%', whole), text.size());
      }
      joined += text;
    }
    EXPECT_EQ(joined, expected);
    EXPECT_EQ(out.text(), passed);
  }
}

}  // namespace
}  // namespace trovix
