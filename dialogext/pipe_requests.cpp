// The panel's side of the pipe channel while the helper application runs the
// settings user interface: records, keychain look-ups and stores, the
// activity and window-level questions, and the user interface's process id.
#include <cstring>

#include "dialogext/keychain_access.h"
#include "dialogext/settings_panel.h"
#include "pipechannel/keychain_exchange_record.h"
#include "pipechannel/little_endian.h"
#include "pipechannel/pipe_communication.h"
#include "util/secure_wipe.h"

namespace trovix {

namespace {

std::span<const std::uint8_t> bytesOf(const ByteBuffer& buffer) {
  return {buffer.data(), static_cast<std::size_t>(buffer.size())};
}

// The request's record, wiped however the handling ends: it may hold a
// password.
struct RequestRecord {
  explicit RequestRecord(const ByteBuffer& payload)
      : record(KeychainExchangeRecord::fromPayload(bytesOf(payload))) {}
  ~RequestRecord() { record.wipe(); }
  RequestRecord(const RequestRecord&) = delete;
  RequestRecord& operator=(const RequestRecord&) = delete;
  KeychainExchangeRecord record;
};

// Type 2: the stored password and the look-up's status; account and service
// as received.
void lookUpPassword(platform::Keychain& keychain, KeychainExchangeRecord& record) {
  const std::string service = KeychainExchangeRecord::text(record.service);
  const std::string account = KeychainExchangeRecord::text(record.account);
  std::string password;
  const std::int32_t status = keychainFindPassword(keychain, service, account, password, nullptr);
  record.setStatus(status);
  KeychainExchangeRecord::setText(record.password, password.c_str());
  secureWipe(password);
}

// Type 3: status 0 when stored, 1 for every failure; the rest as received.
void storePassword(platform::Keychain& keychain, KeychainExchangeRecord& record) {
  const std::string service = KeychainExchangeRecord::text(record.service);
  const std::string account = KeychainExchangeRecord::text(record.account);
  std::string password = KeychainExchangeRecord::text(record.password);
  const bool stored = keychainStorePassword(keychain, service, account.c_str(), password.c_str());
  secureWipe(password);
  record.setStatus(stored ? 0 : 1);
}

}  // namespace

void com_tarvo_zelq_rax4410_666_settings_panel::handlePipeOperation(std::int32_t type,
                                                                    const ByteBuffer* data) {
  // Answers go only to the channel of a helper run that is still going.
  const auto answer = [this](std::int32_t answerType, std::span<const std::uint8_t> bytes) {
    if (pipeCommunication) pipeCommunication->writeToPipe(answerType, bytes);
  };
  switch (type) {
    case kPipeCoreData:
      if (data != nullptr) setCoreData(bytesOf(*data));
      break;
    case kPipeKeychainRead:
    case kPipeKeychainWrite:
      if (data != nullptr) {
        RequestRecord request(*data);
        if (type == kPipeKeychainRead) {
          lookUpPassword(services.keychain, request.record);
        } else {
          storePassword(services.keychain, request.record);
        }
        answer(type, request.record.bytes());
      }
      break;
    case kPipeIsAppActive: {
      const std::uint8_t active = isAppActive() ? 1 : 0;
      answer(type, {&active, 1});
      break;
    }
    case kPipeWindowLevel: {
      std::uint8_t level[8];
      storeLittleEndian(static_cast<std::uint64_t>(getPdeWindowLevel()), level);
      answer(type, level);
      break;
    }
    case kPipeUiProcessId:
      if (data != nullptr && data->size() == 4) {
        m_nProcessIdOfUi = static_cast<std::int32_t>(loadLittleEndian32(data->data()));
      }
      break;
    default:
      // The raise request, "none" and unknown types are not the dialog's.
      break;
  }
}

bool com_tarvo_zelq_rax4410_666_settings_panel::isAppActive() const {
  try {
    const std::optional<std::int64_t> active = services.workspace.activeProcessId();
    if (!active) return false;
    return *active == services.clock.processId() || *active == m_nProcessIdOfUi;
  } catch (const platform::PlatformException&) {
    return false;
  }
}

}  // namespace trovix
