/*
 * Builds, at compile time, one table of refused papers per paper rule kind, each a run of rows
 * ended by a zero paper id, and answers whether a geometry's paper may be used for a kind.
 * tableFor picks the table from the kind and, for some kinds, from bytes of the device
 * configuration. isPaperSizeAllowed then walks that table for the paper's id. A row refuses its
 * paper in every feed direction or in only one. A custom-size row instead carries width and height
 * limits, which customSizeAllowed checks. Several kinds share one table through references.
 */
#include "engine/paper_rules.h"

#include <cstddef>
#include <initializer_list>

namespace trovix {

namespace {

using namespace paper_id;

// Values of a row's forbiddenFeed: 0 refuses the paper whatever the feed direction, while 1 or 2
// refuses it only when the geometry's feedDirection equals that value.
constexpr std::uint32_t kEveryFeed = 0;
constexpr std::uint32_t kLongEdge = 1;
constexpr std::uint32_t kShortEdge = 2;
// addAllExcept walks ids 1 to this one, so it takes the standard papers to be numbered 1 to P16K.
// Custom lies outside that run, since kT3 adds both and still passes papersUnique.
constexpr std::uint32_t kLastStandardPaper = P16K;

// A table of refused papers, built once at compile time. Room for every
// paper (36 standard and custom) and the terminator, which the zero rows
// behind the last used one provide.
struct RuleTable {
  // At most 37 rows are used (kT11a, kT16), so rows[count] stays zeroed and serves as the
  // terminator. An add past the array's end is not a constant expression, so an overfull table
  // fails to compile.
  PaperRuleRow rows[38]{};
  std::size_t count = 0;

  // Every row gets zero size limits; only rows for Custom ever have their limits read.
  constexpr void add(std::uint32_t paperId, std::uint32_t feed) {
    rows[count++] = {paperId, feed, 0, 0, 0, 0};
  }
  constexpr void add(std::initializer_list<std::uint32_t> ids, std::uint32_t feed) {
    for (std::uint32_t id : ids) add(id, feed);
  }
  constexpr void addRange(std::uint32_t first, std::uint32_t last, std::uint32_t feed) {
    for (std::uint32_t id = first; id <= last; ++id) add(id, feed);
  }
  // Every standard paper but the listed ones, refused in every direction.
  constexpr void addAllExcept(std::initializer_list<std::uint32_t> kept) {
    for (std::uint32_t id = 1; id <= kLastStandardPaper; ++id) {
      bool listed = false;
      for (std::uint32_t k : kept) listed = listed || k == id;
      if (!listed) add(id, kEveryFeed);
    }
  }
  // The custom size: its limits are all 0, so every custom size is refused.
  constexpr void addCustom() { add(Custom, kEveryFeed); }
};

// The eleven wide sizes and the three tab sizes.
constexpr void addWideAndTab(RuleTable& t) { t.addRange(VNA3W, VNLetterTab, kEveryFeed); }
// Both helpers rely on the wide ids running contiguously from VNA3W, with the tab ids following up
// to VNLetterTab; kT33.count == 14 checks the longer range.
constexpr void addWide(RuleTable& t) { t.addRange(VNA3W, VNStatementW, kEveryFeed); }

// Its first row is already the terminator, so any kind mapped here allows every paper.
constexpr RuleTable kEmpty{};

constexpr RuleTable kT1a = [] {
  RuleTable t;
  t.add(Postcard, kEveryFeed);
  return t;
}();
constexpr RuleTable kT1b = [] {
  RuleTable t;
  t.add({Statement, Postcard, VNStatementW, VNA4Tab2}, kEveryFeed);
  return t;
}();
constexpr RuleTable kT2 = [] {
  RuleTable t;
  t.add({ISOB4, ISOB5, SRA3, P9x11, P8x13, FanFoldGermanLegal, P825x13, P8125x1325, Postcard},
        kEveryFeed);
  addWideAndTab(t);
  return t;
}();
constexpr RuleTable kT3 = [] {
  RuleTable t;
  t.addAllExcept({A4, Letter});
  t.addCustom();
  return t;
}();
// Shared by kT4a, kT4b and kT5b; the last two add ISOB5, and kT4b also adds VNISOB5W.
constexpr std::initializer_list<std::uint32_t> kT4aPapers = {
    A5, P9x11, Statement, Postcard, VNA5W, VNStatementW, VNA4Tab1, VNA4Tab2, VNLetterTab};
constexpr RuleTable kT4a = [] {
  RuleTable t;
  t.add(kT4aPapers, kEveryFeed);
  return t;
}();
constexpr RuleTable kT4b = [] {
  RuleTable t;
  t.add(kT4aPapers, kEveryFeed);
  t.add({ISOB5, VNISOB5W}, kEveryFeed);
  return t;
}();
// Each alias names the same table object, so the kinds behind it get identical rows.
constexpr const RuleTable& kT5a = kT4a;
constexpr RuleTable kT5b = [] {
  RuleTable t;
  t.add(kT4aPapers, kEveryFeed);
  t.add(ISOB5, kEveryFeed);
  return t;
}();
constexpr const RuleTable& kT7 = kT1a;
constexpr RuleTable kT8 = [] {
  RuleTable t;
  t.add(Postcard, kEveryFeed);
  t.add({A3, B4, ISOB4, SRA3, SRA4, TabloidExtra, Tabloid, Legal, P8x13, FanFoldGermanLegal,
         P825x13, P8125x1325, VNA3W, VNB4W, VNISOB4W, VNTabloidExtraW, VNTabloidW, P8K},
        kLongEdge);
  t.add({A5, B5, ISOB5, P9x11, Statement, VNA5W, VNB5W, VNISOB5W, VNStatementW, VNA4Tab1,
         VNA4Tab2, VNLetterTab, P16K},
        kShortEdge);
  return t;
}();
constexpr RuleTable kT9a = [] {
  RuleTable t;
  t.add({SRA3, TabloidExtra, Postcard}, kEveryFeed);
  addWideAndTab(t);
  t.addCustom();
  t.add({A3, B4, ISOB4, SRA4, Tabloid, Legal, P8x13, FanFoldGermanLegal, P825x13, P8125x1325, P8K},
        kLongEdge);
  t.add({A5, P9x11, Statement}, kShortEdge);
  return t;
}();
constexpr RuleTable kT9b = [] {
  RuleTable t;
  t.add({SRA3, Postcard}, kEveryFeed);
  addWide(t);
  t.addCustom();
  t.add({A3, B4, ISOB4, SRA4, TabloidExtra, Tabloid, Legal, P8x13, FanFoldGermanLegal, P825x13,
         P8125x1325, P8K},
        kLongEdge);
  t.add({A5, P9x11, Statement, VNA4Tab1, VNA4Tab2, VNLetterTab}, kShortEdge);
  return t;
}();
constexpr RuleTable kT10 = [] {
  RuleTable t;
  t.add({A5, B4, B5, ISOB4, ISOB5, SRA3, SRA4, P9x11, P8x13, FanFoldGermanLegal, P825x13,
         P8125x1325, Statement, Postcard},
        kEveryFeed);
  addWideAndTab(t);
  return t;
}();
constexpr RuleTable kT11a = [] {
  RuleTable t;
  t.add({A5, SRA3, SRA4, TabloidExtra, Legal, P8x13, FanFoldGermanLegal, P825x13, P8125x1325,
         Statement, Postcard},
        kEveryFeed);
  addWideAndTab(t);
  t.addCustom();
  t.add({A3, B4, ISOB4, Tabloid, P8K}, kLongEdge);
  t.add({A4, B5, ISOB5, P9x11, Letter, P16K}, kShortEdge);
  return t;
}();
constexpr RuleTable kT11b = [] {
  RuleTable t;
  t.add({A5, SRA3, SRA4, Legal, P8x13, FanFoldGermanLegal, P825x13, P8125x1325, Statement,
         Postcard},
        kEveryFeed);
  addWide(t);
  t.addCustom();
  t.add({A3, B4, ISOB4, TabloidExtra, Tabloid, P8K}, kLongEdge);
  t.add({A4, B5, ISOB5, P9x11, Letter, VNA4Tab1, VNA4Tab2, VNLetterTab, P16K}, kShortEdge);
  return t;
}();
constexpr RuleTable kT13 = [] {
  RuleTable t;
  t.addAllExcept({A4, Letter, VNA4Tab1, VNA4Tab2, VNLetterTab});
  t.addCustom();
  t.add({VNA4Tab1, VNA4Tab2, VNLetterTab}, kShortEdge);
  return t;
}();
constexpr RuleTable kT14 = [] {
  RuleTable t;
  // Copies only the paper id and forbidden feed from kFeedCapabilityRules, up to its zero row; the
  // copy's size limits stay 0.
  for (const PaperRuleRow* row = kFeedCapabilityRules; row->paperId != 0; ++row) {
    t.add(row->paperId, row->forbiddenFeed);
  }
  return t;
}();
constexpr RuleTable kT15 = [] {
  RuleTable t;
  t.addAllExcept({VNA3W, VNA4W, VNA5W, VNB4W, VNB5W, VNISOB4W, VNISOB5W, VNTabloidExtraW, VNTabloidW,
                  VNLetterW, VNStatementW});
  return t;
}();
constexpr RuleTable kT16 = [] {
  RuleTable t;
  t.addAllExcept({A4, Letter});
  t.addCustom();
  t.add({A4, Letter}, kShortEdge);
  return t;
}();
constexpr RuleTable kT17 = [] {
  RuleTable t;
  t.addAllExcept({A4, Letter, VNA4Tab1, VNLetterTab});
  t.addCustom();
  t.add({A4, Letter, VNA4Tab1, VNLetterTab}, kShortEdge);
  return t;
}();
constexpr RuleTable kT20 = [] {
  RuleTable t;
  t.add({A5, B5, ISOB5, SRA3, P9x11, P8x13, FanFoldGermanLegal, P825x13, P8125x1325, Statement,
         Postcard},
        kEveryFeed);
  addWideAndTab(t);
  t.add(P16K, kEveryFeed);
  return t;
}();
constexpr RuleTable kT25 = [] {
  RuleTable t;
  t.add({ISOB4, SRA3, SRA4, TabloidExtra, P9x11, Legal, P8x13, FanFoldGermanLegal, P825x13,
         P8125x1325, Postcard, VNA3W, VNB4W, VNISOB4W, VNTabloidExtraW, VNTabloidW, VNA4Tab1,
         VNA4Tab2, VNLetterTab},
        kEveryFeed);
  t.add({A3, B4, Tabloid, P8K}, kLongEdge);
  t.add({A5, B5, ISOB5, Statement, VNA4W, VNA5W, VNB5W, VNISOB5W, VNLetterW, VNStatementW, P16K},
        kShortEdge);
  return t;
}();
constexpr const RuleTable& kT26a = kT1b;
constexpr RuleTable kT26b = [] {
  RuleTable t;
  t.add({Statement, Postcard, VNStatementW}, kEveryFeed);
  return t;
}();
constexpr const RuleTable& kT27 = kT1a;
constexpr const RuleTable& kT28 = kT4a;
constexpr RuleTable kT30 = [] {
  RuleTable t;
  t.addAllExcept({A3, Tabloid, VNA3W, VNTabloidW});
  return t;
}();
constexpr RuleTable kT31 = [] {
  RuleTable t;
  t.addAllExcept({A3, SRA3, TabloidExtra, Tabloid, VNA3W, VNTabloidExtraW, VNTabloidW});
  return t;
}();
constexpr RuleTable kT32 = [] {
  RuleTable t;
  t.addCustom();
  return t;
}();
constexpr RuleTable kT33 = [] {
  RuleTable t;
  addWideAndTab(t);
  return t;
}();

// These counts pin each table's size. For example, kT3 holds every standard paper but A4 and
// Letter plus the custom row, 35 rows in all. A change to any paper list or id range must update
// them.
static_assert(kEmpty.count == 0);
static_assert(kT1a.count == 1 && kT1b.count == 4);
static_assert(kT2.count == 23 && kT3.count == 35);
static_assert(kT4a.count == 9 && kT4b.count == 11 && kT5b.count == 10);
static_assert(kT8.count == 32 && kT9a.count == 32 && kT9b.count == 32 && kT10.count == 28);
static_assert(kT11a.count == 37 && kT11b.count == 37);
// kT13's rows 32 to 34 are its three tab papers, added after the other 32 rows, so the first and
// last of them must carry the short-edge refusal.
static_assert(kT13.count == 35 && kT13.rows[32].forbiddenFeed == kShortEdge &&
              kT13.rows[34].forbiddenFeed == kShortEdge);
static_assert(kT14.count == 27 && kT15.count == 25);
static_assert(kT16.count == 37 && kT17.count == 37);
static_assert(kT20.count == 26 && kT25.count == 34 && kT26b.count == 3);
static_assert(kT30.count == 32 && kT31.count == 29 && kT32.count == 1 && kT33.count == 14);

// Whether no paper has two rows in a table.
constexpr bool papersUnique(const RuleTable& t) {
  for (std::size_t i = 0; i < t.count; ++i) {
    for (std::size_t j = i + 1; j < t.count; ++j) {
      if (t.rows[i].paperId == t.rows[j].paperId) return false;
    }
  }
  // Also requires the row after the last used one to be zero, so that walks over the table stop
  // there.
  return t.rows[t.count].paperId == 0;
}
static_assert(papersUnique(kT2) && papersUnique(kT3) && papersUnique(kT4b) && papersUnique(kT5b) &&
              papersUnique(kT8) && papersUnique(kT9a) && papersUnique(kT9b) &&
              papersUnique(kT10) && papersUnique(kT11a) && papersUnique(kT11b) &&
              papersUnique(kT13) && papersUnique(kT14) && papersUnique(kT15) &&
              papersUnique(kT16) && papersUnique(kT17) && papersUnique(kT20) &&
              papersUnique(kT25) && papersUnique(kT30) && papersUnique(kT31) &&
              papersUnique(kT33) && papersUnique(kT1b) && papersUnique(kT26b));

bool between(std::uint8_t value, std::uint8_t low, std::uint8_t high) {
  return value >= low && value <= high;
}

// Returns a reference to a static table, never to the local default device. With a null device,
// kind 1 reads bytes[1] and bytes[9] as 0 and gets kEmpty. Kind 4 sees bytes[10] != 2 and gets
// kT4b. Kinds 9, 11, 12 and 26 get kEmpty.
const RuleTable& tableFor(const DeviceConfiguration* device, PaperRuleKind kind) {
  // A missing device reads as every unit absent.
  const DeviceConfiguration none{};
  const auto& bytes = (device != nullptr ? *device : none).bytes;
  switch (kind) {
    case 1:
      // bytes[1] equal to 1 wins over bytes[9], so a device with both gets only the Postcard row.
      if (bytes[1] == 1) return kT1a;
      return between(bytes[9], 1, 6) ? kT1b : kEmpty;
    case 2:
      return kT2;
    case 3:
      return kT3;
    case 4:
    case 6:
      return bytes[10] == 2 ? kT4a : kT4b;
    case 5:
      return bytes[10] == 2 ? kT5a : kT5b;
    case 7:
      return kT7;
    case 8:
      return kT8;
    case 9:
      // bytes[2] is checked before bytes[8], so when both are in range kT9a applies.
      if (between(bytes[2], 1, 4)) return kT9a;
      return between(bytes[8], 1, 2) ? kT9b : kEmpty;
    case 10:
      return kT10;
    case 11:
    case 12:
      if (between(bytes[2], 1, 4)) return kT11a;
      return between(bytes[8], 1, 2) ? kT11b : kEmpty;
    case 13:
      return kT13;
    case 14:
      return kT14;
    case 15:
      return kT15;
    case 16:
    case 19:
      return kT16;
    case 17:
    case 18:
      return kT17;
    case 20:
    case 21:
    case 22:
    case 23:
    case 24:
      return kT20;
    case 25:
      return kT25;
    case 26:
      // The two ranges of bytes[9] differ only in VNA4Tab2, which kT26b leaves allowed.
      if (between(bytes[9], 1, 3)) return kT26a;
      return between(bytes[9], 4, 6) ? kT26b : kEmpty;
    case 27:
      return kT27;
    case 28:
    case 29:
      return kT28;
    case 30:
      return kT30;
    case 31:
      return kT31;
    case 32:
      return kT32;
    case 33:
      return kT33;
    // Kinds outside 1 to 33, including 0, refuse nothing.
    default:
      return kEmpty;
  }
}

bool within(std::uint32_t value, std::uint32_t low, std::uint32_t high) {
  return low <= value && value <= high;
}

// Both sides must be nonzero and fall within the row's inclusive limits. Example: limits of width
// 100..200 and height 300..400 with a 350 by 150 sheet. Upright fails and turned holds, so the
// sheet is allowed with feed 1 or feed 0, and refused for any other feed direction.
bool customSizeAllowed(const PaperRuleRow& row, const PageGeometry& geometry) {
  const std::uint32_t w = geometry.width;
  const std::uint32_t h = geometry.height;
  if (w == 0 || h == 0) return false;
  const bool upright = within(w, row.minWidth, row.maxWidth) && within(h, row.minHeight, row.maxHeight);
  // Fed long edge first, the sheet's width runs along the height limits.
  const bool turned = within(w, row.minHeight, row.maxHeight) && within(h, row.minWidth, row.maxWidth);
  switch (geometry.feedDirection) {
    case kLongEdge:
      return turned;
    case 0:
      return upright || turned;
    default:
      return upright;
  }
}

}  // namespace

// The pointer addresses the first row of a static table, so it stays valid for the whole run.
const PaperRuleRow* paperRulesFor(const DeviceConfiguration* device, PaperRuleKind kind) {
  return tableFor(device, kind).rows;
}

bool isPaperSizeAllowed(const PageGeometry& geometry, PaperRuleKind kind,
                        const DeviceConfiguration* device) {
  const std::uint32_t id = paperIdOf(geometry.sizeCode);
  // Papers are unique in each checked table, so the first row with the paper's id decides. If no
  // such row comes before the terminator, the paper is allowed.
  for (const PaperRuleRow* row = paperRulesFor(device, kind); row->paperId != 0; ++row) {
    if (row->paperId != id) continue;
    if (id == Custom) return customSizeAllowed(*row, geometry);
    if (row->forbiddenFeed == kEveryFeed) return false;
    // A one-direction refusal lets the paper through for any other feed value, including 0.
    return geometry.feedDirection != row->forbiddenFeed;
  }
  return true;
}

}  // namespace trovix
