#include "settings/settings_comments.h"

#include <algorithm>
#include <memory>

#include "util/conversions.h"

namespace trovix {

namespace {

constexpr std::size_t kDscLineWidth = 160;
constexpr std::string_view kContinuationPrefix = "%%+ ";

template <typename Field>
void zeroFill(Field& field) {
  field = Field{};  // texts and blobs value-initialise to all zero bytes
}

// The secrets of a record image that leaves the system in a job's comments.
void clearSecrets(PdCoreData& image) {
  zeroFill(image.WaitModePassword);
  zeroFill(image.PdfPassword);
  zeroFill(image.UserAuthenticationPassword);
  zeroFill(image.AccountTrackPassword);
  zeroFill(image.RelayServerSettings);
}

}  // namespace

std::string buildDscComment(std::string_view key, std::string_view value) {
  std::string lines;
  if (key.empty()) return lines;
  std::string prefix = "%%";
  prefix += key;
  prefix += ": ";
  // Room for every line: the value, plus per line its prefix and CR LF.
  const std::size_t room = kDscLineWidth - kContinuationPrefix.size();
  lines.reserve(value.size() + (value.size() / room + 2) * (prefix.size() + 2));
  std::size_t position = 0;
  bool filled = true;
  while (filled) {
    // A key too long for its line leaves no room; it still gets its line,
    // and the value goes on in the continuation lines.
    const std::size_t room = kDscLineWidth > prefix.size() ? kDscLineWidth - prefix.size() : 0;
    const std::size_t piece = std::min(room, value.size() - position);
    lines += prefix;
    lines.append(value.substr(position, piece));
    lines += "\r\n";
    position += piece;
    prefix = kContinuationPrefix;
    filled = piece == room;
  }
  return lines;
}

std::string buildJobSettingsComment(const PdCoreData& record, std::string_view description) {
  // A copy, so the caller's record keeps its secrets; on the heap, as the
  // image is large.
  const auto image = std::make_unique<PdCoreData>(record);
  clearSecrets(*image);
  std::string comment = buildDscComment(kJobSettingsKey, base64Encode(image->bytes(), kRecordSize));
  comment.append(buildDscComment(kJobSettingsDescriptionKey, description));
  return comment;
}

}  // namespace trovix
