// Self-description of the settings record's packed layout, carried in the
// header comments of every job so that a reader outside this system can take
// the record image apart. It depends on the build alone, never on a record.
#pragma once

#include <string>

#include "settings/descriptors.h"

namespace trovix {

// The description text, Base64-encoded together with one terminating zero
// byte, on one line. The text is "1", the layout signature in upper-case hex,
// "25611", then per feature in record order
// name:size:count:offset:flag:type[extension], each item followed by a blank.
std::string buildJobSettingsDescription();

// The choice names of a choice descriptor in identifier form, each after a
// ":"; the empty text for a descriptor without choices.
std::string formatChoiceList(const EnumFeatureDescriptor& descriptor);

}  // namespace trovix
