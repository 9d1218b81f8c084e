// Rules of the image and output group: resolution and screening, smoothing and
// thinning, forms and jobs, image shift, print position, set numbering, copy
// protection, tandem, wait mode and output method.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/change_context.h"
#include "engine/field_access.h"
#include "engine/setters.h"
#include "engine_test_util.h"
#include "settings/default_record.h"
#include "settings/page_values.h"

namespace trovix {
namespace {

using test::FieldValue;
using test::InProgressBalance;
using test::names;
using test::recordWith;

// The value cleared form, append and prepend fields hold in the expectations below.
constexpr std::uint32_t kNone = 0xFFFFFFFFu;

// One call on a record built from the default record, with optional fields
// entered in progress before the call and an optional device.
struct Case {
  // Label shown by SCOPED_TRACE when a check in this case fails.
  const char* name;
  // Field overrides applied to the default record in order, so a later pair for the same field
  // wins.
  std::vector<FieldValue> fields;
  // The action under test; call() wraps a plain setter, and two cases use lambdas to prepare the
  // page list first.
  std::function<void(PdCoreData&, ChangeContext&)> call;
  // Fields pushed as in progress before the action, in this order; a setter leaves these fields
  // alone.
  std::vector<FeatureId> preEntered;
  // Exact change list, space separated, in the order the fields were changed.
  std::string changed;
  std::vector<FieldValue> expected;
  // When set, the case gets a device whose byte 13 holds this value; when absent, the context gets
  // no device at all.
  std::optional<std::uint8_t> deviceByte13 = std::nullopt;
};

// Starts from recordWith() with no overrides and applies each pair through storeFieldValue.
PdCoreData recordFrom(const std::vector<FieldValue>& fields) {
  PdCoreData record = recordWith();
  for (const FieldValue& field : fields) storeFieldValue(record, field.first, field.second);
  return record;
}

// Builds a fresh record, device, change list and context for each case, so no state carries from
// one case to the next.
void runCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PdCoreData record = recordFrom(c.fields);
    DeviceConfiguration device;
    // Only byte 13 of the device is given a value; the envelope rule rows depend on it.
    if (c.deviceByte13) device.bytes[13] = *c.deviceByte13;
    ChangedFieldList changed;
    // Passing null here is what the no-device rows exercise.
    ChangeContext context(changed, c.deviceByte13 ? &device : nullptr, record);
    for (FeatureId field : c.preEntered) context.pushInProgress(field);
    // Constructed after the pre-entered pushes, so the setter must leave the in-progress list
    // exactly as the case set it up.
    const InProgressBalance balance(context);
    c.call(record, context);
    EXPECT_TRUE(balance.holds());
    // A string comparison, so the order and any repeated field names must match exactly.
    EXPECT_EQ(names(changed), c.changed);
    for (const FieldValue& field : c.expected) {
      // Streams the feature name so a failing field can be identified among several expectations.
      EXPECT_EQ(fieldValue(record, field.first), field.second) << test::featureName(field.first);
    }
  }
}

// Binds a setter and its argument into the action shape Case expects, so table rows stay one
// expression.
auto call(Setter setter, std::uint32_t value) {
  return [setter, value](PdCoreData& record, ChangeContext& context) {
    setter(record, value, context);
  };
}

using F = FeatureId;

// The screen sets swap only when setResolution opens the pass and the new value differs from the
// one held when the context was built. Setting the default 1 is therefore a plain store, as is any
// call behind a pre-entered field or reached through smoothing. Forms of another resolution are
// cleared either way, even for value 7.
TEST(ResolutionRules, ExchangeOnlyInAPassStartedForTheResolution) {
  // The default record: 1200 dpi, frequency 20 against the other set's 18.
  runCases({
      {"first setter, snapshot 0: the sets trade places",
       {{F::Resolution, 0}},
       call(&setResolution, 1),
       {},
       "Resolution Screening ScreenFreq ScreenAngle ScreenDot ToneCurve",
       {{F::Resolution, 1}, {F::ScreenFreq, 18}, {F::OtherScreenFreq, 20}}},
      {"the new angle switches thinning off inside the exchange",
       {{F::Resolution, 0}, {F::OtherScreenAngle, 0}, {F::Thinning, 2}},
       call(&setResolution, 1),
       {},
       "Resolution Screening ScreenFreq ScreenAngle Thinning ScreenDot ToneCurve",
       {{F::ScreenAngle, 0}, {F::OtherScreenAngle, 6}, {F::Thinning, 0}}},
      {"value equal to the snapshot: no exchange",
       {},
       call(&setResolution, 1),
       {},
       "Resolution",
       {{F::ScreenFreq, 20}, {F::OtherScreenFreq, 18}}},
      {"behind a pre-entered field: no exchange although the value changes",
       {},
       call(&setResolution, 0),
       {F::Staple},
       "Resolution",
       {{F::Resolution, 0}, {F::ScreenFreq, 20}}},
      {"reached through smoothing: resolution 600 dpi, no exchange",
       {},
       call(&setSmoothing, 2),
       {},
       "Smoothing Resolution",
       {{F::Resolution, 0}, {F::Smoothing, 2}, {F::ScreenFreq, 20}}},
      {"600 dpi switches copy protection off after the exchange",
       {{F::CopyProtection, 1}},
       call(&setResolution, 0),
       {},
       "Resolution Screening ScreenFreq ScreenAngle ScreenDot ToneCurve CopyProtection",
       {{F::CopyProtection, 0}}},
      {"copy protection in progress stays on",
       {{F::CopyProtection, 1}},
       call(&setResolution, 0),
       {F::CopyProtection},
       "Resolution",
       {{F::CopyProtection, 1}}},
      {"1200 dpi switches smoothing off",
       {{F::Smoothing, 2}},
       call(&setResolution, 1),
       {},
       "Resolution Smoothing",
       {{F::Smoothing, 0}}},
      {"forms and jobs of another resolution: form, then append, then prepend",
       {{F::JobForm, 5}, {F::JobFormResolution, 0}, {F::Append, 7}, {F::AppendResolution, 1},
        {F::Prepend, 9}, {F::PrependResolution, 0}},
       call(&setResolution, 1),
       {},
       "Resolution JobForm Prepend",
       {{F::JobForm, kNone}, {F::Append, 7}, {F::Prepend, kNone}}},
      {"a resolution outside the choices still clears forms of another one",
       {{F::JobForm, 5}, {F::JobFormResolution, 1}, {F::Smoothing, 1}, {F::CopyProtection, 1}},
       call(&setResolution, 7),
       {F::Staple},
       "Resolution JobForm",
       {{F::JobForm, kNone}, {F::Smoothing, 1}, {F::CopyProtection, 1}}},
  });
}

// Exchanges in two separate passes: 1 to 0, then 0 back to 1. Each context sees the record as left
// by the previous pass, so both calls differ from their starting value and both exchange.
TEST(ResolutionRules, ExchangingTwiceRestoresTheSetsButCutsTextsTo252Bytes) {
  PdCoreData record = defaultCoreData();
  // Fills the whole buffer with no terminator, so the text that comes back is bounded only by the
  // exchange's 252-byte cut.
  std::memset(record.ToneCurve.data, 'a', sizeof record.ToneCurve.data);  // no terminator
  record.OtherToneCurve.assign("Other");
  record.Thinning = 3;
  record.OtherScreenAngle = 2;
  const PdCoreData start = record;
  {
    // The scope ends the first pass before the second context is built.
    ChangedFieldList changed;
    ChangeContext context(changed, nullptr, record);
    setResolution(record, 0, context);
  }
  EXPECT_STREQ(record.ToneCurve.c_str(), "Other");
  EXPECT_EQ(std::string(record.OtherToneCurve.c_str()), std::string(252, 'a'));
  // The swapped-in angle 2 switches thinning 3 off during the first exchange.
  EXPECT_EQ(record.Thinning.value(), 0);
  {
    ChangedFieldList changed;
    ChangeContext context(changed, nullptr, record);
    setResolution(record, 1, context);
  }
  EXPECT_EQ(std::string(record.ToneCurve.c_str()), std::string(252, 'a'));
  EXPECT_STREQ(record.OtherToneCurve.c_str(), "Other");
  // The screen values return to the starting set after the second exchange; only the text length
  // and thinning differ from the start.
  EXPECT_EQ(record.ScreenFreq.value(), start.ScreenFreq.value());
  EXPECT_EQ(record.OtherScreenFreq.value(), start.OtherScreenFreq.value());
  EXPECT_EQ(record.ScreenAngle.value(), start.ScreenAngle.value());
  EXPECT_EQ(record.OtherScreenAngle.value(), start.OtherScreenAngle.value());
  EXPECT_EQ(record.Thinning.value(), 0) << "thinning switched off by the first exchange stays off";
}

// Angles 0 and 23 clash with thinning, while 6 and 24 do not. Any non-zero thinning moves the
// angle to 6 unless the angle is in progress. Thinning 0x102 is stored as 2. Smoothing moves the
// resolution only when the record is at 1 and the resolution is not in progress.
TEST(ScreeningRules, AngleThinningAndSmoothing) {
  runCases({
      {"45 degrees keeps thinning", {{F::Thinning, 2}}, call(&setScreenAngle, 6), {},
       "ScreenAngle", {{F::Thinning, 2}}},
      {"0 degrees switches thinning off", {{F::Thinning, 2}}, call(&setScreenAngle, 0), {},
       "ScreenAngle Thinning", {{F::Thinning, 0}}},
      {"23 conflicts too", {{F::Thinning, 4}}, call(&setScreenAngle, 23), {},
       "ScreenAngle Thinning", {{F::Thinning, 0}}},
      {"an angle of 24 conflicts with nothing", {{F::Thinning, 2}}, call(&setScreenAngle, 24), {},
       "ScreenAngle", {{F::Thinning, 2}}},
      {"thinning in progress stays", {{F::Thinning, 2}}, call(&setScreenAngle, 0), {F::Thinning},
       "ScreenAngle", {{F::Thinning, 2}}},
      {"thinning moves the angle to 45 degrees", {{F::ScreenAngle, 4}}, call(&setThinning, 3), {},
       "Thinning ScreenAngle", {{F::ScreenAngle, 6}, {F::Thinning, 3}}},
      {"thinning with the angle in progress", {{F::ScreenAngle, 4}}, call(&setThinning, 1),
       {F::ScreenAngle}, "Thinning", {{F::ScreenAngle, 4}}},
      {"no thinning leaves any angle", {{F::ScreenAngle, 4}}, call(&setThinning, 0), {}, "Thinning",
       {{F::ScreenAngle, 4}}},
      {"thinning stored by its low byte", {{F::ScreenAngle, 4}}, call(&setThinning, 0x102), {},
       "Thinning ScreenAngle", {{F::Thinning, 2}, {F::ScreenAngle, 6}}},
      {"smoothing with the resolution in progress", {}, call(&setSmoothing, 2), {F::Resolution},
       "Smoothing", {{F::Resolution, 1}}},
      {"no smoothing", {}, call(&setSmoothing, 0), {}, "Smoothing", {{F::Resolution, 1}}},
      {"smoothing at 600 dpi", {{F::Resolution, 0}}, call(&setSmoothing, 3), {}, "Smoothing",
       {{F::Resolution, 0}}},
  });
}

// A form, append or prepend job whose resolution differs from the current one moves the resolution
// to the other value, not to the job's own. With resolution 0 and prepend resolution 5, the result
// is 1. An output method of 3 becomes 0 when a form is chosen.
TEST(FormRules, FormsPrependAndAppend) {
  runCases({
      {"none only stores", {{F::OutputMethod, 3}, {F::JobForm, 5}}, call(&setJobForm, kNone), {},
       "JobForm", {{F::OutputMethod, 3}, {F::JobForm, kNone}}},
      {"a form moves the output method Form to Print", {{F::OutputMethod, 3}, {F::JobFormResolution, 1}},
       call(&setJobForm, 5), {}, "JobForm OutputMethod", {{F::OutputMethod, 0}, {F::JobForm, 5}}},
      {"output method in progress stays Form", {{F::OutputMethod, 3}, {F::JobFormResolution, 1}},
       call(&setJobForm, 5), {F::OutputMethod}, "JobForm", {{F::OutputMethod, 3}}},
      {"an append job of 600 dpi moves the resolution and clears a 1200 dpi prepend job",
       {{F::AppendResolution, 0}, {F::Prepend, 9}, {F::PrependResolution, 1}, {F::Smoothing, 2}},
       call(&setAppend, 7), {}, "Append Resolution Prepend",
       {{F::Append, 7}, {F::Resolution, 0}, {F::Prepend, kNone}, {F::Smoothing, 2},
        {F::ScreenFreq, 20}}},
      {"the same with the resolution in progress", {{F::AppendResolution, 0}},
       call(&setAppend, 7), {F::Resolution}, "Append", {{F::Append, 7}, {F::Resolution, 1}}},
      {"a prepend job of the current resolution", {{F::PrependResolution, 1}},
       call(&setPrepend, 9), {}, "Prepend", {{F::Prepend, 9}, {F::Resolution, 1}}},
      {"the other resolution, not the job's own", {{F::Resolution, 0}, {F::PrependResolution, 5}},
       call(&setPrepend, 9), {}, "Prepend Resolution", {{F::Resolution, 1}}},
  });
}

// A page value list whose leading entry count is `count`.
std::array<unsigned char, 1028> pageList(std::uint16_t count) {
  // Bytes 0 and 1 hold the count big-endian, so count 2 gives 0x00 then 0x02. Bytes 2 to 39 hold
  // their own index, so content can be told apart from a cleared list; the rest stays zero.
  std::array<unsigned char, 1028> list{};
  list[0] = static_cast<unsigned char>(count >> 8);
  list[1] = static_cast<unsigned char>(count & 0xFF);
  for (std::size_t i = 2; i < 40; ++i) list[i] = static_cast<unsigned char>(i);
  return list;
}

TEST(FormRules, PageSpecificFormsStoreAndOutputMethod) {
  // Each row picks where setPageSpecificForms reads from: the field's own buffer, null, a pointer
  // 10 bytes into the field, or a list outside the record.
  struct PageCase {
    const char* name;
    std::uint16_t fieldCount;  // the field's own list before the call
    int source;                // 0 own address, 1 null, 2 into the field, 3 separate list
    std::string changed;
    std::uint16_t countAfter;
    std::uint32_t methodAfter;
  };
  const PageCase cases[] = {
      {"own address keeps the content; the rule runs on it", 2, 0,
       "PageSpecificForms OutputMethod", 2, 0},
      {"null clears the field and leaves Form", 2, 1, "PageSpecificForms", 0, 3},
      {"a pointer into the field clears it", 2, 2, "PageSpecificForms", 0, 3},
      {"a separate list is copied and moves Form to Print", 0, 3, "PageSpecificForms OutputMethod",
       1, 0},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    PdCoreData record = recordWith({{F::OutputMethod, 3}});
    const auto own = pageList(c.fieldCount);
    // Writes the list across the field's full 1028 bytes before the call.
    std::memcpy(record.PageSpecificForms.data, own.data(), own.size());
    const auto separate = pageList(1);
    // Built after the memcpy so the first and third entries point into the record that was just
    // filled.
    const unsigned char* sources[] = {record.PageSpecificForms.data, nullptr,
                                      record.PageSpecificForms.data + 10, separate.data()};
    ChangedFieldList changed;
    ChangeContext context(changed, nullptr, record);
    setPageSpecificForms(record, sources[c.source], context);
    // The setter must leave nothing in progress after the call.
    EXPECT_TRUE(context.inProgress().empty());
    EXPECT_EQ(names(changed), c.changed);
    EXPECT_EQ(readBigEndianU16(record.PageSpecificForms.data), c.countAfter);
    EXPECT_EQ(record.OutputMethod.value(), c.methodAfter);
    if (c.source == 0) {
      EXPECT_EQ(0, std::memcmp(record.PageSpecificForms.data, own.data(), own.size()));
    }
    if (c.source == 3) {
      EXPECT_EQ(0, std::memcmp(record.PageSpecificForms.data, separate.data(), separate.size()));
    }
    if (c.source == 1 || c.source == 2) {
      // Byte 20 held 20 from pageList, so a zero here shows the clear reached past the count
      // bytes.
      EXPECT_EQ(record.PageSpecificForms.data[20], 0);
    }
  }
}

// Type 0 or 1 clears ShiftFrontBack and the amounts, listing the back amounts first and each once;
// type 2 keeps them. An amount in progress is kept. Turning front-and-back on forces duplex 1 and
// type 2; turning it off clears only the back amounts.
TEST(ImageShiftRules, ShiftTypeAndFrontBack) {
  const std::vector<FieldValue> shifted = {{F::ShiftFrontBack, 1},     {F::HorizontalShift, 10},
                                           {F::VerticalShift, 20},     {F::HorizontalShiftBack, 30},
                                           {F::VerticalShiftBack, 40}, {F::ImageShiftType, 2}};
  runCases({
      {"off clears front and back; the back amounts are listed once", shifted,
       call(&setImageShiftType, 0), {},
       "ImageShiftType ShiftFrontBack HorizontalShiftBack VerticalShiftBack HorizontalShift "
       "VerticalShift",
       {{F::ShiftFrontBack, 0}, {F::HorizontalShift, 0}, {F::VerticalShift, 0},
        {F::HorizontalShiftBack, 0}, {F::VerticalShiftBack, 0}}},
      {"driver settings keep everything", shifted, call(&setImageShiftType, 2), {},
       "ImageShiftType", {{F::ShiftFrontBack, 1}, {F::HorizontalShift, 10}}},
      {"an amount in progress is kept", shifted, call(&setImageShiftType, 1),
       {F::VerticalShift}, "ImageShiftType ShiftFrontBack HorizontalShiftBack VerticalShiftBack "
                           "HorizontalShift",
       {{F::VerticalShift, 20}}},
      {"front and back sides need duplex and the driver's shift",
       {{F::Duplex, 0}, {F::ImageShiftType, 0}}, call(&setShiftFrontBack, 1), {},
       "ShiftFrontBack Duplex ImageShiftType", {{F::Duplex, 1}, {F::ImageShiftType, 2}}},
      {"printer settings move to the driver's too", {{F::ImageShiftType, 1}},
       call(&setShiftFrontBack, 1), {}, "ShiftFrontBack ImageShiftType",
       {{F::ImageShiftType, 2}}},
      {"image shift type and duplex in progress stay",
       {{F::Duplex, 0}, {F::ImageShiftType, 0}}, call(&setShiftFrontBack, 1),
       {F::ImageShiftType, F::Duplex}, "ShiftFrontBack", {{F::Duplex, 0}, {F::ImageShiftType, 0}}},
      {"off clears only the back amounts", shifted, call(&setShiftFrontBack, 0), {},
       "ShiftFrontBack HorizontalShiftBack VerticalShiftBack",
       {{F::HorizontalShift, 10}, {F::VerticalShift, 20}, {F::HorizontalShiftBack, 0}}},
  });
}

// Copy protection forces 1200 dpi without an exchange, then clears numbering 3 and tandem.
// Numbering 3 clears copy protection and then tandem, while numbering 1 clears only tandem. Tandem
// clears collate, numbering, copy protection, wait mode 5 and output method 1, but keeps wait mode
// 4 and output method 2.
TEST(ExclusionRules, NumberingCopyProtectionAndTandem) {
  runCases({
      {"copy protection: resolution, numbering, tandem in order",
       {{F::Resolution, 0}, {F::SetNumberingMode, 3}, {F::Tandem, 1}},
       call(&setCopyProtection, 1), {}, "CopyProtection Resolution SetNumberingMode Tandem",
       {{F::Resolution, 1}, {F::SetNumberingMode, 0}, {F::Tandem, 0}, {F::ScreenFreq, 20}}},
      {"copy protection at 1200 dpi", {}, call(&setCopyProtection, 1), {}, "CopyProtection",
       {{F::Resolution, 1}}},
      {"copy protection off only stores", {{F::Resolution, 0}, {F::Tandem, 1}},
       call(&setCopyProtection, 0), {}, "CopyProtection", {{F::Tandem, 1}}},
      {"watermark: copy protection first, then tandem", {{F::CopyProtection, 1}, {F::Tandem, 1}},
       call(&setSetNumberingMode, 3), {}, "SetNumberingMode CopyProtection Tandem",
       {{F::CopyProtection, 0}, {F::Tandem, 0}}},
      {"stamps keep copy protection", {{F::CopyProtection, 1}, {F::Tandem, 1}},
       call(&setSetNumberingMode, 1), {}, "SetNumberingMode Tandem",
       {{F::CopyProtection, 1}, {F::Tandem, 0}}},
      {"tandem: collate, numbering once, copy protection, secure print, user box",
       {{F::Collate, 1}, {F::SetNumberingMode, 2}, {F::CopyProtection, 1}, {F::WaitMode, 5},
        {F::OutputMethod, 1}},
       call(&setTandem, 1), {},
       "Tandem Collate SetNumberingMode CopyProtection WaitMode OutputMethod",
       {{F::Collate, 0}, {F::SetNumberingMode, 0}, {F::CopyProtection, 0}, {F::WaitMode, 0},
        {F::OutputMethod, 0}}},
      {"tandem keeps hold print and store-and-print", {{F::WaitMode, 4}, {F::OutputMethod, 2}},
       call(&setTandem, 1), {}, "Tandem", {{F::WaitMode, 4}, {F::OutputMethod, 2}}},
      {"tandem with copy protection in progress", {{F::CopyProtection, 1}}, call(&setTandem, 1),
       {F::CopyProtection}, "Tandem", {{F::CopyProtection, 1}}},
  });
}

TEST(OutputRules, WaitModeAndOutputMethod) {
  // Media type 8 in tray 4; the envelope rule applies only with a device whose byte 13 is 0.
  const std::vector<FieldValue> envelope = {{F::MediaTypeTray4, 8}};
  // Appends extra pairs to a copy of the base list; because recordFrom applies pairs in order, the
  // extras win on any shared field.
  auto with = [](std::vector<FieldValue> base, std::vector<FieldValue> more) {
    base.insert(base.end(), more.begin(), more.end());
    return base;
  };
  runCases({
      {"secure print: tandem, then store-and-print", {{F::Tandem, 1}, {F::OutputMethod, 2}},
       call(&setWaitMode, 5), {}, "WaitMode Tandem OutputMethod",
       {{F::Tandem, 0}, {F::OutputMethod, 0}}},
      {"wait keeps store-and-print", {{F::OutputMethod, 2}}, call(&setWaitMode, 3), {}, "WaitMode",
       {{F::OutputMethod, 2}}},
      {"wait moves the user box to print", {{F::OutputMethod, 1}}, call(&setWaitMode, 3), {},
       "WaitMode OutputMethod", {{F::OutputMethod, 0}}},
      {"wait moves form to print", {{F::OutputMethod, 3}}, call(&setWaitMode, 3), {},
       "WaitMode OutputMethod", {{F::OutputMethod, 0}}},
      {"no device: no envelope rule", with(envelope, {{F::OutputMethod, 0}}),
       call(&setWaitMode, 0), {}, "WaitMode", {{F::OutputMethod, 0}, {F::MediaTypeTray4, 8}}},
      {"byte 13 set: no envelope rule", with(envelope, {{F::OutputMethod, 0}}),
       call(&setWaitMode, 0), {}, "WaitMode", {{F::OutputMethod, 0}}, 1},
      {"envelope guard: print moves to the user box", with(envelope, {{F::OutputMethod, 0}}),
       call(&setWaitMode, 2), {}, "WaitMode OutputMethod",
       {{F::OutputMethod, 1}, {F::MediaTypeTray4, 8}}, 0},
      {"envelope guard: the user box goes to print, which takes the envelope out",
       with(envelope, {{F::OutputMethod, 1}}), call(&setWaitMode, 2), {},
       "WaitMode OutputMethod MediaTypeTray4", {{F::OutputMethod, 0}, {F::MediaTypeTray4, 0}}, 0},
      {"envelope guard, output method in progress", with(envelope, {{F::OutputMethod, 0}}),
       call(&setWaitMode, 0), {F::OutputMethod}, "WaitMode", {{F::OutputMethod, 0}}, 0},
      {"form clears forms and jobs, page forms, then the wait mode",
       {{F::JobForm, 5}, {F::JobFormResolution, 1}, {F::Append, 6}, {F::AppendResolution, 1},
        {F::Prepend, 7}, {F::PrependResolution, 1}, {F::WaitMode, 4}},
       [](PdCoreData& record, ChangeContext& context) {
         // The page list is written inside the action because field pairs cannot express its
         // contents.
         const auto list = pageList(2);
         std::memcpy(record.PageSpecificForms.data, list.data(), list.size());
         setOutputMethod(record, 3, context);
         const std::array<unsigned char, 1028> zeros{};
         // The whole 1028-byte list must be zero after output method 3 clears the page forms.
         EXPECT_EQ(0, std::memcmp(record.PageSpecificForms.data, zeros.data(), zeros.size()));
       },
       {}, "OutputMethod JobForm Append Prepend PageSpecificForms WaitMode",
       {{F::JobForm, kNone}, {F::Append, kNone}, {F::Prepend, kNone}, {F::WaitMode, 0}}},
      {"form with an empty page list does not list it", {}, call(&setOutputMethod, 3), {},
       "OutputMethod", {}},
      {"form with the page forms in progress",
       {},
       [](PdCoreData& record, ChangeContext& context) {
         // Same page list as above, but PageSpecificForms is pre-entered, so its count of 2 must
         // survive.
         const auto list = pageList(2);
         std::memcpy(record.PageSpecificForms.data, list.data(), list.size());
         setOutputMethod(record, 3, context);
         EXPECT_EQ(readBigEndianU16(record.PageSpecificForms.data), 2);
       },
       {F::PageSpecificForms}, "OutputMethod", {}},
      {"store-and-print keeps hold print", {{F::WaitMode, 4}}, call(&setOutputMethod, 2), {},
       "OutputMethod", {{F::WaitMode, 4}}},
      {"store-and-print ends secure print", {{F::WaitMode, 5}}, call(&setOutputMethod, 2), {},
       "OutputMethod WaitMode", {{F::WaitMode, 0}}},
      {"user box: tandem and wait mode, no forms",
       {{F::Tandem, 1}, {F::WaitMode, 3}, {F::JobForm, 5}, {F::JobFormResolution, 1}},
       call(&setOutputMethod, 1), {}, "OutputMethod Tandem WaitMode",
       {{F::Tandem, 0}, {F::WaitMode, 0}, {F::JobForm, 5}}},
      {"print under the guard takes the envelope out", with(envelope, {{F::WaitMode, 0}}),
       call(&setOutputMethod, 0), {}, "OutputMethod MediaTypeTray4", {{F::MediaTypeTray4, 0}}, 0},
      {"print under the guard, tray media in progress", envelope, call(&setOutputMethod, 0),
       {F::MediaTypeTray4}, "OutputMethod", {{F::MediaTypeTray4, 8}}, 0},
      {"print without a device", envelope, call(&setOutputMethod, 0), {}, "OutputMethod",
       {{F::MediaTypeTray4, 8}}},
  });
}

}  // namespace
}  // namespace trovix

namespace trovix {
namespace {

// Reuses runCases and call: reopening an unnamed namespace in the same file names the same
// namespace. Left or right on the default page moves the target to 22 and sets full bleed; the
// middle position, a target of 22 already, or a page size in progress leaves the target alone.
TEST(PrintPositionRules, SidePositionsNeedAWidePaper) {
  // The default A4 page is refused for a side position: the target becomes the
  // wide A4 size. A wide page, the middle position and a page-size field in
  // progress change nothing else.
  runCases({
      {"left on A4: wide A4 target", {}, call(&setPrintPosition, 0), {},
       "PrintPosition TargetPaperSize FullBleed", {{F::TargetPaperSize, 22}, {F::FullBleed, 1}}},
      {"right on A4: wide A4 target", {}, call(&setPrintPosition, 2), {},
       "PrintPosition TargetPaperSize FullBleed", {{F::TargetPaperSize, 22}, {F::FullBleed, 1}}},
      {"middle never changes another field", {}, call(&setPrintPosition, 1), {}, "PrintPosition",
       {{F::TargetPaperSize, 0}}},
      {"a wide target already", {{F::TargetPaperSize, 22}}, call(&setPrintPosition, 0), {},
       "PrintPosition", {{F::TargetPaperSize, 22}}},
      {"page size in progress: target untouched", {}, call(&setPrintPosition, 0),
       {F::PageSize}, "PrintPosition", {{F::TargetPaperSize, 0}}},
  });
}

}  // namespace
}  // namespace trovix
