/*
 * Bridges the UI service and the dialog's pipe: readEnvironment fills the text fields and window
 * level from the environment, openChannel builds the PipeCommunication on the connection text and
 * arms the first read, and runCommunicationLoop runs the event loop in 100 ms slices while
 * shouldKeepRunning holds. Service requests hold lock_ while they write to the pipe or wait for
 * its answer; the pipe's raise-UI message reaches the service without that lock. Keychain requests
 * and answers are wiped after use.
 */
#include "uihelper/communication_helper.h"

#include <cstdlib>

#include "pipechannel/keychain_exchange_record.h"
#include "pipechannel/little_endian.h"
#include "util/secure_wipe.h"

namespace trovix {

namespace {

// Each runUntil returns within this slice, so the loop rechecks shouldKeepRunning at least every
// 100 ms.
constexpr std::chrono::milliseconds kSlice{100};

// Status of a keychain read that got no proper answer.
constexpr std::int32_t kNoAnswerStatus = 1;

void wipe(std::optional<ByteBuffer>& answer) {
  // An empty optional has nothing to wipe.
  if (answer) secureWipe(answer->data(), static_cast<std::size_t>(answer->size()));
}

}  // namespace

std::int64_t parseWindowLevel(const char* text) {
  // strtoll reads exactly this form and saturates with ERANGE.
  return text == nullptr ? 0 : std::strtoll(text, nullptr, 10);
}

CommunicationHelper::CommunicationHelper(std::int64_t normalWindowLevel)
    : nPdeWindowLevel(normalWindowLevel), normalWindowLevel_(normalWindowLevel) {}

CommunicationHelper::~CommunicationHelper() {
  // Cancels the first-read watch if it has not fired, since its callback refers to this object.
  if (armedLoop_ != nullptr) armedLoop_->cancelReadable(armedFd_);
}

void CommunicationHelper::readEnvironment(const Lookup& lookup) {
  const auto text = [&lookup](const char* name) -> std::optional<std::string> {
    const char* value = lookup(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
  };
  // A variable that is not set leaves its field empty; replyText later answers it with an empty
  // string.
  sMagic = text(kEnvConnection);
  sCoreData = text(kEnvCoreData);
  sPlatformData = text(kEnvPlatformData);
  sPrinterId = text(kEnvPrinterId);
  sUserName = text(kEnvUserName);
  // An unset window level gives 0, not the normal level passed to the constructor.
  nPdeWindowLevel = parseWindowLevel(lookup(kEnvWindowLevel));
}

bool CommunicationHelper::openChannel(platform::PipeEnd& output, platform::PipeEnd& input,
                                      platform::EventLoop& loop,
                                      std::chrono::milliseconds answerTimeLimit) {
  // Without connection text no channel is built, and every later pipe request finds
  // pipeCommunication null.
  if (!sMagic) return false;
  pipeCommunication = std::make_unique<PipeCommunication>(*sMagic, *this, &output, answerTimeLimit);
  // The first read is armed in the default mode only; the channel arms the
  // later ones itself.
  armedLoop_ = &loop;
  armedFd_ = input.fd();
  PipeCommunication* channel = pipeCommunication.get();
  // The callback keeps references to loop and input, so both must outlive it; clearing armedLoop_
  // first keeps the destructor from cancelling a watch already used.
  loop.watchReadableOnce(input.fd(), platform::RunLoopMode::Default, [this, channel, &loop, &input] {
    armedLoop_ = nullptr;
    channel->dataAvailable(loop, input);
  });
  return true;
}

void CommunicationHelper::runCommunicationLoop(platform::EventLoop& loop) {
  // A source without input keeps the loop running after the pipe has ended.
  loop.addPort(platform::RunLoopMode::Default);
  while (shouldKeepRunning) {
    // A false result from runUntil ends the loop even while shouldKeepRunning holds.
    if (!loop.runUntil(platform::RunLoopMode::Default, std::chrono::steady_clock::now() + kSlice)) break;
  }
}

void CommunicationHelper::stopWaits() {
  // Lets a request blocked on an answer give up.
  if (pipeCommunication) pipeCommunication->cancelWaits();
}

void CommunicationHelper::handlePipeOperation(std::int32_t type, const ByteBuffer* data) {
  if (type != kPipeRaiseUi) return;
  std::int64_t level = normalWindowLevel_;
  // Eight bytes are read as two little-endian halves: 03 00 00 00 00 00 00 00 gives level 3. A
  // null payload or any other size keeps the normal level.
  if (data != nullptr && data->size() == 8) {
    const std::uint64_t low = loadLittleEndian32(data->data());
    const std::uint64_t high = loadLittleEndian32(data->data() + 4);
    level = static_cast<std::int64_t>(high << 32 | low);
  }
  // On the loop's thread and without the object lock: a request waiting
  // for its answer holds that lock.
  if (service_ != nullptr) service_->raiseUI(level);
}

void CommunicationHelper::replyText(std::optional<std::string>& field, const TextReply& reply) {
  std::lock_guard lock(lock_);
  // A missing field becomes an empty string once, so later replies pass the same object.
  if (!field) field = std::string();
  reply(*field);
}

void CommunicationHelper::getPrinterIdWithReply(TextReply reply) { replyText(sPrinterId, reply); }
void CommunicationHelper::getUserNameWithReply(TextReply reply) { replyText(sUserName, reply); }
void CommunicationHelper::getCoreDataWithReply(TextReply reply) { replyText(sCoreData, reply); }
void CommunicationHelper::getPlatformDataWithReply(TextReply reply) { replyText(sPlatformData, reply); }

void CommunicationHelper::getPdeWindowLevelWithReply(NumberReply reply) {
  std::lock_guard lock(lock_);
  reply(nPdeWindowLevel);
}

void CommunicationHelper::setCoreData(const std::vector<std::uint8_t>* data) {
  std::lock_guard lock(lock_);
  // Passed on unchecked: the dialog checks what it receives.
  if (data != nullptr && pipeCommunication) pipeCommunication->writeToPipe(kPipeCoreData, *data);
}

void CommunicationHelper::setUiPid(const std::int64_t* pid) {
  std::lock_guard lock(lock_);
  if (pid == nullptr || !pipeCommunication) return;
  std::uint8_t payload[4];
  storeLittleEndian(static_cast<std::uint64_t>(*pid), payload);  // cut to an i32
  pipeCommunication->writeToPipe(kPipeUiProcessId, payload);
}

std::optional<ByteBuffer> CommunicationHelper::ask(std::int32_t type, std::span<const std::uint8_t> payload) {
  // Without a channel no request is written, and callers treat the result as no answer.
  if (!pipeCommunication) return std::nullopt;
  return pipeCommunication->writeToPipeAndWaitForAnswer(type, payload);
}

void CommunicationHelper::setKeyChainPasswordWithReply(const char* account, const char* password,
                                                       const char* service, FlagReply reply) {
  std::lock_guard lock(lock_);
  KeychainExchangeRecord request{};
  KeychainExchangeRecord::setText(request.account, account);
  KeychainExchangeRecord::setText(request.password, password);
  KeychainExchangeRecord::setText(request.service, service);
  std::optional<ByteBuffer> answer = ask(kPipeKeychainWrite, request.bytes());
  request.wipe();
  std::int8_t stored = 0;
  // Only an answer of exactly one record is read; a record status of 0 reports 1, anything else,
  // including no answer, reports 0.
  if (answer && answer->size() == sizeof(KeychainExchangeRecord)) {
    KeychainExchangeRecord record = KeychainExchangeRecord::fromPayload({answer->data(), answer->size()});
    stored = record.statusValue() == 0 ? 1 : 0;
    record.wipe();
  }
  wipe(answer);
  reply(stored);
}

void CommunicationHelper::getKeyChainPasswordWithReply(const char* account, const char* service,
                                                       PasswordReply reply) {
  std::lock_guard lock(lock_);
  KeychainExchangeRecord request{};
  KeychainExchangeRecord::setText(request.account, account);
  KeychainExchangeRecord::setText(request.service, service);
  std::optional<ByteBuffer> answer = ask(kPipeKeychainRead, request.bytes());
  request.wipe();
  std::string password;
  // Without a proper answer the reply is an empty password with status 1.
  std::int32_t status = kNoAnswerStatus;
  if (answer && answer->size() == sizeof(KeychainExchangeRecord)) {
    KeychainExchangeRecord record = KeychainExchangeRecord::fromPayload({answer->data(), answer->size()});
    password = KeychainExchangeRecord::text(record.password);
    status = record.statusValue();
    record.wipe();
  }
  wipe(answer);
  reply(password, status);
  // The local copy is wiped once the reply has been given.
  secureWipe(password);
}

void CommunicationHelper::isAppActiveWithReply(FlagReply reply) {
  std::lock_guard lock(lock_);
  std::optional<ByteBuffer> answer = ask(kPipeIsAppActive, {});
  const std::int8_t active =
      answer && answer->size() == 1 ? static_cast<std::int8_t>(answer->data()[0]) : std::int8_t{0};
  reply(active);
}

}  // namespace trovix
