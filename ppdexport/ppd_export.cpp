#include "ppdexport/ppd_export.h"

#include <bitset>
#include <cstring>
#include <limits>
#include <type_traits>

#include "settings/paper.h"
#include "settings/presets.h"

namespace trovix {

namespace {

std::string textOrEmpty(const char* text) {
  return text != nullptr ? std::string(text) : std::string();
}

// The stored value times the PPD unit over the storage scale, in 64 bits, so
// that no product overflows; callers bring it back into their field's range.
std::int64_t scaledForPpd(std::int64_t value, std::uint32_t ppdUnit, std::uint32_t storageScale) {
  const std::int64_t divisor = storageScale > 1 ? storageScale : 1;
  return value * static_cast<std::int64_t>(ppdUnit) / divisor;  // truncates toward zero
}

template <typename T>
T saturate(std::int64_t v) {
  if (v < static_cast<std::int64_t>(std::numeric_limits<T>::min()))
    return std::numeric_limits<T>::min();
  if (v > static_cast<std::int64_t>(std::numeric_limits<T>::max()))
    return std::numeric_limits<T>::max();
  return static_cast<T>(v);
}

// One export: the record, the pairs being filled and, when a list was given,
// the set of listed features (built once, so each emitter's test is constant
// time whatever the list's length).
class ExportRun {
 public:
  ExportRun(const PdCoreData& record, PpdOptionPairs& pairs, const ChangedFieldList* changed)
      : record_(record), pairs_(pairs), filtered_(changed != nullptr) {
    if (changed == nullptr) return;
    for (FeatureId id : changed->fields) {
      const auto index = static_cast<std::size_t>(id);
      if (index < kFeatureCount) listed_.set(index);
    }
  }

  const PdCoreData& record() const { return record_; }

  bool passes(FeatureId id) const {
    return !filtered_ || listed_.test(static_cast<std::size_t>(id));
  }

  // Steps 2 to 4 of every emitter: a keyword, a non-empty choice text, append.
  template <typename MakeChoice>
  void emit(const FeatureDescriptor& descriptor, MakeChoice&& makeChoice) {
    if (descriptor.ppdKeyword == nullptr || descriptor.ppdKeyword[0] == '\0') return;
    std::string choice = makeChoice();
    if (choice.empty()) return;
    pairs_.push_back(PpdOptionPair{descriptor.ppdKeyword, std::move(choice)});
  }

 private:
  const PdCoreData& record_;
  PpdOptionPairs& pairs_;
  bool filtered_;
  std::bitset<kFeatureCount> listed_;
};

// The emitter of one record feature; its variant follows from the field's
// kind and element type, and three features have emitters of their own.
template <typename Dt>
void emitFeature(ExportRun& run, FeatureId id, const Dt& field,
                 const DescriptorFor<Dt>& descriptor) {
  constexpr FieldKind kind = Dt::kKind;
  // Page size and input slot reach the PPD through the print system's own
  // page setup; text-described texts and blobs have no PPD option.
  if constexpr (std::is_same_v<Dt, DtPageSize> || std::is_same_v<Dt, DtInputSlot> ||
                kind == FieldKind::Text || kind == FieldKind::Blob) {
    (void)run, (void)id, (void)field, (void)descriptor;
    return;
  } else {
    if (!run.passes(id)) return;
    const PdCoreData& r = run.record();
    if constexpr (std::is_same_v<Dt, DtFullBleed>) {
      run.emit(descriptor, [&] {
        return ppd_variant::fullBleedKeyword(descriptor, field.value(), r.PageSize.value(),
                                             r.TargetPaperSize.value());
      });
    } else if constexpr (std::is_same_v<Dt, DtStaple>) {
      run.emit(descriptor, [&] {
        return ppd_variant::stapleKeyword(descriptor, field.value(), r.Binding.value());
      });
    } else if constexpr (kind == FieldKind::Choice) {
      // The target paper size is a plain choice here: its PPD choice keyword
      // is column 0 of its own descriptor, "None" for the custom size.
      run.emit(descriptor, [&] { return ppd_variant::choiceKeyword(descriptor, field.value()); });
    } else if constexpr (kind == FieldKind::ChoiceU32) {
      run.emit(descriptor,
               [&] { return ppd_variant::wideChoiceKeyword(descriptor, field.value()); });
    } else if constexpr (kind == FieldKind::Number) {
      run.emit(descriptor, [&] { return ppd_variant::numericKeyword(descriptor, field.value()); });
    } else {
      static_assert(kind == FieldKind::TextChoices);
      // The field's own text, never read beyond the field.
      run.emit(descriptor, [&] { return std::string(field.data, field.length()); });
    }
  }
}

// The offset option belongs to no field: it is a candidate when either of the
// two flags it is derived from is.
void emitOffset(ExportRun& run) {
  if (!run.passes(FeatureId::OffsetCopies) && !run.passes(FeatureId::OffsetPages)) return;
  const PdCoreData& r = run.record();
  run.emit(OffsetDescriptor, [&] {
    return ppd_variant::offsetKeyword(OffsetDescriptor, r.OffsetCopies.value(),
                                      r.OffsetPages.value());
  });
}

}  // namespace

namespace ppd_variant {

std::string choiceKeyword(const EnumFeatureDescriptor& descriptor, std::uint32_t index) {
  return textOrEmpty(trovix::choiceText(descriptor, index, kPpdColumn).text);
}

std::string wideChoiceKeyword(const EnumFeatureDescriptor& descriptor, std::uint32_t index) {
  // The none value 0xFFFFFFFF, like every value at or beyond the count, takes
  // the default choice; there is no separate test for none.
  const std::uint32_t chosen = index < descriptor.choiceCount ? index : descriptor.defaultChoice;
  return textOrEmpty(trovix::choiceText(descriptor, chosen, kPpdColumn).text);
}

std::string numericKeyword(const IntFeatureDescriptor& descriptor, std::uint16_t value) {
  const std::int64_t scaled = scaledForPpd(value, descriptor.ppdUnit, descriptor.storageScale);
  return snapToAllowedValueU16(descriptor.presets, saturate<std::uint16_t>(scaled));
}

std::string numericKeyword(const IntFeatureDescriptor& descriptor, std::uint32_t value) {
  const std::int64_t scaled = scaledForPpd(value, descriptor.ppdUnit, descriptor.storageScale);
  return snapToAllowedValueU32(descriptor.presets, saturate<std::uint32_t>(scaled));
}

std::string numericKeyword(const SignedIntFeatureDescriptor& descriptor, std::int32_t value) {
  const std::int64_t scaled = scaledForPpd(value, descriptor.ppdUnit, descriptor.storageScale);
  return snapToAllowedValueI32(descriptor.presets, saturate<std::int32_t>(scaled));
}

std::string fullBleedKeyword(const EnumFeatureDescriptor& descriptor, std::uint8_t fullBleed,
                             std::uint8_t pageSize, std::uint8_t targetPaperSize) {
  const auto relation = fullBleedRelation(pageSize, targetPaperSize, 1);
  const std::uint32_t chosen = relation == 1 ? 1u : relation == 0 ? fullBleed : 0u;
  return choiceKeyword(descriptor, chosen);
}

std::string stapleKeyword(const EnumFeatureDescriptor& descriptor, std::uint8_t staple,
                          std::uint8_t binding) {
  constexpr std::uint8_t kOneStapleBindingSide = 3;
  constexpr std::uint8_t kOneStapleLeft = 1;
  constexpr std::uint8_t kOneStapleRight = 2;
  constexpr std::uint8_t kRightBinding = 1;
  if (staple == kOneStapleBindingSide) {
    staple = binding == kRightBinding ? kOneStapleRight : kOneStapleLeft;
  }
  return choiceKeyword(descriptor, staple);
}

std::string offsetKeyword(const EnumFeatureDescriptor& descriptor, std::uint8_t offsetCopies,
                          std::uint8_t offsetPages) {
  return choiceKeyword(descriptor, (offsetCopies != 0 || offsetPages != 0) ? 1u : 0u);
}

}  // namespace ppd_variant

void collectPpdOverrides(const PdCoreData& record, PpdOptionPairs& pairs,
                         const ChangedFieldList* changed) {
  pairs.clear();
  ExportRun run(record, pairs, changed);
#define TROVIX_FEATURE(Name, ...) \
  emitFeature<Dt##Name>(run, FeatureId::Name, record.Name, Name##Descriptor);
#include "settings/features.def"
#undef TROVIX_FEATURE
  emitOffset(run);
}

}  // namespace trovix
