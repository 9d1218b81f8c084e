/*
 * Lists, for each media rule kind, the media attribute values that a job function refuses, and
 * answers whether a source's media passes a kind. The tables are built at compile time by table()
 * and checked by static_asserts for their size, their row order and their kAnyMedia terminator.
 * tableFor picks one table per kind, and for some kinds the choice depends on bytes of the device
 * configuration. isMediaAllowed walks the chosen table and refuses the media on the first row
 * whose named attribute the media matches. findPerfectBindCoverTray runs the same check with kind
 * 31 over the cover candidate sources.
 */
#include "engine/media_rules.h"

#include <cstddef>
#include <initializer_list>

namespace trovix {

namespace {

constexpr std::uint32_t kEnvelope = 8;
constexpr std::uint32_t kPrepunched = 1;
// Weights: 1 Thin2, 2 Thin, 3 Normal, 4 Thick, 5 Thick2 ... 10 Thick7.
constexpr std::uint32_t kThin2 = 1, kThin = 2, kNormal = 3, kThick2 = 5, kThick3 = 6, kThick4 = 7,
                        kThick5 = 8, kThick6 = 9, kThick7 = 10;

// The refused media of one kind, one row per refused attribute value in the
// order type, weights ascending, prepunched; the rows behind the last used
// one are the terminator.
struct MediaTable {
  // The longest table uses nine rows, so at least one slot is always left over as the terminator.
  MediaTuple rows[10]{};
  std::size_t count = 0;
};

// Rows are appended envelope first, then weights in the given order, then prepunched, each naming
// one attribute and holding kAnyMedia in the rest. For example, table(kEnv, {kThin2, kThick7},
// false) yields three rows: type 8, weight 1 and weight 10.
constexpr MediaTable table(bool envelope, std::initializer_list<std::uint32_t> weights,
                           bool prepunched) {
  MediaTable t;
  if (envelope) t.rows[t.count++] = {kEnvelope, kAnyMedia.weight, kAnyMedia.colour, kAnyMedia.prepunched};
  for (std::uint32_t weight : weights) {
    t.rows[t.count++] = {kAnyMedia.type, weight, kAnyMedia.colour, kAnyMedia.prepunched};
  }
  if (prepunched) t.rows[t.count++] = {kAnyMedia.type, kAnyMedia.weight, kAnyMedia.colour, kPrepunched};
  return t;
}

constexpr bool kEnv = true;
constexpr bool kPunched = true;

constexpr MediaTable kNone = table(false, {}, false);
constexpr MediaTable kDuplexFaceDown = table(kEnv, {kThick7}, false);
constexpr MediaTable kPunchFolder = table(kEnv, {kThick5, kThick6, kThick7}, kPunched);
constexpr MediaTable kPunchKit = table(kEnv, {kThin2, kThick7}, kPunched);
constexpr MediaTable kGbcPunch =
    table(kEnv, {kThin2, kThin, kNormal, kThick5, kThick6, kThick7}, kPunched);
constexpr MediaTable kStaple = table(kEnv, {kThin2, kThick7}, false);
constexpr MediaTable kFolds = table(kEnv, {kThick3, kThick4, kThick5, kThick6, kThick7}, false);
constexpr MediaTable kEnvelopeOnly = table(kEnv, {}, false);
constexpr MediaTable kHeavyStacker = table(kEnv, {kThick6, kThick7}, false);
constexpr MediaTable kParallelFolds =
    table(kEnv, {kThick2, kThick3, kThick4, kThick5, kThick6, kThick7}, false);
constexpr MediaTable kCreaseStitch = table(false, {kThin2, kThin, kNormal, kThick7}, false);
constexpr MediaTable kCreaseMultiLetter =
    table(false, {kThin2, kThin, kNormal, kThick5, kThick6, kThick7}, false);
constexpr MediaTable kMultiLetterOptional =
    table(kEnv, {kThin2, kThick3, kThick4, kThick5, kThick6, kThick7}, false);
constexpr MediaTable kMultiLetterSaddle =
    table(kEnv, {kThin2, kThick2, kThick3, kThick4, kThick5, kThick6, kThick7}, false);
constexpr MediaTable kThinAndThick7 = table(kEnv, {kThin2, kThick7}, false);
constexpr MediaTable kSaddleFirst = table(kEnv, {kThin2, kThick6, kThick7}, false);
constexpr MediaTable kStitchOptional = table(kEnv, {kThin2, kThick5, kThick6, kThick7}, false);
constexpr MediaTable kCrease = table(kEnv, {kThin2, kThin, kNormal}, false);
constexpr MediaTable kSlit = table(kEnv, {kThin2}, false);
constexpr MediaTable kPerfectBinding =
    table(kEnv, {kThin2, kThick2, kThick3, kThick4, kThick5, kThick6, kThick7}, kPunched);
constexpr MediaTable kCoverAndRings =
    table(kEnv, {kThin2, kThin, kNormal, kThick5, kThick6, kThick7}, kPunched);

// Each count is one for an envelope row, plus the number of weights, plus one for prepunched; for
// kGbcPunch that is 1 + 6 + 1 = 8.
static_assert(kNone.count == 0 && kDuplexFaceDown.count == 2 && kPunchFolder.count == 5);
static_assert(kPunchKit.count == 4 && kGbcPunch.count == 8 && kStaple.count == 3);
static_assert(kFolds.count == 6 && kEnvelopeOnly.count == 1 && kHeavyStacker.count == 3);
static_assert(kParallelFolds.count == 7 && kCreaseStitch.count == 4 && kCreaseMultiLetter.count == 6);
static_assert(kMultiLetterOptional.count == 7 && kMultiLetterSaddle.count == 8);
static_assert(kThinAndThick7.count == 3 && kSaddleFirst.count == 4 && kStitchOptional.count == 5);
static_assert(kCrease.count == 4 && kSlit.count == 2 && kPerfectBinding.count == 9);
static_assert(kCoverAndRings.count == 8);

// Each row names one attribute, never a colour, in the order type, weights
// ascending, prepunched.
constexpr bool wellFormed(const MediaTable& t) {
  // Stage 0 is type, 1 is weight and 2 is prepunched; a row may never fall back to an earlier
  // stage.
  int stage = 0;
  std::uint32_t lastWeight = 0;
  for (std::size_t i = 0; i < t.count; ++i) {
    const MediaTuple& row = t.rows[i];
    const int named = (row.type != kAnyMedia.type) + (row.weight != kAnyMedia.weight) +
                      (row.colour != kAnyMedia.colour) + (row.prepunched != kAnyMedia.prepunched);
    // A row that names neither type nor weight counts as stage 2, and the named-count test below
    // rejects it if it names the colour.
    const int rowStage = row.type != kAnyMedia.type ? 0 : row.weight != kAnyMedia.weight ? 1 : 2;
    if (named != 1 || row.colour != kAnyMedia.colour || rowStage < stage) return false;
    // Weights must rise strictly, so a repeated weight also fails.
    if (rowStage == 1 && row.weight <= lastWeight) return false;
    if (rowStage == 1) lastWeight = row.weight;
    stage = rowStage;
  }
  // The row after the last used one must equal kAnyMedia, which guarantees that the walk in
  // isMediaAllowed stops; for kNone this is rows[0].
  return t.rows[t.count] == kAnyMedia;
}
static_assert(wellFormed(kDuplexFaceDown) && wellFormed(kPunchFolder) && wellFormed(kPunchKit) &&
              wellFormed(kGbcPunch) && wellFormed(kStaple) && wellFormed(kFolds) &&
              wellFormed(kEnvelopeOnly) && wellFormed(kHeavyStacker) &&
              wellFormed(kParallelFolds) && wellFormed(kCreaseStitch) &&
              wellFormed(kCreaseMultiLetter) && wellFormed(kMultiLetterOptional) &&
              wellFormed(kMultiLetterSaddle) && wellFormed(kThinAndThick7) &&
              wellFormed(kSaddleFirst) && wellFormed(kStitchOptional) && wellFormed(kCrease) &&
              wellFormed(kSlit) && wellFormed(kPerfectBinding) && wellFormed(kCoverAndRings) &&
              wellFormed(kNone));

bool between(std::uint8_t value, std::uint8_t low, std::uint8_t high) {
  // Both bounds are inclusive.
  return value >= low && value <= high;
}

// The returned reference is always to one of the namespace-scope tables, never to the local
// absent, so it remains valid after the call.
const MediaTable& tableFor(const DeviceConfiguration* device, MediaRuleKind kind) {
  // A missing device reads as every unit absent.
  const DeviceConfiguration absent{};
  const auto& bytes = (device != nullptr ? *device : absent).bytes;
  switch (kind) {
    case 0:
    case 1:
      return kDuplexFaceDown;
    case 2:
    case 3:
    case 4:  // the multi folder's punch before the punch kit
      // Kinds 2 to 4 share one choice: kPunchFolder when bytes[8] is 1 or 2, else kPunchKit when
      // bytes[2] is 1 to 4, else no refusals.
      if (between(bytes[8], 1, 2)) return kPunchFolder;
      return between(bytes[2], 1, 4) ? kPunchKit : kNone;
    case 5:
      return kGbcPunch;
    case 6:
      return kStaple;
    case 7:
    case 9:
    case 10:
    case 11:
      return kFolds;
    case 8:
      // Envelope-only takes precedence over the heavy-stacker table whenever bytes[1] is 1.
      if (bytes[1] == 1) return kEnvelopeOnly;
      return between(bytes[9], 1, 3) ? kHeavyStacker : kNone;
    case 12:
    case 13:
      return kParallelFolds;
    case 14:
    case 15:
    case 17:
      return kCreaseStitch;
    case 16:
      return kCreaseMultiLetter;
    case 18:
      if (bytes[3] == 1) return kMultiLetterOptional;
      return between(bytes[10], 1, 2) ? kMultiLetterSaddle : kNone;
    case 19:
      // Kinds 19 and 20 differ only when bytes[3] is 1; for example, with bytes[3] at 0 and
      // bytes[10] at 1, both yield kSaddleFirst.
      if (bytes[3] == 1) return kThinAndThick7;
      if (bytes[10] == 2) return kThinAndThick7;
      return bytes[10] == 1 ? kSaddleFirst : kNone;
    case 20:
      if (bytes[3] == 1) return kStitchOptional;
      if (bytes[10] == 2) return kThinAndThick7;
      return bytes[10] == 1 ? kSaddleFirst : kNone;
    case 21:
    case 22:
    case 26:
    case 27:
    case 28:
    case 29:
      return kEnvelopeOnly;
    case 23:
      return kCrease;
    case 24:
      return kSlit;
    case 25:  // the second stacker kind before the first
      // A bytes[9] value from 4 to 6 yields kEnvelopeOnly, one from 1 to 3 yields kHeavyStacker,
      // and any other value refuses nothing.
      if (between(bytes[9], 4, 6)) return kEnvelopeOnly;
      return between(bytes[9], 1, 3) ? kHeavyStacker : kNone;
    case 30:
      return kPerfectBinding;
    case 31:
    case 32:
      return kCoverAndRings;
    default:
      return kNone;
  }
}

bool refusedBy(const MediaTuple& media, const MediaTuple& row) {
  // The media is refused when one of its attributes that is not don't-care equals the row's value.
  // For example, media of weight 10 meets kStaple's weight-10 row and is refused, while don't-care
  // attributes never match anything.
  return (media.type != kAnyMedia.type && media.type == row.type) ||
         (media.weight != kAnyMedia.weight && media.weight == row.weight) ||
         (media.colour != kAnyMedia.colour && media.colour == row.colour) ||
         (media.prepunched != kAnyMedia.prepunched && media.prepunched == row.prepunched);
}

bool holdsAnyDontCare(const MediaTuple& media) {
  // True when even one attribute is unknown; the cover search skips such sources.
  return media.type == kAnyMedia.type || media.weight == kAnyMedia.weight ||
         media.colour == kAnyMedia.colour || media.prepunched == kAnyMedia.prepunched;
}

constexpr std::uint32_t kCoverKind = 31;
// Candidate n stands for slot n + 1, so the 12 candidates cover slots 1 to 12.
constexpr std::uint32_t kCoverCandidates = 12;  // Tray1-Tray11, RollFeeder
constexpr std::uint32_t kBlankPerfectBind = 1;

}  // namespace

const MediaTuple* mediaRulesFor(const DeviceConfiguration* device, MediaRuleKind kind) {
  // Never null, because rows is an array inside a table with static storage.
  return tableFor(device, kind).rows;
}

bool isMediaAllowed(const MediaTuple& media, MediaRuleKind kind, const DeviceConfiguration* device) {
  // Entirely don't-care media and kinds above 32 pass without any table lookup.
  if (media == kAnyMedia || kind > 32) return true;
  for (const MediaTuple* row = mediaRulesFor(device, kind); !(*row == kAnyMedia); ++row) {
    if (refusedBy(media, *row)) return false;
  }
  return true;
}

std::uint32_t findPerfectBindCoverTray(const PdCoreData& record, const DeviceConfiguration* device,
                                       std::uint32_t requested) {
  bool found = false;
  std::uint32_t first = 0;
  for (std::uint32_t candidate = 0; candidate < kCoverCandidates; ++candidate) {
    const MediaTuple media = getSlotMedia(static_cast<std::int32_t>(candidate + 1), record);
    // Candidate 0 always counts as fitted, and with no device every candidate does.
    const bool fitted = candidate == 0 || device == nullptr ||
                        !isPerfectBindTrayUnavailable(candidate, *device);
    if (holdsAnyDontCare(media) || !isMediaAllowed(media, kCoverKind, device) || !fitted) continue;
    // A usable requested source returns at once; with request 18, the first usable source returns.
    if (candidate == requested || requested == kPerfectBindTrayNone) return candidate;
    // Remembers the first usable source in case the requested one proves unusable. For example, a
    // request of 5 with only candidates 2 and 7 usable returns 2.
    if (!found) {
      found = true;
      first = candidate;
    }
  }
  if (found) return first;
  // With no usable source, the result is 17 only in perfect-bind mode 1 (Blank), and 18 otherwise.
  return record.PerfectBindMode.value() == kBlankPerfectBind ? kPerfectBindTrayPB
                                                             : kPerfectBindTrayNone;
}

}  // namespace trovix
