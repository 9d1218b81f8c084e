#include "settings/presets.h"

#include "settings/descriptors.h"
#include "util/conversions.h"

namespace trovix {

namespace {

bool readPreset(const char* text, std::uint32_t& out) { return parseUInt32(text, out); }
bool readPreset(const char* text, std::int32_t& out) { return parseInt32(text, out); }

// T is the type the presets are read as (u32 for both unsigned forms).
template <typename T>
std::string snap(std::span<const char* const> presets, T value) {
  const std::size_t count = presets.size() < kMaxPresets ? presets.size() : kMaxPresets;
  auto entry = [&](std::size_t i) -> const char* { return i < count ? presets[i] : nullptr; };
  if (entry(0) == nullptr || entry(1) == nullptr) return {};
  for (std::size_t i = 0; i + 1 < kMaxPresets; ++i) {
    const char* a = entry(i);
    const char* b = entry(i + 1);
    if (b == nullptr) return a;  // above the last preset
    T lower{};
    if (!readPreset(a, lower)) return {};
    if (lower == value) return a;
    T upper{};
    if (!readPreset(b, upper)) return {};
    if (upper == value) return b;
    if (i == 0 && value < lower) return a;  // below the first preset
    if (upper > value) {
      // Distances in 32-bit unsigned arithmetic: with lower < value < upper
      // both are exact even across the whole signed range.
      const auto below = static_cast<std::uint32_t>(value) - static_cast<std::uint32_t>(lower);
      const auto above = static_cast<std::uint32_t>(upper) - static_cast<std::uint32_t>(value);
      return below >= above ? b : a;
    }
  }
  return entry(kMaxPresets - 1);  // a full list and a value above all of it
}

}  // namespace

std::string snapToAllowedValueU16(std::span<const char* const> presets, std::uint16_t value) {
  return snap<std::uint32_t>(presets, value);
}

std::string snapToAllowedValueU32(std::span<const char* const> presets, std::uint32_t value) {
  return snap<std::uint32_t>(presets, value);
}

std::string snapToAllowedValueI32(std::span<const char* const> presets, std::int32_t value) {
  return snap<std::int32_t>(presets, value);
}

}  // namespace trovix
