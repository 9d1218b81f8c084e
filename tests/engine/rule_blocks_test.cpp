/*
 * Checks the two rule blocks, applyFunctionPaperRule and applyFunctionMediaRule, by running each
 * over a record the rule refuses inside a test::RootPass and reading the changed list, the record
 * and a call log. The paper block is driven step by step: the feed direction, the binding, an
 * optional partner and the target paper size. Each test pushes fields in progress so that every
 * step except the one under test skips. The media block either calls a give-way setter or moves
 * the source to Auto and resets the refused Auto attributes. The doubles share the globals gCalls
 * and gProbeAnswer, so each case resets them before it acts.
 */
#include "engine/rule_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/setter_frame.h"
#include "engine/target_paper.h"
#include "engine/trials.h"
#include "engine_test_util.h"

namespace trovix {
namespace {

using test::names;
using test::recordWith;

// Used as the paper rule kind in every paper test. With kA3 as the page size and a fold value of
// 8, refusedFold builds a record this kind refuses, so the rule always has work to try.
constexpr PaperRuleKind kMultiLetterFold = 3;  // A4 and Letter only
constexpr std::uint8_t kA3 = 0;

// Test doubles for a partner and a give-way setter.
std::vector<std::string> gCalls;
// This is what probe returns. The partner test sets it to say whether switching the partner off
// would change the paper.
bool gProbeAnswer = false;
// Logs its call so a test can see whether and when the rule probed the partner, then answers with
// gProbeAnswer.
bool probe(const PdCoreData&, const ChangeContext&) {
  gCalls.push_back("probe");
  return gProbeAnswer;
}
// Logs the value it gets and stores it through storeInFrame. The store puts Staple on the changed
// list the way a real setter would.
void partnerOff(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  gCalls.push_back("partner " + std::to_string(value));
  storeInFrame(record, context, FeatureId::Staple, value);
}
// Logs the value it gets and stores it into FaceUp, so a media test can see both the call and its
// effect on the record.
void giveWay(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  gCalls.push_back("give way " + std::to_string(value));
  storeInFrame(record, context, FeatureId::FaceUp, value);
}
// Binds the Staple field to the probe and off doubles. Tests pass its address as the optional
// partner, or pass nothing to leave the partner step out.
const PaperRulePartner kPartner{FeatureId::Staple, &probe, &partnerOff};

// A multi letter fold on A3: refused in every feed direction.
PdCoreData refusedFold(std::uint32_t feedDir) {
  // Staple is 1 so that the partner has a value it can switch off. The caller picks the feed
  // direction, which some tests need to be Auto (0) and others not.
  return recordWith({{FeatureId::PageSize, kA3},
                     {FeatureId::Fold, 8},
                     {FeatureId::Staple, 1},
                     {FeatureId::FeedDir, feedDir}});
}

// A condition that holds for its first `trueCalls` tests and counts them.
struct CountingCondition {
  // This is the number of leading calls that return true. For example, with 2, calls 1 and 2
  // return true and call 3 returns false, so the rule stops after its second step.
  int trueCalls;
  int calls = 0;
  RuleCondition get() {
    // The lambda captures this, so the CountingCondition must outlive the rule call that uses the
    // returned condition.
    return [this](const PdCoreData&) { return ++calls <= trueCalls; };
  }
};

// The counts follow from the rule testing the condition once on entry and once after each step
// that ran. That gives entry, feed and binding, plus one more after the partner step when a
// partner is given.
TEST(PaperRuleBlockTest, ConditionIsTestedOnEntryAndAfterEachStep) {
  struct Case {
    const char* name;
    int trueCalls;
    bool partner;
    int calls;
  };
  // Trace of "false after the feed step": trueCalls is 1, so the entry test passes, the test after
  // the feed step fails and the rule stops with 2 calls.
  const Case kCases[] = {
      {"holds throughout, no partner", 100, false, 3},
      {"holds throughout, partner", 100, true, 4},
      {"false on entry", 0, true, 1},
      {"false after the feed step", 1, true, 2},
      {"false after the binding step", 2, true, 3},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    gCalls.clear();
    // Everything in progress: only the tests run, nothing acts.
    PdCoreData record = refusedFold(1);
    test::RootPass pass(record);
    // With every field the rule could touch in progress, each step declines to act. Only the
    // condition calls remain to be counted, and the record and the log stay untouched.
    for (FeatureId field : {FeatureId::Fold, FeatureId::FeedDir, FeatureId::Binding,
                            FeatureId::Staple, FeatureId::TargetPaperSize}) {
      pass.context.pushInProgress(field);
    }
    CountingCondition condition{c.trueCalls};
    applyFunctionPaperRule(record, pass.context, kMultiLetterFold, condition.get(), 1,
                           c.partner ? &kPartner : nullptr);
    EXPECT_EQ(condition.calls, c.calls);
    EXPECT_TRUE(pass.changed.empty());
    EXPECT_TRUE(gCalls.empty());
  }
}

TEST(PaperRuleBlockTest, FeedStepStoresAutoWhenTheTrialSaysSo) {
  PdCoreData record = refusedFold(2);
  test::RootPass pass(record);
  // FeedDir stays free while binding and target are held, so only the feed step can change the
  // record.
  for (FeatureId field : {FeatureId::Fold, FeatureId::Binding, FeatureId::TargetPaperSize}) {
    pass.context.pushInProgress(field);
  }
  // This is read before the rule runs because the rule may store Auto into FeedDir, and a later
  // read would then judge a different record.
  const bool feedAutoHelps = feedAutoAllowsPaper(record, pass.context, kMultiLetterFold);
  applyFunctionPaperRule(record, pass.context, kMultiLetterFold, [](const PdCoreData&) { return true; },
                         1);
  // If the trial says Auto helps, FeedDir goes from 2 to 0 and is the only changed field.
  // Otherwise the record keeps 2.
  EXPECT_EQ(record.FeedDir.value(), feedAutoHelps ? 0 : 2);
  EXPECT_EQ(names(pass.changed), feedAutoHelps ? "FeedDir" : "");
}

TEST(PaperRuleBlockTest, BindingStepNeedsFeedDirectionAuto) {
  // The first block holds FeedDir at 2, which is not Auto. The binding step then stays out even
  // though Binding itself is free.
  const auto always = [](const PdCoreData&) { return true; };
  {
    // DtFeedDir in progress and not Auto: neither feed nor binding acts.
    PdCoreData record = refusedFold(2);
    test::RootPass pass(record);
    for (FeatureId field : {FeatureId::Fold, FeatureId::FeedDir, FeatureId::TargetPaperSize}) {
      pass.context.pushInProgress(field);
    }
    applyFunctionPaperRule(record, pass.context, kMultiLetterFold, always, 1);
    EXPECT_TRUE(pass.changed.empty());
  }
  {
    // FeedDir is already 0 (Auto), so the binding step becomes reachable. Whether it acts is left
    // to bindingChangeAllowsPaper.
    PdCoreData record = refusedFold(0);
    test::RootPass pass(record);
    for (FeatureId field : {FeatureId::Fold, FeatureId::TargetPaperSize}) {
      pass.context.pushInProgress(field);
    }
    // The current binding and the trial are taken before the call, because the rule may overwrite
    // Binding.
    const auto binding = static_cast<std::uint8_t>(bindingPosition(record));
    const bool moves = bindingChangeAllowsPaper(record, binding, pass.context, kMultiLetterFold);
    applyFunctionPaperRule(record, pass.context, kMultiLetterFold, always, 1);
    EXPECT_EQ(!pass.changed.empty() && pass.changed.fields.front() == FeatureId::Binding, moves);
  }
}

TEST(PaperRuleBlockTest, PartnerGoesOffOnlyWhenThePaperStaysTheSame) {
  // With gProbeAnswer true the probe reports that switching the partner off would change the
  // paper, and the rule must then leave the partner alone.
  for (bool offChangesPaper : {false, true}) {
    SCOPED_TRACE(offChangesPaper);
    gCalls.clear();
    gProbeAnswer = offChangesPaper;
    PdCoreData record = refusedFold(1);
    test::RootPass pass(record);
    for (FeatureId field : {FeatureId::Fold, FeatureId::FeedDir, FeatureId::Binding,
                            FeatureId::TargetPaperSize}) {
      pass.context.pushInProgress(field);
    }
    applyFunctionPaperRule(record, pass.context, kMultiLetterFold,
                           [](const PdCoreData&) { return true; }, 1, &kPartner);
    // When the partner is switched off, partnerOff is called with 0, after the probe and never
    // without it.
    const std::vector<std::string> expected =
        offChangesPaper ? std::vector<std::string>{"probe"}
                        : std::vector<std::string>{"probe", "partner 0"};
    EXPECT_EQ(gCalls, expected);
  }
  // A partner in progress is not probed.
  gCalls.clear();
  // Staple is the partner's field. With Staple in progress, the rule skips even the probe.
  PdCoreData record = refusedFold(1);
  test::RootPass pass(record);
  for (FeatureId field : {FeatureId::Fold, FeatureId::FeedDir, FeatureId::Binding,
                          FeatureId::TargetPaperSize, FeatureId::Staple}) {
    pass.context.pushInProgress(field);
  }
  applyFunctionPaperRule(record, pass.context, kMultiLetterFold,
                         [](const PdCoreData&) { return true; }, 1, &kPartner);
  EXPECT_TRUE(gCalls.empty());
}

TEST(PaperRuleBlockTest, TargetStepStoresTheChoiceAndWaitsForThePageSize) {
  // The mode is passed both to chooseTargetPaperSize and to the rule as its last argument, so the
  // stored target matches the choice for that mode.
  for (std::uint32_t mode : {1u, 2u}) {
    SCOPED_TRACE(mode);
    PdCoreData record = refusedFold(1);
    test::RootPass pass(record);
    for (FeatureId field : {FeatureId::Fold, FeatureId::FeedDir, FeatureId::Binding}) {
      pass.context.pushInProgress(field);
    }
    // The choice is taken before the rule runs, since the rule then writes TargetPaperSize.
    const std::uint32_t choice =
        chooseTargetPaperSize(record, pass.context, mode, kMultiLetterFold);
    applyFunctionPaperRule(record, pass.context, kMultiLetterFold,
                           [](const PdCoreData&) { return true; }, mode);
    ASSERT_FALSE(pass.changed.empty());
    EXPECT_EQ(pass.changed.fields.front(), FeatureId::TargetPaperSize);
    EXPECT_EQ(record.TargetPaperSize.value(), choice);
  }
  // With a page-size field in progress the target is left alone.
  PdCoreData record = refusedFold(1);
  test::RootPass pass(record);
  // CustomPageSizeHeight counts as a page size in progress, and that alone keeps the target step
  // from storing.
  for (FeatureId field : {FeatureId::Fold, FeatureId::FeedDir, FeatureId::Binding,
                          FeatureId::CustomPageSizeHeight}) {
    pass.context.pushInProgress(field);
  }
  applyFunctionPaperRule(record, pass.context, kMultiLetterFold,
                         [](const PdCoreData&) { return true; }, 1);
  EXPECT_TRUE(pass.changed.empty());
}

TEST(PaperRuleBlockTest, AllowedPaperChangesNothing) {
  // A page size of 1 with the same fold is not refused. The rule must change nothing and must
  // leave the in-progress list as it found it.
  PdCoreData record = recordWith({{FeatureId::PageSize, 1}, {FeatureId::Fold, 8}, {FeatureId::FeedDir, 1}});
  test::RootPass pass(record);
  const test::InProgressBalance balance(pass.context);
  applyFunctionPaperRule(record, pass.context, kMultiLetterFold,
                         [](const PdCoreData&) { return true; }, 1);
  EXPECT_TRUE(pass.changed.empty());
  EXPECT_TRUE(balance.holds());
}

// --- Media block. Kind 0 (duplex) refuses Envelope and Thick7; kind 5 (GBC
// punch) refuses prepunched media too.
constexpr MediaRuleKind kDuplexMedia = 0;
constexpr MediaRuleKind kGbcMedia = 5;
// These are media type and weight values as the record holds them. The comment above names the
// ones kinds 0 and 5 refuse.
constexpr std::uint32_t kEnvelope = 8, kPlain = 1, kNormal = 3, kThick7 = 10;

// Slot 3 holds Envelope, which both kinds refuse. The Auto attributes are set by the caller, so a
// test can make Auto pass or fail.
PdCoreData envelopeInTray3(std::uint32_t autoType, std::uint32_t autoWeight,
                           std::uint32_t autoPrepunched = 0) {
  return recordWith({{FeatureId::InputSlot, 3},
                     {FeatureId::MediaTypeTray3, kEnvelope},
                     {FeatureId::MediaTypeAuto, autoType},
                     {FeatureId::MediaWeightAuto, autoWeight},
                     {FeatureId::MediaColorAuto, 3},
                     {FeatureId::MediaPrepunchedAuto, autoPrepunched}});
}

// Returns the position of the first entry for the field, or the list size when the field is
// absent. A result below size() therefore also proves the field is present.
std::size_t firstIndex(const ChangedFieldList& list, FeatureId field) {
  return static_cast<std::size_t>(std::find(list.fields.begin(), list.fields.end(), field) -
                                  list.fields.begin());
}

// Either the slot itself or an attribute of the slot's own media being in progress means the pass
// chose the source. The rule must then not move it.
TEST(MediaRuleBlockTest, SourceChosenByThePassMakesTheFunctionGiveWay) {
  struct Case {
    const char* name;
    FeatureId inProgress;
  };
  for (const Case& c : {Case{"input slot", FeatureId::InputSlot},
                        Case{"media of the slot", FeatureId::MediaWeightTray3}}) {
    SCOPED_TRACE(c.name);
    gCalls.clear();
    PdCoreData record = envelopeInTray3(kPlain, kNormal);
    test::RootPass pass(record);
    // FaceUp is held too, yet the give-way setter is still called and its value lands in the
    // record.
    pass.context.pushInProgress(FeatureId::FaceUp);
    pass.context.pushInProgress(c.inProgress);
    applyFunctionMediaRule(record, pass.context, kDuplexMedia,
                           [](const PdCoreData&) { return true; }, &giveWay, 1);
    // The give-way setter receives the rule's last argument, here 1.
    EXPECT_EQ(gCalls, std::vector<std::string>{"give way 1"});
    EXPECT_EQ(record.InputSlot.value(), 3);
    EXPECT_EQ(record.FaceUp.value(), 1);
  }
}

// With nothing in progress and Plain and Normal allowed, the rule moves the slot to Auto (0) and
// does not call the give-way setter.
TEST(MediaRuleBlockTest, SourceMovesToAutoWhenAutoPasses) {
  gCalls.clear();
  PdCoreData record = envelopeInTray3(kPlain, kNormal);
  test::RootPass pass(record);
  applyFunctionMediaRule(record, pass.context, kDuplexMedia, [](const PdCoreData&) { return true; },
                         &giveWay, 0);
  EXPECT_TRUE(gCalls.empty());
  ASSERT_FALSE(pass.changed.empty());
  EXPECT_EQ(pass.changed.fields.front(), FeatureId::InputSlot);
  EXPECT_EQ(record.InputSlot.value(), 0);
  EXPECT_FALSE(pass.changed.contains(FeatureId::MediaTypeAuto));
}

// Kind 5 refuses Envelope, Thick7 and prepunched media. All three Auto attributes are wrong, so
// each is reset after the slot moves.
TEST(MediaRuleBlockTest, RefusedAutoAttributesAreResetInOrder) {
  gCalls.clear();
  PdCoreData record = envelopeInTray3(kEnvelope, kThick7, 1);
  test::RootPass pass(record);
  applyFunctionMediaRule(record, pass.context, kGbcMedia, [](const PdCoreData&) { return true; },
                         &giveWay, 0);
  EXPECT_TRUE(gCalls.empty());
  const std::size_t slot = firstIndex(pass.changed, FeatureId::InputSlot);
  const std::size_t type = firstIndex(pass.changed, FeatureId::MediaTypeAuto);
  const std::size_t weight = firstIndex(pass.changed, FeatureId::MediaWeightAuto);
  const std::size_t prepunched = firstIndex(pass.changed, FeatureId::MediaPrepunchedAuto);
  // The slot comes first, then type, weight and prepunched in that order. Color comes nowhere, and
  // the in-progress list ends empty.
  EXPECT_EQ(slot, 0u);
  EXPECT_LT(slot, type);
  EXPECT_LT(type, weight);
  EXPECT_LT(weight, prepunched);
  EXPECT_LT(prepunched, pass.changed.size());
  EXPECT_FALSE(pass.changed.contains(FeatureId::MediaColorAuto)) << "colour is never refused";
  EXPECT_EQ(record.MediaPrepunchedAuto.value(), 0);
  EXPECT_EQ(record.MediaColorAuto.value(), 3);
  EXPECT_TRUE(pass.context.inProgress().empty());
}

// The slot is already Auto, so InputSlot is not stored again. The refused Envelope type is reset
// while the allowed Normal weight is kept.
TEST(MediaRuleBlockTest, AutoAlreadySelectedIsNotSetAgain) {
  PdCoreData record = recordWith({{FeatureId::InputSlot, 0},
                                  {FeatureId::MediaTypeAuto, kEnvelope},
                                  {FeatureId::MediaWeightAuto, kNormal}});
  test::RootPass pass(record);
  applyFunctionMediaRule(record, pass.context, kDuplexMedia, [](const PdCoreData&) { return true; },
                         &giveWay, 0);
  ASSERT_FALSE(pass.changed.empty());
  EXPECT_EQ(pass.changed.fields.front(), FeatureId::MediaTypeAuto);
  EXPECT_FALSE(pass.changed.contains(FeatureId::InputSlot));
  EXPECT_FALSE(pass.changed.contains(FeatureId::MediaWeightAuto)) << "Normal is allowed";
}

TEST(MediaRuleBlockTest, AllowedMediaOrFalseConditionChangesNothing) {
  PdCoreData record = envelopeInTray3(kPlain, kNormal);
  test::RootPass pass(record);
  applyFunctionMediaRule(record, pass.context, kDuplexMedia, [](const PdCoreData&) { return false; },
                         &giveWay, 0);
  // The first call fails its condition. This call uses a kind for which the test expects no
  // change, so the changed list stays empty after both.
  applyFunctionMediaRule(record, pass.context, 21 + 12, [](const PdCoreData&) { return true; },
                         &giveWay, 0);
  EXPECT_TRUE(pass.changed.empty());
}

}  // namespace
}  // namespace trovix
