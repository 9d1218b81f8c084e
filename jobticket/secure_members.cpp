/*
 * Each member reads fields of the settings record and appends complete lines made by
 * makePjlSetLine. Every secret passes through appendSecretLine, which enciphers it and drops the
 * whole line when encipherment yields nothing. Relay-server items are decoded from a blob into
 * temporary entries: their plaintext values live in WipedText, and the entries are cleansed before
 * their memory is released. Members tied to a descriptor test descriptorAllows first; the others
 * ignore `pass` and `copiesFlag` and write whenever they are called.
 */
#include "jobticket/secure_members.h"

#include <openssl/crypto.h>

#include <string_view>
#include <vector>

#include "jobticket/pjl_line.h"
#include "settings/descriptors.h"
#include "settings/relay_entries.h"
#include "settings/secret_cipher.h"
#include "util/conversions.h"

namespace trovix {
namespace {

// These are shared by both paths of pjlWaitMode, public hold and secure print.
constexpr std::string_view kHold = "HOLD";
constexpr std::string_view kHoldType = "HOLDTYPE";
constexpr std::string_view kPublic = "PUBLIC";
constexpr std::string_view kPrivate = "PRIVATE";

// Relay items the ticket carries at most.
constexpr std::size_t kMaxTicketRelayItems = 6;

// Views exactly length() bytes of the field. The view points into the record, so it must not
// outlive it.
template <std::size_t N>
std::string_view textOf(const FixedText<N>& field) {
  return std::string_view(field.data, field.length());
}

// Wipes a plaintext copy of a secret before its memory is released.
struct WipedText {
  // This text is the only plaintext copy the struct manages; copying is deleted so that no second
  // owner escapes the wipe.
  std::string text;
  WipedText() = default;
  explicit WipedText(std::string t) : text(std::move(t)) {}
  WipedText(const WipedText&) = delete;
  WipedText& operator=(const WipedText&) = delete;
  // The bytes are cleansed in place before std::string frees them. An empty text has nothing to
  // wipe.
  ~WipedText() {
    if (!text.empty()) OPENSSL_cleanse(text.data(), text.size());
  }
};

// key = the enciphered secret, always quoted. A secret that cannot be
// enciphered gives no line: the ticket never carries it in the clear.
void appendSecretLine(std::string& ticket, std::string_view key, std::string_view secret) {
  const std::string cipher = encryptTicketSecret(secret);
  // An empty cipher means encipherment failed. The line is omitted rather than written in the
  // clear.
  if (cipher.empty()) return;
  ticket += makePjlSetLine(key, cipher, kQuoteAlways);
}

// ("VNCERTFLEXCONTID", 2) gives "VNCERTFLEXCONTID2".
std::string numberedKey(std::string_view key, std::size_t number) {
  std::string out(key);
  out += toDecimalString(static_cast<std::uint64_t>(number));
  return out;
}

struct RelayItemKeys {
  std::string_view typeName;
  std::string_view valueKey;
};

// Unknown types fall back to the string keys.
RelayItemKeys relayItemKeys(std::uint32_t type) {
  switch (type) {
    case kRelayNumber:
      return {"NUMERIC", "VNCERTFLEXNUMERIC"};
    case kRelayOnOff:
      return {"TOGGLE", "VNCERTFLEXTOGGLE"};
    case kRelayDateTime:
      return {"DATEANDTIME1", "VNCERTFLEXDAY"};
    case kRelaySelection:
      return {"STATICSELECT", "VNCERTFLEXSELECT"};
    default:
      return {"STRING", "VNCERTFLEXSTRING"};
  }
}

// The plaintext value of a relay item, as the printer reads it.
std::string relayItemValue(const RelayEntry& item) {
  // Numbers and on/off values become text directly, a date and time goes through relayEntryToText,
  // and every other type uses the entry's text value.
  switch (item.type) {
    case kRelayNumber:
      return toText(item.number);
    case kRelayOnOff:
      return toText(item.on);
    case kRelayDateTime:
      return relayEntryToText(item.dateTime);
    default:
      return toText(relayEntryTextValue(item));
  }
}

void appendRelayItems(std::string& ticket, const PdCoreData& record) {
  std::vector<RelayEntry> items;
  // A blob that does not decode whole still gives the items read before the
  // fault; an empty result writes no relay lines at all.
  (void)decodeRelayServers(record.RelayServerSettings.data, DtRelayServerSettings::kSize, items);
  if (items.empty()) return;

  // The count written is the number of items decoded; 4 items give VNCERTFLEXCONTNUM=4.
  ticket +=
      makePjlSetLine("VNCERTFLEXCONTNUM", toDecimalString(static_cast<std::uint64_t>(items.size())),
                     kQuoteWhenNeeded);
  // Lines are numbered from 1, and at most six items get lines. Each item writes its type, its
  // enciphered value and its id, in that order.
  for (std::size_t i = 0; i < items.size() && i < kMaxTicketRelayItems; ++i) {
    const RelayEntry& item = items[i];
    const std::size_t number = i + 1;
    const RelayItemKeys keys = relayItemKeys(item.type);
    ticket +=
        makePjlSetLine(numberedKey("VNCERTFLEXCONTTYPE", number), keys.typeName, kQuoteWhenNeeded);
    {
      const WipedText value(relayItemValue(item));
      appendSecretLine(ticket, numberedKey(keys.valueKey, number), value.text);
    }
    // The id is bounded by its array size, so an id that fills the array without a terminator
    // stops at the array's end.
    ticket +=
        makePjlSetLine(numberedKey("VNCERTFLEXCONTID", number),
                       std::string_view(item.id, strnlen(item.id, sizeof item.id)), kQuoteAlways);
  }
  // The decoded entries also hold plaintext values; they are cleansed before the vector frees
  // them.
  for (RelayEntry& item : items) OPENSSL_cleanse(&item, sizeof item);
  ticket += makePjlSetLine("VNCERTSELECTTYPE", "FLEX", kQuoteWhenNeeded);
  ticket += makePjlSetLine("VNCERTFLEXSCREENID", textOf(record.RelayServerScreenId), kQuoteAlways);
}

// Whether a member keyed by its descriptor writes in this pass.
bool descriptorAllows(const FeatureDescriptor& descriptor, std::uint32_t pass) {
  return !pjlKeyText(descriptor.pjlKey).empty() && emitAllowed(descriptor.emitKind, pass);
}

}  // namespace

void pjlSendEMail(std::string& ticket, const PdCoreData& record, std::uint32_t, std::uint32_t) {
  std::string_view timing;
  // Only codes 1 and 2 give a timing.
  switch (record.SendEMail.value()) {
    case 1:
      timing = "ONERROR";
      break;
    case 2:
      timing = "ALWAYS";
      break;
    default:
      break;
  }
  const std::string_view address = textOf(record.SendEMailAddress);
  // Both a timing and an address are needed: SendEMail 2 with an empty address writes only
  // SENDEMAIL=OFF.
  const bool on = !timing.empty() && !address.empty();
  ticket += makePjlSetLine("SENDEMAIL", on ? "ON" : "OFF", kQuoteWhenNeeded);
  if (!on) return;
  ticket += makePjlSetLine("SENDEMAILTIMING", timing, kQuoteWhenNeeded);
  ticket += makePjlSetLine("SENDEMAILADDRESS", address, kQuoteWhenNeeded);
}

void pjlWaitMode(std::string& ticket, const PdCoreData& record, std::uint32_t, std::uint32_t) {
  std::string_view hold = "OFF";
  // Codes 1 to 4 pick a hold value with HOLDTYPE=PUBLIC, and unknown codes give HOLD=OFF. Code 5
  // returns early with its own four lines.
  switch (record.WaitMode.value()) {
    case 1:
      hold = "VNWAITPROOF";
      break;
    case 2:
      hold = "VNWAITPROOF1STSHEET";
      break;
    case 3:
      hold = "VNWAITSTORE";
      break;
    case 4:
      hold = "VNHOLD";
      break;
    case 5: {
      ticket += makePjlSetLine(kHold, "ON", kQuoteWhenNeeded);
      ticket += makePjlSetLine("VNJOBID", textOf(record.WaitModeSecurePrintId), kQuoteAlways);
      // If encipherment fails, HOLDKEY2 is left out, while HOLD, VNJOBID and HOLDTYPE are still
      // written.
      appendSecretLine(ticket, "HOLDKEY2", textOf(record.WaitModePassword));
      ticket += makePjlSetLine(kHoldType, kPrivate, kQuoteWhenNeeded);
      return;
    }
    default:
      break;
  }
  ticket += makePjlSetLine(kHold, hold, kQuoteWhenNeeded);
  ticket += makePjlSetLine(kHoldType, kPublic, kQuoteWhenNeeded);
}

void pjlOutputMethod(std::string& ticket, const PdCoreData& record, std::uint32_t, std::uint32_t) {
  const std::uint8_t method = record.OutputMethod.value();
  // Code 3 writes only TARVOFORMSAVE. Codes 1 (store) and 2 (store and print) write the three box
  // lines, and any other code writes nothing.
  if (method == 3) {
    ticket += makePjlSetLine("TARVOFORMSAVE", "ON", kQuoteWhenNeeded);
    return;
  }
  if (method != 1 && method != 2) return;
  ticket += makePjlSetLine("BOXHOLD", method == 1 ? "STORE" : "STOREANDPRINT", kQuoteWhenNeeded);
  ticket += makePjlSetLine("BOXFILENAME", textOf(record.OutputMethodFileName), kQuoteAlways);
  ticket += makePjlSetLine("BOXNUM", textOf(record.OutputMethodUserboxNumber), kQuoteWhenNeeded);
}

void pjlPdfPassword(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                    std::uint32_t) {
  if (!descriptorAllows(PdfPasswordDescriptor, pass)) return;
  // The descriptor gate runs first. A record without PDF encryption then writes nothing.
  if (record.EncryptPdf.value() == 0) return;
  // The key is fixed, whatever key the descriptor names.
  appendSecretLine(ticket, "PDFPASSWD", textOf(record.PdfPassword));
}

void pjlUserAuthentication(std::string& ticket, const PdCoreData& record, std::uint32_t,
                           std::uint32_t) {
  const std::uint8_t mode = record.UserAuthentication.value();
  const bool named = record.UserAuthenticationPublic.value() == 0;

  // Mode 0 writes no user, and neither does mode 3 with the public user. Mode 1 with the public
  // user writes VNUSERNAME="Public" and no key line.
  if (mode != 0 && (mode != 3 || !named)) {
    ticket += makePjlSetLine(
        "VNUSERNAME", named ? textOf(record.UserAuthenticationUserName) : "Public", kQuoteAlways);
    if (named) appendSecretLine(ticket, "VNUSERKEY2", textOf(record.UserAuthenticationPassword));
  }
  // The server type line is always written; only mode 2 with a named user selects a server by
  // number.
  const bool externalServer = mode == 2 && named;
  ticket += makePjlSetLine("VNCERTSERVTYPE", externalServer ? "NUMBER" : "NONE", kQuoteWhenNeeded);
  if (externalServer) {
    const std::uint32_t server = record.UserAuthenticationServer.value();
    // The server index is stored from 0 and written from 1: a stored 0 writes VNCERTSERVNUM=1.
    ticket += makePjlSetLine("VNCERTSERVNUM", toDecimalString(server + 1), kQuoteWhenNeeded);
  }
  // Relay items belong only to mode 3 with a named user.
  if (mode == 3 && named) appendRelayItems(ticket, record);
}

void pjlAccountTrackDepartmentName(std::string& ticket, const PdCoreData& record,
                                   std::uint32_t pass, std::uint32_t) {
  const FeatureDescriptor& d = AccountTrackDepartmentNameDescriptor;
  // Both the descriptor and a nonzero AccountTrack are required; the key comes from the
  // descriptor.
  if (!descriptorAllows(d, pass) || record.AccountTrack.value() == 0) return;
  ticket +=
      makePjlSetLine(pjlKeyText(d.pjlKey), textOf(record.AccountTrackDepartmentName), kQuoteAlways);
}

void pjlAccountTrackPassword(std::string& ticket, const PdCoreData& record, std::uint32_t pass,
                             std::uint32_t) {
  const FeatureDescriptor& d = AccountTrackPasswordDescriptor;
  // The same gate as the department name, so the name and the password are written or omitted
  // together.
  if (!descriptorAllows(d, pass) || record.AccountTrack.value() == 0) return;
  appendSecretLine(ticket, pjlKeyText(d.pjlKey), textOf(record.AccountTrackPassword));
}

}  // namespace trovix
