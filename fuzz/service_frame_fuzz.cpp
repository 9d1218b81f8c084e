// Frames of the service connection: whatever the decoder accepts encodes
// back to the very same bytes (the format has one spelling per frame), and
// what it refuses has a reason the encoder can never produce.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/fuzz_support.h"
#include "platform/service_frame.h"

using namespace trovix;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  auto frame = platform::decodeServiceFrame(bytes);
  if (!frame) return 0;
  const auto again = platform::encodeServiceFrame(*frame);
  fuzz::require(again.has_value(), "an accepted frame can be sent");
  fuzz::require(again->size() == size && std::equal(again->begin(), again->end(), data),
                "an accepted frame encodes to its own bytes");
  platform::wipeWireValues(frame->args);
  return 0;
}
