#include "jobticket/pjl_line.h"

#include <gtest/gtest.h>

#include <string>

namespace trovix {
namespace {

TEST(MakePjlSetLine, QuotesOnlyWhenTheValueNeedsIt) {
  struct Case {
    const char* value;
    bool quoted;
  };
  const Case kCases[] = {
      {"12", false},  {"1 2", true}, {"-7", false},      {"-", false},
      {"-1.5", true}, {"--1", true}, {"A-4", true},      {"UTF8", false},
      {"M,80", true}, {"a.b", true}, {"\xC3\xA9", true},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value);
    const std::string expected = c.quoted ? std::string("@PJL SET PAGELOOP=\"") + c.value + "\"\r\n"
                                          : std::string("@PJL SET PAGELOOP=") + c.value + "\r\n";
    EXPECT_EQ(makePjlSetLine("PAGELOOP", c.value, kQuoteWhenNeeded), expected);
  }
}

TEST(MakePjlSetLine, EmptyValueAndEmptyKey) {
  EXPECT_EQ(makePjlSetLine("KEY", "", kQuoteWhenNeeded), "@PJL SET KEY=\r\n");
  EXPECT_EQ(makePjlSetLine("KEY", "", kQuoteAlways), "@PJL SET KEY=\"\"\r\n");
  EXPECT_EQ(makePjlSetLine("", "12", kQuoteWhenNeeded), "");
  EXPECT_EQ(makePjlSetLine("", "12", kQuoteAlways), "");
}

TEST(MakePjlSetLine, QuoteModeOneAlwaysQuotes) {
  EXPECT_EQ(makePjlSetLine("DRIVERJOBID", "17", kQuoteAlways), "@PJL SET DRIVERJOBID=\"17\"\r\n");
  // Any mode other than 1 follows the rule.
  EXPECT_EQ(makePjlSetLine("K", "17", 7), "@PJL SET K=17\r\n");
}

// A job name comes from whoever submits the job: it must not be able to close
// its quotes or its line and add a command of its own.
TEST(MakePjlSetLine, ValueCannotInjectALine) {
  const std::string name = "report\"\r\n@PJL SET USERNAME=\"root\"\n\x7F\t\x01";
  const std::string line = makePjlSetLine("JOBNAME", name, kQuoteAlways);
  EXPECT_EQ(line, "@PJL SET JOBNAME=\"report'  @PJL SET USERNAME='root'    \"\r\n");
  EXPECT_EQ(line.find('\n'), line.size() - 1);
  EXPECT_EQ(line.find('\r'), line.size() - 2);
  EXPECT_EQ(line.find('"', 18), line.size() - 3);  // only the closing quote
}

TEST(MakePjlSetLine, ReplacedBytesStillCountForQuoting) {
  // A bare-looking value made of letters and a control byte becomes "A B":
  // the blank makes it quoted.
  EXPECT_EQ(makePjlSetLine("K", std::string("A\nB"), kQuoteWhenNeeded), "@PJL SET K=\"A B\"\r\n");
  EXPECT_EQ(makePjlSetLine("K", "a\"b", kQuoteWhenNeeded), "@PJL SET K=\"a'b\"\r\n");
  // A zero byte inside a value is a control byte too.
  EXPECT_EQ(makePjlSetLine("K", std::string("a\0b", 3), kQuoteWhenNeeded),
            "@PJL SET K=\"a b\"\r\n");
  // Bytes above 0x7F are kept as they are (UTF-8 names).
  EXPECT_EQ(makePjlSetLine("K", "\xC3\xA9", kQuoteAlways), "@PJL SET K=\"\xC3\xA9\"\r\n");
}

TEST(MakePjlSetLineFromText, NullGivesNoLine) {
  EXPECT_EQ(makePjlSetLineFromText("STRINGCODESET", nullptr), "");
  EXPECT_EQ(makePjlSetLineFromText("STRINGCODESET", "UTF8"), "@PJL SET STRINGCODESET=UTF8\r\n");
  EXPECT_EQ(makePjlSetLineFromText("K", "a b"), "@PJL SET K=\"a b\"\r\n");
}

TEST(EmitAllowed, ByKindAndPass) {
  for (std::uint32_t kind = 0; kind < 5; ++kind) {
    for (std::uint32_t pass = 0; pass < 5; ++pass) {
      SCOPED_TRACE(testing::Message() << "kind " << kind << " pass " << pass);
      const bool expected = (kind == 1 && (pass == 1 || pass == 2 || pass == 4)) ||
                            (kind == 2 && pass == 1) || (kind == 3 && pass == 2);
      EXPECT_EQ(emitAllowed(kind, pass), expected);
    }
  }
}

}  // namespace
}  // namespace trovix
