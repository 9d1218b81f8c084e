/*
 * Tests decodeRelayServers on blobs of at most 65535 bytes. A blob holds a two-byte big-endian
 * entry count of at most six, then entries made of a type byte, a zero-terminated id and a value.
 * Type 2 is a four-byte signed number, type 3 an on/off byte, type 4 an eight-byte date and time,
 * and other types zero-terminated text. On cut-off data the decoder returns false but keeps what
 * it read.
 */
#include "settings/relay_entries.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace trovix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Joins byte pieces in order to build a test blob.
Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// Appends the zero terminator that ids and text values need; passing false leaves it out.
Bytes text(const std::string& s, bool terminated = true) {
  Bytes b(s.begin(), s.end());
  if (terminated) b.push_back(0);
  return b;
}

// One entry as the job ticket would show it.
std::string show(const RelayEntry& e) {
  // The branch follows the entry type: number, on/off and date-time have their own formatting, and
  // every other type is read as text.
  std::string value;
  switch (e.type) {
    case kRelayNumber:
      value = toText(e.number);
      break;
    case kRelayOnOff:
      value = toText(e.on);
      break;
    case kRelayDateTime:
      value = relayEntryToText(e.dateTime);
      break;
    default:
      value = toText(relayEntryTextValue(e));
  }
  // Builds strings like "2/ID=300", where the number is the type byte.
  return std::to_string(e.type) + "/" + e.id + "=" + value;
}

std::string show(const std::vector<RelayEntry>& list) {
  std::string s;
  for (const RelayEntry& e : list) s += "[" + show(e) + "]";
  return s;
}

TEST(RelayServerBlob, DecodeCases) {
  struct Case {
    const char* name;
    Bytes bytes;
    bool result;
    std::string entries;
  };
  // A 200-byte value, longer than any text limit, to show where each type cuts.
  const std::string a200(200, 'a');
  const Case kCases[] = {
      {"number", {0x00, 0x01, 0x02, 0x49, 0x44, 0x00, 0x00, 0x00, 0x01, 0x2C}, true, "[2/ID=300]"},
      {"negative number", cat({{0x00, 0x01, 0x02}, text("n"), {0xFF, 0xFF, 0xFF, 0xFE}}), true,
       "[2/n=-2]"},
      {"count above six", cat({{0x00, 0x07, 0x02}, text("ID"), {0, 0, 0, 1}}), false, ""},
      {"count zero", {0x00, 0x00}, true, ""},
      {"count only", {0x00, 0x02}, true, ""},
      {"size 1", {0x00}, false, ""},
      {"size 0", {}, false, ""},
      {"size above 65535", Bytes(70000, 0), false, ""},
      {"on/off byte missing reads as on", cat({{0x00, 0x01, 0x03}, text("sw")}), false,
       "[3/sw=true]"},
      {"on/off off and on", cat({{0x00, 0x02, 0x03}, text("a"), {0x00}, {0x03}, text("b"), {0x07}}),
       true, "[3/a=false][3/b=true]"},
      {"date and time",
       cat({{0x00, 0x01, 0x04}, text("d"), {0x07, 0xDE, 0x03, 0x07, 0x09, 0x1E, 0xFB, 0x00}}), true,
       "[4/d=2014,3,7,9,30,-5,0]"},
      {"date and time cut off", cat({{0x00, 0x01, 0x04}, text("d"), {0x07, 0xDE, 0x03}}), false,
       "[4/d=2014,3,0,0,0,0,0]"},
      {"number cut off", cat({{0x00, 0x01, 0x02}, text("n"), {0x01, 0x02}}), false, "[2/n=0]"},
      {"text of 200 bytes cut to 128", cat({{0x00, 0x01, 0x01}, text("t"), text(a200)}), true,
       "[1/t=" + std::string(128, 'a') + "]"},
      {"text without terminator reads empty", cat({{0x00, 0x01, 0x01}, text("t"), text("abc", false)}),
       true, "[1/t=]"},
      {"id without terminator", cat({{0x00, 0x01, 0x02}, text("ID", false)}), false, "[2/=0]"},
      {"selection cut to 16 bytes", cat({{0x00, 0x01, 0x06}, text("s"), text(std::string(20, 'x'))}),
       true, "[6/s=" + std::string(16, 'x') + "]"},
      {"id cut to 16 bytes", cat({{0x00, 0x01, 0x02}, text(std::string(20, 'i')), {0, 0, 0, 5}}),
       true, "[2/" + std::string(16, 'i') + "=5]"},
      {"other type reads up to 120 bytes", cat({{0x00, 0x01, 0x09}, text("o"), text(a200)}), true,
       "[9/o=" + std::string(120, 'a') + "]"},
      {"type 5 is a plain text", cat({{0x00, 0x01, 0x05}, text("o"), text("v")}), true, "[5/o=v]"},
      {"fewer entries than counted",
       cat({{0x00, 0x03, 0x02}, text("a"), {0, 0, 0, 1}, {0x02}, text("b"), {0, 0, 0, 2}}), true,
       "[2/a=1][2/b=2]"},
      {"six entries",
       cat({{0x00, 0x06}, {0x02}, text("1"), {0, 0, 0, 1}, {0x02}, text("2"), {0, 0, 0, 2}, {0x02},
            text("3"), {0, 0, 0, 3}, {0x02}, text("4"), {0, 0, 0, 4}, {0x02}, text("5"), {0, 0, 0, 5},
            {0x06}, text("6"), text("sel")}),
       true, "[2/1=1][2/2=2][2/3=3][2/4=4][2/5=5][6/6=sel]"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Starts with two entries to prove the output is replaced, not appended to; failing blobs such
    // as "size 0" leave it empty.
    std::vector<RelayEntry> out(2);  // replaced, not appended to
    EXPECT_EQ(decodeRelayServers(c.bytes.data(), c.bytes.size(), out), c.result);
    EXPECT_EQ(show(out), c.entries);
  }
}

TEST(RelayServerBlob, TextsAreNeverCutInsideAUtf8Character) {
  // 127 ASCII bytes, then a two-byte character that would end at byte 129.
  std::string value(127, 'a');
  // A cut at 128 bytes would keep only the first byte of this two-byte character, so the decoder
  // stops at 127.
  value += "\xC3\xA9";
  const Bytes blob = cat({{0x00, 0x01, 0x01}, text("t"), text(value)});
  std::vector<RelayEntry> out;
  EXPECT_TRUE(decodeRelayServers(blob.data(), blob.size(), out));
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(std::string(out[0].text), std::string(127, 'a'));
}

TEST(RelayServerBlob, RecordSizedFieldDecodes) {
  // The record's field: 884 bytes, zero after the entries.
  Bytes blob = cat({{0x00, 0x01, 0x01}, text("name"), text("value")});
  // Padded to the record field's 884 bytes; the zero bytes after the one entry are ignored.
  blob.resize(884, 0);
  std::vector<RelayEntry> out;
  EXPECT_TRUE(decodeRelayServers(blob.data(), blob.size(), out));
  EXPECT_EQ(show(out), "[1/name=value]");
  // An all-zero blob reads as a count of zero: success and no entries.
  EXPECT_TRUE(decodeRelayServers(Bytes(884, 0).data(), 884, out));
  EXPECT_TRUE(out.empty());
}

TEST(RelayServerText, ValueTexts) {
  EXPECT_EQ(toText(static_cast<std::uint32_t>(300)), "300");
  // Numbers are shown as signed 32-bit, so 0x80000000 prints as -2147483648.
  EXPECT_EQ(toText(0x80000000u), "-2147483648");
  EXPECT_EQ(toText(true), "true");
  EXPECT_EQ(toText(false), "false");
  EXPECT_EQ(toText("abc"), "abc");
  EXPECT_EQ(toText(static_cast<const char*>(nullptr)), "");
  DateTimeValue dt;
  dt.year = 65535;
  dt.month = 255;
  dt.zoneHours = -128;
  dt.zoneMinutes = 127;
  // Fields appear in order year, month, day, hour, minute, zone hours, zone minutes; the year is
  // unsigned 16-bit and the zone hours signed.
  EXPECT_EQ(relayEntryToText(dt), "65535,255,0,0,0,-128,127");
  RelayEntry number;
  number.type = kRelayNumber;
  // A number entry has no text value, so relayEntryTextValue returns nullptr.
  EXPECT_EQ(relayEntryTextValue(number), nullptr);
}

}  // namespace
}  // namespace trovix
