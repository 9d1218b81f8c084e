// Reading and storing a record field named by its feature identity: the one
// generic store of the setters (a choice's low byte, a number big-endian with
// the width of its field, a bounded text copy, a whole blob).
#pragma once

#include <cstdint>

#include "settings/record.h"

namespace trovix {

// Value of a choice or number field in host order (an i32 field's bits as
// u32). 0 for a text or blob field.
std::uint32_t fieldValue(const PdCoreData& record, FeatureId field);

// Stores `value` in a choice or number field: the low byte of a one-byte
// field, the low 16 bits of a u16 field, all 32 bits of a u32 or i32 field.
// A text or blob field is left alone.
void storeFieldValue(PdCoreData& record, FeatureId field, std::uint32_t value);

// Bounded copy into a text field (null clears it). Other fields are left alone.
void storeFieldText(PdCoreData& record, FeatureId field, const char* text);

// Copies the whole size of a blob field from `bytes`: nothing when `bytes` is
// the field itself; zeros when it is null or overlaps the field. Other fields
// are left alone.
void storeFieldBytes(PdCoreData& record, FeatureId field, const unsigned char* bytes);

// The element type of a field.
ElementType fieldElement(FeatureId field);

}  // namespace trovix
