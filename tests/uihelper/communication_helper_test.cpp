/*
 * Checks CommunicationHelper, which answers a service's calls from environment values it read at
 * start and relays other calls to a dialog as typed pipe messages, replying from the dialog's
 * answers. Each test builds a HelperRig, whose helper thread runs the communication loop. ask
 * turns a reply callback into a promise and gives up after three seconds, so a reply that never
 * comes shows up as nullopt instead of hanging. Keychain requests travel as KeychainExchangeRecord
 * payloads, and a request waits while another is still in flight. uiClosed or the service's end
 * stops the loop.
 */
#include "uihelper/communication_helper.h"

#include <gtest/gtest.h>

#include <climits>

#include "helper_rig.h"

namespace trovix::testing {
namespace {

// The user name holds a non-ASCII character, so the text must pass through byte for byte.
const std::map<std::string, std::string> kEnv = {
    {kEnvConnection, "TARVOPDE77123"}, {kEnvCoreData, "0A0B"},  {kEnvPlatformData, "FF00"},
    {kEnvPrinterId, "printer-1"},      {kEnvUserName, "Zoë"},   {kEnvWindowLevel, "8"},
};

// A copy of kEnv with one name removed, to test how the helper handles that value being missing.
std::map<std::string, std::string> without(const std::string& name) {
  auto env = kEnv;
  env.erase(name);
  return env;
}

// Builds a dialog answer: a record with a fixed account and service, the given password and
// status, returned as its raw bytes.
Bytes keychainAnswer(const char* password, std::int32_t status) {
  KeychainExchangeRecord record{};
  KeychainExchangeRecord::setText(record.account, "acct");
  KeychainExchangeRecord::setText(record.password, password);
  KeychainExchangeRecord::setText(record.service, "svc");
  record.setStatus(status);
  return Bytes(record.bytes().begin(), record.bytes().end());
}

// Encodes a level as 8 little-endian two's-complement bytes; level(-1) gives eight 0xFF bytes.
Bytes level(std::int64_t value) {
  Bytes out;
  for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)));
  return out;
}

// Calls the helper as the service does and waits for the reply.
template <typename T, typename Call>
std::optional<T> ask(Call call) {
  // The promise is shared with the callback, so a reply that comes after the wait has given up
  // still finds a live promise to set.
  auto result = std::make_shared<std::promise<T>>();
  auto future = result->get_future();
  call([result](T value) { result->set_value(std::move(value)); });
  // On timeout the result is nullopt, and the EXPECT_EQ that compares it then fails at once.
  if (future.wait_for(3s) != std::future_status::ready) return std::nullopt;
  return future.get();
}

std::optional<std::pair<std::string, std::int32_t>> readPassword(platform::XpcServerProxy& service,
                                                                 const char* account) {
  return ask<std::pair<std::string, std::int32_t>>([&](auto done) {
    // Packs the two reply arguments into one pair, so ask can treat the keychain reply like any
    // single value.
    service.getKeyChainPasswordWithReply(account, "svc", [done](const std::string& p, std::int32_t s) {
      done(std::make_pair(p, s));
    });
  });
}

// A leading decimal is parsed: leading spaces are skipped and an optional sign is read, digits are
// taken up to the first other character, and the result saturates at the int64 limits. Null,
// empty, a non-digit start and "0x10" (which stops at the 'x' after 0) all give 0.
TEST(WindowLevelText, IsALeadingSaturatedDecimal) {
  const struct {
    const char* text;
    std::int64_t level;
  } cases[] = {
      {nullptr, 0},        {"", 0},       {"8", 8},        {"  -12abc", -12},  {"+7 3", 7},
      {"x5", 0},           {"0x10", 0},   {"99999999999999999999", LLONG_MAX},
      {"-99999999999999999999", LLONG_MIN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text ? c.text : "(null)");
    EXPECT_EQ(parseWindowLevel(c.text), c.level);
  }
}

TEST(CommunicationHelper, AnswersTheServiceFromItsEnvironment) {
  struct Case {
    const char* name;
    std::map<std::string, std::string> env;
    std::string printer;
    std::int64_t level;
  };
  // A missing printer id replies with empty text, and a missing window level replies with 0.
  const Case cases[] = {
      {"all set", kEnv, "printer-1", 8},
      {"no printer id", without(kEnvPrinterId), "", 8},
      {"no window level", without(kEnvWindowLevel), "printer-1", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HelperRig rig(c.env);
    auto& service = *rig.service;
    using Text = std::string;
    // Asked twice: a missing text stays the empty text.
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(ask<Text>([&](auto r) { service.getPrinterIdWithReply(r); }), c.printer);
    }
    EXPECT_EQ(ask<Text>([&](auto r) { service.getUserNameWithReply(r); }), "Zoë");
    EXPECT_EQ(ask<Text>([&](auto r) { service.getCoreDataWithReply(r); }), "0A0B");
    EXPECT_EQ(ask<Text>([&](auto r) { service.getPlatformDataWithReply(r); }), "FF00");
    EXPECT_EQ(ask<std::int64_t>([&](auto r) { service.getPdeWindowLevelWithReply(r); }), c.level);
  }
}

TEST(CommunicationHelper, RaiseRequestsReachTheService) {
  HelperRig rig(kEnv);
  const struct {
    Bytes payload;
    std::int64_t raised;
  } cases[] = {{level(25), 25}, {{}, kNormalLevel}, {Bytes{1, 2, 3, 4}, kNormalLevel}, {level(-1), -1}};
  for (const auto& c : cases) rig.send(kPipeRaiseUi, c.payload);
  // Waits until the service has seen all four raises, since they arrive on another thread.
  ASSERT_TRUE(rig.client.watch.waitFor([&] { return rig.client.raises.size() == 4; }));
  EXPECT_EQ(rig.client.raises, (std::vector<std::int64_t>{25, kNormalLevel, kNormalLevel, -1}));
}

TEST(CommunicationHelper, RelaysRecordsAndTheProcessIdWithoutWaiting) {
  HelperRig rig(kEnv);
  const Bytes record(100, 0x5A);
  // The null calls must send nothing, so only the record and the process id reach the dialog.
  rig.service->setCoreData(nullptr);
  rig.service->setCoreData(&record);
  const std::int64_t pid = 0x100000005;  // cut to an i32
  rig.service->setUiPid(nullptr);
  rig.service->setUiPid(&pid);
  // After the two expected messages, the sleep gives any extra message from the null calls time to
  // arrive.
  ASSERT_TRUE(rig.dialog.waitFor(2));
  std::this_thread::sleep_for(100ms);
  // 0x100000005 keeps its low 32 bits, 5, written little-endian as 5 0 0 0.
  EXPECT_EQ(rig.received(), (std::vector<Received>{{kPipeCoreData, record}, {kPipeUiProcessId, Bytes{5, 0, 0, 0}}}));
}

TEST(CommunicationHelper, RequestsReplyFromTheDialogsAnswer) {
  struct Case {
    const char* name;
    std::int32_t type;
    Bytes answer;
    std::string expected;  // the reply, printed
  };
  // An activity answer counts only at exactly one byte. A write succeeds only on a full record
  // with status 0. A read passes on the password and status, and an answer of the wrong length
  // gives an empty password with status 1.
  const Case cases[] = {
      {"active", kPipeIsAppActive, {1}, "1"},
      {"inactive", kPipeIsAppActive, {0}, "0"},
      {"activity of 8 bytes", kPipeIsAppActive, Bytes(8, 1), "0"},
      {"stored", kPipeKeychainWrite, keychainAnswer("", 0), "1"},
      {"not stored", kPipeKeychainWrite, keychainAnswer("", 1), "0"},
      {"write answer too short", kPipeKeychainWrite, {0, 0, 0, 0}, "0"},
      {"read", kPipeKeychainRead, keychainAnswer("s3cr3t", 0), "s3cr3t/0"},
      {"read not found", kPipeKeychainRead, keychainAnswer("", -25300), "/-25300"},
      {"read answer of the wrong length", kPipeKeychainRead, Bytes(1539, 0), "/1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HelperRig rig(kEnv);
    // The answer is registered before the request is made, so the dialog replies as soon as the
    // request arrives.
    rig.answer(c.type, c.answer);
    auto& service = *rig.service;
    std::optional<std::string> reply;
    if (c.type == kPipeIsAppActive) {
      const auto v = ask<std::int8_t>([&](auto r) { service.isAppActiveWithReply(r); });
      if (v) reply = std::to_string(*v);
    } else if (c.type == kPipeKeychainWrite) {
      const auto v = ask<std::int8_t>([&](auto r) { service.setKeyChainPasswordWithReply("acct", "pw", "svc", r); });
      if (v) reply = std::to_string(*v);
    } else {
      const auto v = readPassword(service, "acct");
      if (v) reply = v->first + "/" + std::to_string(v->second);
    }
    EXPECT_EQ(reply, c.expected);
  }
}

TEST(CommunicationHelper, KeychainRequestsCarryBoundedTexts) {
  HelperRig rig(kEnv);
  rig.answer(kPipeKeychainRead, keychainAnswer("", 0));
  rig.answer(kPipeKeychainWrite, keychainAnswer("", 0));
  std::string account;
  // The account is cut to 510 bytes; since each "é" is two bytes, the cut falls between
  // characters.
  for (int i = 0; i < 300; ++i) account += "é";  // 600 bytes
  ASSERT_TRUE(readPassword(*rig.service, account.c_str()));
  // A null account is sent as empty text.
  ASSERT_TRUE(ask<std::int8_t>([&](auto r) { rig.service->setKeyChainPasswordWithReply(nullptr, "pw", "svc", r); }));

  const auto got = rig.received();
  ASSERT_EQ(got.size(), 2u);
  ASSERT_EQ(got[0].type, kPipeKeychainRead);
  const auto read = KeychainExchangeRecord::fromPayload(*got[0].payload);
  EXPECT_EQ(KeychainExchangeRecord::text(read.account), account.substr(0, 510));  // whole characters
  EXPECT_EQ(KeychainExchangeRecord::text(read.password), "");
  EXPECT_EQ(KeychainExchangeRecord::text(read.service), "svc");
  EXPECT_EQ(read.statusValue(), 0);
  const auto write = KeychainExchangeRecord::fromPayload(*got[1].payload);
  EXPECT_EQ(got[1].type, kPipeKeychainWrite);
  EXPECT_EQ(KeychainExchangeRecord::text(write.account), "");
  EXPECT_EQ(KeychainExchangeRecord::text(write.password), "pw");
}

TEST(CommunicationHelper, ARequestWaitsBehindTheOneInFlight) {
  HelperRig rig(kEnv);
  auto& service = *rig.service;
  std::promise<std::int8_t> active;
  std::promise<std::int32_t> status;
  // The activity request goes out first and has no answer yet, so the keychain request behind it
  // must wait.
  service.isAppActiveWithReply([&](std::int8_t v) { active.set_value(v); });
  service.getKeyChainPasswordWithReply("acct", "svc", [&](const std::string&, std::int32_t s) { status.set_value(s); });
  ASSERT_TRUE(rig.dialog.waitFor(1));
  std::this_thread::sleep_for(200ms);
  EXPECT_EQ(rig.received().size(), 1u);  // the keychain request has not been written yet

  // The dialog's activity answer completes the first request and frees the pipe. The keychain
  // request is then written and answered with status 7.
  rig.answer(kPipeKeychainRead, keychainAnswer("", 7));
  rig.send(kPipeIsAppActive, {1});
  auto activeReply = active.get_future();
  auto statusReply = status.get_future();
  ASSERT_EQ(activeReply.wait_for(3s), std::future_status::ready);
  EXPECT_EQ(activeReply.get(), 1);
  ASSERT_EQ(statusReply.wait_for(3s), std::future_status::ready);
  EXPECT_EQ(statusReply.get(), 7);
  EXPECT_EQ(rig.received().size(), 2u);
}

TEST(CommunicationHelper, UiClosedEndsTheLoopWhileARequestWaits) {
  HelperRig rig(kEnv);
  std::promise<std::pair<std::string, std::int32_t>> reply;
  rig.service->getKeyChainPasswordWithReply("acct", "svc", [&](const std::string& p, std::int32_t s) {
    reply.set_value({p, s});
  });
  ASSERT_TRUE(rig.dialog.waitFor(1));
  const auto start = std::chrono::steady_clock::now();
  // uiClosed must end the loop quickly even though a keychain request is still waiting for the
  // dialog.
  rig.service->uiClosed();
  rig.helperThread.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);  // one slice, and some room

  // What the end of the helper does next: the wait ends as for no answer.
  rig.helper.stopWaits();
  auto future = reply.get_future();
  ASSERT_EQ(future.wait_for(2s), std::future_status::ready);
  // The waiting read ends with an empty password and status 1, the same reply as for no answer.
  EXPECT_EQ(future.get(), (std::pair<std::string, std::int32_t>{"", 1}));
  EXPECT_TRUE(rig.helperConnection->waitForCallsToFinish(1s));
}

TEST(CommunicationHelper, WithoutAConnectionTagNothingIsRelayed) {
  // Without the connection tag, the relay calls reply at once with failure values, environment
  // values still answer, and nothing reaches the dialog.
  HelperRig rig(without(kEnvConnection));
  EXPECT_FALSE(rig.helper.hasConnectionTag());
  auto& service = *rig.service;
  EXPECT_EQ(ask<std::int8_t>([&](auto r) { service.isAppActiveWithReply(r); }), 0);
  EXPECT_EQ(ask<std::int8_t>([&](auto r) { service.setKeyChainPasswordWithReply("a", "p", "s", r); }), 0);
  EXPECT_EQ(readPassword(service, "a"), (std::pair<std::string, std::int32_t>{"", 1}));
  const Bytes record(10, 1);
  service.setCoreData(&record);
  EXPECT_EQ(ask<std::string>([&](auto r) { service.getPrinterIdWithReply(r); }), "printer-1");
  EXPECT_TRUE(rig.received().empty());
}

}  // namespace
}  // namespace trovix::testing

namespace trovix::testing {
namespace {

// A uiClosed or the service's end that comes before the loop runs is kept.
TEST(CommunicationHelper, AnEndBeforeTheLoopIsNotLost) {
  // Both ways of ending are tried; each is signalled before the loop starts.
  const std::function<void(CommunicationHelper&)> ends[] = {
      [](CommunicationHelper& h) { h.uiClosed(); },
      [](CommunicationHelper& h) { h.serviceEnded(); },
  };
  for (const auto& end : ends) {
    platform::PollEventLoop loop;
    CommunicationHelper helper(kNormalLevel);
    end(helper);
    const auto start = std::chrono::steady_clock::now();
    // The loop must see the earlier end and return at once instead of waiting.
    helper.runCommunicationLoop(loop);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  }
}

}  // namespace
}  // namespace trovix::testing
