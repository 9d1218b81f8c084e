/*
 * Resets the page setup for a fresh job: all bytes zeroed, then the region's default paper size.
 */
#include <cstring>

#include "settings/paper.h"
#include "settings/record.h"

namespace trovix {

PdPlatformData::PdPlatformData() { reset(); }

void PdPlatformData::reset() {
  std::memset(bytes(), 0, kPlatformDataSize);
  PageSize = static_cast<std::uint8_t>(defaultPaperSize());
  Orientation = 0;
  InputSlot = 0;
}

}  // namespace trovix
