/*
 * Checks how a panel answers requests arriving over its pipe channel, by type: storing a settings
 * record, reading and writing keychain items, telling whether the dialog is active, giving its
 * window level, and taking the user interface's process id. RunPanel opens up the panel's
 * protected state and wires its channel to one end of a real pipe. drain reads back exactly what
 * was written, and frameOf builds what should have been written. Fixture gives each case a fresh
 * panel whose process is the active one and whose keychain already holds one item.
 */
#include <gtest/gtest.h>
#include <sys/ioctl.h>

#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "pipechannel/keychain_exchange_record.h"
#include "pipechannel/pipe_communication.h"
#include "platform/pipe_end.h"
#include "settings/default_record.h"
#include "tests/dialogext/panel_harness.h"

namespace trovix::testing {
namespace {

using Bytes = std::vector<std::uint8_t>;
using Base = com_tarvo_zelq_rax4410_666_settings_panel;

constexpr char kMagic[] = "TARVOPDE4242123";

// The panel of a helper run: its channel writes into a pipe that the test
// reads back.
class RunPanel : public Base {
 public:
  explicit RunPanel(PanelHarness& h) : Base(h.services, &h.callback) {
    pdeBundle = &h.bundle;
    pdePluginCallbackObject = &h.callback;
    // Starts from the default record so that record requests have a known base.
    coreData = defaultCoreData();
  }
  void connect(platform::PipeEnd& writeEnd) {
    pipeCommunication = std::make_shared<PipeCommunication>(kMagic, *this, &writeEnd);
  }
  using Base::coreData;
  using Base::m_nPdeWindowLevel;
  using Base::m_nProcessIdOfUi;
  using Base::pipeCommunication;
};

// Texts sit at fixed offsets in the record: the answer test below finds the account at 0, the
// service at 1024 and the status in the last four of 1540 bytes.
Bytes keychainRecord(const std::string& account, const std::string& password,
                     const std::string& service, std::int32_t status = 0) {
  KeychainExchangeRecord r{};
  KeychainExchangeRecord::setText(r.account, account.c_str());
  KeychainExchangeRecord::setText(r.password, password.c_str());
  KeychainExchangeRecord::setText(r.service, service.c_str());
  r.setStatus(status);
  return Bytes(r.bytes().begin(), r.bytes().end());
}

// Everything written into the pipe so far.
Bytes drain(platform::PipeEnd& readEnd) {
  // FIONREAD gives the number of bytes waiting in the pipe, so draining never blocks when nothing
  // was written.
  int n = 0;
  ::ioctl(readEnd.fd(), FIONREAD, &n);
  Bytes bytes(static_cast<std::size_t>(n));
  if (n > 0) readEnd.readExactly(bytes);
  return bytes;
}

Bytes frameOf(std::int32_t type, const Bytes& payload) {
  // The magic goes out without its terminator, 15 bytes, followed by the type and the payload size
  // as four bytes each in host order, 23 header bytes in all.
  Bytes out(kMagic, kMagic + sizeof kMagic - 1);
  std::uint8_t header[8];
  std::memcpy(header, &type, 4);
  const auto size = static_cast<std::uint32_t>(payload.size());
  std::memcpy(header + 4, &size, 4);
  out.insert(out.end(), header, header + 8);
  out.insert(out.end(), payload.begin(), payload.end());
  return out;
}

struct Fixture {
  Fixture() {
    harness.fakes.systemInfo.normalLevel = 3;
    harness.fakes.clock.pid = 4242;
    harness.fakes.workspace.activePid = 4242;
    // One stored item, account known under service svc, for the read and write cases.
    EXPECT_EQ(harness.fakes.keychain.store.addGenericPassword("svc", "known", "secret"), 0);
    panel = std::make_unique<RunPanel>(harness);
    panel->connect(pipe.writeEnd);
  }
  void send(std::int32_t type, const std::optional<Bytes>& payload) {
    ByteBuffer buffer;
    // No payload passes a null buffer, while an empty one passes a buffer with nothing allocated.
    if (payload && !payload->empty()) {
      std::memcpy(buffer.allocate(payload->size()), payload->data(), payload->size());
    }
    panel->handlePipeOperation(type, payload ? &buffer : nullptr);
  }

  PanelHarness harness;
  platform::PipePair pipe = platform::makePipe();
  std::unique_ptr<RunPanel> panel;
};

TEST(PanelPipeRequestsTest, EachTypeByTheTable) {
  const std::string longPassword = std::string(510, 'a') + "\xC3\xA9";  // 512 bytes, é at the end
  struct Case {
    const char* name;
    std::int32_t type;
    std::optional<Bytes> payload;
    std::optional<Bytes> answer;  // none: nothing written
    std::function<void(Fixture&)> setup = nullptr;
    std::function<void(Fixture&)> check = nullptr;
  };
  const auto lookups = [](int n) {
    return [n](Fixture& f) { EXPECT_EQ(f.harness.fakes.keychain.findCalls, n); };
  };
  const auto storedAs = [](const char* account, std::optional<std::string> password) {
    return [=](Fixture& f) { EXPECT_TRUE(f.harness.fakes.keychain.stored("svc", account) == password); };
  };
  // Reads answer with the record echoed plus a status. A missing item, an empty account or an
  // empty service gives the unknown-item status, the last two without any lookup, and a keychain
  // error passes through. Writes answer 0 when stored and 1 otherwise, and an empty password never
  // replaces an existing one. The 512-byte password keeps 510 bytes, because its last character
  // would not fit in 511. An active check answers 1 when the active process is the dialog's or the
  // user interface's. The window level comes as eight bytes, low byte first.
  const Case cases[] = {
      {"read, unknown item", 2, keychainRecord("nobody", "", "svc"),
       keychainRecord("nobody", "", "svc", -25300), nullptr, lookups(1)},
      {"read, known item", 2, keychainRecord("known", "", "svc"), keychainRecord("known", "secret", "svc", 0)},
      {"read, empty service", 2, keychainRecord("known", "", ""), keychainRecord("known", "", "", -25300),
       nullptr, lookups(0)},
      {"read, empty account", 2, keychainRecord("", "", "svc"), keychainRecord("", "", "svc", -25300),
       nullptr, lookups(0)},
      {"read, keychain failure", 2, keychainRecord("known", "", "svc"),
       keychainRecord("known", "", "svc", -25293),
       [](Fixture& f) { f.harness.fakes.keychain.findStatus = -25293; }},
      {"read, password over 511 bytes", 2, keychainRecord("long", "", "svc"),
       keychainRecord("long", std::string(510, 'a'), "svc", 0),
       [&](Fixture& f) { f.harness.fakes.keychain.store.addGenericPassword("svc", "long", longPassword); }},
      {"read, short payload", 2, Bytes{'k', 'n', 'o', 'w', 'n'}, keychainRecord("known", "", "", -25300)},
      {"read without payload", 2, std::nullopt, std::nullopt, nullptr, lookups(0)},
      {"write, new item", 3, keychainRecord("new", "pw1", "svc"), keychainRecord("new", "pw1", "svc", 0),
       nullptr, storedAs("new", "pw1")},
      {"write, existing item", 3, keychainRecord("known", "pw2", "svc"),
       keychainRecord("known", "pw2", "svc", 0), nullptr, storedAs("known", "pw2")},
      {"write, empty password for an existing item", 3, keychainRecord("known", "", "svc"),
       keychainRecord("known", "", "svc", 1), nullptr, storedAs("known", "secret")},
      {"write, empty password for a new item", 3, keychainRecord("new", "", "svc"),
       keychainRecord("new", "", "svc", 0), nullptr, storedAs("new", "")},
      {"write, empty service", 3, keychainRecord("new", "pw", ""), keychainRecord("new", "pw", "", 1)},
      {"write, keychain refuses", 3, keychainRecord("new", "pw", "svc"), keychainRecord("new", "pw", "svc", 1),
       [](Fixture& f) { f.harness.fakes.keychain.addStatus = -61; }, storedAs("new", std::nullopt)},
      {"write without payload", 3, std::nullopt, std::nullopt, nullptr, storedAs("new", std::nullopt)},
      {"active: the dialog", 4, std::nullopt, Bytes{1}},
      {"active: another application", 4, std::nullopt, Bytes{0},
       [](Fixture& f) { f.harness.fakes.workspace.activePid = 99; }},
      {"active: the user interface", 4, std::nullopt, Bytes{1},
       [](Fixture& f) {
         f.harness.fakes.workspace.activePid = 1234;
         f.panel->m_nProcessIdOfUi = 1234;
       }},
      {"active: none", 4, std::nullopt, Bytes{0},
       [](Fixture& f) { f.harness.fakes.workspace.activePid.reset(); }},
      {"active: workspace fails", 4, std::nullopt, Bytes{0},
       [](Fixture& f) { f.harness.fakes.workspace.raise = true; }},
      {"window level", 5, std::nullopt, Bytes{3, 0, 0, 0, 0, 0, 0, 0}},
      {"window level, negative", 5, std::nullopt, Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
       [](Fixture& f) { f.panel->m_nPdeWindowLevel = -2; }},
      {"ui process id", 6, Bytes{0xD2, 0x04, 0x00, 0x00}, std::nullopt, nullptr,
       [](Fixture& f) { EXPECT_EQ(f.panel->m_nProcessIdOfUi, 1234); }},
      {"ui process id of 8 bytes", 6, Bytes{0xD2, 0x04, 0, 0, 0, 0, 0, 0}, std::nullopt, nullptr,
       [](Fixture& f) { EXPECT_EQ(f.panel->m_nProcessIdOfUi, 0); }},
      {"raise request", 0, Bytes(8, 1), std::nullopt},
      {"none", 7, std::nullopt, std::nullopt},
      {"unknown type", 99, Bytes{1}, std::nullopt},
      {"negative type", -1, std::nullopt, std::nullopt},
  };
  // An eight-byte process id is ignored, leaving 0, and an unknown type, a negative type, the
  // raise type and type 7 write nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture f;
    if (c.setup) c.setup(f);
    f.send(c.type, c.payload);
    const Bytes written = drain(f.pipe.readEnd);
    // Cases with no answer expect the pipe to stay empty.
    const Bytes expected = c.answer ? frameOf(c.type, *c.answer) : Bytes{};
    // Compared whole but never printed: the answers carry passwords.
    EXPECT_TRUE(written == expected) << written.size() << " bytes written, " << expected.size() << " expected";
    if (c.check) c.check(f);
  }
}

TEST(PanelPipeRequestsTest, UnknownItemAnswerBytes) {
  Fixture f;
  f.send(2, keychainRecord("acct", "", "svc"));
  const Bytes written = drain(f.pipe.readEnd);
  // 15 magic bytes, 8 header bytes and the 1540-byte record.
  ASSERT_EQ(written.size(), 15u + 8u + 1540u);
  const std::uint8_t* payload = written.data() + 23;
  // The status field holds the unknown-item status, low byte first.
  EXPECT_EQ(Bytes(payload + 1536, payload + 1540), (Bytes{0x2C, 0x9D, 0xFF, 0xFF}));
  EXPECT_STREQ(reinterpret_cast<const char*>(payload), "acct");
  EXPECT_STREQ(reinterpret_cast<const char*>(payload + 1024), "svc");
}

TEST(PanelPipeRequestsTest, RecordsAreStoredAndNothingIsAnswered) {
  Fixture f;
  // What the panel makes of a 100-byte record, seen on a second panel.
  Fixture twin;
  twin.panel->setCoreData(Bytes(100, 7));
  // Flipping the last record byte first means that a type 1 request which did nothing would leave
  // the two records different.
  f.panel->coreData.bytes()[kRecordSize - 1] ^= 0x01;
  f.send(1, Bytes(100, 7));
  EXPECT_EQ(std::memcmp(f.panel->getCoreData().bytes(), twin.panel->getCoreData().bytes(), kRecordSize), 0);
  EXPECT_TRUE(drain(f.pipe.readEnd).empty());

  const PdCoreData before = f.panel->getCoreData();
  // A record request without payload leaves the record as it was, rather than treating the missing
  // payload as an empty record.
  f.send(1, std::nullopt);
  EXPECT_EQ(std::memcmp(f.panel->getCoreData().bytes(), before.bytes(), kRecordSize), 0);
}

TEST(PanelPipeRequestsTest, WithoutAChannelRequestsAreHandledButNotAnswered) {
  Fixture f;
  // Without a channel, keychain writes still happen, but no answer can be sent.
  f.panel->pipeCommunication.reset();
  f.send(3, keychainRecord("new", "pw", "svc"));
  f.send(4, std::nullopt);
  f.send(5, std::nullopt);
  EXPECT_TRUE(f.harness.fakes.keychain.stored("svc", "new") == std::string("pw"));
  EXPECT_TRUE(drain(f.pipe.readEnd).empty());
}

}  // namespace
}  // namespace trovix::testing
