// The copy loop over arbitrary input, read from a file descriptor as the
// filter reads its job. Without feature pairs, the output without the
// inserted texts must be the input, byte for byte (checked when the input
// holds none of the inserted texts itself). With pairs, the features of the
// document setup are replaced from the sample PPD.
//
// Input: 1 byte of flags (bit 0: feature pairs and the PPD; bit 1: the job
// arrives in pieces of sizes that the next byte steers, one piece per read,
// so that lines and line-end pairs straddle the reads), then the job.
#include <sys/mman.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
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

// A descriptor from which the job reads back: a memory file, or one end of a
// datagram socket pair holding the job in pieces (each read returns one).
int jobDescriptor(std::string_view job, bool inPieces, std::uint8_t step, int& writeEnd) {
  writeEnd = -1;
  if (inPieces) {
    int ends[2];
    fuzz::require(socketpair(AF_UNIX, SOCK_SEQPACKET, 0, ends) == 0, "socketpair");
    // At most 64 pieces, which the socket holds without a reader.
    const std::size_t least = job.size() / 64 + 1;
    for (std::size_t at = 0, i = 1; at < job.size(); ++i) {
      const std::size_t piece =
          std::min<std::size_t>(job.size() - at, std::max<std::size_t>(least, 1 + (step * i) % 97));
      fuzz::require(write(ends[1], job.data() + at, piece) == static_cast<ssize_t>(piece),
                    "piece written");
      at += piece;
    }
    shutdown(ends[1], SHUT_WR);
    writeEnd = ends[1];
    return ends[0];
  }
  static const int fd = memfd_create("job", 0);
  fuzz::require(fd >= 0, "memfd_create");
  fuzz::require(ftruncate(fd, 0) == 0 &&
                    pwrite(fd, job.data(), job.size(), 0) == static_cast<ssize_t>(job.size()) &&
                    lseek(fd, 0, SEEK_SET) == 0,
                "job written to the memory file");
  return fd;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const bool withPairs = (data[0] & 1) != 0;
  const bool inPieces = (data[0] & 2) != 0;
  const std::string_view job(reinterpret_cast<const char*>(data) + 2, size - 2);
  int writeEnd = -1;
  const int fd = jobDescriptor(job, inPieces, data[1], writeEnd);

  char* buffer = nullptr;
  std::size_t length = 0;
  std::FILE* out = open_memstream(&buffer, &length);
  fuzz::require(out != nullptr, "open_memstream");
  {
    LineReader reader(fd, out);
    PpdOptionPairs pairs;
    if (withPairs) pairs = {{"ZEDuplex", "True"}, {"ZECollate", "Group"}, {"Missing", "X"}};
    copyJob(reader, out, markerBlocks(), pairs, withPairs ? samplePpd() : nullptr);
    fuzz::require(!reader.failed(), "reading the job does not fail");
  }
  std::fclose(out);
  if (inPieces) {
    close(fd);
    close(writeEnd);
  }
  const std::string_view output(buffer, length);
  if (!withPairs && job.find(kMarkerPrefix) == std::string_view::npos &&
      job.find("(%%[Page") == std::string_view::npos) {
    fuzz::require(removeInserted(output) == job, "no byte of the job lost");
  }
  std::free(buffer);
  return 0;
}
