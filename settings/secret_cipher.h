// Encipherment of the secret texts that the job ticket carries (secure-print
// passwords, authentication and account secrets, PDF password, relay-server
// values). Each secret is enciphered with AES-256-CBC under a key and an
// initialisation vector derived by SHA-256 from the ticket key material of
// the driver configuration, and written as upper-case hex. Only the printer
// deciphers. Nothing here logs or returns the key, the digests or the text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "settings/driver_config.h"

namespace trovix {

inline constexpr std::size_t kSha256Size = 32;
inline constexpr std::size_t kAesKeySize = 32;
inline constexpr std::size_t kAesBlockSize = 16;

enum class AesMode { CbcEncrypt };

// One-shot SHA-256 of `length` bytes into `digest` (32 bytes).
[[nodiscard]] bool sha256(const std::uint8_t* data, std::uint32_t length, std::uint8_t* digest);

// AES-256 of `length` bytes (a whole number of 16-byte blocks) from `in` to
// `out`, with a 32-byte key and a 16-byte initialisation vector; no padding is
// added. False for a length that is not a multiple of 16 or a library fault.
[[nodiscard]] bool aes256Crypt(const std::uint8_t* in, std::uint64_t length, std::uint8_t* out,
                               const std::uint8_t* key, const std::uint8_t* iv, AesMode mode);

// The hex ciphertext of `text` (its bytes, without a terminator): the text is
// followed by N = 16 - (L mod 16) bytes of value N - 1, enciphered and written
// as 2 x (L + N) upper-case hex digits. Uses the configured key material.
// Equal texts give equal output. "" only on a library fault.
[[nodiscard]] std::string encryptTicketSecret(std::string_view text);
// Same with explicit key material.
[[nodiscard]] std::string encryptTicketSecret(std::string_view text, const TicketKeyMaterial& material);

}  // namespace trovix
