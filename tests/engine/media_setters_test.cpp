/*
 * Tests the media setters: the Auto type and weight setters, and the type, weight and prepunched
 * setters of Tray1 to Tray11 and the roll feeder. Each case builds a Scenario of seeded fields, an
 * in-progress list and an optional device, then runs one setter with one value. It checks the
 * named fields and the changed list. The cases cover how a conflicting type and weight reset each
 * other, and how media set in the perfect-bind cover tray either moves PerfectBindTray or, inside
 * that tray's cascade, clears the source's other attributes. They also cover the envelope rules
 * carried by Tray4's type setter.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/setters.h"
#include "tests/engine/setter_case.h"

namespace trovix {
namespace {

using namespace trovix::test;
using F = FeatureId;

// In these cases the field being set is listed first and a reset partner after it. A value of 0,
// or a partner in progress, leaves the partner alone. Setting the value a field already holds
// still lists that field. 0x105 is stored as its low byte 5, which then clears weight 9 just as
// type 5 does.
TEST(AutoMediaSettersTest, PairingResetsThePartnerOfTheFieldBeingSet) {
  struct Case {
    const char* name;
    Setter setter;
    std::uint32_t value;
    Scenario setup;
    Fields expected;
    std::string changed;
  };
  const Case kCases[] = {
      {"envelope keeps a normal weight",
       setMediaTypeAuto,
       8,
       {{{F::MediaWeightAuto, 3}}},
       {{F::MediaTypeAuto, 8}, {F::MediaWeightAuto, 3}},
       "MediaTypeAuto"},
      {"envelope clears a thin weight",
       setMediaTypeAuto,
       8,
       {{{F::MediaWeightAuto, 2}}},
       {{F::MediaTypeAuto, 8}, {F::MediaWeightAuto, 0}},
       "MediaTypeAuto MediaWeightAuto"},
      {"embossed clears a thin weight on the Auto slot",
       setMediaTypeAuto,
       9,
       {{{F::MediaWeightAuto, 2}}},
       {{F::MediaWeightAuto, 0}},
       "MediaTypeAuto MediaWeightAuto"},
      {"thick7 clears a book type",
       setMediaWeightAuto,
       10,
       {{{F::MediaTypeAuto, 5}}},
       {{F::MediaTypeAuto, 0}, {F::MediaWeightAuto, 10}},
       "MediaWeightAuto MediaTypeAuto"},
      {"thick7 keeps a bond type",
       setMediaWeightAuto,
       10,
       {{{F::MediaTypeAuto, 4}}},
       {{F::MediaTypeAuto, 4}},
       "MediaWeightAuto"},
      {"normal clears an embossed type",
       setMediaWeightAuto,
       3,
       {{{F::MediaTypeAuto, 9}}},
       {{F::MediaTypeAuto, 0}},
       "MediaWeightAuto MediaTypeAuto"},
      {"normal keeps an envelope type",
       setMediaWeightAuto,
       3,
       {{{F::MediaTypeAuto, 8}}},
       {{F::MediaTypeAuto, 8}},
       "MediaWeightAuto"},
      {"a partner in progress keeps its conflicting value",
       setMediaTypeAuto,
       5,
       {{{F::MediaWeightAuto, 8}}, {F::MediaWeightAuto}},
       {{F::MediaTypeAuto, 5}, {F::MediaWeightAuto, 8}},
       "MediaTypeAuto"},
      {"a type partner in progress too",
       setMediaWeightAuto,
       9,
       {{{F::MediaTypeAuto, 6}}, {F::MediaTypeAuto}},
       {{F::MediaTypeAuto, 6}},
       "MediaWeightAuto"},
      {"value 0 never changes the partner",
       setMediaTypeAuto,
       0,
       {{{F::MediaWeightAuto, 8}}},
       {{F::MediaWeightAuto, 8}},
       "MediaTypeAuto"},
      {"the same value is listed again",
       setMediaWeightAuto,
       4,
       {{{F::MediaWeightAuto, 4}}},
       {{F::MediaWeightAuto, 4}},
       "MediaWeightAuto"},
      {"a value outside the choices is stored as its low byte",
       setMediaTypeAuto,
       0x105,
       {{{F::MediaWeightAuto, 9}}},
       {{F::MediaTypeAuto, 5}, {F::MediaWeightAuto, 0}},
       "MediaTypeAuto MediaWeightAuto"},
  };
  // expectOutcome compares the fields named in expected and the whole changed string; fields left
  // out of expected are not checked.
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    expectOutcome(runSetter(c.setter, c.value, quiet(c.setup)), c.expected, c.changed);
  }
}

// The three setters and four fields of one paper source.
struct Source {
  std::string name;
  std::uint32_t slot;
  Setter type, weight, prepunched;
  F typeField, weightField, colourField, prepunchedField;
};

// Builds the twelve sources in slot order. Row slot - 1 of the setter table belongs to that slot,
// and the fields start at MediaTypeAuto + 4 * slot, so each source's four fields follow the
// previous source's four.
std::vector<Source> allSources() {
  const Setter setters[][3] = {
      {setMediaTypeTray1, setMediaWeightTray1, setMediaPrepunchedTray1},
      {setMediaTypeTray2, setMediaWeightTray2, setMediaPrepunchedTray2},
      {setMediaTypeTray3, setMediaWeightTray3, setMediaPrepunchedTray3},
      {setMediaTypeTray4, setMediaWeightTray4, setMediaPrepunchedTray4},
      {setMediaTypeTray5, setMediaWeightTray5, setMediaPrepunchedTray5},
      {setMediaTypeTray6, setMediaWeightTray6, setMediaPrepunchedTray6},
      {setMediaTypeTray7, setMediaWeightTray7, setMediaPrepunchedTray7},
      {setMediaTypeTray8, setMediaWeightTray8, setMediaPrepunchedTray8},
      {setMediaTypeTray9, setMediaWeightTray9, setMediaPrepunchedTray9},
      {setMediaTypeTray10, setMediaWeightTray10, setMediaPrepunchedTray10},
      {setMediaTypeTray11, setMediaWeightTray11, setMediaPrepunchedTray11},
      {setMediaTypeRollFeeder, setMediaWeightRollFeeder, setMediaPrepunchedRollFeeder},
  };
  std::vector<Source> sources;
  for (std::uint32_t slot = 1; slot <= 12; ++slot) {
    const auto first = static_cast<std::uint32_t>(F::MediaTypeAuto) + 4 * slot;
    const auto field = [first](std::uint32_t i) { return static_cast<F>(first + i); };
    const Setter* s = setters[slot - 1];
    // substr(9) drops the nine characters of "MediaType", so MediaTypeTray3 gives the trace name
    // Tray3.
    sources.push_back({std::string(featureName(field(0))).substr(9), slot, s[0], s[1], s[2],
                       field(0), field(1), field(2), field(3)});
  }
  return sources;
}

// The names under which a source's fields appear in the changed list.
std::string typeName(const Source& s) { return featureName(s.typeField); }
std::string weightName(const Source& s) { return featureName(s.weightField); }
std::string colourName(const Source& s) { return featureName(s.colourField); }
std::string prepunchedName(const Source& s) { return featureName(s.prepunchedField); }

// On every source: type 9 resets a thin weight 2 except from Tray9 on; weight 2 resets type 9;
// type 5 resets weight 9; a weight in progress keeps 9 beside type 6; and setting prepunched
// leaves type and weight as they were.
TEST(TrayMediaSettersTest, PairingOverEverySource) {
  for (const Source& s : allSources()) {
    SCOPED_TRACE(s.name);
    // The type setters from Tray9 on have no rule for embossed beside thin.
    const bool keepsThin = s.slot >= 9;
    {
      const Scenario setup{{{s.weightField, 2}}};
      const Outcome out = runSetter(s.type, 9, quiet(setup));
      if (keepsThin)
        expectOutcome(out, {{s.typeField, 9}, {s.weightField, 2}}, typeName(s));
      else
        expectOutcome(out, {{s.typeField, 9}, {s.weightField, 0}},
                      typeName(s) + " " + weightName(s));
    }
    {
      const Scenario setup{{{s.typeField, 9}}};
      expectOutcome(runSetter(s.weight, 2, quiet(setup)), {{s.typeField, 0}, {s.weightField, 2}},
                    weightName(s) + " " + typeName(s));
    }
    {
      const Scenario setup{{{s.weightField, 9}}};
      expectOutcome(runSetter(s.type, 5, quiet(setup)), {{s.weightField, 0}},
                    typeName(s) + " " + weightName(s));
    }
    {
      const Scenario setup{{{s.weightField, 9}}, {s.weightField}};
      expectOutcome(runSetter(s.type, 6, quiet(setup)), {{s.weightField, 9}}, typeName(s));
    }
    {
      // The prepunched flag pairs with nothing.
      const Scenario setup{{{s.typeField, 9}, {s.weightField, 2}}};
      expectOutcome(runSetter(s.prepunched, 1, quiet(setup)),
                    {{s.typeField, 9}, {s.weightField, 2}, {s.prepunchedField, 1}},
                    prepunchedName(s));
    }
  }
}

// cover = slot - 1 is the PerfectBindTray value that names this source, so each case sets media in
// the binder's cover tray. Outside a cascade, a refused attribute moves PerfectBindTray to another
// tray, listed after the media field. With PerfectBindTray in progress, the tray stays and each
// non-zero attribute of the source other than the one being set is cleared instead, in the order
// type, colour, prepunched.
TEST(TrayMediaSettersTest, CoverCheckMovesTheBinderCoverOrClearsTheSource) {
  for (const Source& s : allSources()) {
    SCOPED_TRACE(s.name);
    const std::uint32_t cover = s.slot - 1;
    // Tray1 asks for Tray2, every other source for Tray1; both hold blank
    // media, which the cover rule accepts.
    const std::uint32_t askedFor = s.slot == 1 ? 1 : 0;
    {
      SCOPED_TRACE("prepunched media refused as a cover");
      const Scenario setup{{{F::PerfectBindMode, 2}, {F::PerfectBindTray, cover}}};
      expectOutcome(runSetter(s.prepunched, 1, quiet(setup)),
                    {{s.prepunchedField, 1}, {F::PerfectBindTray, askedFor}},
                    prepunchedName(s) + " PerfectBindTray");
    }
    {
      SCOPED_TRACE("thin2 weight refused as a cover");
      const Scenario setup{{{F::PerfectBindMode, 1}, {F::PerfectBindTray, cover}}};
      expectOutcome(runSetter(s.weight, 1, quiet(setup)),
                    {{s.weightField, 1}, {F::PerfectBindTray, askedFor}},
                    weightName(s) + " PerfectBindTray");
    }
    {
      SCOPED_TRACE("inside the cover tray's cascade every other attribute is cleared");
      const Scenario setup{{{F::PerfectBindMode, 2},
                            {F::PerfectBindTray, cover},
                            {s.typeField, 5},
                            {s.colourField, 3},
                            {s.prepunchedField, 1}},
                           {F::PerfectBindTray}};
      expectOutcome(
          runSetter(s.weight, 1, quiet(setup)),
          {{s.typeField, 0},
           {s.weightField, 1},
           {s.colourField, 0},
           {s.prepunchedField, 0},
           {F::PerfectBindTray, cover}},
          weightName(s) + " " + typeName(s) + " " + colourName(s) + " " + prepunchedName(s));
    }
    {
      SCOPED_TRACE("a zero attribute is left alone");
      const Scenario setup{
          {{F::PerfectBindMode, 3}, {F::PerfectBindTray, cover}, {s.weightField, 4}},
          {F::PerfectBindTray}};
      // Type and colour are 0 here and are not listed; weight 4 is non-zero, so it is cleared even
      // though only prepunched is being set.
      expectOutcome(runSetter(s.prepunched, 1, quiet(setup)),
                    {{s.weightField, 0}, {s.prepunchedField, 1}},
                    prepunchedName(s) + " " + weightName(s));
    }
  }
}

// Prepunched media, which the cover rule refuses above, changes nothing else when the binder is
// off, when PerfectBindTray is 17 or 12, or when it names another source. s.slot % 12 is the next
// source's value, and it wraps the roll feeder (slot 12) to Tray1's 0.
TEST(TrayMediaSettersTest, NoCoverCheckOutsideTheBinderCover) {
  for (const Source& s : allSources()) {
    SCOPED_TRACE(s.name);
    const std::uint32_t cover = s.slot - 1;
    struct NoCheck {
      const char* name;
      std::uint32_t mode, tray;
    };
    const NoCheck kNoChecks[] = {
        {"perfect binding off", 0, cover},
        {"the binder's own tray", 2, 17},
        {"a post-inserter tray", 2, 12},
        {"another paper source", 2, s.slot % 12},
    };
    for (const NoCheck& n : kNoChecks) {
      SCOPED_TRACE(n.name);
      const Scenario setup{{{F::PerfectBindMode, n.mode}, {F::PerfectBindTray, n.tray}}};
      expectOutcome(runSetter(s.prepunched, 1, quiet(setup)), {{F::PerfectBindTray, n.tray}},
                    prepunchedName(s));
    }
  }
}

// Mode 1 with Tray7 (value 6) as cover: weight 4 is accepted, so PerfectBindTray stays and only
// the weight is listed.
TEST(TrayMediaSettersTest, AllowedCoverMediaChangesNothingElse) {
  const Scenario setup{{{F::PerfectBindMode, 1}, {F::PerfectBindTray, 6}}};
  expectOutcome(runSetter(setMediaWeightTray7, 4, quiet(setup)),
                {{F::PerfectBindTray, 6}, {F::MediaWeightTray7, 4}}, "MediaWeightTray7");
}

// Type 8 in Tray4 switches InputSlot to 4 from Auto, 1, 2 or 11, but not from 12 and not while
// InputSlot is in progress. On a device whose byte 13 is 0, OutputMethod 0 or 2 becomes 1, listed
// before InputSlot. That does not happen when WaitMode is 5, when OutputMethod is already 1 or in
// progress, with no device, or with byte 13 non-zero. Types 7 and 9 trigger neither rule.
TEST(TrayMediaSettersTest, EnvelopeInTray4) {
  const DeviceConfiguration envelopeUnitAbsent = deviceWith({});
  const DeviceConfiguration envelopeUnitFitted = deviceWith({{13, 1}});
  struct Case {
    const char* name;
    Scenario setup;
    std::uint32_t type;
    Fields expected;
    std::string changed;
  };
  const Case kCases[] = {
      {"Tray1 selected: Tray4 becomes the input slot",
       {{{F::InputSlot, 1}}},
       8,
       {{F::InputSlot, 4}, {F::OutputMethod, 0}},
       "MediaTypeTray4 InputSlot"},
      {"from Auto too", {}, 8, {{F::InputSlot, 4}}, "MediaTypeTray4 InputSlot"},
      {"from Tray11", {{{F::InputSlot, 11}}}, 8, {{F::InputSlot, 4}}, "MediaTypeTray4 InputSlot"},
      {"the roll feeder stays", {{{F::InputSlot, 12}}}, 8, {{F::InputSlot, 12}}, "MediaTypeTray4"},
      {"an input slot in progress stays",
       {{{F::InputSlot, 3}}, {F::InputSlot}},
       8,
       {{F::InputSlot, 3}},
       "MediaTypeTray4"},
      {"another type moves nothing",
       {{{F::InputSlot, 1}}},
       7,
       {{F::InputSlot, 1}},
       "MediaTypeTray4"},
      {"byte 13 at 0 saves a printing job in the user box",
       {{{F::InputSlot, 12}}, {}, &envelopeUnitAbsent},
       8,
       {{F::OutputMethod, 1}},
       "MediaTypeTray4 OutputMethod"},
      {"output method 2 as well",
       {{{F::InputSlot, 12}, {F::OutputMethod, 2}}, {}, &envelopeUnitAbsent},
       8,
       {{F::OutputMethod, 1}},
       "MediaTypeTray4 OutputMethod"},
      {"and then the input slot",
       {{{F::InputSlot, 2}}, {}, &envelopeUnitAbsent},
       8,
       {{F::OutputMethod, 1}, {F::InputSlot, 4}},
       "MediaTypeTray4 OutputMethod InputSlot"},
      {"no device: the output method stays",
       {{{F::InputSlot, 12}}},
       8,
       {{F::OutputMethod, 0}},
       "MediaTypeTray4"},
      {"byte 13 not 0: it stays",
       {{{F::InputSlot, 12}}, {}, &envelopeUnitFitted},
       8,
       {{F::OutputMethod, 0}},
       "MediaTypeTray4"},
      {"secure printing: it stays",
       {{{F::InputSlot, 12}, {F::WaitMode, 5}}, {}, &envelopeUnitAbsent},
       8,
       {{F::OutputMethod, 0}},
       "MediaTypeTray4"},
      {"saving already: it stays",
       {{{F::InputSlot, 12}, {F::OutputMethod, 1}}, {}, &envelopeUnitAbsent},
       8,
       {{F::OutputMethod, 1}},
       "MediaTypeTray4"},
      {"output method in progress: it stays",
       {{{F::InputSlot, 12}}, {F::OutputMethod}, &envelopeUnitAbsent},
       8,
       {{F::OutputMethod, 0}},
       "MediaTypeTray4"},
      {"another type: no output rule",
       {{{F::InputSlot, 12}}, {}, &envelopeUnitAbsent},
       9,
       {{F::OutputMethod, 0}},
       "MediaTypeTray4"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    expectOutcome(runSetter(setMediaTypeTray4, c.type, quiet(c.setup)), c.expected, c.changed);
  }
}

// Value 8 through Tray5's type setter or Tray4's weight setter, on a device with byte 13 at 0 and
// InputSlot 1, moves neither InputSlot nor OutputMethod.
TEST(TrayMediaSettersTest, OnlyTray4CarriesTheEnvelopeRules) {
  const DeviceConfiguration device = deviceWith({});
  const Scenario setup{{{F::InputSlot, 1}}, {}, &device};
  expectOutcome(runSetter(setMediaTypeTray5, 8, quiet(setup)),
                {{F::InputSlot, 1}, {F::OutputMethod, 0}}, "MediaTypeTray5");
  expectOutcome(runSetter(setMediaWeightTray4, 8, quiet(setup)),
                {{F::InputSlot, 1}, {F::OutputMethod, 0}}, "MediaWeightTray4");
}

}  // namespace
}  // namespace trovix
