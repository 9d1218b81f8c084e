/*
 * Tests reading the driver configuration: the built-in values, how a trovix.conf of key and value
 * lines overrides the default password and the ticket key material, which values are rejected, the
 * file path derived from CUPS_SERVERROOT, and the process-wide configuration that is read only
 * once. The fixture makes a scratch directory for each test, and write puts the given text into
 * trovix.conf there and returns its path for loadDriverConfig.
 */
#include "settings/driver_config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace trovix {
namespace {

namespace fs = std::filesystem;

// A scratch server-root directory holding a trovix.conf of the test's text.
class DriverConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep parallel runs and different tests from sharing a
    // directory.
    dir_ = fs::temp_directory_path() /
           ("trovix_conf_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing out of TearDown.
    fs::remove_all(dir_, ec);
  }
  std::string write(const std::string& text) {
    const fs::path path = dir_ / "trovix.conf";
    // Binary mode passes "\r\n" to the parser unchanged; the temporary stream is flushed and
    // closed at the end of the statement, before the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }
  fs::path dir_;
};

TicketKeyMaterial counting(std::uint8_t first) {
  TicketKeyMaterial m{};
  // Fills the key with consecutive bytes from first upward, wrapping modulo 256.
  for (std::size_t i = 0; i < m.size(); ++i) m[i] = static_cast<std::uint8_t>(first + i);
  return m;
}

// Key material is compared with EXPECT_TRUE so that a failure never prints it.
TEST_F(DriverConfigTest, BuiltinValues) {
  const DriverConfig builtin = builtinDriverConfig();
  EXPECT_EQ(builtin.defaultPassword, "quimbret");
  EXPECT_FALSE(builtin.ticketKeyMaterial == TicketKeyMaterial{});

  // A missing file leaves every value at its built-in setting.
  const DriverConfig missing = loadDriverConfig((dir_ / "absent.conf").string());
  EXPECT_EQ(missing.defaultPassword, "quimbret");
  EXPECT_TRUE(missing.ticketKeyMaterial == builtin.ticketKeyMaterial);
}

TEST_F(DriverConfigTest, FileChangesValues) {
  // The parser must skip comments, including indented ones, blank lines and unknown keys; it
  // accepts spaces or a tab as separator, drops a trailing carriage return, keeps a '#' inside a
  // value and reads hex digits in either case.
  const std::string path = write(
      "# driver settings\n"
      "  # indented comment\n"
      "\n"
      "UnknownKey whatever\n"
      "DefaultPassword  s3cr#t!\r\n"
      "TicketKeyMaterial\t0a0B0c0D0e0F101112131415161718191A1b1C1d\n");
  const DriverConfig config = loadDriverConfig(path);
  EXPECT_EQ(config.defaultPassword, "s3cr#t!");
  EXPECT_TRUE(config.ticketKeyMaterial == counting(0x0A));
}

TEST_F(DriverConfigTest, MalformedValuesAreIgnored) {
  struct Case {
    const char* name;
    const char* line;
  };
  // Each case is the only line of its file; a nine-character password is refused although the
  // eight-character one in the last test is accepted, and keys match case-sensitively.
  const Case kCases[] = {
      {"password too long", "DefaultPassword 123456789\n"},
      {"password empty", "DefaultPassword\n"},
      {"password control byte", "DefaultPassword ab\x01" "cd\n"},
      {"key too short", "TicketKeyMaterial 0A0B\n"},
      {"key too long", "TicketKeyMaterial 0a0b0c0d0e0f101112131415161718191a1b1c1d1e\n"},
      {"key not hex", "TicketKeyMaterial 0a0b0c0d0e0f10111213141516171819zz1b1c1d\n"},
      {"key case differs", "defaultpassword abc\n"},
      {"commented out", "#DefaultPassword abc\n"},
  };
  const DriverConfig builtin = builtinDriverConfig();
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const DriverConfig config = loadDriverConfig(write(c.line));
    EXPECT_EQ(config.defaultPassword, builtin.defaultPassword);
    EXPECT_TRUE(config.ticketKeyMaterial == builtin.ticketKeyMaterial);
  }
  // A malformed later line keeps the valid earlier value.
  const DriverConfig config = loadDriverConfig(write("DefaultPassword first\nDefaultPassword far-too-long\n"));
  EXPECT_EQ(config.defaultPassword, "first");
}

TEST_F(DriverConfigTest, PathFollowsServerRoot) {
  const char* old = std::getenv("CUPS_SERVERROOT");
  // Copied before setenv, which may invalidate the pointer getenv returned.
  const std::string saved = old != nullptr ? old : "";
  ::setenv("CUPS_SERVERROOT", "/srv/cups", 1);
  EXPECT_EQ(driverConfigPath(), "/srv/cups/trovix.conf");
  ::setenv("CUPS_SERVERROOT", "", 1);
  EXPECT_EQ(driverConfigPath(), "/etc/cups/trovix.conf");
  ::unsetenv("CUPS_SERVERROOT");
  EXPECT_EQ(driverConfigPath(), "/etc/cups/trovix.conf");
  if (old != nullptr) ::setenv("CUPS_SERVERROOT", saved.c_str(), 1);
}

// The process-wide configuration is read once from the server root. Run in a
// fresh process so that no earlier use in this binary has fixed it already.
TEST_F(DriverConfigTest, ProcessConfigReadOnceFromServerRoot) {
  // The threadsafe style re-runs the test binary for the child, so driverConfig has not yet been
  // loaded there.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string root = dir_.string();
  write("DefaultPassword fromfile\n");
  // The child rewrites the file between two calls; the same object with the first value proves the
  // configuration is cached. std::_Exit skips destructors and TearDown, so the child removes the
  // directory itself.
  EXPECT_EXIT(
      {
        ::setenv("CUPS_SERVERROOT", root.c_str(), 1);
        const DriverConfig& first = driverConfig();
        std::ofstream(fs::path(root) / "trovix.conf") << "DefaultPassword changed\n";
        const DriverConfig& again = driverConfig();
        const bool ok = first.defaultPassword == "fromfile" && &again == &first &&
                        again.defaultPassword == "fromfile";
        std::error_code ec;
        fs::remove_all(root, ec);  // the child skips TearDown
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace trovix
