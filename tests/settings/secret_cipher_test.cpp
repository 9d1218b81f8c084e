/*
 * Checks encryptTicketSecret against an independent OpenSSL EVP decipher. The text is padded up to
 * whole 16-byte blocks, each pad byte equal to the pad length minus one. It is encrypted with
 * AES-256-CBC using a key and IV derived by SHA-256 from the key material, and returned as
 * uppercase hex. The one-argument form takes its material from the process configuration, which a
 * configuration file can set.
 */
#include "settings/secret_cipher.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "util/conversions.h"

namespace trovix {
namespace {

// Reads two hex digits at a time; an odd trailing digit is dropped, and a non-hex digit makes
// std::stoi throw.
std::vector<std::uint8_t> fromHex(const std::string& hex) {
  std::vector<std::uint8_t> out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
  }
  return out;
}

// Independent derivation through the EVP digest interface.
std::vector<std::uint8_t> digest(const std::uint8_t* data, std::size_t n) {
  // Sized for the largest digest, then cut to the real length, 32 for SHA-256.
  std::vector<std::uint8_t> out(EVP_MAX_MD_SIZE);
  unsigned int len = 0;
  EXPECT_EQ(EVP_Digest(data, n, out.data(), &len, EVP_sha256(), nullptr), 1);
  out.resize(len);
  return out;
}

// Deciphers with AES-256-CBC, no padding removed, as the ticket's reader
// would before stripping the padding.
std::vector<std::uint8_t> decipher(const std::vector<std::uint8_t>& cipher, const TicketKeyMaterial& material) {
  const std::vector<std::uint8_t> key = digest(material.data(), 10);
  // The IV comes from the next 10 material bytes; the cipher reads only the first 16 bytes of that
  // 32-byte digest.
  const std::vector<std::uint8_t> iv = digest(material.data() + 10, 10);
  std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> ctx(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  // EVP_DecryptUpdate may write up to one block more than its input, hence the extra 16 bytes.
  std::vector<std::uint8_t> plain(cipher.size() + 16);
  int n = 0;
  int tail = 0;
  EXPECT_EQ(EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()), 1);
  // Padding removal is turned off so the pad bytes stay in the output and can be compared.
  EXPECT_EQ(EVP_CIPHER_CTX_set_padding(ctx.get(), 0), 1);
  EXPECT_EQ(EVP_DecryptUpdate(ctx.get(), plain.data(), &n, cipher.data(), static_cast<int>(cipher.size())), 1);
  EXPECT_EQ(EVP_DecryptFinal_ex(ctx.get(), plain.data() + n, &tail), 1);
  plain.resize(static_cast<std::size_t>(n + tail));
  return plain;
}

TicketKeyMaterial testMaterial() {
  TicketKeyMaterial m{};
  for (std::size_t i = 0; i < m.size(); ++i) m[i] = static_cast<std::uint8_t>(0xA0 + i * 3);
  return m;
}

TEST(SecretCipherTest, DeciphersToTextAndPadding) {
  struct Case {
    std::size_t length;
    std::size_t pad;
    std::uint8_t padByte;
  };
  // For length 5 the pad is 11 bytes of 0x0A; for 15, one byte of 0x00; lengths 0 and 16 get a
  // whole extra block of 0x0F.
  const Case kCases[] = {{0, 16, 0x0F}, {15, 1, 0x00}, {16, 16, 0x0F}, {17, 15, 0x0E}, {5, 11, 0x0A}};
  const TicketKeyMaterial material = testMaterial();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.length);
    std::string text;
    for (std::size_t i = 0; i < c.length; ++i) text.push_back(static_cast<char>('a' + i % 26));
    const std::string hex = encryptTicketSecret(text, material);
    // Two hex digits per byte of ciphertext.
    ASSERT_EQ(hex.size(), 2 * (c.length + c.pad));
    EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);

    std::vector<std::uint8_t> expect(text.begin(), text.end());
    expect.insert(expect.end(), c.pad, c.padByte);
    EXPECT_TRUE(decipher(fromHex(hex), material) == expect);
    EXPECT_EQ(encryptTicketSecret(text, material), hex);  // deterministic
  }
}

TEST(SecretCipherTest, KeyComesFromTheConfiguration) {
  // The default form uses this process's configuration.
  EXPECT_EQ(encryptTicketSecret("1234"), encryptTicketSecret("1234", driverConfig().ticketKeyMaterial));

  // A configured key material is the one the output deciphers under.
  const auto path = std::filesystem::temp_directory_path() / ("trovix_cipher_" + std::to_string(::getpid()));
  // A file name that includes the process id keeps parallel test runs from sharing the file.
  std::ofstream(path) << "TicketKeyMaterial 00112233445566778899AABBCCDDEEFF01234567\n";
  const DriverConfig config = loadDriverConfig(path.string());
  std::filesystem::remove(path);
  const std::string hex = encryptTicketSecret("pw", config.ticketKeyMaterial);
  std::vector<std::uint8_t> expect = {'p', 'w'};
  expect.insert(expect.end(), 14, 0x0D);
  EXPECT_TRUE(decipher(fromHex(hex), config.ticketKeyMaterial) == expect);
  // Output made under the built-in material must differ, which shows the file's material is the
  // one used.
  EXPECT_NE(hex, encryptTicketSecret("pw", builtinDriverConfig().ticketKeyMaterial));
}

TEST(SecretCipherTest, Primitives) {
  std::uint8_t out[32];
  // Accepts a null pointer with length 0 and returns the empty-input digest.
  ASSERT_TRUE(sha256(reinterpret_cast<const std::uint8_t*>("abc"), 3, out));
  EXPECT_EQ(toHexString(out, 32), "BA7816BF8F01CFEA414140DE5DAE2223B00361A396177A9CB410FF61F20015AD");
  ASSERT_TRUE(sha256(nullptr, 0, out));
  EXPECT_EQ(toHexString(out, 4), "E3B0C442");

  // FIPS-197 appendix C.3 (one block; CBC with a zero IV is plain AES).
  const std::vector<std::uint8_t> key = fromHex("000102030405060708090A0B0C0D0E0F101112131415161718191A1B1C1D1E1F");
  const std::vector<std::uint8_t> plain = fromHex("00112233445566778899AABBCCDDEEFF");
  const std::uint8_t iv[16] = {};
  std::uint8_t cipher[16];
  ASSERT_TRUE(aes256Crypt(plain.data(), 16, cipher, key.data(), iv, AesMode::CbcEncrypt));
  EXPECT_EQ(toHexString(cipher, 16), "8EA2B7CA516745BFEAFC49904B496089");
  // Lengths that are not a positive multiple of 16, here 15 and 0, are refused.
  EXPECT_FALSE(aes256Crypt(plain.data(), 15, cipher, key.data(), iv, AesMode::CbcEncrypt));
  EXPECT_FALSE(aes256Crypt(plain.data(), 0, cipher, key.data(), iv, AesMode::CbcEncrypt));
}

}  // namespace
}  // namespace trovix
