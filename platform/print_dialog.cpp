/*
 * MemoryPrintSettings keeps every setting in one insertion-ordered dictionary; setting none erases
 * the key, so get answers none alike for keys never set and keys cleared.
 */
#include "platform/print_dialog.h"

namespace trovix::platform {

PropValue MemoryPrintSettings::get(std::string_view key) const {
  const PropValue* value = values.find(key);
  return value == nullptr ? PropValue() : *value;
}

void MemoryPrintSettings::set(std::string_view key, PropValue value) {
  if (value.isNone()) {
    values.erase(key);
  } else {
    values.set(key, std::move(value));
  }
}

void MemoryPrintSettings::remove(std::string_view key) { values.erase(key); }

}  // namespace trovix::platform
