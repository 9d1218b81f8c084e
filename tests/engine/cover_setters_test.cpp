/*
 * Checks the header-page setter and two pairs of cover-tray setters, front and back for the main
 * covers and for the post inserter. Each setter runs on a prepared Scenario, and the test compares
 * the fields after and the changed list in order. Both twins of a pair share their cover rows
 * through runTwins, which adds the twin's own field to the expectation and substitutes its name
 * for each "*". One row therefore states a rule once and records where front and back differ.
 * Media type 8 is an envelope, the media these rows use to make a source refused.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/setters.h"
#include "tests/engine/setter_case.h"

namespace trovix {
namespace {

using namespace trovix::test;
using F = FeatureId;

// A case run against both twins of a pair. A back expectation left empty is
// the front one. "*" in a changed list stands for the setter's own field,
// which ends at the value stored unless the case gives way.
struct TwinCase {
  const char* name;
  std::uint32_t value;
  // Starting fields, in-progress list, device and cover option, filled in that order by position
  // in the tables.
  Scenario setup;
  // Fields expected after the front twin runs, and after the back twin too unless back is set.
  // runTwins appends the twin's own field, so it is not listed here.
  Fields front;
  std::string frontChanged;
  // Set only where the back twin ends differently; backChanged likewise replaces frontChanged for
  // the back twin.
  std::optional<Fields> back = std::nullopt;
  std::optional<std::string> backChanged = std::nullopt;
  // True when the setter refuses its own value and stores 0, as it does with an envelope in a slot
  // that is in progress.
  bool givesWay = false;
};

// One setter of a pair and the field it stores; isBack selects the row's back expectations.
struct Twin {
  const char* name;
  Setter setter;
  F own;
  bool isBack;
};
const Twin kCoverTwins[] = {{"front", setFrontCoverTray, F::FrontCoverTray, false},
                            {"back", setBackCoverTray, F::BackCoverTray, true}};
const Twin kPostInserterTwins[] = {{"front", setPIFrontCoverTray, F::PIFrontCoverTray, false},
                                   {"back", setPIBackCoverTray, F::PIBackCoverTray, true}};

// A changed list with each "*" replaced by the name of `own`.
std::string withOwnName(const std::string& changed, F own) {
  // Splits the list on single spaces. The loop runs while start is at most the size, so the last
  // token is still read, and an empty string yields one empty token. For example, "* Fold" for
  // FrontCoverTray gives "FrontCoverTray Fold", and "* *" repeats the name.
  std::string out;
  std::size_t start = 0;
  while (start <= changed.size()) {
    std::size_t end = changed.find(' ', start);
    if (end == std::string::npos) end = changed.size();
    const std::string name = changed.substr(start, end - start);
    if (!out.empty()) out += ' ';
    out += name == "*" ? featureName(own) : name;
    start = end + 1;
  }
  return out;
}

// Runs every case against both twins; with `device`, a second time with it
// given, expecting the same.
template <std::size_t N, std::size_t M>
void runTwins(const Twin (&twins)[N], const TwinCase (&cases)[M],
              const DeviceConfiguration* device = nullptr) {
  for (const Twin& twin : twins) {
    SCOPED_TRACE(twin.name);
    for (const TwinCase& c : cases) {
      SCOPED_TRACE(c.name);
      // Copied rather than referenced because the own field is appended to it next.
      Fields expected = twin.isBack && c.back ? *c.back : c.front;
      // The own field is expected at the low byte of the value, or at 0 when the row gives way.
      expected.push_back({twin.own, c.givesWay ? 0 : c.value & 0xFF});
      const std::string changed =
          withOwnName(twin.isBack && c.backChanged ? *c.backChanged : c.frontChanged, twin.own);
      expectOutcome(runSetter(twin.setter, c.value, quiet(c.setup)), expected, changed);
      if (device == nullptr) continue;
      // The second run differs only in its device pointer, so any outcome that depended on the
      // device would fail here.
      Scenario withDevice = c.setup;
      withDevice.device = device;
      expectOutcome(runSetter(twin.setter, c.value, quiet(withDevice)), expected, changed);
    }
  }
}

// Values 0 and 14 are stored alone. The check looks at the media of the source InputSlot selects,
// not at the source the value itself names.
TEST(HeaderPageSetterTest, NoCheckWhenOffAboveItsChoicesOrOnAllowedMedia) {
  struct Case {
    const char* name;
    std::uint32_t value;
    Scenario setup;
    Fields expected;
    std::string changed;
  };
  const Case kCases[] = {
      {"off: only stored",
       0,
       {{{F::InputSlot, 3}, {F::MediaTypeTray3, 8}}},
       {{F::HeaderPage, 0}, {F::InputSlot, 3}},
       "HeaderPage"},
      {"the source it names plays no part",
       5,
       {{{F::InputSlot, 2}, {F::MediaTypeTray4, 8}}},
       {{F::HeaderPage, 5}, {F::InputSlot, 2}, {F::MediaTypeTray4, 8}},
       "HeaderPage"},
      {"a value above 13 starts no check",
       14,
       {{{F::InputSlot, 3}, {F::MediaTypeTray3, 8}}},
       {{F::HeaderPage, 14}, {F::InputSlot, 3}},
       "HeaderPage"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    expectOutcome(runSetter(setHeaderPage, c.value, quiet(c.setup)), c.expected, c.changed);
  }
}

// When the selected source holds an envelope, the header page moves a free InputSlot to 0 (Auto),
// then clears the Auto type if that is an envelope too. If InputSlot or that source's type is in
// progress, it gives way instead, storing 0 and appearing twice in the changed list. Other Auto
// fields keep their values.
TEST(HeaderPageSetterTest, RefusedMediaMovesTheSlotOrGivesWay) {
  struct Case {
    const char* name;
    std::uint32_t value;
    Scenario setup;
    Fields expected;
    std::string changed;
  };
  const Case kCases[] = {
      {"an envelope in a pre-entered slot: the header page gives way",
       5,
       {{{F::InputSlot, 3}, {F::MediaTypeTray3, 8}}, {F::InputSlot}},
       {{F::HeaderPage, 0}, {F::InputSlot, 3}},
       "HeaderPage HeaderPage"},
      {"an envelope type being set: the header page gives way",
       1,
       {{{F::InputSlot, 3}, {F::MediaTypeTray3, 8}}, {F::MediaTypeTray3}},
       {{F::HeaderPage, 0}, {F::InputSlot, 3}},
       "HeaderPage HeaderPage"},
      {"a free slot moves to Auto",
       13,
       {{{F::InputSlot, 3}, {F::MediaTypeTray3, 8}, {F::MediaTypeAuto, 1}}},
       {{F::HeaderPage, 13}, {F::InputSlot, 0}, {F::MediaTypeAuto, 1}},
       "HeaderPage InputSlot"},
      {"Auto refused too: moved, then the Auto type cleared",
       2,
       {{{F::InputSlot, 3},
         {F::MediaTypeTray3, 8},
         {F::MediaTypeAuto, 8},
         {F::MediaWeightAuto, 3}}},
       {{F::HeaderPage, 2}, {F::InputSlot, 0}, {F::MediaTypeAuto, 0}, {F::MediaWeightAuto, 3}},
       "HeaderPage InputSlot MediaTypeAuto"},
      {"Auto selected and refused: its type cleared, the slot untouched",
       1,
       {{{F::MediaTypeAuto, 8}, {F::MediaColorAuto, 3}, {F::MediaPrepunchedAuto, 1}}},
       {{F::HeaderPage, 1},
        {F::MediaTypeAuto, 0},
        {F::MediaColorAuto, 3},
        {F::MediaPrepunchedAuto, 1}},
       "HeaderPage MediaTypeAuto"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    expectOutcome(runSetter(setHeaderPage, c.value, quiet(c.setup)), c.expected, c.changed);
  }
}

// With the cover option pointing to true, both covers clear layouts 1 and 4, but only the back
// clears booklet 2; with the option off or null the layout stays. A value above 12 still runs the
// layout rules, but not the media check or the binder-tray rules.
TEST(CoverTraySettersTest, FrontAndBackCoverRules) {
  // The front turns an inside multi letter fold (8) outward and sets FaceUp 0, while the back
  // clears fold 8 whatever its direction. A field in progress is skipped while the other row still
  // runs. In blank perfect-binding mode (1), the binder tray moves to 17 beside covers 8, 11 and 2
  // as listed, but stays beside 9 and 12.
  const TwinCase kCases[] = {
      {"0 only stores, cover option on",
       0,
       {{{F::Layout, 1}, {F::Fold, 1}, {F::Collate, 1}}, {}, nullptr, true},
       {{F::Layout, 1}, {F::Fold, 1}, {F::Collate, 1}},
       "*"},
      {"cover option on, a value above 12: only the layout rules",
       13,
       {{{F::Layout, 1}, {F::Fold, 1}, {F::PerfectBindTray, 11}}, {}, nullptr, true},
       {{F::Layout, 0}, {F::Fold, 1}, {F::PerfectBindTray, 11}},
       "* Layout"},
      {"booklet: only the back cover clears it",
       5,
       {{{F::Layout, 2}}, {}, nullptr, true},
       {{F::Layout, 2}},
       "*",
       Fields{{F::Layout, 0}},
       std::string("* Layout")},
      {"2in1 reverse cleared by both",
       5,
       {{{F::Layout, 4}}, {}, nullptr, true},
       {{F::Layout, 0}},
       "* Layout"},
      {"cover option off", 5, {{{F::Layout, 1}}, {}, nullptr, false}, {{F::Layout, 1}}, "*"},
      {"cover option null",
       5,
       {{{F::Layout, 4}}, {}, nullptr, std::nullopt},
       {{F::Layout, 4}},
       "*"},
      {"layout in progress",
       5,
       {{{F::Layout, 2}}, {F::Layout}, nullptr, true},
       {{F::Layout, 2}},
       "*"},
      {"double parallel fold off", 12, {{{F::Fold, 6}}}, {{F::Fold, 0}}, "* Fold"},
      {"Z-folds and the multi centre fold stay", 3, {{{F::Fold, 9}}}, {{F::Fold, 9}}, "*"},
      {"inside multi letter fold: turned outside by the front, off by the back",
       1,
       {{{F::Fold, 8}}},
       {{F::Fold, 8}, {F::FoldDirection, 1}, {F::FaceUp, 0}},
       "* FoldDirection FaceUp",
       Fields{{F::Fold, 0}, {F::FoldDirection, 0}},
       std::string("* Fold")},
      {"outside multi letter fold",
       7,
       {{{F::Fold, 8}, {F::FoldDirection, 1}}},
       {{F::Fold, 8}, {F::FoldDirection, 1}},
       "*",
       Fields{{F::Fold, 0}},
       std::string("* Fold")},
      {"fold direction in progress, fold free",
       1,
       {{{F::Fold, 8}}, {F::FoldDirection}},
       {{F::Fold, 8}, {F::FoldDirection, 0}},
       "*",
       Fields{{F::Fold, 0}},
       std::string("* Fold")},
      {"fold in progress, fold direction free",
       1,
       {{{F::Fold, 8}}, {F::Fold}},
       {{F::Fold, 8}, {F::FoldDirection, 1}, {F::FaceUp, 0}},
       "* FoldDirection FaceUp",
       Fields{{F::Fold, 8}},
       std::string("*")},
      {"grouping becomes sorting", 4, {{{F::Collate, 1}}}, {{F::Collate, 0}}, "* Collate"},
      {"collate in progress", 4, {{{F::Collate, 1}}, {F::Collate}}, {{F::Collate, 1}}, "*"},
      {"tray 11 stops perfect binding mode 3",
       11,
       {{{F::PerfectBindMode, 3}}},
       {{F::PerfectBindMode, 0}},
       "* PerfectBindMode"},
      {"the roll feeder does not", 12, {{{F::PerfectBindMode, 3}}}, {{F::PerfectBindMode, 3}}, "*"},
      {"blank mode, Tray8 cover: the large inserter moves to the binder's tray",
       8,
       {{{F::PerfectBindMode, 1}, {F::PerfectBindTray, 14}}},
       {{F::PerfectBindMode, 1}, {F::PerfectBindTray, 17}},
       "* PerfectBindTray"},
      // The back cover copies the front cover's exception here.
      {"blank mode, Tray9 cover: the large inserter stays",
       9,
       {{{F::PerfectBindMode, 1}, {F::PerfectBindTray, 14}}},
       {{F::PerfectBindTray, 14}},
       "*"},
      {"blank mode, roll feeder cover: it stays",
       12,
       {{{F::PerfectBindMode, 1}, {F::PerfectBindTray, 16}}},
       {{F::PerfectBindTray, 16}},
       "*"},
      {"blank mode, Tray11 cover: a post-inserter tray moves",
       11,
       {{{F::PerfectBindMode, 1}, {F::PerfectBindTray, 13}}},
       {{F::PerfectBindTray, 17}},
       "* PerfectBindTray"},
      {"blank mode, Tray3 as binder cover moves",
       2,
       {{{F::PerfectBindMode, 1}, {F::PerfectBindTray, 2}}},
       {{F::PerfectBindTray, 17}},
       "* PerfectBindTray"},
      {"the binder never takes the roll feeder beside a cover",
       12,
       {{{F::PerfectBindTray, 11}}},
       {{F::PerfectBindTray, 17}},
       "* PerfectBindTray"},
      {"without perfect binding another source stays",
       1,
       {{{F::PerfectBindTray, 3}}},
       {{F::PerfectBindTray, 3}},
       "*"},
      {"binder tray in progress",
       1,
       {{{F::PerfectBindTray, 11}}, {F::PerfectBindTray}},
       {{F::PerfectBindTray, 11}},
       "*"},
      {"a value above 12 starts no media check",
       13,
       {{{F::InputSlot, 3}, {F::MediaTypeTray3, 8}}},
       {{F::InputSlot, 3}},
       "*"},
  };
  // The media rules of the two covers do not depend on the device.
  const DeviceConfiguration device = deviceWith({{7, 1}, {10, 1}});
  // Each row runs a second time with this device and must end the same, which shows these cover
  // rules ignore the device.
  runTwins(kCoverTwins, kCases, &device);
}

// The header page's media rule, run for both covers. A slot in progress makes the cover give way,
// listed as "* *" with its own field at 0. Otherwise the slot moves to Auto, and an envelope Auto
// type is cleared.
TEST(CoverTraySettersTest, RefusedMediaMovesTheSlotOrGivesWay) {
  const TwinCase kCases[] = {
      {"an envelope in a pre-entered slot: the cover gives way, listed twice",
       6,
       {{{F::InputSlot, 3}, {F::MediaTypeTray3, 8}}, {F::InputSlot}},
       {{F::InputSlot, 3}},
       "* *",
       std::nullopt,
       std::nullopt,
       true},
      {"an envelope in a free slot: moved to plain Auto",
       6,
       {{{F::InputSlot, 3}, {F::MediaTypeTray3, 8}, {F::MediaTypeAuto, 1}}},
       {{F::InputSlot, 0}},
       "* InputSlot"},
      {"an envelope in Auto too: moved, then the Auto type cleared",
       12,
       {{{F::InputSlot, 3},
         {F::MediaTypeTray3, 8},
         {F::MediaTypeAuto, 8},
         {F::MediaWeightAuto, 2}}},
       {{F::InputSlot, 0}, {F::MediaTypeAuto, 0}, {F::MediaWeightAuto, 2}},
       "* InputSlot MediaTypeAuto"},
      {"Auto selected with an envelope: only the type cleared",
       1,
       {{{F::MediaTypeAuto, 8}, {F::MediaPrepunchedAuto, 1}}},
       {{F::InputSlot, 0}, {F::MediaTypeAuto, 0}, {F::MediaPrepunchedAuto, 1}},
       "* MediaTypeAuto"},
  };
  // As in the rules test, every row runs again with this device and must end the same.
  const DeviceConfiguration device = deviceWith({{7, 1}, {10, 1}});
  runTwins(kCoverTwins, kCases, &device);
}

// The post-inserter covers treat 0 and 6 as pure stores. Several rows depend on the device: with
// byte 7 at 1, square fold, slit 2, crease and the saddle sub bin (10) are switched off, while
// byte 7 at 2, or no device, keeps square fold. Some rows also show the twins differing, including
// the finisher row, whose change order is reversed for the back.
TEST(PostInserterCoverSettersTest, TwinsWithTheirDifferences) {
  // Device bytes are set by index. d7only differs from d7d10 only in byte 10, which is 3 instead
  // of 2.
  const DeviceConfiguration d7d10 = deviceWith({{7, 1}, {10, 2}});
  const DeviceConfiguration d7only = deviceWith({{7, 1}, {10, 3}});
  const DeviceConfiguration byte7at2 = deviceWith({{7, 2}, {10, 1}});
  // Under d7d10, both twins clear an outside multi letter fold; with d7only or no device, only the
  // back does. Without a device, value 3 clears perfect-binding mode 2 but value 1 keeps it. A
  // binder tray of 11 moves to 17 in any mode.
  const TwinCase kCases[] = {
      {"0 only stores",
       0,
       {{{F::Layout, 1}, {F::Fold, 1}, {F::NTo1, 1}, {F::SquareFold, 1}}, {}, &d7d10, true},
       {{F::Layout, 1}, {F::Fold, 1}, {F::NTo1, 1}, {F::SquareFold, 1}},
       "*"},
      {"6 only stores",
       6,
       {{{F::Layout, 1}, {F::Fold, 1}, {F::NTo1, 1}}, {}, &d7d10, true},
       {{F::Layout, 1}, {F::Fold, 1}, {F::NTo1, 1}},
       "*"},
      {"large inserter, cover option on: 2in1 stays",
       3,
       {{{F::Layout, 3}}, {}, nullptr, true},
       {{F::Layout, 3}},
       "*"},
      {"large inserter, cover option on: adhesive binding goes",
       3,
       {{{F::Layout, 1}}, {}, nullptr, true},
       {{F::Layout, 0}},
       "* Layout"},
      {"tray 2, cover option on: 2in1 goes",
       2,
       {{{F::Layout, 3}}, {}, nullptr, true},
       {{F::Layout, 0}},
       "* Layout"},
      {"cover option off", 2, {{{F::Layout, 3}}, {}, nullptr, false}, {{F::Layout, 3}}, "*"},
      {"letter fold off for any tray", 5, {{{F::Fold, 4}}}, {{F::Fold, 0}}, "* Fold"},
      {"square fold stays without a device", 1, {{{F::SquareFold, 1}}}, {{F::SquareFold, 1}}, "*"},
      {"square fold off with byte 7 at 1",
       1,
       {{{F::SquareFold, 1}}, {}, &d7d10},
       {{F::SquareFold, 0}},
       "* SquareFold"},
      {"square fold stays with byte 7 at 2",
       1,
       {{{F::SquareFold, 1}}, {}, &byte7at2},
       {{F::SquareFold, 1}},
       "*"},
      {"outside multi letter fold, no device",
       1,
       {{{F::Fold, 8}, {F::FoldDirection, 1}}},
       {{F::Fold, 8}},
       "*",
       Fields{{F::Fold, 0}},
       std::string("* Fold")},
      {"outside multi letter fold, bytes 7 and 10",
       1,
       {{{F::Fold, 8}, {F::FoldDirection, 1}}, {}, &d7d10},
       {{F::Fold, 0}},
       "* Fold"},
      {"outside multi letter fold, byte 10 at 3",
       1,
       {{{F::Fold, 8}, {F::FoldDirection, 1}}, {}, &d7only},
       {{F::Fold, 8}},
       "*",
       Fields{{F::Fold, 0}},
       std::string("* Fold")},
      {"inside multi letter fold, tray 2", 2, {{{F::Fold, 8}}}, {{F::Fold, 0}}, "* Fold"},
      {"inside multi letter fold, large inserter",
       4,
       {{{F::Fold, 8}}},
       {{F::Fold, 8}, {F::FoldDirection, 1}, {F::FaceUp, 0}},
       "* FoldDirection FaceUp",
       Fields{{F::Fold, 0}, {F::FoldDirection, 0}},
       std::string("* Fold")},
      {"large inserter, fold direction in progress",
       4,
       {{{F::Fold, 8}}, {F::FoldDirection}},
       {{F::Fold, 8}, {F::FoldDirection, 0}},
       "*",
       Fields{{F::Fold, 0}},
       std::string("* Fold")},
      {"large inserter, fold in progress",
       4,
       {{{F::Fold, 8}}, {F::Fold}},
       {{F::Fold, 8}, {F::FoldDirection, 1}, {F::FaceUp, 0}},
       "* FoldDirection FaceUp",
       Fields{{F::Fold, 8}},
       std::string("*")},
      {"multi centre fold needs bytes 7 and 10",
       1,
       {{{F::Fold, 9}}, {}, &d7only},
       {{F::Fold, 9}},
       "*"},
      {"multi centre fold with both", 2, {{{F::Fold, 9}}, {}, &d7d10}, {{F::Fold, 0}}, "* Fold"},
      {"large inserter keeps multi centre fold",
       3,
       {{{F::Fold, 9}}, {}, &d7d10},
       {{F::Fold, 9}},
       "*"},
      {"slit first-only off with byte 7",
       2,
       {{{F::Slit, 2}}, {}, &d7d10},
       {{F::Slit, 0}},
       "* Slit"},
      {"crease off with byte 7", 1, {{{F::Crease, 3}}, {}, &d7d10}, {{F::Crease, 0}}, "* Crease"},
      {"crease stays for the large inserter",
       5,
       {{{F::Crease, 3}}, {}, &d7d10},
       {{F::Crease, 3}},
       "*"},
      {"N-to-1 off, ring binding stays, for tray 5",
       5,
       {{{F::NTo1, 1}, {F::RingBinding, 1}}},
       {{F::NTo1, 0}, {F::RingBinding, 1}},
       "* NTo1"},
      {"ring binding off for tray 1",
       1,
       {{{F::RingBinding, 1}}},
       {{F::RingBinding, 0}},
       "* RingBinding"},
      {"finisher mode and N-to-1: the order differs",
       1,
       {{{F::ThirdPartyFinisherMode, 1}, {F::NTo1, 1}}},
       {{F::ThirdPartyFinisherMode, 0}, {F::NTo1, 0}},
       "* ThirdPartyFinisherMode NTo1",
       Fields{{F::ThirdPartyFinisherMode, 0}, {F::NTo1, 0}},
       std::string("* NTo1 ThirdPartyFinisherMode")},
      {"large inserter keeps the finisher mode",
       3,
       {{{F::ThirdPartyFinisherMode, 1}}},
       {{F::ThirdPartyFinisherMode, 1}},
       "*"},
      {"large inserter, blank mode: the binder cover moves",
       3,
       {{{F::PerfectBindMode, 1}, {F::PerfectBindTray, 5}}},
       {{F::PerfectBindMode, 1}, {F::PerfectBindTray, 17}},
       "* PerfectBindTray"},
      {"large inserter, mode 2 goes without a device",
       3,
       {{{F::PerfectBindMode, 2}}},
       {{F::PerfectBindMode, 0}},
       "* PerfectBindMode"},
      {"tray 1, blank mode, no device: the binder cover moves",
       1,
       {{{F::PerfectBindMode, 1}, {F::PerfectBindTray, 5}}},
       {{F::PerfectBindMode, 1}, {F::PerfectBindTray, 17}},
       "* PerfectBindTray"},
      {"tray 1, mode 2, no device: stays",
       1,
       {{{F::PerfectBindMode, 2}, {F::PerfectBindTray, 5}}},
       {{F::PerfectBindMode, 2}, {F::PerfectBindTray, 5}},
       "*"},
      {"roll feeder as binder cover moves in any mode",
       4,
       {{{F::PerfectBindTray, 11}}},
       {{F::PerfectBindTray, 17}},
       "* PerfectBindTray"},
      {"another binder cover stays without perfect binding",
       4,
       {{{F::PerfectBindTray, 3}}},
       {{F::PerfectBindTray, 3}},
       "*"},
      {"binder cover in progress",
       2,
       {{{F::PerfectBindMode, 1}, {F::PerfectBindTray, 11}}, {F::PerfectBindTray}},
       {{F::PerfectBindTray, 11}},
       "*"},
      {"saddle sub bin off with byte 7",
       2,
       {{{F::OutputBin, 10}}, {}, &d7d10},
       {{F::OutputBin, 0}},
       "* OutputBin"},
      {"multi-fold bin stays", 2, {{{F::OutputBin, 8}}, {}, &d7d10}, {{F::OutputBin, 8}}, "*"},
      {"large inserter keeps the saddle sub bin",
       3,
       {{{F::OutputBin, 10}}, {}, &d7d10},
       {{F::OutputBin, 10}},
       "*"},
  };
  // No shared device is passed, because the rows carry their own and their outcomes depend on it.
  runTwins(kPostInserterTwins, kCases);
}

}  // namespace
}  // namespace trovix
