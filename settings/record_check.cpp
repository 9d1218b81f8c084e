#include "settings/record_check.h"

#include <cstring>

#include "settings/default_record.h"
#include "settings/descriptors.h"
#include "settings/paper.h"
#include "settings/signature.h"

namespace trovix {

namespace {

// How a field is checked, beyond the rule of its kind.
enum class CheckRule : std::uint8_t {
  Plain,            // by its kind
  Skipped,          // not checked: no choice list, or any value is carried
  TrayMedia,        // the choice count itself passes: MediaTuple's "no value"
  PageSize,         // the custom index needs both custom sizes; repair to the region's paper
  TargetPaperSize,  // the custom index needs both custom target sizes
  TabPageSize,      // repair to the region's tab stock
  TabHeight,        // repair to the region's tab height
};

constexpr bool isTrayMedia(FeatureId id) {
  return id >= FeatureId::MediaTypeTray1 && id <= FeatureId::MediaPrepunchedRollFeeder;
}

constexpr CheckRule checkRuleOf(FeatureId id, FieldKind kind) {
  if (kind == FieldKind::ChoiceU32 || kind == FieldKind::Blob) return CheckRule::Skipped;
  if (isTrayMedia(id)) return CheckRule::TrayMedia;
  switch (id) {
    case FeatureId::PageSize:
      return CheckRule::PageSize;
    case FeatureId::TargetPaperSize:
      return CheckRule::TargetPaperSize;
    case FeatureId::Tab1PageSize:
    case FeatureId::Tab2PageSize:
      return CheckRule::TabPageSize;
    case FeatureId::Tab1Height:
    case FeatureId::Tab2Height:
      return CheckRule::TabHeight;
    case FeatureId::FrontCoverMediaType:
    case FeatureId::FrontCoverMediaWeight:
    case FeatureId::FrontCoverMediaColor:
    case FeatureId::FrontCoverMediaPrepunched:
    case FeatureId::BackCoverMediaType:
    case FeatureId::BackCoverMediaWeight:
    case FeatureId::BackCoverMediaColor:
    case FeatureId::BackCoverMediaPrepunched:
    case FeatureId::JobFormResolution:
    case FeatureId::PrependResolution:
    case FeatureId::AppendResolution:
    case FeatureId::UserAuthenticationServer:
      return CheckRule::Skipped;
    default:
      return CheckRule::Plain;
  }
}

// The rule table covers the record as intended: count the fields per rule.
struct RuleCounts {
  int plainChoice = 0, trayMedia = 0, specialChoice = 0, skippedChoice = 0;
  int plainNumber = 0, specialNumber = 0, text = 0, textChoices = 0, skippedOther = 0;
};
constexpr RuleCounts countRules() {
  RuleCounts c;
  auto add = [&c](FeatureId id, FieldKind kind) {
    const CheckRule rule = checkRuleOf(id, kind);
    switch (kind) {
      case FieldKind::Choice:
        if (rule == CheckRule::Plain)
          ++c.plainChoice;
        else if (rule == CheckRule::TrayMedia)
          ++c.trayMedia;
        else if (rule == CheckRule::Skipped)
          ++c.skippedChoice;
        else
          ++c.specialChoice;
        break;
      case FieldKind::Number:
        if (rule == CheckRule::Plain)
          ++c.plainNumber;
        else
          ++c.specialNumber;
        break;
      case FieldKind::Text:
        ++c.text;
        break;
      case FieldKind::TextChoices:
        ++c.textChoices;
        break;
      default:
        ++c.skippedOther;
        break;
    }
  };
#define TROVIX_FEATURE(Name, ...) add(FeatureId::Name, Dt##Name::kKind);
#include "settings/features.def"
#undef TROVIX_FEATURE
  return c;
}
constexpr RuleCounts kRuleCounts = countRules();
static_assert(kRuleCounts.plainChoice == 100 && kRuleCounts.trayMedia == 48 &&
              kRuleCounts.specialChoice == 4 && kRuleCounts.skippedChoice == 12);
static_assert(kRuleCounts.plainNumber == 50 && kRuleCounts.specialNumber == 2);
static_assert(kRuleCounts.text == 15 && kRuleCounts.textChoices == 6 &&
              kRuleCounts.skippedOther == 7);

struct Checker {
  PdCoreData& record;
  std::uint32_t defaultPaper;
  bool repaired = false;

  // Choice fields (u8 index).
  void check(FeatureId id, BeField<std::uint8_t>& field, const EnumFeatureDescriptor& d) {
    const std::uint32_t v = field.value();
    const std::uint32_t count = d.choiceCount;
    switch (checkRuleOf(id, FieldKind::Choice)) {
      case CheckRule::Skipped:
        return;
      case CheckRule::TrayMedia:
        if (v > count) repair(field, d.defaultChoice);
        return;
      case CheckRule::PageSize:
        if (v < count || (v == count && record.CustomPageSizeWidth.value() != 0 &&
                          record.CustomPageSizeHeight.value() != 0)) {
          return;
        }
        repair(field, static_cast<std::uint8_t>(defaultPaper));
        return;
      case CheckRule::TargetPaperSize:
        if (v < count || (v == count && record.CustomTargetPaperSizeWidth.value() != 0 &&
                          record.CustomTargetPaperSizeHeight.value() != 0)) {
          return;
        }
        repair(field, d.defaultChoice);
        return;
      case CheckRule::TabPageSize:
        if (v >= count) repair(field, regionTabPageSize(defaultPaper));
        return;
      default:
        if (v >= count) repair(field, d.defaultChoice);
        return;
    }
  }

  // Stored form, prepend and append numbers: any value is carried.
  void check(FeatureId, BeField<std::uint32_t>&, const EnumFeatureDescriptor&) {}

  // Unsigned numbers (u16 and u32).
  template <typename T>
  void check(FeatureId id, BeField<T>& field, const IntFeatureDescriptor& d) {
    const std::uint32_t v = field.value();
    if (v >= d.minValue && v <= d.maxValue) return;
    if (checkRuleOf(id, FieldKind::Number) == CheckRule::TabHeight) {
      repair(field, static_cast<T>(regionTabHeight(d.storageScale, defaultPaper)));
    } else {
      repair(field, static_cast<T>(d.defaultValue));
    }
  }

  void check(FeatureId, BeField<std::int32_t>& field, const SignedIntFeatureDescriptor& d) {
    const std::int32_t v = field.value();
    if (v < d.minValue || v > d.maxValue) repair(field, d.defaultValue);
  }

  // Texts need only end in a zero byte; what stands before it is carried.
  template <std::size_t N>
  void check(FeatureId id, FixedText<N>& field, const StringFeatureDescriptor&) {
    if (field.data[N - 1] == 0) return;
    field.assign(defaultFieldText(id));
    repaired = true;
  }

  template <std::size_t N>
  void check(FeatureId, FixedText<N>& field, const EnumFeatureDescriptor& d) {
    if (field.data[N - 1] == 0) return;
    field.assign(defaultChoiceText(d));
    repaired = true;
  }

  // Blobs have codecs of their own that take any bytes.
  template <std::size_t N>
  void check(FeatureId, BlobField<N>&, const StringFeatureDescriptor&) {}

  template <typename T>
  void repair(BeField<T>& field, T value) {
    field = value;
    repaired = true;
  }
};

}  // namespace

bool validateCoreDataFields(PdCoreData& record) {
  const PdCoreData& defaults = defaultCoreData();
  if (record.signature.value() != coreDataSignature()) {
    if (&record != &defaults) std::memcpy(record.bytes(), defaults.bytes(), kRecordSize);
    return false;
  }
  // In record order: the custom-size tests of the page and target sizes see
  // the widths and heights as received, before those are checked themselves.
  Checker checker{record, defaultPaperSize()};
#define TROVIX_FEATURE(Name, ...) checker.check(FeatureId::Name, record.Name, Name##Descriptor);
#include "settings/features.def"
#undef TROVIX_FEATURE
  return !checker.repaired;
}

bool validateCoreData(PdCoreData& record) {
  if (validateCoreDataFields(record)) return true;
  // One pass sees the custom sizes as received, so a custom page or target
  // size whose width or height is repaired to 0 keeps its custom index. A
  // second pass over the repaired record replaces that index too; receivers
  // never go on with a custom size of zero width or height.
  (void)validateCoreDataFields(record);
  return false;
}

}  // namespace trovix
