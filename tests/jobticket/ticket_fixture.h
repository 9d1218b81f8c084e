// A settings record at the feature table's defaults, built from the
// descriptors, for the job-ticket tests.
#pragma once

#include <cstring>

#include "settings/descriptors.h"
#include "settings/record.h"

namespace trovix::testing_support {

inline PdCoreData recordAtDefaults() {
  PdCoreData record{};
  unsigned char* bytes = record.bytes();
  for (std::size_t i = 0; i < kFeatureCount; ++i) {
    const FeatureDescriptor& d = descriptorOf(i);
    const FieldPlace place = kFieldPlaces[i];
    unsigned char* field = bytes + place.offset;
    auto putBe = [&](std::uint32_t v) {
      for (std::uint32_t b = 0; b < place.size; ++b)
        field[b] = static_cast<unsigned char>(v >> (8 * (place.size - 1 - b)));
    };
    switch (d.shape) {
      case DescriptorShape::Enum: {
        const auto& e = static_cast<const EnumFeatureDescriptor&>(d);
        if (place.size == 1)
          field[0] = e.defaultChoice;
        else if (place.size == 4)
          putBe(0xFFFFFFFFu);  // u32 choice numbers: none
        break;                 // texts with choices start empty
      }
      case DescriptorShape::Int:
        putBe(static_cast<const IntFeatureDescriptor&>(d).defaultValue);
        break;
      case DescriptorShape::SignedInt:
        putBe(static_cast<std::uint32_t>(
            static_cast<const SignedIntFeatureDescriptor&>(d).defaultValue));
        break;
      case DescriptorShape::String: {
        const char* text = static_cast<const StringFeatureDescriptor&>(d).defaultText;
        if (text != nullptr && place.size > 1)
          std::strncpy(reinterpret_cast<char*>(field), text, place.size - 1);
        break;
      }
    }
  }
  return record;
}

}  // namespace trovix::testing_support
