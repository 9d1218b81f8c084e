// What the helper and the settings user interface service say to each other:
// the two protocols of the service form of the user interface, their method
// ids on the connection, and the adapters between a protocol object and the
// frames of a ServiceConnection.
//
// com_tarvo_zelq_rax4410_666_xpc_server_protocol is exported by the helper
// and called by the service; com_tarvo_zelq_rax4410_666_xpc_client_protocol
// is exported by the service and called by the helper. Records travel as the
// 25611 raw bytes of a settings record carrying the current layout signature;
// the record and the page data given to the service are upper-case hex texts.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/service_connection.h"

namespace trovix::platform {

inline constexpr char kUiServiceName[] = "com.tarvo.zelq.rax4410.pde.ui.service";

// Method ids, in protocol order: the server protocol, then the client one.
enum UiServiceMethod : std::uint32_t {
  kMethodGetPrinterId = 1,         // -> text
  kMethodGetUserName = 2,          // -> text
  kMethodGetCoreData = 3,          // -> text (hex)
  kMethodSetCoreData = 4,          // data or null; one-way
  kMethodGetPlatformData = 5,      // -> text (hex)
  kMethodGetPdeWindowLevel = 6,    // -> i64
  kMethodUiClosed = 7,             // one-way
  kMethodSetKeyChainPassword = 8,  // account, password, service (text or null) -> i8
  kMethodGetKeyChainPassword = 9,  // account, service (text or null) -> text, i64 status
  kMethodIsAppActive = 10,         // -> i8
  kMethodSetUiPid = 11,            // i64 or null; one-way
  kMethodRaiseUi = 12,             // i64 window level; one-way
  kMethodStartXpcService = 13,     // one-way
};

class XpcServerProtocol {
 public:
  using TextReply = std::function<void(const std::string&)>;
  using NumberReply = std::function<void(std::int64_t)>;
  using FlagReply = std::function<void(std::int8_t)>;
  using PasswordReply = std::function<void(const std::string& password, std::int32_t status)>;

  virtual void getPrinterIdWithReply(TextReply reply) = 0;
  virtual void getUserNameWithReply(TextReply reply) = 0;
  virtual void getCoreDataWithReply(TextReply reply) = 0;
  // Null data: the service sent none.
  virtual void setCoreData(const std::vector<std::uint8_t>* data) = 0;
  virtual void getPlatformDataWithReply(TextReply reply) = 0;
  virtual void getPdeWindowLevelWithReply(NumberReply reply) = 0;
  virtual void uiClosed() = 0;
  // Texts are C texts, null when the service sent none.
  virtual void setKeyChainPasswordWithReply(const char* account, const char* password,
                                            const char* service, FlagReply reply) = 0;
  virtual void getKeyChainPasswordWithReply(const char* account, const char* service,
                                            PasswordReply reply) = 0;
  virtual void isAppActiveWithReply(FlagReply reply) = 0;
  // Null: the service sent no number.
  virtual void setUiPid(const std::int64_t* pid) = 0;

 protected:
  ~XpcServerProtocol() = default;
};

class XpcClientProtocol {
 public:
  virtual void raiseUI(std::int64_t windowLevel) = 0;
  virtual void startXpcService() = 0;

 protected:
  ~XpcClientProtocol() = default;
};

// Runs the incoming calls of the server protocol on `server`; `uiClosed`
// runs at once, so it gets through while another call waits.
class XpcServerExport : public ServiceConnection::ExportedObject {
 public:
  explicit XpcServerExport(XpcServerProtocol& server) : server_(server) {}
  bool runsAtOnce(std::uint32_t method) const override { return method == kMethodUiClosed; }
  void handleCall(std::uint32_t method, const ServiceConnection::Args& args,
                  const ServiceConnection::ReplySender& reply) override;

 private:
  XpcServerProtocol& server_;
};

// Runs the incoming calls of the client protocol on `client`, in order.
class XpcClientExport : public ServiceConnection::ExportedObject {
 public:
  explicit XpcClientExport(XpcClientProtocol& client) : client_(client) {}
  bool runsAtOnce(std::uint32_t) const override { return false; }
  void handleCall(std::uint32_t method, const ServiceConnection::Args& args,
                  const ServiceConnection::ReplySender& reply) override;

 private:
  XpcClientProtocol& client_;
};

// The server protocol as calls to the peer. A reply block runs on the
// connection's reader thread; it does not run when the connection ends first
// or the reply has the wrong shape.
class XpcServerProxy final : public XpcServerProtocol {
 public:
  explicit XpcServerProxy(ServiceConnection::RemoteProxy& remote) : remote_(remote) {}
  void getPrinterIdWithReply(TextReply reply) override;
  void getUserNameWithReply(TextReply reply) override;
  void getCoreDataWithReply(TextReply reply) override;
  void setCoreData(const std::vector<std::uint8_t>* data) override;
  void getPlatformDataWithReply(TextReply reply) override;
  void getPdeWindowLevelWithReply(NumberReply reply) override;
  void uiClosed() override;
  void setKeyChainPasswordWithReply(const char* account, const char* password, const char* service,
                                    FlagReply reply) override;
  void getKeyChainPasswordWithReply(const char* account, const char* service,
                                    PasswordReply reply) override;
  void isAppActiveWithReply(FlagReply reply) override;
  void setUiPid(const std::int64_t* pid) override;

 private:
  void askText(std::uint32_t method, TextReply reply);
  ServiceConnection::RemoteProxy& remote_;
};

// The client protocol as one-way calls to the peer.
class XpcClientProxy final : public XpcClientProtocol {
 public:
  explicit XpcClientProxy(ServiceConnection::RemoteProxy& remote) : remote_(remote) {}
  void raiseUI(std::int64_t windowLevel) override;
  void startXpcService() override;

 private:
  ServiceConnection::RemoteProxy& remote_;
};

}  // namespace trovix::platform
