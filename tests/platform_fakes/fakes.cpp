#include "tests/platform_fakes/fakes.h"

// Test code opens its own PPDs through the deprecated libcups PPD API, like
// the print dialog does for the extension.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

namespace trovix::platform::fakes {

std::optional<std::int64_t> FakeWorkspace::activeProcessId() const {
  if (raise) throw PlatformException("workspace unavailable");
  return activePid;
}

void FakeWorkspace::bringToFront() {
  if (raise) throw PlatformException("workspace unavailable");
  ++bringToFrontCalls;
}

PanelResult FakeFilePanels::runSavePanel(const SavePanelRequest& request) {
  saveRequests.push_back(request);
  if (raise) throw PlatformException("save panel failed");
  return saveResult;
}

PanelResult FakeFilePanels::runOpenPanel(const OpenPanelRequest& request) {
  openRequests.push_back(request);
  if (raise) throw PlatformException("open panel failed");
  return openResult;
}

std::string FakeBundle::localizedString(std::string_view key, std::string_view fallback) const {
  auto it = translations.find(std::string(key));
  return it == translations.end() ? std::string(fallback) : it->second;
}

std::optional<std::string> FakeBundle::auxiliaryExecutablePath(std::string_view name) const {
  auto it = executables.find(std::string(name));
  if (it == executables.end()) return std::nullopt;
  return it->second;
}

bool FakeBundle::loadNib(std::string_view name, NibOutlets& outlets) {
  ++nibLoads;
  if (raiseOnLoad) throw PlatformException("nib load failed");
  if (!hasNib || name != "PDE") return false;
  if (connectView) {
    outlets.pdeView = std::make_unique<View>();
    if (connectControls) {
      outlets.settingsButton = &outlets.pdeView->addButton();
      outlets.copyRight = &outlets.pdeView->addTextField();
      outlets.copyRight2 = &outlets.pdeView->addTextField();
      outlets.versionString = &outlets.pdeView->addTextField();
    }
  }
  if (connectHiddenPanel) outlets.hiddenModalPanel = std::make_unique<Window>();
  return true;
}

FakePdeCallback::FakePdeCallback(const char* ppdName) {
  if (ppdName != nullptr) {
    const std::string path = std::string(TROVIX_TEST_DATA_DIR) + "/" + ppdName;
    ppd = ppdOpenFile(path.c_str());
  }
}

FakePdeCallback::~FakePdeCallback() {
  if (ppd != nullptr) ppdClose(ppd);
}

PrintSettings* FakePdeCallback::printSettings() const {
  return hasPrintSettings ? &settings : nullptr;
}

PageFormat* FakePdeCallback::pageFormat() const { return hasPageFormat ? &format : nullptr; }

Printer* FakePdeCallback::printer() const { return hasPrinter ? &printerObject : nullptr; }

}  // namespace trovix::platform::fakes

#pragma GCC diagnostic pop
