// Build-time generator of the string table: reads the TSV of 1310 rows (row
// id, symbolic id, nine texts) and writes a C++ source with the table as a
// constexpr array of UTF-32 literals. The output is pure ASCII: every
// character outside printable ASCII is a \U escape.
//
// It checks the TSV and reports every fault with its line before failing:
// rows out of order or missing, a wrong number of cells, a duplicate or
// malformed symbolic id, invalid UTF-8, an unknown escape, an empty text in
// a row other than the last, a text in the last row.
//
//   make_string_table <strings.tsv> <output.cpp>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform_string.h"

namespace {

constexpr std::size_t kRowCount = 1310;
constexpr std::size_t kLastRow = kRowCount - 1;  // holds no texts
// Each data line therefore has 2 + 9 = 11 cells: the row id, the symbolic id, then the texts.
constexpr std::size_t kTextCells = 9;

// One parsed line. A line with a fault yields a default Row, which is never rendered because any
// fault stops the output.
struct Row {
  std::string symbolicId;
  std::vector<std::string> texts;  // UTF-8, escapes decoded
};

class Checker {
 public:
  // Every fault is counted, but only the first 100 are printed, so a broken file does not flood
  // the build log. main decides on the count alone.
  void fault(std::size_t line, const std::string& message) {
    ++faults_;
    if (faults_ <= 100) std::cerr << "strings.tsv:" << line << ": " << message << "\n";
  }
  std::size_t faults() const { return faults_; }

 private:
  std::size_t faults_ = 0;
};

// Splits at every tab and keeps empty cells: "a\t\tb" gives three cells with an empty middle one,
// and a line with no tab gives one cell.
std::vector<std::string_view> splitTabs(std::string_view line) {
  std::vector<std::string_view> cells;
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = line.find('\t', start);
    cells.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return cells;
    start = tab + 1;
  }
}

bool isToken(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

// Turns the TSV's backslash escapes into characters. It returns false on an unknown escape or a
// trailing lone backslash, with out holding what was decoded up to that point.
bool decodeEscapes(std::string_view cell, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < cell.size(); ++i) {
    if (cell[i] != '\\') {
      out.push_back(cell[i]);
      continue;
    }
    if (++i == cell.size()) return false;
    switch (cell[i]) {
      case 'n': out.push_back('\n'); break;
      case 't': out.push_back('\t'); break;
      case '\\': out.push_back('\\'); break;
      default: return false;
    }
  }
  return true;
}

// Code points of well-formed UTF-8.
std::vector<std::uint32_t> codePoints(std::string_view utf8) {
  std::vector<std::uint32_t> points;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The sequence length comes from the lead byte alone. The whole line was checked as UTF-8
    // before splitting, so continuation bytes are not checked again here.
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // Masks off the length marker bits: for a 3-byte lead, 0x7F >> 3 is 0x0F, which keeps the
    // lead's low four bits.
    std::uint32_t value = length == 1 ? lead : lead & (0x7Fu >> length);
    for (std::size_t k = 1; k < length; ++k) {
      value = (value << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
    }
    points.push_back(value);
    i += length;
  }
  return points;
}

std::string literal(std::string_view utf8) {
  std::string out = "U\"";
  char escape[16];
  for (std::uint32_t point : codePoints(utf8)) {
    // Quote, backslash and question mark are escaped along with the non-printables, so the literal
    // stays well-formed and pure ASCII; for example, U+00E9 becomes \U000000E9.
    if (point >= 0x20 && point < 0x7F && point != '"' && point != '\\' && point != '?') {
      out.push_back(static_cast<char>(point));
    } else {
      std::snprintf(escape, sizeof escape, "\\U%08X", static_cast<unsigned>(point));
      out += escape;
    }
  }
  out.push_back('"');
  return out;
}

std::vector<Row> readRows(std::istream& in, Checker& check) {
  std::vector<Row> rows;
  std::set<std::string> ids;
  std::string line;
  std::size_t lineNumber = 0;
  std::size_t rowsSeen = 0;
  std::size_t nextId = 0;
  while (std::getline(in, line)) {
    ++lineNumber;
    // A CR is reported but stripped, so the rest of the line is still checked.
    if (!line.empty() && line.back() == '\r') {
      check.fault(lineNumber, "carriage return (lines end with LF only)");
      line.pop_back();
    }
    const bool valid = trovix::platform::PlatformString::isValidUtf8(line);
    if (!valid) check.fault(lineNumber, "invalid UTF-8");
    // Blank lines and lines starting with # are skipped without using up a row id. The UTF-8 check
    // runs before this, so it also reports faults on comment lines.
    if (line.empty() || line.front() == '#') continue;
    const std::size_t expected = nextId++;
    ++rowsSeen;
    if (!valid) {
      // A placeholder keeps the rows in step with the row ids; the fault already recorded stops
      // the output.
      rows.emplace_back();
      continue;
    }
    const std::vector<std::string_view> cells = splitTabs(line);
    if (cells.size() != 2 + kTextCells) {
      check.fault(lineNumber, "expected 11 tab-separated cells, found " + std::to_string(cells.size()));
      rows.emplace_back();
      continue;
    }
    if (cells[0] != std::to_string(expected)) {
      check.fault(lineNumber, "row id \"" + std::string(cells[0]) + "\" where row " +
                                  std::to_string(expected) + " belongs (ids run 0 to 1309 in order)");
      // Go on from the id found, so one missing row is reported once.
      const std::string id(cells[0]);
      // Only a short all-digit id is used to resynchronise, so stoul cannot throw or overflow. For
      // example, when row 6 is expected and the id is "7", one fault is reported and 8 is expected
      // next.
      if (!id.empty() && id.size() < 6 && id.find_first_not_of("0123456789") == std::string::npos) {
        nextId = std::stoul(id) + 1;
      }
    }
    // The last row is recognised by its id cell rather than its position, so a misplaced last row
    // is still held to the no-text rule.
    const bool last = cells[0] == std::to_string(kLastRow);
    Row row;
    row.symbolicId = std::string(cells[1]);
    if (!isToken(row.symbolicId)) {
      check.fault(lineNumber, "symbolic id \"" + row.symbolicId + "\" is not a token of [A-Za-z0-9_]");
    } else if (!ids.insert(row.symbolicId).second) {
      check.fault(lineNumber, "duplicate symbolic id " + row.symbolicId);
    }
    for (std::size_t c = 0; c < kTextCells; ++c) {
      std::string text;
      if (!decodeEscapes(cells[2 + c], text)) {
        check.fault(lineNumber, "unknown escape in column " + std::to_string(c) + " (only \\n, \\t, \\\\)");
      }
      if (!last && text.empty()) {
        check.fault(lineNumber, "empty text in column " + std::to_string(c));
      }
      if (last && !text.empty()) {
        check.fault(lineNumber, "the last row holds no texts; column " + std::to_string(c) + " is set");
      }
      row.texts.push_back(std::move(text));
    }
    rows.push_back(std::move(row));
  }
  // The row count includes faulty rows, so a cell-count fault does not also produce a row-count
  // fault.
  if (rowsSeen != kRowCount) {
    check.fault(lineNumber, "found " + std::to_string(rowsSeen) + " rows, the table has " +
                                std::to_string(kRowCount));
  }
  return rows;
}

// Emits the rows in vector order, which is row id order because render runs only when readRows
// found no faults.
std::string render(const std::vector<Row>& rows) {
  std::ostringstream out;
  out << "// Generated by make_string_table from dialogext/strings.tsv; edit that file, not this.\n"
         "#include \"dialogext/string_table.h\"\n\n"
         "namespace trovix {\n\n"
         "extern constexpr StringTableRow kStringTable[kStringTableRowCount] = {\n";
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (r == kLastRow) {
      // The last row becomes an empty {} entry, with its symbolic id appearing only in a comment.
      out << "    {},  // " << r << " " << rows[r].symbolicId << ": no texts\n";
      continue;
    }
    out << "    {{  // " << r << "\n";
    for (const std::string& text : rows[r].texts) out << "        " << literal(text) << ",\n";
    // Each entry holds the nine texts followed by the symbolic id as its tenth literal.
    out << "        " << literal(rows[r].symbolicId) << "}},\n";
  }
  out << "};\n\n}  // namespace trovix\n";
  return out.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_string_table <strings.tsv> <output.cpp>\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << "make_string_table: cannot read " << argv[1] << "\n";
    return 1;
  }
  Checker check;
  const std::vector<Row> rows = readRows(in, check);
  if (check.faults() != 0) {
    std::cerr << "make_string_table: " << check.faults() << " fault(s); no table written\n";
    // Removes any earlier output, so a build cannot go on with a stale table.
    std::remove(argv[2]);
    return 1;
  }
  const std::string text = render(rows);
  // Writing to a temporary file and then renaming it means the output path only ever receives a
  // complete table.
  const std::string temporary = std::string(argv[2]) + ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.flush()) {
      std::cerr << "make_string_table: cannot write " << temporary << "\n";
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), argv[2]) != 0) {
    std::cerr << "make_string_table: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
