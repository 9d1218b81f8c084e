/*
 * Holds one property-list value in a variant whose index order matches Kind, so kind() is the
 * index cast. Each factory starts from none and assigns one alternative. Dictionaries are vectors
 * of key and value pairs, searched linearly and kept in insertion order. set and append turn a
 * value of another kind into an empty container first, discarding what it held.
 */
#include "platform/prop_value.h"

#include <algorithm>

namespace trovix::platform {

PropValue PropValue::text(std::string value) {
  PropValue v;
  v.value_ = std::move(value);
  return v;
}

PropValue PropValue::integer(std::int64_t value) {
  PropValue v;
  v.value_ = value;
  return v;
}

PropValue PropValue::real(double value) {
  PropValue v;
  v.value_ = value;
  return v;
}

PropValue PropValue::boolean(bool value) {
  PropValue v;
  v.value_ = value;
  return v;
}

PropValue PropValue::array(Array items) {
  PropValue v;
  v.value_ = std::move(items);
  return v;
}

PropValue PropValue::dictionary(Dictionary entries) {
  PropValue v;
  v.value_ = std::move(entries);
  return v;
}

std::optional<std::int64_t> PropValue::asInteger() const {
  if (const auto* i = std::get_if<std::int64_t>(&value_)) return *i;
  return std::nullopt;
}

std::optional<bool> PropValue::asBool() const {
  if (const auto* b = std::get_if<bool>(&value_)) return *b;
  return std::nullopt;
}

std::optional<double> PropValue::asNumber() const {
  // Integers are converted to double, so magnitudes beyond 2^53 may round.
  if (const auto* i = std::get_if<std::int64_t>(&value_)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(&value_)) return *d;
  return std::nullopt;
}

const PropValue* PropValue::find(std::string_view key) const {
  const Dictionary* dict = asDictionary();
  if (dict == nullptr) return nullptr;
  // Linear scan; set keeps keys unique, so the first match is the only one.
  auto it = std::find_if(dict->begin(), dict->end(), [&](const Entry& e) { return e.first == key; });
  return it == dict->end() ? nullptr : &it->second;
}

void PropValue::set(std::string_view key, PropValue value) {
  // Calling set on a text value discards the text and leaves a dictionary holding just this key.
  if (kind() != Kind::Dictionary) value_ = Dictionary{};
  Dictionary& dict = std::get<Dictionary>(value_);
  auto it = std::find_if(dict.begin(), dict.end(), [&](const Entry& e) { return e.first == key; });
  if (it != dict.end()) {
    // Replacing in place keeps order: setting a, b, then a again leaves a before b.
    it->second = std::move(value);
  } else {
    dict.emplace_back(std::string(key), std::move(value));
  }
}

void PropValue::erase(std::string_view key) {
  Dictionary* dict = std::get_if<Dictionary>(&value_);
  if (dict == nullptr) return;
  // Removes every entry with the key and does nothing on a value that is not a dictionary.
  std::erase_if(*dict, [&](const Entry& e) { return e.first == key; });
}

void PropValue::append(PropValue value) {
  // Calling append on a dictionary discards its entries and leaves a one-item array.
  if (kind() != Kind::Array) value_ = Array{};
  std::get<Array>(value_).push_back(std::move(value));
}

}  // namespace trovix::platform
