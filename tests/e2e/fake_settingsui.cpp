// A settings user-interface bundle for the print-dialog host: its runUI asks
// the panel what a real user interface would, changes the record once, and
// writes what it was answered, one "key=value" a line, to the file that
// TROVIX_FAKE_UI_LOG names in the host's environment.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "dialogext/settings_ui_contract.h"
#include "settings/record.h"

namespace {

using namespace trovix;

// Writes its log lines in a fixed order, which the host compares line by line against its expected
// list, so adding, removing or reordering a line breaks that comparison.
class FakeUi final : public com_tarvo_zelq_rax4410_666_client_protocol {
 public:
  bool runUI(com_tarvo_zelq_rax4410_666_server_protocol* server) override {
    const char* logPath = std::getenv("TROVIX_FAKE_UI_LOG");
    // With no server or no log path it returns false and writes nothing.
    if (server == nullptr || logPath == nullptr) return false;
    std::ofstream log(logPath);
    // Registers itself as the server's delegate before asking anything.
    server->setDelegate(this);
    log << "printer=" << server->getPrinterId() << "\n";
    log << "user=" << server->getUserName().value_or("(none)") << "\n";
    log << "level=" << server->getPdeWindowLevel() << "\n";
    log << "active=" << server->isAppActive() << "\n";
    log << "platform=" << server->getPlatformData().size() << "\n";
    // getPlugInBundle is called twice, and an empty path is logged when it is null.
    log << "bundle=" << (server->getPlugInBundle() != nullptr ? server->getPlugInBundle()->path() : "") << "\n";
    log << "parent=" << (server->getParentForMainDialog() != nullptr) << "\n";
    log << "filetype=" << server->extractFileTypeForNSOpenPanel("Settings|*.cfg") << "\n";
    log << "sandboxed=" << server->isSandboxed() << "\n";

    // Copies the record, flips bits of its last byte with 0x5A and writes it back, then logs
    // whether the address stayed the same and the new byte took hold.
    const PdCoreData& record = server->getCoreData();
    std::vector<std::uint8_t> changed(sizeof(PdCoreData));
    std::memcpy(changed.data(), &record, changed.size());
    changed.back() ^= 0x5A;
    server->setCoreData(changed);
    const PdCoreData& after = server->getCoreData();
    log << "same_record=" << (&after == &record) << "\n";
    log << "record_changed="
        << (reinterpret_cast<const std::uint8_t*>(&after)[changed.size() - 1] == changed.back()) << "\n";

    // Stores and reads back the same account and service. A missing password entry logs an empty
    // string, and a missing status logs -1.
    log << "stored=" << server->setKeyChainPassword("acct", "pw", "svc") << "\n";
    const platform::PropValue answer = server->getKeyChainPassword("acct", "svc");
    const platform::PropValue* password = answer.find(kKeychainPasswordKey);
    const platform::PropValue* status = answer.find(kKeychainStatusKey);
    log << "password=" << (password != nullptr && password->asText() ? *password->asText() : "") << "\n";
    log << "status=" << (status != nullptr ? status->asInteger().value_or(-1) : -1) << "\n";
    // Tells the server the interface has closed before reporting success.
    server->uiClosed();
    return true;
  }
  void raiseUI(std::int64_t) override {}
};

// The class object the plug-in looks up. It conforms only to the client protocol name, and each
// instance made with new is freed by delete through a FakeUi cast.
class FakeUiClass : public com_tarvo_zelq_rax4410_666_ui_class {
 public:
  bool conformsToProtocol(std::string_view name) const override {
    return name == kClientProtocolName;
  }
  com_tarvo_zelq_rax4410_666_client_protocol* newInstance() override { return new FakeUi; }
  void releaseInstance(com_tarvo_zelq_rax4410_666_client_protocol* instance) override {
    delete static_cast<FakeUi*>(instance);
  }
};

}  // namespace

// Default visibility lets dlsym find this C name. Each call returns the same function-local
// static, which is never freed.
extern "C" __attribute__((visibility("default"))) com_tarvo_zelq_rax4410_666_ui_class*
tarvo_ui_class_com_tarvo_zelq_rax4410_666_ui() {
  static FakeUiClass uiClass;
  return &uiClass;
}
