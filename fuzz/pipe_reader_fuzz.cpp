// The pipe channel's reader over whatever bytes arrive: every complete
// message reaches the handler with a payload within the cap (or none), and
// the reader stops at the end of the pipe.
#include <cstddef>
#include <cstdint>
#include <chrono>

#include "fuzz/fuzz_support.h"
#include "pipechannel/pipe_communication.h"
#include "platform/event_loop.h"
#include "platform/pipe_end.h"

using namespace trovix;

namespace {

constexpr char kMagic[] = "TARVOPDE4242123";

struct CheckingHandler : PipeOperationHandler {
  void handlePipeOperation(std::int32_t, const ByteBuffer* data) override {
    fuzz::require(data == nullptr || (data->size() > 0 && data->size() <= PipeCommunication::kMaxHeldPayload),
                  "payload is none or within the cap");
    ++messages;
  }
  std::size_t messages = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The whole input must fit into the pipe before the reader starts.
  if (size > 60000) return 0;
  platform::PipePair pipe = platform::makePipe();
  if (size > 0 && pipe.writeEnd.writeAll({data, size}) != 0) return 0;
  pipe.writeEnd.close();

  CheckingHandler handler;
  platform::PollEventLoop loop;  // outlives the channel, which drops its watch
  PipeCommunication channel(kMagic, handler, nullptr);
  channel.armReadingEnd(loop, pipe.readEnd);
  std::size_t passes = 0;
  while (!channel.readingEnded() &&
         loop.runUntil(platform::RunLoopMode::Default,
                       std::chrono::steady_clock::now() + std::chrono::seconds(5))) {
    ++passes;
    fuzz::require(passes <= size + 2, "every notification consumes bytes or ends the reader");
  }
  fuzz::require(channel.readingEnded(), "the reader stops at the end of the pipe");
  fuzz::require(handler.messages * (sizeof kMagic - 1 + 8) <= size, "no message from nothing");
  return 0;
}
