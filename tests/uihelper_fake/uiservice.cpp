// A stand-in for the settings user interface service: the client side of the
// service connection on descriptor 3. After startXpcService it runs a fixed
// script against the helper and writes one line per step into uiservice.log
// beside its executable. Exits when its socket ends.
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/service_connection.h"
#include "platform/ui_service_contract.h"
#include "settings/record.h"

// Plays the UI service's end of the connection against the helper: Client receives the helper's
// start and raise calls on the connection's threads and records them in State, while main runs the
// script on its own thread and waits on State's condition variable for each reply or event. Every
// wait has a time limit and also stops once the end handler marks the connection ended, so a
// helper that stops early cannot hang the process. Log is shared by both threads and takes a lock
// per line.
extern char** environ;

using namespace trovix;
using namespace std::chrono_literals;

namespace {

// Bound on each awaited reply; a reply that never comes is logged as "(none)" and the script goes
// on.
constexpr auto kReplyLimit = 3s;

std::filesystem::path besideExecutable(const char* name) {
  std::error_code error;
  // On failure read_symlink yields an empty path, so the name is then used relative to the working
  // directory.
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path() / name;
}

// The script to run: the whole one, or "close-while-waiting" (a keychain
// store, then uiClosed without waiting for its reply).
std::string scriptMode() {
  std::string mode;
  // With no mode file the mode stays empty and the whole script runs.
  if (std::FILE* f = std::fopen(besideExecutable("uiservice.mode").c_str(), "r")) {
    char text[64] = {};
    if (std::fgets(text, sizeof text, f) != nullptr) mode = text;
    std::fclose(f);
  }
  return mode;
}

class Log {
 public:
  // Appending keeps earlier runs' lines; a log that fails to open makes every line() call a no-op.
  Log() { file_ = std::fopen(besideExecutable("uiservice.log").c_str(), "a"); }
  ~Log() {
    if (file_ != nullptr) std::fclose(file_);
  }
  void line(const std::string& text) {
    std::lock_guard lock(mutex_);
    if (file_ == nullptr) return;
    // Lines arrive from main and from the connection's threads, hence the lock; the flush after
    // each one leaves the file complete if the process is stopped.
    std::fprintf(file_, "%s\n", text.c_str());
    std::fflush(file_);
  }

 private:
  std::mutex mutex_;
  std::FILE* file_ = nullptr;
};

// The state the connection's threads change and the script waits for.
struct State {
  std::mutex mutex;
  std::condition_variable changed;
  bool started = false;
  bool ended = false;
  int raises = 0;

  // True only when done() holds; the time limit or an ended connection gives false. The predicate
  // runs under the mutex, so done() may read fields that update() writes.
  bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, limit, [&] { return done() || ended; }) && done();
  }
  void update(const std::function<void()>& change) {
    {
      std::lock_guard lock(mutex);
      change();
    }
    // Notifies after the lock is released, so woken waiters do not at once block on the mutex.
    changed.notify_all();
  }
};

// Its methods run on the connection's threads; each logs first, then changes State through
// update() so a waiting script wakes.
class Client : public platform::XpcClientProtocol {
 public:
  Client(State& state, Log& log) : state_(state), log_(log) {}
  void raiseUI(std::int64_t level) override {
    log_.line("raise " + std::to_string(level));
    state_.update([this] { ++state_.raises; });
  }
  void startXpcService() override {
    log_.line("start");
    state_.update([this] { state_.started = true; });
  }

 private:
  State& state_;
  Log& log_;
};

// Calls `ask` with a reply block and waits, bounded, for the reply.
template <typename T, typename Ask>
std::optional<T> await(State& state, Ask ask) {
  // The result is shared with the reply block, so a reply arriving after the time limit still
  // writes into a live object rather than a finished stack frame.
  auto result = std::make_shared<std::optional<T>>();
  ask([&state, result](T value) { state.update([&] { *result = std::move(value); }); });
  // The wait's own result is ignored: whether the optional holds a value tells the caller if the
  // reply came.
  state.waitFor([&] { return result->has_value(); }, kReplyLimit);
  // Read under the mutex because a late reply may be writing it on another thread.
  std::lock_guard lock(state.mutex);
  return *result;
}

// Reads pairs of hex digits; an odd last digit is dropped, so "0A1" gives {0x0A}. Text that is not
// hex makes stoi throw.
std::vector<std::uint8_t> fromHex(const std::string& hex) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return out;
}

void setByte(std::vector<std::uint8_t>& record, FeatureId id, std::uint8_t value) {
  const FieldPlace place = kFieldPlaces[static_cast<std::size_t>(id)];
  // Only offsets inside the record are written, so a short or empty record is left as it is.
  if (place.offset < record.size()) record[place.offset] = value;
}

}  // namespace

int main() {
  Log log;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text(*entry);
    // Logs each variable's name only, the text before '='; an entry without '=' is logged whole.
    log.line("env " + text.substr(0, text.find('=')));
  }

  State state;
  Client client(state, log);
  platform::XpcClientExport exported(client);
  // Descriptor 3 is the socket the process inherited.
  auto connection = platform::ServiceConnection::onInheritedSocket(3);
  connection->setExported(&exported);
  connection->setEndHandler([&state] { state.update([&] { state.ended = true; }); });
  // If the connection cannot be resumed the process exits with 1 before any script step is logged.
  if (!connection->resume()) return 1;
  platform::XpcServerProxy helper(connection->remoteProxy());

  // A helper that ends at once may end the socket before the worker has run
  // startXpcService: let the calls received so far run first.
  state.waitFor([&] { return state.started; }, 10s);
  connection->waitForCallsToFinish(1s);
  bool started = false;
  // Read under the mutex, since startXpcService sets the flag on another thread.
  state.update([&] { started = state.started; });
  if (started && scriptMode() == "close-while-waiting") {
    helper.setKeyChainPasswordWithReply("acct", "pw", "svc", [&log](std::int8_t v) {
      log.line("keychain set " + std::to_string(v));
    });
    // Gives the store request time to reach the helper, so uiClosed arrives while its answer is
    // still pending.
    std::this_thread::sleep_for(200ms);
    helper.uiClosed();
    log.line("closed");
  } else if (started) {
    using Text = std::string;
    // Awaits one text reply, logs it or "(none)", and hands back an empty string when no reply
    // came.
    const auto text = [&](const char* name, auto call) {
      const auto value = await<Text>(state, call);
      log.line(std::string(name) + " " + (value ? *value : "(none)"));
      return value.value_or("");
    };
    text("printer", [&](auto reply) { helper.getPrinterIdWithReply(reply); });
    text("user", [&](auto reply) { helper.getUserNameWithReply(reply); });
    const auto recordHex = await<Text>(state, [&](auto reply) { helper.getCoreDataWithReply(reply); });
    // Only the length of the hex text is logged, not its content.
    log.line("record " + std::to_string(recordHex ? recordHex->size() : 0));
    const auto pageHex = await<Text>(state, [&](auto reply) { helper.getPlatformDataWithReply(reply); });
    log.line("page " + std::to_string(pageHex ? pageHex->size() : 0));
    const auto level = await<std::int64_t>(state, [&](auto reply) { helper.getPdeWindowLevelWithReply(reply); });
    log.line("level " + (level ? std::to_string(*level) : "(none)"));

    const std::int64_t pid = ::getpid();
    // setUiPid has no reply, so nothing is awaited.
    helper.setUiPid(&pid);
    log.line("pid " + std::to_string(pid));
    const auto active = await<std::int8_t>(state, [&](auto reply) { helper.isAppActiveWithReply(reply); });
    log.line("active " + (active ? std::to_string(*active) : "(none)"));
    const auto stored = await<std::int8_t>(
        state, [&](auto reply) { helper.setKeyChainPasswordWithReply("acct", "pw", "svc", reply); });
    log.line("keychain set " + (stored ? std::to_string(*stored) : "(none)"));
    using Password = std::pair<std::string, std::int32_t>;
    // Shared for the same reason as in await; the reply carries two values, so await<T> cannot be
    // used.
    auto password = std::make_shared<std::optional<Password>>();
    helper.getKeyChainPasswordWithReply("acct", "svc", [&state, password](const std::string& p, std::int32_t s) {
      state.update([&] { *password = Password(p, s); });
    });
    state.waitFor([&] { return password->has_value(); }, kReplyLimit);
    {
      std::lock_guard lock(state.mutex);
      log.line(*password ? "keychain get " + (*password)->first + " " + std::to_string((*password)->second)
                         : "keychain get (none)");
    }

    // Without a core data reply the record is empty, setByte leaves it empty, and the empty record
    // is still sent.
    std::vector<std::uint8_t> record = fromHex(recordHex.value_or(""));
    setByte(record, FeatureId::Resolution, 0);
    setByte(record, FeatureId::Smoothing, 1);
    helper.setCoreData(&record);
    log.line("record sent " + std::to_string(record.size()));

    // A missing raise is logged, but the script still closes the UI.
    if (!state.waitFor([&] { return state.raises > 0; }, 3s)) log.line("no raise");
    helper.uiClosed();
    log.line("closed");
  }
  // After uiClosed the helper is expected to end the socket; the wait is bounded at 10 seconds
  // either way.
  state.waitFor([&] { return state.ended; }, 10s);
  log.line("end");
  connection->invalidate();
  return 0;
}
