// The desktop services the print dialog extension asks: system version and
// window levels, the locale, the user's preferences, the user's name, the
// active application, file panels and the clock. One interface each, with
// its Linux default.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/platform_string.h"
#include "platform/prop_value.h"

namespace trovix::platform {

class SystemInfo {
 public:
  virtual ~SystemInfo() = default;
  // Each none when unknown.
  virtual std::optional<std::uint32_t> majorVersion() const = 0;
  virtual std::optional<std::uint32_t> minorVersion() const = 0;
  virtual std::int64_t normalWindowLevel() const = 0;
  virtual std::int64_t modalPanelWindowLevel() const = 0;
};

class Locale {
 public:
  virtual ~Locale() = default;
  // "Metric", "U.S.", "U.K." and the like; none when the locale has none.
  virtual std::optional<std::string> measurementSystem() const = 0;
};

class Preferences {
 public:
  virtual ~Preferences() = default;
  // The user's preferred languages, most preferred first: an array of
  // language tags, or none.
  virtual PropValue preferredLanguages() const = 0;
  // The custom paper presets: a dictionary of preset dictionaries ("name"
  // text, "width" and "height" numbers in points, optional "fromengine"
  // bool), empty when there are none.
  virtual PropValue customPapers() const = 0;
};

class ConsoleUser {
 public:
  virtual ~ConsoleUser() = default;
  // The user logged in at the console; none when nobody is.
  virtual std::optional<PlatformString> consoleUser() const = 0;
  // The name of the process's real user in the password database.
  virtual std::optional<std::string> passwordDatabaseName() const = 0;
  // The process's login name.
  virtual std::optional<std::string> loginName() const = 0;
};

class Workspace {
 public:
  virtual ~Workspace() = default;
  // Process id of the active application; none when unknown. May raise
  // PlatformException.
  virtual std::optional<std::int64_t> activeProcessId() const = 0;
  // Whether this process's application is the active one.
  virtual bool isApplicationActive() const = 0;
  // Makes this process's application the active one, ignoring the others.
  virtual void bringToFront() = 0;
};

// How a file panel is run: the plain modal run, or the older one that takes
// a directory and a file name (and, for an open panel, the allowed types).
enum class PanelRun : std::uint8_t { Plain, Legacy };

struct SavePanelRequest {
  bool treatsFilePackagesAsDirectories = false;
  bool allowsOtherFileTypes = false;
  bool extensionHidden = false;
  bool canSelectHiddenExtension = false;
  bool canCreateDirectories = false;
  std::vector<std::string> allowedFileTypes;
  PanelRun run = PanelRun::Plain;
  std::string directory;  // Legacy run only
  std::string fileName;   // Legacy run only
};

struct OpenPanelRequest {
  bool canChooseDirectories = false;
  bool resolvesAliases = false;
  bool allowsOtherFileTypes = false;
  bool canChooseFiles = false;
  bool allowsMultipleSelection = false;
  bool treatsFilePackagesAsDirectories = false;
  std::vector<std::string> allowedFileTypes;
  PanelRun run = PanelRun::Plain;
  std::string directory;  // Legacy run only
  std::string fileName;   // Legacy run only
};

struct PanelResult {
  std::int64_t response = 0;             // 0: cancelled
  std::optional<std::string> filePath;  // none unless the chosen URL is a file URL
};

class FilePanels {
 public:
  virtual ~FilePanels() = default;
  // Both may raise PlatformException.
  virtual PanelResult runSavePanel(const SavePanelRequest& request) = 0;
  virtual PanelResult runOpenPanel(const OpenPanelRequest& request) = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual std::int64_t processId() const = 0;
  // Processor time used by the process, in clock ticks.
  virtual std::uint64_t processorClock() const = 0;
};

// --- Linux defaults

// Version 10.14 (so the settings user interface runs in a helper process);
// window levels 0 (normal) and 8 (modal panel).
class LinuxSystemInfo : public SystemInfo {
 public:
  std::optional<std::uint32_t> majorVersion() const override { return 10; }
  std::optional<std::uint32_t> minorVersion() const override { return 14; }
  std::int64_t normalWindowLevel() const override { return 0; }
  std::int64_t modalPanelWindowLevel() const override { return 8; }
};

// From the environment at the time of the call (see linux_rules.h).
class LinuxLocale : public Locale {
 public:
  std::optional<std::string> measurementSystem() const override;
};

// Languages from the environment; presets from the per-user file.
class LinuxPreferences : public Preferences {
 public:
  PropValue preferredLanguages() const override;
  PropValue customPapers() const override;
};

// No console user; the password database and getlogin.
class LinuxConsoleUser : public ConsoleUser {
 public:
  std::optional<PlatformString> consoleUser() const override { return std::nullopt; }
  std::optional<std::string> passwordDatabaseName() const override;
  std::optional<std::string> loginName() const override;
};

// The own process is the active application.
class LinuxWorkspace : public Workspace {
 public:
  std::optional<std::int64_t> activeProcessId() const override;
  bool isApplicationActive() const override { return true; }
  void bringToFront() override {}
};

// Headless: every panel is cancelled.
class LinuxFilePanels : public FilePanels {
 public:
  PanelResult runSavePanel(const SavePanelRequest&) override { return {}; }
  PanelResult runOpenPanel(const OpenPanelRequest&) override { return {}; }
};

class LinuxClock : public Clock {
 public:
  std::int64_t processId() const override;
  std::uint64_t processorClock() const override;
};

}  // namespace trovix::platform
