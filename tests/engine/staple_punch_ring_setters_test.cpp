/*
 * Checks the staple, punch and ring binding setters from SetterCase tables: which fields each
 * value switches off, and the order they land on the changed list. It also checks when a field is
 * kept because it is in progress, the cover option is off, or the device allows it. checkExclusion
 * sweeps every non-zero value of one field against one setter value, and the other rows cover the
 * binding side, the Z-fold and the media rule.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/setters.h"
#include "tests/engine/setter_table.h"

namespace trovix {
namespace {

using F = FeatureId;
using test::runSetterCase;
using test::runSetterCases;

// The MediaTypeAuto value of every media rule row. Whether a setter gives way to it depends on the
// setter value and on InputSlot being in progress.
constexpr std::uint32_t kEnvelope = 8;

// The exclusions of one setter value against every value of one field: the
// values in `kept` stay, every other non-zero value is switched off (0).
void checkExclusion(Setter setter, std::uint32_t value, F field, std::uint32_t count,
                    std::initializer_list<std::uint32_t> kept, std::vector<test::FieldValue> base,
                    const std::string& own, const DeviceConfiguration* device = nullptr) {
  // Value 0 is skipped because an already-off field has nothing to clear. count is one past the
  // highest value tried, so count 5 for Punch tries 1 to 4.
  for (std::uint32_t v = 1; v < count; ++v) {
    const bool stays = std::find(kept.begin(), kept.end(), v) != kept.end();
    std::vector<test::FieldValue> fields = base;
    fields.push_back({field, v});
    const std::string name = std::string(test::featureName(field)) + " " + std::to_string(v);
    // A cleared field adds its name after the setter's own; a kept one leaves the list as own
    // alone. For setStaple 4 against Punch with kept {1, 2, 3}, only Punch 4 expects "Staple
    // Punch" and Punch 0.
    runSetterCase(setter, {name.c_str(), fields, value,
                           stays ? own : own + " " + test::featureName(field),
                           {{field, stays ? v : 0}}, {}, false, device});
  }
}

TEST(StapleSetterTest, Exclusions) {
  // Staple 0 ends DivideOutput but leaves Fold. The cover flag decides whether Layout 7 goes with
  // value 6, and a field already in progress is left alone. Value 7, above the choices, is stored
  // with nothing else cleared.
  runSetterCases(setStaple, {
      {"none ends divided output", {{F::DivideOutput, 1}, {F::Fold, 1}}, 0,
       "Staple DivideOutput", {{F::DivideOutput, 0}, {F::Fold, 1}}},
      {"none alone", {}, 0, "Staple", {{F::Staple, 0}}},
      {"N-to-1 before face-up", {{F::FaceUp, 1}, {F::NTo1, 1}}, 4, "Staple NTo1 FaceUp",
       {{F::FaceUp, 0}, {F::NTo1, 0}}},
      {"ring binding, slit, rotation", {{F::Rotate180, 1}, {F::Slit, 2}, {F::RingBinding, 1}},
       5, "Staple RingBinding Slit Rotate180",
       {{F::Rotate180, 0}, {F::Slit, 0}, {F::RingBinding, 0}}},
      {"booklet and adhesive binding, cover option off", {{F::Layout, 2}}, 6, "Staple Layout",
       {{F::Layout, 0}}},
      {"reverse repeat stays with the cover option off", {{F::Layout, 7}}, 6, "Staple",
       {{F::Layout, 7}}},
      {"reverse repeat goes with the cover option on", {{F::Layout, 7}}, 6, "Staple Layout",
       {{F::Layout, 0}}, {}, true},
      {"a dependent in progress stays", {{F::OutputBin, 2}}, 4, "Staple", {{F::OutputBin, 2}},
       {F::OutputBin}},
      {"a value above the choices", {{F::OutputBin, 2}, {F::DivideOutput, 1}}, 7, "Staple",
       {{F::Staple, 7}, {F::OutputBin, 2}, {F::DivideOutput, 1}}},
  });
  // Among values 1 to 14, staple 4 keeps only output bins 11 and 14. It also keeps folds 2 and 3,
  // punches 1 to 3 and layouts 3 to 9.
  checkExclusion(setStaple, 4, F::OutputBin, 15, {11, 14}, {}, "Staple");
  checkExclusion(setStaple, 4, F::Fold, 10, {2, 3}, {}, "Staple");
  checkExclusion(setStaple, 4, F::Punch, 5, {1, 2, 3}, {}, "Staple");
  checkExclusion(setStaple, 4, F::Layout, 10, {3, 4, 5, 6, 7, 8, 9}, {}, "Staple");
}

TEST(StapleSetterTest, BindingFollowsTheStaple) {
  // Corners 1 and 2 move a side binding to 2, and 0x201 stores staple 1, its low byte. Value 3
  // puts binding 2 back on the previous corner's side, 2 giving 1 and 1 giving 0. Inside a pass
  // with Orientation in progress it gives 0 instead.
  runSetterCases(setStaple, {
      {"left corner, left binding", {{F::Binding, 0}}, 1, "Staple Binding", {{F::Binding, 2}}},
      {"left corner, right binding", {{F::Binding, 1}}, 1, "Staple Binding", {{F::Binding, 2}}},
      {"right corner, left binding", {{F::Binding, 0}}, 2, "Staple Binding", {{F::Binding, 2}}},
      {"right corner, right binding", {{F::Binding, 1}}, 2, "Staple Binding", {{F::Binding, 2}}},
      {"the low byte", {{F::Binding, 1}}, 0x201, "Staple Binding",
       {{F::Staple, 1}, {F::Binding, 2}}},
      {"corner, binding in progress", {{F::Binding, 0}}, 1, "Staple", {{F::Binding, 0}},
       {F::Binding}},
      // A direct call compares with the snapshot.
      {"binding side after the right corner", {{F::Staple, 2}, {F::Binding, 2}}, 3,
       "Staple Binding", {{F::Binding, 1}}},
      {"binding side after the left corner", {{F::Staple, 1}, {F::Binding, 2}}, 3,
       "Staple Binding", {{F::Binding, 0}}},
      {"binding side inside another pass", {{F::Staple, 2}, {F::Binding, 2}}, 3,
       "Staple Binding", {{F::Binding, 0}}, {F::Orientation}},
      {"binding side, side binding stays", {{F::Binding, 1}}, 3, "Staple", {{F::Binding, 1}}},
  });
}

TEST(StapleSetterTest, ZFoldGoesWhenThatKeepsThePaper) {
  // Staple 4 clears Fold 2 on page size 2, named A5 in the row, and keeps Fold 3 on the default
  // page.
  runSetterCases(setStaple, {
      {"A5 with a Z-fold", {{F::PageSize, 2}, {F::Fold, 2}}, 4, "Staple Fold", {{F::Fold, 0}}},
      {"A4 keeps it", {{F::Fold, 3}}, 4, "Staple", {{F::Fold, 3}}},
  });
}

TEST(StapleSetterTest, MediaRule) {
  // With InputSlot in progress, staple 4 is stored and then reset to 0, so Staple appears twice
  // and the new 0 also ends DivideOutput. Without that entry the setter keeps 4 and clears
  // MediaTypeAuto instead.
  runSetterCases(setStaple, {
      {"gives way, and none ends divided output",
       {{F::DivideOutput, 1}, {F::MediaTypeAuto, kEnvelope}}, 4, "Staple Staple DivideOutput",
       {{F::Staple, 0}, {F::DivideOutput, 0}}, {F::InputSlot}},
      {"otherwise the Auto media type goes", {{F::MediaTypeAuto, kEnvelope}}, 4,
       "Staple MediaTypeAuto", {{F::Staple, 4}, {F::MediaTypeAuto, 0}}},
  });
}

TEST(PunchSetterTest, Exclusions) {
  // Punch 1 clears Layout 2 but keeps Staple 4, while punch 4 clears both. Value 5 lies above the
  // choices and is stored alone.
  runSetterCases(setPunch, {
      {"none", {{F::Fold, 1}, {F::Staple, 4}}, 0, "Punch", {{F::Fold, 1}, {F::Staple, 4}}},
      {"holes keep the staple", {{F::Layout, 2}, {F::Staple, 4}}, 1, "Punch Layout",
       {{F::Layout, 0}, {F::Staple, 4}}},
      {"GBC ends it", {{F::Layout, 2}, {F::Staple, 4}}, 4, "Punch Layout Staple",
       {{F::Layout, 0}, {F::Staple, 0}}},
      {"N-to-1 before face-up", {{F::FaceUp, 1}, {F::NTo1, 1}}, 1, "Punch NTo1 FaceUp",
       {{F::FaceUp, 0}, {F::NTo1, 0}}},
      {"ring binding, slit, rotation", {{F::Rotate180, 1}, {F::Slit, 1}, {F::RingBinding, 1}},
       2, "Punch RingBinding Slit Rotate180",
       {{F::Rotate180, 0}, {F::Slit, 0}, {F::RingBinding, 0}}},
      {"2repeat stays with the cover option off", {{F::Layout, 5}}, 1, "Punch", {{F::Layout, 5}}},
      {"2repeat goes with the cover option on", {{F::Layout, 5}}, 1, "Punch Layout",
       {{F::Layout, 0}}, {}, true},
      {"a dependent in progress stays", {{F::Fold, 1}}, 1, "Punch", {{F::Fold, 1}}, {F::Fold}},
      {"a value above the choices", {{F::Fold, 1}}, 5, "Punch", {{F::Punch, 5}, {F::Fold, 1}}},
  });
  // Punch 2 keeps folds 2 and 3 and punch 3 keeps staples 1 to 6, while punch 4 clears every fold
  // and staple value tried.
  checkExclusion(setPunch, 2, F::Fold, 10, {2, 3}, {}, "Punch");
  checkExclusion(setPunch, 4, F::Fold, 10, {}, {}, "Punch");
  checkExclusion(setPunch, 3, F::Staple, 7, {1, 2, 3, 4, 5, 6}, {}, "Punch");
  checkExclusion(setPunch, 4, F::Staple, 7, {}, {}, "Punch");
}

TEST(PunchSetterTest, StackerTraysOnlyWithAPunchKit) {
  DeviceConfiguration kit;
  // With byte 2 at 1, punch 3 keeps only the bins in keptWithKit. With no device, or with byte 2
  // at 5, bin 2 stays.
  kit.bytes[2] = 1;
  DeviceConfiguration noKit;
  noKit.bytes[2] = 5;
  const std::initializer_list<std::uint32_t> keptWithKit = {6, 7, 8, 9, 11, 12, 14};
  checkExclusion(setPunch, 3, F::OutputBin, 15, keptWithKit, {}, "Punch", &kit);
  runSetterCases(setPunch, {
      {"no device", {{F::OutputBin, 2}}, 3, "Punch", {{F::OutputBin, 2}}},
      {"byte 2 out of range", {{F::OutputBin, 2}}, 1, "Punch", {{F::OutputBin, 2}}, {}, false,
       &noKit},
      {"GBC keeps the bin", {{F::OutputBin, 2}}, 4, "Punch", {{F::OutputBin, 2}}, {}, false,
       &kit},
  });
}

TEST(PunchSetterTest, MediaRule) {
  // Punch 4 is refused under the media rule and reset to 0; punch 1 is accepted when no device is
  // given.
  runSetterCases(setPunch, {
      {"GBC gives way", {{F::MediaTypeAuto, kEnvelope}}, 4, "Punch Punch", {{F::Punch, 0}},
       {F::InputSlot}},
      {"holes accept it without a device", {{F::MediaTypeAuto, kEnvelope}}, 1, "Punch",
       {{F::Punch, 1}}, {F::InputSlot}},
  });
}

TEST(RingBindingSetterTest, Exclusions) {
  // The changed list follows the setter's own order, Layout, Staple, Punch, Fold, Slit, not the
  // order of the overrides. The A5 landscape 2in1 row keeps Layout 3, and value 2 is stored alone.
  runSetterCases(setRingBinding, {
      {"off stores only", {{F::Staple, 4}, {F::Fold, 1}}, 0, "RingBinding",
       {{F::Staple, 4}, {F::Fold, 1}}},
      {"in the order of the rows",
       {{F::Slit, 1}, {F::Fold, 1}, {F::Punch, 2}, {F::Staple, 4}, {F::Layout, 2}}, 1,
       "RingBinding Layout Staple Punch Fold Slit",
       {{F::Slit, 0}, {F::Fold, 0}, {F::Punch, 0}, {F::Staple, 0}, {F::Layout, 0}}},
      {"output order and grouping",
       {{F::OffsetPages, 1}, {F::Collate, 1}, {F::NTo1, 1}, {F::FaceUp, 1}}, 1,
       "RingBinding FaceUp NTo1 Collate OffsetPages",
       {{F::OffsetPages, 0}, {F::Collate, 0}, {F::NTo1, 0}, {F::FaceUp, 0}}},
      // A5 landscape: the doubled sheet is A4, fed long edge first, which ring binding takes.
      {"2in1 stays", {{F::PageSize, 2}, {F::Orientation, 1}, {F::Layout, 3}}, 1, "RingBinding",
       {{F::Layout, 3}}},
      {"a dependent in progress stays", {{F::Staple, 4}}, 1, "RingBinding", {{F::Staple, 4}},
       {F::Staple}},
      {"a value above the choices", {{F::Staple, 4}}, 2, "RingBinding", {{F::Staple, 4}}},
  });
  // Only output bin 14 and post-inserter tray values 3 to 5 survive ring binding.
  checkExclusion(setRingBinding, 1, F::OutputBin, 15, {14}, {}, "RingBinding");
  checkExclusion(setRingBinding, 1, F::PIFrontCoverTray, 6, {3, 4, 5}, {}, "RingBinding");
  checkExclusion(setRingBinding, 1, F::PIBackCoverTray, 6, {3, 4, 5}, {}, "RingBinding");
}

TEST(RingBindingSetterTest, MediaRule) {
  // RingBinding appears twice because it is stored as 1, then reset to 0 under the media rule.
  runSetterCases(setRingBinding, {
      {"gives way", {{F::MediaTypeAuto, kEnvelope}}, 1, "RingBinding RingBinding",
       {{F::RingBinding, 0}}, {F::InputSlot}},
  });
}

}  // namespace
}  // namespace trovix
