// Seeded random DSC jobs for the no-loss tests, each with the output the copy
// loop must give for it: the job's bytes with the inserted texts at their
// anchors.
//
// The generator keeps its own model of where the anchors are: it knows which
// lines it writes outside the job's begin/end blocks, and it keeps every block
// it opens balanced (or leaves it open at the end of a truncated job), so
// anchor-like lines inside blocks never count. Line ends are LF, CR LF or CR
// (one kind per job, or mixed per line); block bodies carry binary bytes with
// NUL, nested blocks of the same and of other kinds, and lines that look like
// anchors; long lines go beyond the reader's chunk and pass-through sizes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "filter/line_reader.h"

namespace trovix::testing {

// The texts the copy loop inserts, in InsertedBlocks order.
enum InsertKind : int { kComments, kSetup, kEndSetup, kPageBegin, kPageEnd, kTrailer };
inline constexpr std::size_t kInsertKinds = 6;
using InsertTexts = std::array<std::string, kInsertKinds>;

struct GeneratorOptions {
  bool longLines = false;        // one or two lines beyond the reader's sizes
  bool featuresInSetup = true;   // feature blocks inside the document setup
};

struct GeneratedJob {
  // One piece of the expected output: job bytes, a text of the loop (each
  // followed by a line feed), or the loop's page-trailer comment.
  struct Piece {
    enum Kind { kJobBytes, kInserted, kPageTrailerComment } kind;
    int insert = -1;  // InsertKind of a kInserted piece
    std::string bytes;
  };

  std::string input;
  std::vector<Piece> expected;
  std::size_t pages = 0;  // "%%Page:" anchors outside blocks

  std::string render(const InsertTexts& texts) const {
    std::string out;
    for (const Piece& p : expected) {
      if (p.kind == Piece::kInserted) {
        out += texts[static_cast<std::size_t>(p.insert)];
        out += '\n';
      } else {
        out += p.bytes;
      }
    }
    return out;
  }
};

class DscJobGenerator {
 public:
  DscJobGenerator(std::uint32_t seed, GeneratorOptions options)
      : rng_(seed), options_(options) {}

  GeneratedJob generate() {
    eolMode_ = pick(4);
    truncate_ = chance(12);
    header();
    noise();
    prolog();
    if (chance(85)) setup();
    noise();
    const std::size_t pages = pick(7);
    for (std::size_t i = 1; i <= pages && !stopped_; ++i) page(i);
    if (chance(75)) trailer();
    noise();
    if (options_.longLines) longLine(-1);
    if (!stopped_ && chance(30)) finalLineWithoutEnd();
    return std::move(job_);
  }

 private:
  struct BlockKind {
    std::string_view begin;
    std::string_view end;
  };
  static constexpr std::array<BlockKind, 10> kKinds{{
      {"%%BeginFeature:", "%%EndFeature"},
      {"%%BeginDocument:", "%%EndDocument"},
      {"%%BeginResource:", "%%EndResource"},
      {"%%BeginProcSet:", "%%EndProcSet"},
      {"%%BeginFile:", "%%EndFile"},
      {"%%BeginFont:", "%%EndFont"},
      {"%%BeginBinary:", "%%EndBinary"},
      {"%%BeginData:", "%%EndData"},
      {"%%BeginCustomColor:", "%%EndCustomColor"},
      {"%%BeginObject:", "%%EndObject"},
  }};
  static constexpr std::size_t kFeature = 0;

  // Lines that are anchors outside blocks, and nothing inside them.
  static constexpr std::array<std::string_view, 9> kAnchorLike{{
      "%%EndComments", "%%BeginSetup", "%%EndSetup", "%%Page: 3 3", "%%Trailer", "%%PageTrailer",
      "%%EndComment", "%%Page: (x) 9", "%%TrailerX"}};

  std::size_t pick(std::size_t n) { return n == 0 ? 0 : rng_() % n; }
  bool chance(unsigned percent) { return rng_() % 100 < percent; }

  std::string eol() {
    static constexpr std::array<std::string_view, 3> kEnds{{"\n", "\r\n", "\r"}};
    return std::string(kEnds[eolMode_ < 3 ? eolMode_ : pick(3)]);
  }

  void jobBytes(std::string_view bytes) {
    if (bytes.empty()) return;
    job_.input += bytes;
    if (!job_.expected.empty() && job_.expected.back().kind == GeneratedJob::Piece::kJobBytes) {
      job_.expected.back().bytes += bytes;
    } else {
      job_.expected.push_back({GeneratedJob::Piece::kJobBytes, -1, std::string(bytes)});
    }
  }
  void inserted(InsertKind kind) {
    job_.expected.push_back({GeneratedJob::Piece::kInserted, kind, {}});
  }

  // ---- Lines outside blocks, through the anchor model ------------------------

  // An anchor line whose text goes in after the line's first terminator byte
  // (a CR LF line is two lines to the loop: the LF comes after the text).
  void lineWithTextAfter(const std::string& content, const std::string& end, InsertKind kind) {
    jobBytes(content);
    jobBytes(end.substr(0, 1));
    inserted(kind);
    jobBytes(end.size() > 1 ? end.substr(1) : std::string());
  }

  void closePage() {
    if (pageCount_ == 0 || pageClosed_) return;
    pageClosed_ = true;
    if (!pageTrailerSeen_) {
      job_.expected.push_back({GeneratedJob::Piece::kPageTrailerComment, -1,
                               "(%%[Page " + std::to_string(pageCount_) + "]%%) = \n%%PageTrailer\n"});
    }
    inserted(kPageEnd);
  }

  // A line outside every block. `content` holds no line end of its own and
  // opens no block.
  void topLine(const std::string& content, bool withEnd = true) {
    if (stopped_) return;
    const std::string end = withEnd ? eol() : std::string();
    const std::string_view c = content;
    if (!c.starts_with("%%")) {
      jobBytes(content + end);
    } else if (!commentsWritten_ && c.starts_with("%%EndComment")) {
      inserted(kComments);
      jobBytes(content + end);
      commentsWritten_ = true;
    } else if (!setupBegun_ && c.starts_with("%%BeginSetup")) {
      lineWithTextAfter(content, end, kSetup);
      setupBegun_ = true;
    } else if (!setupEnded_ && c.starts_with("%%EndSetup")) {
      inserted(kEndSetup);
      jobBytes(content + end);
      setupEnded_ = true;
    } else if (!pageTrailerSeen_ && c.starts_with("%%PageTrailer")) {
      jobBytes(content + end);
      pageTrailerSeen_ = true;
    } else if (c.starts_with("%%Page:")) {
      closePage();
      lineWithTextAfter(content, end, kPageBegin);
      ++pageCount_;
      ++job_.pages;
      pageClosed_ = false;
    } else if (c.starts_with("%%Trailer")) {
      closePage();
      lineWithTextAfter(content, end, kTrailer);
    } else {
      jobBytes(content + end);
    }
  }

  // Bytes of no line that begins with "%%" (no '%' at all), and none of the
  // marker texts' '<'; any other byte, NUL, CR and LF included.
  std::string binaryBytes(std::size_t n) {
    std::string s;
    s.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
      char b = static_cast<char>(rng_() & 0xFF);
      if (b == '%' || b == '<') b = '\0';
      s += b;
    }
    return s;
  }

  std::string psLine() {
    static constexpr std::array<std::string_view, 8> kLines{{
        "0 0 moveto 100 100 lineto stroke", "/Helvetica findfont 12 scalefont setfont",
        "(Hello, world) show", "gsave 1 0 0 setrgbcolor grestore", "showpage", "",
        "% an ordinary comment", "%!PS-Adobe-3.0 EPSF-3.0"}};
    return std::string(kLines[pick(kLines.size())]);
  }

  // ---- Blocks ------------------------------------------------------------------

  std::string beginLine(std::size_t kind) {
    if (kind == kFeature) {
      static constexpr std::array<std::string_view, 4> kFeatures{{
          " *PageSize A4", " *ZEDuplex True", "*Resolution 600dpi", " *InputSlot"}};
      return std::string(kKinds[kind].begin) + std::string(kFeatures[pick(kFeatures.size())]);
    }
    return std::string(kKinds[kind].begin) + " " + std::to_string(rng_() % 100000) +
           (chance(50) ? " Binary Bytes" : "");
  }

  // A block of `kind` and what it holds. `outer` is the kind of the outermost
  // open block, whose begin and end lines the loop counts: nothing inside
  // may be an unbalanced line of that kind.
  void block(std::size_t kind, std::size_t outer, int depth) {
    if (stopped_) return;
    jobBytes(beginLine(kind) + eol());
    const std::size_t items = 1 + pick(6);
    for (std::size_t i = 0; i < items && !stopped_; ++i) {
      if (truncate_ && chance(4)) {
        // The job ends here, inside its blocks.
        if (chance(50)) jobBytes(psLine());
        stopped_ = true;
        return;
      }
      switch (pick(depth < 4 ? 7 : 5)) {
        case 0:
          jobBytes(psLine() + eol());
          break;
        case 1:
          jobBytes(binaryBytes(pick(300)) + eol());
          break;
        case 2:
          jobBytes(std::string(kAnchorLike[pick(kAnchorLike.size())]) + eol());
          break;
        case 3: {
          // An end line of another kind (the loop counts only `outer`), or a
          // feature begin without keyword, which opens nothing.
          const std::size_t other = pick(kKinds.size());
          if (other != outer) {
            jobBytes(std::string(kKinds[other].end) + eol());
          } else if (outer == kFeature) {
            jobBytes("%%BeginFeature: no keyword" + eol());
          }
          break;
        }
        case 4:
          if (options_.longLines && chance(20)) longLine(static_cast<int>(outer));
          break;
        case 5:
          block(kind, outer, depth + 1);  // same kind: counted
          break;
        default:
          block(pick(kKinds.size()), outer, depth + 1);
          break;
      }
    }
    if (stopped_) return;
    jobBytes(std::string(kKinds[kind].end) + (chance(20) ? " trailing words" : "") + eol());
  }

  void topBlock() {
    std::size_t kind = pick(kKinds.size());
    if (kind == kFeature && !options_.featuresInSetup && setupBegun_ && !setupEnded_) kind = 1;
    block(kind, kind, 0);
  }

  // A line longer than the reader's chunk; above the pass-through size it is
  // written through, so only a shorter one may be an anchor.
  void longLine(int insideKind) {
    if (stopped_) return;
    const bool passThrough = chance(40);
    const std::size_t size = passThrough ? LineReader::kPassThroughLimit + 1 + pick(LineReader::kReadStep)
                                         : LineReader::kReadStep + 1 + pick(LineReader::kReadStep);
    std::string line;
    if (!passThrough && insideKind < 0 && chance(50)) {
      line = "%%Page: long " + std::string(size, 'p');
      topLine(line);
      return;
    }
    line = std::string(size, 'L');
    line[size / 2] = '\0';
    if (insideKind < 0) {
      topLine(line);
    } else {
      jobBytes(line + eol());
    }
  }

  // ---- Job sections ------------------------------------------------------------

  void noise() {
    const std::size_t n = pick(3);
    for (std::size_t i = 0; i < n && !stopped_; ++i) {
      switch (pick(6)) {
        case 0:
          topLine(psLine());
          break;
        case 1:
          topLine(binaryBytes(pick(80)));
          break;
        case 2:
          // A stray end line or a feature begin without keyword: ordinary.
          topLine(chance(50) ? std::string(kKinds[pick(kKinds.size())].end)
                             : std::string("%%BeginFeature:"));
          break;
        case 3:
          // An anchor again, or out of place.
          topLine(std::string(kAnchorLike[pick(kAnchorLike.size())]));
          break;
        default:
          topBlock();
          break;
      }
    }
  }

  void header() {
    topLine("%!PS-Adobe-3.0");
    topLine("%%Title: generated job");
    if (chance(50)) topLine("%%Pages: (atend)");
    if (chance(85)) topLine(chance(80) ? "%%EndComments" : "%%EndComments extra");
  }

  void prolog() {
    if (chance(60)) topLine("%%BeginProlog");
    const std::size_t n = pick(3);
    for (std::size_t i = 0; i < n && !stopped_; ++i) topBlock();
    if (chance(60)) topLine("%%EndProlog");
  }

  void setup() {
    topLine("%%BeginSetup");
    const std::size_t n = pick(4);
    for (std::size_t i = 0; i < n && !stopped_; ++i) {
      if (options_.featuresInSetup && chance(60)) {
        block(kFeature, kFeature, 0);
      } else if (chance(50)) {
        topBlock();
      } else {
        topLine(psLine());
      }
    }
    if (chance(90)) topLine("%%EndSetup");
  }

  void page(std::size_t number) {
    topLine("%%Page: " + std::to_string(number) + " " + std::to_string(number));
    const std::size_t n = 1 + pick(5);
    for (std::size_t i = 0; i < n && !stopped_; ++i) {
      switch (pick(4)) {
        case 0:
          topBlock();
          break;
        case 1:
          topLine(binaryBytes(pick(120)));
          break;
        default:
          topLine(psLine());
          break;
      }
    }
    if (options_.longLines && chance(30)) longLine(-1);
    if (chance(20)) topLine("%%PageTrailer");
  }

  void trailer() {
    topLine("%%Trailer");
    if (chance(50)) topLine("%%Pages: 3");
    if (chance(20)) topLine("%%Trailer");
    if (chance(70)) topLine("%%EOF");
  }

  void finalLineWithoutEnd() {
    static constexpr std::array<std::string_view, 5> kLast{{
        "%%EOF", "%%Trailer", "%%Page: 99 99", "showpage", "%%EndComments"}};
    topLine(std::string(kLast[pick(kLast.size())]), false);
  }

  std::mt19937 rng_;
  GeneratorOptions options_;
  GeneratedJob job_;
  std::size_t eolMode_ = 0;  // 0 LF, 1 CR LF, 2 CR, 3 mixed per line
  bool truncate_ = false;    // the job may end inside a block
  bool stopped_ = false;
  // The copy loop's state as the anchors outside blocks set it.
  bool commentsWritten_ = false;
  bool setupBegun_ = false;
  bool setupEnded_ = false;
  bool pageTrailerSeen_ = false;
  std::size_t pageCount_ = 0;
  bool pageClosed_ = false;
};

}  // namespace trovix::testing
