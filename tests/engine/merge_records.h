// Generated settings records and page setups for the merge's property tests
// and its timing in scripts/bench: the default record with random valid
// values in the fields the consistency rules read, and a random valid page
// setup. Each case comes from its own seed, so one case can be rerun alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <type_traits>

#include "engine/device_configuration.h"
#include "engine/field_access.h"
#include "settings/default_record.h"
#include "settings/descriptors.h"
#include "settings/record.h"
#include "settings/record_check.h"

namespace trovix::test {

// The valid values of a choice or number field: a choice index below `count`,
// or a number from `min` to `max` (as stored).
struct ValidRange {
  bool isChoice = false;
  std::uint32_t count = 0;
  std::int64_t min = 0;
  std::int64_t max = 0;
};

namespace detail {
template <typename D>
ValidRange rangeOf(const D& d) {
  if constexpr (std::is_same_v<D, EnumFeatureDescriptor>) {
    return {true, d.choiceCount, 0, 0};
  } else if constexpr (std::is_base_of_v<NumberFeatureDescriptor<std::uint32_t>, D> ||
                       std::is_base_of_v<NumberFeatureDescriptor<std::int32_t>, D>) {
    return {false, 0, d.minValue, d.maxValue};
  } else {
    return {};
  }
}
}  // namespace detail

inline ValidRange validRange(FeatureId field) {
  static const ValidRange kRanges[] = {
#define TROVIX_FEATURE(Name, ...) detail::rangeOf(Name##Descriptor),
#include "settings/features.def"
#undef TROVIX_FEATURE
  };
  return kRanges[static_cast<std::size_t>(field)];
}

// The fields the consistency rules read, each set to a random valid value.
inline constexpr FeatureId kRuleFields[] = {
    FeatureId::Orientation,
    FeatureId::InputSlot,
    FeatureId::Layout,
    FeatureId::Duplex,
    FeatureId::Binding,
    FeatureId::Gutter,
    FeatureId::Creep,
    FeatureId::NUpCount,
    FeatureId::TargetPaperSize,
    FeatureId::ScaleToFit,
    FeatureId::FullBleed,
    FeatureId::Rotate180,
    FeatureId::BookletBlankInsertion,
    FeatureId::OutputBin,
    FeatureId::Staple,
    FeatureId::Punch,
    FeatureId::RingBinding,
    FeatureId::PrintedSideFirst,
    FeatureId::PrintedSideLast,
    FeatureId::FeedDir,
    FeatureId::FaceUp,
    FeatureId::NTo1,
    FeatureId::Collate,
    FeatureId::DivideOutput,
    FeatureId::OffsetCopies,
    FeatureId::OffsetCopiesCount,
    FeatureId::OffsetPages,
    FeatureId::OffsetPagesCount,
    FeatureId::Pile,
    FeatureId::ThirdPartyFinisherMode,
    FeatureId::Fold,
    FeatureId::FoldDirection,
    FeatureId::Stitch,
    FeatureId::Trim,
    FeatureId::SquareFold,
    FeatureId::Slit,
    FeatureId::SlitMargin,
    FeatureId::Crease,
    FeatureId::CreaseSide,
    FeatureId::CreasePosition1Value,
    FeatureId::MediaTypeAuto,
    FeatureId::MediaWeightAuto,
    FeatureId::MediaColorAuto,
    FeatureId::MediaPrepunchedAuto,
#define TROVIX_TRAY_MEDIA(Source)                                                              \
  FeatureId::MediaType##Source, FeatureId::MediaWeight##Source, FeatureId::MediaColor##Source, \
      FeatureId::MediaPrepunched##Source,
    TROVIX_TRAY_MEDIA(Tray1) TROVIX_TRAY_MEDIA(Tray2) TROVIX_TRAY_MEDIA(Tray3)
        TROVIX_TRAY_MEDIA(Tray4) TROVIX_TRAY_MEDIA(Tray5) TROVIX_TRAY_MEDIA(Tray6)
            TROVIX_TRAY_MEDIA(Tray7) TROVIX_TRAY_MEDIA(Tray8) TROVIX_TRAY_MEDIA(Tray9)
                TROVIX_TRAY_MEDIA(Tray10) TROVIX_TRAY_MEDIA(Tray11) TROVIX_TRAY_MEDIA(RollFeeder)
#undef TROVIX_TRAY_MEDIA
                    FeatureId::HeaderPage,
    FeatureId::PIFrontCoverTray,
    FeatureId::FrontCoverTray,
    FeatureId::BackCoverTray,
    FeatureId::PIBackCoverTray,
    FeatureId::PerfectBindMode,
    FeatureId::PerfectBindTrim,
    FeatureId::PerfectBindDuplex,
    FeatureId::PerfectBindTray,
    FeatureId::PerfectBindSlit,
    FeatureId::PerfectBindCrease,
    FeatureId::ChapterMode,
    FeatureId::Resolution,
    FeatureId::Screening,
    FeatureId::ScreenDot,
    FeatureId::ScreenFreq,
    FeatureId::ScreenAngle,
    FeatureId::OtherScreening,
    FeatureId::OtherScreenAngle,
    FeatureId::Smoothing,
    FeatureId::Thinning,
    FeatureId::JobForm,
    FeatureId::Prepend,
    FeatureId::Append,
    FeatureId::ImageShiftType,
    FeatureId::ShiftFrontBack,
    FeatureId::PrintPosition,
    FeatureId::SetNumberingMode,
    FeatureId::CopyProtection,
    FeatureId::Tandem,
    FeatureId::WaitMode,
    FeatureId::OutputMethod,
};

// The cases of the merge property test, which scripts/bench times as well:
// seeds kMergeSeed to kMergeSeed + kMergeCases - 1.
inline constexpr std::uint32_t kMergeSeed = 0x5EED0000;
inline constexpr int kMergeCases = 10000;

// One merge case: a record, a page setup, the device (or none) and the
// apply-input-slot flag.
struct MergeCase;

// The custom page and target sizes: from 1 to the field's maximum, mostly
// paper-like (5 to 50 cm).
inline constexpr std::uint32_t kCustomChoiceIndex = 36;

class CaseGenerator {
 public:
  explicit CaseGenerator(std::uint32_t seed) : random_(seed) {}

  std::uint32_t below(std::uint32_t n) {
    return n == 0 ? 0 : std::uniform_int_distribution<std::uint32_t>(0, n - 1)(random_);
  }
  std::int64_t between(std::int64_t lo, std::int64_t hi) {
    return std::uniform_int_distribution<std::int64_t>(lo, hi)(random_);
  }

  // Half the rule fields keep their default; the others take a random valid
  // value. The page size (custom too) and the target paper size (custom too)
  // are set with sizes that the record check accepts.
  PdCoreData record() {
    PdCoreData record = defaultCoreData();
    for (const FeatureId field : kRuleFields) {
      if (below(2) == 0) continue;
      storeFieldValue(record, field, randomValue(field));
    }
    const std::uint32_t pageSize = below(kCustomChoiceIndex + 1);
    if (pageSize == kCustomChoiceIndex) {
      record.CustomPageSizeWidth = customLength(FeatureId::CustomPageSizeWidth);
      record.CustomPageSizeHeight = customLength(FeatureId::CustomPageSizeHeight);
    }
    record.PageSize = static_cast<std::uint8_t>(pageSize);
    if (below(4) == 0) {
      record.CustomTargetPaperSizeWidth = customLength(FeatureId::CustomTargetPaperSizeWidth);
      record.CustomTargetPaperSizeHeight = customLength(FeatureId::CustomTargetPaperSizeHeight);
      record.TargetPaperSize =
          static_cast<std::uint8_t>(validRange(FeatureId::TargetPaperSize).count);
    }
    return record;
  }

  // Any page size (the custom one with valid sizes), either orientation or
  // none, any input slot or none.
  PdPlatformData pageSetup() {
    PdPlatformData setup;
    setup.PageSize = static_cast<std::uint8_t>(below(kCustomChoiceIndex + 1));
    if (setup.PageSize.value() == kCustomChoiceIndex) {
      setup.CustomPageSizeWidth = customLength(FeatureId::CustomPageSizeWidth);
      setup.CustomPageSizeHeight = customLength(FeatureId::CustomPageSizeHeight);
    }
    setup.Orientation = static_cast<std::uint8_t>(below(3));
    setup.InputSlot = static_cast<std::uint8_t>(below(14));
    return setup;
  }

  // A device configuration with random units in the bytes the rules read.
  DeviceConfiguration device() {
    DeviceConfiguration device;
    for (std::size_t i = 1; i < device.bytes.size(); ++i)
      device.bytes[i] = static_cast<std::uint8_t>(below(8));
    return device;
  }

  std::uint32_t randomValue(FeatureId field) {
    const ValidRange range = validRange(field);
    if (range.isChoice) return below(range.count);
    return static_cast<std::uint32_t>(between(range.min, range.max));
  }

 private:
  std::uint32_t customLength(FeatureId field) {
    const ValidRange range = validRange(field);
    if (below(8) == 0) return static_cast<std::uint32_t>(between(1, range.max));
    return static_cast<std::uint32_t>(between(500000, 5000000));
  }

  std::mt19937 random_;
};

struct MergeCase {
  PdCoreData record;
  PdPlatformData setup;
  DeviceConfiguration device;
  bool withDevice = false;
  std::uint32_t applyInputSlot = 0;

  explicit MergeCase(std::uint32_t seed) {
    CaseGenerator generate(seed);
    record = generate.record();
    setup = generate.pageSetup();
    device = generate.device();
    withDevice = generate.below(2) == 1;
    applyInputSlot = generate.below(2);
  }
  const DeviceConfiguration* devicePointer() const { return withDevice ? &device : nullptr; }
};

}  // namespace trovix::test
