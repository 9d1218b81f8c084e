// Helpers of the job-ticket tests: expected lines, a ticket split into its
// lines, and the decipher side of the ticket's secrets under a key material
// configured for the whole test program.
#pragma once

#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "settings/driver_config.h"

namespace trovix::ticket_test {

// "@PJL SET <line>\r\n" for each entry, e.g. {"HOLD=OFF", "HOLDTYPE=PUBLIC"}.
inline std::string pjl(std::initializer_list<std::string_view> lines) {
  std::string out;
  for (std::string_view line : lines) {
    out += "@PJL SET ";
    out += line;
    out += "\r\n";
  }
  return out;
}

struct TicketLine {
  std::string key;
  std::string value;  // as written, quotes included
};

// The ticket's lines; a line that does not have the line format fails the
// test.
inline std::vector<TicketLine> splitTicket(const std::string& ticket) {
  std::vector<TicketLine> out;
  std::size_t at = 0;
  while (at < ticket.size()) {
    const std::size_t end = ticket.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "unterminated line";
    if (end == std::string::npos) break;
    const std::string line = ticket.substr(at, end - at);
    EXPECT_EQ(line.rfind("@PJL SET ", 0), 0u) << line;
    const std::size_t eq = line.find('=');
    EXPECT_NE(eq, std::string::npos) << line;
    if (eq != std::string::npos) out.push_back({line.substr(9, eq - 9), line.substr(eq + 1)});
    at = end + 2;
  }
  return out;
}

inline std::vector<std::string> keysOf(const std::string& ticket) {
  std::vector<std::string> keys;
  for (const TicketLine& line : splitTicket(ticket)) keys.push_back(line.key);
  return keys;
}

// The key material the test program configures through trovix.conf.
inline TicketKeyMaterial configuredMaterial() {
  TicketKeyMaterial m{};
  for (std::size_t i = 0; i < m.size(); ++i) m[i] = static_cast<std::uint8_t>(0x3C ^ (i * 29));
  return m;
}

// Points the driver configuration of this process at a trovix.conf that sets
// configuredMaterial(), in a directory of its own that is removed at exit.
// Set up before main: the configuration is read on first use, inside a test.
class ConfiguredKey {
 public:
  ConfiguredKey()
      : dir_(std::filesystem::temp_directory_path() /
             ("trovix-ticket-test-" + std::to_string(::getpid()))) {
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    static const char kHex[] = "0123456789ABCDEF";
    std::string hex;
    for (std::uint8_t b : configuredMaterial()) {
      hex += kHex[b >> 4];
      hex += kHex[b & 15];
    }
    std::ofstream(dir_ / "trovix.conf") << "TicketKeyMaterial " << hex << "\n";
    ::setenv("CUPS_SERVERROOT", dir_.c_str(), 1);
  }
  ~ConfiguredKey() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ConfiguredKey(const ConfiguredKey&) = delete;
  ConfiguredKey& operator=(const ConfiguredKey&) = delete;

 private:
  std::filesystem::path dir_;
};
inline const ConfiguredKey kConfiguredKey;

inline std::vector<std::uint8_t> sha256Of(const std::uint8_t* data, std::size_t n) {
  std::vector<std::uint8_t> out(EVP_MAX_MD_SIZE);
  unsigned int len = 0;
  EXPECT_EQ(EVP_Digest(data, n, out.data(), &len, EVP_sha256(), nullptr), 1);
  out.resize(len);
  return out;
}

// Deciphers a quoted upper-case hex value of the ticket with AES-256-CBC
// under the configured key material; the padding is left in place.
inline std::string decipherValue(const std::string& quotedHex) {
  EXPECT_GE(quotedHex.size(), 2u);
  EXPECT_EQ(quotedHex.front(), '"');
  EXPECT_EQ(quotedHex.back(), '"');
  const std::string hex = quotedHex.size() >= 2 ? quotedHex.substr(1, quotedHex.size() - 2) : "";
  EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos) << hex;
  EXPECT_EQ(hex.size() % 32, 0u);
  std::vector<std::uint8_t> cipher;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    cipher.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));

  const TicketKeyMaterial material = configuredMaterial();
  const std::vector<std::uint8_t> key = sha256Of(material.data(), 10);
  const std::vector<std::uint8_t> iv = sha256Of(material.data() + 10, 10);
  std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> ctx(EVP_CIPHER_CTX_new(),
                                                                 EVP_CIPHER_CTX_free);
  std::string plain(cipher.size() + 16, '\0');
  int n = 0;
  int tail = 0;
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  EXPECT_EQ(EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_cbc(), nullptr, key.data(), iv.data()), 1);
  EXPECT_EQ(EVP_CIPHER_CTX_set_padding(ctx.get(), 0), 1);
  EXPECT_EQ(EVP_DecryptUpdate(ctx.get(), out, &n, cipher.data(), static_cast<int>(cipher.size())),
            1);
  EXPECT_EQ(EVP_DecryptFinal_ex(ctx.get(), out + n, &tail), 1);
  plain.resize(static_cast<std::size_t>(n + tail));
  return plain;
}

// The text followed by the ticket cipher's padding: N = 16 - (L mod 16)
// bytes of value N - 1.
inline std::string padded(std::string_view text) {
  const std::size_t pad = 16 - text.size() % 16;
  std::string out(text);
  out.append(pad, static_cast<char>(pad - 1));
  return out;
}

}  // namespace trovix::ticket_test
