// The settings record as it arrives from outside: base64 text decoded into a
// record and checked, and a default record with arbitrary bytes patched into
// any of its fields, then checked.
//
// Input: first byte chooses the road.
//   even: the rest is base64 text (decoded with several output limits)
//   odd:  the rest is a list of patches, 3 bytes each: big-endian offset
//         (taken modulo the record size) and the byte to store there
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "settings/record_check.h"
#include "util/conversions.h"

using namespace trovix;

namespace {

void decodeAndCheck(std::string_view text) {
  // The limit is honoured exactly, whatever the text.
  for (const std::uint64_t limit : {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{7},
                                    std::uint64_t{kRecordSize}}) {
    std::vector<std::uint8_t> out(static_cast<std::size_t>(limit) + 16, 0xA5);
    std::uint64_t length = 0;
    (void)base64Decode(text, out.data(), limit, length);
    fuzz::require(length <= limit, "base64Decode length within its limit");
    for (std::size_t i = static_cast<std::size_t>(limit); i < out.size(); ++i) {
      fuzz::require(out[i] == 0xA5, "base64Decode writes nothing past its limit");
    }
    if (limit == kRecordSize && length == kRecordSize) {
      PdCoreData record;
      std::memcpy(record.bytes(), out.data(), kRecordSize);
      (void)validateCoreData(record);
    }
  }
  // The NUL-terminated form and a null output buffer.
  const std::string terminated(text);
  std::uint64_t length = 0;
  (void)base64Decode(terminated.c_str(), nullptr, 100, length);

  // Any bytes survive the round trip.
  const std::string encoded = base64Encode(text.data(), text.size());
  std::vector<std::uint8_t> back(text.size() + 1);
  std::uint64_t backLength = 0;
  fuzz::require(base64Decode(encoded, back.data(), back.size(), backLength),
                "base64 of any bytes decodes");
  fuzz::require(backLength == text.size() && std::memcmp(back.data(), text.data(), text.size()) == 0,
                "base64 round trip gives the bytes back");
}

void patchAndCheck(fuzz::InputCursor& in) {
  PdCoreData record = defaultCoreData();
  while (in.restSize() >= 3) {
    const std::size_t offset = in.word() % kRecordSize;
    record.bytes()[offset] = in.byte();
  }
  (void)validateCoreData(record);
  (void)validateCoreDataFields(record);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzz::InputCursor in(data, size);
  if ((in.byte() & 1) == 0) {
    decodeAndCheck(std::string_view(reinterpret_cast<const char*>(in.rest()), in.restSize()));
  } else {
    patchAndCheck(in);
  }
  return 0;
}
