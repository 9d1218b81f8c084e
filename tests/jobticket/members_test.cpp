/*
 * Exercises the per-feature PJL member generators one at a time and together through
 * appendFeatureMembers, against a settings record that starts at its defaults. The Members fixture
 * owns that record and calls a PjlGenerator with a pass number and a trailing 0, returning only
 * the text it appended; runFeature first looks the generator up in the jobTicketMember table.
 * Tests cover the table's kinds, the order and pass filtering of the default lines, and the
 * generic choice, number and text descriptors. They also cover slot media lookup and the finishing
 * members, asserting which passes write and how out-of-range stored values fall back.
 */
#include "jobticket/members.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "jobticket/finishing_members.h"
#include "jobticket/generic_members.h"
#include "jobticket/page_setup_members.h"
#include "ticket_fixture.h"

namespace trovix {
namespace {

using testing_support::line;
using testing_support::quoted;

class Members : public ::testing::Test {
 protected:
  Members() : record(defaultCoreData()) {}

  // Starts from an empty ticket on each call, so the result is only what this member writes for
  // the given pass.
  std::string run(PjlGenerator member, std::uint32_t pass) const {
    std::string ticket;
    member(ticket, record, pass, 0);
    return ticket;
  }
  // A feature whose table slot has no generator returns the marker <no member> rather than an
  // empty string, so a missing member cannot pass as one that wrote nothing.
  std::string runFeature(FeatureId id, std::uint32_t pass) const {
    const PjlGenerator member = jobTicketMember(id).member;
    return member != nullptr ? run(member, pass) : std::string("<no member>");
  }
  // Keeps each line's CRLF so the pieces compare directly with line() and quoted(); every line,
  // including the last, is expected to end in CRLF.
  static std::vector<std::string> splitLines(const std::string& ticket) {
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < ticket.size();) {
      const std::size_t end = ticket.find("\r\n", start);
      lines.push_back(ticket.substr(start, end + 2 - start));
      start = end + 2;
    }
    return lines;
  }

  // Each TEST_F gets a new fixture and so a fresh default record; tests change its fields directly
  // before running a member.
  PdCoreData record;
};

// --- member table ---------------------------------------------------------

TEST_F(Members, TableKinds) {
  struct Case {
    FeatureId id;
    PjlMemberKind kind;
  };
  // The last case uses the index one past the final feature, so an out-of-range id must also give
  // a None slot.
  const Case kCases[] = {
      {FeatureId::PageSize, PjlMemberKind::GenericChoice},
      {FeatureId::Binding, PjlMemberKind::GenericChoice},
      {FeatureId::AccountTrack, PjlMemberKind::GenericChoice},
      {FeatureId::MediaPrepunchedAuto, PjlMemberKind::SlotMedia},
      {FeatureId::MediaTypeTray1, PjlMemberKind::GenericChoice},
      {FeatureId::PerfectBindTrimSpine, PjlMemberKind::Number},
      {FeatureId::SlitMargin, PjlMemberKind::Number},
      {FeatureId::PageSizeName, PjlMemberKind::Text},
      {FeatureId::RelayServerScreenId, PjlMemberKind::Text},
      {FeatureId::Orientation, PjlMemberKind::Special},
      {FeatureId::NumCopies, PjlMemberKind::Special},
      {FeatureId::PdfPassword, PjlMemberKind::Special},
      {FeatureId::FrontCoverPaperName, PjlMemberKind::None},
      {FeatureId::ChapterPages, PjlMemberKind::None},
      {FeatureId::OtherToneCurve, PjlMemberKind::None},
      {FeatureId::RelayServerSettings, PjlMemberKind::None},
      {static_cast<FeatureId>(kFeatureCount), PjlMemberKind::None},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.id));
    EXPECT_EQ(jobTicketMember(c.id).kind, c.kind);
  }
  EXPECT_EQ(jobTicketMember(FeatureId::Orientation).member, &pjlOrientation);
  EXPECT_EQ(jobTicketMember(FeatureId::Crease).member, &pjlCrease);
  EXPECT_EQ(jobTicketMember(FeatureId::ChapterPages).member, nullptr);
  // Across every feature, a slot has a generator exactly when its kind is not None.
  for (std::size_t i = 0; i < kFeatureCount; ++i) {
    const PjlMemberSlot& slot = jobTicketMember(static_cast<FeatureId>(i));
    EXPECT_EQ(slot.member == nullptr, slot.kind == PjlMemberKind::None) << "feature " << i;
  }
}

// The lines of the generic, number, page-setup and finishing members for a
// record at its defaults, in feature order; the sheet, image and secure
// members add lines between them.
TEST_F(Members, DefaultRecordLinesInFeatureOrder) {
  // Pass 1 lines of the keyed members in feature order, including the pass-dependent ones such as
  // BINDING, EXTFINISHERMODE, SCREENTYPE and the perfect-bind keys that drop out of the pass 0
  // list.
  const std::vector<std::string> expectedPass1 = {
      line("ORIENTATION", "PORTRAIT"),
      line("LAYOUT", "NORMAL"),
      line("BINDING", "LEFT"),
      line("EXTFINISHERMODE", "OFF"),
      line("SLIT", "OFF"),
      quoted("SLITPOSITION1", "M,80"),
      quoted("SLITPOSITION2", "M,80"),
      quoted("BODYSLITPOSITIONOFFSET", "M,0"),
      line("CREASE", "OFF"),
      line("PERFECTBINDMODE", "OFF"),
      line("PERFECTBINDTRIM", "OFF"),
      line("PERFECTBINDSPINE", "100"),
      line("PERFECTBINDDUPLEX", "OFF"),
      line("PERFECTBINDCREASE", "OFF"),
      line("SCREENTYPE", "AMPHOTO"),
  };
  // Without the pass, only the members that do not depend on it write.
  const std::vector<std::string> expectedPass0 = {
      line("ORIENTATION", "PORTRAIT"),
      line("LAYOUT", "NORMAL"),
      line("SLIT", "OFF"),
      quoted("SLITPOSITION1", "M,80"),
      quoted("SLITPOSITION2", "M,80"),
      quoted("BODYSLITPOSITIONOFFSET", "M,0"),
      line("CREASE", "OFF"),
  };
  struct Case {
    std::uint32_t pass;
    const std::vector<std::string>* expected;
  };
  // Passes 0 and 3 share one expected list, since neither matches any pass-dependent member.
  for (const Case& c :
       {Case{1, &expectedPass1}, Case{0, &expectedPass0}, Case{3, &expectedPass0}}) {
    SCOPED_TRACE(c.pass);
    std::string ticket;
    appendFeatureMembers(ticket, record, c.pass, 0);
    // The sheet, image and secure members write these keys in every pass;
    // their lines are checked with the whole ticket.
    const std::vector<std::string> otherMembers = {
        "HEADERPAGE", "PERFECTBINDTRAY", "CHAPTERMODE", "TABIMAGESHIFT", "TONECURVE",
        "IMAGESHIFT", "SENDEMAIL",       "HOLD",        "HOLDTYPE",      "VNCERTSERVTYPE"};
    std::vector<std::string> own;
    for (const std::string& l : splitLines(ticket)) {
      // The key lies between the nine-byte "@PJL SET " prefix and the first '='.
      const std::string key = l.substr(9, l.find('=') - 9);
      if (std::find(otherMembers.begin(), otherMembers.end(), key) == otherMembers.end())
        own.push_back(l);
    }
    EXPECT_EQ(own, *c.expected);
  }
}

// Setting every byte to 0xFF puts each stored choice far past its list. Every pass must still
// append only lines that start with the PJL SET prefix.
TEST_F(Members, EveryMemberPasses) {
  // Pass 2 reaches every keyed member; nothing reads out of bounds whatever
  // the stored choice bytes hold.
  for (std::size_t i = 0; i < kRecordSize; ++i) record.bytes()[i] = 0xFF;
  for (std::uint32_t pass = 0; pass < 4; ++pass) {
    std::string ticket;
    appendFeatureMembers(ticket, record, pass, 0);
    for (const std::string& l : splitLines(ticket)) EXPECT_EQ(l.rfind("@PJL SET ", 0), 0u) << l;
  }
}

// --- generic choice members ---------------------------------------------

TEST_F(Members, GenericChoiceByPass) {
  // Binding 1 writes RIGHT in passes 1 and 2 and nothing in passes 0 and 3.
  record.Binding = 1;
  EXPECT_EQ(runFeature(FeatureId::Binding, 1), line("BINDING", "RIGHT"));
  EXPECT_EQ(runFeature(FeatureId::Binding, 2), line("BINDING", "RIGHT"));
  EXPECT_EQ(runFeature(FeatureId::Binding, 0), "");
  EXPECT_EQ(runFeature(FeatureId::Binding, 3), "");

  record.NUpCount = 0;  // one page per sheet has no ticket value
  for (std::uint32_t pass = 0; pass < 4; ++pass)
    EXPECT_EQ(runFeature(FeatureId::NUpCount, pass), "");
  // Choice 3 writes INFONIN1 N4 in pass 1 but nothing in pass 2, so NUpCount writes only in the
  // first pass.
  record.NUpCount = 3;
  EXPECT_EQ(runFeature(FeatureId::NUpCount, 1), line("INFONIN1", "N4"));
  EXPECT_EQ(runFeature(FeatureId::NUpCount, 2), "");

  // InputSlot is the reverse: it writes nothing in pass 1 and MEDIASOURCE in pass 2. The expected
  // text is taken from the descriptor's PJL column, not spelled out here.
  record.InputSlot = 1;
  EXPECT_EQ(runFeature(FeatureId::InputSlot, 1), "");
  EXPECT_EQ(runFeature(FeatureId::InputSlot, 2),
            line("MEDIASOURCE", choiceText(InputSlotDescriptor, 1, kPjlColumn).text));

  // A feature without a key writes nothing in any pass.
  for (std::uint32_t pass = 0; pass < 4; ++pass)
    EXPECT_EQ(runFeature(FeatureId::Collate, pass), "");
}

// Both 9 and 255 lie past the Screening choices and fall back to the default choice, which writes
// AMPHOTO.
TEST_F(Members, GenericChoiceOutOfRangeTakesTheDefault) {
  record.Screening = 9;
  EXPECT_EQ(runFeature(FeatureId::Screening, 1), line("SCREENTYPE", "AMPHOTO"));
  record.Screening = 255;
  EXPECT_EQ(runFeature(FeatureId::Screening, 1), line("SCREENTYPE", "AMPHOTO"));
}

// Builds a descriptor by hand with emitKind 1, so pass 1 (the last argument) writes, plus two
// choices where the default, choice 1, has no PJL value. An empty or null key writes nothing, and
// so does a choice without a value. Index 7 falls back to that same valueless default. Only choice
// 0 writes KEY=ZERO, and once choiceCount is 0 even index 0 writes nothing.
TEST(GenericChoiceMember, DrivenByTheDescriptorAlone) {
  EnumFeatureDescriptor d{};
  d.pjlKey = "";
  d.emitKind = 1;
  d.choiceCount = 2;
  d.defaultChoice = 1;
  d.choices[0].pjlValue = "ZERO";
  d.choices[1].pjlValue = nullptr;
  std::string ticket;
  appendChoiceMemberLine(ticket, d, 0, 1);  // empty key
  EXPECT_EQ(ticket, "");
  d.pjlKey = nullptr;
  appendChoiceMemberLine(ticket, d, 0, 1);
  EXPECT_EQ(ticket, "");
  d.pjlKey = "KEY";
  appendChoiceMemberLine(ticket, d, 1, 1);  // choice without a ticket value
  appendChoiceMemberLine(ticket, d, 7, 1);  // default choice, also without one
  EXPECT_EQ(ticket, "");
  appendChoiceMemberLine(ticket, d, 0, 1);
  EXPECT_EQ(ticket, line("KEY", "ZERO"));
  d.choiceCount = 0;  // no choice list: the placeholder has no text
  ticket.clear();
  appendChoiceMemberLine(ticket, d, 0, 1);
  EXPECT_EQ(ticket, "");
}

// --- slot-media members -----------------------------------------------------

TEST_F(Members, SlotMediaDescribeTheSelectedSlot) {
  // InputSlot 3 makes the Auto members read the Tray3 fields, and all four write only in pass 2.
  record.InputSlot = 3;
  record.MediaTypeTray3 = 10;  // past the ten types
  record.MediaWeightTray3 = 4;
  record.MediaColorTray3 = 3;
  record.MediaPrepunchedTray3 = 1;
  EXPECT_EQ(run(&pjlMediaTypeAuto, 2), line("MEDIATYPE", "NOSET"));
  EXPECT_EQ(run(&pjlMediaWeightAuto, 2), line("MEDIAWEIGHT", "THICK"));
  EXPECT_EQ(run(&pjlMediaColorAuto, 2), line("MEDIACOLOR", "YELLOW"));
  EXPECT_EQ(run(&pjlMediaPrepunchedAuto, 2), line("MEDIAPREPUNCHED", "ON"));
  EXPECT_EQ(run(&pjlMediaTypeAuto, 1), "");

  // Slot 0 and slot 13 both read the Auto fields; slot 12 reads the roll feeder fields instead.
  record.InputSlot = 0;
  record.MediaTypeAuto = 6;
  EXPECT_EQ(run(&pjlMediaTypeAuto, 2), line("MEDIATYPE", "ROUGH"));
  record.InputSlot = 13;  // no tray: the Auto source
  EXPECT_EQ(run(&pjlMediaTypeAuto, 2), line("MEDIATYPE", "ROUGH"));
  record.InputSlot = 12;
  record.MediaTypeRollFeeder = 2;
  EXPECT_EQ(run(&pjlMediaTypeAuto, 2), line("MEDIATYPE", "COATED"));
}

// --- number and text members --------------------------------------------------

TEST_F(Members, PerfectBindSpineInTenthsOfMillimetre) {
  struct Case {
    std::uint32_t stored;
    const char* written;
  };
  // The stored value is divided by 1000 and rounded half up: 10499 gives 10.499, written 10; 10500
  // gives 11; 123500 gives 124. Passes 1 and 2 write the line, passes 0 and 3 write nothing.
  const Case kCases[] = {{100000, "100"}, {10499, "10"}, {10500, "11"},
                         {123500, "124"}, {10000, "10"}, {300000, "300"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.stored);
    record.PerfectBindTrimSpine = c.stored;
    EXPECT_EQ(runFeature(FeatureId::PerfectBindTrimSpine, 1), line("PERFECTBINDSPINE", c.written));
    EXPECT_EQ(runFeature(FeatureId::PerfectBindTrimSpine, 2), line("PERFECTBINDSPINE", c.written));
    EXPECT_EQ(runFeature(FeatureId::PerfectBindTrimSpine, 0), "");
    EXPECT_EQ(runFeature(FeatureId::PerfectBindTrimSpine, 3), "");
  }
}

// The written value is stored times pjlUnit over storageScale, rounded half away from zero. With u
// (scale 10, unit 1), 124 is 12.4 and is written 12, while 125 is written 13. With s (scale 10000,
// unit 10), 2500 is 2.5 and is written 3, and -2500 is written -3.
TEST(NumberMember, ScalesAndRounds) {
  IntFeatureDescriptor u{};
  u.pjlKey = "K";
  u.emitKind = 1;
  u.storageScale = 10;
  u.pjlUnit = 1;
  SignedIntFeatureDescriptor s{};
  s.pjlKey = "K";
  s.emitKind = 1;
  s.storageScale = 10000;
  s.pjlUnit = 10;
  struct UCase {
    std::uint32_t stored;
    const char* written;
  };
  for (const UCase& c : {UCase{124, "12"}, UCase{125, "13"}, UCase{0, "0"}}) {
    std::string t;
    appendNumberMemberLine(t, u, c.stored, 1);
    EXPECT_EQ(t, line("K", c.written)) << c.stored;
  }
  struct SCase {
    std::int32_t stored;
    const char* written;
  };
  for (const SCase& c : {SCase{-2499, "-2"}, SCase{-2500, "-3"}, SCase{2500, "3"}, SCase{2499, "2"},
                         SCase{0, "0"}}) {
    std::string t;
    appendNumberMemberLine(t, s, c.stored, 1);
    EXPECT_EQ(t, line("K", c.written)) << c.stored;
  }
  // With scale and unit both 1, the largest uint32 comes through as itself.
  u.storageScale = u.pjlUnit = 1;
  std::string t;
  appendNumberMemberLine(t, u, 4294967295u, 1);
  EXPECT_EQ(t, line("K", "4294967295"));
  // Emit kinds by pass.
  u.emitKind = 2;
  t.clear();
  appendNumberMemberLine(t, u, 5, 2);
  EXPECT_EQ(t, "");
  // emitKind 2 wrote nothing in pass 2 and emitKind 3 writes nothing in pass 1; after that, an
  // empty key with emitKind 1 writes nothing even in pass 1.
  u.emitKind = 3;
  appendNumberMemberLine(t, u, 5, 1);
  EXPECT_EQ(t, "");
  u.pjlKey = "";
  u.emitKind = 1;
  appendNumberMemberLine(t, u, 5, 1);
  EXPECT_EQ(t, "");
}

// Values are quoted even when empty or numeric. A double quote becomes a single quote, and CR and
// LF each become a space, so the value cannot start a new PJL line. Pass 0 writes nothing for
// emitKind 1, and an empty key writes nothing either.
TEST(TextMember, AlwaysQuotedAndKeptOnItsLine) {
  StringFeatureDescriptor d{};
  d.pjlKey = "K";
  d.emitKind = 1;
  std::string t;
  appendTextMemberLine(t, d, "", 1);
  EXPECT_EQ(t, quoted("K", ""));
  t.clear();
  appendTextMemberLine(t, d, "12", 1);
  EXPECT_EQ(t, quoted("K", "12"));
  t.clear();
  appendTextMemberLine(t, d, "a\"b\r\n@PJL SET X=1", 1);
  EXPECT_EQ(t, quoted("K", "a'b  @PJL SET X=1"));
  t.clear();
  appendTextMemberLine(t, d, "x", 0);
  d.pjlKey = "";
  appendTextMemberLine(t, d, "x", 1);
  EXPECT_EQ(t, "");
}

TEST_F(Members, TextMembersReadTheFieldBounded) {
  // A text field without a terminator must not be read past its end; with
  // the feature table's descriptors no text member has a key, so nothing is
  // written either.
  std::memset(record.PageSizeName.data, 'x', sizeof(record.PageSizeName.data));
  EXPECT_EQ(runFeature(FeatureId::PageSizeName, 1), "");
  EXPECT_EQ(runFeature(FeatureId::PageSizeName, 2), "");
}

// --- finishing members ------------------------------------------------------

TEST_F(Members, FinishingDefaultsInPassOne) {
  // At the defaults, staple, punch, offset and fold write nothing in pass 1; only slit, with its
  // three position lines, and crease write.
  std::string t;
  for (PjlGenerator m : {&pjlStaple, &pjlPunch, &pjlOffsetCopies, &pjlFold, &pjlSlit, &pjlCrease})
    m(t, record, 1, 0);
  EXPECT_EQ(t, line("SLIT", "OFF") + quoted("SLITPOSITION1", "M,80") +
                   quoted("SLITPOSITION2", "M,80") + quoted("BODYSLITPOSITIONOFFSET", "M,0") +
                   line("CREASE", "OFF"));
}

// OffsetPages 1 writes COPIESOFFSET 1 plus the sheet count. OffsetCopies 1 writes its own count
// and does so even in pass 0. With both set to 2, nothing is written.
TEST_F(Members, Offset) {
  record.OffsetPages = 1;
  record.OffsetPagesCount = 25;
  record.OffsetCopies = 0;
  EXPECT_EQ(run(&pjlOffsetCopies, 1), line("COPIESOFFSET", "1") + line("SHEETSOFFSET", "25"));
  record.OffsetPages = 0;
  record.OffsetCopies = 1;
  record.OffsetCopiesCount = 3;
  EXPECT_EQ(run(&pjlOffsetCopies, 0), line("COPIESOFFSET", "3"));
  record.OffsetCopies = 2;
  record.OffsetPages = 2;
  EXPECT_EQ(run(&pjlOffsetCopies, 1), "");
}

TEST_F(Members, Crease) {
  // Crease 2 writes CREASELINE 2 and only the first two positions, each divided by 1000 after
  // "M,"; the third position is ignored. Crease 7 writes only CREASE ON.
  record.Crease = 2;
  record.CreasePosition1Value = 70000;
  record.CreasePosition2Value = 80000;
  record.CreasePosition3Value = 90000;
  EXPECT_EQ(run(&pjlCrease, 1), line("CREASE", "ON") + line("CREASELINE", "2") +
                                    quoted("CREASEPOSITION1", "M,70") +
                                    quoted("CREASEPOSITION2", "M,80"));
  record.Crease = 7;
  EXPECT_EQ(run(&pjlCrease, 1), line("CREASE", "ON"));
}

TEST_F(Members, Slit) {
  struct Case {
    std::int32_t margin;
    const char* written;
  };
  // Margins are divided by 1000 and rounded half away from zero: -9500 gives M,-10, -9400 gives
  // M,-9, and 9500 gives M,10. Only the last line, the offset, is checked.
  for (const Case& c : {Case{-9500, "M,-10"}, Case{-9400, "M,-9"}, Case{9500, "M,10"}}) {
    record.SlitMargin = c.margin;
    EXPECT_EQ(splitLines(run(&pjlSlit, 1)).back(), quoted("BODYSLITPOSITIONOFFSET", c.written));
  }
  record.SlitMargin = 0;
  record.Slit = 0;
  // Perfect bind mode 4 with its slit on overrides Slit 0: it writes COVERONLY and takes both
  // positions from the perfect bind top and bottom, ignoring SlitPositionTop.
  record.PerfectBindMode = 4;
  record.PerfectBindSlit = 1;
  record.PerfectBindSlitPositionTop = 120000;
  record.PerfectBindSlitPositionBottom = 130000;
  record.SlitPositionTop = 50000;
  EXPECT_EQ(run(&pjlSlit, 1), line("SLIT", "COVERONLY") + quoted("SLITPOSITION1", "M,120") +
                                  quoted("SLITPOSITION2", "M,130") +
                                  quoted("BODYSLITPOSITIONOFFSET", "M,0"));
  // With the perfect bind slit off, SLIT is OFF even in mode 4.
  record.PerfectBindSlit = 0;
  EXPECT_EQ(splitLines(run(&pjlSlit, 1)).front(), line("SLIT", "OFF"));
  record.PerfectBindMode = 0;
  // In plain mode, Slit 1 writes ALLPAGES and SLITPOSITION1 comes from SlitPositionTop; Slit 2
  // writes COVERONLY.
  record.Slit = 1;
  EXPECT_EQ(splitLines(run(&pjlSlit, 1))[0], line("SLIT", "ALLPAGES"));
  EXPECT_EQ(splitLines(run(&pjlSlit, 1))[1], quoted("SLITPOSITION1", "M,50"));
  record.Slit = 2;
  EXPECT_EQ(splitLines(run(&pjlSlit, 1))[0], line("SLIT", "COVERONLY"));
}

TEST_F(Members, StapleInPassTwo) {
  struct Case {
    std::uint8_t staple, binding, stitch;
    std::string written;
  };
  // Binding 2 turns a one-point staple into RIGHT1POINT. Staple 5 and 4 both give ANY2POINT but
  // with different pitch levels. A nonzero stitch adds SADDLE and a stitch count that depends on
  // the stitch value. Staple 200 falls back to NONE, and pass 1 writes nothing in any case.
  const Case kCases[] = {
      {0, 0, 0, line("FINISH", "NONE")},
      {3, 2, 0, line("FINISH", "RIGHT1POINT")},
      {3, 0, 0, line("FINISH", "LEFT1POINT")},
      {5, 0, 0, line("FINISH", "ANY2POINT") + line("STAPLEPITCH", "LEVEL2")},
      {4, 0, 0, line("FINISH", "ANY2POINT") + line("STAPLEPITCH", "LEVEL3")},
      {0, 0, 2, line("FINISH", "CENTER4POINT") + line("STITCH", "SADDLE") + line("STITCHNUM", "4")},
      {6, 0, 1,
       line("FINISH", "CENTER") + line("STAPLEPITCH", "LEVEL1") + line("STITCH", "SADDLE") +
           line("STITCHNUM", "2")},
      {200, 0, 0, line("FINISH", "NONE")},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << int(c.staple) << "/" << int(c.binding) << "/" << int(c.stitch));
    record.Staple = c.staple;
    record.Binding = c.binding;
    record.Stitch = c.stitch;
    EXPECT_EQ(run(&pjlStaple, 2), c.written);
    EXPECT_EQ(run(&pjlStaple, 1), "");
  }
}

// PUNCHNUM follows the stored value: 4 gives 10 and 1 gives 2. Zero and the out-of-range 200 both
// give PUNCH OFF, and pass 1 writes nothing.
TEST_F(Members, PunchInPassTwo) {
  record.Punch = 4;
  EXPECT_EQ(run(&pjlPunch, 2), line("PUNCH", "ON") + line("PUNCHNUM", "10"));
  EXPECT_EQ(run(&pjlPunch, 1), "");
  record.Punch = 1;
  EXPECT_EQ(run(&pjlPunch, 2), line("PUNCH", "ON") + line("PUNCHNUM", "2"));
  record.Punch = 0;
  EXPECT_EQ(run(&pjlPunch, 2), line("PUNCH", "OFF"));
  record.Punch = 200;
  EXPECT_EQ(run(&pjlPunch, 2), line("PUNCH", "OFF"));
}

TEST_F(Members, FoldInPassTwo) {
  struct Case {
    std::uint8_t fold, direction, stitch;
    const char* written;
  };
  // The name depends on fold, direction and stitch together. Fold 9 with stitch 1 writes
  // CENTERFOLDIN like fold 1 inward, while fold 9 without stitch writes MULTICENTERFOLD. Folds 0
  // and 250 write OFF.
  const Case kCases[] = {
      {1, 1, 0, "CENTERFOLDOUT"}, {1, 0, 0, "CENTERFOLDIN"},
      {4, 1, 0, "LETTERFOLDOUT"}, {8, 0, 0, "MULTILETTERFOLDIN"},
      {9, 0, 1, "CENTERFOLDIN"},  {9, 1, 0, "MULTICENTERFOLD"},
      {2, 1, 0, "ZFOLD"},         {0, 1, 0, "OFF"},
      {250, 1, 1, "OFF"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message()
                 << int(c.fold) << "/" << int(c.direction) << "/" << int(c.stitch));
    record.Fold = c.fold;
    record.FoldDirection = c.direction;
    record.Stitch = c.stitch;
    EXPECT_EQ(run(&pjlFold, 2), line("FOLDING", c.written));
    EXPECT_EQ(run(&pjlFold, 1), "");
  }
}

}  // namespace
}  // namespace trovix
