// The fold of the printed sheets. A new fold switches off what cannot go with
// it, sets the fold direction, face-up output, N-to-1 output and crease side
// it needs, then runs its paper rules (the fold wins over feed direction,
// binding and target paper; with a Z-fold the staple, with the multi centre
// fold the crease may give way) and its media rules (the paper source gives
// way, or the fold or its crease is taken back).
#include <array>
#include <cstdint>

#include "engine/change_context.h"
#include "engine/media_reconciler.h"
#include "engine/rule_blocks.h"
#include "engine/rule_helpers.h"
#include "engine/setters.h"

namespace trovix {

namespace {

// Centre, letter, zigzag, double-parallel and gate fold.
constexpr std::uint16_t kSingleFolds = valueMask({1, 4, 5, 6, 7});
constexpr std::uint16_t kZFolds = valueMask({2, 3});
constexpr std::uint16_t kMultiFolds = valueMask({8, 9});

enum class FoldCondition : std::uint8_t {
  None,
  Inside,               // DtFoldDirection 0
  Outside,              // DtFoldDirection 1
  NoneOrByte9NotZero,   // no device configuration, or its byte 9 is not 0
  NoneOrByte10NotZero,  // no device configuration, or its byte 10 is not 0
};

struct FoldRow {
  std::uint16_t folds;
  FoldCondition condition;
  DependentRule rule;
};

constexpr std::initializer_list<std::uint32_t> kAnyStaple = {3, 1, 2, 6, 5, 4};
constexpr std::initializer_list<std::uint32_t> kAnyPunch = {1, 2, 3, 4};
constexpr std::initializer_list<std::uint32_t> kPostInserterTrays = {1, 2, 3, 4, 5};
constexpr std::initializer_list<std::uint32_t> kCoverTrays = {1, 2, 3, 4,  5,  6,
                                                              7, 8, 9, 10, 11, 12};
constexpr std::initializer_list<std::uint32_t> kAnyPerfectBinding = {1, 2, 3, 4, 5};

using C = FoldCondition;
using F = FeatureId;

// clang-format off
// Finishing and output, rows 4 to 24.
constexpr FoldRow kFinishingRows[] = {
    {kSingleFolds,             C::None,    {F::Staple, kAnyStaple, &setStaple, 0}},
    {kSingleFolds,             C::None,    {F::Punch, kAnyPunch, &setPunch, 0}},
    {valueMask({9}),               C::None,    {F::FoldDirection, {0}, &setFoldDirection, 1}},
    {kZFolds,                  C::None,    {F::FoldDirection, {1}, &setFoldDirection, 0}},
    {kMultiFolds,              C::None,    {F::Staple, kAnyStaple, &setStaple, 0}},
    {kMultiFolds,              C::None,    {F::Punch, kAnyPunch, &setPunch, 0}},
    {kZFolds,                  C::None,    {F::Punch, {4}, &setPunch, 0}},
    {valueRangeMask(0, 8),          C::None,    {F::Stitch, {1}, &setStitch, 0}},
    {valueRangeMask(0, 8),          C::None,    {F::Stitch, {2}, &setStitch, 0}},
    {valueRangeMask(0, 8),          C::None,    {F::Trim, {1}, &setTrim, 0}},
    {valueRangeMask(1, 9),          C::None,    {F::RingBinding, {1}, &setRingBinding, 0}},
    {valueMask({1, 4, 5, 6, 7, 8}), C::Outside, {F::FaceUp, {1}, &setFaceUp, 0}},
    {valueMask({9}),               C::None,    {F::FaceUp, {1}, &setFaceUp, 0}},
    {valueMask({1, 4, 5, 6, 7, 8}), C::Inside,  {F::FaceUp, {0}, &setFaceUp, 1}},
    {kZFolds,                  C::None,    {F::FaceUp, {1}, &setFaceUp, 0}},
    {valueMask({8}),               C::Inside,  {F::NTo1, {0}, &setNTo1, 1}},
    {valueMask({8}),               C::Outside, {F::NTo1, {1}, &setNTo1, 0}},
    {valueMask({1, 2, 3, 4, 5, 6, 7, 9}), C::None, {F::NTo1, {1}, &setNTo1, 0}},
    {kMultiFolds,              C::None,    {F::Collate, {1}, &setCollate, 0}},
    {valueMask({1, 4, 5, 6, 7, 8, 9}), C::None, {F::OffsetCopies, {1}, &setOffsetCopies, 0}},
    {valueMask({1, 4, 5, 6, 7, 8, 9}), C::None, {F::OffsetPages, {1}, &setOffsetPages, 0}},
};
static_assert(std::size(kFinishingRows) == 21);

// Covers, chapters, output trays, perfect binding, slit, crease and rotation,
// rows 28 to 59. No row changes the trays Auto, MultiFoldMain and
// ThirdPartyFinisherTray.
constexpr FoldRow kOutputRows[] = {
    {kSingleFolds,    C::None,   {F::PIFrontCoverTray, kPostInserterTrays, &setPIFrontCoverTray, 0}},
    {kSingleFolds,    C::None,   {F::FrontCoverTray, kCoverTrays, &setFrontCoverTray, 0}},
    {kSingleFolds,    C::None,   {F::PIBackCoverTray, kPostInserterTrays, &setPIBackCoverTray, 0}},
    {kSingleFolds,    C::None,   {F::BackCoverTray, kCoverTrays, &setBackCoverTray, 0}},
    {kSingleFolds,    C::None,   {F::ChapterMode, {1}, &setChapterMode, 0}},
    {valueMask({8}),      C::Inside, {F::FrontCoverTray, kCoverTrays, &setFrontCoverTray, 0}},
    {valueMask({8}),      C::Inside, {F::PIFrontCoverTray, kPostInserterTrays, &setPIFrontCoverTray, 0}},
    {valueMask({8}),      C::None,   {F::BackCoverTray, kCoverTrays, &setBackCoverTray, 0}},
    {valueMask({8}),      C::None,   {F::PIBackCoverTray, kPostInserterTrays, &setPIBackCoverTray, 0}},
    {valueRangeMask(4, 9), C::None,   {F::OutputBin, {1}, &setOutputBin, 0}},
    {valueRangeMask(1, 9), C::None,   {F::OutputBin, {2}, &setOutputBin, 0}},
    {valueRangeMask(1, 9), C::None,   {F::OutputBin, {4}, &setOutputBin, 0}},
    {valueRangeMask(1, 9), C::None,   {F::OutputBin, {6}, &setOutputBin, 0}},
    {valueRangeMask(4, 9), C::None,   {F::OutputBin, {3}, &setOutputBin, 0}},
    {valueRangeMask(4, 9), C::None,   {F::OutputBin, {5}, &setOutputBin, 0}},
    {valueRangeMask(4, 9), C::None,   {F::OutputBin, {7}, &setOutputBin, 0}},
    {valueMask({0, 1, 2, 3, 8, 9}), C::None, {F::OutputBin, {9}, &setOutputBin, 0}},
    {valueRangeMask(4, 9), C::None,   {F::OutputBin, {10}, &setOutputBin, 0}},
    {valueRangeMask(4, 9), C::None,   {F::OutputBin, {11}, &setOutputBin, 0}},
    {valueRangeMask(4, 9), C::None,   {F::OutputBin, {12}, &setOutputBin, 0}},
    {kMultiFolds,     C::None,   {F::OutputBin, {13}, &setOutputBin, 0}},
    {kSingleFolds,    C::NoneOrByte9NotZero,  {F::OutputBin, {13}, &setOutputBin, 0}},
    {kSingleFolds,    C::NoneOrByte10NotZero, {F::OutputBin, {13}, &setOutputBin, 0}},
    {valueMask({1, 4, 5, 6, 7, 8, 9}), C::None, {F::PerfectBindMode, kAnyPerfectBinding, &setPerfectBindMode, 0}},
    {kMultiFolds,     C::None,   {F::Crease, {3}, &setCrease, 0}},
    {kMultiFolds,     C::None,   {F::Crease, {4}, &setCrease, 0}},
    {valueRangeMask(1, 7), C::None,   {F::Slit, {1, 2}, &setSlit, 0}},
    {valueMask({8}),      C::None,   {F::Slit, {2}, &setSlit, 0}},
    {valueRangeMask(1, 7), C::None,   {F::Crease, {1, 2, 3, 4}, &setCrease, 0}},
    {kZFolds,         C::None,   {F::PerfectBindSlit, {1}, &setPerfectBindSlit, 0}},
    {kZFolds,         C::None,   {F::PerfectBindCrease, {1, 2, 3}, &setPerfectBindCrease, 0}},
    {valueRangeMask(1, 9), C::None,   {F::Rotate180, {1}, &setRotate180, 0}},
};
static_assert(std::size(kOutputRows) == 32);
// clang-format on

bool conditionHolds(FoldCondition condition, const PdCoreData& record,
                    const DeviceConfiguration* device) {
  switch (condition) {
    case FoldCondition::None:
      return true;
    case FoldCondition::Inside:
      return record.FoldDirection.value() == 0;
    case FoldCondition::Outside:
      return record.FoldDirection.value() == 1;
    case FoldCondition::NoneOrByte9NotZero:
      return device == nullptr || device->bytes[9] != 0;
    case FoldCondition::NoneOrByte10NotZero:
      return device == nullptr || device->bytes[10] != 0;
  }
  return false;
}

bool holdsFold(const PdCoreData& record, std::uint16_t mask) {
  const unsigned fold = record.Fold.value();
  return fold < 16 && (mask & (1u << fold)) != 0;
}

// Rows in order. The action's value is never a listed value, so one test of
// the fold and the condition per row stands for a test before each value.
template <std::size_t N>
void applyFoldRows(PdCoreData& record, ChangeContext& context, const FoldRow (&rows)[N]) {
  for (const FoldRow& row : rows) {
    if (holdsFold(record, row.folds) && conditionHolds(row.condition, record, context.device())) {
      offIf(record, context, row.rule);
    }
  }
}

void coverOptionRows(PdCoreData& record, ChangeContext& context) {
  if (holdsFold(record, valueRangeMask(1, 8)))
    offIf(record, context, FeatureId::Layout, {2}, &setLayout, 0);
  if (holdsFold(record, valueRangeMask(2, 9)))
    offIf(record, context, FeatureId::Layout, {1}, &setLayout, 0);
  if (record.Fold.value() == 8) {
    offIf(record, context, FeatureId::Layout, {3, 4, 5, 6, 7, 8, 9}, &setLayout, 0);
  }
}

// Post-inserter trays 1 and 2 on a device whose saddle stitcher byte is 1 or 2.
void postInserterRows(PdCoreData& record, ChangeContext& context) {
  auto postInserter = [&context] {
    return context.device() != nullptr && context.device()->bytes[7] == 1;
  };
  for (std::uint8_t tray : {1, 2}) {
    if (postInserter() && record.Fold.value() == 8 && record.FoldDirection.value() == 1) {
      offIf(record, context, FeatureId::PIFrontCoverTray, {tray}, &setPIFrontCoverTray, 0);
    }
  }
  for (std::uint8_t tray : {1, 2}) {
    if (postInserter() && record.Fold.value() == 9) {
      offIf(record, context, FeatureId::PIFrontCoverTray, {tray}, &setPIFrontCoverTray, 0);
    }
  }
  for (std::uint8_t tray : {1, 2}) {
    if (postInserter() && record.Fold.value() == 9) {
      offIf(record, context, FeatureId::PIBackCoverTray, {tray}, &setPIBackCoverTray, 0);
    }
  }
}

RuleCondition foldAndCrease(std::uint32_t fold, std::uint32_t crease) {
  return fieldsAre({{FeatureId::Fold, fold}, {FeatureId::Crease, crease}});
}

void paperBlocks(PdCoreData& record, ChangeContext& context) {
  // A staple that refuses the paper with a Z-fold goes off when that leaves
  // the paper as it is; otherwise feed, binding and target paper give way.
  for (std::uint8_t staple : {3, 1, 2, 6, 5, 4}) {
    for (std::uint8_t fold : {2, 3}) {
      applyFunctionPaperRule(record, context, 10,
                             fieldsAre({{FeatureId::Staple, staple}, {FeatureId::Fold, fold}}), 1,
                             &kStaplePartner);
    }
  }
  for (std::uint8_t fold : {2, 3}) {
    applyFunctionPaperRule(record, context, 2, fieldIs(FeatureId::Fold, fold), 1);
  }
  // The crease part is tested once, on entry; between the steps only the fold.
  if (record.Crease.value() == 0 && record.Fold.value() == 9) {
    applyFunctionPaperRule(record, context, 4, fieldIs(FeatureId::Fold, 9), 1);
  }
  for (std::uint32_t crease : {1, 2, 3, 4}) {
    applyFunctionPaperRule(record, context, 5, foldAndCrease(9, crease), 1, &kCreasePartner);
  }
  struct FoldKind {
    std::uint8_t fold;
    std::uint32_t kind;
  };
  for (const FoldKind fk : {FoldKind{8, 3}, FoldKind{1, 20}, FoldKind{4, 21}, FoldKind{5, 22},
                            FoldKind{6, 23}, FoldKind{7, 24}}) {
    applyFunctionPaperRule(record, context, fk.kind, fieldIs(FeatureId::Fold, fk.fold), 1);
  }
}

// Each condition is tested once, before its block. The crease blocks give
// way with the crease, the others with the fold; a give-way is called even
// while its field is in progress.
void mediaBlocks(PdCoreData& record, ChangeContext& context) {
  struct FoldKind {
    std::uint8_t fold;
    std::uint32_t kind;
  };
  for (const FoldKind fk : {FoldKind{2, 7}, FoldKind{3, 7}, FoldKind{1, 9}, FoldKind{4, 10},
                            FoldKind{5, 11}, FoldKind{6, 12}, FoldKind{7, 13}}) {
    applyFunctionMediaRule(record, context, fk.kind, fieldIs(FeatureId::Fold, fk.fold), &setFold,
                           0);
  }
  for (std::uint32_t c : {1, 2, 3, 4})
    applyFunctionMediaRule(record, context, 16, foldAndCrease(8, c), &setCrease, 0);
  for (std::uint32_t c : {1, 2, 3, 4})
    applyFunctionMediaRule(record, context, 17, foldAndCrease(9, c), &setCrease, 0);
  applyFunctionMediaRule(record, context, 19, foldAndCrease(9, 0), &setFold, 0);
  applyFunctionMediaRule(record, context, 18, foldAndCrease(8, 0), &setFold, 0);
}

// Crease side, face-up and N-to-1 with the multi folds, and the last crease rules.
void multiFoldRows(PdCoreData& record, ChangeContext& context) {
  auto fold = [&record] { return record.Fold.value(); };
  auto crease = [&record] { return record.Crease.value(); };
  auto direction = [&record] { return record.FoldDirection.value(); };
  auto nTo1 = [&record] { return record.NTo1.value(); };
  auto faceUp = [&record] { return record.FaceUp.value(); };

  if (fold() == 8 && crease() == 0)
    offIf(record, context, FeatureId::CreaseSide, {0}, &setCreaseSide, 1);
  if (fold() == 9 && crease() == 1)
    offIf(record, context, FeatureId::CreaseSide, {0}, &setCreaseSide, 1);
  if (fold() == 8 && direction() == 1 && crease() == 2) {
    offIf(record, context, FeatureId::CreaseSide, {0}, &setCreaseSide, 1);
  }
  if (fold() == 8 && direction() == 0 && crease() == 2) {
    offIf(record, context, FeatureId::CreaseSide, {1}, &setCreaseSide, 0);
  }
  struct Pair {
    std::uint8_t first, second;
  };
  for (const Pair p : {Pair{0, 0}, Pair{0, 1}, Pair{1, 0}, Pair{1, 1}}) {
    if (fold() == 9 && direction() == 1 && crease() == p.first && nTo1() == p.second) {
      offIf(record, context, FeatureId::FaceUp, {1}, &setFaceUp, 0);
    }
  }
  for (const Pair p : {Pair{0, 0}, Pair{0, 1}, Pair{2, 0}, Pair{2, 1}}) {
    if (fold() == 8 && direction() == 1 && crease() == p.first && nTo1() == p.second) {
      offIf(record, context, FeatureId::FaceUp, {1}, &setFaceUp, 0);
    }
  }
  for (const Pair p : {Pair{0, 0}, Pair{0, 1}, Pair{2, 0}, Pair{2, 1}}) {
    if (fold() == 8 && direction() == 0 && crease() == p.first && faceUp() == p.second) {
      offIf(record, context, FeatureId::NTo1, {0}, &setNTo1, 1);
    }
  }
  if (fold() == 0 && crease() == 0)
    offIf(record, context, FeatureId::CreaseSide, {0}, &setCreaseSide, 1);
  if (fold() == 9) offIf(record, context, FeatureId::Crease, {2}, &setCrease, 0);
  if (fold() == 8) offIf(record, context, FeatureId::Crease, {1}, &setCrease, 0);
}

}  // namespace

void setFold(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  SetterFrame frame(context, FeatureId::Fold);
  frame.store(record, value);

  reconcileCreaseSideOutput(record, context);
  if (context.coverOption()) coverOptionRows(record, context);
  applyFoldRows(record, context, kFinishingRows);
  // Byte 10 is tested once for the group: 1 or 2.
  const DeviceConfiguration* device = context.device();
  if (device != nullptr && (device->bytes[10] == 1 || device->bytes[10] == 2)) {
    postInserterRows(record, context);
  }
  applyFoldRows(record, context, kOutputRows);
  paperBlocks(record, context);
  mediaBlocks(record, context);
  multiFoldRows(record, context);
}

}  // namespace trovix
