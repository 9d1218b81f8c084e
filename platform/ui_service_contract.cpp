/*
 * Translates between the protocol objects and the argument frames of a ServiceConnection, in both
 * directions. On the receiving side, XpcServerExport and XpcClientExport check each incoming
 * call's argument count and types by method id. They drop any call of the wrong shape without a
 * reply, then call the protocol object. On the sending side, XpcServerProxy and XpcClientProxy
 * pack their arguments into WireValues, and their reply callbacks pass an answer on only when it
 * has the expected shape. A null pointer or C text travels as std::monostate, and the receiving
 * side turns it back into null.
 */
#include "platform/ui_service_contract.h"

#include <limits>
#include <variant>

namespace trovix::platform {

namespace {

using Args = ServiceConnection::Args;

// A text argument or null; false for any other shape.
bool optionalText(const WireValue& value, const char*& out) {
  // Null arrives as monostate and becomes a null C text, so the callee can tell "none sent" apart
  // from an empty text.
  if (std::holds_alternative<std::monostate>(value)) {
    out = nullptr;
    return true;
  }
  const auto* text = std::get_if<std::string>(&value);
  if (text == nullptr) return false;
  // The pointer refers into `value`'s string, so it stays valid only as long as that argument
  // does.
  out = text->c_str();
  return true;
}

// The inverse of optionalText: a null C text goes out as monostate, any other as a string copy.
WireValue textOrNull(const char* text) {
  if (text == nullptr) return std::monostate{};
  return std::string(text);
}

// The answer must be exactly one value of type T; for example, a {string} answer asked for as
// int64 yields null. A null answer also yields null, and every caller then skips its callback.
template <typename T>
const T* only(const Args* reply) {
  if (reply == nullptr || reply->size() != 1) return nullptr;
  return std::get_if<T>(&(*reply)[0]);
}

}  // namespace

void XpcServerExport::handleCall(std::uint32_t method, const Args& args,
                                 const ServiceConnection::ReplySender& reply) {
  // Each wraps its single result in the one-element Args that the proxy's only<T> expects.
  const auto textReply = [&reply](const std::string& text) { reply(Args{text}); };
  const auto flagReply = [&reply](std::int8_t flag) { reply(Args{flag}); };
  switch (method) {
    case kMethodGetPrinterId:
    case kMethodGetUserName:
    case kMethodGetCoreData:
    case kMethodGetPlatformData:
      // The four text getters share this arity check; a call that carries any arguments is dropped
      // without a reply.
      if (!args.empty()) return;
      if (method == kMethodGetPrinterId) server_.getPrinterIdWithReply(textReply);
      if (method == kMethodGetUserName) server_.getUserNameWithReply(textReply);
      if (method == kMethodGetCoreData) server_.getCoreDataWithReply(textReply);
      if (method == kMethodGetPlatformData) server_.getPlatformDataWithReply(textReply);
      return;
    case kMethodSetCoreData: {
      if (args.size() != 1) return;
      // Null passes on as a null pointer; a value that is neither null nor bytes drops the call.
      if (std::holds_alternative<std::monostate>(args[0])) {
        server_.setCoreData(nullptr);
      } else if (const auto* data = std::get_if<std::vector<std::uint8_t>>(&args[0])) {
        server_.setCoreData(data);
      }
      return;
    }
    case kMethodGetPdeWindowLevel:
      if (!args.empty()) return;
      // The level goes back as a one-element int64 reply.
      server_.getPdeWindowLevelWithReply([&reply](std::int64_t level) { reply(Args{level}); });
      return;
    case kMethodUiClosed:
      // One-way, so nothing is replied even when arguments make the call be ignored.
      if (args.empty()) server_.uiClosed();
      return;
    case kMethodSetKeyChainPassword: {
      const char* account = nullptr;
      const char* password = nullptr;
      const char* service = nullptr;
      // All three must be text or null; any other count or type drops the call, and no flag reply
      // is ever sent.
      if (args.size() != 3 || !optionalText(args[0], account) || !optionalText(args[1], password) ||
          !optionalText(args[2], service)) {
        return;
      }
      server_.setKeyChainPasswordWithReply(account, password, service, flagReply);
      return;
    }
    case kMethodGetKeyChainPassword: {
      const char* account = nullptr;
      const char* service = nullptr;
      if (args.size() != 2 || !optionalText(args[0], account) || !optionalText(args[1], service)) {
        return;
      }
      server_.getKeyChainPasswordWithReply(
          account, service, [&reply](const std::string& password, std::int32_t status) {
            // The int32 status widens to int64 on the wire; the proxy narrows it back only after a
            // range check.
            reply(Args{password, std::int64_t{status}});
          });
      return;
    }
    case kMethodIsAppActive:
      if (args.empty()) server_.isAppActiveWithReply(flagReply);
      return;
    case kMethodSetUiPid:
      if (args.size() != 1) return;
      if (std::holds_alternative<std::monostate>(args[0])) {
        server_.setUiPid(nullptr);
      } else if (const auto* pid = std::get_if<std::int64_t>(&args[0])) {
        server_.setUiPid(pid);
      }
      return;
    // Unknown method ids are ignored and get no reply.
    default:
      return;
  }
}

// Both client methods are one-way, so the reply sender is unused; a raiseUI call whose argument is
// not int64 is dropped.
void XpcClientExport::handleCall(std::uint32_t method, const Args& args,
                                 const ServiceConnection::ReplySender&) {
  if (method == kMethodRaiseUi && args.size() == 1) {
    if (const auto* level = std::get_if<std::int64_t>(&args[0])) client_.raiseUI(*level);
  } else if (method == kMethodStartXpcService && args.empty()) {
    client_.startXpcService();
  }
}

// Shared by the four text getters: no arguments, and an answer of exactly one string.
void XpcServerProxy::askText(std::uint32_t method, TextReply reply) {
  remote_.send(method, {}, [reply = std::move(reply)](const Args* answer) {
    if (const auto* text = only<std::string>(answer)) reply(*text);
  });
}

void XpcServerProxy::getPrinterIdWithReply(TextReply reply) { askText(kMethodGetPrinterId, std::move(reply)); }
void XpcServerProxy::getUserNameWithReply(TextReply reply) { askText(kMethodGetUserName, std::move(reply)); }
void XpcServerProxy::getCoreDataWithReply(TextReply reply) { askText(kMethodGetCoreData, std::move(reply)); }
void XpcServerProxy::getPlatformDataWithReply(TextReply reply) {
  askText(kMethodGetPlatformData, std::move(reply));
}

// The send result is discarded because the call is one-way; null data goes out as monostate.
void XpcServerProxy::setCoreData(const std::vector<std::uint8_t>* data) {
  (void)remote_.send(kMethodSetCoreData, {data ? WireValue(*data) : WireValue(std::monostate{})});
}

void XpcServerProxy::getPdeWindowLevelWithReply(NumberReply reply) {
  remote_.send(kMethodGetPdeWindowLevel, {}, [reply = std::move(reply)](const Args* answer) {
    if (const auto* level = only<std::int64_t>(answer)) reply(*level);
  });
}

void XpcServerProxy::uiClosed() { (void)remote_.send(kMethodUiClosed, {}); }

void XpcServerProxy::setKeyChainPasswordWithReply(const char* account, const char* password,
                                                  const char* service, FlagReply reply) {
  remote_.send(kMethodSetKeyChainPassword, {textOrNull(account), textOrNull(password), textOrNull(service)},
               [reply = std::move(reply)](const Args* answer) {
                 if (const auto* flag = only<std::int8_t>(answer)) reply(*flag);
               });
}

void XpcServerProxy::getKeyChainPasswordWithReply(const char* account, const char* service,
                                                  PasswordReply reply) {
  remote_.send(kMethodGetKeyChainPassword, {textOrNull(account), textOrNull(service)},
               [reply = std::move(reply)](const Args* answer) {
                 // The answer must be exactly (text, int64); anything else leaves the callback
                 // uncalled.
                 if (answer == nullptr || answer->size() != 2) return;
                 const auto* password = std::get_if<std::string>(&(*answer)[0]);
                 const auto* status = std::get_if<std::int64_t>(&(*answer)[1]);
                 // A status outside the int32 range, such as 2^31, drops the answer rather than
                 // wrapping on the cast.
                 if (password == nullptr || status == nullptr ||
                     *status < std::numeric_limits<std::int32_t>::min() ||
                     *status > std::numeric_limits<std::int32_t>::max()) {
                   return;
                 }
                 reply(*password, static_cast<std::int32_t>(*status));
               });
}

void XpcServerProxy::isAppActiveWithReply(FlagReply reply) {
  remote_.send(kMethodIsAppActive, {}, [reply = std::move(reply)](const Args* answer) {
    if (const auto* flag = only<std::int8_t>(answer)) reply(*flag);
  });
}

// Null goes out as monostate, which the export turns back into setUiPid(nullptr).
void XpcServerProxy::setUiPid(const std::int64_t* pid) {
  (void)remote_.send(kMethodSetUiPid, {pid ? WireValue(*pid) : WireValue(std::monostate{})});
}

// Both client calls are one-way, so the send results are discarded.
void XpcClientProxy::raiseUI(std::int64_t windowLevel) { (void)remote_.send(kMethodRaiseUi, {windowLevel}); }
void XpcClientProxy::startXpcService() { (void)remote_.send(kMethodStartXpcService, {}); }

}  // namespace trovix::platform
