// What a settings user-interface bundle and the print dialog extension know
// of each other when the user interface runs inside the dialog's process.
//
// The bundle is a shared library, settingsui.so, that exports one C
// function, `tarvo_ui_class_com_tarvo_zelq_rax4410_666_ui`, giving the
// user-interface class. The extension asks the class whether it conforms to
// the client protocol, makes one instance, calls `runUI` with the panel (its
// server) and releases the instance when `runUI` has returned. The library
// stays loaded.
//
// This header declares only abstract classes: a bundle that includes it
// needs no symbol of the extension. The record is the packed `PdCoreData` of
// settings/record.h (include it to read fields); the bundle, window and
// dictionary types are the platform's, from platform/.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/bundle.h"
#include "platform/prop_value.h"

namespace trovix {

struct PdCoreData;

inline constexpr char kUiClassName[] = "com_tarvo_zelq_rax4410_666_ui";
inline constexpr char kUiClassFactorySymbol[] = "tarvo_ui_class_com_tarvo_zelq_rax4410_666_ui";
inline constexpr char kClientProtocolName[] = "com_tarvo_zelq_rax4410_666_client_protocol";
inline constexpr char kServerProtocolName[] = "com_tarvo_zelq_rax4410_666_server_protocol";

// The keys of the dictionary that getKeyChainPassword answers.
inline constexpr char kKeychainPasswordKey[] = "password";
inline constexpr char kKeychainStatusKey[] = "status";

class com_tarvo_zelq_rax4410_666_server_protocol;

// The user-interface object, implemented by the bundle.
class com_tarvo_zelq_rax4410_666_client_protocol {
 public:
  // Runs the whole user interface and returns when the user has finished.
  // The result is not used.
  virtual bool runUI(com_tarvo_zelq_rax4410_666_server_protocol* server) = 0;
  // Brings the user interface above the given window level.
  virtual void raiseUI(std::int64_t level) = 0;

 protected:
  ~com_tarvo_zelq_rax4410_666_client_protocol() = default;
};

// The panel as the user interface sees it, implemented by the extension.
// Every method runs on the dialog's main thread.
class com_tarvo_zelq_rax4410_666_server_protocol {
 public:
  // The print dialog's window.
  virtual platform::Window* getParentForMainDialog() = 0;
  // Ignored: the object is not kept.
  virtual void setDelegate(com_tarvo_zelq_rax4410_666_client_protocol* client) = 0;
  // The identifier of the dialog's printer; empty when there is none.
  virtual std::string getPrinterId() const = 0;
  // The console user's name; none when it is not valid UTF-8.
  virtual std::optional<std::string> getUserName() const = 0;
  // The panel's own record, not a copy: it shows every later change.
  virtual const PdCoreData& getCoreData() const = 0;
  // A record of exactly the record's size with this build's layout
  // signature; anything else makes the panel store the default record.
  virtual void setCoreData(std::span<const std::uint8_t> data) = 0;
  // The dialog's page setup, 139 bytes.
  virtual std::vector<std::uint8_t> getPlatformData() const = 0;
  virtual platform::Bundle* getPlugInBundle() const = 0;
  // Nothing: the run ends when runUI returns.
  virtual void uiClosed() = 0;
  // Stores a generic password of the user's keychain; true when stored.
  virtual bool setKeyChainPassword(const char* account, const char* password,
                                   const char* service) = 0;
  // A dictionary with "password" (text; empty when none was found) and
  // "status" (integer, 0 when found).
  virtual platform::PropValue getKeyChainPassword(const char* account, const char* service) = 0;
  virtual std::int64_t getPdeWindowLevel() const = 0;
  // Whether the dialog or the user interface is the active application.
  virtual bool isAppActive() const = 0;

  // Beyond the protocol, called by name.

  // Asks the user for a settings file to save (`save`) or open; the chosen
  // path, none when cancelled or not shown.
  virtual std::optional<std::string> showLoadSaveDialog(const char* filterText, bool save) = 0;
  // The file-name extension of a filter text ("Settings|*.cfg" gives "cfg");
  // "pdcfg" for every other text, null included.
  virtual std::string extractFileTypeForNSOpenPanel(const char* filterText) const = 0;
  virtual bool isSandboxed() const = 0;

 protected:
  ~com_tarvo_zelq_rax4410_666_server_protocol() = default;
};

// The user-interface class that the bundle's factory gives; it lives as long
// as the library.
class com_tarvo_zelq_rax4410_666_ui_class {
 public:
  // Whether the class conforms to the protocol named `protocolName`.
  virtual bool conformsToProtocol(std::string_view protocolName) const = 0;
  // A new instance (alloc and init); null when none can be made.
  virtual com_tarvo_zelq_rax4410_666_client_protocol* newInstance() = 0;
  // Releases an instance of newInstance.
  virtual void releaseInstance(com_tarvo_zelq_rax4410_666_client_protocol* instance) = 0;

 protected:
  ~com_tarvo_zelq_rax4410_666_ui_class() = default;
};

extern "C" {
// The bundle's one exported function. It must not throw.
using tarvo_ui_class_factory_fn = com_tarvo_zelq_rax4410_666_ui_class* (*)();
}

}  // namespace trovix
