// The platform's own string form and the exception its calls raise.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace trovix::platform {

// A text the platform accepts: always well-formed UTF-8 (no overlong forms,
// no surrogates, nothing above U+10FFFF, no cut sequences).
class PlatformString {
 public:
  // None when `utf8` is not well-formed UTF-8.
  static std::optional<PlatformString> fromUtf8(std::string_view utf8);
  static bool isValidUtf8(std::string_view utf8);

  const std::string& utf8() const { return utf8_; }
  bool operator==(const PlatformString&) const = default;

 private:
  explicit PlatformString(std::string utf8) : utf8_(std::move(utf8)) {}
  std::string utf8_;
};

// Raised by platform calls (a window, a panel, a process that cannot be
// made); the panel's user-interface entry points catch it and go on.
class PlatformException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace trovix::platform
