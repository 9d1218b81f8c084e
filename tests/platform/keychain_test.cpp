/*
 * Tests MemoryKeychain's add, find and modify by service and account, and FakeKeychain's forced
 * statuses and call counts. The found helper wraps findGenericPassword: on success it copies the
 * returned bytes into a string and frees them with freeContent, which must null the data pointer.
 * On failure it returns an empty string and leaves the status for the caller to check.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/keychain.h"
#include "tests/platform_fakes/fakes.h"

namespace trovix::platform {
namespace {

std::string found(Keychain& keychain, std::string_view service, std::string_view account,
                  KeychainStatus& status, KeychainItemRef* item = nullptr) {
  KeychainPasswordData data;
  status = keychain.findGenericPassword(service, account, &data, item);
  std::string text;
  if (status == kKeychainSuccess) {
    // Copies by length, so an empty stored password gives an empty string together with a success
    // status, as checked for acct2.
    text.assign(reinterpret_cast<const char*>(data.bytes), data.length);
    keychain.freeContent(data);
    EXPECT_EQ(data.bytes, nullptr);
  }
  return text;
}

TEST(MemoryKeychainTest, AddFindModifyByServiceAndAccount) {
  MemoryKeychain keychain;
  KeychainStatus status = 0;
  EXPECT_EQ(found(keychain, "svc", "acct", status), "");
  EXPECT_EQ(status, kKeychainItemNotFound);

  EXPECT_EQ(keychain.addGenericPassword("svc", "acct", "secret"), kKeychainSuccess);
  // A second add for the same service and account fails and keeps the first password.
  EXPECT_EQ(keychain.addGenericPassword("svc", "acct", "other"), kKeychainDuplicateItem);
  EXPECT_EQ(keychain.addGenericPassword("svc", "acct2", ""), kKeychainSuccess);

  KeychainItemRef item = 0;
  EXPECT_EQ(found(keychain, "svc", "acct", status, &item), "secret");
  EXPECT_EQ(status, kKeychainSuccess);
  EXPECT_NE(item, 0u);
  EXPECT_EQ(keychain.modifyPassword(item, "changed"), kKeychainSuccess);
  // The item ref from the find is released once it has been used for the modify.
  keychain.release(item);
  EXPECT_EQ(found(keychain, "svc", "acct", status), "changed");
  EXPECT_EQ(found(keychain, "svc", "acct2", status), "");
  EXPECT_EQ(status, kKeychainSuccess);
  // An item ref that was never handed out is rejected.
  EXPECT_EQ(keychain.modifyPassword(999, "x"), kKeychainInvalidItemRef);
  // Service and account are not interchangeable.
  found(keychain, "acct", "svc", status);
  EXPECT_EQ(status, kKeychainItemNotFound);
}

TEST(FakeKeychainTest, ForcedStatusesLeaveTheStoreAlone) {
  fakes::FakeKeychain keychain;
  keychain.addStatus = -25308;
  // The forced status is returned and nothing is stored.
  EXPECT_EQ(keychain.addGenericPassword("s", "a", "p"), -25308);
  EXPECT_EQ(keychain.stored("s", "a"), std::nullopt);
  keychain.addStatus.reset();
  ASSERT_EQ(keychain.addGenericPassword("s", "a", "p"), kKeychainSuccess);

  keychain.findStatus = -25293;
  KeychainStatus status = 0;
  found(keychain, "s", "a", status);
  EXPECT_EQ(status, -25293);
  keychain.findStatus.reset();
  // Success with no data leaves bytes null, so a success status does not guarantee a buffer.
  keychain.findGivesNoData = true;
  KeychainPasswordData data;
  EXPECT_EQ(keychain.findGenericPassword("s", "a", &data, nullptr), kKeychainSuccess);
  EXPECT_EQ(data.bytes, nullptr);
  // The counts include the calls made while a status was forced.
  EXPECT_EQ(keychain.findCalls, 2);
  EXPECT_EQ(keychain.addCalls, 2);
}

}  // namespace
}  // namespace trovix::platform
