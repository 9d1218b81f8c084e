// The panel's answers to the settings user interface: who and what the job
// is for, the record object, and the file panels that choose where the user
// interface reads or writes a settings file.
#include <cstdlib>

#include "dialogext/keychain_access.h"
#include "dialogext/settings_panel.h"
#include "dialogext/ui_identity.h"
#include "util/conversions.h"
#include "util/secure_wipe.h"

namespace trovix {

namespace {

// Answered when the filter text is null or empty, when the pattern does not compile, or when no
// letters follow the final "|*.".
constexpr char kDefaultFileType[] = "pdcfg";
// A filter text that ends in "|*." and letters; the letters are the group.
constexpr char kFileTypePattern[] = ".*\\|\\*\\.([a-zA-Z]+)$";

// True exactly while it lives.
class FlagScope {
 public:
  // The destructor clears the flag even when a panel call throws, so bLoadSaveDisplayed is true
  // only while runSavePanel or runOpenPanel runs.
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

platform::Window* com_tarvo_zelq_rax4410_666_settings_panel::getParentForMainDialog() {
  // Null when there is no view.
  return pdeView ? &pdeView->window() : nullptr;
}

std::string com_tarvo_zelq_rax4410_666_settings_panel::getPrinterId() const {
  // A missing callback object gives a null printer, which printerIdOf answers with the empty text.
  PrinterRef ref{pdePluginCallbackObject != nullptr ? pdePluginCallbackObject->printer() : nullptr};
  return printerIdOf(ref);
}

std::optional<std::string> com_tarvo_zelq_rax4410_666_settings_panel::getUserName() const {
  std::string name = consoleUserName(services.consoleUser);
  // A name that is not valid UTF-8 answers no name at all.
  if (!platform::PlatformString::isValidUtf8(name)) return std::nullopt;
  return name;
}

bool com_tarvo_zelq_rax4410_666_settings_panel::setKeyChainPassword(const char* account,
                                                                    const char* password,
                                                                    const char* service) {
  // A null service goes through as the empty text; account and password are passed as given.
  return keychainStorePassword(services.keychain, stringOrEmpty(service), account, password);
}

platform::PropValue com_tarvo_zelq_rax4410_666_settings_panel::getKeyChainPassword(
    const char* account, const char* service) {
  std::string password;
  const std::int32_t status = keychainFindPassword(services.keychain, stringOrEmpty(service),
                                                   stringOrEmpty(account), password, nullptr);
  // The status is reported beside whatever text the lookup left, whether the password was found or
  // not.
  platform::PropValue answer = platform::PropValue::dictionary();
  answer.set(kKeychainPasswordKey, platform::PropValue::text(password));
  answer.set(kKeychainStatusKey, platform::PropValue::integer(status));
  // The local string is wiped after the answer has been built from it.
  secureWipe(password);
  return answer;
}

bool com_tarvo_zelq_rax4410_666_settings_panel::isSandboxed() const {
  // Only whether the variable is set counts, not its value.
  return std::getenv("APP_SANDBOX_CONTAINER_ID") != nullptr;
}

std::string com_tarvo_zelq_rax4410_666_settings_panel::extractFileTypeForNSOpenPanel(
    const char* filterText) const {
  if (filterText == nullptr || *filterText == '\0') return kDefaultFileType;
  RegexGuard regex(kFileTypePattern, REG_EXTENDED);
  if (!regex.ok()) return kDefaultFileType;
  std::vector<std::string> matches = regexSubmatches(regex.get(), filterText, 0);
  // A match yields the whole text and the one group: "Settings|*.pdcfg" gives "pdcfg", while
  // "Settings|*.pdc1" matches nothing and falls back.
  if (matches.size() != 2 || matches[1].empty()) return kDefaultFileType;
  return matches[1];
}

std::optional<std::string> com_tarvo_zelq_rax4410_666_settings_panel::showLoadSaveDialog(
    const char* filterText, bool save) {
  const SystemVersion version = systemVersionOf(services.systemInfo);
  // A major below 10 or a minor below 4 answers no path, and no panel is shown.
  if (version.major < 10 || version.minor < 4) return std::nullopt;
  // Panels before version 10.6 have only the older run, which takes a
  // directory and a file name.
  const platform::PanelRun run =
      version.minor > 5 ? platform::PanelRun::Plain : platform::PanelRun::Legacy;
  try {
    services.workspace.bringToFront();
    // There is one allowed type and other types are refused, so the panel offers only files with
    // that extension.
    const std::vector<std::string> types{extractFileTypeForNSOpenPanel(filterText)};
    platform::PanelResult result;
    if (save) {
      platform::SavePanelRequest request;
      request.treatsFilePackagesAsDirectories = false;
      request.allowsOtherFileTypes = false;
      request.extensionHidden = true;
      request.canSelectHiddenExtension = true;
      request.canCreateDirectories = true;
      request.allowedFileTypes = types;
      request.run = run;
      // Scoped inside the branch, so the flag covers the panel run alone and not the request
      // setup.
      FlagScope shown(bLoadSaveDisplayed);
      result = services.filePanels.runSavePanel(request);
    } else {
      platform::OpenPanelRequest request;
      request.canChooseDirectories = false;
      request.resolvesAliases = true;
      request.allowsOtherFileTypes = false;
      request.canChooseFiles = true;
      request.allowsMultipleSelection = false;
      request.treatsFilePackagesAsDirectories = false;
      request.allowedFileTypes = types;
      request.run = run;
      FlagScope shown(bLoadSaveDisplayed);
      result = services.filePanels.runOpenPanel(request);
    }
    // A response of 0 answers no path; any other response returns the panel's file path.
    if (result.response == 0) return std::nullopt;
    return result.filePath;
  } catch (const platform::PlatformException&) {
    return std::nullopt;
  }
}

}  // namespace trovix
