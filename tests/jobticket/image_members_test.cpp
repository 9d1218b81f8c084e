/*
 * Checks the PJL ticket members: each member is a PjlGenerator that appends lines to a ticket from
 * a record, a pass number and a copies flag. run calls one member on an empty ticket and returns
 * what it wrote, and the expected lines are built with pjl. Several members write only in certain
 * passes. Enumeration bytes past their choices either fall back to a default or write nothing.
 */
#include "jobticket/image_members.h"

#include <gtest/gtest.h>

#include <string>

#include "jobticket/pjl_line.h"
#include "ticket_lines.h"

namespace trovix {
namespace {

using ticket_test::pjl;

// Pass defaults to 1 and the copies flag to 0.
std::string run(PjlGenerator member, const PdCoreData& record, std::uint32_t pass = 1,
                std::uint32_t copiesFlag = 0) {
  std::string ticket;
  member(ticket, record, pass, copiesFlag);
  return ticket;
}

// A zeroed record with the three stored-job numbers set to all ones, the value under which the job
// form, prepend and append members write nothing.
PdCoreData noStoredJobs() {
  PdCoreData record{};
  record.JobForm = 0xFFFFFFFFu;
  record.Prepend = 0xFFFFFFFFu;
  record.Append = 0xFFFFFFFFu;
  return record;
}

// Copies are written only with the copies flag set. A collated record in pass 1 writes COPIES, an
// uncollated one in pass 2 writes QTY, and passes 0 and 3 write nothing.
TEST(ImageMembers, CopiesOnlyWithTheCopiesFlag) {
  PdCoreData record{};
  record.NumCopies = 3;
  record.Collate = 1;
  EXPECT_EQ(run(&pjlNumCopies, record, 1, 0), "");
  EXPECT_EQ(run(&pjlNumCopies, record, 1, 1), pjl({"COPIES=3"}));
  EXPECT_EQ(run(&pjlNumCopies, record, 0, 1), "");
  EXPECT_EQ(run(&pjlNumCopies, record, 3, 1), "");
  record.Collate = 0;
  EXPECT_EQ(run(&pjlNumCopies, record, 2, 1), pjl({"QTY=3"}));
}

TEST(ImageMembers, DivideOutputPages) {
  PdCoreData record{};
  record.DivideOutputPages = 25;
  // The page count alone writes nothing until DivideOutput is set, and pass 0 writes nothing even
  // then.
  EXPECT_EQ(run(&pjlDivideOutputPages, record), "");
  record.DivideOutput = 1;
  EXPECT_EQ(run(&pjlDivideOutputPages, record), pjl({"PAGELOOP=25"}));
  EXPECT_EQ(run(&pjlDivideOutputPages, record, 0), "");
}

TEST(ImageMembers, ToneCurveIsAlwaysQuoted) {
  PdCoreData record{};
  // The tone curve is written in pass 0 as well as pass 1, and it is quoted even when empty.
  EXPECT_EQ(run(&pjlToneCurve, record), pjl({"TONECURVE=\"\""}));
  record.ToneCurve.assign("OFF");
  EXPECT_EQ(run(&pjlToneCurve, record, 0), pjl({"TONECURVE=\"OFF\""}));
}

TEST(ImageMembers, StoredJobs) {
  struct Case {
    std::uint32_t form;
    std::uint8_t pattern;
    std::uint32_t pages;
    std::string expected;
  };
  // Pattern 0 writes form:2, or form:1 when the form has one page. Pattern 1 writes form:0.
  // Pattern 2 and the all-ones form write nothing.
  const Case kCases[] = {
      {12, 0, 5, pjl({"TARVOOVERLAYALL=\"12:2\""})},
      {12, 0, 1, pjl({"TARVOOVERLAYALL=\"12:1\""})},
      {12, 1, 5, pjl({"TARVOOVERLAYALL=\"12:0\""})},
      {12, 2, 5, ""},
      {0xFFFFFFFFu, 0, 5, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << c.form << "/" << int(c.pattern) << "/" << c.pages);
    PdCoreData record = noStoredJobs();
    record.JobForm = c.form;
    record.FormPrintPattern = c.pattern;
    record.JobFormPageCount = c.pages;
    EXPECT_EQ(run(&pjlJobForm, record), c.expected);
  }
  PdCoreData record = noStoredJobs();
  EXPECT_EQ(run(&pjlPrepend, record) + run(&pjlAppend, record), "");
  record.Prepend = 0;
  // Prepend and append write their number in decimal, including 0 and values above the signed
  // 32-bit range.
  record.Append = 4000000000u;
  EXPECT_EQ(run(&pjlPrepend, record), pjl({"TARVOPREPENDJOB=0"}));
  EXPECT_EQ(run(&pjlAppend, record), pjl({"TARVOAPPENDJOB=4000000000"}));
}

TEST(ImageMembers, ImageShift) {
  struct Case {
    const char* name;
    std::uint8_t type;
    std::uint32_t pass;
    std::uint8_t frontBack;
    std::int32_t h, v, hBack, vBack;
    std::int32_t gutterFront, gutterBack, creepFront;
    std::uint8_t equal;
    std::string expected;
  };
  // Shifts are in thousandths of the written unit and round half away from zero: 500 gives 1, 499
  // gives 0 and -500 gives -1. The info fields are front horizontal, front vertical, gutter and
  // creep, then the same four for the back. With ShiftFrontBack 0 the back mirrors the horizontal
  // shift, so 50000 gives -50 on the back. In pass 2 a gutter switches type 0 or 1 to CONTROLLER,
  // and FrontBackEqual 1 copies the front gutter and creep to the back. Type 3 writes nothing.
  const Case kCases[] = {
      {"off", 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, pjl({"IMAGESHIFT=OFF"})},
      {"printer", 1, 1, 0, 50000, 0, 0, 0, 0, 0, 0, 0, pjl({"IMAGESHIFT=ENGINE"})},
      {"mirrored back", 2, 1, 0, 50000, -25000, 0, 0, 0, 0, 0, 0,
       pjl({"IMAGESHIFT=CONTROLLER", "IMAGESHIFTINFO=\"50,-25,0,0,-50,-25,0,0\""})},
      {"own back", 2, 1, 1, 50000, -25000, 10000, 20000, 0, 0, 0, 0,
       pjl({"IMAGESHIFT=CONTROLLER", "IMAGESHIFTINFO=\"50,-25,0,0,10,20,0,0\""})},
      {"gutter pass 2", 0, 2, 0, 0, 0, 0, 0, 30000, 0, 0, 1,
       pjl({"IMAGESHIFT=CONTROLLER", "IMAGESHIFTINFO=\"0,0,30,0,0,0,30,0\""})},
      {"gutter pass 1", 0, 1, 0, 0, 0, 0, 0, 30000, 0, 0, 1, pjl({"IMAGESHIFT=OFF"})},
      {"own back gutter and creep", 1, 2, 0, 0, 0, 0, 0, 30000, -10000, 5000, 0,
       pjl({"IMAGESHIFT=CONTROLLER", "IMAGESHIFTINFO=\"0,0,30,5,0,0,-10,20\""})},
      {"rounding", 2, 1, 0, 500, 499, 0, 0, 0, 0, 0, 0,
       pjl({"IMAGESHIFT=CONTROLLER", "IMAGESHIFTINFO=\"1,0,0,0,-1,0,0,0\""})},
      {"rounding negative", 2, 1, 0, -500, -499, 0, 0, 0, 0, 0, 0,
       pjl({"IMAGESHIFT=CONTROLLER", "IMAGESHIFTINFO=\"-1,0,0,0,1,0,0,0\""})},
      {"type past the choices", 3, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    PdCoreData record{};
    record.ImageShiftType = c.type;
    record.ShiftFrontBack = c.frontBack;
    record.HorizontalShift = c.h;
    record.VerticalShift = c.v;
    record.HorizontalShiftBack = c.hBack;
    record.VerticalShiftBack = c.vBack;
    record.GutterFront = c.gutterFront;
    record.GutterBack = c.gutterBack;
    record.CreepFront = c.creepFront;
    record.CreepBack = 20000;  // only read when the sides differ
    record.FrontBackEqual = c.equal;
    EXPECT_EQ(run(&pjlImageShiftType, record, c.pass), c.expected);
  }
}

TEST(ImageMembers, StampsAndNumbering) {
  PdCoreData record{};
  record.DateStamp = 1;
  // The date stamp is written in pass 2 but not in pass 1, and only while DateStamp is set.
  EXPECT_EQ(run(&pjlDateStamp, record, 1), "");
  EXPECT_EQ(run(&pjlDateStamp, record, 2), pjl({"DATESTAMP=\"TYPE1,ALLPAGES\""}));
  record.DateStamp = 0;
  EXPECT_EQ(run(&pjlDateStamp, record, 2), "");

  record.PageNumberingMode = 2;
  record.PageNumberingStartPage = 3;
  record.PageNumberingStartingNumber = 1;
  // Page numbering mode 2 writes NOTFRONTCOVER with the start page and starting number, even in
  // pass 0.
  EXPECT_EQ(run(&pjlPageNumberingMode, record, 0), pjl({"PAGESTAMP=\"NOTFRONTCOVER,3,1\""}));
  record.PageNumberingMode = 0;
  EXPECT_EQ(run(&pjlPageNumberingMode, record), "");

  struct Case {
    std::uint8_t mode;
    std::string expected;
  };
  // Modes 1 and 2 write NUMBERING for all pages or for the front cover, mode 3 writes the
  // watermark number, and modes 0 and 4 write nothing.
  const Case kCases[] = {
      {0, ""},
      {1, pjl({"NUMBERING=\"1,BLACK,ALLPAGES,7\""})},
      {2, pjl({"NUMBERING=\"1,BLACK,FRONTCOVER,7\""})},
      {3, pjl({"WATERMARKNUMBER=7"})},
      {4, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(int(c.mode));
    PdCoreData r{};
    r.SetNumberingMode = c.mode;
    r.SetNumberingStartingNumber = 7;
    EXPECT_EQ(run(&pjlSetNumberingMode, r, 3), c.expected);
  }
}

TEST(ImageMembers, CopyProtectionOnlyInTheSecondPass) {
  // Joins the output of the three copy-protection members so that one comparison covers them all
  // in a given pass.
  auto all = [](const PdCoreData& record, std::uint32_t pass) {
    return run(&pjlCopyProtection, record, pass) + run(&pjlBackPattern, record, pass) +
           run(&pjlPatternIndex, record, pass);
  };
  PdCoreData record{};
  record.BackPattern = 2;
  record.PatternIndex = 3;
  // With protection off, the pattern members still write OFF and index 0, ignoring the stored
  // BackPattern and PatternIndex.
  EXPECT_EQ(all(record, 2), pjl({"JIMONMODE=OFF", "JIMONPATTERN=OFF", "JIMONBACKPATTERN=OFF",
                                 "JIMONPATTERNINDEX=0"}));
  record.CopyProtection = 1;
  // With protection on, the stored values are written one higher: back pattern 2 gives TYPE3 and
  // index 3 gives 4.
  EXPECT_EQ(all(record, 2), pjl({"JIMONMODE=ON", "JIMONPATTERN=FIXED", "JIMONBACKPATTERN=TYPE3",
                                 "JIMONPATTERNINDEX=4"}));
  // Pass 1 writes none of the copy-protection lines.
  EXPECT_EQ(all(record, 1), "");
  // Values past the choices take the default choice.
  record.BackPattern = 9;
  record.PatternIndex = 9;
  EXPECT_EQ(run(&pjlBackPattern, record, 2) + run(&pjlPatternIndex, record, 2),
            pjl({"JIMONBACKPATTERN=TYPE1", "JIMONPATTERNINDEX=1"}));
}

}  // namespace
}  // namespace trovix
