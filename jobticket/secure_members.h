// Job-ticket members of held and secure printing, user-box storage, e-mail
// notification, PDF encryption, user authentication and account tracking.
// Every secret of these settings reaches the ticket only enciphered
// (encryptTicketSecret); when encipherment fails the secret's line is left
// out rather than written in the clear.
#pragma once

#include <cstdint>
#include <string>

#include "settings/record.h"

namespace trovix {

// "SENDEMAIL" ON/OFF, with "SENDEMAILTIMING" and "SENDEMAILADDRESS" when on.
void pjlSendEMail(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                  std::uint32_t copiesFlag);
// "HOLD" first and "HOLDTYPE" last; secure print adds the job id and the
// enciphered password between them.
void pjlWaitMode(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                 std::uint32_t copiesFlag);
// "TARVOFORMSAVE", or "BOXHOLD", "BOXFILENAME" and "BOXNUM".
void pjlOutputMethod(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                     std::uint32_t copiesFlag);
// "PDFPASSWD" with the enciphered password, by the descriptor's emit kind.
void pjlPdfPassword(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                    std::uint32_t copiesFlag);
// The user, the authentication server and the typed relay-server items.
void pjlUserAuthentication(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                           std::uint32_t copiesFlag);
// The department name and its enciphered password, by their descriptors.
void pjlAccountTrackDepartmentName(std::string& ticket, const PdCoreData& record,
                                   std::uint32_t pass, std::uint32_t copiesFlag);
void pjlAccountTrackPassword(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                             std::uint32_t copiesFlag);

}  // namespace trovix
