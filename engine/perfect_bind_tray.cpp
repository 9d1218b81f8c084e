// The perfect binder's cover source. A request for a paper source becomes a
// source whose media can serve as a cover (or the binder's own tray), and the
// mode, the binding options, the cover trays and the source's media are
// brought in line with the source chosen.
#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/field_access.h"
#include "engine/media_rules.h"
#include "engine/media_setters.h"
#include "engine/rule_rows.h"
#include "engine/setter_frame.h"
#include "engine/setters.h"
#include "settings/trays.h"

namespace trovix {
namespace {

constexpr MediaRuleKind kPerfectBindCoverKind = 31;

// Which requested values are paper sources, to be replaced by a usable one.
struct PerfectBindSearchRow {
  std::int32_t value;
  bool search;
};
constexpr std::array<PerfectBindSearchRow, 18> perfectBindSearchTable = {{
    {0, true},
    {1, true},
    {2, true},
    {3, true},
    {4, true},
    {5, true},
    {6, true},
    {7, true},
    {8, true},
    {9, true},
    {10, true},
    {11, true},
    {12, false},
    {13, false},
    {14, false},
    {15, false},
    {16, false},
    {17, false},
}};

// The whole value is compared, so only 0 to 11 search.
bool searchesCoverSource(std::uint32_t value) {
  for (const PerfectBindSearchRow& row : perfectBindSearchTable)
    if (static_cast<std::uint32_t>(row.value) == value) return row.search;
  return false;
}

bool modeBlank(const PdCoreData& record, const ChangeContext&) {
  return record.PerfectBindMode.value() == 1;
}

// The binder's own tray: no creasing, and a mode that prints the cover
// becomes blank, then no slitting.
constexpr RuleRow kBinderTrayCrease[] = {
    {nullptr, {FeatureId::PerfectBindCrease, {1, 2, 3}, setPerfectBindCrease, 0}},
};
constexpr RuleRow kBlankMode[] = {
    {nullptr, {FeatureId::PerfectBindMode, {2, 3, 4, 5}, setPerfectBindMode, 1}},
};
constexpr RuleRow kBinderTraySlit[] = {
    {nullptr, {FeatureId::PerfectBindSlit, {1}, setPerfectBindSlit, 0}},
};

// A blank cover from a paper source or an inserter excludes the cover trays
// (a front or back cover from the roll feeder stays).
constexpr RuleRow kBlankCoverTrays[] = {
    {modeBlank,
     {FeatureId::FrontCoverTray, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, setFrontCoverTray, 0}},
    {modeBlank,
     {FeatureId::BackCoverTray, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, setBackCoverTray, 0}},
    {modeBlank, {FeatureId::PIFrontCoverTray, {1, 2, 3, 4, 5}, setPIFrontCoverTray, 0}},
    {modeBlank, {FeatureId::PIBackCoverTray, {1, 2, 3, 4, 5}, setPIBackCoverTray, 0}},
};

// The post inserter's first two trays on a device whose byte 7 is 1 cannot
// be slit or creased.
constexpr RuleRow kInserterFinishing[] = {
    {deviceByte7IsOne, {FeatureId::PerfectBindSlit, {1}, setPerfectBindSlit, 0}},
    {deviceByte7IsOne, {FeatureId::PerfectBindCrease, {1, 2, 3}, setPerfectBindCrease, 0}},
};

// A cover from the roll feeder excludes every cover tray, in any mode.
constexpr RuleRow kRollFeederCoverTrays[] = {
    {nullptr, {FeatureId::PIFrontCoverTray, {1, 2, 3, 4, 5}, setPIFrontCoverTray, 0}},
    {nullptr, {FeatureId::PIBackCoverTray, {1, 2, 3, 4, 5}, setPIBackCoverTray, 0}},
    {nullptr,
     {FeatureId::FrontCoverTray, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, setFrontCoverTray, 0}},
    {nullptr,
     {FeatureId::BackCoverTray, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, setBackCoverTray, 0}},
};

constexpr std::uint32_t kRollFeeder = 11;
constexpr std::uint32_t kFirstInserterTray = 12;
constexpr std::uint32_t kSecondInserterTray = 13;
constexpr std::uint32_t kLastInserterTray = 16;

}  // namespace

void setPerfectBindTray(PdCoreData& record, std::uint32_t value, ChangeContext& context) {
  const SetterFrame frame(context, FeatureId::PerfectBindTray);
  // Only the outermost call searches: a nested one (the field was already in
  // progress) keeps the value it was given.
  const auto& entries = context.inProgress();
  if (searchesCoverSource(value) &&
      std::count(entries.begin(), entries.end(), FeatureId::PerfectBindTray) == 1)
    value = findPerfectBindCoverTray(record, context.device(), value);
  frame.store(record, value == kPerfectBindTrayNone ? kPerfectBindTrayPB : value);
  const std::uint32_t stored = record.PerfectBindTray.value();

  if (stored == kPerfectBindTrayPB) applyRuleRows(record, context, kBinderTrayCrease);
  if (stored >= kFirstInserterTray && stored <= kPerfectBindTrayPB)
    applyRuleRows(record, context, kBlankMode);
  if (stored <= kLastInserterTray && stored != kRollFeeder)
    applyRuleRows(record, context, kBlankCoverTrays);
  if (stored == kFirstInserterTray || stored == kSecondInserterTray)
    applyRuleRows(record, context, kInserterFinishing);
  if (stored == kPerfectBindTrayPB) applyRuleRows(record, context, kBinderTraySlit);
  if (stored == kRollFeeder) applyRuleRows(record, context, kRollFeederCoverTrays);

  // The source's media must serve as a cover; the source itself stays, so
  // its refused media are cleared.
  if (stored <= kRollFeeder && record.PerfectBindMode.value() != 0) {
    const std::uint32_t slot = stored + 1;
    if (!isMediaAllowed(getSlotMedia(static_cast<std::int32_t>(slot), record),
                        kPerfectBindCoverKind, context.device()))
      clearSourceMedia(record, context, slot);
  }
}

}  // namespace trovix
