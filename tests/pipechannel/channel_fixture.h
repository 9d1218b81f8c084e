// What the channel tests share: a handler that records what it is given, a
// run loop on a thread of its own, and hex frames.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "pipechannel/pipe_communication.h"
#include "platform/event_loop.h"
#include "platform/pipe_end.h"

namespace trovix::testing {

using Bytes = std::vector<std::uint8_t>;

inline constexpr char kMagic[] = "TARVOPDE4242123";

struct Received {
  std::int32_t type;
  std::optional<Bytes> payload;  // none: the handler got no payload
  bool operator==(const Received&) const = default;
};

// Printed as type and size only: payloads may stand for secrets.
inline void PrintTo(const Received& r, std::ostream* os) {
  *os << "{type " << r.type;
  if (r.payload) *os << ", " << r.payload->size() << " bytes";
  *os << "}";
}

class RecordingHandler : public PipeOperationHandler {
 public:
  void handlePipeOperation(std::int32_t type, const ByteBuffer* data) override {
    Received r{type, std::nullopt};
    if (data != nullptr) r.payload = Bytes(data->data(), data->data() + data->size());
    {
      std::lock_guard<std::mutex> lock(mutex_);
      received_.push_back(r);
    }
    changed_.notify_all();
    if (onMessage) onMessage(type, data);
  }

  std::vector<Received> received() {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
  }
  // Waits until `count` messages have come (at most 10 s).
  bool waitFor(std::size_t count) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10), [&] { return received_.size() >= count; });
  }

  // Runs on the loop's thread after each message is recorded.
  std::function<void(std::int32_t, const ByteBuffer*)> onMessage;

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Received> received_;
};

// A PollEventLoop run in the default mode on a thread of its own.
class LoopThread {
 public:
  LoopThread() : thread_([this] { run(); }) {}
  ~LoopThread() { stop(); }

  // Ends the thread; the loop itself stays for the watches' owners.
  void stop() {
    if (!thread_.joinable()) return;
    stop_ = true;
    loop.post([] {});
    thread_.join();
  }

  // Runs `task` on the loop's thread and waits for it.
  void call(std::function<void()> task) {
    std::promise<void> done;
    loop.post([&] {
      task();
      done.set_value();
    });
    done.get_future().wait();
  }

  platform::PollEventLoop loop;

 private:
  void run() {
    loop.addPort(platform::RunLoopMode::Default);
    while (!stop_) {
      loop.runUntil(platform::RunLoopMode::Default,
                    std::chrono::steady_clock::now() + std::chrono::milliseconds(50));
    }
  }
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

inline Bytes fromHex(std::string_view hex) {
  Bytes out;
  int high = -1;
  for (char c : hex) {
    int v;
    if (c >= '0' && c <= '9') v = c - '0';
    else if (c >= 'A' && c <= 'F') v = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f') v = c - 'a' + 10;
    else continue;  // spaces group the fields
    if (high < 0) {
      high = v;
    } else {
      out.push_back(static_cast<std::uint8_t>(high << 4 | v));
      high = -1;
    }
  }
  return out;
}

inline Bytes frame(std::string_view magic, std::int32_t type, const Bytes& payload,
                   std::optional<std::uint32_t> size = std::nullopt) {
  Bytes out(magic.begin(), magic.end());
  const auto put = [&out](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  };
  put(static_cast<std::uint32_t>(type));
  put(size.value_or(static_cast<std::uint32_t>(payload.size())));
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

}  // namespace trovix::testing
