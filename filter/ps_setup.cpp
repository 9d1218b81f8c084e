/*
 * Builds the job's setup block as a series of feature dictionary entries taken from the settings
 * record. buildSetupCode calls featureDictPutLine once per entry and joins the results in call
 * order, so the order of the calls is the order of the entries. One `created` flag is passed
 * through every call, including buildPageDataCode. Scaled fields go through toOutputScale with
 * their descriptor's storage scale, and choice bytes become PostScript names through local switch
 * tables. The tray configuration is built from the media fields of all twelve paper sources.
 */
#include "filter/ps_setup.h"

#include <algorithm>
#include <limits>

#include "filter/ps_feature_dict.h"
#include "filter/ps_page_data.h"
#include "filter/ps_page_segments.h"
#include "settings/descriptors.h"
#include "settings/signature.h"
#include "util/conversions.h"

namespace trovix {

namespace {

// Any mode byte outside 1 to 5, including 0, is written as "/None".
std::string perfectBindModeName(std::uint8_t mode) {
  switch (mode) {
    case 1:
      return "/Blank";
    case 2:
      return "/1in1P";
    case 3:
      return "/1in1L";
    case 4:
      return "/2in1";
    case 5:
      return "/3in1";
    default:
      return "/None";
  }
}

// Screening bytes other than 1, 2 and 3 fall back to "/Photo".
std::string screeningName(std::uint8_t screening) {
  switch (screening) {
    case 1:
      return "/Text";
    case 2:
      return "/TextPhoto";
    case 3:
      return "/Dot";
    default:
      return "/Photo";
  }
}

// The media fields of the twelve paper sources stand in the feature table as
// one run: type, weight, colour and prepunched of Tray1 to Tray11, then of
// the roll feeder.
constexpr std::size_t kMediaSources = 12;
constexpr std::size_t kMediaFieldsPerSource = 4;
constexpr std::size_t kFirstMediaFeature = static_cast<std::size_t>(FeatureId::MediaTypeTray1);
// These asserts stop the build if the feature table no longer holds four media fields per source
// in one block. Each asserted entry is checked against the index that the loop in
// trayConfigurationText computes.
static_assert(static_cast<std::size_t>(FeatureId::MediaPrepunchedRollFeeder) ==
              kFirstMediaFeature + kMediaSources * kMediaFieldsPerSource - 1);
static_assert(static_cast<std::size_t>(FeatureId::MediaTypeRollFeeder) ==
              kFirstMediaFeature + (kMediaSources - 1) * kMediaFieldsPerSource);
static_assert(static_cast<std::size_t>(FeatureId::MediaColorTray11) ==
              kFirstMediaFeature + 10 * kMediaFieldsPerSource + 2);

// PostScript value of one media field: the choice's column 1 text, the default
// choice's for a byte outside the list.
std::string mediaValue(const PdCoreData& record, std::size_t feature) {
  const FeatureDescriptor& descriptor = descriptorOf(feature);
  // A feature that is not a choice list, or whose field is not one byte inside the record, yields
  // the empty value, so the key is followed only by its slash.
  if (descriptor.shape != DescriptorShape::Enum) return {};
  const FieldPlace place = kFieldPlaces[feature];
  if (place.size != 1 || place.offset >= kRecordSize) return {};
  const std::uint8_t index = record.bytes()[place.offset];
  const ChoiceTextResult result =
      choiceText(static_cast<const EnumFeatureDescriptor&>(descriptor), index, kPsColumn);
  if (result.text == nullptr) return {};
  return stringFromBuffer(result.text, std::numeric_limits<std::uint64_t>::max());
}

std::string trayConfigurationText(const PdCoreData& record) {
  static constexpr const char* kKeys[kMediaFieldsPerSource] = {
      " /TRVNMediaType /", " /TRVNMediaWeight /", " /TRVNMediaColor /", " /TRVNMediaPrepunched /"};
  std::string text = "\r\n<<\r\n";
  // Sources 0 to 10 are written as "/Tray1" to "/Tray11", and source 11 as "/RollFeeder". Field f
  // of source s is read at kFirstMediaFeature + s * 4 + f, so the weight of Tray3 (s = 2, f = 1)
  // is at kFirstMediaFeature + 9.
  for (std::size_t source = 0; source < kMediaSources; ++source) {
    text += source + 1 < kMediaSources
                ? "/Tray" + toDecimalString(static_cast<std::uint32_t>(source + 1)) + " <<"
                : std::string("/RollFeeder <<");
    for (std::size_t field = 0; field < kMediaFieldsPerSource; ++field) {
      text += kKeys[field];
      text += mediaValue(record, kFirstMediaFeature + source * kMediaFieldsPerSource + field);
    }
    text += " >>\r\n";
  }
  text += ">>";
  return text;
}

}  // namespace

std::string buildDriverVersionText() {
  std::string text;
  // The fixed pieces are joined into the prefix, then the value of coreDataSignature is appended
  // in hex.
  for (const char* piece : {"5", ".", "0", ".", "666", ":0x"}) text += piece;
  text += toHexString(static_cast<std::uint64_t>(coreDataSignature()));
  return text;
}

std::string buildSetupCode(const PdCoreData& record, std::uint32_t pageExceptionMode) {
  bool created = false;
  std::string block;
  // The entries of buildPageDataCode fall between TRVNPBMode and Gutter, because the block is
  // built strictly in this order.
  block += featureDictPutLine(created, "PDVersion", "(" + buildDriverVersionText() + ")");
  block += featureDictPutLine(created, "TARVOPDOS", "(MacX)");
  block += featureDictPutLine(created, "TRVNPBMode", perfectBindModeName(record.PerfectBindMode));
  block += buildPageDataCode(created, record);

  const auto& gutter = GutterDescriptor;
  block += featureDictPutLine(created, "Gutter",
                              toDecimalString(toOutputScale(static_cast<std::int32_t>(record.Gutter),
                                                          gutter.storageScale, gutter.psUnit)));
  const auto& creep = CreepDescriptor;
  // Creep is written with its sign turned: a stored value that scales to 5 is written as -5.
  block += featureDictPutLine(created, "Creep",
                              toDecimalString(-toOutputScale(static_cast<std::int32_t>(record.Creep),
                                                           creep.storageScale, creep.psUnit)));
  const auto& zoom = ZoomDescriptor;
  block += featureDictPutLine(created, "Zoom",
                              toDecimalString(toOutputScale(static_cast<std::uint32_t>(record.Zoom),
                                                            zoom.storageScale, zoom.psUnit)));
  block += featureDictPutLine(created, "Screening", screeningName(record.Screening));

  const std::uint8_t layout = record.Layout;
  if (layout >= 6 && layout <= 9) {
    block += featureDictPutLine(created, "PPSArray",
                                ppsArrayText(buildPpsSegments(record, pageExceptionMode)));
  }

  const auto& front = PIFrontSheetsDescriptor;
  block += featureDictPutLine(
      created, "TRVNPIFrontPages",
      toDecimalString(toOutputScale(static_cast<std::uint32_t>(record.PIFrontSheets),
                                    front.storageScale, front.psUnit)));
  const auto& back = PIBackSheetsDescriptor;
  block += featureDictPutLine(
      created, "TRVNPIBackPages",
      toDecimalString(toOutputScale(static_cast<std::uint32_t>(record.PIBackSheets),
                                    back.storageScale, back.psUnit)));

  // Only image shift type 2 adds this key; any other type writes nothing for it.
  if (record.ImageShiftType == 2) {
    block += featureDictPutLine(created, "TRVNImageShiftUPS", "/ByPlugin");
  }
  block += featureDictPutLine(created, "Orient", record.Orientation == 1 ? "(Land)" : "(Port)");

  // Only size code 37 writes TPCS. Both sides are ordered short side first, so scaled sides of
  // 2970 by 2100 give "[2100 2970]", the same as 2100 by 2970.
  if (record.TargetPaperSize == 37) {
    // Tenths of a millimetre, short side first whatever the orientation.
    constexpr std::uint32_t kTenthsOfMillimetre = 10;
    const std::uint64_t width =
        toOutputScale(static_cast<std::uint32_t>(record.CustomTargetPaperSizeWidth),
                      CustomTargetPaperSizeWidthDescriptor.storageScale, kTenthsOfMillimetre);
    const std::uint64_t height =
        toOutputScale(static_cast<std::uint32_t>(record.CustomTargetPaperSizeHeight),
                      CustomTargetPaperSizeHeightDescriptor.storageScale, kTenthsOfMillimetre);
    block += featureDictPutLine(created, "TPCS",
                                "[" + toDecimalString(std::min(width, height)) + " " +
                                    toDecimalString(std::max(width, height)) + "]");
  }

  // The tray configuration is always written last, even when every media value is empty.
  block += featureDictPutLine(created, "TrayConfiguration", trayConfigurationText(record));
  return block;
}

}  // namespace trovix
