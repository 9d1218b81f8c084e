// Job-ticket members whose line comes from their feature's descriptor alone:
// the generic choice member, the number and text members, and the slot-media
// members of the Auto source. Whether a line is written, under which key and
// in which pass is descriptor data; the member table (jobticket/members.h)
// binds each feature's descriptor and field to one of these.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/descriptors.h"
#include "settings/record.h"

namespace trovix {

// Generic choice member: the job-ticket value of the stored choice (the
// default choice's for a value past the list) under the descriptor's key;
// no line without a key, outside the descriptor's passes, or when the choice
// has no job-ticket value.
void appendChoiceMemberLine(std::string& ticket, const EnumFeatureDescriptor& descriptor,
                            std::uint64_t stored, std::uint32_t pass);

// Number members: the stored value converted from the storage scale to the
// job-ticket unit, in decimal, bare; no line without a key or outside the
// descriptor's passes.
void appendNumberMemberLine(std::string& ticket, const IntFeatureDescriptor& descriptor,
                            std::uint32_t stored, std::uint32_t pass);
void appendNumberMemberLine(std::string& ticket, const SignedIntFeatureDescriptor& descriptor,
                            std::int32_t stored, std::uint32_t pass);

// Text member: the field's text, always in double quotes (also when empty);
// no line without a key or outside the descriptor's passes.
void appendTextMemberLine(std::string& ticket, const StringFeatureDescriptor& descriptor,
                          std::string_view text, std::uint32_t pass);

// Decimal job-ticket text of a stored number: converted from the descriptor's
// storage scale to its job-ticket unit (unsigned halves up, signed halves away
// from zero), low 32 bits written.
[[nodiscard]] std::string ticketNumberText(const IntFeatureDescriptor& descriptor,
                                           std::uint32_t stored);
[[nodiscard]] std::string ticketNumberText(const SignedIntFeatureDescriptor& descriptor,
                                           std::int32_t stored);

// Slot-media members, at the positions of the Auto source's four media
// features: the media of the input slot the job uses (Tray1..Tray11, the roll
// feeder, else the Auto source), named with the Auto features' choices.
void pjlMediaTypeAuto(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                      std::uint32_t copiesFlag);
void pjlMediaWeightAuto(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                        std::uint32_t copiesFlag);
void pjlMediaColorAuto(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                       std::uint32_t copiesFlag);
void pjlMediaPrepunchedAuto(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                            std::uint32_t copiesFlag);

}  // namespace trovix
