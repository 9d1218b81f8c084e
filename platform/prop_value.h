// A property-list value as the desktop services hand them over: none, a
// text, an integer, a real, a bool, an array or a dictionary that keeps its
// entries in insertion order.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace trovix::platform {

class PropValue {
 public:
  enum class Kind : std::uint8_t { None, Text, Integer, Real, Bool, Array, Dictionary };
  using Array = std::vector<PropValue>;
  using Entry = std::pair<std::string, PropValue>;
  using Dictionary = std::vector<Entry>;

  PropValue() = default;  // none
  static PropValue text(std::string value);
  static PropValue integer(std::int64_t value);
  static PropValue real(double value);
  static PropValue boolean(bool value);
  static PropValue array(Array items = {});
  static PropValue dictionary(Dictionary entries = {});

  Kind kind() const { return static_cast<Kind>(value_.index()); }
  bool isNone() const { return kind() == Kind::None; }

  // Each answers null or none when the value is of another kind.
  const std::string* asText() const { return std::get_if<std::string>(&value_); }
  std::optional<std::int64_t> asInteger() const;
  std::optional<bool> asBool() const;
  // An integer or a real, as a double.
  std::optional<double> asNumber() const;
  const Array* asArray() const { return std::get_if<Array>(&value_); }
  const Dictionary* asDictionary() const { return std::get_if<Dictionary>(&value_); }

  // Dictionary look-up; null when this is no dictionary or lacks the key.
  const PropValue* find(std::string_view key) const;
  // Dictionary store: replaces the value in place or appends a new entry.
  // A value of another kind becomes an empty dictionary first.
  void set(std::string_view key, PropValue value);
  // Dictionary removal; nothing when the key is missing.
  void erase(std::string_view key);
  // Array append; a value of another kind becomes an empty array first.
  void append(PropValue value);

  bool operator==(const PropValue&) const = default;

 private:
  // Index order is the Kind order.
  std::variant<std::monostate, std::string, std::int64_t, double, bool, Array, Dictionary> value_;
};

}  // namespace trovix::platform
