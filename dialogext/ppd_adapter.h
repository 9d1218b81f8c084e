// The dialog extension's only door to libcups: what it reads of the
// dialog's PPD and the marks it sets there. Every function accepts a null
// PPD and then does nothing (or answers null).
#pragma once

struct ppd_file_s;  // libcups

namespace trovix {

// The PPD's Manufacturer entry; null when it has none.
const char* ppdManufacturerOf(const ppd_file_s* ppd);
// Resets every option's mark to the PPD's default choice.
void markPpdDefaults(ppd_file_s* ppd);
// Marks `choice` of option `keyword`; nothing when either is unknown.
void markPpdChoice(ppd_file_s* ppd, const char* keyword, const char* choice);

}  // namespace trovix
