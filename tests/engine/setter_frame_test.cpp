/*
 * Checks SetterFrame, storeWithoutRules, the in-progress queries and every public setter. A
 * SetterFrame pushes its field on construction and pops it on destruction, including during stack
 * unwinding. Its store writes the record and lists the field. Setter rows are built by macros from
 * the feature name. Each setter is called with the default value after the field was moved off it,
 * so a setter that failed to store would leave value + 1 behind.
 */
#include "engine/setter_frame.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "engine/setters.h"
#include "engine_test_util.h"

namespace trovix {
namespace {

using test::names;
using test::recordWith;

TEST(SetterFrameTest, BalancedAfterReturnAndAfterAnException) {
  PdCoreData record = recordWith();
  ChangedFieldList changed;
  ChangeContext context(changed, nullptr, record);
  context.pushInProgress(FeatureId::PageSize);
  {
    // While the frame lives, Fold sits above the PageSize already pushed. The frame's store lists
    // Fold and writes 4 into the record.
    const SetterFrame frame(context, FeatureId::Fold);
    frame.store(record, 4);
    EXPECT_EQ(names(context.inProgress()), "PageSize Fold");
  }
  EXPECT_EQ(names(context.inProgress()), "PageSize");
  EXPECT_EQ(names(changed), "Fold");
  EXPECT_EQ(record.Fold.value(), 4);

  // Two nested frames are unwound by the exception. Both pops must run, in reverse order, for
  // PageSize to be left alone again.
  EXPECT_THROW(
      {
        const SetterFrame outer(context, FeatureId::Staple);
        const SetterFrame inner(context, FeatureId::Punch);
        throw std::runtime_error("rules failed");
      },
      std::runtime_error);
  EXPECT_EQ(names(context.inProgress()), "PageSize");
}

TEST(SetterFrameTest, FieldsWithoutRulesAreListedAndStoredWithoutAnEntry) {
  PdCoreData record = recordWith({{FeatureId::FeedDir, 2}});
  ChangedFieldList changed;
  ChangeContext context(changed, nullptr, record);
  // Storing the same value twice still lists the field twice, so the changed list records calls
  // rather than distinct changes. No in-progress entry is ever pushed.
  storeWithoutRules(record, context, FeatureId::FeedDir, 0);
  storeWithoutRules(record, context, FeatureId::FeedDir, 0);
  EXPECT_EQ(names(changed), "FeedDir FeedDir");
  EXPECT_TRUE(context.inProgress().empty());
  EXPECT_EQ(record.FeedDir.value(), 0);
}

TEST(SetterFrameTest, InProgressTests) {
  PdCoreData record = recordWith({{FeatureId::InputSlot, 3}});
  ChangedFieldList changed;
  ChangeContext context(changed, nullptr, record);
  EXPECT_FALSE(isPageSizeInProgress(record, context));
  EXPECT_FALSE(isBindingOrFeedInProgress(record, context));

  // Each of these seven fields alone makes isPageSizeInProgress true. Each frame pops at the end
  // of its iteration, so the next field is tested alone.
  for (FeatureId field :
       {FeatureId::PageSize, FeatureId::TargetPaperSize, FeatureId::Orientation,
        FeatureId::CustomPageSizeWidth, FeatureId::CustomPageSizeHeight,
        FeatureId::CustomTargetPaperSizeWidth, FeatureId::CustomTargetPaperSizeHeight}) {
    const SetterFrame frame(context, field);
    EXPECT_TRUE(isPageSizeInProgress(record, context)) << test::featureName(field);
  }
  {
    // PageSizeName, although it names a page size, does not count.
    const SetterFrame frame(context, FeatureId::PageSizeName);
    EXPECT_FALSE(isPageSizeInProgress(record, context));
  }
  for (FeatureId field : {FeatureId::Binding, FeatureId::FeedDir}) {
    const SetterFrame frame(context, field);
    EXPECT_TRUE(isBindingOrFeedInProgress(record, context));
  }

  // The media of the current slot (Tray3), whichever attribute.
  const std::vector<FeatureId> tray3Colour = {FeatureId::MediaColorTray3};
  const std::vector<FeatureId> tray2Type = {FeatureId::MediaTypeTray2};
  EXPECT_TRUE(isSlotMediaInProgress(tray3Colour, record));
  EXPECT_FALSE(isSlotMediaInProgress(tray2Type, record));
  // The answer follows the record's InputSlot. At 3 only Tray3 media counts, whichever attribute.
  // At 0 the Auto media counts, and at 12 the RollFeeder media counts.
  record.InputSlot = 0;
  EXPECT_TRUE(isSlotMediaInProgress({FeatureId::MediaPrepunchedAuto}, record));
  record.InputSlot = 12;
  EXPECT_TRUE(isSlotMediaInProgress({FeatureId::MediaWeightRollFeeder}, record));
  // At 13 neither the Auto nor the RollFeeder attributes count.
  record.InputSlot = 13;
  EXPECT_FALSE(isSlotMediaInProgress({FeatureId::MediaTypeAuto, FeatureId::MediaTypeRollFeeder},
                                     record));
}

// Every setter: called with the record's default value after the field was
// moved away from it, the value is stored, the field is the first one listed
// and nothing is left in progress.
TEST(SettersTest, EverySetterStoresListsItsFieldAndLeavesNothingInProgress) {
  struct Case {
    const char* name;
    Setter setter;
    FeatureId field;
  };
// ROW pairs "setX" with &setX and FeatureId::X. ENTRY does the same for the setXEntry variants.
// MEDIA expands to the type, weight and prepunched rows of one slot.
#define ROW(Name) {"set" #Name, &set##Name, FeatureId::Name}
#define ENTRY(Name) {"set" #Name "Entry", &set##Name##Entry, FeatureId::Name}
#define MEDIA(Slot) ROW(MediaType##Slot), ROW(MediaWeight##Slot), ROW(MediaPrepunched##Slot)
  const Case kCases[] = {
      ROW(PageSize), ROW(CustomPageSizeWidth), ROW(CustomPageSizeHeight), ROW(PageSizeType),
      ROW(Orientation), ENTRY(Orientation), ROW(InputSlot), ENTRY(InputSlot),
      ROW(TargetPaperSize), ROW(FullBleed),
      ROW(Layout), ROW(Duplex), ROW(Binding), ROW(NUpCount), ROW(Rotate180),
      ROW(BookletBlankInsertion), ROW(Staple), ROW(Punch), ROW(RingBinding),
      ROW(OutputBin), ROW(FaceUp), ROW(NTo1), ROW(Collate), ROW(DivideOutput), ROW(OffsetCopies),
      ROW(OffsetPages), ROW(Pile), ROW(ThirdPartyFinisherMode), ROW(OffsetCopiesCount),
      ROW(OffsetPagesCount), ROW(Fold), ROW(FoldDirection), ROW(Stitch), ROW(Trim),
      ROW(SquareFold), ROW(Slit), ROW(Crease), ROW(CreaseSide), ROW(CreasePosition1Value),
      ROW(CreasePosition2Value), ROW(CreasePosition3Value), ROW(CreasePosition4Value),
      ROW(MediaTypeAuto), ROW(MediaWeightAuto), MEDIA(Tray1), MEDIA(Tray2), MEDIA(Tray3),
      MEDIA(Tray4), MEDIA(Tray5), MEDIA(Tray6), MEDIA(Tray7), MEDIA(Tray8), MEDIA(Tray9),
      MEDIA(Tray10), MEDIA(Tray11), MEDIA(RollFeeder), ROW(HeaderPage), ROW(FrontCoverTray),
      ROW(BackCoverTray), ROW(PIFrontCoverTray), ROW(PIBackCoverTray),
      ROW(PerfectBindMode), ROW(PerfectBindTray), ROW(PerfectBindTrim), ROW(PerfectBindTrimSpine),
      ROW(PerfectBindDuplex), ROW(PerfectBindSlit), ROW(PerfectBindCrease), ROW(ChapterMode),
      ROW(Resolution), ROW(ScreenAngle), ROW(Smoothing), ROW(Thinning), ROW(JobForm),
      ROW(Prepend), ROW(Append), ROW(ImageShiftType), ROW(ShiftFrontBack), ROW(PrintPosition),
      ROW(SetNumberingMode), ROW(CopyProtection), ROW(Tandem), ROW(WaitMode), ROW(OutputMethod),
  };
#undef ROW
#undef ENTRY
#undef MEDIA
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PdCoreData record = recordWith();
    const std::uint32_t value = fieldValue(record, c.field);
    // Moving the field off its default by one ensures that the setter's store is visible. The
    // first changed entry must then be the setter's own field.
    storeFieldValue(record, c.field, value + 1);
    test::RootPass pass(record);
    c.setter(record, value, pass.context);
    EXPECT_EQ(fieldValue(record, c.field), value);
    ASSERT_FALSE(pass.changed.empty());
    EXPECT_EQ(pass.changed.fields.front(), c.field);
    EXPECT_TRUE(pass.context.inProgress().empty());
  }

  // These three setters take a signed value, so they need their own function pointer type. They
  // are called with the unsigned default cast to int32.
  struct SignedCase {
    const char* name;
    void (*setter)(PdCoreData&, std::int32_t, ChangeContext&);
    FeatureId field;
  };
  const SignedCase kSigned[] = {{"setGutter", &setGutter, FeatureId::Gutter},
                                {"setCreep", &setCreep, FeatureId::Creep},
                                {"setSlitMargin", &setSlitMargin, FeatureId::SlitMargin}};
  for (const SignedCase& c : kSigned) {
    SCOPED_TRACE(c.name);
    PdCoreData record = recordWith();
    const std::uint32_t value = fieldValue(record, c.field);
    storeFieldValue(record, c.field, value + 1);
    test::RootPass pass(record);
    c.setter(record, static_cast<std::int32_t>(value), pass.context);
    EXPECT_EQ(fieldValue(record, c.field), value);
    ASSERT_FALSE(pass.changed.empty());
    EXPECT_EQ(pass.changed.fields.front(), c.field);
    EXPECT_TRUE(pass.context.inProgress().empty());
  }
}

TEST(SettersTest, TextAndBlobSetters) {
  PdCoreData record = recordWith();
  test::RootPass pass(record);
  setPageSizeName(record, "My paper", pass.context);
  EXPECT_STREQ(record.PageSizeName.data, "My paper");

  // The blob setter copies 1028 bytes. It also accepts a null pointer, after which the first byte
  // is expected to be zero.
  std::array<unsigned char, 1028> forms{};
  setPageSpecificForms(record, forms.data(), pass.context);
  EXPECT_EQ(std::memcmp(record.PageSpecificForms.data, forms.data(), forms.size()), 0);
  setPageSpecificForms(record, nullptr, pass.context);
  EXPECT_EQ(record.PageSpecificForms.data[0], 0);
  EXPECT_TRUE(pass.changed.contains(FeatureId::PageSizeName));
  EXPECT_TRUE(pass.changed.contains(FeatureId::PageSpecificForms));
  EXPECT_TRUE(pass.context.inProgress().empty());
}

}  // namespace
}  // namespace trovix
