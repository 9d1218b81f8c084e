// The copy loop: copies the PostScript job line by line to the output and
// inserts the driver's text at the job's DSC comments (the anchors), outside
// the job's own DSC begin/end blocks. Inside the document setup it hands
// feature lines to the PPD feature replacement.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "ppdexport/ppd_export.h"

namespace trovix {

class LineReader;
class PpdChoiceCodes;

// True when the line is at least as long as the prefix and begins with it.
[[nodiscard]] inline bool lineStartsWith(std::string_view line, std::string_view prefix) {
  return line.starts_with(prefix);
}

// One kind of the job's DSC begin/end blocks, with its nesting counter.
class DscBlock {
 public:
  enum Match { kNoMatch = 0, kBegin = 1, kEnd = 2 };

  void init(std::string_view beginText, std::string_view endText, bool keywordRequired) {
    begin_ = beginText;
    end_ = endText;
    keywordRequired_ = keywordRequired;
    counter_ = 0;
  }
  // Counts a begin line up, the end line of an open block down.
  [[nodiscard]] Match match(std::string_view line);
  // Takes back the count of a begin line that turned out not to open a block.
  void uncount() {
    if (counter_ > 0) --counter_;
  }
  [[nodiscard]] std::uint64_t counter() const { return counter_; }

 private:
  std::string_view begin_;
  std::string_view end_;
  bool keywordRequired_ = false;
  std::uint64_t counter_ = 0;
};

// The texts the loop inserts. Each is built on first use; the page-begin,
// page-end and trailer texts once per job and reused for every page. A
// missing builder stands for an empty text. Each inserted text is followed
// by a line feed.
struct InsertedBlocks {
  std::function<std::string()> settingsComments;  // before the first "%%EndComment"
  std::function<std::string()> setupCode;         // after the first "%%BeginSetup"
  std::function<std::string()> endSetupCode;      // before the first "%%EndSetup"
  std::function<std::string()> pageBeginCode;     // after every "%%Page:"
  std::function<std::string()> pageEndCode;       // when a page is closed
  std::function<std::string()> trailerCode;       // after every "%%Trailer"
};

// Copies every line of `reader` to `out`. `pairs` are the changed-setting
// PPD features for the document setup (used ones are removed); `ppd` is the
// printer's PPD or null.
void copyJob(LineReader& reader, std::FILE* out, const InsertedBlocks& blocks,
             PpdOptionPairs& pairs, const PpdChoiceCodes* ppd);

// Writes "(%%[Page n]%%) = " and "%%PageTrailer", each with a line feed.
void emitPageTrailerComment(std::FILE* out, std::uint64_t pageNumber);

}  // namespace trovix
