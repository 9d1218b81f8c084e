// Constant texts shared by the PostScript blocks and the job-ticket members.
// They are compile-time constants, so they exist before any code runs.
#pragma once

namespace trovix {

// Name of the PostScript feature dictionary.
inline constexpr char featureDictName[] = "TRVNFeatures";
// Marker line of the end-of-setup and page-end code.
inline constexpr char pageTrailerMarker[] = "%%TARVOPAGETRAILER%%";
// Calls the tab dictionary's page procedure when the printer defines it.
inline constexpr char tabHookLine[] =
    "\r\nuserdict /TarvoTABdict known { userdict /TarvoTABdict get /Tarvo_TP1 known "
    "{ userdict /TarvoTABdict get /Tarvo_TP1 get exec } if } if\r\n";
// Job-ticket keys of the page-specific trays and covers.
inline constexpr char perPageSetKey[] = "PERPAGESET";
inline constexpr char perPageMediaNameKey[] = "PPSUSERMEDIANAME";
inline constexpr char perPagePaperKey[] = "PPSPAPER";

}  // namespace trovix
