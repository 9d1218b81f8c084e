/*
 * Frames typed messages on a pipe as the magic, a little-endian type, a little-endian size and
 * then the payload, and reads them back through one-shot event-loop watches. All writers serialize
 * on m_pipeLock. writeToPipeAndWaitForAnswer keeps that lock while it waits on m_pipeCondition,
 * until dispatch hands over the matching answer in m_returnBuffer under m_conditionLock. Reading
 * alternates between header and payload states until stopReading, which also releases every
 * waiter. invalidate detaches the writable end.
 */
#include "pipechannel/pipe_communication.h"

#include <cstring>
#include <limits>
#include <utility>

#include "pipechannel/little_endian.h"
#include "util/secure_wipe.h"

namespace trovix {

namespace {

// Reads are served while a modal panel runs the loop as well as in the default mode.
constexpr platform::RunLoopModes kReadModes =
    platform::RunLoopMode::ModalPanel | platform::RunLoopMode::Default;

void appendU32(std::vector<std::uint8_t>& out, std::uint32_t value) {
  std::uint8_t bytes[4];
  storeLittleEndian(value, bytes);
  out.insert(out.end(), bytes, bytes + 4);
}

// The bytes are zeroed before the buffer is replaced, so payloads are not left behind in released
// memory.
void wipe(ByteBuffer& buffer) {
  secureWipe(buffer.data(), static_cast<std::size_t>(buffer.size()));
  buffer = ByteBuffer();
}

}  // namespace

PipeCommunication::PipeCommunication(std::string magic, PipeOperationHandler& handler,
                                     platform::PipeEnd* writableEnd,
                                     std::chrono::milliseconds answerTimeLimit)
    : m_sMagic(std::move(magic)),
      m_handler(handler),
      m_writableEnd(writableEnd),
      m_answerTimeLimit(answerTimeLimit) {}

// A watch still pending captures `this`, so it is cancelled before the object goes away.
PipeCommunication::~PipeCommunication() {
  if (m_armedLoop != nullptr) m_armedLoop->cancelReadable(m_armedFd);
  wipe(m_pDataBuffer);
  wipe(m_returnBuffer);
}

void PipeCommunication::invalidate() {
  // Cleared first: new writers then bail out, and a waiting request's predicate becomes true.
  m_writableEnd.store(nullptr);
  {
    std::lock_guard<std::mutex> lock(m_conditionLock);
    // Notifying under the condition lock keeps a waiter that is between its predicate check and
    // its wait from missing the wakeup.
    m_pipeCondition.notify_all();
  }
  // Once no writer holds the end any more, the owner may close it.
  std::lock_guard<std::mutex> barrier(m_pipeLock);
}

void PipeCommunication::cancelWaits() { endWaits(); }

// The wait in progress ends, and later requests return nullopt at once while the flag stays set.
void PipeCommunication::endWaits() {
  std::lock_guard<std::mutex> lock(m_conditionLock);
  m_bWaitsEnded = true;
  m_pipeCondition.notify_all();
}

// An empty result means the size does not fit the 32-bit size field; writers treat it as failure.
// With a 4-byte magic, type 2 and 3 payload bytes, the message is 15 bytes: magic, 02 00 00 00, 03
// 00 00 00, payload.
std::vector<std::uint8_t> PipeCommunication::createPipeCommunicationData(
    std::int32_t type, std::span<const std::uint8_t> payload) const {
  std::vector<std::uint8_t> message;
  if (payload.size() > std::numeric_limits<std::uint32_t>::max()) return message;
  message.reserve(headerSize() + payload.size());
  message.insert(message.end(), m_sMagic.begin(), m_sMagic.end());
  appendU32(message, static_cast<std::uint32_t>(type));
  appendU32(message, static_cast<std::uint32_t>(payload.size()));
  message.insert(message.end(), payload.begin(), payload.end());
  return message;
}

// Called with m_pipeLock held. The copy is wiped afterwards because a payload may carry keychain
// secrets.
bool PipeCommunication::writeMessage(std::int32_t type, std::span<const std::uint8_t> payload) {
  platform::PipeEnd* end = m_writableEnd.load();
  if (end == nullptr) return false;
  std::vector<std::uint8_t> message = createPipeCommunicationData(type, payload);
  const bool written = !message.empty() && end->writeAll(message) == 0;
  secureWipe(message);
  return written;
}

void PipeCommunication::writeToPipe(std::int32_t type, std::span<const std::uint8_t> payload) {
  if (m_writableEnd.load() == nullptr) return;
  std::lock_guard<std::mutex> lock(m_pipeLock);
  (void)writeMessage(type, payload);
}

bool PipeCommunication::writeToPipeWithoutBlocking(std::int32_t type,
                                                   std::span<const std::uint8_t> payload) {
  if (m_writableEnd.load() == nullptr) return false;
  std::lock_guard<std::mutex> lock(m_pipeLock);
  // Read again under the lock, because invalidate may have cleared the end while this thread
  // waited for the lock.
  platform::PipeEnd* end = m_writableEnd.load();
  if (end == nullptr) return false;
  std::vector<std::uint8_t> message = createPipeCommunicationData(type, payload);
  const bool written = !message.empty() && end->tryWriteWhole(message) == 0;
  secureWipe(message);
  return written;
}

std::optional<ByteBuffer> PipeCommunication::writeToPipeAndWaitForAnswer(
    std::int32_t type, std::span<const std::uint8_t> payload) {
  // kPipeNone is refused because m_nDataTypeForReturn uses it to mean that no answer is awaited.
  if (type == kPipeNone || m_writableEnd.load() == nullptr) return std::nullopt;
  // Held for the whole wait: one request at a time, other writers wait.
  std::lock_guard<std::mutex> pipe(m_pipeLock);
  {
    std::lock_guard<std::mutex> lock(m_conditionLock);
    if (m_bWaitsEnded) return std::nullopt;
    // Recorded before writing, so that an answer quicker than this thread
    // is still this request's answer.
    m_nDataTypeForReturn = type;
    wipe(m_returnBuffer);
  }
  if (!writeMessage(type, payload)) {
    std::lock_guard<std::mutex> lock(m_conditionLock);
    // Without this reset, a later message of this type would be swallowed as an answer instead of
    // going to the handler.
    m_nDataTypeForReturn = kPipeNone;
    return std::nullopt;
  }
  std::unique_lock<std::mutex> lock(m_conditionLock);
  // The wait ends on an answer, on endWaits, on invalidate, or when the time limit runs out.
  m_pipeCondition.wait_for(lock, m_answerTimeLimit, [this] {
    return m_nDataTypeForReturn == kPipeNone || m_bWaitsEnded || m_writableEnd.load() == nullptr;
  });
  // An answer that had no payload comes back as an empty buffer.
  if (m_nDataTypeForReturn == kPipeNone) return std::exchange(m_returnBuffer, ByteBuffer());
  // No answer: one that comes later goes to the handler.
  m_nDataTypeForReturn = kPipeNone;
  return std::nullopt;
}

// The watch fires once; dataAvailable arms it again after each step. `readEnd` is captured by
// reference and must outlive the watch.
void PipeCommunication::armReadingEnd(platform::EventLoop& loop, platform::PipeEnd& readEnd) {
  m_armedLoop = &loop;
  m_armedFd = readEnd.fd();
  loop.watchReadableOnce(readEnd.fd(), kReadModes,
                         [this, &loop, &readEnd] { dataAvailable(loop, readEnd); });
}

void PipeCommunication::dataAvailable(platform::EventLoop& loop, platform::PipeEnd& readEnd) {
  m_armedLoop = nullptr;
  if (m_bReadingEnded) return;
  if (m_bInReadMode) {
    readPayload(loop, readEnd);
  } else {
    readHeader(loop, readEnd);
  }
  if (!m_bReadingEnded) armReadingEnd(loop, readEnd);
}

void PipeCommunication::readHeader(platform::EventLoop&, platform::PipeEnd& readEnd) {
  std::vector<std::uint8_t> header(headerSize());
  const platform::PipeEnd::ReadResult got = readEnd.readExactly(header);
  if (got.count < header.size()) {
    // Only the end of the pipe or a failed read cuts a header short: what
    // came of it is dropped, and an ended pipe is not read again.
    stopReading();
    return;
  }
  const char* magic = reinterpret_cast<const char*>(header.data());
  // The magic is compared only up to its first zero byte. A header that does not match is dropped
  // whole.
  if (std::string_view(magic, strnlen(magic, m_sMagic.size())) != m_sMagic) {
    // No search for the next magic: the next bytes are the next header.
    return;
  }
  const std::uint8_t* fields = header.data() + m_sMagic.size();
  m_nDataType = static_cast<std::int32_t>(loadLittleEndian32(fields));
  m_nDataSize = loadLittleEndian32(fields + 4);
  m_nDataReceived = 0;
  // A payload-less message is dispatched at once, with a null payload.
  if (m_nDataSize == 0) {
    dispatch();
    return;
  }
  m_bInReadMode = true;
  // A payload that is too large, or one whose buffer cannot be allocated, is still read, but in
  // chunks that are thrown away. This keeps the stream aligned to the next header.
  m_bDiscarding = m_nDataSize > kMaxHeldPayload || m_pDataBuffer.allocate(m_nDataSize) == nullptr;
}

void PipeCommunication::readPayload(platform::EventLoop&, platform::PipeEnd& readEnd) {
  const std::uint64_t missing = m_nDataSize - m_nDataReceived;
  if (m_bDiscarding) {
    const std::size_t want = missing < kDiscardChunk ? missing : kDiscardChunk;
    std::vector<std::uint8_t> chunk(want);
    const platform::PipeEnd::ReadResult got = readEnd.readExactly(chunk);
    secureWipe(chunk);
    m_nDataReceived += got.count;
    if (got.count < want) {
      stopReading();
    } else if (m_nDataReceived == m_nDataSize) {
      m_bInReadMode = false;
      m_bDiscarding = false;
    }
    return;
  }
  const platform::PipeEnd::ReadResult got = readEnd.readExactly(
      {m_pDataBuffer.data() + m_nDataReceived, static_cast<std::size_t>(missing)});
  m_nDataReceived += got.count;
  if (got.count < missing) {
    // The pipe ended inside the payload: the partial message is dropped.
    stopReading();
    return;
  }
  m_bInReadMode = false;
  dispatch();
  // The buffer is wiped after dispatch, so the handler's payload pointer is valid only during its
  // call.
  wipe(m_pDataBuffer);
}

void PipeCommunication::dispatch() {
  const ByteBuffer* payload = m_nDataSize == 0 ? nullptr : &m_pDataBuffer;
  {
    std::lock_guard<std::mutex> lock(m_conditionLock);
    // Only the awaited type counts as the answer; every other message goes to the handler. A
    // failed allocation yields an empty answer.
    if (m_nDataTypeForReturn != kPipeNone && m_nDataTypeForReturn == m_nDataType) {
      wipe(m_returnBuffer);
      if (payload != nullptr && m_returnBuffer.allocate(payload->size()) != nullptr) {
        std::memcpy(m_returnBuffer.data(), payload->data(), static_cast<std::size_t>(payload->size()));
      }
      m_nDataTypeForReturn = kPipeNone;
      m_pipeCondition.notify_all();
      return;
    }
  }
  try {
    // Called without m_conditionLock held, so the handler may itself write to the pipe.
    m_handler.handlePipeOperation(m_nDataType, payload);
  } catch (...) {
    // A failing handler loses its message; the channel reads on.
  }
}

// No answer can arrive after this, so waiting requests are released too.
void PipeCommunication::stopReading() {
  m_bReadingEnded = true;
  m_bInReadMode = false;
  m_bDiscarding = false;
  wipe(m_pDataBuffer);
  endWaits();
}

}  // namespace trovix
