/*
 * Builds the settings panel and the plug-in's principal, and serves the panel's view and texts.
 * PDEPanelsForType makes at most one panel, through panelWithCallback. That function takes the PPD
 * from the callback, rejects any other manufacturer, and only then stores the bundle, the callback
 * and the default record. panelView loads the nib on first use and keeps its outlets. willShow
 * then runs initializePanel to fill in the button title, the version and the notice texts.
 * printSettings gives the other methods the dialog's print settings through the callback.
 */
#include "dialogext/settings_panel.h"

#include <cstdio>
#include <cstring>

#include "dialogext/option_keywords.h"
#include "dialogext/ppd_adapter.h"
#include "settings/default_record.h"

namespace trovix {

namespace {

constexpr const char* kVersionParts[3] = {"5", "0", "666"};

constexpr const char* kNoticeText = "Printer driver for the trovix 4410/4420PS";
constexpr const char* kNoticeText2 = "Job settings are sent with every print job.";

std::string versionText() {
  // snprintf truncates anything past the 64 bytes and always terminates the text.
  char text[64];
  std::snprintf(text, sizeof text, "%s.%s.%s", kVersionParts[0], kVersionParts[1],
                kVersionParts[2]);
  return text;
}

}  // namespace

com_tarvo_zelq_rax4410_666_settings_panel::com_tarvo_zelq_rax4410_666_settings_panel(
    const platform::Services& services, platform::PdeCallback* callback)
    : services(services), m_nPdeWindowLevel(services.systemInfo.normalWindowLevel()) {
  // A null callback or PPD leaves ppd null, and panelWithCallback then finds no manufacturer and
  // rejects the panel.
  ppd = callback != nullptr ? callback->ppdFile() : nullptr;
}

com_tarvo_zelq_rax4410_666_settings_panel::~com_tarvo_zelq_rax4410_666_settings_panel() = default;

std::unique_ptr<com_tarvo_zelq_rax4410_666_settings_panel>
com_tarvo_zelq_rax4410_666_settings_panel::panelWithCallback(platform::PdeCallback* callback,
                                                             platform::Bundle* bundle,
                                                             const platform::Services& services) {
  std::unique_ptr<com_tarvo_zelq_rax4410_666_settings_panel> panel(
      new com_tarvo_zelq_rax4410_666_settings_panel(services, callback));
  const char* manufacturer = ppdManufacturerOf(panel->ppd);
  // Returning nullptr here destroys the half-built panel; a null manufacturer or one that differs
  // byte for byte gives no panel.
  if (manufacturer == nullptr || std::string_view(manufacturer) != kPanelManufacturer) return nullptr;
  panel->pdeBundle = bundle;
  panel->pdePluginCallbackObject = callback;
  panel->coreData = defaultCoreData();
  return panel;
}

platform::View* com_tarvo_zelq_rax4410_666_settings_panel::panelView() {
  // Once a view is kept, the same one is returned on every later call and the nib is not loaded
  // again.
  if (pdeView) return pdeView.get();
  if (pdeBundle == nullptr) return nullptr;
  try {
    platform::NibOutlets loaded;
    pdeBundle->loadNib("PDE", loaded);
    // The view is kept only together with the hidden panel; when it is refused, the view is freed
    // along with `loaded`.
    if (loaded.pdeView && !loaded.hiddenModalPanel) return nullptr;  // the view goes with `loaded`
    pdeView = std::move(loaded.pdeView);
    hiddenModalPanel = std::move(loaded.hiddenModalPanel);
    settingsButton = loaded.settingsButton;
    // The action captures this, so a button of the view that the panel owns calls back into the
    // same panel.
    if (settingsButton != nullptr) settingsButton->action = [this] { clickedSettings(); };
    copyRight = loaded.copyRight;
    copyRight2 = loaded.copyRight2;
    versionString = loaded.versionString;
  } catch (const platform::PlatformException&) {
    // A nib that cannot be loaded gives no view; the next call tries again.
  }
  // This is null after a failed load, or when the nib supplied no view.
  return pdeView.get();
}

const std::string& com_tarvo_zelq_rax4410_666_settings_panel::panelName() {
  // The name is built once, so the returned reference stays valid for the panel's life.
  if (!thePDEName) thePDEName.emplace(kPanelName);
  return *thePDEName;
}

std::vector<std::string> com_tarvo_zelq_rax4410_666_settings_panel::supportedPPDOptionKeys() const {
  OptionKeywordList list;
  collectPpdOptionKeywords(list);
  std::vector<std::string> keys;
  keys.reserve(list.size());
  // Each keyword is moved out of the temporary list rather than copied.
  for (OptionKeywordEntry& entry : list) keys.push_back(std::move(entry.keyword));
  return keys;
}

void com_tarvo_zelq_rax4410_666_settings_panel::initializePanel() {
  if (settingsButton != nullptr && pdeBundle != nullptr) {
    // The bundle's localized title for the key "##Settings", with "Settings" as the fallback.
    settingsButton->title = pdeBundle->localizedString("##Settings", "Settings");
  }
  if (versionString != nullptr) versionString->text = versionText();
  if (copyRight != nullptr) copyRight->text = kNoticeText;
  if (copyRight2 != nullptr) copyRight2->text = kNoticeText2;
}

platform::PrintSettings* com_tarvo_zelq_rax4410_666_settings_panel::printSettings() const {
  return pdePluginCallbackObject != nullptr ? pdePluginCallbackObject->printSettings() : nullptr;
}

bool com_tarvo_zelq_rax4410_666_pde::initWithBundle(platform::Bundle* bundle) {
  pdeBundle = bundle;
  return true;
}

std::vector<std::unique_ptr<com_tarvo_zelq_rax4410_666_settings_panel>>
com_tarvo_zelq_rax4410_666_pde::PDEPanelsForType(std::string_view type, platform::PdeCallback* host) {
  std::vector<std::unique_ptr<com_tarvo_zelq_rax4410_666_settings_panel>> panels;
  // Any other panel type gets an empty list without touching the PPD.
  if (type != kPrinterPanelType) return panels;
  // The host gets no exception: a panel that cannot be made is no panel.
  try {
    auto panel =
        com_tarvo_zelq_rax4410_666_settings_panel::panelWithCallback(host, pdeBundle, services_);
    if (panel) panels.push_back(std::move(panel));
  } catch (...) {
    // Clearing leaves the host with no panel at all when panel creation throws.
    panels.clear();
  }
  return panels;
}

}  // namespace trovix
