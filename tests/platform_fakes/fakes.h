// Plain fakes of the platform interfaces for the dialog-side tests: public
// state that a test sets up and reads back, scripted answers, and a switch
// that makes the calls that may fail raise.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/bundle.h"
#include "platform/print_dialog.h"
#include "platform/services.h"

namespace trovix::platform::fakes {

struct FakeSystemInfo : SystemInfo {
  std::optional<std::uint32_t> major = 10;
  std::optional<std::uint32_t> minor = 14;
  std::int64_t normalLevel = 0;
  std::int64_t modalPanelLevel = 8;

  std::optional<std::uint32_t> majorVersion() const override { return major; }
  std::optional<std::uint32_t> minorVersion() const override { return minor; }
  std::int64_t normalWindowLevel() const override { return normalLevel; }
  std::int64_t modalPanelWindowLevel() const override { return modalPanelLevel; }
};

struct FakeLocale : Locale {
  std::optional<std::string> measurement = "Metric";
  std::optional<std::string> measurementSystem() const override { return measurement; }
};

struct FakePreferences : Preferences {
  PropValue languages;  // none: no preference
  PropValue papers = PropValue::dictionary();
  PropValue preferredLanguages() const override { return languages; }
  PropValue customPapers() const override { return papers; }
};

struct FakeConsoleUser : ConsoleUser {
  std::optional<PlatformString> console;
  std::optional<std::string> passwordName;
  std::optional<std::string> login;
  std::optional<PlatformString> consoleUser() const override { return console; }
  std::optional<std::string> passwordDatabaseName() const override { return passwordName; }
  std::optional<std::string> loginName() const override { return login; }
};

struct FakeWorkspace : Workspace {
  std::optional<std::int64_t> activePid;
  bool active = true;
  bool raise = false;  // activeProcessId and bringToFront raise
  int bringToFrontCalls = 0;

  std::optional<std::int64_t> activeProcessId() const override;
  bool isApplicationActive() const override { return active; }
  void bringToFront() override;
};

struct FakeFilePanels : FilePanels {
  PanelResult saveResult;  // cancelled unless a test says otherwise
  PanelResult openResult;
  bool raise = false;
  std::vector<SavePanelRequest> saveRequests;
  std::vector<OpenPanelRequest> openRequests;

  PanelResult runSavePanel(const SavePanelRequest& request) override;
  PanelResult runOpenPanel(const OpenPanelRequest& request) override;
};

struct FakeClock : Clock {
  std::int64_t pid = 4242;
  std::uint64_t ticks = 1234;
  std::int64_t processId() const override { return pid; }
  std::uint64_t processorClock() const override { return ticks; }
};

// The in-memory store with statuses that a test can force (a forced status
// is answered without touching the store) and counts of every call.
struct FakeKeychain : Keychain {
  MemoryKeychain store;
  std::optional<KeychainStatus> findStatus;
  std::optional<KeychainStatus> freeStatus;  // the bytes are freed all the same
  std::optional<KeychainStatus> addStatus;
  std::optional<KeychainStatus> modifyStatus;
  bool findGivesNoData = false;  // a successful look-up hands out no password bytes
  int findCalls = 0;
  int freeCalls = 0;
  int addCalls = 0;
  int modifyCalls = 0;
  int itemsHandedOut = 0;
  int releaseCalls = 0;

  KeychainStatus findGenericPassword(std::string_view service, std::string_view account,
                                     KeychainPasswordData* password, KeychainItemRef* item) override;
  KeychainStatus freeContent(KeychainPasswordData& password) override;
  KeychainStatus addGenericPassword(std::string_view service, std::string_view account,
                                    std::string_view password) override;
  KeychainStatus modifyPassword(KeychainItemRef item, std::string_view password) override;
  void release(KeychainItemRef item) override;
  // The stored password of (service, account); none when there is no item.
  std::optional<std::string> stored(std::string_view service, std::string_view account);
};

// Records what would be started; hands out scripted pids, or raises.
struct FakeProcessLauncher : ProcessLauncher {
  struct Spawn {
    std::string path;
    std::vector<std::string> envp;
    std::vector<FdMapping> fds;
  };
  std::vector<Spawn> spawns;
  pid_t nextPid = 4711;
  // Starts the process for real (its pid is answered) after recording it.
  bool startProcesses = false;
  bool raiseOnSpawn = false;
  bool raiseOnPipe = false;

  pid_t spawn(const std::string& path, const std::vector<std::string>& envp,
              const std::vector<FdMapping>& fds) override;
  PipePair makePipe() override;
};

// Libraries by path, each a table of symbols; records every load.
struct FakePluginLoader : PluginLoader {
  std::map<std::string, std::map<std::string, void*>> libraries;
  std::vector<std::string> loads;

  void* loadLibrary(const std::string& path) override;
  void* findSymbol(void* library, const char* name) override;
};

// One of each fake, and the Services that refer to them.
struct FakeServices {
  FakeSystemInfo systemInfo;
  FakeLocale locale;
  FakePreferences preferences;
  FakeConsoleUser consoleUser;
  FakeWorkspace workspace;
  FakeFilePanels filePanels;
  FakeClock clock;
  PollEventLoop eventLoop;
  FakeProcessLauncher processLauncher;
  FakeKeychain keychain;
  PosixProcessLauncher realLauncher;
  LinuxServiceConnector serviceConnector{realLauncher};
  FakePluginLoader pluginLoader;

  Services services() {
    return {systemInfo, locale,     preferences, consoleUser,     workspace,       filePanels,
            clock,      eventLoop,  processLauncher, keychain,   serviceConnector, pluginLoader};
  }
};

// A bundle whose nib connects what the test asks for, or raises.
struct FakeBundle : Bundle {
  std::string bundlePath = "/fake/dialogext.plugin";
  std::map<std::string, std::string> translations;
  std::map<std::string, std::string> executables;  // name -> path
  bool hasNib = true;
  bool connectView = true;
  bool connectHiddenPanel = true;
  bool connectControls = true;
  bool raiseOnLoad = false;
  int nibLoads = 0;

  std::string path() const override { return bundlePath; }
  std::string localizedString(std::string_view key, std::string_view fallback) const override;
  std::optional<std::string> auxiliaryExecutablePath(std::string_view name) const override;
  std::string builtInPlugInsPath() const override { return bundlePath + "/Contents/PlugIns"; }
  bool loadNib(std::string_view name, NibOutlets& outlets) override;
};

// In-memory print settings that log every write ("set KEY" or "remove KEY").
struct FakePrintSettings : MemoryPrintSettings {
  std::vector<std::string> writes;
  void set(std::string_view key, PropValue value) override;
  void remove(std::string_view key) override;
};

// An in-memory page format whose paper query can be made to raise: at the
// paper call numbered `raiseAtPaperCall` (counted from 1; 0 never).
struct FakePageFormat : MemoryPageFormat {
  mutable int paperCalls = 0;
  int raiseAtPaperCall = 0;
  std::optional<Paper> paper() const override;
};

// The dialog's callback with one of our PPDs from tests/data opened by
// libcups (none when `ppdName` is null), in-memory print settings, page
// format and printer. Each of the four answers can be switched off.
class FakePdeCallback : public PdeCallback {
 public:
  explicit FakePdeCallback(const char* ppdName = "trovix4410.ppd");
  ~FakePdeCallback() override;
  FakePdeCallback(const FakePdeCallback&) = delete;
  FakePdeCallback& operator=(const FakePdeCallback&) = delete;

  ppd_file_s* ppdFile() const override { return ppd; }
  PrintSettings* printSettings() const override;
  PageFormat* pageFormat() const override;
  Printer* printer() const override;

  ppd_file_s* ppd = nullptr;  // owned
  mutable FakePrintSettings settings;
  mutable FakePageFormat format;
  mutable MemoryPrinter printerObject;
  bool hasPrintSettings = true;
  bool hasPageFormat = true;
  bool hasPrinter = true;
};

}  // namespace trovix::platform::fakes
