// The job ticket: the "@PJL SET key=value" lines that the printer reads before
// the PostScript job. Every line of the ticket is made here, so that no value
// can end its line or its quotes early.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/descriptors.h"
#include "settings/record.h"

namespace trovix {

// Quote modes of a line: always quoted, or quoted only when the value needs it.
inline constexpr std::uint32_t kQuoteWhenNeeded = 0;
inline constexpr std::uint32_t kQuoteAlways = 1;

// Passes of the ticket. The job filter builds pass 1; in passes 0 and 3 no
// member that applies the emission test writes.
inline constexpr std::uint32_t kPassFilter = 1;
inline constexpr std::uint32_t kPassSecond = 2;

// Emit kinds of a descriptor: when its job-ticket line is written.
inline constexpr std::uint32_t kEmitNever = 0;
inline constexpr std::uint32_t kEmitBothPasses = 1;
inline constexpr std::uint32_t kEmitFirstPass = 2;
inline constexpr std::uint32_t kEmitSecondPass = 3;

// The shape of every job-ticket member pjl<Feature>: appends zero or more
// complete lines to `ticket` and changes nothing else.
using PjlGenerator = void (*)(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                              std::uint32_t copiesFlag);

// Whether a line of the given emit kind is written in `pass`.
[[nodiscard]] bool emitAllowed(std::uint32_t emitKind, std::uint32_t pass);

// One complete line "@PJL SET <key>=<value>\r\n", or "" when the key is empty.
// Bytes of the value below 0x20 and 0x7F become blanks and a double quote
// becomes a single quote, so the value stays inside its line and its quotes.
// Then the value is quoted when quoteMode is kQuoteAlways, or when it is not
// empty, not only ASCII letters and digits, and not "-" followed only by digits.
[[nodiscard]] std::string makePjlSetLine(std::string_view key, std::string_view value,
                                         std::uint32_t quoteMode);

// "" for a null value (a choice without a job-ticket value writes no line);
// otherwise makePjlSetLine(key, value, kQuoteWhenNeeded).
[[nodiscard]] std::string makePjlSetLineFromText(std::string_view key, const char* value);

// A descriptor's key as a view; empty for a null key.
[[nodiscard]] inline std::string_view pjlKeyText(const char* key) {
  return key != nullptr ? std::string_view(key) : std::string_view();
}

// The descriptor's key when its line may be written in `pass`: "" when the
// key is null or empty or the emit kind does not allow the pass.
[[nodiscard]] inline std::string_view pjlKeyForPass(const FeatureDescriptor& descriptor,
                                                    std::uint32_t pass) {
  const std::string_view key = pjlKeyText(descriptor.pjlKey);
  if (key.empty() || !emitAllowed(descriptor.emitKind, pass)) return {};
  return key;
}

}  // namespace trovix
