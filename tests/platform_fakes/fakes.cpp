/*
 * Implements the fakes declared in fakes.h. Each member records or counts its call, raises
 * PlatformException when its switch is set, and otherwise answers a scripted value or forwards to
 * an in-memory or real implementation. The keychain fake wraps MemoryKeychain, the launcher may
 * start real processes through PosixProcessLauncher, and the settings and page format extend their
 * Memory versions. FakePdeCallback owns a libcups PPD handle from the test data directory for its
 * whole lifetime.
 */
#include "tests/platform_fakes/fakes.h"

// Test code opens its own PPDs through the deprecated libcups PPD API, like
// the print dialog does for the extension.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

namespace trovix::platform::fakes {

std::optional<std::int64_t> FakeWorkspace::activeProcessId() const {
  // The raise switch is checked first, so a raising workspace answers nothing.
  if (raise) throw PlatformException("workspace unavailable");
  return activePid;
}

void FakeWorkspace::bringToFront() {
  if (raise) throw PlatformException("workspace unavailable");
  ++bringToFrontCalls;
}

PanelResult FakeFilePanels::runSavePanel(const SavePanelRequest& request) {
  // The request is recorded before the raise check, so tests see requests even for panels that
  // fail.
  saveRequests.push_back(request);
  if (raise) throw PlatformException("save panel failed");
  return saveResult;
}

PanelResult FakeFilePanels::runOpenPanel(const OpenPanelRequest& request) {
  openRequests.push_back(request);
  if (raise) throw PlatformException("open panel failed");
  return openResult;
}

KeychainStatus FakeKeychain::findGenericPassword(std::string_view service,
                                                 std::string_view account,
                                                 KeychainPasswordData* password,
                                                 KeychainItemRef* item) {
  ++findCalls;
  if (findStatus) return *findStatus;
  const KeychainStatus status =
      store.findGenericPassword(service, account, findGivesNoData ? nullptr : password, item);
  // Only a successful look-up that asked for an item counts, so tests can match itemsHandedOut
  // against releaseCalls.
  if (status == kKeychainSuccess && item != nullptr) ++itemsHandedOut;
  return status;
}

KeychainStatus FakeKeychain::freeContent(KeychainPasswordData& password) {
  ++freeCalls;
  const KeychainStatus status = store.freeContent(password);
  // The store frees the bytes first; a forced status only replaces the status that is answered.
  return freeStatus ? *freeStatus : status;
}

KeychainStatus FakeKeychain::addGenericPassword(std::string_view service,
                                                std::string_view account,
                                                std::string_view password) {
  ++addCalls;
  if (addStatus) return *addStatus;
  return store.addGenericPassword(service, account, password);
}

KeychainStatus FakeKeychain::modifyPassword(KeychainItemRef item, std::string_view password) {
  ++modifyCalls;
  if (modifyStatus) return *modifyStatus;
  return store.modifyPassword(item, password);
}

void FakeKeychain::release(KeychainItemRef item) {
  ++releaseCalls;
  // Release is always forwarded and counted; there is no forced status for it.
  store.release(item);
}

std::optional<std::string> FakeKeychain::stored(std::string_view service,
                                                std::string_view account) {
  KeychainPasswordData data;
  // Goes straight to the store, so the call counts and itemsHandedOut stay untouched.
  if (store.findGenericPassword(service, account, &data, nullptr) != kKeychainSuccess) {
    return std::nullopt;
  }
  // The text is copied out before freeContent, so it stays valid after the bytes are freed.
  std::string text(reinterpret_cast<const char*>(data.bytes), data.length);
  store.freeContent(data);
  return text;
}

pid_t FakeProcessLauncher::spawn(const std::string& path, const std::vector<std::string>& envp,
                                 const std::vector<FdMapping>& fds) {
  // The raise check comes before recording, so a failed spawn never appears in `spawns`.
  if (raiseOnSpawn) throw PlatformException("the process cannot be started");
  spawns.push_back({path, envp, fds});
  // A real spawn answers the real pid and leaves nextPid unchanged.
  if (startProcesses) return PosixProcessLauncher().spawn(path, envp, fds);
  // Post-increment: the first scripted pid is 4711, the next 4712.
  return nextPid++;
}

PipePair FakeProcessLauncher::makePipe() {
  if (raiseOnPipe) throw PlatformException("a pipe cannot be made");
  return platform::makePipe();
}

void* FakePluginLoader::loadLibrary(const std::string& path) {
  loads.push_back(path);
  auto it = libraries.find(path);
  // The handle is the address of the path's symbol table. std::map keeps an entry's address while
  // it exists, so the handle stays valid until that path is erased.
  return it == libraries.end() ? nullptr : &it->second;
}

void* FakePluginLoader::findSymbol(void* library, const char* name) {
  if (library == nullptr || name == nullptr) return nullptr;
  // The cast undoes loadLibrary, so findSymbol works only on handles from this loader.
  auto& symbols = *static_cast<std::map<std::string, void*>*>(library);
  auto it = symbols.find(name);
  return it == symbols.end() ? nullptr : it->second;
}

std::string FakeBundle::localizedString(std::string_view key, std::string_view fallback) const {
  auto it = translations.find(std::string(key));
  // A key with no translation answers the caller's fallback.
  return it == translations.end() ? std::string(fallback) : it->second;
}

std::optional<std::string> FakeBundle::auxiliaryExecutablePath(std::string_view name) const {
  auto it = executables.find(std::string(name));
  if (it == executables.end()) return std::nullopt;
  return it->second;
}

bool FakeBundle::loadNib(std::string_view name, NibOutlets& outlets) {
  // Every load counts, even one that then raises or finds no nib.
  ++nibLoads;
  if (raiseOnLoad) throw PlatformException("nib load failed");
  if (!hasNib || name != "PDE") return false;
  if (connectView) {
    outlets.pdeView = std::make_unique<View>();
    if (connectControls) {
      // The outlets point at controls inside the view made above, so they stay valid only while
      // outlets.pdeView owns that view.
      outlets.settingsButton = &outlets.pdeView->addButton();
      outlets.copyRight = &outlets.pdeView->addTextField();
      outlets.copyRight2 = &outlets.pdeView->addTextField();
      outlets.versionString = &outlets.pdeView->addTextField();
    }
  }
  if (connectHiddenPanel) outlets.hiddenModalPanel = std::make_unique<Window>();
  return true;
}

void FakePrintSettings::set(std::string_view key, PropValue value) {
  // Each write is logged before it is passed on, so a set with none shows as "set KEY" even though
  // it removes.
  writes.push_back("set " + std::string(key));
  MemoryPrintSettings::set(key, std::move(value));
}

void FakePrintSettings::remove(std::string_view key) {
  writes.push_back("remove " + std::string(key));
  MemoryPrintSettings::remove(key);
}

std::optional<Paper> FakePageFormat::paper() const {
  // paperCalls is mutable so the const query can count. Pre-increment numbers the first call 1,
  // and the call that raises still counts.
  if (++paperCalls == raiseAtPaperCall) throw PlatformException("paper query failed");
  return MemoryPageFormat::paper();
}

FakePdeCallback::FakePdeCallback(const char* ppdName) {
  if (ppdName != nullptr) {
    // The PPD is looked up in TROVIX_TEST_DATA_DIR by name. ppdOpenFile answers null when the file
    // cannot be opened, which leaves `ppd` null.
    const std::string path = std::string(TROVIX_TEST_DATA_DIR) + "/" + ppdName;
    ppd = ppdOpenFile(path.c_str());
  }
}

FakePdeCallback::~FakePdeCallback() {
  // The null check covers a callback built with no PPD name and a file that failed to open.
  if (ppd != nullptr) ppdClose(ppd);
}

PrintSettings* FakePdeCallback::printSettings() const {
  // settings is mutable, so this const member can hand out a non-const pointer to it.
  return hasPrintSettings ? &settings : nullptr;
}

PageFormat* FakePdeCallback::pageFormat() const { return hasPageFormat ? &format : nullptr; }

Printer* FakePdeCallback::printer() const { return hasPrinter ? &printerObject : nullptr; }

}  // namespace trovix::platform::fakes

#pragma GCC diagnostic pop
