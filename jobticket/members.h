// The job-ticket members of the record's features, one slot per feature in
// record order. The ticket builder writes the feature lines by running
// appendFeatureMembers once; every slot is also reachable by FeatureId.
//
// Which member serves a feature:
//   GenericChoice  choice features: the line comes from the descriptor alone
//   SlotMedia      the Auto source's four media features: the media of the
//                  input slot the job uses
//   Number, Text   number and text features: the line comes from the
//                  descriptor alone
//   Special        a member of its own, with fixed keys or composite lines
//   None           no member (the feature's value is read by other members)
// A generic, number or text member writes nothing while its descriptor has no
// job-ticket key, so giving a feature a key in the feature table is enough
// to make it write.
#pragma once

#include <cstdint>
#include <string>

#include "jobticket/pjl_line.h"
#include "settings/record.h"

namespace trovix {

enum class PjlMemberKind : std::uint8_t { None, GenericChoice, SlotMedia, Number, Text, Special };

struct PjlMemberSlot {
  PjlMemberKind kind;
  // The member; null only for None.
  PjlGenerator member;
};

// The slot of a feature; a FeatureId outside the record gives a None slot.
[[nodiscard]] const PjlMemberSlot& jobTicketMember(FeatureId id);

// Calls every feature's member in record order, passing pass and copies flag
// on unchanged.
void appendFeatureMembers(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                          std::uint32_t copiesFlag);

}  // namespace trovix
