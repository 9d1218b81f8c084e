/*
 * Copies a PostScript job to the output and inserts generated blocks at DSC anchor comments.
 * copyJob feeds each line, or each run of lines not starting with '%', to CopyLoop::handle. handle
 * wraps the text in a PendingLine, which writes it on return unless it was flushed earlier or
 * dropped. While a %%Begin…%%End block is open, lines are only counted for nesting and then copied
 * or dropped. Outside blocks, a begin line opens a block, a feature begin inside the setup goes to
 * handleSetupFeature, and other comments are tested against the anchors.
 */
#include "filter/copy_loop.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <optional>

#include "filter/line_reader.h"
#include "filter/output.h"
#include "filter/ppd_features.h"

namespace trovix {

// Begins are tested first and they nest: each counted begin raises the counter and each end lowers
// it. An end seen while the counter is zero is no match, and a feature begin without a keyword is
// not counted.
DscBlock::Match DscBlock::match(std::string_view line) {
  if (lineStartsWith(line, begin_)) {
    if (!keywordRequired_ || !extractFeatureKeyword(line).empty()) {
      ++counter_;
      return kBegin;
    }
  }
  if (counter_ > 0 && lineStartsWith(line, end_)) {
    --counter_;
    return kEnd;
  }
  return kNoMatch;
}

void emitPageTrailerComment(std::FILE* out, std::uint64_t pageNumber) {
  // Once per page: formatted by hand rather than through printf.
  constexpr std::string_view kHead = "(%%[Page ";
  constexpr std::string_view kTail = "]%%) = \n%%PageTrailer\n";
  // 20 characters hold the longest std::uint64_t in decimal, 18446744073709551615, so to_chars
  // never runs out of room. Page 12, for example, gives "(%%[Page 12]%%) = " followed by the
  // trailer line.
  std::array<char, kHead.size() + 20 + kTail.size()> text;
  char* end = std::copy(kHead.begin(), kHead.end(), text.data());
  end = std::to_chars(end, end + 20, pageNumber).ptr;
  end = std::copy(kTail.begin(), kTail.end(), end);
  writeBytes(out, text.data(), static_cast<std::size_t>(end - text.data()));
}

namespace {

constexpr std::size_t kFeatureKind = 0;
constexpr std::size_t kBlockKinds = 10;

struct BlockTexts {
  std::string_view begin;
  std::string_view end;
  bool keywordRequired;
};

// In the order in which a line is tested against them.
constexpr std::array<BlockTexts, kBlockKinds> kBlockTable{{
    {"%%BeginFeature:", "%%EndFeature", true},
    {"%%BeginDocument:", "%%EndDocument", false},
    {"%%BeginResource:", "%%EndResource", false},
    {"%%BeginProcSet:", "%%EndProcSet", false},
    {"%%BeginFile:", "%%EndFile", false},
    {"%%BeginFont:", "%%EndFont", false},
    {"%%BeginBinary:", "%%EndBinary", false},
    {"%%BeginData:", "%%EndData", false},
    {"%%BeginCustomColor:", "%%EndCustomColor", false},
    {"%%BeginObject:", "%%EndObject", false},
}};

constexpr std::string_view kBeginPrefix = "%%Begin";
// handle tests the kinds only for lines starting with kBeginPrefix, so a begin text without that
// prefix could never open its block.
static_assert(std::all_of(kBlockTable.begin(), kBlockTable.end(),
                          [](const BlockTexts& b) { return b.begin.starts_with(kBeginPrefix); }));

// The line of one iteration: written at the end unless written or dropped.
class PendingLine {
 public:
  PendingLine(std::FILE* out, std::string_view line) : out_(out), line_(line) {}
  ~PendingLine() { flush(); }
  void flush() {
    if (!done_) writeBytes(out_, line_.data(), line_.size());
    done_ = true;
  }
  void drop() { done_ = true; }

 private:
  std::FILE* out_;
  std::string_view line_;
  bool done_ = false;
};

class CopyLoop {
 public:
  CopyLoop(std::FILE* out, const InsertedBlocks& blocks, PpdOptionPairs& pairs,
           const PpdChoiceCodes* ppd)
      : out_(out), blocks_(blocks), pairs_(pairs), ppd_(ppd) {
    for (std::size_t i = 0; i < kBlockKinds; ++i) {
      kinds_[i].init(kBlockTable[i].begin, kBlockTable[i].end, kBlockTable[i].keywordRequired);
    }
  }

  // Takes one line, or several lines none of which begins with "%": those
  // change no state and share one fate (all written or all dropped).
  void handle(std::string_view text) {
    PendingLine line(out_, text);
    // Every begin, end and anchor comment starts with "%%"; other lines
    // change no state.
    const bool comment = text.starts_with("%%");
    if (current_) {
      DscBlock& kind = kinds_[*current_];
      // Only the open kind is matched, so a begin of another kind inside the block is copied with
      // no effect. The end line that brings the counter to zero is still written, because
      // dropBody_ is cleared before the drop test.
      if (comment) (void)kind.match(text);
      if (kind.counter() == 0) {
        current_.reset();
        dropBody_ = false;
      } else if (dropBody_) {
        line.drop();
      }
      return;
    }
    if (!comment) return;
    // With no block open every kind's counter is zero, so only a begin line
    // can match one.
    const std::size_t kindsToTest = text.starts_with(kBeginPrefix) ? kBlockKinds : 0;
    for (std::size_t i = 0; i < kindsToTest; ++i) {
      if (kinds_[i].match(text) == DscBlock::kNoMatch) continue;
      if (i == kFeatureKind && setupBegun_ && !setupEnded_ &&
          (!pairs_.empty() || !writtenPairs_.empty())) {
        const SetupFeatureOutcome outcome =
            handleSetupFeature(out_, text, pairs_, writtenPairs_, ppd_);
        // Undoing the count keeps this feature from opening a block. The line was not dropped, so
        // it is still written on return.
        if (!outcome.opensBlock) {
          kinds_[i].uncount();
          return;
        }
        if (outcome.dropLine) line.drop();
        dropBody_ = outcome.dropBody;
      }
      current_ = i;
      return;
    }
    testAnchors(text, line);
  }

 private:
  void testAnchors(std::string_view text, PendingLine& line) {
    // The else-if chain lets one line trigger at most one anchor, and each of the first four fires
    // once per job. Settings comments come before the %%EndComment line, which is written after
    // them; setup code follows %%BeginSetup because that line is flushed first.
    if (!commentsWritten_ && lineStartsWith(text, "%%EndComment")) {
      insert(blocks_.settingsComments);
      commentsWritten_ = true;
    } else if (!setupBegun_ && lineStartsWith(text, "%%BeginSetup")) {
      line.flush();
      insert(blocks_.setupCode);
      setupBegun_ = true;
    } else if (!setupEnded_ && lineStartsWith(text, "%%EndSetup")) {
      insert(blocks_.endSetupCode);
      setupEnded_ = true;
    } else if (!pageTrailerSeen_ && lineStartsWith(text, "%%PageTrailer")) {
      // Once any %%PageTrailer has been seen, closeCurrentPage writes no generated trailer comment
      // for this page or any later one.
      pageTrailerSeen_ = true;
    } else if (lineStartsWith(text, "%%Page:")) {
      // The previous page's trailer comment and end code come before the new %%Page: line, and the
      // new page's begin code follows it. On the first page there is nothing to close, because
      // pageCount_ is 0.
      closeCurrentPage();
      line.flush();
      ++pageCount_;
      pageClosed_ = false;
      writeCached(pageBegin_, blocks_.pageBeginCode);
    } else if (lineStartsWith(text, "%%Trailer")) {
      // Closing the last page here puts its end code before the trailer code, and pageClosed_
      // stops a later close from repeating it. Every %%Trailer line writes the trailer code again,
      // from the cache.
      closeCurrentPage();
      line.flush();
      writeCached(trailer_, blocks_.trailerCode);
    }
  }

  void closeCurrentPage() {
    if (pageCount_ == 0 || pageClosed_) return;
    pageClosed_ = true;
    if (!pageTrailerSeen_) emitPageTrailerComment(out_, pageCount_);
    writeCached(pageEnd_, blocks_.pageEndCode);
  }

  void writeBlock(const std::string& text) {
    writeBytes(out_, text.data(), text.size());
    writeBytes(out_, "\n", 1);
  }
  void insert(const std::function<std::string()>& build) {
    writeBlock(build ? build() : std::string());
  }
  // The builder runs only on first use and the newline is appended only once, so each later page
  // writes identical text. An empty function yields a bare newline.
  void writeCached(std::optional<std::string>& cache, const std::function<std::string()>& build) {
    if (!cache) {
      cache = build ? build() : std::string();
      cache->push_back('\n');
    }
    writeBytes(out_, cache->data(), cache->size());
  }

  std::FILE* out_;
  const InsertedBlocks& blocks_;
  PpdOptionPairs& pairs_;
  PpdOptionPairs writtenPairs_;  // pairs already in the setup; later copies are replaced
  const PpdChoiceCodes* ppd_;
  std::array<DscBlock, kBlockKinds> kinds_;
  std::optional<std::size_t> current_;
  bool dropBody_ = false;
  bool commentsWritten_ = false;
  bool setupBegun_ = false;
  bool setupEnded_ = false;
  bool pageTrailerSeen_ = false;
  std::uint64_t pageCount_ = 0;
  bool pageClosed_ = false;  // only the current page can still be open
  std::optional<std::string> pageBegin_;
  std::optional<std::string> pageEnd_;
  std::optional<std::string> trailer_;
};

}  // namespace

void copyJob(LineReader& reader, std::FILE* out, const InsertedBlocks& blocks,
             PpdOptionPairs& pairs, const PpdChoiceCodes* ppd) {
  CopyLoop loop(out, blocks, pairs, ppd);
  while (const std::optional<std::string_view> lines = reader.readLines('%')) loop.handle(*lines);
}

}  // namespace trovix
