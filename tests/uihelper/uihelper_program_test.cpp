// The built uihelper in a bundle tree with the stand-in service, the test
// playing the dialog on the helper's two pipes.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "../pipechannel/channel_fixture.h"
#include "pipechannel/keychain_exchange_record.h"
#include "platform/process_launcher.h"
#include "settings/record.h"
#include "util/conversions.h"

namespace trovix::testing {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// The same tag goes into the dialog's channel and into the helper's environment, so both ends of
// the pipe use one channel tag.
constexpr char kTag[] = "TARVOPDE4711987";

// A record of 25611 bytes cycling through 0 to 250. Resolution is set to 2 and Smoothing to 0, so
// the end-to-end test can see the record come back with 0 and 1 in those places.
Bytes sampleRecord() {
  Bytes record(25611);
  for (std::size_t i = 0; i < record.size(); ++i) record[i] = static_cast<std::uint8_t>(i % 251);
  record[kFieldPlaces[static_cast<std::size_t>(FeatureId::Resolution)].offset] = 2;
  record[kFieldPlaces[static_cast<std::size_t>(FeatureId::Smoothing)].offset] = 0;
  return record;
}

// A bundle tree in a fresh temporary folder: the helper, and the service
// unless left out; `mode` is put beside the service for its script.
class BundleTree {
 public:
  // Builds the bundle layout in a fresh folder from mkdtemp; the destructor removes the whole tree
  // and ignores errors.
  explicit BundleTree(bool withService, const char* mode = nullptr) {
    char pattern[] = "/tmp/uihelper_test_XXXXXX";
    root_ = ::mkdtemp(pattern);
    const fs::path bundle = root_ / "uihelper.app";
    helper = bundle / "Contents/MacOS/uihelper";
    const fs::path serviceDir = bundle / "Contents/XPCServices/uiservice.xpc/Contents/MacOS";
    fs::create_directories(helper.parent_path());
    fs::create_directories(serviceDir);
    // TROVIX_UIHELPER and TROVIX_UISERVICE give the paths of the built programs that are copied
    // in.
    fs::copy_file(TROVIX_UIHELPER, helper);
    if (withService) fs::copy_file(TROVIX_UISERVICE, serviceDir / "uiservice");
    // A mode file next to the service selects which script the service runs.
    if (mode != nullptr) std::ofstream(serviceDir / "uiservice.mode") << mode;
    log = serviceDir / "uiservice.log";
  }
  ~BundleTree() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  std::string logText() const {
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // Waits, bounded, until the log holds `line`.
  bool logHas(const std::string& line, std::chrono::milliseconds limit = 3s) const {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    for (;;) {
      if (logText().find(line + "\n") != std::string::npos) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
      std::this_thread::sleep_for(20ms);
    }
  }

  fs::path helper;
  fs::path log;

 private:
  fs::path root_;
};

// The dialog's side of one helper run: the pipes, the channel, the started
// helper and the dialog's answers (an in-memory keychain, always active, a
// raise for every record).
class DialogRun {
 public:
  // Sets up the dialog's pipes and channel, then starts the helper with fd 0 and fd 1 bound to the
  // helper's ends.
  DialogRun(const BundleTree& tree, bool withTag, bool answerKeychain = true) {
    toHelper = platform::makePipe();
    fromHelper = platform::makePipe();
    channel = std::make_unique<PipeCommunication>(kTag, dialog, &toHelper.writeEnd);
    // A message with no payload gets a reply only if it asks for activity, and the reply is 1;
    // raises are ignored. A received record makes the dialog ask for a raise at level 25. Keychain
    // requests are served from a map keyed "service/account": a write stores the password with
    // status 0, and a read returns it, or empty text with status -25300 if the key is missing.
    dialog.onMessage = [this, answerKeychain](std::int32_t type, const ByteBuffer* data) {
      if (type == kPipeRaiseUi || data == nullptr) {
        if (type == kPipeIsAppActive) channel->writeToPipe(type, Bytes{1});
        return;
      }
      if (type == kPipeCoreData) {
        Bytes level(8, 0);
        level[0] = 25;
        channel->writeToPipe(kPipeRaiseUi, level);
      }
      if ((type == kPipeKeychainRead || type == kPipeKeychainWrite) && answerKeychain) {
        auto record = KeychainExchangeRecord::fromPayload({data->data(), data->size()});
        const auto key = KeychainExchangeRecord::text(record.service) + "/" + KeychainExchangeRecord::text(record.account);
        if (type == kPipeKeychainWrite) {
          keychain[key] = KeychainExchangeRecord::text(record.password);
          record.setStatus(0);
        } else {
          const auto it = keychain.find(key);
          KeychainExchangeRecord::setText(record.password, it == keychain.end() ? "" : it->second.c_str());
          record.setStatus(it == keychain.end() ? -25300 : 0);
        }
        channel->writeToPipe(type, record.bytes());
      }
    };
    // The reading end is armed on the loop's own thread, where the channel is used.
    loop.call([this] { channel->armReadingEnd(loop.loop, fromHelper.readEnd); });

    std::vector<std::string> env;
    if (withTag) env.push_back(std::string("TARVOPDECONNECTION=") + kTag);
    // The record goes as hex text, so its 25611 bytes become 51222 characters; the 278-character
    // platform text is logged as "page 278".
    env.push_back("TARVOCOREDATA=" + toHexString(record.data(), record.size()));
    env.push_back("TARVOPLATFORMDATA=" + std::string(278, 'A'));
    env.push_back("TARVOPRINTERID=printer-1");
    env.push_back("TARVOPDEWINDOWLEVEL=8");
    env.push_back("TARVOUSERNAME=ann");
    platform::PosixProcessLauncher launcher;
    // The helper reads the dialog's messages on fd 0 and writes its own on fd 1.
    pid = launcher.spawn(tree.helper, env, {{toHelper.readEnd.fd(), 0}, {fromHelper.writeEnd.fd(), 1}});
    // Closing the parent's copies makes the pipes end once the helper exits; without this the
    // dialog's reading end would never see its end.
    toHelper.readEnd.close();
    fromHelper.writeEnd.close();
  }
  ~DialogRun() {
    // The helper is killed and reaped only if it has not already been seen to exit.
    if (pid > 0 && !exitStatus) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
    loop.stop();
  }

  // The helper's wait status once it has ended within `limit`.
  std::optional<int> waitForExit(std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!exitStatus) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        exitStatus = status;
      } else if (std::chrono::steady_clock::now() > deadline) {
        break;
      } else {
        std::this_thread::sleep_for(10ms);
      }
    }
    return exitStatus;
  }

  const Bytes record = sampleRecord();
  platform::PipePair toHelper;
  platform::PipePair fromHelper;
  RecordingHandler dialog;
  LoopThread loop;
  std::unique_ptr<PipeCommunication> channel;
  std::map<std::string, std::string> keychain;  // touched on the loop's thread only
  pid_t pid = -1;
  std::optional<int> exitStatus;
};

// True only for a normal exit with code 0; a signal or timeout counts as failure.
bool exitedWithZero(const std::optional<int>& status) {
  return status && WIFEXITED(*status) && WEXITSTATUS(*status) == 0;
}

TEST(UihelperProgram, RunsTheServicesScriptEndToEnd) {
  BundleTree tree(true);
  DialogRun run(tree, true);
  ASSERT_TRUE(exitedWithZero(run.waitForExit(10s))) << tree.logText();
  ASSERT_TRUE(tree.logHas("end"));
  const std::string log = tree.logText();
  // Each of the service's steps must appear as a whole log line.
  for (const char* line : {"start", "printer printer-1", "user ann", "record 51222", "page 278", "level 8",
                           "active 1", "keychain set 1", "keychain get pw 0", "record sent 25611",
                           "raise 25", "closed"}) {
    EXPECT_NE(log.find(std::string(line) + "\n"), std::string::npos) << line << "\n" << log;
  }
  // The service's environment is built from nothing.
  EXPECT_EQ(log.find("env TARVO"), std::string::npos) << log;
  EXPECT_NE(log.find("env PATH\n"), std::string::npos);

  Bytes expected = run.record;
  expected[kFieldPlaces[static_cast<std::size_t>(FeatureId::Resolution)].offset] = 0;
  expected[kFieldPlaces[static_cast<std::size_t>(FeatureId::Smoothing)].offset] = 1;
  // The service logs its pid, and the helper must send it to the dialog as 4 little-endian bytes.
  const std::size_t pidAt = log.find("pid ");
  ASSERT_NE(pidAt, std::string::npos);
  const auto servicePid = static_cast<std::uint32_t>(std::stoul(log.substr(pidAt + 4)));
  const Bytes pidBytes = {static_cast<std::uint8_t>(servicePid), static_cast<std::uint8_t>(servicePid >> 8),
                          static_cast<std::uint8_t>(servicePid >> 16), static_cast<std::uint8_t>(servicePid >> 24)};
  std::vector<std::int32_t> types;
  for (const Received& r : run.dialog.received()) {
    types.push_back(r.type);
    if (r.type == kPipeCoreData) {
      EXPECT_TRUE(r.payload == expected);
    }
    if (r.type == kPipeUiProcessId) {
      EXPECT_EQ(r.payload, pidBytes);
    }
  }
  // The order in which the service's script makes its calls, as seen by the dialog.
  EXPECT_EQ(types, (std::vector<std::int32_t>{kPipeUiProcessId, kPipeIsAppActive, kPipeKeychainWrite,
                                              kPipeKeychainRead, kPipeCoreData}));
  // The service holds no end of the dialog's pipes: the helper's end ends
  // them.
  const auto ended = [&run] {
    bool done = false;
    run.loop.call([&] { done = run.channel->readingEnded(); });
    return done;
  };
  // Polls for up to two seconds for the dialog's reading end to see the pipe close.
  const auto deadline = std::chrono::steady_clock::now() + 2s;
  while (!ended() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(10ms);
  EXPECT_TRUE(ended());
}

TEST(UihelperProgram, EndsWithoutAConnectionTagOrAService) {
  {
    SCOPED_TRACE("no connection tag");
    BundleTree tree(true);
    // Without the tag the helper still starts the service, which logs "start", but sends the
    // dialog nothing and exits with 0.
    DialogRun run(tree, false);
    EXPECT_TRUE(exitedWithZero(run.waitForExit(3s)));
    EXPECT_TRUE(tree.logHas("start")) << "log: " << tree.logText();
    EXPECT_TRUE(run.dialog.received().empty());
  }
  {
    SCOPED_TRACE("service missing");
    BundleTree tree(false);
    DialogRun run(tree, true);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(exitedWithZero(run.waitForExit(3s)));
    // A missing service must end the helper within a second instead of after some longer wait.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  }
}

TEST(UihelperProgram, UiClosedEndsItWhileAKeychainRequestWaits) {
  BundleTree tree(true, "close-while-waiting");
  // The dialog leaves keychain requests unanswered, so the write stays in flight until the
  // script's close ends the helper.
  DialogRun run(tree, true, false);
  ASSERT_TRUE(run.dialog.waitFor(1));
  EXPECT_EQ(run.dialog.received()[0].type, kPipeKeychainWrite);
  EXPECT_TRUE(exitedWithZero(run.waitForExit(2s))) << tree.logText();
  EXPECT_TRUE(tree.logHas("closed"));
}

}  // namespace
}  // namespace trovix::testing
