// Run by CTest with LC_ALL unset, LC_MEASUREMENT=en_US.UTF-8 and
// LANGUAGE=de_DE:ja_JP: the dialog's builds of the user's region and
// languages read the process environment, and the shared code follows them.
#include <cstdio>
#include <vector>

#include "settings/default_record.h"
#include "settings/fonts.h"
#include "settings/paper.h"

int main() {
  int failures = 0;
  auto expect = [&](bool ok, const char* what) {
    if (!ok) {
      std::fprintf(stderr, "FAILED: %s\n", what);
      ++failures;
    }
  };
  expect(trovix::isLetterRegion(), "isLetterRegion() is 1 for en_US");
  expect(trovix::defaultCoreData().PageSize.value() == 17, "a new record's page size is Letter (17)");
  const std::vector<std::uint32_t> expected{3, 2};
  expect(trovix::preferredLanguages() == expected, "preferredLanguages() is (3, 2) for de_DE:ja_JP");
  expect(trovix::preferredLanguageCode() == 2, "preferredLanguageCode() is German (2)");
  return failures == 0 ? 0 : 1;
}
