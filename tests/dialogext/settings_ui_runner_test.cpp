/*
 * Drives the settings button of a panel built by PanelHarness and checks how the settings user
 * interface is run: for 10.14, 10.8 and 11.0 by spawning a helper executable inside a temporary
 * bundle tree, for 10.15 by loading a library in process. HelperBundle builds that tree and writes
 * a one-line mode file beside the helper that tells it what to do, and the tests read back what it
 * wrote to the out file. RunnerTest fixes the pid, ticks, user name, printer id and window level
 * that the helper's environment is built from. It also puts tasks and notifications into the
 * panel's modal loop through during and notify. A click runs the whole modal session before
 * clickedSettings returns, so every check follows the click.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "dialogext/settings_ui_contract.h"
#include "settings/record.h"
#include "tests/dialogext/panel_harness.h"
#include "util/conversions.h"

namespace trovix {
namespace {

namespace fs = std::filesystem;
using platform::PlatformString;
using testing::PanelHarness;

// A bundle tree whose helper application is the stand-in, told what to do.
struct HelperBundle {
  // mkdtemp replaces the X's of this writable array in place and returns it, so root names a fresh
  // directory for this bundle alone.
  HelperBundle() {
    char dir[] = "/tmp/trovix-runner-XXXXXX";
    root = ::mkdtemp(dir);
    // The fixture registers this path as the uihelper.app executable, and the spawned program is
    // expected at app/Contents/MacOS/uihelper.
    app = root / "dialogext.plugin/Contents/MacOS/uihelper.app";
    fs::create_directories(app / "Contents/MacOS");
    // The helper is a symbolic link to the TROVIX_UI_STANDIN executable, so every bundle runs one
    // built program and only the mode file differs.
    fs::create_symlink(TROVIX_UI_STANDIN, app / "Contents/MacOS/uihelper");
  }
  // remove_all deletes the whole temporary tree, the out file included, when the bundle goes out
  // of scope.
  ~HelperBundle() { fs::remove_all(root); }
  // Each call truncates and rewrites the mode file, so the last mode set before a click is the one
  // the helper sees; the temporary stream flushes and closes at the end of the statement.
  void mode(const std::string& text) const {
    std::ofstream(app / "Contents/MacOS/uihelper.mode") << text << "\n";
  }
  std::string out() const { return (root / "out").string(); }
  // Reads the out file line by line without newlines; a missing out file gives an empty vector,
  // since the first getline already fails.
  std::vector<std::string> outLines() const {
    std::ifstream in(out());
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  fs::path root;
  fs::path app;
};

struct RunnerTest : ::testing::Test {
  // startProcesses is set so the helper really runs and writes its out file; create must succeed
  // and panelView must give the view before any click, and the window level is set on that view.
  void SetUp() override {
    h.fakes.processLauncher.startProcesses = true;
    // The connection name the child receives is the prefix followed by pid 4242 and ticks 123,
    // which makes TARVOPDE4242123.
    h.fakes.clock.pid = 4242;
    h.fakes.clock.ticks = 123;
    h.fakes.consoleUser.passwordName = "alice";
    h.callback.printerObject.id = PlatformString::fromUtf8("trovix-test");
    h.bundle.executables["uihelper.app"] = helper.app.string();
    ASSERT_TRUE(h.create());
    view = h.panel->panelView();
    ASSERT_NE(view, nullptr);
    view->window().level = 3;
  }
  // Runs `task` at the first pass of the run's modal loop.
  void during(std::function<void()> task) { h.fakes.eventLoop.post(std::move(task)); }
  // Posts name with the loop's application object as sender; called from a during task it reaches
  // the panel while its modal session runs.
  void notify(const char* name) {
    h.fakes.eventLoop.postNotification(name, h.fakes.eventLoop.application());
  }

  // helper is declared before h, so it is constructed first and destroyed last, keeping the bundle
  // directory alive for the panel's whole life.
  HelperBundle helper;
  PanelHarness h;
  platform::View* view = nullptr;
};

TEST_F(RunnerTest, HelperRunBelow1015AndOnOtherMajorVersions) {
  struct Case {
    std::uint32_t major, minor;
  };
  // All cases share one panel, so spawns keeps growing and each click is judged against its size
  // just before.
  for (const Case c : {Case{10, 14}, Case{11, 0}, Case{10, 8}}) {
    SCOPED_TRACE(::testing::Message() << c.major << "." << c.minor);
    h.fakes.systemInfo.major = c.major;
    h.fakes.systemInfo.minor = c.minor;
    helper.mode("env " + helper.out());
    const std::size_t before = h.fakes.processLauncher.spawns.size();
    h.panel->clickedSettings();
    ASSERT_EQ(h.fakes.processLauncher.spawns.size(), before + 1);
    EXPECT_EQ(h.fakes.processLauncher.spawns.back().path,
              helper.app.string() + "/Contents/MacOS/uihelper");
    // No plugin load means the in-process path taken for 10.15 is not used for any of these
    // versions.
    EXPECT_TRUE(h.fakes.pluginLoader.loads.empty());
  }
}

TEST_F(RunnerTest, ChildSeesExactlyTheSixVariablesAndOnlyItsPipes) {
  helper.mode("env " + helper.out());
  h.panel->clickedSettings();
  const std::vector<std::string> lines = helper.outLines();
  // Seven lines: the six variables in a fixed order, then the line of open descriptors.
  ASSERT_EQ(lines.size(), 7u);
  const std::string core = toHexString(&h.panel->getCoreData(), sizeof(PdCoreData));
  const std::vector<std::uint8_t> page = h.panel->getPlatformData();
  const std::vector<std::string> expected{
      "TARVOPDECONNECTION=TARVOPDE4242123",
      "TARVOCOREDATA=" + core,
      "TARVOPLATFORMDATA=" + toHexString(page.data(), page.size()),
      "TARVOPRINTERID=trovix-test",
      "TARVOPDEWINDOWLEVEL=3",
      "TARVOUSERNAME=alice",
      "fds:0,1,2",
  };
  // The core data hex alone is 51222 characters, so the failure message is cut to its first 300.
  EXPECT_TRUE(lines == expected) << ::testing::PrintToString(lines).substr(0, 300);
  // 51222 hex digits are 25611 bytes of PdCoreData at two digits a byte; likewise 278 digits are a
  // 139-byte platform data block.
  EXPECT_EQ(core.size(), 51222u);
  EXPECT_EQ(page.size() * 2, 278u);
  EXPECT_EQ(h.panel->getPdeWindowLevel(), 3);
  // The launcher receives two descriptors to pass on, while the child reports only 0, 1 and 2
  // open.
  EXPECT_TRUE(h.fakes.processLauncher.spawns.back().fds.size() == 2);

  // The modal loop has ended, the hidden panel is out, the dialog key again.
  EXPECT_TRUE(view->window().key);
}

// 0xFF never occurs in UTF-8, so TARVOUSERNAME is left out; the other five keep their order, which
// puts the window level at index 4.
TEST_F(RunnerTest, UserNameThatIsNotUtf8LeavesFiveVariables) {
  h.fakes.consoleUser.passwordName = "al\xFF";
  helper.mode("env " + helper.out());
  h.panel->clickedSettings();
  const std::vector<std::string> lines = helper.outLines();
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[4], "TARVOPDEWINDOWLEVEL=3");
  EXPECT_EQ(lines[5], "fds:0,1,2");
}

// Each case builds its own PanelHarness, without startProcesses and, for no helper, without the
// uihelper.app executable, so no failed launch leaves state for the next case.
TEST_F(RunnerTest, MissingHelperOrPipesChangeNothing) {
  for (const char* what : {"no helper", "no pipe", "spawn fails"}) {
    SCOPED_TRACE(what);
    PanelHarness other;
    other.fakes.processLauncher.raiseOnPipe = std::string(what) == "no pipe";
    other.fakes.processLauncher.raiseOnSpawn = std::string(what) == "spawn fails";
    if (std::string(what) != "no helper") other.bundle.executables["uihelper.app"] = helper.app.string();
    ASSERT_TRUE(other.create());
    platform::View* v = other.panel->panelView();
    ASSERT_NE(v, nullptr);
    // Copies every byte of the record so the memcmp after the click shows that a failed launch
    // changed none of them.
    const std::vector<std::uint8_t> before(
        reinterpret_cast<const std::uint8_t*>(&other.panel->getCoreData()),
        reinterpret_cast<const std::uint8_t*>(&other.panel->getCoreData()) + sizeof(PdCoreData));
    other.panel->clickedSettings();
    EXPECT_TRUE(other.fakes.processLauncher.spawns.empty());
    EXPECT_EQ(std::memcmp(before.data(), &other.panel->getCoreData(), before.size()), 0);
    // No panel window stays visible after the failed run.
    EXPECT_FALSE(v->window().visible);
    // Nothing is left registered: notifications after the run reach no one.
    other.fakes.eventLoop.postNotification(platform::kApplicationDidBecomeActiveNotification,
                                           other.fakes.eventLoop.application());
  }
}

// The loop that counts the registrations still held per observer.
struct CountingLoop : platform::PollEventLoop {
  // held counts registrations per observer and added counts every registration ever made, before
  // the call is forwarded to PollEventLoop.
  void addObserver(const void* observer, std::string name, const void* sender,
                   Observer callback) override {
    ++held[observer];
    ++added;
    PollEventLoop::addObserver(observer, std::move(name), sender, std::move(callback));
  }
  // Erasing the entry drops all of that observer's registrations at once, since removeObserver
  // takes no notification name.
  void removeObserver(const void* observer) override {
    held.erase(observer);
    PollEventLoop::removeObserver(observer);
  }
  std::map<const void*, int> held;
  int added = 0;
};

// One helper bundle in mode noread 0 serves both cases; the no-helper case simply leaves it out of
// the executable table.
TEST(RunnerRegistrationTest, NoneLeftAfterARunOrAFailedOne) {
  HelperBundle helper;
  helper.mode("noread 0");
  for (bool withHelper : {true, false}) {
    SCOPED_TRACE(withHelper ? "helper" : "no helper");
    PanelHarness h;
    CountingLoop loop;
    h.fakes.processLauncher.startProcesses = true;
    if (withHelper) h.bundle.executables["uihelper.app"] = helper.app.string();
    auto& f = h.fakes;
    // Services is built positionally with the counting loop in the event loop's place, so every
    // registration the panel makes passes through CountingLoop.
    platform::Services services{f.systemInfo,   f.locale,   f.preferences,      f.consoleUser,
                                f.workspace,    f.filePanels, f.clock,          loop,
                                f.processLauncher, f.keychain, f.serviceConnector, f.pluginLoader};
    com_tarvo_zelq_rax4410_666_pde principal(services);
    principal.initWithBundle(&h.bundle);
    auto panels = principal.PDEPanelsForType(kPrinterPanelType, &h.callback);
    ASSERT_EQ(panels.size(), 1u);
    ASSERT_NE(panels[0]->panelView(), nullptr);
    panels[0]->clickedSettings();
    // A run with the helper makes three registrations and one without it two, and afterwards none
    // is held for the panel either way.
    EXPECT_EQ(loop.added, withHelper ? 3 : 2);
    EXPECT_EQ(loop.held.count(panels[0].get()), 0u);
    EXPECT_EQ(f.processLauncher.spawns.size(), withHelper ? 1u : 0u);
  }
}

TEST_F(RunnerTest, RaisesFollowTheApplicationsActivity) {
  helper.mode("raises " + helper.out() + " 400");
  // Inside the modal loop: an update while inactive sends nothing, becoming active sends a raise,
  // and an update while active sends another.
  during([this] {
    h.fakes.workspace.active = false;
    notify(platform::kApplicationDidUpdateNotification);        // nothing
    notify(platform::kApplicationDidBecomeActiveNotification);  // sends
    h.fakes.workspace.active = true;
    notify(platform::kApplicationDidUpdateNotification);  // sends
    // The loop's own update notifications after this pass send nothing.
    h.fakes.workspace.active = false;
  });
  h.panel->clickedSettings();
  // Two raises arrive, one line each, with the same text.
  EXPECT_EQ(helper.outLines(), (std::vector<std::string>{"0 0300000000000000", "0 0300000000000000"}));
  // After the run there is no channel to send on.
  h.panel->appActivated(platform::kApplicationDidBecomeActiveNotification);
}

// In noread mode the helper takes nothing from its pipe, while the task below posts 5000 update
// notifications in one pass.
TEST_F(RunnerTest, HelperThatNeverReadsDoesNotBlockTheDialog) {
  helper.mode("noread 1500");
  int sent = 0;
  during([this, &sent] {
    for (; sent < 5000; ++sent) notify(platform::kApplicationDidUpdateNotification);
  });
  const auto start = std::chrono::steady_clock::now();
  h.panel->clickedSettings();
  // All 5000 posts finish inside the task and the whole click ends within ten seconds, so writes
  // toward a pipe that is not read do not stall the loop.
  EXPECT_EQ(sent, 5000);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST_F(RunnerTest, RecordWrittenJustBeforeTheHelperEndsIsStored) {
  // The last byte of the record is the edge case: a write just before the helper exits must still
  // reach the end of the record.
  const std::size_t offset = sizeof(PdCoreData) - 1;
  const std::uint8_t before = reinterpret_cast<const std::uint8_t*>(&h.panel->getCoreData())[offset];
  helper.mode("record " + std::to_string(offset));
  h.panel->clickedSettings();
  // The helper is expected to invert that byte, so the stored value is the bitwise complement of
  // the one read before the click.
  EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&h.panel->getCoreData())[offset],
            static_cast<std::uint8_t>(~before));
}

// A user-interface class that the test's library table hands out.
struct RecordingUi : com_tarvo_zelq_rax4410_666_client_protocol {
  // Keeps the server, the address of its core data and its printer id, so the test can check that
  // the panel passed itself and its own record rather than a copy.
  bool runUI(com_tarvo_zelq_rax4410_666_server_protocol* s) override {
    server = s;
    coreData = &s->getCoreData();
    printerId = s->getPrinterId();
    return true;
  }
  void raiseUI(std::int64_t) override {}
  com_tarvo_zelq_rax4410_666_server_protocol* server = nullptr;
  const PdCoreData* coreData = nullptr;
  std::string printerId;
};

struct RecordingUiClass : com_tarvo_zelq_rax4410_666_ui_class {
  bool conformsToProtocol(std::string_view name) const override {
    asked = std::string(name);
    return conforms;
  }
  // Hands out the member ui every time, so made counts instances and no heap object is involved.
  com_tarvo_zelq_rax4410_666_client_protocol* newInstance() override {
    ++made;
    return &ui;
  }
  void releaseInstance(com_tarvo_zelq_rax4410_666_client_protocol* instance) override {
    // Releasing anything other than ui adds 100, so a wrong pointer shows as a count far above
    // one.
    released += instance == &ui ? 1 : 100;
  }
  bool conforms = true;
  mutable std::string asked;
  int made = 0;
  int released = 0;
  RecordingUi ui;
};

// The factory is a plain function with no context, so the class it returns comes through this
// global, set for each case and cleared afterwards.
RecordingUiClass* g_uiClass = nullptr;
com_tarvo_zelq_rax4410_666_ui_class* recordingFactory() { return g_uiClass; }

using SignalHandler = void (*)(int);

// Reads the current SIGPIPE handler without changing it, as the new-action argument is null.
SignalHandler pipeDisposition() {
  struct sigaction action {};
  ::sigaction(SIGPIPE, nullptr, &action);
  return action.sa_handler;
}

TEST_F(RunnerTest, BrokenPipesIgnoredFromTheFirstClickOnEitherWay) {
  // SIGPIPE is reset to its default before each click, so an ignored disposition afterwards comes
  // from that click, with minor 15 and with minor 14.
  for (std::uint32_t minor : {15u, 14u}) {
    ::signal(SIGPIPE, SIG_DFL);
    h.fakes.systemInfo.minor = minor;
    helper.mode("noread 0");
    h.panel->clickedSettings();
    EXPECT_EQ(pipeDisposition(), SIG_IGN) << minor;
  }
}

TEST_F(RunnerTest, InProcessFrom1015) {
  // The load is compared as a string, so this path, doubled slash included, must match the one the
  // panel builds exactly.
  const std::string library =
      "/fake/dialogext.plugin//Contents/MacOS/uihelper.app/Contents/XPCServices/uiservice.xpc/"
      "Contents/MacOS/settingsui.app/Contents/PlugIns/settingsui.bundle/Contents/MacOS/settingsui.so";
  struct Case {
    const char* name;
    bool library, symbol, conforms;
  };
  const Case cases[] = {
      {"runs", true, true, true},
      {"no library", false, true, true},
      {"no factory", true, false, true},
      {"does not conform", true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingUiClass uiClass;
    uiClass.conforms = c.conforms;
    g_uiClass = &uiClass;
    h.fakes.systemInfo.major = 10;
    h.fakes.systemInfo.minor = 15;
    // All cases share one panel, so libraries and loads are cleared to judge each click alone.
    h.fakes.pluginLoader.libraries.clear();
    h.fakes.pluginLoader.loads.clear();
    if (c.library) {
      auto& symbols = h.fakes.pluginLoader.libraries[library];
      // A registered library with no entries is one that loads but lacks the factory symbol.
      if (c.symbol) symbols[kUiClassFactorySymbol] = reinterpret_cast<void*>(&recordingFactory);
    }
    h.panel->clickedSettings();
    // The load is attempted in every case, even when no library is registered.
    EXPECT_EQ(h.fakes.pluginLoader.loads, std::vector<std::string>{library});
    // An instance is made and released only when the library, its factory and conformance are all
    // present.
    const bool runs = c.library && c.symbol && c.conforms;
    EXPECT_EQ(uiClass.made, runs ? 1 : 0);
    EXPECT_EQ(uiClass.released, runs ? 1 : 0);
    // Conformance is asked, under kClientProtocolName, whenever the factory was found.
    if (c.library && c.symbol) {
      EXPECT_EQ(uiClass.asked, kClientProtocolName);
    }
    if (runs) {
      EXPECT_EQ(uiClass.ui.server,
                static_cast<com_tarvo_zelq_rax4410_666_server_protocol*>(h.panel.get()));
      EXPECT_EQ(uiClass.ui.coreData, &h.panel->getCoreData());
      EXPECT_EQ(uiClass.ui.printerId, "trovix-test");
    }
    // No case falls back to spawning the helper, not even a failed one.
    EXPECT_TRUE(h.fakes.processLauncher.spawns.empty());
  }
  // uiClass lived only in the loop body, so the global is cleared to leave no dangling pointer.
  g_uiClass = nullptr;
}

}  // namespace
}  // namespace trovix
