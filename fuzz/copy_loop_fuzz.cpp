// The copy loop over arbitrary input, read from a file descriptor as the
// filter reads its job. Without feature pairs, the output without the
// inserted texts must be the input, byte for byte (checked when the input
// holds none of the inserted texts itself). With pairs, the features of the
// document setup are replaced from the sample PPD.
//
// Input: 1 byte of flags (bit 0: feature pairs and the PPD), then the job.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "filter/copy_loop.h"
#include "filter/line_reader.h"
#include "filter/ppd_adapter.h"
#include "fuzz/fuzz_support.h"

using namespace trovix;

namespace {

constexpr std::string_view kMarkerPrefix = "<<fuzz:";
const std::string kMarkers[] = {"<<fuzz:c>>", "<<fuzz:s>>", "<<fuzz:es>>",
                                "<<fuzz:pb>>", "<<fuzz:pe>>", "<<fuzz:t>>"};
constexpr std::size_t kPageEndMarker = 4;

InsertedBlocks markerBlocks() {
  InsertedBlocks b;
  b.settingsComments = [] { return kMarkers[0]; };
  b.setupCode = [] { return kMarkers[1]; };
  b.endSetupCode = [] { return kMarkers[2]; };
  b.pageBeginCode = [] { return kMarkers[3]; };
  b.pageEndCode = [] { return kMarkers[4]; };
  b.trailerCode = [] { return kMarkers[5]; };
  return b;
}

// Takes out every marker with its line feed, and the page-trailer comment
// "(%%[Page n]%%) = \n%%PageTrailer\n" that precedes a page-end marker.
std::string removeInserted(std::string_view out) {
  std::string kept;
  std::size_t at = 0;
  while (at < out.size()) {
    const std::size_t found = out.find(kMarkerPrefix, at);
    if (found == std::string_view::npos) break;
    kept.append(out.substr(at, found - at));
    at = found;
    for (std::size_t k = 0; k < std::size(kMarkers); ++k) {
      const std::string withFeed = kMarkers[k] + "\n";
      if (!out.substr(found).starts_with(withFeed)) continue;
      if (k == kPageEndMarker) {
        const std::size_t open = kept.rfind("(%%[Page ");
        if (open != std::string::npos && std::string_view(kept).substr(open).ends_with(
                                             "]%%) = \n%%PageTrailer\n")) {
          kept.resize(open);
        }
      }
      at = found + withFeed.size();
      break;
    }
    if (at == found) kept += out[at++];
  }
  kept.append(out.substr(at));
  return kept;
}

const PpdDocument* samplePpd() {
  static PpdDocument* ppd = [] {
    auto* doc = new PpdDocument;
    std::string path = __FILE__;
    path = path.substr(0, path.rfind('/')) + "/../tests/data/trovix4410.ppd";
    (void)doc->open(path.c_str());
    return doc;
  }();
  return ppd->isOpen() ? ppd : nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  static const int fd = memfd_create("job", 0);
  fuzz::require(fd >= 0, "memfd_create");
  const std::string_view job(reinterpret_cast<const char*>(data) + 1, size - 1);
  const bool withPairs = (data[0] & 1) != 0;
  fuzz::require(ftruncate(fd, 0) == 0 && pwrite(fd, job.data(), job.size(), 0) ==
                                             static_cast<ssize_t>(job.size()) &&
                    lseek(fd, 0, SEEK_SET) == 0,
                "job written to the memory file");

  char* buffer = nullptr;
  std::size_t length = 0;
  std::FILE* out = open_memstream(&buffer, &length);
  fuzz::require(out != nullptr, "open_memstream");
  {
    LineReader reader(fd, out);
    PpdOptionPairs pairs;
    if (withPairs) pairs = {{"ZEDuplex", "True"}, {"ZECollate", "Group"}, {"Missing", "X"}};
    copyJob(reader, out, markerBlocks(), pairs, withPairs ? samplePpd() : nullptr);
    fuzz::require(!reader.failed(), "reading a memory file does not fail");
  }
  std::fclose(out);
  const std::string_view output(buffer, length);
  if (!withPairs && job.find(kMarkerPrefix) == std::string_view::npos &&
      job.find("(%%[Page") == std::string_view::npos) {
    fuzz::require(removeInserted(output) == job, "no byte of the job lost");
  }
  std::free(buffer);
  return 0;
}
