/*
 * Encrypts a text for the job ticket with AES-256-CBC and returns it as hex. SHA-256 of the first
 * half of the key material is the key, and SHA-256 of the second half is the IV. The text is
 * padded to whole blocks here, because aes256Crypt runs with padding turned off and only encrypts.
 */
#include "settings/secret_cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "util/conversions.h"

namespace trovix {

namespace {

struct CipherContextFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

// Wipes a secret buffer when it leaves scope.
template <std::size_t N>
struct WipedBytes {
  std::uint8_t data[N] = {};
  ~WipedBytes() { OPENSSL_cleanse(data, N); }
};

}  // namespace

bool sha256(const std::uint8_t* data, std::uint32_t length, std::uint8_t* digest) {
  if (digest == nullptr || (data == nullptr && length != 0)) return false;
  // SHA256 gets a valid pointer even for empty input whose data pointer is null.
  static const std::uint8_t kEmpty = 0;
  return SHA256(data != nullptr ? data : &kEmpty, length, digest) != nullptr;
}

bool aes256Crypt(const std::uint8_t* in, std::uint64_t length, std::uint8_t* out, const std::uint8_t* key,
                 const std::uint8_t* iv, AesMode mode) {
  if (mode != AesMode::CbcEncrypt) return false;
  if (in == nullptr || out == nullptr || key == nullptr || iv == nullptr) return false;
  // The length must be whole blocks only, and no more than fits the int length that
  // EVP_EncryptUpdate takes.
  if (length == 0 || length % kAesBlockSize != 0 || length > static_cast<std::uint64_t>(INT32_MAX)) {
    return false;
  }
  std::unique_ptr<EVP_CIPHER_CTX, CipherContextFree> ctx(EVP_CIPHER_CTX_new());
  if (!ctx) return false;
  if (EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key, iv) != 1) return false;
  if (EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1) return false;  // the caller pads
  int produced = 0;
  if (EVP_EncryptUpdate(ctx.get(), out, &produced, in, static_cast<int>(length)) != 1) return false;
  int tail = 0;
  if (EVP_EncryptFinal_ex(ctx.get(), out + produced, &tail) != 1) return false;
  // With padding off, Final adds nothing, so the output must match the input length exactly.
  return static_cast<std::uint64_t>(produced) + static_cast<std::uint64_t>(tail) == length;
}

std::string encryptTicketSecret(std::string_view text) {
  return encryptTicketSecret(text, driverConfig().ticketKeyMaterial);
}

std::string encryptTicketSecret(std::string_view text, const TicketKeyMaterial& material) {
  constexpr std::size_t kHalf = kTicketKeyMaterialSize / 2;
  WipedBytes<kSha256Size> key;
  WipedBytes<kSha256Size> ivDigest;
  // A SHA-256 digest is 32 bytes: the whole key for AES-256, while CBC reads only its first 16
  // bytes as the IV.
  if (!sha256(material.data(), kHalf, key.data) || !sha256(material.data() + kHalf, kHalf, ivDigest.data)) {
    return {};
  }

  // The padding bytes hold N - 1, not N: the printer strips them that way.
  const std::size_t pad = kAesBlockSize - text.size() % kAesBlockSize;
  // There is always at least one pad byte: a 5-byte text gets 11 bytes of value 10, and a 16-byte
  // text gets a full block of value 15.
  const std::size_t total = text.size() + pad;
  std::vector<std::uint8_t> plain(total, static_cast<std::uint8_t>(pad - 1));
  std::copy(text.begin(), text.end(), plain.begin());
  std::vector<std::uint8_t> cipher(total);

  const bool ok = aes256Crypt(plain.data(), total, cipher.data(), key.data, ivDigest.data, AesMode::CbcEncrypt);
  // The padded plaintext is wiped whether or not encryption succeeded.
  OPENSSL_cleanse(plain.data(), plain.size());
  if (!ok) return {};
  return toHexString(cipher.data(), cipher.size());
}

}  // namespace trovix
