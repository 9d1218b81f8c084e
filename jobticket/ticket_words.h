// The job ticket's own words for paper sources, media and target paper sizes
// ("TRAY2", "PAPER", "THICK", "JISB4"), which differ from the PPD choice
// keywords of the same settings.
#pragma once

#include <cstdint>
#include <string>

#include "settings/record.h"
#include "settings/trays.h"

namespace trovix {

// Ticket name of a tray number: "TRAY1".."TRAY11", "FEEDER", "PITRAY1"..
// "PITRAY5", "PBTRAY"; "AUTO" for 0 and every number outside the tray table.
[[nodiscard]] std::string trayTicketName(std::uint32_t tray);

// Ticket text of a media code: the job-ticket value of that choice of the Auto
// source's media feature, which names the media of every paper source. A code
// that is negative or past the choice list takes the default choice; a choice
// without a ticket value gives "".
[[nodiscard]] std::string mediaTypeName(std::int32_t code);
[[nodiscard]] std::string mediaWeightName(std::int32_t code);
[[nodiscard]] std::string mediaColorName(std::int32_t code);
[[nodiscard]] std::string mediaPrepunchedName(std::int32_t code);

// The media a tray supplies: `media` when given, else the media settings of
// the tray's input slot (the Auto source's for a tray that is no input slot).
[[nodiscard]] MediaTuple trayMedia(std::uint32_t tray, const PdCoreData& record,
                                   const MediaTuple* media);

// Ticket text of one member of the media a tray supplies (see trayMedia).
[[nodiscard]] std::string trayMediaTypeName(std::uint32_t tray, const PdCoreData& record,
                                            const MediaTuple* media);
[[nodiscard]] std::string trayMediaWeightName(std::uint32_t tray, const PdCoreData& record,
                                              const MediaTuple* media);
[[nodiscard]] std::string trayMediaColorName(std::uint32_t tray, const PdCoreData& record,
                                             const MediaTuple* media);

// Column texts of a target paper size choice: column 1 the PostScript value,
// 2 the job-ticket value, 3 the spare column (never set), any other the PPD
// choice. An index negative as i32 or past the choices reads the default
// choice. Static text, or null when that column holds none.
[[nodiscard]] const char* targetPaperSizeText(std::uint32_t index, std::uint32_t column);

}  // namespace trovix
