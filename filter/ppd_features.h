// PPD features in the job's document setup: the keyword of a feature line,
// writing one PPD feature from the PPD's own code, and the handling of a
// feature begin line while changed-setting pairs are pending or written.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "ppdexport/ppd_export.h"

namespace trovix {

class PpdChoiceCodes;

// The characters after the first "*" that is followed by a non-blank, up to
// the next blank or the end of the line (a terminator right after the
// keyword stays part of it). Empty when there is none.
[[nodiscard]] std::string_view extractFeatureKeyword(std::string_view line);

enum PpdFeatureFlags : std::uint32_t {
  kFeatureBeginLine = 1,
  kFeatureEndLine = 2,
  kFeatureMarkWrapper = 4,
  kFeatureChangeComment = 8,
  kInsertedFeature = kFeatureBeginLine | kFeatureEndLine | kFeatureMarkWrapper,
  kReplacedFeature = kFeatureBeginLine | kFeatureChangeComment,
};

// Writes the PPD's code for (keyword, choice) as a feature with the lines
// the flags ask for. Writes nothing when there is no PPD or the PPD lacks
// the option, the choice or its code.
void emitPpdFeature(std::FILE* out, const std::string& keyword, const std::string& choice,
                    const PpdChoiceCodes* ppd, std::uint32_t flags);

// What the copy loop does with a feature begin line after the handling.
struct SetupFeatureOutcome {
  bool opensBlock;  // the Feature kind becomes the current block
  bool dropLine;    // the begin line itself is not written
  bool dropBody;    // the job's feature body is dropped up to its end line
};

// A feature begin line inside the document setup, with pairs pending or
// written: a feature whose keyword has a pending pair is replaced by the
// pair's choice; at the page-size feature every pair still pending is
// inserted before it. Used pairs move from `pairs` to `written`, and a later
// feature of a written pair's keyword is replaced by that pair again, so the
// merged choice is always the setup's last word for its option.
[[nodiscard]] SetupFeatureOutcome handleSetupFeature(std::FILE* out, std::string_view line,
                                                     PpdOptionPairs& pairs, PpdOptionPairs& written,
                                                     const PpdChoiceCodes* ppd);

}  // namespace trovix
