// The print dialog extension's two classes: the plug-in's principal class,
// which the dialog asks for the panels of a printer, and the settings panel,
// the whole of the driver inside one use of the dialog. The panel holds the
// job settings record, gives the dialog its view, name, kind and handled PPD
// options, and keeps the record in the dialog's print settings.
//
// The dialog-facing methods are virtual: a host that loads the plug-in
// reaches them through the objects alone.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dialogext/settings_ui_contract.h"
#include "dialogext/summary_dict.h"
#include "pipechannel/pipe_communication.h"
#include "platform/bundle.h"
#include "platform/print_dialog.h"
#include "platform/services.h"
#include "settings/record.h"

struct ppd_file_s;  // libcups

namespace trovix {

// The type of the dialog's printer-specific panels.
inline constexpr std::string_view kPrinterPanelType = "BDB091F4-E57F-11D3-B5CC-0050E4603277";
// The one manufacturer whose PPDs get a panel (compared byte for byte).
inline constexpr std::string_view kPanelManufacturer = "QUILMARSK";
inline constexpr std::string_view kPanelName = "trovix 4410/4420PS";
inline constexpr std::string_view kPanelKind = "com.tarvo.zelq.rax4410.pde.rax4410";

class com_tarvo_zelq_rax4410_666_settings_panel : public PipeOperationHandler,
                                                  public com_tarvo_zelq_rax4410_666_server_protocol {
 public:
  // A new panel with the default record, or none when the callback gives no
  // PPD or one of another manufacturer. The callback and the bundle are the
  // host's and must outlive the panel.
  static std::unique_ptr<com_tarvo_zelq_rax4410_666_settings_panel> panelWithCallback(
      platform::PdeCallback* callback, platform::Bundle* bundle, const platform::Services& services);

  virtual ~com_tarvo_zelq_rax4410_666_settings_panel();
  // The record lives at one address for the panel's life.
  com_tarvo_zelq_rax4410_666_settings_panel(const com_tarvo_zelq_rax4410_666_settings_panel&) = delete;
  com_tarvo_zelq_rax4410_666_settings_panel& operator=(
      const com_tarvo_zelq_rax4410_666_settings_panel&) = delete;

  // --- The dialog's panel interface.

  // The view from the nib "PDE"; null when the nib gives no view or no hidden
  // panel (the next call tries again).
  virtual platform::View* panelView();
  // The same object on every call.
  virtual const std::string& panelName();
  virtual std::string_view panelKind() const { return kPanelKind; }
  // The PPD main keywords the panel handles, built afresh on every call.
  virtual std::vector<std::string> supportedPPDOptionKeys() const;
  virtual bool shouldShowHelp() const { return true; }
  virtual void willShow() { initializePanel(); }
  virtual bool shouldHide() const { return true; }
  virtual void PPDOptionKeyValueDidChange(std::string_view /*option*/, std::string_view /*choice*/) {}
  // The record from the print settings; always true, the error never set.
  virtual bool restoreValuesAndReturnError(std::string* error);
  // The record and the PPD options it implies into the print settings;
  // always true, the error never set.
  virtual bool saveValuesAndReturnError(std::string* error);
  // The summary of the record as merged again with the page setup (which
  // also rewrites the print settings): paper, orientation and paper source,
  // then the localized pairs of the settings. None when a call raised; what
  // was stored before stays stored.
  virtual std::unique_ptr<com_tarvo_zelq_rax4410_666_summaryDict> summaryInfo();

  // --- Storage of the record.

  // Merges the dialog's page setup into `record` (which keeps the merged
  // record), makes it the panel's record and rewrites the print settings.
  // `mergeWritableToCurrent` also takes the print settings' input slot.
  void saveCoreData(PdCoreData& record, bool mergeWritableToCurrent);
  // The PPD's input-slot mark and the paper-source keys from the record.
  void updatePlatformSettingsFrom(const PdCoreData& record, platform::PrintSettings* settings);
  // A record from the settings user interface: one of the wrong length or
  // another layout signature becomes the default record; fields are not
  // range-checked.
  void setCoreData(std::span<const std::uint8_t> data);
  // The panel's own record object.
  const PdCoreData& getCoreData() const { return coreData; }

  // The button title and the version text.
  void initializePanel();

  // --- The dialog's page setup.

  // InputSlot choice named by the print settings: 0 for none, 13 for an
  // unknown slot.
  int getInputSlot() const;
  // 1 for a landscape page format, else 0.
  int getOrientation() const;
  // Fills a freshly made page setup from the dialog.
  void getPlatformData(PdPlatformData* platformData) const;
  // The page setup's 139-byte data form.
  std::vector<std::uint8_t> getPlatformData() const;

  platform::Bundle* getPlugInBundle() const { return pdeBundle; }
  std::int64_t getPdeWindowLevel() const { return m_nPdeWindowLevel; }
  // Whether the active application is the dialog's or the user interface's
  // process; false when unknown or on a platform error.
  bool isAppActive() const override;

  // --- The helper application's messages (records, keychain, questions).

  void handlePipeOperation(std::int32_t type, const ByteBuffer* data) override;

  // --- Answers to the settings user interface (ui_answers.cpp).

  // The window of the panel's view; null before the view is loaded.
  platform::Window* getParentForMainDialog() override;
  void setDelegate(com_tarvo_zelq_rax4410_666_client_protocol*) override {}
  std::string getPrinterId() const override;
  // None when the console user's name is not valid UTF-8.
  std::optional<std::string> getUserName() const override;
  void uiClosed() override {}
  bool setKeyChainPassword(const char* account, const char* password,
                           const char* service) override;
  platform::PropValue getKeyChainPassword(const char* account, const char* service) override;
  // Whether the process runs in an application sandbox.
  bool isSandboxed() const override;
  std::string extractFileTypeForNSOpenPanel(const char* filterText) const override;
  // The path chosen in a save (`save`) or open panel; none when cancelled,
  // not a file, or on a system without the panels.
  std::optional<std::string> showLoadSaveDialog(const char* filterText, bool save) override;
  // True exactly while showLoadSaveDialog runs its panel.
  bool loadSaveDisplayed() const { return bLoadSaveDisplayed; }

  // --- The Settings button (settings_ui_runner.cpp).

  // Runs the settings user interface once: inside this process on version
  // 10.15 and later, through the helper application otherwise. Returns when
  // it has ended; nothing is thrown.
  void clickedSettings();
  // Stops the modal loop of a helper run.
  void windowWillClose();
  // The helper process has ended.
  void uiTerminated();
  // Sends the helper a raise request for the application's notification
  // `notificationName` when the application is active or has just become so.
  void appActivated(std::string_view notificationName);
  // The helper's process id once it has reported it; 0 before.
  std::int32_t processIdOfUi() const { return m_nProcessIdOfUi; }

 protected:
  com_tarvo_zelq_rax4410_666_settings_panel(const platform::Services& services,
                                            platform::PdeCallback* callback);

  const platform::Services services;

  platform::PdeCallback* pdePluginCallbackObject = nullptr;
  std::optional<std::string> thePDEName;
  std::unique_ptr<platform::View> pdeView;
  // Outlets into the view; not owned.
  platform::Button* settingsButton = nullptr;
  platform::TextField* copyRight = nullptr;
  platform::TextField* copyRight2 = nullptr;
  platform::TextField* versionString = nullptr;
  ppd_file_s* ppd = nullptr;  // the dialog's, never closed here
  platform::Bundle* pdeBundle = nullptr;
  PdCoreData coreData;
  std::unique_ptr<platform::Window> hiddenModalPanel;
  // Set while the helper application runs the settings user interface.
  std::shared_ptr<PipeCommunication> pipeCommunication;
  bool bLoadSaveDisplayed = false;           // an open or save panel is shown
  std::int64_t m_nPdeWindowLevel = 0;        // level the user interface is raised above
  std::int32_t m_nProcessIdOfUi = 0;         // 0 while unknown

 private:
  platform::PrintSettings* printSettings() const;
  void runInProcess();
  void runHelper();
};

class com_tarvo_zelq_rax4410_666_pde {
 public:
  explicit com_tarvo_zelq_rax4410_666_pde(const platform::Services& services)
      : services_(services) {}
  virtual ~com_tarvo_zelq_rax4410_666_pde() = default;
  com_tarvo_zelq_rax4410_666_pde(const com_tarvo_zelq_rax4410_666_pde&) = delete;
  com_tarvo_zelq_rax4410_666_pde& operator=(const com_tarvo_zelq_rax4410_666_pde&) = delete;

  // Keeps the bundle (the host's; it must outlive the object).
  virtual bool initWithBundle(platform::Bundle* bundle);
  // One panel for the printer-specific type and a PPD of the family; an
  // empty list otherwise.
  virtual std::vector<std::unique_ptr<com_tarvo_zelq_rax4410_666_settings_panel>> PDEPanelsForType(
      std::string_view type, platform::PdeCallback* host);

 private:
  const platform::Services services_;
  platform::Bundle* pdeBundle = nullptr;
};

}  // namespace trovix
