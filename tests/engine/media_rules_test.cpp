/*
 * Tests isMediaAllowed and findPerfectBindCoverTray. isMediaAllowed takes a media tuple (type,
 * weight, colour, prepunched), a rule kind and an optional device configuration. Its tables check
 * which attribute each kind refuses, that zero attributes and colour never refuse, and how device
 * bytes choose between variants of a kind. findPerfectBindCoverTray takes a record, an optional
 * device and a requested tray value. It returns the request, another usable tray or a fallback set
 * by the device and PerfectBindMode.
 */
#include "engine/media_rules.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

#include "engine_test_util.h"

namespace trovix {
namespace {

// Media attribute values used below.
constexpr std::uint32_t kPlain = 1, kEnvelope = 8;
constexpr std::uint32_t kThin2 = 1, kNormal = 3, kThick = 4, kThick2 = 5, kThick5 = 8, kThick6 = 9,
                        kThick7 = 10;

// Each helper varies one attribute and fills the others with values that never cause a refusal in
// the tables below, so a refused row points at the attribute passed in.
MediaTuple type(std::uint32_t t) { return {t, 11, 7, 2}; }
MediaTuple weight(std::uint32_t w) { return {10, w, 7, 2}; }
MediaTuple prepunched() { return {10, 11, 7, 1}; }
MediaTuple full(std::uint32_t t, std::uint32_t w, std::uint32_t c, std::uint32_t p) {
  return {t, w, c, p};
}

// Starts from an all-zero configuration and sets only the listed byte indexes, so every unlisted
// byte reads 0.
DeviceConfiguration device(std::initializer_list<std::pair<int, std::uint8_t>> bytes) {
  DeviceConfiguration d{};
  for (const auto& [index, value] : bytes) d.bytes[static_cast<std::size_t>(index)] = value;
  return d;
}

// A refused attribute decides on its own: kind 0 refuses Thick7 with type plain and colour 1 just
// as it does with the filler values. Kinds 2, 3, 4, 8, 18, 19, 20 and 25 have device variants and
// allow everything when passed nullptr.
TEST(MediaRulesTest, RefusedAttributesByKind) {
  struct Case {
    MediaRuleKind kind;
    MediaTuple media;
    bool allowed;
  };
  const Case kCases[] = {
      {0, type(kEnvelope), false},  {1, weight(kThick7), false}, {0, weight(kThick6), true},
      {5, prepunched(), false},     {5, weight(kNormal), false}, {5, weight(kThick), true},
      {6, weight(kThin2), false},   {6, weight(kNormal), true},  {7, weight(kThick5), false},
      {9, weight(kThick2), true},   {12, weight(kThick2), false}, {13, type(kEnvelope), false},
      {14, type(kEnvelope), true},  {15, weight(kNormal), false}, {16, weight(kThick5), false},
      {17, weight(kThick5), true},  {17, type(kEnvelope), true}, {21, type(kEnvelope), false},
      {22, weight(kThick7), true},  {23, weight(kNormal), false}, {24, weight(kThin2), false},
      {24, weight(kNormal), true},  {26, type(kEnvelope), false}, {27, type(kEnvelope), false},
      {28, type(kPlain), true},     {29, weight(kThick7), true},  {30, weight(kThick2), false},
      {30, weight(kNormal), true},  {30, prepunched(), false},   {31, weight(kNormal), false},
      {32, prepunched(), false},    {32, weight(kThick), true},
      // The other attributes do not matter once one is refused.
      {0, full(kPlain, kThick7, 1, 0), false},
      {0, full(kPlain, kNormal, 1, 0), true},
      // Kinds with device variants refuse nothing without a device.
      {2, type(kEnvelope), true},   {3, weight(kThick7), true},  {4, prepunched(), true},
      {8, type(kEnvelope), true},   {18, weight(kThin2), true},  {19, type(kEnvelope), true},
      {20, weight(kThick7), true},  {25, type(kEnvelope), true},
      // Kinds above 32 allow everything.
      {33, type(kEnvelope), true},  {100, prepunched(), true},
  };
  for (const Case& c : kCases) {
    // The trace prints the tuple as type/weight/colour/prepunched, so a failing row can be matched
    // to the table.
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " media " << c.media.type << "/"
                                    << c.media.weight << "/" << c.media.colour << "/"
                                    << c.media.prepunched);
    EXPECT_EQ(isMediaAllowed(c.media, c.kind, nullptr), c.allowed);
  }
}

// With every attribute 0, or any colour from 0 to 6 over zero type and weight, kinds 0 through 33
// allow the media. This holds with a device whose bytes 1, 2, 3, 8, 9 and 10 are 1, and, for a
// thick weight, with no device.
TEST(MediaRulesTest, NoSettingsAndColourNeverRefuse) {
  const DeviceConfiguration all = device({{1, 1}, {2, 1}, {3, 1}, {8, 1}, {9, 1}, {10, 1}});
  for (MediaRuleKind kind = 0; kind <= 33; ++kind) {
    SCOPED_TRACE(kind);
    EXPECT_TRUE(isMediaAllowed(kAnyMedia, kind, &all));
    for (std::uint32_t colour = 0; colour < 7; ++colour) {
      EXPECT_TRUE(isMediaAllowed(full(0, 0, colour, 0), kind, &all));
      EXPECT_TRUE(isMediaAllowed(full(0, kThick, colour, 0), kind, nullptr));
    }
  }
}

// Rows that set two bytes check which byte is consulted first. For kind 19, bytes 3 and 10 at 1
// allow Thick6, although byte 10 at 1 alone refuses it. For kinds 2 and 3, byte 8 at 2 selects the
// variant the name calls multi folder even with byte 2 at 3.
TEST(MediaRulesTest, DeviceVariantsInTheirOrder) {
  struct Case {
    const char* name;
    MediaRuleKind kind;
    DeviceConfiguration device;
    MediaTuple media;
    bool allowed;
  };
  const Case kCases[] = {
      {"punch: multi folder first", 2, device({{8, 2}, {2, 3}}), weight(kThick5), false},
      {"punch: multi folder first, thin allowed", 3, device({{8, 2}, {2, 3}}), weight(kThin2), true},
      {"punch kit", 4, device({{2, 3}}), weight(kThin2), false},
      {"punch kit allows Thick5", 4, device({{2, 3}}), weight(kThick5), true},
      {"punch kit refuses prepunched", 2, device({{2, 1}}), prepunched(), false},
      {"punch: neither unit", 2, device({{2, 5}, {8, 3}}), type(kEnvelope), true},
      {"offset byte 1", 8, device({{1, 1}, {9, 1}}), weight(kThick7), true},
      {"offset byte 1 envelope", 8, device({{1, 1}}), type(kEnvelope), false},
      {"offset stacker", 8, device({{9, 3}}), weight(kThick6), false},
      {"offset other stacker", 8, device({{9, 4}}), type(kEnvelope), true},
      {"multi letter byte 3", 18, device({{3, 1}, {10, 1}}), weight(kThick2), true},
      {"multi letter saddle", 18, device({{10, 2}}), weight(kThick2), false},
      {"multi centre byte 3", 19, device({{3, 1}, {10, 1}}), weight(kThick6), true},
      {"multi centre saddle 1", 19, device({{10, 1}}), weight(kThick6), false},
      {"multi centre saddle 2", 19, device({{10, 2}}), weight(kThick6), true},
      {"stitch byte 3", 20, device({{3, 1}}), weight(kThick5), false},
      {"stitch saddle 2", 20, device({{10, 2}}), weight(kThick5), true},
      {"stacker second kind first", 25, device({{9, 5}}), weight(kThick7), true},
      {"stacker second kind envelope", 25, device({{9, 6}}), type(kEnvelope), false},
      {"stacker first kind", 25, device({{9, 2}}), weight(kThick6), false},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isMediaAllowed(c.media, c.kind, &c.device), c.allowed);
  }
}

// Media of a tray: type, weight, colour, prepunched.
void setTrayMedia(PdCoreData& record, std::uint32_t slot, MediaTuple media) {
  // Each source owns four consecutive fields from MediaTypeAuto + 4 * slot, in the order type,
  // weight, colour, prepunched. Slot 0 is the Auto media, so slot 2 (Tray2) starts 8 fields after
  // MediaTypeAuto.
  const auto first = static_cast<std::uint32_t>(FeatureId::MediaTypeAuto) + slot * 4;
  storeFieldValue(record, static_cast<FeatureId>(first), media.type);
  storeFieldValue(record, static_cast<FeatureId>(first + 1), media.weight);
  storeFieldValue(record, static_cast<FeatureId>(first + 2), media.colour);
  storeFieldValue(record, static_cast<FeatureId>(first + 3), media.prepunched);
}

// On the default record, requests 5 and 11 come back unchanged, while 14 and 18 fall back to 0.
TEST(MediaRulesTest, PerfectBindCoverTrayOnTheDefaultRecord) {
  const PdCoreData record = test::recordWith();
  EXPECT_EQ(findPerfectBindCoverTray(record, nullptr, 5), 5u);
  EXPECT_EQ(findPerfectBindCoverTray(record, nullptr, 14), 0u);
  EXPECT_EQ(findPerfectBindCoverTray(record, nullptr, 18), 0u);
  EXPECT_EQ(findPerfectBindCoverTray(record, nullptr, 11), 11u);
}

TEST(MediaRulesTest, PerfectBindCoverTrayPicksAUsableSource) {
  // Only Tray2 (value 1) and Tray4 (value 3) are usable.
  PdCoreData record = test::recordWith();
  // Slots 1 to 12 all get envelope media, so only the two trays reset next can serve as the cover;
  // a tray's value is its slot minus 1.
  for (std::uint32_t slot = 1; slot <= 12; ++slot) setTrayMedia(record, slot, full(kEnvelope, 3, 1, 0));
  setTrayMedia(record, 2, full(kPlain, kThick, 1, 0));
  setTrayMedia(record, 4, full(kPlain, kThick, 1, 0));
  struct Case {
    std::uint32_t requested;
    std::uint32_t result;
  };
  // A usable request (3) is kept; an unusable tray (2, which is Tray3) and the values 18, 14 and 1
  // all give Tray2's value 1.
  for (const Case& c : {Case{3, 3}, Case{2, 1}, Case{18, 1}, Case{14, 1}, Case{1, 1}}) {
    SCOPED_TRACE(c.requested);
    EXPECT_EQ(findPerfectBindCoverTray(record, nullptr, c.requested), c.result);
  }

  // A don't-care byte makes a source unusable even where the rule allows it.
  setTrayMedia(record, 2, full(kPlain, 11, 1, 0));
  // With Tray2 now unusable, a request for it moves to Tray4's value 3.
  EXPECT_EQ(findPerfectBindCoverTray(record, nullptr, 1), 3u);

  // A device without Tray4 (byte 6 = 0) leaves nothing: Blank mode gives
  // PBTray, any other mode no source.
  const DeviceConfiguration noTrays = device({{11, 1}});
  // With no usable tray left, the result depends on PerfectBindMode: mode 1 gives 17, and modes 0,
  // 2 and 5 give 18.
  record.PerfectBindMode = 1;
  EXPECT_EQ(findPerfectBindCoverTray(record, &noTrays, 3), 17u);
  for (std::uint8_t mode : {0, 2, 5}) {
    record.PerfectBindMode = mode;
    EXPECT_EQ(findPerfectBindCoverTray(record, &noTrays, 3), 18u);
  }
  // Tray1 is always fitted.
  setTrayMedia(record, 1, full(kPlain, kThick, 1, 0));
  // Making Tray1 usable gives value 0 even on the device whose byte 6 is 0.
  EXPECT_EQ(findPerfectBindCoverTray(record, &noTrays, 3), 0u);
}

}  // namespace
}  // namespace trovix
