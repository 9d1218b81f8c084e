/*
 * Tests the keychain helpers against FakeKeychain, which keeps stored items, counts each kind of
 * call (find, add, modify, release) and the items it hands out, and can be forced to return given
 * statuses. Each check looks at both the result and the call counts, so a refusal is shown to
 * happen before any keychain call, and every looked-up item is shown to be released, including on
 * failure paths.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "dialogext/keychain_access.h"
#include "tests/platform_fakes/fakes.h"

namespace trovix {
namespace {

using platform::fakes::FakeKeychain;

TEST(KeychainAccessTest, FindLeavesThePasswordUnlessItFoundOne) {
  // Inputs are the forced find status, whether the find yields no data, and the forced free
  // status; the expected values are the status, the password after the call, and the number of
  // lookups.
  struct Case {
    const char* name;
    const char* service;
    const char* account;
    std::optional<std::int32_t> forcedFind;
    bool noData;
    std::optional<std::int32_t> forcedFree;
    std::int32_t status;
    const char* password;  // after the call; it was "before"
    int lookups;
  };
  const Case cases[] = {
      {"empty service", "", "acct", std::nullopt, false, std::nullopt, -25300, "before", 0},
      {"empty account", "svc", "", std::nullopt, false, std::nullopt, -25300, "before", 0},
      {"unknown item", "svc", "other", std::nullopt, false, std::nullopt, -25300, "before", 1},
      {"keychain failure", "svc", "acct", -25293, false, std::nullopt, -25293, "before", 1},
      {"found without data", "svc", "acct", std::nullopt, true, std::nullopt, 0, "before", 1},
      {"found", "svc", "acct", std::nullopt, false, std::nullopt, 0, "stored", 1},
      {"found, freeing fails", "svc", "acct", std::nullopt, false, -4, -4, "stored", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FakeKeychain keychain;
    // Each case starts from a fresh fake holding one item, so the counts of one case never reach
    // the next.
    ASSERT_EQ(keychain.store.addGenericPassword("svc", "acct", "stored"), 0);
    keychain.findStatus = c.forcedFind;
    keychain.findGivesNoData = c.noData;
    keychain.freeStatus = c.forcedFree;
    std::string password = "before";
    // The password is written only when the find yields data, and a failing free still returns its
    // status after the password has been written.
    EXPECT_EQ(keychainFindPassword(keychain, c.service, c.account, password, nullptr), c.status);
    EXPECT_TRUE(password == c.password);
    EXPECT_EQ(keychain.findCalls, c.lookups);
  }
}

TEST(KeychainAccessTest, StoreAddsOrUpdatesAndReleasesWhatItLookedUp) {
  FakeKeychain keychain;
  // Null or empty arguments are refused, and the count check below shows that no find or add was
  // made.
  EXPECT_FALSE(keychainStorePassword(keychain, "svc", nullptr, "pw"));
  EXPECT_FALSE(keychainStorePassword(keychain, "svc", "acct", nullptr));
  EXPECT_FALSE(keychainStorePassword(keychain, "svc", "", "pw"));
  EXPECT_FALSE(keychainStorePassword(keychain, "", "acct", "pw"));
  EXPECT_EQ(keychain.findCalls + keychain.addCalls, 0);

  EXPECT_TRUE(keychainStorePassword(keychain, "svc", "acct", "first"));
  // The second store finds the existing item and modifies it, which is the single modify call
  // counted.
  EXPECT_TRUE(keychainStorePassword(keychain, "svc", "acct", "second"));
  EXPECT_TRUE(keychain.stored("svc", "acct") == "second");
  EXPECT_EQ(keychain.modifyCalls, 1);
  // An empty password never replaces one, but is stored for a new item.
  EXPECT_FALSE(keychainStorePassword(keychain, "svc", "acct", ""));
  EXPECT_TRUE(keychain.stored("svc", "acct") == "second");
  EXPECT_TRUE(keychainStorePassword(keychain, "svc", "new", ""));
  EXPECT_TRUE(keychain.stored("svc", "new") == "");
  // Each item a lookup handed out has been released.
  EXPECT_EQ(keychain.releaseCalls, keychain.itemsHandedOut);

  keychain.modifyStatus = -25308;
  EXPECT_FALSE(keychainStorePassword(keychain, "svc", "acct", "third"));
  keychain.addStatus = -61;
  EXPECT_FALSE(keychainStorePassword(keychain, "svc", "another", "pw"));
  // A look-up whose freeing failed still hands out its item: released too.
  keychain.modifyStatus.reset();
  // The item exists, but the forced free status makes the store fail; the release count still
  // matches.
  keychain.freeStatus = -4;
  EXPECT_FALSE(keychainStorePassword(keychain, "svc", "acct", "fourth"));
  EXPECT_EQ(keychain.releaseCalls, keychain.itemsHandedOut);
}

TEST(KeychainAccessTest, UpdateAndAddRefuseWhatTheyCannotStore) {
  FakeKeychain keychain;
  // A zero item is refused before any modify call.
  EXPECT_FALSE(keychainUpdatePassword(keychain, 0, "pw"));
  EXPECT_FALSE(keychainAddPassword(keychain, "", "acct", "pw"));
  EXPECT_FALSE(keychainAddPassword(keychain, "svc", "", "pw"));
  EXPECT_EQ(keychain.addCalls + keychain.modifyCalls, 0);
  EXPECT_EQ(stringOrEmpty(nullptr), "");
  EXPECT_EQ(stringOrEmpty("text"), "text");
}

}  // namespace
}  // namespace trovix
