#include "filter/line_reader.h"

#include <gtest/gtest.h>
#include <fcntl.h>

#include <string>
#include <vector>

#include "filter_test_util.h"

namespace trovix {
namespace {

using testing::CapturedOutput;
using testing::InputFile;

std::vector<std::string> readAll(const std::string& input, std::string* passedThrough = nullptr,
                                 bool* failed = nullptr) {
  InputFile file(input);
  CapturedOutput out;
  LineReader reader(file.fd(), out.stream());
  std::vector<std::string> lines;
  while (auto line = reader.readLine()) lines.emplace_back(*line);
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
  // Lines that straddle the 1 MiB read boundary come out whole.
  std::string input;
  std::vector<std::string> expected;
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
  const std::string longLine = std::string(8u << 20, 'x') + "\n";
  std::string passed;
  const auto lines = readAll("first\n" + longLine + "%%Trailer\n", &passed);
  EXPECT_EQ(lines, (std::vector<std::string>{"first\n", "%%Trailer\n"}));
  EXPECT_EQ(passed, longLine);
}

TEST(LineReaderTest, OverlongLineAtTheEndIsWrittenWhole) {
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

  bool failed = true;
  (void)readAll("a\n", nullptr, &failed);
  EXPECT_FALSE(failed) << "the end of the input is no failure";
}

TEST(LineReaderTest, FindLineEndFindsTheFirstOfEitherByte) {
  const std::string text = "0123456789abcdefghij\rk\n";
  for (std::size_t start = 0; start < 21; ++start) {
    EXPECT_EQ(findLineEnd(text.data() + start, text.size() - start), 20 - start);
  }
  EXPECT_EQ(findLineEnd("abcdefghijklmnop", 16), 16u);
  EXPECT_EQ(findLineEnd("abcdefgh\nijk", 12), 8u);
  EXPECT_EQ(findLineEnd(nullptr, 0), 0u);
}

}  // namespace
}  // namespace trovix
