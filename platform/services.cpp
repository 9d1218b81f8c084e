/*
 * Builds the process's single set of Linux services on the first call and returns that same
 * Services on every later call.
 */
#include "platform/services.h"

namespace trovix::platform {

const Services& linuxServices() {
  static LinuxSystemInfo systemInfo;
  static LinuxLocale locale;
  static LinuxPreferences preferences;
  static LinuxConsoleUser consoleUser;
  static LinuxWorkspace workspace;
  static LinuxFilePanels filePanels;
  static LinuxClock clock;
  static PollEventLoop eventLoop;
  static PosixProcessLauncher processLauncher;
  static MemoryKeychain keychain;
  // Declared after processLauncher because it holds a reference to it; statics are destroyed in
  // reverse order, so the launcher outlives the connector.
  static LinuxServiceConnector serviceConnector(processLauncher);
  static DlopenPluginLoader pluginLoader;
  static const Services services{systemInfo, locale,    preferences,     consoleUser,
                                 workspace,  filePanels, clock,          eventLoop,
                                 processLauncher, keychain, serviceConnector, pluginLoader};
  return services;
}

}  // namespace trovix::platform
