// The preparation of a job from its options, as the filter runs it: the
// options text parsed, the scan, the settings record decoded from its "S_PCD"
// options and checked, the page setup with the "media" option merged, the
// PPD option pairs, and every text built from the record (job ticket,
// settings comments, setup, end-setup, page code, tab dictionary).
//
// Input: 1 byte of flags, the options text up to the first NUL, then record
// patches of 3 bytes each (big-endian offset modulo the record size, byte).
// With flag bit 0 the patched default record travels base64-encoded in
// "S_PCD%04i" options of 255 characters; bit 1 gives them in reverse order,
// bit 2 drops the last piece, bit 3 adds a stray character to one piece.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform_merge.h"
#include "filter/job_options.h"
#include "filter/ppd_adapter.h"
#include "filter/ps_end_setup.h"
#include "filter/ps_page_code.h"
#include "filter/ps_page_segments.h"
#include "filter/ps_setup.h"
#include "filter/ps_tab_dict.h"
#include "fuzz/fuzz_support.h"
#include "jobticket/job_ticket.h"
#include "layoutdesc/layout_description.h"
#include "ppdexport/ppd_export.h"
#include "settings/settings_comments.h"
#include "util/conversions.h"

using namespace trovix;

namespace {

constexpr std::size_t kPieceSize = 255;

std::vector<std::pair<std::string, std::string>> settingsPieces(const PdCoreData& record,
                                                                std::uint8_t flags) {
  const std::string text = base64Encode(record.bytes(), kRecordSize);
  std::vector<std::pair<std::string, std::string>> pieces;
  for (std::size_t at = 0, n = 1; at < text.size(); at += kPieceSize, ++n) {
    char name[16];
    std::snprintf(name, sizeof name, "S_PCD%04zu", n);
    pieces.emplace_back(name, text.substr(at, kPieceSize));
  }
  if ((flags & 4) != 0) pieces.pop_back();
  if ((flags & 8) != 0) pieces[pieces.size() / 2].second.insert(7, "*");
  if ((flags & 2) != 0) std::reverse(pieces.begin(), pieces.end());
  return pieces;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputCursor in(data, size);
  const std::uint8_t flags = in.byte();
  const char* textStart = reinterpret_cast<const char*>(in.rest());
  std::size_t textLength = 0;
  while (textLength < in.restSize() && textStart[textLength] != '\0') ++textLength;
  const std::string optionsText(textStart, textLength);
  fuzz::InputCursor patches(in.rest() + textLength, in.restSize() - textLength);
  (void)patches.byte();  // the NUL

  // The options as the printing system hands them over.
  const CupsOptionList options(optionsText.c_str());
  std::vector<JobOption> list = jobOptionsOf(options);
  std::vector<std::pair<std::string, std::string>> pieces;
  if ((flags & 1) != 0) {
    PdCoreData sent = defaultCoreData();
    while (patches.restSize() >= 3) {
      const std::size_t offset = patches.word() % kRecordSize;
      sent.bytes()[offset] = patches.byte();
    }
    pieces = settingsPieces(sent, flags);
    for (const auto& [name, value] : pieces) list.push_back({name, value});
  }
  const JobOptionScan scan = scanJobOptions(list, "fuzz");

  PdCoreData record;
  decodeSettingsRecord(scan.settingsOptions, record);

  PdPlatformData pageSetup = pageSetupFromRecord(record, scan.orientation);
  (void)applyMediaOption(scan.media, pageSetup);
  ChangedFieldList changed;
  applyPlatformData(record, pageSetup, nullptr, 0, &changed);
  PpdOptionPairs pairs;
  collectPpdOverrides(record, pairs, &changed);
  collectPpdOverrides(record, pairs);

  // Everything the filter writes from the record.
  (void)buildJobTicket(record, scan.jobName.c_str(), scan.jobOwner.c_str(), nullptr, 1, 0);
  static const std::string description = buildJobSettingsDescription();
  (void)buildJobSettingsComment(record, description);
  for (const std::uint32_t mode : {0u, 1u}) {
    (void)buildSetupCode(record, mode);
    (void)buildEndSetupCode(record, mode);
    (void)buildTabDictionaryCode(record, mode);
    (void)ppsArrayText(buildPpsSegments(record, mode));
  }
  (void)buildPageBeginCode(record);
  return 0;
}
