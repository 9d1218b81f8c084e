// The Settings button: runs the settings user interface inside the dialog's
// process, from the bundle the helper application carries, or through the
// helper application as a child process connected by two pipes, with the
// dialog blocked in a modal loop until the child has ended.
#include <poll.h>
#include <signal.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dialogext/settings_panel.h"
#include "dialogext/settings_ui_contract.h"
#include "dialogext/ui_identity.h"
#include "pipechannel/pipe_communication.h"
#include "util/byte_buffer.h"
#include "util/conversions.h"
#include "util/secure_wipe.h"

namespace trovix {

namespace {

using Panel = com_tarvo_zelq_rax4410_666_settings_panel;

constexpr char kUiApplicationPath[] =
    "//Contents/MacOS/uihelper.app/Contents/XPCServices/uiservice.xpc/Contents/MacOS/settingsui.app";
constexpr char kUiBundleName[] = "/settingsui.bundle";
constexpr char kUiLibraryPath[] = "/Contents/MacOS/settingsui.so";
constexpr char kHelperApplication[] = "uihelper.app";
constexpr char kHelperExecutable[] = "/Contents/MacOS/uihelper";

void ignoreBrokenPipes() {
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGPIPE, &action, nullptr);
}

// Made anew for every run from the dialog's process id and the processor
// clock: the magic of both ends of the run's channel.
std::string connectionTag(const platform::Clock& clock) {
  char tag[64];
  std::snprintf(tag, sizeof tag, "TARVOPDE%ld%lu", static_cast<long>(clock.processId()),
                static_cast<unsigned long>(clock.processorClock()));
  return tag;
}

// Upper-case hex of a copy of `bytes`; the copy is wiped.
std::string hexOf(const void* bytes, std::size_t size) {
  ByteBuffer copy;
  if (copy.allocate(size) == nullptr) return "";
  std::memcpy(copy.data(), bytes, size);
  std::string hex = toHexString(copy.data(), copy.size());
  secureWipe(copy.data(), size);
  return hex;
}

// The helper's whole environment, in this order. A variable without a value
// is left out together with every one after it.
std::vector<std::string> helperEnvironment(
    const std::vector<std::pair<const char*, std::optional<std::string>>>& values) {
  std::vector<std::string> env;
  for (const auto& [name, value] : values) {
    if (!value) break;
    env.push_back(std::string(name) + "=" + *value);
  }
  return env;
}

// Reads what the pipe still holds after its writer ended, up to its end;
// stops early when nothing is there now (another process keeps the pipe
// open).
void readWhatRemains(PipeCommunication& channel, platform::EventLoop& loop,
                     platform::PipeEnd& readEnd) {
  while (!channel.readingEnded()) {
    pollfd ready{readEnd.fd(), POLLIN, 0};
    if (::poll(&ready, 1, 0) <= 0) return;
    channel.dataAvailable(loop, readEnd);
  }
}

}  // namespace

void Panel::clickedSettings() {
  ignoreBrokenPipes();
  try {
    const SystemVersion version = systemVersionOf(services.systemInfo);
    if (version.major == 10 && version.minor >= 15) {
      runInProcess();
    } else {
      runHelper();
    }
  } catch (...) {
    // Nothing reaches the dialog: a failed run has been cleaned up and ends
    // quietly.
  }
}

void Panel::runInProcess() {
  if (pdeBundle == nullptr) return;
  const std::string application = pdeBundle->path() + kUiApplicationPath;
  const std::string uiBundle = platform::DirectoryBundle(application).builtInPlugInsPath() + kUiBundleName;
  platform::PluginLoader& loader = services.pluginLoader;
  void* library = loader.loadLibrary(uiBundle + kUiLibraryPath);
  if (library == nullptr) return;
  auto factory = reinterpret_cast<tarvo_ui_class_factory_fn>(
      loader.findSymbol(library, kUiClassFactorySymbol));
  if (factory == nullptr) return;
  com_tarvo_zelq_rax4410_666_ui_class* uiClass = factory();
  if (uiClass == nullptr || !uiClass->conformsToProtocol(kClientProtocolName)) return;
  com_tarvo_zelq_rax4410_666_client_protocol* ui = uiClass->newInstance();
  if (ui == nullptr) return;
  struct Release {
    com_tarvo_zelq_rax4410_666_ui_class* uiClass;
    com_tarvo_zelq_rax4410_666_client_protocol* ui;
    ~Release() { uiClass->releaseInstance(ui); }
  } release{uiClass, ui};
  (void)ui->runUI(this);
}

void Panel::runHelper() {
  platform::EventLoop& loop = services.eventLoop;
  // The pipes outlive the channel that writes and reads them.
  platform::PipePair toChild;
  platform::PipePair fromChild;
  // Callbacks that outlive the run find the token gone and do nothing.
  auto token = std::make_shared<Panel*>(this);
  std::weak_ptr<Panel*> weak = token;

  struct CleanUp {
    Panel& panel;
    platform::EventLoop& loop;
    std::shared_ptr<Panel*>& token;
    ~CleanUp() {
      token.reset();
      if (panel.pipeCommunication) {
        panel.pipeCommunication->invalidate();
        panel.pipeCommunication.reset();
      }
      loop.removeObserver(&panel);
    }
  } cleanUp{*this, loop, token};

  const std::string tag = connectionTag(services.clock);
  auto onActivation = [weak](const platform::Notification& note) {
    if (auto panel = weak.lock()) (*panel)->appActivated(note.name);
  };
  loop.addObserver(this, platform::kApplicationDidBecomeActiveNotification, loop.application(),
                   onActivation);
  loop.addObserver(this, platform::kApplicationDidUpdateNotification, loop.application(),
                   onActivation);

  std::optional<std::string> helperApplication =
      pdeBundle != nullptr ? pdeBundle->auxiliaryExecutablePath(kHelperApplication) : std::nullopt;
  m_nPdeWindowLevel = pdeView ? pdeView->window().level : 0;
  if (!helperApplication) throw platform::PlatformException("the helper application is missing");
  if (!hiddenModalPanel) throw platform::PlatformException("the panel has no modal window");
  const std::string executable = *helperApplication + kHelperExecutable;

  // The record carries the user's passwords: every copy the dialog makes for
  // the child is wiped once the child has started.
  std::string coreHex = hexOf(&getCoreData(), sizeof(PdCoreData));
  const std::vector<std::uint8_t> platformData = getPlatformData();
  std::string platformHex = hexOf(platformData.data(), platformData.size());
  std::vector<std::string> env = helperEnvironment({
      {"TARVOPDECONNECTION", tag},
      {"TARVOCOREDATA", coreHex},
      {"TARVOPLATFORMDATA", platformHex},
      {"TARVOPRINTERID", getPrinterId()},
      {"TARVOPDEWINDOWLEVEL", toDecimalString(m_nPdeWindowLevel)},
      {"TARVOUSERNAME", getUserName()},
  });
  struct Wipe {
    std::string& coreHex;
    std::string& platformHex;
    std::vector<std::string>& env;
    ~Wipe() {
      secureWipe(coreHex);
      secureWipe(platformHex);
      for (std::string& entry : env) secureWipe(entry);
    }
  } wipe{coreHex, platformHex, env};

  try {
    toChild = services.processLauncher.makePipe();
    fromChild = services.processLauncher.makePipe();
  } catch (const platform::PlatformException&) {
    throw platform::PlatformException("Failed to initialize pipe communication.");
  }

  pipeCommunication = std::make_shared<PipeCommunication>(tag, *this, &toChild.writeEnd);
  // Armed before the child starts, so that no message of it is missed.
  pipeCommunication->armReadingEnd(loop, fromChild.readEnd);

  const pid_t child = services.processLauncher.spawn(
      executable, env, {{toChild.readEnd.fd(), 0}, {fromChild.writeEnd.fd(), 1}});
  // The child's ends are the child's alone: while the dialog holds a copy of
  // the writing end, it never sees the pipe end.
  toChild.readEnd.close();
  fromChild.writeEnd.close();
  secureWipe(coreHex);
  secureWipe(platformHex);
  for (std::string& entry : env) secureWipe(entry);

  platform::PipeEnd& readEnd = fromChild.readEnd;
  loop.watchChild(child, [weak, &loop, &readEnd](pid_t, int) {
    auto panel = weak.lock();
    if (!panel) return;
    // A record written just before the helper ended is still taken.
    if ((*panel)->pipeCommunication) readWhatRemains(*(*panel)->pipeCommunication, loop, readEnd);
    (*panel)->uiTerminated();
  });
  loop.addObserver(this, platform::kWindowWillCloseNotification, hiddenModalPanel.get(),
                   [weak](const platform::Notification&) {
                     if (auto panel = weak.lock()) (*panel)->windowWillClose();
                   });

  platform::Window& modal = *hiddenModalPanel;
  modal.level = services.systemInfo.modalPanelWindowLevel();
  modal.frame = platform::Rect{};
  loop.runModal(modal);

  modal.orderOut();
  if (pdeView) pdeView->window().makeKeyAndOrderFront();
}

void Panel::uiTerminated() {
  if (pipeCommunication) {
    pipeCommunication->invalidate();
    pipeCommunication.reset();
  }
  if (hiddenModalPanel) {
    hiddenModalPanel->close();
    services.eventLoop.postNotification(platform::kWindowWillCloseNotification,
                                        hiddenModalPanel.get());
  }
}

void Panel::windowWillClose() { services.eventLoop.stopModal(); }

void Panel::appActivated(std::string_view notificationName) {
  try {
    if (!services.workspace.isApplicationActive() &&
        notificationName == platform::kApplicationDidUpdateNotification) {
      return;
    }
    if (!pipeCommunication) return;
    std::uint8_t level[8];
    const auto value = static_cast<std::uint64_t>(getPdeWindowLevel());
    for (int i = 0; i < 8; ++i) level[i] = static_cast<std::uint8_t>(value >> (8 * i));
    // A helper that has stopped reading must not block the dialog: a raise
    // that does not fit the pipe now is dropped.
    (void)pipeCommunication->writeToPipeWithoutBlocking(kPipeRaiseUi, level);
  } catch (const platform::PlatformException&) {
  }
}

}  // namespace trovix
