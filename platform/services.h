// One reference to each desktop service, handed to the dialog side as its
// whole view of the platform.
#pragma once

#include "platform/event_loop.h"
#include "platform/keychain.h"
#include "platform/plugin_loader.h"
#include "platform/process_launcher.h"
#include "platform/service_connection.h"
#include "platform/system_services.h"

namespace trovix::platform {

struct Services {
  SystemInfo& systemInfo;
  Locale& locale;
  Preferences& preferences;
  ConsoleUser& consoleUser;
  Workspace& workspace;
  FilePanels& filePanels;
  Clock& clock;
  // The run loop of the dialog's main thread.
  EventLoop& eventLoop;
  ProcessLauncher& processLauncher;
  Keychain& keychain;
  // Connections of the helper to the settings user interface service.
  ServiceConnector& serviceConnector;
  // Libraries of the bundles loaded into the dialog's process.
  PluginLoader& pluginLoader;
};

// The Linux defaults, one set for the process.
const Services& linuxServices();

}  // namespace trovix::platform
