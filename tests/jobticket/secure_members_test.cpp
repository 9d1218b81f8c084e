/*
 * Checks the secure-job members, each a PjlGenerator that appends "@PJL SET" lines to a ticket
 * from the record and a pass number. They cover hold and secure print, box storage, e-mail notice,
 * user authentication with relay-server items, the PDF password and account tracking. Passwords
 * and relay values must appear only as quoted hex that decipherValue turns back into the text plus
 * padding. Several tests also search the ticket to make sure the clear text is absent.
 */
#include "jobticket/secure_members.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "jobticket/pjl_line.h"
#include "ticket_lines.h"

namespace trovix {
namespace {

using ticket_test::decipherValue;
using ticket_test::keysOf;
using ticket_test::padded;
using ticket_test::pjl;
using ticket_test::splitTicket;
using Keys = std::vector<std::string>;

// Runs one member on an empty ticket so its output can be compared whole; pass 1 unless a test
// asks for another.
std::string run(PjlGenerator member, const PdCoreData& record, std::uint32_t pass = 1) {
  std::string ticket;
  member(ticket, record, pass, 0);
  return ticket;
}

TEST(SecureMembers, HoldModes) {
  struct Case {
    std::uint8_t mode;
    const char* hold;
  };
  // Modes 1 to 4 name a hold kind, and the unlisted 6 and 255 fall back to OFF like 0. Every one
  // of these writes HOLDTYPE=PUBLIC and no password line, although a password is set.
  const Case kCases[] = {{0, "OFF"},         {1, "VNWAITPROOF"}, {2, "VNWAITPROOF1STSHEET"},
                         {3, "VNWAITSTORE"}, {4, "VNHOLD"},      {6, "OFF"},
                         {255, "OFF"}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    PdCoreData record{};
    record.WaitMode = c.mode;
    record.WaitModePassword.assign("pw");
    EXPECT_EQ(run(&pjlWaitMode, record), pjl({std::string("HOLD=") + c.hold, "HOLDTYPE=PUBLIC"}));
  }
}

TEST(SecureMembers, SecurePrintEnciphersThePassword) {
  PdCoreData record{};
  record.WaitMode = 5;
  record.WaitModeSecurePrintId.assign("1234");
  record.WaitModePassword.assign("hush1234");
  // Mode 5 gives four lines in a fixed order, and the password travels only enciphered under
  // HOLDKEY2.
  const std::string ticket = run(&pjlWaitMode, record);
  const auto lines = splitTicket(ticket);
  ASSERT_EQ(keysOf(ticket), (Keys{"HOLD", "VNJOBID", "HOLDKEY2", "HOLDTYPE"}));
  EXPECT_EQ(lines[0].value, "ON");
  EXPECT_EQ(lines[1].value, "\"1234\"");  // always quoted, although all digits
  EXPECT_EQ(decipherValue(lines[2].value), padded("hush1234"));
  EXPECT_EQ(lines[3].value, "PRIVATE");
  EXPECT_EQ(ticket.find("hush1234"), std::string::npos);
}

TEST(SecureMembers, OutputMethod) {
  struct Case {
    std::uint8_t method;
    std::string expected;
  };
  // Methods 1 and 2 store to a box with the file name always quoted and the box number bare; 3
  // writes one form-save line, and 0 and the unknown 4 write nothing.
  const Case kCases[] = {
      {0, ""},
      {1, pjl({"BOXHOLD=STORE", "BOXFILENAME=\"report\"", "BOXNUM=12"})},
      {2, pjl({"BOXHOLD=STOREANDPRINT", "BOXFILENAME=\"report\"", "BOXNUM=12"})},
      {3, pjl({"TARVOFORMSAVE=ON"})},
      {4, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(static_cast<int>(c.method));
    PdCoreData record{};
    record.OutputMethod = c.method;
    record.OutputMethodFileName.assign("report");
    record.OutputMethodUserboxNumber.assign("12");
    EXPECT_EQ(run(&pjlOutputMethod, record), c.expected);
  }
  PdCoreData empty{};
  empty.OutputMethod = 1;
  // Empty name and number still produce both lines: "" for the quoted name and nothing after the =
  // for the number.
  EXPECT_EQ(run(&pjlOutputMethod, empty), pjl({"BOXHOLD=STORE", "BOXFILENAME=\"\"", "BOXNUM="}));
}

TEST(SecureMembers, SendEMail) {
  struct Case {
    std::uint8_t mode;
    const char* address;
    std::string expected;
  };
  // Mode 1 mails on error and 2 always. An empty address or the unknown mode 3 gives OFF alone.
  // The address is quoted only when needed, so "ops" stays bare.
  const Case kCases[] = {
      {0, "ops@example.org", pjl({"SENDEMAIL=OFF"})},
      {1, "", pjl({"SENDEMAIL=OFF"})},
      {1, "ops@example.org",
       pjl({"SENDEMAIL=ON", "SENDEMAILTIMING=ONERROR", "SENDEMAILADDRESS=\"ops@example.org\""})},
      {2, "ops", pjl({"SENDEMAIL=ON", "SENDEMAILTIMING=ALWAYS", "SENDEMAILADDRESS=ops"})},
      {3, "ops", pjl({"SENDEMAIL=OFF"})},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.address);
    PdCoreData record{};
    record.SendEMail = c.mode;
    record.SendEMailAddress.assign(c.address);
    EXPECT_EQ(run(&pjlSendEMail, record), c.expected);
  }
}

TEST(SecureMembers, UserAuthenticationWithoutRelay) {
  struct Case {
    std::uint8_t mode;
    std::uint8_t isPublic;
    Keys keys;
    const char* serverType;
  };
  // Mode 0 writes only the server type, and a public user replaces the name with "Public" and
  // drops the enciphered password. Mode 2 without public adds the server number. Mode 3 with the
  // record's zeroed relay blob has no relay lines and no password.
  const Case kCases[] = {
      {0, 0, {"VNCERTSERVTYPE"}, "NONE"},
      {1, 0, {"VNUSERNAME", "VNUSERKEY2", "VNCERTSERVTYPE"}, "NONE"},
      {1, 1, {"VNUSERNAME", "VNCERTSERVTYPE"}, "NONE"},
      {2, 0, {"VNUSERNAME", "VNUSERKEY2", "VNCERTSERVTYPE", "VNCERTSERVNUM"}, "NUMBER"},
      {2, 1, {"VNUSERNAME", "VNCERTSERVTYPE"}, "NONE"},
      {3, 0, {"VNCERTSERVTYPE"}, "NONE"},  // empty relay blob: no relay lines
      {3, 1, {"VNUSERNAME", "VNCERTSERVTYPE"}, "NONE"},
      {4, 0, {"VNUSERNAME", "VNUSERKEY2", "VNCERTSERVTYPE"}, "NONE"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(testing::Message() << int(c.mode) << "/" << int(c.isPublic));
    PdCoreData record{};
    record.UserAuthentication = c.mode;
    record.UserAuthenticationPublic = c.isPublic;
    // Server 4 is expected as VNCERTSERVNUM 5 in mode 2.
    record.UserAuthenticationServer = 4;
    record.UserAuthenticationUserName.assign("alice");
    record.UserAuthenticationPassword.assign("open sesame");
    const std::string ticket = run(&pjlUserAuthentication, record);
    ASSERT_EQ(keysOf(ticket), c.keys);
    for (const auto& line : splitTicket(ticket)) {
      if (line.key == "VNUSERNAME") {
        EXPECT_EQ(line.value, c.isPublic ? "\"Public\"" : "\"alice\"");
      } else if (line.key == "VNUSERKEY2") {
        EXPECT_EQ(decipherValue(line.value), padded("open sesame"));
      } else if (line.key == "VNCERTSERVTYPE") {
        EXPECT_EQ(line.value, c.serverType);
      } else if (line.key == "VNCERTSERVNUM") {
        EXPECT_EQ(line.value, "5");
      }
    }
    EXPECT_EQ(ticket.find("open sesame"), std::string::npos);
  }
}

using Bytes = std::vector<std::uint8_t>;
void put(Bytes& b, std::initializer_list<std::uint8_t> bytes) { b.insert(b.end(), bytes); }
// Relay texts are zero-terminated in the blob, so each putText adds the terminating 0 byte.
void putText(Bytes& b, const std::string& text) {
  b.insert(b.end(), text.begin(), text.end());
  b.push_back(0);
}

TEST(SecureMembers, UserAuthenticationWithRelayItems) {
  // The first two bytes hold the item count, low byte second. Each item is then a type byte, a
  // zero-terminated id and a value whose layout depends on the type.
  Bytes blob = {0x00, 0x04};
  put(blob, {3});  // on/off
  putText(blob, "agree");
  put(blob, {0});
  put(blob, {4});  // date and time
  putText(blob, "when");
  put(blob, {0x07, 0xDE, 0x03, 0x07, 0x09, 0x1E, 0xFB, 0x00});
  put(blob, {5});  // any other type: a text
  putText(blob, "note");
  putText(blob, "room 4");
  put(blob, {2});  // number, taken as signed
  putText(blob, "cost");
  put(blob, {0xFF, 0xFF, 0xFF, 0xF9});

  PdCoreData record{};
  record.UserAuthentication = 3;
  record.UserAuthenticationUserName.assign("alice");
  // Only the blob's leading bytes are written; the rest of RelayServerSettings stays zero from the
  // value-initialised record.
  std::copy(blob.begin(), blob.end(), record.RelayServerSettings.data);
  record.RelayServerScreenId.assign("S1");

  const std::string ticket = run(&pjlUserAuthentication, record);
  const auto lines = splitTicket(ticket);
  // Each item gives a type line, a value line numbered by its position and a quoted id line. The
  // item lines sit between the count and the closing select-type and screen-id lines.
  ASSERT_EQ(
      keysOf(ticket),
      (Keys{"VNCERTSERVTYPE", "VNCERTFLEXCONTNUM", "VNCERTFLEXCONTTYPE1", "VNCERTFLEXTOGGLE1",
            "VNCERTFLEXCONTID1", "VNCERTFLEXCONTTYPE2", "VNCERTFLEXDAY2", "VNCERTFLEXCONTID2",
            "VNCERTFLEXCONTTYPE3", "VNCERTFLEXSTRING3", "VNCERTFLEXCONTID3", "VNCERTFLEXCONTTYPE4",
            "VNCERTFLEXNUMERIC4", "VNCERTFLEXCONTID4", "VNCERTSELECTTYPE", "VNCERTFLEXSCREENID"}));
  EXPECT_EQ(lines[0].value, "NONE");
  EXPECT_EQ(lines[1].value, "4");
  EXPECT_EQ(lines[2].value, "TOGGLE");
  // The on/off value byte 0 is expected as the text "false", enciphered like every relay value.
  EXPECT_EQ(decipherValue(lines[3].value), padded("false"));
  EXPECT_EQ(lines[4].value, "\"agree\"");
  EXPECT_EQ(lines[5].value, "DATEANDTIME1");
  EXPECT_EQ(decipherValue(lines[6].value), padded("2014,3,7,9,30,-5,0"));
  EXPECT_EQ(lines[8].value, "STRING");
  EXPECT_EQ(decipherValue(lines[9].value), padded("room 4"));
  EXPECT_EQ(lines[11].value, "NUMERIC");
  // The four bytes are read as a signed number, so they must decipher to "-7".
  EXPECT_EQ(decipherValue(lines[12].value), padded("-7"));
  EXPECT_EQ(lines[13].value, "\"cost\"");
  EXPECT_EQ(lines[14].value, "FLEX");
  EXPECT_EQ(lines[15].value, "\"S1\"");
  EXPECT_EQ(ticket.find("room 4"), std::string::npos);

  // A selection item and a text item name their own value keys.
  Bytes two = {0x00, 0x02, 6};
  putText(two, "pick");
  putText(two, "blue");
  put(two, {1});
  putText(two, "name");
  putText(two, "Bob");
  PdCoreData other = record;
  // The copy still holds the four-item blob, so it is cleared first; otherwise bytes past the new
  // two items would remain.
  std::fill(std::begin(other.RelayServerSettings.data), std::end(other.RelayServerSettings.data),
            0);
  std::copy(two.begin(), two.end(), other.RelayServerSettings.data);
  const auto otherLines = splitTicket(run(&pjlUserAuthentication, other));
  // Ten lines: server type, count, three per item for two items, select type and screen id.
  ASSERT_EQ(otherLines.size(), 10u);
  EXPECT_EQ(otherLines[2].value, "STATICSELECT");
  EXPECT_EQ(otherLines[3].key, "VNCERTFLEXSELECT1");
  EXPECT_EQ(decipherValue(otherLines[3].value), padded("blue"));
  EXPECT_EQ(otherLines[5].value, "STRING");
  EXPECT_EQ(otherLines[6].key, "VNCERTFLEXSTRING2");
  EXPECT_EQ(decipherValue(otherLines[6].value), padded("Bob"));

  // A blob that claims more than six items is damaged: no relay lines.
  PdCoreData damaged = record;
  damaged.RelayServerSettings.data[1] = 7;
  // Raising the count to 7 exceeds six items, so the whole blob is ignored and only the server
  // type line remains.
  EXPECT_EQ(keysOf(run(&pjlUserAuthentication, damaged)), (Keys{"VNCERTSERVTYPE"}));
}

TEST(SecureMembers, PdfPasswordOnlyInTheSecondPass) {
  PdCoreData record{};
  record.EncryptPdf = 1;
  record.PdfPassword.assign("pdf-secret");
  // EncryptPdf alone is not enough: passes 0, 1 and 3 write nothing, and only pass 2 writes
  // PDFPASSWD.
  for (std::uint32_t pass : {0u, 1u, 3u}) EXPECT_EQ(run(&pjlPdfPassword, record, pass), "") << pass;
  const auto lines = splitTicket(run(&pjlPdfPassword, record, 2));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].key, "PDFPASSWD");
  EXPECT_EQ(decipherValue(lines[0].value), padded("pdf-secret"));
  record.EncryptPdf = 0;
  EXPECT_EQ(run(&pjlPdfPassword, record, 2), "");
}

TEST(SecureMembers, AccountTrack) {
  PdCoreData record{};
  record.AccountTrack = 1;
  record.AccountTrackDepartmentName.assign("Sales");
  record.AccountTrackPassword.assign("0000");
  // Both members write in passes 1 and 2; the name quoted, the password enciphered under
  // VNSECTIONKEY2.
  for (std::uint32_t pass : {1u, 2u}) {
    std::string ticket;
    pjlAccountTrackDepartmentName(ticket, record, pass, 0);
    pjlAccountTrackPassword(ticket, record, pass, 0);
    const auto lines = splitTicket(ticket);
    ASSERT_EQ(keysOf(ticket), (Keys{"VNSECTIONNAME", "VNSECTIONKEY2"}));
    EXPECT_EQ(lines[0].value, "\"Sales\"");
    EXPECT_EQ(decipherValue(lines[1].value), padded("0000"));
  }
  // Passes outside 1 and 2, or AccountTrack 0, give no lines at all.
  for (std::uint32_t pass : {0u, 3u}) {
    EXPECT_EQ(run(&pjlAccountTrackDepartmentName, record, pass), "");
    EXPECT_EQ(run(&pjlAccountTrackPassword, record, pass), "");
  }
  record.AccountTrack = 0;
  EXPECT_EQ(run(&pjlAccountTrackDepartmentName, record), "");
  EXPECT_EQ(run(&pjlAccountTrackPassword, record), "");
}

TEST(SecureMembers, NoSecretInTheClear) {
  // Every secret set to the same text; whatever the modes and passes, the
  // text never reaches the ticket.
  const char* kSecret = "Zq7sec";
  // Every authentication mode 0 to 3 is crossed with passes 0 to 3, so each member is checked both
  // where it writes and where it stays silent.
  for (std::uint8_t auth = 0; auth <= 3; ++auth) {
    for (std::uint32_t pass = 0; pass <= 3; ++pass) {
      PdCoreData record{};
      record.WaitMode = 5;
      record.WaitModePassword.assign(kSecret);
      record.EncryptPdf = 1;
      record.PdfPassword.assign(kSecret);
      record.UserAuthentication = auth;
      record.UserAuthenticationPassword.assign(kSecret);
      record.AccountTrack = 1;
      record.AccountTrackPassword.assign(kSecret);
      Bytes blob = {0x00, 0x01, 1};
      putText(blob, "id");
      putText(blob, kSecret);
      std::copy(blob.begin(), blob.end(), record.RelayServerSettings.data);
      std::string ticket;
      // All members append to the same ticket, so the single search below covers everything any of
      // them wrote.
      for (PjlGenerator member :
           {&pjlSendEMail, &pjlWaitMode, &pjlOutputMethod, &pjlPdfPassword, &pjlUserAuthentication,
            &pjlAccountTrackDepartmentName, &pjlAccountTrackPassword})
        member(ticket, record, pass, 0);
      EXPECT_EQ(ticket.find(kSecret), std::string::npos) << ticket;
    }
  }
}

}  // namespace
}  // namespace trovix
