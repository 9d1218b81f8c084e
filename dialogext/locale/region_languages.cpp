// The dialog's builds of the user's region and preferred languages, which
// the shared settings code calls: answered from the user's locale and
// language preference, read once for the life of the process. The job
// filter links builds of its own that ask neither.
#include "dialogext/languages.h"
#include "platform/services.h"
#include "settings/fonts.h"
#include "settings/paper.h"
#include "util/recursive_mutex.h"

namespace trovix {

bool isLetterRegion() {
  static LazyValue<bool> letter;
  return letter.get([] {
    return letterRegionFrom(platform::linuxServices().locale.measurementSystem()) == 1;
  });
}

const std::vector<std::uint32_t>& preferredLanguages() {
  static LazyValue<std::vector<std::uint32_t>> languages;
  return languages.get([](std::vector<std::uint32_t>& list) {
    list = languageIdsFromPreference(platform::linuxServices().preferences.preferredLanguages());
  });
}

}  // namespace trovix
