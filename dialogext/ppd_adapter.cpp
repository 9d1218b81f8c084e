// Every use of libcups in the dialog extension. The PPD API is deprecated
// in libcups but is what the print dialog hands over; its warnings stay
// here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include "dialogext/ppd_adapter.h"

#include <cups/ppd.h>

#include "dialogext/languages.h"

namespace trovix {

std::uint32_t languageIndexForPpd(const ppd_file_s* ppd) {
  if (ppd == nullptr) return 0;
  return languageIndexForLanguageVersion(ppd->lang_version);
}

const char* ppdManufacturerOf(const ppd_file_s* ppd) {
  return ppd != nullptr ? ppd->manufacturer : nullptr;
}

void markPpdDefaults(ppd_file_s* ppd) {
  if (ppd != nullptr) ppdMarkDefaults(ppd);
}

void markPpdChoice(ppd_file_s* ppd, const char* keyword, const char* choice) {
  if (ppd == nullptr || keyword == nullptr || choice == nullptr) return;
  ppdMarkOption(ppd, keyword, choice);
}

}  // namespace trovix

#pragma GCC diagnostic pop
