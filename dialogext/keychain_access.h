// Generic passwords of the user's keychain, by service and account name, for
// the settings user interface's keychain requests.
#pragma once

#include <cstdint>
#include <string>

#include "platform/keychain.h"

namespace trovix {

// A copy of the C string; the empty text for null.
std::string stringOrEmpty(const char* text);

// Looks up the password of (service, account). -25300 for an empty service
// or account, without a look-up. On a failure the password keeps its value;
// a look-up that gives no password data leaves it too and answers 0.
// Otherwise the password becomes the stored one and the result is the
// status of freeing the look-up's data. `item`, when given, receives the
// item's reference on success, for the caller to release.
std::int32_t keychainFindPassword(platform::Keychain& keychain, const std::string& service,
                                  const std::string& account, std::string& password,
                                  platform::KeychainItemRef* item);

// False for a null account or password; otherwise keychainAddOrUpdatePassword.
bool keychainStorePassword(platform::Keychain& keychain, const std::string& service,
                           const char* account, const char* password);

// Replaces the password of an existing item, or adds a new item. False for
// an empty account.
bool keychainAddOrUpdatePassword(platform::Keychain& keychain, const std::string& service,
                                 const std::string& account, const std::string& password);

// False without an item or for an empty password.
bool keychainUpdatePassword(platform::Keychain& keychain, platform::KeychainItemRef item,
                            const std::string& password);

// False for an empty service or account; an empty password is stored as such.
bool keychainAddPassword(platform::Keychain& keychain, const std::string& service,
                         const std::string& account, const std::string& password);

}  // namespace trovix
