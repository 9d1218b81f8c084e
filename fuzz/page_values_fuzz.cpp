// Page value list blobs (the page-specific forms field): decoding, the round
// trip of what was decoded, encoding into too small blobs, and the job-ticket
// text the record's forms give.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "settings/page_forms.h"
#include "settings/page_values.h"

using namespace trovix;

namespace {

bool sameList(const PageValueList& a, const PageValueList& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].value != b[i].value || !pageRangesIdentical(a[i].pages, b[i].pages)) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  PageValueList entries;
  (void)decodePageValueList(data, size, entries);

  // What was decoded encodes (into a blob of the measured size) and decodes
  // to the same list.
  std::vector<std::uint8_t> blob(kMaxPageValueBlob);
  std::size_t firstNotWritten = 0;
  if (encodePageValueList(entries, blob.data(), blob.size(), &firstNotWritten)) {
    PageValueList again;
    fuzz::require(decodePageValueList(blob.data(), blob.size(), again),
                  "an encoded page value list decodes");
    fuzz::require(sameList(entries, again), "page value round trip");
  }
  // A blob too small for the list says so and stays inside its bounds.
  for (const std::uint64_t small : {std::uint64_t{0}, std::uint64_t{2}, std::uint64_t{5},
                                    std::uint64_t{size / 2}}) {
    std::vector<std::uint8_t> tight(static_cast<std::size_t>(small));
    std::size_t first = 0;
    const bool fits = encodePageValueList(entries, tight.data(), tight.size(), &first);
    fuzz::require(fits || first < entries.size() || small < 2,
                  "a list that does not fit names its first entry left out");
  }
  (void)readBigEndianU16(size >= 2 ? data : nullptr);

  // The same bytes as the record's page-specific forms.
  PdCoreData record = defaultCoreData();
  fuzz::fillField(record, FeatureId::PageSpecificForms, data, size);
  PageValueList forms;
  std::vector<std::string> lines;
  (void)pageFormsToTicketText(record, forms, lines);
  for (const std::string& line : lines) {
    fuzz::require(line.size() <= kPageFormsLineLimit, "page forms lines keep their limit");
  }
  return 0;
}
