/*
 * Implements the in-memory keychain: items sit in a map from increasing references to their
 * service, account and password bytes. A lookup copies the password into a new array that the
 * caller must give back to freeContent, which zeroes it before deleting it. Replaced passwords and
 * those left when the store is destroyed are zeroed with explicit_bzero, which, unlike a plain
 * memset, is not dropped as a dead store.
 */
#include "platform/keychain.h"

#include <string.h>

#include <algorithm>
#include <new>

namespace trovix::platform {

namespace {

void wipe(std::vector<std::uint8_t>& bytes) {
  if (!bytes.empty()) ::explicit_bzero(bytes.data(), bytes.size());
  bytes.clear();
}

}  // namespace

MemoryKeychain::~MemoryKeychain() {
  for (auto& [ref, item] : items_) wipe(item.password);
}

KeychainStatus MemoryKeychain::findGenericPassword(std::string_view service,
                                                   std::string_view account,
                                                   KeychainPasswordData* password,
                                                   KeychainItemRef* item) {
  // A linear scan that returns the first match; addGenericPassword refuses duplicates, so at most
  // one item matches.
  for (const auto& [ref, stored] : items_) {
    if (stored.service != service || stored.account != account) continue;
    if (password != nullptr) {
      password->length = static_cast<std::uint32_t>(stored.password.size());
      // The nothrow form returns null instead of throwing, so running out of memory becomes status
      // -108 with length 0, and the item reference is left unset.
      password->bytes = new (std::nothrow) std::uint8_t[stored.password.size() + 1];
      if (password->bytes == nullptr) {
        password->length = 0;
        return kKeychainAllocationFailed;
      }
      std::copy(stored.password.begin(), stored.password.end(), password->bytes);
    }
    if (item != nullptr) *item = ref;
    return kKeychainSuccess;
  }
  return kKeychainItemNotFound;
}

KeychainStatus MemoryKeychain::freeContent(KeychainPasswordData& password) {
  if (password.bytes != nullptr) {
    ::explicit_bzero(password.bytes, password.length);
    delete[] password.bytes;
  }
  // Resets the record to null and 0, so calling freeContent a second time on the same record does
  // nothing.
  password = {};
  return kKeychainSuccess;
}

KeychainStatus MemoryKeychain::addGenericPassword(std::string_view service,
                                                  std::string_view account,
                                                  std::string_view password) {
  for (const auto& [ref, stored] : items_) {
    if (stored.service == service && stored.account == account) return kKeychainDuplicateItem;
  }
  Item item{std::string(service), std::string(account), {}};
  item.password.assign(password.begin(), password.end());
  // References start at 1 and only grow, so 0 never names an item.
  items_.emplace(nextRef_++, std::move(item));
  return kKeychainSuccess;
}

KeychainStatus MemoryKeychain::modifyPassword(KeychainItemRef item, std::string_view password) {
  auto it = items_.find(item);
  if (it == items_.end()) return kKeychainInvalidItemRef;
  // The copy is made before the old password is wiped, so if this allocation throws, the stored
  // password stays intact.
  std::vector<std::uint8_t> replacement(password.begin(), password.end());
  wipe(it->second.password);
  it->second.password.swap(replacement);
  return kKeychainSuccess;
}

}  // namespace trovix::platform
