/*
 * Checks what a settings panel built by PanelHarness answers when the settings user interface asks
 * it things. The cases cover the file type taken from a filter string, the sandbox check, and
 * whether and how load/save panels run for a given faked system version. They also cover the
 * options those panels are given, the console user and printer identifiers, and which objects the
 * core data, parent window and bundle are. Each case sets fields on the harness's fakes, calls the
 * panel, and reads back what the fakes recorded. Fixture tests share one harness made in SetUp,
 * while tests that swap a service build their own harness or principal.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "dialogext/ui_identity.h"
#include "settings/record.h"
#include "tests/dialogext/panel_harness.h"

namespace trovix {
namespace {

using platform::PanelRun;
using platform::PlatformString;
using testing::PanelHarness;

// Makes one harness per test, and the ASSERT in SetUp stops the test if creation fails, so test
// bodies can dereference h.panel.
struct AnswersTest : ::testing::Test {
  void SetUp() override { ASSERT_TRUE(h.create()); }
  PanelHarness h;
};

// By the table, the type is what follows "|*." only when it is all letters, with no digit, second
// dot or trailing space, and its case is kept. Every other form, including an empty or null
// filter, falls back to "pdcfg".
TEST_F(AnswersTest, FileTypeOfFilterText) {
  struct Case {
    const char* filter;
    const char* type;
  };
  const Case cases[] = {
      {"Settings|*.cfg", "cfg"},
      {"Settings|*.CFG", "CFG"},
      {"Text files|*.txt", "txt"},
      {"x|*.tar.gz", "pdcfg"},    // a second dot in the last extension
      {"Settings|*.*", "pdcfg"},  // no letters
      {"*.cfg", "pdcfg"},         // no vertical bar
      {"Settings|*.cfg ", "pdcfg"},
      {"Settings|*.c1", "pdcfg"},
      {"", "pdcfg"},
      {nullptr, "pdcfg"},
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE cannot take a null string, so the null case is labelled "(null)".
    SCOPED_TRACE(c.filter != nullptr ? c.filter : "(null)");
    EXPECT_EQ(h.panel->extractFileTypeForNSOpenPanel(c.filter), c.type);
  }
}

// Only the presence of the variable counts, so an empty value still reports sandboxed. The
// variable is unset again at the end so later tests in this process see no sandbox.
TEST_F(AnswersTest, SandboxedWhenTheContainerVariableIsSetEvenEmpty) {
  ::unsetenv("APP_SANDBOX_CONTAINER_ID");
  EXPECT_FALSE(h.panel->isSandboxed());
  ::setenv("APP_SANDBOX_CONTAINER_ID", "", 1);
  EXPECT_TRUE(h.panel->isSandboxed());
  ::unsetenv("APP_SANDBOX_CONTAINER_ID");
}

// By the table, panels are shown for major 10 with minor 4 or more and for 11.4, but not for 10.3,
// 9.15 or 11.0, or when either part is missing. Minors 4 and 5 run Legacy and the rest run Plain.
TEST_F(AnswersTest, LoadSaveGateAndRunKindFollowTheMinorVersion) {
  struct Case {
    std::optional<std::uint32_t> major;
    std::optional<std::uint32_t> minor;
    bool shown;
    PanelRun run;
  };
  const Case cases[] = {
      {10, 3, false, PanelRun::Plain},   {10, 4, true, PanelRun::Legacy},
      {10, 5, true, PanelRun::Legacy},   {10, 6, true, PanelRun::Plain},
      {10, 15, true, PanelRun::Plain},   {9, 15, false, PanelRun::Plain},
      {11, 0, false, PanelRun::Plain},   {11, 4, true, PanelRun::Legacy},
      {std::nullopt, 15, false, PanelRun::Plain}, {10, std::nullopt, false, PanelRun::Plain},
  };
  for (const Case& c : cases) {
    // value_or(0) is only for the trace label, so a missing part prints as 0.
    SCOPED_TRACE(::testing::Message() << c.major.value_or(0) << "." << c.minor.value_or(0));
    for (bool save : {true, false}) {
      // A fresh harness per case and per direction keeps the request lists and the bringToFront
      // count starting from zero.
      PanelHarness fresh;
      ASSERT_TRUE(fresh.create());
      fresh.fakes.systemInfo.major = c.major;
      fresh.fakes.systemInfo.minor = c.minor;
      // Both fake panels answer response 1 with a path, so any panel that is shown must return
      // exactly that path.
      fresh.fakes.filePanels.saveResult = {1, "/tmp/a.cfg"};
      fresh.fakes.filePanels.openResult = {1, "/tmp/b.cfg"};
      std::optional<std::string> path = fresh.panel->showLoadSaveDialog("S|*.cfg", save);
      const auto& panels = fresh.fakes.filePanels;
      const std::size_t runs = save ? panels.saveRequests.size() : panels.openRequests.size();
      EXPECT_EQ(runs, c.shown ? 1u : 0u);
      EXPECT_EQ(fresh.fakes.workspace.bringToFrontCalls, c.shown ? 1 : 0);
      // A hidden panel must make no request, must not bring the app to the front, and must return
      // no path.
      if (!c.shown) {
        EXPECT_FALSE(path);
        continue;
      }
      EXPECT_EQ(path, save ? "/tmp/a.cfg" : "/tmp/b.cfg");
      // The run kind is read from the single recorded request, which exists only when the panel
      // was shown.
      EXPECT_EQ(save ? panels.saveRequests[0].run : panels.openRequests[0].run, c.run);
    }
  }
}

// One save call and one open call must each reach the fake panels once. Every option flag is then
// pinned, and the allowed types must hold only the extension taken from the filter.
TEST_F(AnswersTest, PanelOptionsAsRequested) {
  h.fakes.systemInfo.minor = 14;
  h.panel->showLoadSaveDialog("Settings|*.cfg", true);
  h.panel->showLoadSaveDialog("Settings|*.cfg", false);
  // These are ASSERTs so that the [0] indexing below never reads an empty vector.
  ASSERT_EQ(h.fakes.filePanels.saveRequests.size(), 1u);
  ASSERT_EQ(h.fakes.filePanels.openRequests.size(), 1u);
  const platform::SavePanelRequest& save = h.fakes.filePanels.saveRequests[0];
  EXPECT_FALSE(save.treatsFilePackagesAsDirectories);
  EXPECT_FALSE(save.allowsOtherFileTypes);
  EXPECT_TRUE(save.extensionHidden);
  EXPECT_TRUE(save.canSelectHiddenExtension);
  EXPECT_TRUE(save.canCreateDirectories);
  EXPECT_EQ(save.allowedFileTypes, std::vector<std::string>{"cfg"});
  const platform::OpenPanelRequest& open = h.fakes.filePanels.openRequests[0];
  EXPECT_FALSE(open.canChooseDirectories);
  EXPECT_TRUE(open.resolvesAliases);
  EXPECT_FALSE(open.allowsOtherFileTypes);
  EXPECT_TRUE(open.canChooseFiles);
  EXPECT_FALSE(open.allowsMultipleSelection);
  EXPECT_FALSE(open.treatsFilePackagesAsDirectories);
  EXPECT_EQ(open.allowedFileTypes, std::vector<std::string>{"cfg"});
}

// Reports whether the panel showed its flag while the panel ran.
struct WatchingPanels : platform::fakes::FakeFilePanels {
  // Set after the panel is made and before any run, because the overrides dereference it.
  const com_tarvo_zelq_rax4410_666_settings_panel* panel = nullptr;
  // Holds one entry per panel run, in the order the runs happen.
  std::vector<bool> seen;
  platform::PanelResult runSavePanel(const platform::SavePanelRequest& r) override {
    // Samples loadSaveDisplayed at the moment the panel runs, then lets the base fake produce the
    // result.
    seen.push_back(panel->loadSaveDisplayed());
    return FakeFilePanels::runSavePanel(r);
  }
  platform::PanelResult runOpenPanel(const platform::OpenPanelRequest& r) override {
    seen.push_back(panel->loadSaveDisplayed());
    return FakeFilePanels::runOpenPanel(r);
  }
};

// Only response 1 with a file path yields a path, while cancel (0), a missing file URL or a
// failing panel yield none. In every case the displayed flag is set during the run and cleared
// afterwards.
TEST(AnswersPanelRunTest, FlagExactlyWhileAPanelRunsAndNoPathOnCancelOrFailure) {
  struct Case {
    const char* name;
    std::int64_t response;
    const char* chosen;  // null: not a file URL
    bool raise;
    const char* path;    // null: none
  };
  const Case cases[] = {
      {"chosen", 1, "/home/u/s.pdcfg", false, "/home/u/s.pdcfg"},
      {"cancelled", 0, "/home/u/s.pdcfg", false, nullptr},
      {"not a file URL", 1, nullptr, false, nullptr},
      {"panel fails", 1, "/x", true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PanelHarness h;
    WatchingPanels panels;
    auto& f = h.fakes;
    // Services are assembled by hand so that WatchingPanels takes the place of the harness's file
    // panels while every other fake stays the harness's own.
    platform::Services services{f.systemInfo, f.locale,    f.preferences,     f.consoleUser,
                                f.workspace,  panels,      f.clock,           f.eventLoop,
                                f.processLauncher, f.keychain, f.serviceConnector, f.pluginLoader};
    // A principal built on these services creates the panel, so the panel's runs go through
    // `panels`.
    com_tarvo_zelq_rax4410_666_pde principal(services);
    principal.initWithBundle(&h.bundle);
    // Exactly one panel must come back for the printer type, and it replaces the harness's panel.
    auto made = principal.PDEPanelsForType(kPrinterPanelType, &h.callback);
    ASSERT_EQ(made.size(), 1u);
    h.panel = std::move(made.front());
    panels.panel = h.panel.get();
    panels.saveResult.response = c.response;
    // Leaving filePath unset models an answer that is not a file URL.
    if (c.chosen != nullptr) panels.saveResult.filePath = c.chosen;
    // Open runs answer the same as save runs.
    panels.openResult = panels.saveResult;
    // With raise set the fake run fails, and the flag must still end up cleared.
    panels.raise = c.raise;
    for (bool save : {true, false}) {
      // A null filter still lets both panels run, as the two entries expected in `seen` show.
      const std::optional<std::string> path = h.panel->showLoadSaveDialog(nullptr, save);
      EXPECT_EQ(path.has_value(), c.path != nullptr);
      if (path && c.path != nullptr) {
        EXPECT_EQ(*path, c.path);
      }
      EXPECT_FALSE(h.panel->loadSaveDisplayed());
    }
    // Holds one save run and one open run, and each must have seen the flag set.
    EXPECT_EQ(panels.seen, (std::vector<bool>{true, true}));
  }
}

// Each assignment adds a source that outranks the previous ones: console name over
// password-database name over login, with an empty string when there is none.
TEST(ConsoleUserNameTest, SourcesInOrderThenEmpty) {
  platform::fakes::FakeConsoleUser user;
  EXPECT_EQ(consoleUserName(user), "");
  user.login = "login";
  EXPECT_EQ(consoleUserName(user), "login");
  user.passwordName = "pw";
  EXPECT_EQ(consoleUserName(user), "pw");
  // A multi-byte UTF-8 name passes through unchanged.
  user.console = PlatformString::fromUtf8("cons\xC3\xA9");
  EXPECT_EQ(consoleUserName(user), "cons\xC3\xA9");
}

// Invalid UTF-8 gives no value at all, while a missing name gives an empty string, so the two
// outcomes stay distinct.
TEST_F(AnswersTest, UserNameNoneWhenNotUtf8) {
  h.fakes.consoleUser.passwordName = "ok";
  EXPECT_EQ(h.panel->getUserName(), "ok");
  h.fakes.consoleUser.passwordName = "bad\xFF";
  EXPECT_FALSE(h.panel->getUserName());
  h.fakes.consoleUser.passwordName.reset();
  EXPECT_EQ(h.panel->getUserName(), "");
}

// The answer is empty when the printer has no identifier, when the callback has no printer, and
// for a default PrinterRef.
TEST_F(AnswersTest, PrinterIdEmptyWithoutPrinterOrIdentifier) {
  h.callback.printerObject.id = PlatformString::fromUtf8("trovix-test");
  EXPECT_EQ(h.panel->getPrinterId(), "trovix-test");
  h.callback.printerObject.id.reset();
  EXPECT_EQ(h.panel->getPrinterId(), "");
  h.callback.hasPrinter = false;
  EXPECT_EQ(h.panel->getPrinterId(), "");
  EXPECT_EQ(printerIdOf(PrinterRef{}), "");
}

// setCoreData must copy into the panel's own record rather than swap objects, so the address stays
// the same while the bytes change.
TEST_F(AnswersTest, CoreDataIsThePanelsOwnObject) {
  const PdCoreData& before = h.panel->getCoreData();
  std::vector<std::uint8_t> changed(sizeof(PdCoreData));
  std::memcpy(changed.data(), &before, changed.size());
  // Exactly one bit of the last byte differs, so a completed copy shows up there.
  changed[changed.size() - 1] ^= 0x01;
  h.panel->setCoreData(changed);
  const PdCoreData& after = h.panel->getCoreData();
  EXPECT_EQ(&before, &after);
  // The merge of the page setup leaves the record's last blob alone.
  EXPECT_EQ(reinterpret_cast<const std::uint8_t*>(&after)[changed.size() - 1], changed.back());
}

// There is no parent before the view is requested; afterwards the parent is that view's window.
TEST_F(AnswersTest, ParentWindowIsTheViewsAndTheBundleThePanels) {
  EXPECT_EQ(h.panel->getParentForMainDialog(), nullptr);
  platform::View* view = h.panel->panelView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(h.panel->getParentForMainDialog(), &view->window());
  EXPECT_EQ(h.panel->getPlugInBundle(), &h.bundle);
}

}  // namespace
}  // namespace trovix
