// The build-time generator of the string table, run on small TSVs.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace trovix {
namespace {

class GeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp fills in the X's in place; a null return fails SetUp before dir_ is set.
    char dir[] = "/tmp/trovix-strtab-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    dir_ = dir;
  }
  void TearDown() override {
    // Removes the three files that run creates, then the directory; rmdir fails if anything else
    // is left in it.
    for (const char* name : {"/in.tsv", "/out.cpp", "/err.txt"}) std::remove((dir_ + name).c_str());
    ::rmdir(dir_.c_str());
  }

  // A valid table: row 1309 with nine empty texts, every other row with
  // nine texts.
  static std::vector<std::string> validLines() {
    // A comment line and a blank line come before the rows, so row r sits at index r + 2.
    std::vector<std::string> lines{"# header comment", ""};
    for (int row = 0; row < 1310; ++row) {
      // Each row is its numeric id, a symbolic id and nine text cells, 11 cells in all.
      std::string line = std::to_string(row) + "\tL10N_ROW_" + std::to_string(row);
      for (int column = 0; column < 9; ++column) {
        line += "\t";
        // Row 1309 gets nine tabs but no texts, as the generator requires of the last row.
        if (row != 1309) line += "t" + std::to_string(row) + "_" + std::to_string(column);
      }
      lines.push_back(line);
    }
    return lines;
  }
  static void setCell(std::vector<std::string>& lines, int row, int cell, const std::string& text) {
    // Cell 0 is the row id, cell 1 the symbolic id and cells 2 to 10 the texts, so cell 10 is text
    // column 8.
    std::string& line = lines[static_cast<std::size_t>(row) + 2];
    std::vector<std::string> cells;
    std::stringstream in(line);
    std::string piece;
    while (std::getline(in, piece, '\t')) cells.push_back(piece);
    while (cells.size() < 11) cells.emplace_back();
    // getline yields no piece after a trailing tab, so row 1309 splits into only two cells; the
    // padding restores 11 before the cell is set.
    cells[static_cast<std::size_t>(cell)] = text;
    line.clear();
    for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "\t" : "") + cells[i];
  }

  // Runs the generator; answers its exit status, with stderr in `errors`.
  int run(const std::vector<std::string>& lines) {
    {
      // Binary mode writes each newline as a single LF, so a carriage return appears only when a
      // spoil adds one.
      std::ofstream out(dir_ + "/in.tsv", std::ios::binary);
      for (const std::string& line : lines) out << line << "\n";
    }
    // stderr goes to err.txt so the tests can search a failure's message.
    const std::string command = std::string(TROVIX_STRING_TABLE_GENERATOR) + " " + dir_ + "/in.tsv " +
                                dir_ + "/out.cpp 2>" + dir_ + "/err.txt";
    const int status = std::system(command.c_str());
    errors = slurp(dir_ + "/err.txt");
    output = slurp(dir_ + "/out.cpp");
    // Answers the exit status from system, or -1 when the generator did not exit normally.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // A missing file reads as an empty string, which is how a failed run shows that no output was
  // written.
  static std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string dir_;
  std::string errors;
  std::string output;
};

TEST_F(GeneratorTest, ValidTableBecomesAsciiSource) {
  std::vector<std::string> lines = validLines();
  setCell(lines, 0, 2, "Caf\xC3\xA9 \xE6\x97\xA5");
  setCell(lines, 1, 3, "two\\nlines\\tand \\\\ \"quoted\"");
  ASSERT_EQ(run(lines), 0) << errors;
  for (unsigned char c : output) ASSERT_LT(c, 0x80);
  EXPECT_NE(output.find("U\"Caf\\U000000E9 \\U000065E5\""), std::string::npos);
  EXPECT_NE(output.find("U\"two\\U0000000Alines\\U00000009and \\U0000005C \\U00000022quoted\\U00000022\""),
            std::string::npos);
  // Row 1308's entry ends with its symbolic id, and row 1309 is written as an empty entry with
  // none of its texts.
  EXPECT_NE(output.find("U\"L10N_ROW_1308\"}}"), std::string::npos);
  EXPECT_NE(output.find("{},  // 1309"), std::string::npos);
  EXPECT_EQ(output.find("t1309_"), std::string::npos);
}

TEST_F(GeneratorTest, FaultsFailTheBuild) {
  struct Case {
    const char* name;
    std::function<void(std::vector<std::string>&)> spoil;
    const char* message;
  };
  // Row 500 sits at index 502, so erasing it gives one fault at the next id and one at the count
  // of 1309 rows; indices 12 and 13 are rows 10 and 11.
  const Case cases[] = {
      {"row missing", [](auto& l) { l.erase(l.begin() + 2 + 500); }, "row id \"501\" where row 500"},
      {"row missing, counted", [](auto& l) { l.erase(l.begin() + 2 + 500); }, "found 1309 rows"},
      {"too many rows", [](auto& l) { l.push_back("1310\tL10N_EXTRA\ta\tb\tc\td\te\tf\tg\th\ti"); },
       "found 1311 rows"},
      {"rows swapped", [](auto& l) { std::swap(l[12], l[13]); }, "row id \"11\" where row 10"},
      {"row id not a number", [](auto& l) { setCell(l, 7, 0, "7a"); }, "row id \"7a\""},
      {"duplicate id", [](auto& l) { setCell(l, 20, 1, "L10N_ROW_3"); }, "duplicate symbolic id L10N_ROW_3"},
      {"bad id", [](auto& l) { setCell(l, 20, 1, "L10N-ROW"); }, "not a token"},
      {"empty id", [](auto& l) { setCell(l, 20, 1, ""); }, "not a token"},
      {"empty text", [](auto& l) { setCell(l, 1308, 10, ""); }, "empty text in column 8"},
      {"text in the last row", [](auto& l) { setCell(l, 1309, 2, "x"); }, "the last row holds no texts"},
      {"invalid UTF-8", [](auto& l) { setCell(l, 5, 4, "a\xC0\x80"); }, "invalid UTF-8"},
      {"surrogate", [](auto& l) { setCell(l, 5, 4, "\xED\xA0\x80"); }, "invalid UTF-8"},
      {"unknown escape", [](auto& l) { setCell(l, 5, 4, "a\\x"); }, "unknown escape"},
      {"trailing backslash", [](auto& l) { setCell(l, 5, 4, "a\\"); }, "unknown escape"},
      {"cell count", [](auto& l) { l[9] += "\textra"; }, "expected 11 tab-separated cells, found 12"},
      {"carriage return", [](auto& l) { l[9] += "\r"; }, "carriage return"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> lines = validLines();
    c.spoil(lines);
    // Every fault exits with 1, names itself on stderr and leaves no output file.
    EXPECT_EQ(run(lines), 1);
    EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    EXPECT_TRUE(output.empty());
  }
}

}  // namespace
}  // namespace trovix
