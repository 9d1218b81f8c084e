// A CommunicationHelper between a dialog played by the test (its own pipe
// channel on a real pipe pair) and a service played by the test (the other
// end of a loopback service connection).
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "../pipechannel/channel_fixture.h"
#include "pipechannel/keychain_exchange_record.h"
#include "platform/service_connection.h"
#include "platform/ui_service_contract.h"
#include "uihelper/communication_helper.h"

namespace trovix::testing {

using namespace std::chrono_literals;

inline constexpr std::int64_t kNormalLevel = 3;

// Waits, bounded, for what other threads change.
class Watch {
 public:
  template <typename F>
  void update(F change) {
    {
      std::lock_guard lock(mutex_);
      change();
    }
    changed_.notify_all();
  }
  template <typename F>
  bool waitFor(F done, std::chrono::milliseconds limit = 3s) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, limit, done);
  }
  std::mutex& mutex() { return mutex_; }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
};

// The service's side: what it was asked to do.
class ServiceClient : public platform::XpcClientProtocol {
 public:
  void raiseUI(std::int64_t level) override {
    watch.update([&] { raises.push_back(level); });
  }
  void startXpcService() override {}

  Watch watch;
  std::vector<std::int64_t> raises;
};

class HelperRig {
 public:
  // `env` holds the helper's environment; without "TARVOPDECONNECTION" the
  // helper has no channel.
  explicit HelperRig(std::map<std::string, std::string> env) : helper(kNormalLevel) {
    helper.readEnvironment([&env](const char* name) -> const char* {
      const auto it = env.find(name);
      return it == env.end() ? nullptr : it->second.c_str();
    });
    toHelper = platform::makePipe();
    fromHelper = platform::makePipe();
    const std::string magic = env.count(kEnvConnection) ? env[kEnvConnection] : "none";
    dialogChannel = std::make_unique<PipeCommunication>(magic, dialog, &toHelper.writeEnd);
    dialog.onMessage = [this](std::int32_t type, const ByteBuffer*) {
      std::optional<Bytes> reply;
      {
        std::lock_guard lock(answersMutex_);
        const auto it = answers_.find(type);
        if (it != answers_.end()) reply = it->second;
      }
      if (reply) dialogChannel->writeToPipe(type, *reply);
    };
    dialogLoop.call([this] { dialogChannel->armReadingEnd(dialogLoop.loop, fromHelper.readEnd); });

    auto [helperSide, serviceSide] = platform::ServiceConnection::loopbackPair();
    helperConnection = std::move(helperSide);
    serviceConnection = std::move(serviceSide);
    helperConnection->setExported(&helperExport);
    serviceConnection->setExported(&clientExport);
    toService = std::make_unique<platform::XpcClientProxy>(helperConnection->remoteProxy());
    service = std::make_unique<platform::XpcServerProxy>(serviceConnection->remoteProxy());
    helper.setService(toService.get());

    std::promise<void> opened;
    helperThread = std::thread([this, &opened] {
      helper.openChannel(fromHelper.writeEnd, toHelper.readEnd, helperLoop, 5s);
      opened.set_value();
      helper.runCommunicationLoop(helperLoop);
      loopEnded = true;
    });
    opened.get_future().wait();
    EXPECT_TRUE(helperConnection->resume());
    EXPECT_TRUE(serviceConnection->resume());
  }

  ~HelperRig() {
    helper.uiClosed();
    if (helperThread.joinable()) helperThread.join();
    helper.stopWaits();
    helperConnection->invalidate();
    serviceConnection->invalidate();
    dialogLoop.stop();
  }

  // The dialog answers requests of `type` with `payload` from now on.
  void answer(std::int32_t type, Bytes payload) {
    std::lock_guard lock(answersMutex_);
    answers_[type] = std::move(payload);
  }
  // The dialog writes one message now.
  void send(std::int32_t type, const Bytes& payload) {
    dialogLoop.call([&] { dialogChannel->writeToPipe(type, payload); });
  }
  // The messages of the helper that the dialog has received so far.
  std::vector<Received> received() { return dialog.received(); }

  // Before the helper, whose channel's pending watch it holds.
  platform::PollEventLoop helperLoop;
  CommunicationHelper helper;
  platform::PipePair toHelper;
  platform::PipePair fromHelper;
  RecordingHandler dialog;
  LoopThread dialogLoop;
  std::unique_ptr<PipeCommunication> dialogChannel;

  std::thread helperThread;
  std::atomic<bool> loopEnded{false};

  std::unique_ptr<platform::ServiceConnection> helperConnection;
  std::unique_ptr<platform::ServiceConnection> serviceConnection;
  platform::XpcServerExport helperExport{helper};
  ServiceClient client;
  platform::XpcClientExport clientExport{client};
  std::unique_ptr<platform::XpcClientProxy> toService;
  std::unique_ptr<platform::XpcServerProxy> service;

 private:
  std::mutex answersMutex_;
  std::map<std::int32_t, Bytes> answers_;
};

}  // namespace trovix::testing
