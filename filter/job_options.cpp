/*
 * Turns the job's option list into the inputs of the settings merge. scanJobOptions sorts options
 * into settings pieces, orientation, owner, name and media. decodeSettingsRecord rebuilds the
 * binary record from the joined base64 pieces, and pageSetupFromRecord derives a page setup from
 * it. applyMediaOption then overrides that setup's size from the media option, by PPD keyword or
 * by a custom WxH text converted through micrometres into each custom-size field's storage scale.
 */
#include "filter/job_options.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <regex.h>

#include "filter/ppd_adapter.h"
#include "settings/default_record.h"
#include "settings/descriptors.h"
#include "settings/record_check.h"
#include "util/conversions.h"

namespace trovix {

namespace {

// Leading decimal number of an option value, 0 when there is none.
long leadingNumber(std::string_view value) {
  // strtol needs a NUL-terminated text, which a string_view does not give, so the value is copied
  // first; leading spaces and a sign are accepted, and "4-foo" gives 4.
  const std::string text(value);
  return std::strtol(text.c_str(), nullptr, 10);
}

// The page size choice index that the code below treats as a custom size, in the record and in the
// page setup alike.
constexpr std::uint8_t kCustomPageSizeIndex = 36;

bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

}  // namespace

std::vector<JobOption> jobOptionsOf(const CupsOptionList& options) {
  std::vector<JobOption> result;
  result.reserve(options.size());
  for (std::size_t i = 0; i < options.size(); ++i) {
    result.push_back({options.name(i), options.value(i)});
  }
  return result;
}

JobOptionScan scanJobOptions(const std::vector<JobOption>& options, std::string_view userName) {
  JobOptionScan scan;
  for (const JobOption& option : options) {
    const std::string_view name = option.name;
    // The tests run in this order, so an option named "S_PCDPMOrientation" is a settings piece and
    // not an orientation.
    if (name.starts_with("S_PCD")) {
      scan.settingsOptions.emplace_back(std::string(name), std::string(option.value));
    } else if (contains(name, "PMOrientation")) {
      const long v = leadingNumber(option.value);
      // Only 2 and 4 give landscape; any other value, including text without a number (read as 0),
      // gives portrait.
      scan.orientation = (v == 2 || v == 4) ? kOrientationLandscape : kOrientationPortrait;
    } else if (name == "orientation-requested") {
      const long v = leadingNumber(option.value);
      // Here 4 and 5 give landscape, every other number portrait.
      scan.orientation = (v == 4 || v == 5) ? kOrientationLandscape : kOrientationPortrait;
    } else if (contains(name, "PMJobOwner")) {
      scan.jobOwner = option.value;
    } else if (contains(name, "PMJobName")) {
      scan.jobName = option.value;
    } else if (name == "media") {
      scan.media = option.value;
    } else if (name == "landscape") {
      scan.orientation = kOrientationLandscape;
    }
  }
  if (scan.jobOwner.empty()) scan.jobOwner = userName;
  return scan;
}

void decodeSettingsRecord(std::vector<std::pair<std::string, std::string>> settingsOptions,
                          PdCoreData& record) {
  record = defaultCoreData();
  if (settingsOptions.empty()) return;
  // Names compare bytewise, so "S_PCD01" precedes "S_PCD02", but "S_PCD10" also precedes "S_PCD2".
  std::sort(settingsOptions.begin(), settingsOptions.end(),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text;
  for (const auto& option : settingsOptions) text += option.second;
  std::uint64_t produced = 0;
  const bool decoded = base64Decode(std::string_view(text), record.bytes(), kRecordSize, produced);
  // Only a decode that fills the whole record is kept; otherwise the defaults are restored over
  // whatever the decode wrote.
  if (decoded && produced == kRecordSize) {
    (void)validateCoreData(record);
  } else {
    record = defaultCoreData();
  }
}

PdPlatformData pageSetupFromRecord(const PdCoreData& record, std::uint8_t orientation) {
  PdPlatformData setup;
  // Fields not set below, such as the custom sizes when a named page size is chosen, stay zero.
  std::memset(setup.bytes(), 0, sizeof setup);
  setup.PageSize = record.PageSize.value();
  if (record.PageSize.value() == kCustomPageSizeIndex) {
    std::memcpy(setup.CustomPageSizeWidth.bytes(), record.CustomPageSizeWidth.bytes(), 4);
    std::memcpy(setup.CustomPageSizeHeight.bytes(), record.CustomPageSizeHeight.bytes(), 4);
  }
  std::memcpy(setup.PageSizeName.data, record.PageSizeName.data, sizeof setup.PageSizeName.data);
  setup.InputSlot = record.InputSlot.value();
  setup.Orientation = orientation;
  return setup;
}

namespace {

// Groups 1 and 4 are width and height, group 7 the optional unit; the inner groups hold signs and
// fractions, so a match gives eight submatches counting the whole text, as for "Custom.8.5x11in".
constexpr const char* kCustomSizePattern =
    "^Custom\\.((\\+|-)?[0-9]+(\\.[0-9]+)?)x((\\+|-)?[0-9]+(\\.[0-9]+)?)(in|cm|mm)?$";

std::uint64_t gcd(std::uint64_t a, std::uint64_t b) {
  while (b != 0) {
    const std::uint64_t t = a % b;
    a = b;
    b = t;
  }
  return a;
}

// A length in micrometres (1000 steps per millimetre) in the storage scale of
// a custom size field, clamped into the field's range. Not finite, negative
// and oversized lengths are clamped before any conversion to an integer.
std::uint32_t toCustomSizeStorage(double micrometres, const IntFeatureDescriptor& descriptor) {
  // A storage scale of 0 is treated as 1.
  const std::uint64_t scale = descriptor.storageScale == 0 ? 1 : descriptor.storageScale;
  const std::uint64_t g = gcd(1000, scale);
  const std::uint64_t a = 1000 / g;
  const std::uint64_t b = scale / g;
  const std::uint64_t half = b < a ? a / 2 : 0;
  // The largest length whose stored value can reach the field's maximum.
  const double maxLength = static_cast<double>(descriptor.maxValue) * static_cast<double>(a) /
                               static_cast<double>(b) + 1.0;
  double length = micrometres;
  if (std::isnan(length) || length < 0) length = 0;
  if (length > maxLength) length = maxLength;
  // Clamping to maxLength first keeps the double within the range of the integer it is converted
  // to.
  const std::uint64_t u = static_cast<std::uint64_t>(length);
  // Stored = micrometres times scale over 1000, reduced by their gcd; with scale 100, a is 10 and
  // b is 1, so 215900 becomes (215900 + 5) / 10 = 21590. Rounding adds half only when the division
  // shrinks the value.
  std::uint64_t stored = (u * b + half) / a;
  stored = std::clamp<std::uint64_t>(stored, descriptor.minValue, descriptor.maxValue);
  return static_cast<std::uint32_t>(stored);
}

// A number of the custom-size text in micrometres by its unit; false for a
// unit this filter does not know (upper case included).
bool toMicrometres(const std::string& number, const std::string& unit, double& micrometres) {
  const double x = std::strtod(number.c_str(), nullptr);
  double v;
  if (unit.empty()) {
    // Without a unit the number is in points, 72 per inch: 612 gives 612 * 25400 / 72 = 215900.
    // Negative values round away from zero and are later clamped to 0.
    v = x * 25400.0 / 72.0;
    v = v < 0 ? v - 0.5 : v + 0.5;
  } else if (unit == "in") {
    v = x * 25400.0 + 0.5;
  } else if (unit == "mm") {
    v = x * 1000.0 + 0.5;
  } else if (unit == "cm") {
    v = x * 10.0 * 1000.0 + 0.5;
  } else {
    return false;
  }
  micrometres = std::trunc(v);
  return true;
}

bool applyPageSizeName(const std::string& piece, PdPlatformData& setup) {
  const EnumFeatureDescriptor& sizes = PageSizeDescriptor;
  // Never reads past the fixed choice table, whatever choiceCount says.
  const std::uint32_t count = std::min<std::uint32_t>(sizes.choiceCount, kMaxChoices);
  for (std::uint32_t i = 0; i < count; ++i) {
    const char* keyword = sizes.choices[i].ppdChoice;
    // An exact, case-sensitive match against each choice's PPD keyword; choices without a keyword
    // are skipped.
    if (keyword == nullptr || piece != keyword) continue;
    setup.PageSize = static_cast<std::uint8_t>(i);
    char name[sizeof setup.PageSizeName.data];
    copyUtf8Bounded(name, piece.c_str(), sizeof name);
    setup.PageSizeName.assign(name);
    return true;
  }
  return false;
}

// `regex` is compiled on the first piece that needs it and kept for the rest
// of the option, so a long list of pieces costs one compilation.
bool applyCustomSize(const std::string& piece, std::optional<RegexGuard>& regex,
                     PdPlatformData& setup) {
  if (!regex) regex.emplace(kCustomSizePattern, REG_EXTENDED | REG_ICASE);
  // A pattern that failed to compile stays in `regex`, so every later piece of the option fails
  // here without compiling it again.
  if (!regex->ok()) return false;
  const std::vector<std::string> groups = regexSubmatches(regex->get(), piece.c_str(), 0);
  // Eight groups are expected for a match; anything else, including no match, rejects the piece.
  if (groups.size() != 8) return false;
  double width = 0;
  double height = 0;
  if (!toMicrometres(groups[1], groups[7], width) || !toMicrometres(groups[4], groups[7], height)) {
    return false;
  }
  setup.CustomPageSizeWidth = toCustomSizeStorage(width, CustomPageSizeWidthDescriptor);
  setup.CustomPageSizeHeight = toCustomSizeStorage(height, CustomPageSizeHeightDescriptor);
  // The page size name is left as it was.
  setup.PageSize = kCustomPageSizeIndex;
  return true;
}

}  // namespace

bool applyMediaOption(std::string_view media, PdPlatformData& setup) {
  // An empty option leaves the setup unchanged.
  if (media.empty()) return false;
  std::optional<RegexGuard> regex;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = media.find(',', start);
    const std::string piece(media.substr(start, comma == std::string_view::npos ? media.npos
                                                                                 : comma - start));
    // Each piece is tried as a PPD keyword before as a custom size, and the first that applies
    // ends the scan; in "Foo,Custom.100x200mm" the second piece is used when "Foo" matches
    // neither.
    if (applyPageSizeName(piece, setup) || applyCustomSize(piece, regex, setup)) return true;
    if (comma == std::string_view::npos) return false;
    start = comma + 1;
  }
}

}  // namespace trovix
