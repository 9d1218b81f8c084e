/*
 * Drives the panel's summary request through a test harness whose callback supplies print settings
 * and a page format. The tests check that the summary shows the own entries first, followed by the
 * pairs. They check that the slot from the print settings and the orientation from the page format
 * are merged into the core record before the summary is built, and that the paper entry uses the
 * page format's paper name. A counter of paper queries and a configurable failing query show the
 * order of steps: each request stores the record first, then queries the paper. A query that
 * raises yields a null summary instead of reaching the dialog.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "settings/default_record.h"
#include "tests/dialogext/panel_harness.h"

namespace trovix {
namespace {

using platform::PropValue;
using testing::PanelHarness;
using Entries = std::vector<std::pair<std::string, std::string>>;

// The enumerated keys with their values, in order.
Entries entriesOf(const com_tarvo_zelq_rax4410_666_summaryDict& summary) {
  Entries entries;
  for (const platform::PlatformString& key : summary.keyEnumerator()) {
    const platform::PlatformString* value = summary.objectForKey(key);
    entries.emplace_back(key.utf8(), value != nullptr ? value->utf8() : "<none>");
  }
  return entries;
}

Entries firstThree(const com_tarvo_zelq_rax4410_666_summaryDict& summary) {
  Entries entries = entriesOf(summary);
  // The clamp keeps the helper usable when a summary has fewer than three entries.
  entries.resize(std::min<std::size_t>(entries.size(), 3));
  return entries;
}

std::size_t recordStores(const std::vector<std::string>& writes) {
  // Each entry with this text in the write log counts as one store of the core record into the
  // print settings.
  return static_cast<std::size_t>(std::count(writes.begin(), writes.end(), "set S_PCD0001"));
}

struct SummaryHarness : PanelHarness {
  SummaryHarness() {
    EXPECT_TRUE(create());
    // Every harness starts with a named A4 paper, so the paper entry has a value unless a test
    // replaces it.
    callback.format.paperValue = testing::paper("A4", "A4", 595, 842);
  }
};

TEST(SummaryInfoTest, OwnEntriesThenThePairs) {
  SummaryHarness h;
  const auto summary = h.panel->summaryInfo();
  ASSERT_NE(summary, nullptr);
  const Entries entries = entriesOf(*summary);
  ASSERT_GT(entries.size(), 4u);
  EXPECT_EQ(firstThree(*summary),
            (Entries{{"Original Size", "A4"}, {"Orientation", "Portrait"}, {"Paper Source", "Auto"}}));
  EXPECT_EQ(entries[3], (std::pair<std::string, std::string>{"Imposition", "Off"}));
  // The count equals the number of entries, so with the default record no title appears twice.
  EXPECT_EQ(summary->count(), entries.size());
}

TEST(SummaryInfoTest, PrintSettingsSlotAndPageOrientationAreMergedFirst) {
  SummaryHarness h;
  // The slot is given as the text "Tray5". The summary shows "Tray 5", and the record holds slot
  // 5.
  h.callback.settings.set("InputSlot", PropValue::text("Tray5"));
  // Format orientation 2 is stored in the record as 1 and shown as "Landscape".
  h.callback.format.orientationValue = 2;
  const auto summary = h.panel->summaryInfo();
  ASSERT_NE(summary, nullptr);
  EXPECT_EQ(firstThree(*summary),
            (Entries{{"Original Size", "A4"}, {"Orientation", "Landscape"}, {"Paper Source", "Tray 5"}}));
  EXPECT_EQ(h.panel->getCoreData().InputSlot.value(), 5);
  EXPECT_EQ(h.panel->getCoreData().Orientation.value(), 1);
}

TEST(SummaryInfoTest, PaperEntryIsThePageFormatsPaperName) {
  const struct {
    const char* what;
    std::optional<platform::Paper> paper;
    bool custom;
    const char* shown;
  } cases[] = {
      {"custom paper", testing::paper("Poster Sheet", nullptr, 300, 400), true, "Poster Sheet"},
      {"standard paper under a name of its own", testing::paper("ISO A4 (display)", "A4", 595, 842), false,
       "ISO A4 (display)"},
      {"paper without a name", testing::paper(nullptr, "A4", 595, 842), false, ""},
      {"no paper", std::nullopt, false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SummaryHarness h;
    h.callback.format.paperValue = c.paper;
    testing::setCustomFlag(h.callback.format, PropValue::boolean(c.custom));
    const auto summary = h.panel->summaryInfo();
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(entriesOf(*summary).at(0), (std::pair<std::string, std::string>{"Original Size", c.shown}));
    if (c.custom) {
      // Only the custom flag is checked for its effect on the record's page size.
      EXPECT_EQ(h.panel->getCoreData().PageSize.value(), 36);
    }
  }
}

TEST(SummaryInfoTest, EveryRequestRewritesThePrintSettings) {
  SummaryHarness h;
  auto& writes = h.callback.settings.writes;
  ASSERT_NE(h.panel->summaryInfo(), nullptr);
  ASSERT_NE(h.panel->summaryInfo(), nullptr);
  // Two requests, two stores: a summary is never served without first writing the record.
  EXPECT_EQ(recordStores(writes), 2u);

  // The paper query after the store raises: no summary, the store stays.
  const int callsPerRequest = h.callback.format.paperCalls / 2;
  ASSERT_GT(callsPerRequest, 0);
  h.callback.format.paperCalls = 0;
  // The query numbered callsPerRequest raises during the third request.
  h.callback.format.raiseAtPaperCall = callsPerRequest;
  h.callback.settings.set("InputSlot", PropValue::text("Tray2"));
  EXPECT_EQ(h.panel->summaryInfo(), nullptr);
  // The store count still grows and the new slot still reaches the record, so the store comes
  // before the failing query and isn't undone.
  EXPECT_EQ(recordStores(writes), 3u);
  EXPECT_EQ(h.panel->getCoreData().InputSlot.value(), 2);
}

TEST(SummaryInfoTest, NothingRaisedDuringTheStoreReachesTheDialog) {
  SummaryHarness h;
  h.callback.format.raiseAtPaperCall = 1;
  // The first paper query raises. The request yields null, and nothing is thrown out of
  // summaryInfo.
  EXPECT_EQ(h.panel->summaryInfo(), nullptr);
  h.callback.format.raiseAtPaperCall = 0;
  // Setting the number back to 0 stops the raising, and the next request succeeds again.
  EXPECT_NE(h.panel->summaryInfo(), nullptr);
}

}  // namespace
}  // namespace trovix
