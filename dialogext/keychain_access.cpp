/*
 * Wraps the platform keychain's generic-password calls. keychainStorePassword and
 * keychainAddOrUpdatePassword first look up the (service, account) item through
 * keychainFindPassword, then update the found item or add a new one, and release any item
 * reference the look-up returned. Password copies made along the way are passed to secureWipe
 * before they go out of scope.
 */
#include "dialogext/keychain_access.h"

#include "util/secure_wipe.h"

namespace trovix {

std::string stringOrEmpty(const char* text) { return text == nullptr ? std::string() : std::string(text); }

std::int32_t keychainFindPassword(platform::Keychain& keychain, const std::string& service,
                                  const std::string& account, std::string& password,
                                  platform::KeychainItemRef* item) {
  if (service.empty() || account.empty()) return platform::kKeychainItemNotFound;
  platform::KeychainPasswordData data;
  const platform::KeychainStatus status = keychain.findGenericPassword(service, account, &data, item);
  if (status != platform::kKeychainSuccess) return status;
  if (data.bytes == nullptr) return status;
  // The previous password text is wiped before the stored one is copied in.
  secureWipe(password);
  password.assign(reinterpret_cast<const char*>(data.bytes), data.length);
  // A password that was copied still comes with a failure status if freeing the look-up's data
  // fails, and keychainAddOrUpdatePassword then treats that status as not found.
  return keychain.freeContent(data);
}

bool keychainStorePassword(platform::Keychain& keychain, const std::string& service,
                           const char* account, const char* password) {
  if (account == nullptr || password == nullptr) return false;
  std::string accountText = stringOrEmpty(account);
  // This copy of the password is wiped after use; the caller's buffer is left as it is.
  std::string passwordText = stringOrEmpty(password);
  const bool stored = keychainAddOrUpdatePassword(keychain, service, accountText, passwordText);
  secureWipe(passwordText);
  return stored;
}

bool keychainAddOrUpdatePassword(platform::Keychain& keychain, const std::string& service,
                                 const std::string& account, const std::string& password) {
  if (account.empty()) return false;
  // Looked up into a scratch copy, so the password to store stays as given.
  std::string scratch = password;
  platform::KeychainItemRef item = 0;
  const std::int32_t status = keychainFindPassword(keychain, service, account, scratch, &item);
  secureWipe(scratch);
  bool stored;
  // Any status other than success leads to an add, including the not-found answer for an empty
  // service. keychainAddPassword then refuses the empty service.
  if (status != platform::kKeychainSuccess) {
    stored = keychainAddPassword(keychain, service, account, password);
  } else {
    stored = keychainUpdatePassword(keychain, item, password);
  }
  // Also an item whose look-up failed only in freeing its data.
  if (item != 0) keychain.release(item);
  return stored;
}

bool keychainUpdatePassword(platform::Keychain& keychain, platform::KeychainItemRef item,
                            const std::string& password) {
  if (item == 0 || password.empty()) return false;
  return keychain.modifyPassword(item, password) == platform::kKeychainSuccess;
}

bool keychainAddPassword(platform::Keychain& keychain, const std::string& service,
                         const std::string& account, const std::string& password) {
  if (service.empty() || account.empty()) return false;
  return keychain.addGenericPassword(service, account, password) == platform::kKeychainSuccess;
}

}  // namespace trovix
