// The job filter's builds of the user's region and preferred languages. The
// filter runs for the printing system, not for a user at a desktop: it has
// no locale or language preference to read, so it prints on A4 and works
// in English. The print dialog extension links builds of its own.
#include <cstdint>
#include <vector>

#include "settings/fonts.h"
#include "settings/paper.h"
#include "util/recursive_mutex.h"

namespace trovix {

bool isLetterRegion() {
  static LazyValue<bool> letter;
  return letter.get([] { return false; });
}

const std::vector<std::uint32_t>& preferredLanguages() {
  static LazyValue<std::vector<std::uint32_t>> languages;
  return languages.get([](std::vector<std::uint32_t>& list) { list.push_back(0); });
}

}  // namespace trovix
