#include "layoutdesc/layout_description.h"

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "settings/record.h"
#include "settings/signature.h"
#include "util/conversions.h"

namespace trovix {

namespace {

// toIdentifier's length for "up to the terminator".
constexpr std::uint64_t kWholeText = ~std::uint64_t{0};

// Text fields count as signed (arrays of char); blobs are unsigned bytes.
constexpr std::int32_t signedFlag(ElementType e) {
  return e == ElementType::I32 || e == ElementType::Text ? 1 : 0;
}

void appendNumber(std::string& text, std::uint64_t value) {
  char digits[24];
  text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

void appendChoiceList(std::string& text, const EnumFeatureDescriptor& descriptor) {
  const std::uint32_t count = std::min(descriptor.choiceCount, kMaxChoices);
  for (std::uint32_t i = 0; i < count; ++i) {
    text += ':';
    appendIdentifier(text, descriptor.choices[i].name, kWholeText);
  }
}

template <typename Dt>
void appendEntry(std::string& text, const char* name, const DescriptorFor<Dt>& descriptor) {
  // Appended piece by piece: the text is built once per job.
  appendIdentifier(text, name, kWholeText);
  text += ':';
  appendNumber(text, elementSize(Dt::kElement));
  text += ':';
  appendNumber(text, Dt::kCount);
  text += ':';
  appendNumber(text, Dt::kOffset);
  text += ':';
  appendNumber(text, static_cast<std::uint64_t>(signedFlag(Dt::kElement)));
  text += ':';
  constexpr FieldKind kind = Dt::kKind;
  if constexpr (kind == FieldKind::Choice || kind == FieldKind::ChoiceU32) {
    text += 'S';
    appendChoiceList(text, descriptor);
  } else if constexpr (kind == FieldKind::Number) {
    text += "R:";
    appendNumber(text, descriptor.storageScale);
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
  appendChoiceList(list, descriptor);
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
