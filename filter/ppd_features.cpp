#include "filter/ppd_features.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "filter/ppd_adapter.h"

namespace trovix {

std::string_view extractFeatureKeyword(std::string_view line) {
  for (std::size_t i = 0; i + 1 < line.size(); ++i) {
    if (line[i] != '*' || line[i + 1] == ' ') continue;
    const std::size_t start = i + 1;
    std::size_t end = start;
    while (end < line.size() && line[end] != ' ') ++end;
    return line.substr(start, end - start);
  }
  return {};
}

namespace {

void writeText(std::FILE* out, const char* text) { std::fputs(text, out); }

void writeLine(std::FILE* out, const char* text) {
  std::fputs(text, out);
  std::fputc('\n', out);
}

}  // namespace

void emitPpdFeature(std::FILE* out, const std::string& keyword, const std::string& choice,
                    const PpdChoiceCodes* ppd, std::uint32_t flags) {
  if (ppd == nullptr) return;
  const char* code = ppd->choiceCode(keyword, choice);
  if (code == nullptr || *code == '\0') return;
  if (flags & kFeatureMarkWrapper) writeLine(out, "mark {");
  if (flags & kFeatureChangeComment) writeLine(out, "% The next feature was changed by the cups filter");
  if (flags & kFeatureBeginLine) {
    writeText(out, "%%BeginFeature: *");
    std::fwrite(keyword.data(), 1, keyword.size(), out);
    std::fputc(' ', out);
    std::fwrite(choice.data(), 1, choice.size(), out);
    std::fputc('\n', out);
  }
  const std::size_t length = std::strlen(code);
  std::fwrite(code, 1, length, out);
  if (code[length - 1] != '\n') std::fputc('\n', out);
  if (flags & kFeatureEndLine) writeLine(out, "%%EndFeature");
  if (flags & kFeatureMarkWrapper) writeLine(out, "} stopped cleartomark");
}

SetupFeatureOutcome handleSetupFeature(std::FILE* out, std::string_view line, PpdOptionPairs& pairs,
                                       PpdOptionPairs& written, const PpdChoiceCodes* ppd) {
  const std::string_view keyword = extractFeatureKeyword(line);
  if (ppd == nullptr || keyword.empty()) return {false, false, false};

  if (keyword == "PageSize") {
    for (PpdOptionPair& pair : pairs) {
      emitPpdFeature(out, pair.keyword, pair.choice, ppd, kInsertedFeature);
      written.push_back(std::move(pair));
    }
    pairs.clear();
    return {true, false, false};
  }
  // A pending pair replaces the job's feature and is then remembered: the
  // PostScript runs in order, so a later feature of the same keyword in the
  // setup (pstops writes options by order dependency, often after the page
  // size where the pending pairs were inserted) would otherwise undo the
  // merged choice. It gets the same replacement.
  if (const auto it = std::ranges::find(pairs, keyword, &PpdOptionPair::keyword);
      it != pairs.end()) {
    emitPpdFeature(out, it->keyword, it->choice, ppd, kReplacedFeature);
    written.push_back(std::move(*it));
    pairs.erase(it);
    return {true, true, true};
  }
  if (const auto it = std::ranges::find(written, keyword, &PpdOptionPair::keyword);
      it != written.end()) {
    emitPpdFeature(out, it->keyword, it->choice, ppd, kReplacedFeature);
    return {true, true, true};
  }
  return {true, false, false};
}

}  // namespace trovix
