#include "layoutdesc/layout_description.h"

#include <algorithm>
#include <cstdint>

#include "settings/record.h"
#include "settings/signature.h"
#include "util/conversions.h"

namespace trovix {

namespace {

// toIdentifier's length for "up to the terminator".
constexpr std::uint64_t kWholeText = ~std::uint64_t{0};

constexpr std::uint64_t elementSize(ElementType e) {
  switch (e) {
    case ElementType::U16:
      return 2;
    case ElementType::U32:
    case ElementType::I32:
      return 4;
    default:
      return 1;
  }
}

// Text fields count as signed (arrays of char); blobs are unsigned bytes.
constexpr std::int32_t signedFlag(ElementType e) {
  return e == ElementType::I32 || e == ElementType::Text ? 1 : 0;
}

template <typename Dt>
void appendEntry(std::string& text, const char* name, const DescriptorFor<Dt>& descriptor) {
  text += toIdentifier(name, kWholeText);
  text += ':';
  text += toDecimalString(static_cast<std::uint64_t>(elementSize(Dt::kElement)));
  text += ':';
  text += toDecimalString(static_cast<std::int32_t>(Dt::kCount));
  text += ':';
  text += toDecimalString(static_cast<std::uint64_t>(Dt::kOffset));
  text += ':';
  text += toDecimalString(signedFlag(Dt::kElement));
  text += ':';
  constexpr FieldKind kind = Dt::kKind;
  if constexpr (kind == FieldKind::Choice || kind == FieldKind::ChoiceU32) {
    text += 'S';
    text += formatChoiceList(descriptor);
  } else if constexpr (kind == FieldKind::Number) {
    text += "R:";
    text += toDecimalString(static_cast<std::uint32_t>(descriptor.storageScale));
  } else {
    // Texts and blobs; the texts that a choice descriptor describes list no
    // choices either.
    (void)descriptor;
    text += 'A';
  }
  text += ' ';
}

}  // namespace

std::string formatChoiceList(const EnumFeatureDescriptor& descriptor) {
  std::string list;
  const std::uint32_t count = std::min(descriptor.choiceCount, kMaxChoices);
  for (std::uint32_t i = 0; i < count; ++i) {
    list += ':';
    const char* name = descriptor.choices[i].name;
    if (name != nullptr) list += toIdentifier(name, kWholeText);
  }
  return list;
}

std::string buildJobSettingsDescription() {
  std::string text;
  text.reserve(16 * 1024);
  text += "1 ";
  text += toHexString(static_cast<std::uint64_t>(coreDataSignature()));
  text += ' ';
  text += toDecimalString(static_cast<std::uint64_t>(kRecordSize));
  text += ' ';
#define TROVIX_FEATURE(Name, ...) appendEntry<Dt##Name>(text, #Name, Name##Descriptor);
#include "settings/features.def"
#undef TROVIX_FEATURE
  // The zero byte after the text is part of what is encoded.
  text.push_back('\0');
  return base64Encode(text.data(), text.size());
}

}  // namespace trovix
