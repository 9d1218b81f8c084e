// The print dialog as a host of the built plug-in: copies the shared library,
// the helper application, the fake settings service and a fake in-process
// settings user interface into a bundle tree, loads the plug-in through its
// C factory and drives its panel as the dialog would. Only the panel's
// virtual methods and the objects it hands out are called: everything else
// in this program is the host's own copy of the code, used as the oracle.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "dialogext/custom_papers.h"
#include "dialogext/plugin_entry.h"
#include "dialogext/settings_ui_contract.h"
#include "engine/platform_merge.h"
#include "settings/default_record.h"
#include "settings/record.h"
#include "tests/platform_fakes/fakes.h"
#include "util/conversions.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

namespace trovix {
namespace {

namespace fs = std::filesystem;
using Panel = com_tarvo_zelq_rax4410_666_settings_panel;
using Server = com_tarvo_zelq_rax4410_666_server_protocol;
using platform::PropValue;

// Relative to the plug-in root: the UI library sits inside the settings app, inside the service,
// inside the helper app.
constexpr char kUiLibrary[] =
    "Contents/MacOS/uihelper.app/Contents/XPCServices/uiservice.xpc/Contents/MacOS/"
    "settingsui.app/Contents/PlugIns/settingsui.bundle/Contents/MacOS/settingsui.so";

// Creates any missing parent folders and overwrites a file already at the target.
void copyInto(const fs::path& from, const fs::path& to) {
  fs::create_directories(to.parent_path());
  fs::copy_file(from, to, fs::copy_options::overwrite_existing);
}

// A plug-in bundle tree in a temporary folder.
struct BundleTree {
  // mkdtemp fills in the XXXXXX of the local buffer, and root keeps a copy of the result. Passing
  // false leaves out the UI library. The helper and service get owner permission bits added so
  // they can be launched.
  explicit BundleTree(bool withUi) {
    char dir[] = "/tmp/trovix-pde-host-XXXXXX";
    root = ::mkdtemp(dir);
    plugin = root / "dialogext.plugin";
    helperApp = plugin / "Contents/MacOS/uihelper.app";
    serviceFolder = helperApp / "Contents/XPCServices/uiservice.xpc/Contents/MacOS";
    copyInto(TROVIX_DIALOGEXT_SO, plugin / "Contents/MacOS/dialogext.so");
    if (withUi) copyInto(TROVIX_FAKE_SETTINGSUI, plugin / kUiLibrary);
    copyInto(TROVIX_UIHELPER, helperApp / "Contents/MacOS/uihelper");
    copyInto(TROVIX_UISERVICE, serviceFolder / "uiservice");
    fs::permissions(helperApp / "Contents/MacOS/uihelper", fs::perms::owner_all, fs::perm_options::add);
    fs::permissions(serviceFolder / "uiservice", fs::perms::owner_all, fs::perm_options::add);
  }
  // Removes the whole tree, including any logs written into it.
  ~BundleTree() { fs::remove_all(root); }
  fs::path root;
  fs::path plugin;
  fs::path helperApp;
  fs::path serviceFolder;
};

// The bundle the dialog hands the plug-in; keeps the outlets of the nib so
// that the host can click the panel's button.
struct HostBundle : platform::DirectoryBundle {
  using DirectoryBundle::DirectoryBundle;
  // Keeps the settings button outlet after the base load, whether or not the load succeeded, so
  // tests can click it.
  bool loadNib(std::string_view name, platform::NibOutlets& outlets) override {
    const bool loaded = DirectoryBundle::loadNib(name, outlets);
    settingsButton = outlets.settingsButton;
    return loaded;
  }
  platform::Button* settingsButton = nullptr;
};

// The shared library, loaded once per tree.
struct Plugin {
  explicit Plugin(const fs::path& bundle) {
    // RTLD_NOW resolves every symbol at load, and RTLD_LOCAL keeps the plug-in's symbols from
    // resolving references in libraries loaded later.
    handle = ::dlopen((bundle / "Contents/MacOS/dialogext.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    // On failure create and destroy stay null, and Dialog::open then returns 0.
    if (handle == nullptr) return;
    create = reinterpret_cast<tarvo_pde_principal_create_fn>(::dlsym(handle, "tarvo_pde_principal_create"));
    destroy = reinterpret_cast<tarvo_pde_principal_destroy_fn>(::dlsym(handle, "tarvo_pde_principal_destroy"));
  }
  ~Plugin() {
    if (handle != nullptr) ::dlclose(handle);
  }
  void* handle = nullptr;
  tarvo_pde_principal_create_fn create = nullptr;
  tarvo_pde_principal_destroy_fn destroy = nullptr;
};

// One print-dialog session on a tree. The fakes, launcher and loader are declared before services,
// which refers to them. The destructor drops the panels and the principal before the Plugin member
// closes the library that holds their code.
struct Dialog {
  explicit Dialog(const BundleTree& tree) : bundle(tree.plugin.string()), plugin(tree.plugin) {
    // Lets the launcher start real processes, which the helper run needs.
    launcher.startProcesses = true;
    // Gives the page setup an A4 paper of 595 by 842.
    callback.format.paperValue = platform::Paper{platform::PlatformString::fromUtf8("A4"),
                                                 platform::PlatformString::fromUtf8("A4"), 595, 842};
    callback.printerObject.id = platform::PlatformString::fromUtf8("trovix-test");
    fakes.consoleUser.passwordName = "host-user";
    // Matches the workspace's active pid to the fake clock's pid; the in-process test expects the
    // app reported as active.
    fakes.workspace.activePid = fakes.clock.pid;
  }
  ~Dialog() {
    // Panels go first, then the principal, both while the library is still loaded.
    panels.clear();
    if (principal != nullptr) plugin.destroy(principal);
  }

  // The panels the plug-in gives for `type`.
  std::size_t open(std::string_view type = kPrinterPanelType) {
    // Returns 0 when either factory symbol is missing.
    if (plugin.create == nullptr || plugin.destroy == nullptr) return 0;
    // The principal is created once and reused, while each call replaces the panels.
    if (principal == nullptr) principal = plugin.create(&bundle, &services);
    if (principal == nullptr) return 0;
    panels = principal->PDEPanelsForType(type, &callback);
    return panels.size();
  }
  // Requires that open returned at least one panel.
  Panel& panel() { return *panels.front(); }
  // The panel is also the server protocol, so this is a plain upcast.
  Server& server() { return panel(); }
  // Raw bytes of the panel's live record, which change as the panel's record changes.
  const std::uint8_t* record() { return reinterpret_cast<const std::uint8_t*>(&server().getCoreData()); }

  // The summary's (title, value) pairs in order.
  std::vector<std::pair<std::string, std::string>> summary() {
    std::vector<std::pair<std::string, std::string>> entries;
    // A null summary yields an empty list, and a key with no value is paired with "(none)".
    const auto dict = panel().summaryInfo();
    if (dict == nullptr) return entries;
    for (const platform::PlatformString& key : dict->keyEnumerator()) {
      const platform::PlatformString* value = dict->objectForKey(key);
      entries.emplace_back(key.utf8(), value != nullptr ? value->utf8() : "(none)");
    }
    return entries;
  }

  std::string setting(const std::string& key) {
    // "(none)" covers both a missing key and a value that is not text.
    const PropValue value = callback.settings.get(key);
    return value.asText() != nullptr ? *value.asText() : "(none)";
  }
  // The record the print settings carry, joined from their pieces.
  std::vector<std::uint8_t> storedRecord(int* pieces) {
    std::string text;
    int n = 1;
    for (;; ++n) {
      char key[16];
      // %04i zero-pads to four digits, and 16 bytes hold the key with room to spare.
      std::snprintf(key, sizeof key, "S_PCD%04i", n);
      const PropValue value = callback.settings.get(key);
      if (value.asText() == nullptr) break;
      text += *value.asText();
    }
    *pieces = n - 1;
    std::vector<std::uint8_t> image(kRecordSize);
    std::uint64_t length = 0;
    if (!base64Decode(std::string_view(text), image.data(), image.size(), length) || length != kRecordSize) {
      image.clear();
    }
    return image;
  }

  platform::fakes::FakeServices fakes;
  platform::fakes::FakeProcessLauncher launcher;
  platform::DlopenPluginLoader loader;
  // File panels, keychain and the rest are fakes, while the launcher may spawn real processes and
  // the loader really dlopens libraries.
  platform::Services services{fakes.systemInfo, fakes.locale,    fakes.preferences, fakes.consoleUser,
                              fakes.workspace,  fakes.filePanels, fakes.clock,      fakes.eventLoop,
                              launcher,         fakes.keychain,   fakes.serviceConnector, loader};
  HostBundle bundle;
  Plugin plugin;
  platform::fakes::FakePdeCallback callback;
  com_tarvo_zelq_rax4410_666_pde* principal = nullptr;
  std::vector<std::unique_ptr<Panel>> panels;
};

// The tree is declared first, so it is built before the dialog and removed after it; it includes
// the UI library.
struct PdeHost : ::testing::Test {
  BundleTree tree{true};
  Dialog dialog{tree};
};

// The panel appears only for the printer type. A copy of the PPD with its Manufacturer line
// replaced must make the plug-in offer no panel.
TEST_F(PdeHost, PanelOnlyForThePrinterTypeAndTheFamilysPpd) {
  ASSERT_NE(dialog.plugin.handle, nullptr) << ::dlerror();
  EXPECT_EQ(dialog.open(), 1u);
  EXPECT_EQ(dialog.open("com.apple.print.pde.SomeOtherType"), 0u);

  std::ifstream in(std::string(TROVIX_TEST_DATA_DIR) + "/trovix4410.ppd");
  std::stringstream text;
  text << in.rdbuf();
  std::string ppd = text.str();
  const std::string line = "*Manufacturer: \"QUILMARSK\"";
  ASSERT_NE(ppd.find(line), std::string::npos);
  ppd.replace(ppd.find(line), line.size(), "*Manufacturer: \"Generic\"");
  const fs::path other = tree.root / "other.ppd";
  std::ofstream(other) << ppd;
  Dialog foreign(tree);
  // Closes the PPD the callback holds and puts the edited copy in its place.
  ppdClose(foreign.callback.ppd);
  foreign.callback.ppd = ppdOpenFile(other.c_str());
  ASSERT_NE(foreign.callback.ppd, nullptr);
  EXPECT_EQ(foreign.open(), 0u);
}

// Restoring succeeds without writing the error string. It stores the record in 134 pieces, sets
// AP_D_InputSlot to empty text, and writes no InputSlot key.
TEST_F(PdeHost, RestoreStoresTheMergedDefaultRecordInPieces) {
  ASSERT_EQ(dialog.open(), 1u);
  std::string error = "untouched";
  EXPECT_TRUE(dialog.panel().restoreValuesAndReturnError(&error));
  EXPECT_EQ(error, "untouched");

  int pieces = 0;
  const std::vector<std::uint8_t> stored = dialog.storedRecord(&pieces);
  EXPECT_EQ(pieces, 134);
  ASSERT_EQ(stored.size(), kRecordSize);
  EXPECT_EQ(dialog.setting("AP_D_InputSlot"), "");
  EXPECT_EQ(dialog.setting("InputSlot"), "(none)");

  // The default record with the dialog's page setup merged, by the host's own
  // copy of the engine.
  PdCoreData expected = defaultCoreData();
  const std::vector<std::uint8_t> page = dialog.server().getPlatformData();
  ASSERT_EQ(page.size(), sizeof(PdPlatformData));
  PdPlatformData pageSetup;
  std::memcpy(&pageSetup, page.data(), page.size());
  const CustomPaperPresets presets(dialog.fakes.preferences);
  // The host's own engine merges the panel's page setup into the default record, and both the
  // stored pieces and the live record must equal the result byte for byte.
  applyPlatformData(expected, pageSetup, nullptr, 1, nullptr, &presets);
  EXPECT_EQ(std::memcmp(stored.data(), expected.bytes(), kRecordSize), 0);
  EXPECT_EQ(std::memcmp(dialog.record(), expected.bytes(), kRecordSize), 0);
}

using Entries = std::vector<std::pair<std::string, std::string>>;

// Takes a copy and truncates it to at most four entries.
Entries firstFour(Entries entries) {
  entries.resize(std::min<std::size_t>(entries.size(), 4));
  return entries;
}

// The plug-in reports 61 PPD option keys, the same before and after restore. The first four
// summary entries are English and reflect the A4 page setup.
TEST_F(PdeHost, OptionKeysAndAnEnglishSummary) {
  ASSERT_EQ(dialog.open(), 1u);
  const std::vector<std::string> keys = dialog.panel().supportedPPDOptionKeys();
  EXPECT_EQ(keys.size(), 61u);
  dialog.panel().restoreValuesAndReturnError(nullptr);
  EXPECT_EQ(dialog.panel().supportedPPDOptionKeys(), keys);
  const Entries summary = dialog.summary();
  EXPECT_GT(summary.size(), 4u);
  EXPECT_EQ(firstFour(summary), (Entries{{"Original Size", "A4"},
                                         {"Orientation", "Portrait"},
                                         {"Paper Source", "Auto"},
                                         {"Imposition", "Off"}}));
}

// A preset InputSlot of Tray5 shows in the summary as "Tray 5". Saving writes it back and marks it
// in the PPD. Every other setting that names a PPD option must equal that option's marked choice,
// the S_PCD pieces are skipped, and PageSize is not written.
TEST_F(PdeHost, SaveWritesThePpdKeysAndMarksTheirChoices) {
  dialog.callback.settings.set("InputSlot", PropValue::text("Tray5"));
  ASSERT_EQ(dialog.open(), 1u);
  dialog.panel().restoreValuesAndReturnError(nullptr);
  EXPECT_EQ(firstFour(dialog.summary()).at(2), (std::pair<std::string, std::string>{"Paper Source", "Tray 5"}));
  EXPECT_TRUE(dialog.panel().saveValuesAndReturnError(nullptr));

  EXPECT_EQ(dialog.setting("InputSlot"), "Tray5");
  ppd_file_t* ppd = dialog.callback.ppd;
  ppd_choice_t* slot = ppdFindMarkedChoice(ppd, "InputSlot");
  ASSERT_NE(slot, nullptr);
  EXPECT_STREQ(slot->choice, "Tray5");
  int written = 0;
  for (const auto& [key, value] : *dialog.callback.settings.values.asDictionary()) {
    if (key.rfind("S_PCD", 0) == 0 || ppdFindOption(ppd, key.c_str()) == nullptr) continue;
    ++written;
    ppd_choice_t* marked = ppdFindMarkedChoice(ppd, key.c_str());
    ASSERT_NE(marked, nullptr) << key;
    ASSERT_NE(value.asText(), nullptr) << key;
    EXPECT_EQ(*value.asText(), marked->choice) << key;
  }
  EXPECT_GT(written, 1);
  EXPECT_EQ(dialog.setting("PageSize"), "(none)");
}

// From minor 15 the click runs the fake UI in this process, so no process is spawned. Its answers
// land in the log, and its keychain write and record change reach the fakes and the stored pieces.
TEST_F(PdeHost, InProcessRunFrom1015AnswersTheUserInterface) {
  const fs::path log = tree.root / "ui.log";
  ::setenv("TROVIX_FAKE_UI_LOG", log.c_str(), 1);
  dialog.fakes.systemInfo.minor = 15;
  dialog.callback.settings.set("InputSlot", PropValue::text("Tray5"));
  ASSERT_EQ(dialog.open(), 1u);
  dialog.panel().restoreValuesAndReturnError(nullptr);
  ASSERT_NE(dialog.panel().panelView(), nullptr);
  ASSERT_NE(dialog.bundle.settingsButton, nullptr);
  // Saved so the 0x5A flip can be checked afterwards.
  const std::uint8_t lastBefore = dialog.record()[kRecordSize - 1];

  // The log is read straight after the click returns, so runUI must already have finished by then.
  dialog.bundle.settingsButton->click();

  std::ifstream in(log);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const std::vector<std::string> expected{
      "printer=trovix-test",
      "user=host-user",
      "level=0",
      "active=1",
      "platform=139",
      "bundle=" + tree.plugin.string(),
      "parent=1",
      "filetype=cfg",
      "sandboxed=0",
      "same_record=1",
      "record_changed=1",
      "stored=1",
      "password=pw",
      "status=0",
  };
  EXPECT_EQ(lines, expected);
  EXPECT_TRUE(dialog.launcher.spawns.empty());
  EXPECT_EQ(dialog.fakes.keychain.stored("svc", "acct"), "pw");
  EXPECT_EQ(dialog.record()[kRecordSize - 1], static_cast<std::uint8_t>(lastBefore ^ 0x5A));
  int pieces = 0;
  EXPECT_EQ(dialog.storedRecord(&pieces).back(), static_cast<std::uint8_t>(lastBefore ^ 0x5A));
  ::unsetenv("TROVIX_FAKE_UI_LOG");
}

// Below minor 15 the click spawns one helper with six environment entries. The service sets the
// resolution field to 0, and that value shows in both the live and the stored record, while the
// service's log shows what the panel relayed.
TEST_F(PdeHost, HelperRunBelow1015RelaysTheServicesAnswers) {
  dialog.fakes.systemInfo.minor = 14;
  ASSERT_EQ(dialog.open(), 1u);
  dialog.panel().restoreValuesAndReturnError(nullptr);
  ASSERT_NE(dialog.panel().panelView(), nullptr);
  int pieces = 0;
  const std::vector<std::uint8_t> before = dialog.storedRecord(&pieces);
  // Byte offset of the resolution field, taken from the field placement table.
  const std::size_t resolution = kFieldPlaces[static_cast<std::size_t>(FeatureId::Resolution)].offset;
  ASSERT_EQ(before.size(), kRecordSize);
  // Must be non-zero beforehand, so that the 0 afterwards proves a change.
  ASSERT_NE(before[resolution], 0);

  platform::EventLoop& loop = dialog.fakes.eventLoop;
  bool posted = false;
  // The queued task posts the did-become-active notification from inside the loop the click
  // starts. `posted` confirms it ran before the click returned.
  loop.post([&] {
    loop.postNotification(platform::kApplicationDidBecomeActiveNotification, loop.application());
    posted = true;
  });
  dialog.bundle.settingsButton->click();
  EXPECT_TRUE(posted);

  // The modal loop has returned and the dialog's window is key again.
  EXPECT_TRUE(dialog.panel().panelView()->window().key);
  ASSERT_EQ(dialog.launcher.spawns.size(), 1u);
  EXPECT_EQ(dialog.launcher.spawns[0].envp.size(), 6u);

  EXPECT_EQ(dialog.record()[resolution], 0);
  const std::vector<std::uint8_t> stored = dialog.storedRecord(&pieces);
  ASSERT_EQ(stored.size(), kRecordSize);
  EXPECT_EQ(stored[resolution], 0);
  EXPECT_EQ(pieces, 134);
  EXPECT_EQ(dialog.fakes.keychain.stored("svc", "acct"), "pw");

  // The service writes its log next to itself. Lines are checked by presence, not by order.
  std::ifstream in(tree.serviceFolder / "uiservice.log");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  const auto has = [&](const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  };
  EXPECT_TRUE(has("keychain get pw 0"));
  EXPECT_TRUE(has("active 1"));
  EXPECT_TRUE(has("printer trovix-test"));
  EXPECT_TRUE(has("record 51222"));
  EXPECT_TRUE(has("page 278"));
  EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                          [](const std::string& line) { return line.rfind("raise ", 0) == 0; }));
  // The last "pid " line wins, and it must match the panel's reported UI process id.
  std::string pid;
  for (const std::string& line : lines) {
    if (line.rfind("pid ", 0) == 0) pid = line.substr(4);
  }
  EXPECT_EQ(std::to_string(dialog.panel().processIdOfUi()), pid);
}

// Without the UI library, an in-process run leaves the record and the settings unchanged and
// spawns nothing.
TEST(PdeHostWithoutUi, InProcessRunWithoutTheBundleChangesNothing) {
  BundleTree bare(false);
  Dialog dialog(bare);
  dialog.fakes.systemInfo.minor = 15;
  ASSERT_EQ(dialog.open(), 1u);
  dialog.panel().restoreValuesAndReturnError(nullptr);
  ASSERT_NE(dialog.panel().panelView(), nullptr);
  // Copies the bytes, since record() points into the live record that the click could change.
  const std::vector<std::uint8_t> before(dialog.record(), dialog.record() + kRecordSize);
  const PropValue settings = dialog.callback.settings.values;
  dialog.bundle.settingsButton->click();
  EXPECT_EQ(std::memcmp(before.data(), dialog.record(), kRecordSize), 0);
  EXPECT_EQ(dialog.callback.settings.values, settings);
  EXPECT_TRUE(dialog.launcher.spawns.empty());
}

}  // namespace
}  // namespace trovix

#pragma GCC diagnostic pop
