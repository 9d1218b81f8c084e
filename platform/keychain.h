// Generic passwords kept by service and account name, as the user's keychain
// keeps them: statuses instead of errors, password data that the caller
// frees, item references that the caller releases.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace trovix::platform {

using KeychainStatus = std::int32_t;
inline constexpr KeychainStatus kKeychainSuccess = 0;
inline constexpr KeychainStatus kKeychainItemNotFound = -25300;
inline constexpr KeychainStatus kKeychainDuplicateItem = -25299;
inline constexpr KeychainStatus kKeychainInvalidItemRef = -25304;
inline constexpr KeychainStatus kKeychainAllocationFailed = -108;

// Password bytes handed out by a look-up; give them back with freeContent.
struct KeychainPasswordData {
  std::uint8_t* bytes = nullptr;
  std::uint32_t length = 0;
};

// A reference to a stored item; 0 is none. Give it back with release.
using KeychainItemRef = std::uint64_t;

class Keychain {
 public:
  virtual ~Keychain() = default;
  // Looks up the item of (service, account). On success fills `password`
  // (when given) and `item` (when given).
  virtual KeychainStatus findGenericPassword(std::string_view service, std::string_view account,
                                             KeychainPasswordData* password,
                                             KeychainItemRef* item) = 0;
  // Wipes and frees password bytes of a look-up.
  virtual KeychainStatus freeContent(KeychainPasswordData& password) = 0;
  // Adds a new item; another item of the same (service, account) is a
  // failure.
  virtual KeychainStatus addGenericPassword(std::string_view service, std::string_view account,
                                            std::string_view password) = 0;
  // Replaces the password of an item, changing nothing else.
  virtual KeychainStatus modifyPassword(KeychainItemRef item, std::string_view password) = 0;
  virtual void release(KeychainItemRef item) = 0;
};

// The Linux default: a store in the memory of this process only (no system
// keyring, no file). Passwords are wiped when replaced and when the store
// goes. Answers 0, -25300, and -25299 or -25304 for a duplicate item or a
// stale reference.
class MemoryKeychain : public Keychain {
 public:
  MemoryKeychain() = default;
  ~MemoryKeychain() override;
  MemoryKeychain(const MemoryKeychain&) = delete;
  MemoryKeychain& operator=(const MemoryKeychain&) = delete;

  KeychainStatus findGenericPassword(std::string_view service, std::string_view account,
                                     KeychainPasswordData* password, KeychainItemRef* item) override;
  KeychainStatus freeContent(KeychainPasswordData& password) override;
  KeychainStatus addGenericPassword(std::string_view service, std::string_view account,
                                    std::string_view password) override;
  KeychainStatus modifyPassword(KeychainItemRef item, std::string_view password) override;
  void release(KeychainItemRef) override {}

 private:
  struct Item {
    std::string service;
    std::string account;
    std::vector<std::uint8_t> password;
  };
  std::map<KeychainItemRef, Item> items_;
  KeychainItemRef nextRef_ = 1;
};

}  // namespace trovix::platform
