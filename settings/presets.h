// Snapping a stored number to the nearest value a number feature's PPD option
// can take (the descriptor's preset list).
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace trovix {

// `presets`: decimal texts in ascending order, ending at the first null entry
// or at the end of the span (at most 59 are read); an empty span stands for
// an absent list. The result is a copy of the preset nearest to `value`
// (a value halfway between two presets goes to the higher one), or "" when
// the list has fewer than two entries or a preset read before the answer is
// found is not a number.
std::string snapToAllowedValueU16(std::span<const char* const> presets, std::uint16_t value);
std::string snapToAllowedValueU32(std::span<const char* const> presets, std::uint32_t value);
std::string snapToAllowedValueI32(std::span<const char* const> presets, std::int32_t value);

}  // namespace trovix
