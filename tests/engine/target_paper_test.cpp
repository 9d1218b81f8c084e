#include "engine/target_paper.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/setter_frame.h"
#include "engine_test_util.h"

namespace trovix {
namespace {

using test::recordWith;
using test::RootPass;
using F = FeatureId;

// Size codes of the pages used below.
constexpr std::uint32_t kA3 = 0, kA4 = 1, kB4 = 3, kTabloid = 10, kLetter = 17, kPostcard = 19;
// Kinds: multi letter fold (A4 and Letter only), two staples, print
// position (wide sizes only), staple with Z-fold.
constexpr PaperRuleKind kMultiLetterFold = 3, kTwoStaples = 8, kPrintPosition = 15,
                        kStapleZFold = 10;

TEST(ChooseTargetPaperSizeTest, Choices) {
  struct Case {
    const char* name;
    std::uint32_t pageSize;
    std::uint32_t mode;
    PaperRuleKind kind;
    std::uint32_t want;
  };
  const Case kCases[] = {
      {"an accepted page needs no target", kA4, 1, kMultiLetterFold, 0},
      {"metric order starts with A4", kA3, 1, kMultiLetterFold, paper_id::A4},
      {"inch order starts with Letter", kTabloid, 1, kMultiLetterFold, paper_id::Letter},
      {"custom size: the default paper's order", 36, 1, kMultiLetterFold, paper_id::A4},
      {"nothing passes, metric: A4", kA3, 1, kPrintPosition, paper_id::A4},
      {"nothing passes, inch: Letter", kTabloid, 1, kPrintPosition, paper_id::Letter},
      {"mode 2 prefers the page's wide partner", kA4, 2, kPrintPosition, paper_id::VNA4W},
      {"mode 2 in the inch order", kLetter, 2, kPrintPosition, paper_id::VNLetterW},
      {"mode 2 without a wide partner: the default paper's units", kPostcard, 2, kPrintPosition,
       paper_id::VNA4W},
      {"mode 2 when nothing passes: the preferred size", kB4, 2, kStapleZFold, paper_id::VNB4W},
      {"mode 2 on an accepted page", kA4, 2, kTwoStaples, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PdCoreData record = recordWith({{F::PageSize, c.pageSize},
                                    {F::CustomPageSizeWidth, 2000000},
                                    {F::CustomPageSizeHeight, 3000000}});
    const PdCoreData before = record;
    RootPass pass(record);
    EXPECT_EQ(chooseTargetPaperSize(record, pass.context, c.mode, c.kind), c.want);
    EXPECT_EQ(std::memcmp(record.bytes(), before.bytes(), kRecordSize), 0) << "only chooses";
    EXPECT_TRUE(pass.changed.empty());
  }
}

TEST(ChooseTargetPaperSizeTest, FeedTrialRunsOnlyWhileBindingAndFeedAreFree) {
  // Two staples refuse A3 fed long edge first; landscape on a side binding
  // feeds it short edge first once the feed direction is left to the printer.
  PdCoreData record =
      recordWith({{F::PageSize, kA3}, {F::FeedDir, 1}, {F::Orientation, 1}, {F::Binding, 0}});
  RootPass pass(record);
  EXPECT_EQ(chooseTargetPaperSize(record, pass.context, 1, kTwoStaples), 0u);
  for (FeatureId busy : {F::Binding, F::FeedDir}) {
    SCOPED_TRACE(test::featureName(busy));
    RootPass inProgress(record);
    inProgress.context.pushInProgress(busy);
    EXPECT_EQ(chooseTargetPaperSize(record, inProgress.context, 1, kTwoStaples), paper_id::A4);
  }
}

}  // namespace
}  // namespace trovix
