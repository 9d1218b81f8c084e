/*
 * Reads the user's custom paper presets from the preferences into fixed-size CustomPaper records
 * and answers the merge's page size type by name. CustomPaperPresets::pageSizeTypeFor reloads the
 * list through loadCustomPapers on every call. It returns the "fromengine" flag of the first
 * preset whose name equals the page setup's paper name, as compared by customPaperNameMatches.
 */
#include "dialogext/custom_papers.h"

#include <cstring>

#include "dialogext/paper_lookup.h"
#include "dialogext/text_forms.h"
#include "util/conversions.h"

namespace trovix {

namespace {

constexpr std::uint32_t kCustomPaperCode = 36;

}  // namespace

platform::PropValue copyCustomPapersDictionary(const platform::Preferences& preferences) {
  platform::PropValue papers = preferences.customPapers();
  // A missing or non-dictionary value is replaced by an empty dictionary, so callers can iterate
  // over it without checking its type.
  if (papers.asDictionary() == nullptr) return platform::PropValue::dictionary();
  return papers;
}

double cfNumberAsDouble(const platform::PropValue& dictionary, std::string_view key) {
  const platform::PropValue* value = dictionary.find(key);
  if (value == nullptr) return 0.0;
  return value->asNumber().value_or(0.0);
}

void loadCustomPapers(const platform::Preferences& preferences, std::vector<CustomPaper>& list) {
  const platform::PropValue papers = copyCustomPapersDictionary(preferences);
  const platform::PropValue::Dictionary* entries = papers.asDictionary();
  if (entries == nullptr) return;
  for (const platform::PropValue::Entry& entry : *entries) {
    const platform::PropValue& preset = entry.second;
    if (preset.asDictionary() == nullptr) continue;
    CustomPaper paper;
    // Zeroing the record first keeps the unused tail of the name, reserved and fromEngine at 0
    // when the preset lacks a key.
    std::memset(&paper, 0, sizeof paper);
    const platform::PropValue* name = preset.find("name");
    const std::string* nameText = name != nullptr ? name->asText() : nullptr;
    copyUtf8Bounded(paper.name, nameText != nullptr ? nameText->c_str() : "", sizeof paper.name);
    paper.width = pointsToMicrometres(cfNumberAsDouble(preset, "width"));
    paper.height = pointsToMicrometres(cfNumberAsDouble(preset, "height"));
    if (const platform::PropValue* flag = preset.find("fromengine")) {
      paper.fromEngine = flag->asBool().value_or(false) ? 1 : 0;
    }
    paper.pageSize = kCustomPaperCode;
    list.push_back(paper);
  }
}

bool customPaperNameMatches(const PdPlatformData& pageSetup, const char32_t* name) {
  if (name == nullptr || name[0] == 0) return false;
  const MultiFormString forms(name);
  const char* utf8 = forms.utf8() != nullptr ? forms.utf8() : "";
  const std::size_t length = pageSetup.PageSizeName.length();
  // The lengths are compared first, so memcmp never reads past either text, and a name that is
  // only a prefix of the paper name fails.
  return std::strlen(utf8) == length && std::memcmp(utf8, pageSetup.PageSizeName.c_str(), length) == 0;
}

std::optional<std::uint8_t> CustomPaperPresets::pageSizeTypeFor(
    const PdPlatformData& pageSetup) const {
  std::vector<CustomPaper> presets;
  loadCustomPapers(preferences_, presets);
  for (const CustomPaper& preset : presets) {
    const MultiFormString name(preset.name);
    const char32_t empty[] = {0};
    // A name with no wide form falls back to the empty text, which customPaperNameMatches rejects.
    const char32_t* wide = name.wide() != nullptr ? name.wide() : empty;
    if (customPaperNameMatches(pageSetup, wide)) return static_cast<std::uint8_t>(preset.fromEngine);
  }
  return std::nullopt;
}

}  // namespace trovix
