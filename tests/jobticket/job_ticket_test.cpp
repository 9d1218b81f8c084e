/*
 * Checks the whole PJL job ticket that buildJobTicket writes from a settings record, a job name, a
 * user name, a driver job id, a pass number and a trailing integer. Each test splits the returned
 * text into CRLF-terminated lines, either with the local ticketLines helper or with splitTicket
 * and keysOf from the ticket_lines helpers. It then compares those lines against a golden file,
 * expected head lines, a fixed key list or deciphered secret values. The head tests build a
 * reference ticket with no names and treat everything after its first two lines as the member
 * section that every variant must repeat unchanged.
 */
#include "jobticket/job_ticket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "settings/default_record.h"
#include "ticket_lines.h"

namespace trovix {
namespace {

using ticket_test::decipherValue;
using ticket_test::keysOf;
using ticket_test::padded;
using ticket_test::splitTicket;
using Keys = std::vector<std::string>;

// Splits a ticket at each CRLF and drops the terminators; an empty ticket gives an empty vector. A
// trailing fragment without CRLF is reported as a test failure and discarded, so a caller
// comparing line counts sees it as missing.
std::vector<std::string> ticketLines(const std::string& ticket) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < ticket.size()) {
    const std::size_t end = ticket.find("\r\n", at);
    if (end == std::string::npos) {
      ADD_FAILURE() << "unterminated line";
      break;
    }
    lines.push_back(ticket.substr(at, end - at));
    // Skips both terminator bytes so the next search starts on the following line.
    at = end + 2;
  }
  return lines;
}

TEST(JobTicket, DefaultRecordMatchesTheGoldenFile) {
  std::ifstream file(std::string(TROVIX_TEST_DATA_DIR) + "/default_job_ticket.txt");
  ASSERT_TRUE(file.good());
  std::vector<std::string> expected;
  for (std::string line; std::getline(file, line);) expected.push_back(line);

  // Pass 1 with a null job name and driver job id but a user name, so the golden file covers the
  // USERNAME line and omits JOBNAME and DRIVERJOBID.
  const std::string ticket = buildJobTicket(defaultCoreData(), nullptr, "alice", nullptr, 1, 0);
  const std::vector<std::string> lines = ticketLines(ticket);
  // Runs to the longer of the two lists and fills the shorter side with <missing> or <extra>, so a
  // length mismatch shows exactly which lines are absent instead of stopping at the first.
  for (std::size_t i = 0; i < std::max(lines.size(), expected.size()); ++i) {
    // One-based line number in each failure message.
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(i < lines.size() ? lines[i] : "<missing>",
              i < expected.size() ? expected[i] : "<extra>");
  }
}

TEST(JobTicket, HeadLines) {
  // Job names are cut to 240 bytes, so a300 is expected as its first 240 bytes, while the same 300
  // bytes as a user name come through whole.
  const std::string a300(300, 'a');
  // Byte 240 starts a two-byte character: it is dropped whole.
  const std::string crossing = std::string(239, 'b') + "\xC3\xA9" + "tail";
  // Bytes 239 and 240 form the character: it is kept.
  const std::string fitting = std::string(238, 'c') + "\xC3\xA9" + "tail";
  // Exactly 240 bytes reaches the limit without crossing it and must come through unchanged.
  const std::string exact(240, 'd');
  struct Case {
    const char* name;
    const char* jobName;
    const char* userName;
    const char* driverJobId;
    std::vector<std::string> head;
  };
  // Each case lists only the head lines expected before the member section. An empty job or user
  // name still writes a quoted empty value, while a null one omits the line. An empty driver job
  // id writes no DRIVERJOBID, and a given one comes first, ahead of STRINGCODESET. A lone byte
  // that is not UTF-8 becomes '?', and CR and LF each become a space, so injected text stays
  // inside the quoted value.
  const Case kCases[] = {
      {"filter arguments",
       "",
       "",
       nullptr,
       {"@PJL SET STRINGCODESET=UTF8", "@PJL SET VNCOETYPE=2", "@PJL SET USERNAME=\"\"",
        "@PJL SET JOBNAME=\"\""}},
      {"nothing given",
       nullptr,
       nullptr,
       "",
       {"@PJL SET STRINGCODESET=UTF8", "@PJL SET VNCOETYPE=2"}},
      {"driver job id",
       "report",
       "bob",
       "17",
       {"@PJL SET DRIVERJOBID=\"17\"", "@PJL SET STRINGCODESET=UTF8", "@PJL SET VNCOETYPE=2",
        "@PJL SET USERNAME=\"bob\"", "@PJL SET JOBNAME=\"report\""}},
      {"long job name",
       a300.c_str(),
       nullptr,
       nullptr,
       {"@PJL SET STRINGCODESET=UTF8", "@PJL SET VNCOETYPE=2",
        "@PJL SET JOBNAME=\"" + a300.substr(0, 240) + "\""}},
      {"character crossing the cut",
       crossing.c_str(),
       nullptr,
       nullptr,
       {"@PJL SET STRINGCODESET=UTF8", "@PJL SET VNCOETYPE=2",
        "@PJL SET JOBNAME=\"" + crossing.substr(0, 239) + "\""}},
      {"character ending at the cut",
       fitting.c_str(),
       nullptr,
       nullptr,
       {"@PJL SET STRINGCODESET=UTF8", "@PJL SET VNCOETYPE=2",
        "@PJL SET JOBNAME=\"" + fitting.substr(0, 240) + "\""}},
      {"job name of exactly the limit",
       exact.c_str(),
       nullptr,
       nullptr,
       {"@PJL SET STRINGCODESET=UTF8", "@PJL SET VNCOETYPE=2",
        "@PJL SET JOBNAME=\"" + exact + "\""}},
      {"user name not UTF-8",
       nullptr,
       "Ren\xE9",
       nullptr,
       {"@PJL SET STRINGCODESET=UTF8", "@PJL SET VNCOETYPE=2", "@PJL SET USERNAME=\"Ren?\""}},
      {"long user name kept whole",
       nullptr,
       a300.c_str(),
       nullptr,
       {"@PJL SET STRINGCODESET=UTF8", "@PJL SET VNCOETYPE=2",
        "@PJL SET USERNAME=\"" + a300 + "\""}},
      {"line breaks stay inside the line",
       "a\r\n@PJL SET X=1",
       nullptr,
       nullptr,
       {"@PJL SET STRINGCODESET=UTF8", "@PJL SET VNCOETYPE=2",
        "@PJL SET JOBNAME=\"a  @PJL SET X=1\""}},
  };
  // Reference ticket with no names: its first two lines are the fixed code-set head, and the rest
  // is the member section every case must reproduce.
  const std::vector<std::string> members =
      ticketLines(buildJobTicket(defaultCoreData(), nullptr, nullptr, nullptr, 1, 0));
  ASSERT_GE(members.size(), 2u);
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> lines =
        ticketLines(buildJobTicket(defaultCoreData(), c.jobName, c.userName, c.driverJobId, 1, 0));
    // Checked as a fatal assertion before the slices below, because they index lines by the head
    // size and would read past the end of a shorter ticket.
    ASSERT_EQ(lines.size(), c.head.size() + members.size() - 2);
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + c.head.size()), c.head);
    EXPECT_TRUE(std::equal(members.begin() + 2, members.end(), lines.begin() + c.head.size()));
  }
}

// Passes 0 and 3 give byte-identical tickets. The key list shows what is left when no
// pass-dependent member writes: the head keys followed by the members that write whatever the
// pass.
TEST(JobTicket, PassesWithoutEmissionKeepOnlyPassFreeMembers) {
  const std::string pass0 = buildJobTicket(defaultCoreData(), "", "", nullptr, 0, 0);
  EXPECT_EQ(buildJobTicket(defaultCoreData(), "", "", nullptr, 3, 0), pass0);
  EXPECT_EQ(keysOf(pass0), (Keys{"STRINGCODESET",
                                 "VNCOETYPE",
                                 "USERNAME",
                                 "JOBNAME",
                                 "ORIENTATION",
                                 "LAYOUT",
                                 "SLIT",
                                 "SLITPOSITION1",
                                 "SLITPOSITION2",
                                 "BODYSLITPOSITIONOFFSET",
                                 "CREASE",
                                 "HEADERPAGE",
                                 "PERFECTBINDTRAY",
                                 "CHAPTERMODE",
                                 "TABIMAGESHIFT",
                                 "TONECURVE",
                                 "IMAGESHIFT",
                                 "SENDEMAIL",
                                 "HOLD",
                                 "HOLDTYPE",
                                 "VNCERTSERVTYPE"}));
}

// Turns on a wait mode and account tracking, each with a password. The ticket must carry HOLDKEY2
// and VNSECTIONKEY2 values that decipher to the padded passwords, and neither plain password may
// appear anywhere in it.
TEST(JobTicket, SecretsAreEncipheredInTheTicket) {
  auto record = std::make_unique<PdCoreData>(defaultCoreData());
  record->WaitMode = 5;
  record->WaitModePassword.assign("7u3x");
  record->AccountTrack = 1;
  record->AccountTrackPassword.assign("dept-pw");
  const std::string ticket = buildJobTicket(*record, "job", "alice", nullptr, 1, 0);
  // Counting both keyed lines makes a ticket that lacks either line fail, not only one with a
  // wrong value.
  int secrets = 0;
  for (const auto& line : splitTicket(ticket)) {
    if (line.key == "HOLDKEY2") {
      EXPECT_EQ(decipherValue(line.value), padded("7u3x"));
      ++secrets;
    } else if (line.key == "VNSECTIONKEY2") {
      EXPECT_EQ(decipherValue(line.value), padded("dept-pw"));
      ++secrets;
    }
  }
  EXPECT_EQ(secrets, 2);
  EXPECT_EQ(ticket.find("7u3x"), std::string::npos);
  EXPECT_EQ(ticket.find("dept-pw"), std::string::npos);
}

TEST(JobTicket, AnyRecordBytesGiveWellFormedLines) {
  // Fixed seed, so a failing round repeats with the same record bytes.
  std::mt19937 random(20240607);
  auto record = std::make_unique<PdCoreData>();
  for (int round = 0; round < 20; ++round) {
    SCOPED_TRACE(round);
    for (std::size_t i = 0; i < kRecordSize; ++i)
      record->bytes()[i] = static_cast<unsigned char>(round == 0 ? 0xFF : random());
    for (std::uint32_t pass = 0; pass < 4; ++pass) {
      const std::string ticket = buildJobTicket(*record, "j", "u", nullptr, pass, round % 2);
      // Whatever the bytes, splitTicket must find a nonempty key on every line.
      for (const auto& line : splitTicket(ticket)) EXPECT_FALSE(line.key.empty());
    }
  }
}

}  // namespace
}  // namespace trovix
