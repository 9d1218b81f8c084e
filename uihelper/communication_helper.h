// The helper between the print dialog and the settings user interface
// service. The dialog speaks to it over standard input and output with the
// pipe channel; the service calls it over the service connection. It answers
// the service's questions from its environment, relays records, the user
// interface's process id, keychain requests and activity questions to the
// dialog, and passes the dialog's raise requests on to the service.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "pipechannel/pipe_communication.h"
#include "platform/event_loop.h"
#include "platform/pipe_end.h"
#include "platform/ui_service_contract.h"

namespace trovix {

// The six variables the dialog starts the helper with.
inline constexpr char kEnvConnection[] = "TARVOPDECONNECTION";
inline constexpr char kEnvCoreData[] = "TARVOCOREDATA";
inline constexpr char kEnvPlatformData[] = "TARVOPLATFORMDATA";
inline constexpr char kEnvPrinterId[] = "TARVOPRINTERID";
inline constexpr char kEnvWindowLevel[] = "TARVOPDEWINDOWLEVEL";
inline constexpr char kEnvUserName[] = "TARVOUSERNAME";

// "TARVOPDEWINDOWLEVEL" as a leading decimal integer: blanks and a sign
// allowed, up to the first non-digit, saturated at the i64 range; 0 for none
// or no digits.
std::int64_t parseWindowLevel(const char* text);

class CommunicationHelper final : public platform::XpcServerProtocol, public PipeOperationHandler {
 public:
  // Reads a variable of the environment; null when it is missing.
  using Lookup = std::function<const char*(const char* name)>;

  // Texts unset, the window level `normalWindowLevel`.
  explicit CommunicationHelper(std::int64_t normalWindowLevel);
  ~CommunicationHelper();
  CommunicationHelper(const CommunicationHelper&) = delete;
  CommunicationHelper& operator=(const CommunicationHelper&) = delete;

  // Stores the five texts (unset when missing) and the window level (0 when
  // missing), replacing the normal level.
  void readEnvironment(const Lookup& lookup);
  bool hasConnectionTag() const { return sMagic.has_value(); }

  // Where raise requests go; set before the dialog's messages are read.
  void setService(platform::XpcClientProtocol* service) { service_ = service; }

  // With a connection tag, makes the pipe channel that writes to `output`
  // and arms `input` on `loop` (default mode) for it; both ends and the loop
  // outlive the helper's use. Call on the loop's thread. False without a tag.
  bool openChannel(platform::PipeEnd& output, platform::PipeEnd& input, platform::EventLoop& loop,
                   std::chrono::milliseconds answerTimeLimit = PipeCommunication::kDefaultAnswerTimeLimit);

  // Runs `loop` in slices of 0.1 s until `uiClosed` or `serviceEnded`; the
  // end of standard input does not end it. Call on the loop's thread.
  void runCommunicationLoop(platform::EventLoop& loop);

  // The service's socket ended: stop as after `uiClosed`.
  void serviceEnded() { shouldKeepRunning = false; }
  bool keepsRunning() const { return shouldKeepRunning; }

  // A waiting request and every later one reply as for no answer.
  void stopWaits();

  // PipeOperationHandler: raise requests (type 0); other types are ignored.
  void handlePipeOperation(std::int32_t type, const ByteBuffer* data) override;

  // XpcServerProtocol.
  void getPrinterIdWithReply(TextReply reply) override;
  void getUserNameWithReply(TextReply reply) override;
  void getCoreDataWithReply(TextReply reply) override;
  void setCoreData(const std::vector<std::uint8_t>* data) override;
  void getPlatformDataWithReply(TextReply reply) override;
  void getPdeWindowLevelWithReply(NumberReply reply) override;
  void uiClosed() override { shouldKeepRunning = false; }
  void setKeyChainPasswordWithReply(const char* account, const char* password, const char* service,
                                    FlagReply reply) override;
  void getKeyChainPasswordWithReply(const char* account, const char* service,
                                    PasswordReply reply) override;
  void isAppActiveWithReply(FlagReply reply) override;
  void setUiPid(const std::int64_t* pid) override;

 private:
  void replyText(std::optional<std::string>& field, const TextReply& reply);
  // The answer to a request, none without a channel or answer.
  std::optional<ByteBuffer> ask(std::int32_t type, std::span<const std::uint8_t> payload);

  std::optional<std::string> sMagic;
  std::optional<std::string> sCoreData;
  std::optional<std::string> sPlatformData;
  std::optional<std::string> sPrinterId;
  std::optional<std::string> sUserName;
  std::int64_t nPdeWindowLevel;
  const std::int64_t normalWindowLevel_;
  // Set from the start: a `uiClosed` that comes before the loop runs must
  // not be lost.
  std::atomic<bool> shouldKeepRunning{true};
  std::unique_ptr<PipeCommunication> pipeCommunication;

  // Serialises the calls of the service, as one monitor on the object.
  std::mutex lock_;
  platform::XpcClientProtocol* service_ = nullptr;
  platform::EventLoop* armedLoop_ = nullptr;
  int armedFd_ = -1;
};

}  // namespace trovix
