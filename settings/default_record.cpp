/*
 * Builds the process-wide default settings record once and hands it out by const reference. The
 * build zeroes the record and stamps the signature and favorite fields. It then sets each feature
 * from its descriptor through fillDefault overloads chosen by field and descriptor type. Last, it
 * overwrites the fields whose defaults depend on region, language, cover media, stored items or
 * the driver configuration. The helpers for tab stock, tab height and default texts are used by
 * the build and are also exported for other callers.
 */
#include "settings/default_record.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "settings/descriptors.h"
#include "settings/driver_config.h"
#include "settings/fonts.h"
#include "settings/paper.h"
#include "settings/signature.h"
#include "settings/trays.h"
#include "util/recursive_mutex.h"

namespace trovix {

namespace {

// JobForm, Prepend and Append hold this value while no item is chosen.
constexpr std::uint32_t kNoStoredItem = 0xFFFFFFFFu;
// The resolution that a form, prepend or append job is carried with until a
// job is chosen.
constexpr std::uint8_t kStoredItemResolution = 2;

// The pointer comes from the configuration string's c_str, so it stays valid only while that
// string is unchanged.
const char* configuredPassword() {
  // The secret fields start from the administrator's choice, not from a
  // password built into the program.
  return driverConfig().defaultPassword.c_str();
}

// Generic defaults by field kind.
template <typename T>
void fillDefault(BeField<T>& field, const EnumFeatureDescriptor& d) {
  // Choice fields store the default choice index, narrowed to the field's type.
  field = static_cast<T>(d.defaultChoice);
}
template <typename T>
void fillDefault(BeField<T>& field, const IntFeatureDescriptor& d) {
  field = static_cast<T>(d.defaultValue);  // a u16 field keeps the low 16 bits
}
void fillDefault(BeField<std::int32_t>& field, const SignedIntFeatureDescriptor& d) {
  field = d.defaultValue;
}
template <std::size_t N>
void fillDefault(FixedText<N>& field, const EnumFeatureDescriptor& d) {
  // The field takes the first text that the default choice carries, searched in the order set by
  // defaultChoiceText.
  field.assign(defaultChoiceText(d));
}
template <std::size_t N>
void fillDefault(FixedText<N>& field, const StringFeatureDescriptor& d) {
  field.assign(d.defaultText);
}
template <std::size_t N>
void fillDefault(BlobField<N>&, const StringFeatureDescriptor&) {}  // empty list: all zero

void buildDefaultCoreData(PdCoreData& r) {
  // Zeroing first means any byte that no later step writes is zero.
  std::memset(r.bytes(), 0, kRecordSize);
  r.signature = coreDataSignature();
  r.favorite.flag = 0;
  r.favorite.id = kFavoriteDefaultId;

// One fillDefault per feature, in features.def order; a field and descriptor pair with no matching
// overload fails to compile.
#define TROVIX_FEATURE(Name, ...) fillDefault(r.Name, Name##Descriptor);
#include "settings/features.def"
#undef TROVIX_FEATURE

  // Defaults that depend on the region and the user's language.
  const std::uint32_t paper = defaultPaperSize();
  // These overrides replace the descriptor defaults set by the loop above, so they must stay after
  // it.
  r.PageSize = static_cast<std::uint8_t>(paper);
  r.Tab1PageSize = regionTabPageSize(paper);
  r.Tab2PageSize = regionTabPageSize(paper);
  // For example, a scale of 10 with inch-based paper gives llround(10 × 34.3) = 343.
  r.Tab1Height = regionTabHeight(Tab1HeightDescriptor.storageScale, paper);
  r.Tab2Height = regionTabHeight(Tab2HeightDescriptor.storageScale, paper);
  r.Tab1FontName.assign(defaultFontName(kUserLanguage));
  r.Tab2FontName.assign(defaultFontName(kUserLanguage));

  // Cover media start with no value: one past each media list.
  const MediaTuple none;
  r.FrontCoverMediaType = static_cast<std::uint8_t>(none.type);
  r.FrontCoverMediaWeight = static_cast<std::uint8_t>(none.weight);
  r.FrontCoverMediaColor = static_cast<std::uint8_t>(none.colour);
  r.FrontCoverMediaPrepunched = static_cast<std::uint8_t>(none.prepunched);
  r.BackCoverMediaType = static_cast<std::uint8_t>(none.type);
  r.BackCoverMediaWeight = static_cast<std::uint8_t>(none.weight);
  r.BackCoverMediaColor = static_cast<std::uint8_t>(none.colour);
  r.BackCoverMediaPrepunched = static_cast<std::uint8_t>(none.prepunched);

  // No form, prepend or append job chosen.
  r.JobForm = kNoStoredItem;
  r.Prepend = kNoStoredItem;
  r.Append = kNoStoredItem;
  r.JobFormPageCount = 0;
  r.PrependPageCount = 0;
  r.AppendPageCount = 0;
  // The resolution is set even while no item is chosen.
  r.JobFormResolution = kStoredItemResolution;
  r.PrependResolution = kStoredItemResolution;
  r.AppendResolution = kStoredItemResolution;

  // All three secret fields start from the same configured text.
  r.WaitModePassword.assign(configuredPassword());
  r.UserAuthenticationPassword.assign(configuredPassword());
  r.AccountTrackPassword.assign(configuredPassword());
}

}  // namespace

const char* defaultChoiceText(const EnumFeatureDescriptor& d) {
  // Columns are tried as PPD, then PostScript, then PJL; if all three are null, the result is
  // null.
  for (std::uint32_t column : {kPpdColumn, kPsColumn, kPjlColumn}) {
    const ChoiceTextResult t = choiceText(d, d.defaultChoice, column);
    if (t.text != nullptr) return t.text;
  }
  return nullptr;
}

const PdCoreData& defaultCoreData() {
  static LazyValue<PdCoreData> record;
  return record.get(buildDefaultCoreData);
}

std::uint8_t regionTabPageSize(std::uint32_t defaultPaper) {
  return paperUnitSystem(defaultPaper) == kUnitInch ? 2 : 0;
}

std::uint32_t regionTabHeight(std::uint32_t storageScale, std::uint32_t defaultPaper) {
  const double mm = paperUnitSystem(defaultPaper) == kUnitInch ? 34.3 : 40.3;
  // llround rounds half away from zero; for example, a scale of 100 with metric paper gives 4030.
  return static_cast<std::uint32_t>(std::llround(static_cast<double>(storageScale) * mm));
}

const char* defaultFieldText(FeatureId id) {
  // The three password features return the configured password before any descriptor lookup, so
  // their descriptors' defaultText is never used.
  switch (id) {
    case FeatureId::WaitModePassword:
    case FeatureId::UserAuthenticationPassword:
    case FeatureId::AccountTrackPassword:
      return configuredPassword();
    default:
      break;
  }
  const FeatureDescriptor& d = descriptorOf(id);
  // Any descriptor of another shape has no plain default text.
  if (d.shape != DescriptorShape::String) return nullptr;
  return static_cast<const StringFeatureDescriptor&>(d).defaultText;
}

}  // namespace trovix
