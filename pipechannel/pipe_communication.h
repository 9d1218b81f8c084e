// The framed message channel between the print dialog extension and its
// helper process. Each side writes to one pipe and reads another. A message
// is the channel's magic (the run's connection tag), an i32 type, a u32
// payload size and the payload, integers little-endian. The magic only
// frames messages on an anonymous pipe: nothing trusts a peer because of it.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/event_loop.h"
#include "platform/pipe_end.h"
#include "util/byte_buffer.h"

namespace trovix {

// Message types of both ends.
enum PipeMessageType : std::int32_t {
  kPipeRaiseUi = 0,        // dialog to helper: i64 window level
  kPipeCoreData = 1,       // helper to dialog: the settings record
  kPipeKeychainRead = 2,   // KeychainExchangeRecord, answered with the same type
  kPipeKeychainWrite = 3,  // KeychainExchangeRecord, answered with the same type
  kPipeIsAppActive = 4,    // no payload; answered with 1 byte
  kPipeWindowLevel = 5,    // no payload; answered with the i64 level
  kPipeUiProcessId = 6,    // helper to dialog: i32 process id
  kPipeNone = 7,           // never sent: no message, no request waiting
};

class PipeOperationHandler {
 public:
  // One complete message that is not the answer of a waiting request.
  // `data` is null for a message without payload (size 0), never empty.
  virtual void handlePipeOperation(std::int32_t type, const ByteBuffer* data) = 0;

 protected:
  ~PipeOperationHandler() = default;
};

class PipeCommunication {
 public:
  // Payloads above this are not held: read and dropped in chunks.
  static constexpr std::uint32_t kMaxHeldPayload = 1u << 20;
  static constexpr std::uint32_t kDiscardChunk = 64u << 10;
  static constexpr std::chrono::milliseconds kDefaultAnswerTimeLimit{60000};

  // `writableEnd` is not owned and stays open after `invalidate`; the
  // handler outlives the channel's use. No request waits longer than
  // `answerTimeLimit`.
  PipeCommunication(std::string magic, PipeOperationHandler& handler, platform::PipeEnd* writableEnd,
                    std::chrono::milliseconds answerTimeLimit = kDefaultAnswerTimeLimit);
  // Drops the pending watch of the reading end armed through this channel;
  // call it on the loop's thread.
  ~PipeCommunication();
  PipeCommunication(const PipeCommunication&) = delete;
  PipeCommunication& operator=(const PipeCommunication&) = delete;

  // Forgets the writing end: later writes do nothing, a waiting request and
  // later ones get no answer. Reading goes on.
  void invalidate();
  // Ends every wait: a waiting request and later ones return no answer at
  // once. Writes still work.
  void cancelWaits();

  // The bytes of one message; empty when the payload is too long for the
  // frame's size field.
  std::vector<std::uint8_t> createPipeCommunicationData(std::int32_t type,
                                                        std::span<const std::uint8_t> payload) const;
  // Writes one message whole; a write that fails (the reader has gone) is
  // dropped.
  void writeToPipe(std::int32_t type, std::span<const std::uint8_t> payload = {});
  // Writes one message only if the pipe has room for all of it now, so the
  // caller never blocks on a reader that does not read; false when nothing
  // was written.
  bool writeToPipeWithoutBlocking(std::int32_t type, std::span<const std::uint8_t> payload = {});
  // Writes a request and waits for the next message of the same type, whose
  // payload it returns (empty for a message without payload); none when the
  // request cannot be written, the channel is invalidated, waits are ended,
  // the reader reaches the end of its pipe, or the time limit passes. Other
  // messages meanwhile go to the handler; so does an answer that comes late.
  std::optional<ByteBuffer> writeToPipeAndWaitForAnswer(std::int32_t type,
                                                        std::span<const std::uint8_t> payload = {});

  // Arms `readEnd` once for `dataAvailable` in the default and modal-panel
  // modes; the reader arms it again itself. Both must outlive the watch.
  void armReadingEnd(platform::EventLoop& loop, platform::PipeEnd& readEnd);
  // One step of the reader: reads one header, or the payload (a chunk of a
  // dropped one) of the message whose header came last.
  void dataAvailable(platform::EventLoop& loop, platform::PipeEnd& readEnd);

  // The reader has stopped for good (end of its pipe or a read error).
  bool readingEnded() const { return m_bReadingEnded; }

 private:
  std::size_t headerSize() const { return m_sMagic.size() + 8; }
  bool writeMessage(std::int32_t type, std::span<const std::uint8_t> payload);
  void readHeader(platform::EventLoop& loop, platform::PipeEnd& readEnd);
  void readPayload(platform::EventLoop& loop, platform::PipeEnd& readEnd);
  void dispatch();
  void stopReading();
  void endWaits();

  bool m_bInReadMode = false;
  std::int32_t m_nDataType = kPipeNone;
  std::uint32_t m_nDataSize = 0;
  std::string m_sMagic;
  ByteBuffer m_pDataBuffer;
  std::uint64_t m_nDataReceived = 0;
  bool m_bDiscarding = false;  // the payload in reading is over the cap
  PipeOperationHandler& m_handler;
  std::atomic<platform::PipeEnd*> m_writableEnd;
  std::mutex m_conditionLock;
  std::condition_variable m_pipeCondition;
  ByteBuffer m_returnBuffer;
  std::int32_t m_nDataTypeForReturn = kPipeNone;
  bool m_bWaitsEnded = false;
  std::mutex m_pipeLock;
  std::chrono::milliseconds m_answerTimeLimit;
  bool m_bReadingEnded = false;
  platform::EventLoop* m_armedLoop = nullptr;
  int m_armedFd = -1;
};

}  // namespace trovix
