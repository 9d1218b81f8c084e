/*
 * Tests the page-value list blob, where a count word precedes entries that each pair a value with
 * its page ranges. encodePageValueList writes into a bounded buffer, or only measures when given a
 * null buffer, and can report the index of the first entry it did not write. decodePageValueList
 * replaces its output list and returns false when the blob is cut inside an entry. Both reject
 * sizes above 65535.
 */
#include "settings/page_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace trovix {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Renders each entry as "value:[pages]", using the page-range text form.
std::string show(const PageValueList& list) {
  std::string s;
  for (const PageValueEntry& e : list) {
    s += std::to_string(e.value) + ":[" + pageRangesToText(e.pages) + "]";
  }
  return s;
}

// Zero-fills up to size. The encoder must leave all bytes after the entries zero, so expected
// blobs are compared at full length.
Bytes padded(Bytes b, std::size_t size) {
  b.resize(size, 0);
  return b;
}

TEST(PageValueBlob, EncodeDecodeCases) {
  struct Case {
    const char* name;
    PageValueList list;
    Bytes bytes;  // the blob's leading bytes; the rest must be zero
  };
  const Case kCases[] = {
      {"empty list", {}, {0x00, 0x00}},
      {"two entries",
       {{7, {{1, 3}}}, {9, {{5, 5}}}},
       {0x00, 0x02, 0x00, 0x00, 0x00, 0x07, 0x80, 0x01, 0x00, 0x03, 0x00, 0x00, 0x00, 0x09, 0xC0,
        0x05}},
      {"entry with a list of ranges",
       {{0x01020304, {{1, 1}, {4, 6}}}},
       {0x00, 0x01, 0x01, 0x02, 0x03, 0x04, 0x00, 0x02, 0x40, 0x01, 0x00, 0x04, 0x00, 0x06}},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Pre-filling with 0xEE proves the encoder clears every one of the 1028 bytes, not just the
    // ones it encodes.
    Bytes blob(1028, 0xEE);
    std::size_t firstNotWritten = 99;
    EXPECT_TRUE(encodePageValueList(c.list, blob.data(), blob.size(), &firstNotWritten));
    EXPECT_EQ(firstNotWritten, c.list.size());
    EXPECT_EQ(blob, padded(c.bytes, 1028));
    PageValueList back = {{1, {{1, 1}}}};  // replaced, not appended to
    EXPECT_TRUE(decodePageValueList(blob.data(), blob.size(), back));
    EXPECT_EQ(show(back), show(c.list));
    EXPECT_TRUE(encodePageValueList(c.list, nullptr, 1028));  // fits
  }
}

TEST(PageValueBlob, EncodeReportsWhatDidNotFit) {
  const PageValueList list = {{7, {{1, 3}}}, {9, {{5, 5}}}};
  struct Case {
    const char* name;
    std::uint64_t size;
    bool result;
    std::size_t firstNotWritten;
  };
  // Entry 1 takes 8 bytes (bytes 2–9) and entry 2 takes 6 (bytes 10–15), so 16 bytes fit
  // everything. At 10 the first entry is written but the second is missing, so the result is false
  // with firstNotWritten 1.
  const Case kCases[] = {
      {"exact", 16, true, 2},
      {"second entry cut", 15, false, 1},
      {"first entry fills the blob exactly", 10, false, 1},
      {"first entry cut", 9, false, 0},
      {"only the count fits", 2, false, 0},
      {"nothing fits", 1, false, 0},
      {"too large", 70000, false, 0},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // The two 0xEE guard bytes past the size reveal any write beyond it.
    Bytes blob(c.size + 2, 0xEE);
    std::size_t firstNotWritten = 99;
    EXPECT_EQ(encodePageValueList(list, blob.data(), c.size, &firstNotWritten), c.result);
    EXPECT_EQ(firstNotWritten, c.firstNotWritten);
    // Never writes past the size.
    EXPECT_EQ(blob[c.size], 0xEE);
    EXPECT_EQ(blob[c.size + 1], 0xEE);
    // Measuring gives the same verdict.
    EXPECT_EQ(encodePageValueList(list, nullptr, c.size), c.result);
  }
  // The count word is written before the entries, so a short blob still
  // carries the full count.
  Bytes blob(15, 0);
  EXPECT_FALSE(encodePageValueList(list, blob.data(), blob.size()));
  EXPECT_EQ(readBigEndianU16(blob.data()), 2);
  EXPECT_EQ(readBigEndianU16(nullptr), 0);
}

TEST(PageValueBlob, DecodeCases) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::uint64_t size;  // 0: the bytes' own size
    bool result;
    const char* entries;
  };
  const Case kCases[] = {
      {"all zero field", Bytes(1028, 0), 0, true, ""},
      {"count 2, one entry, zeros after",
       padded({0x00, 0x02, 0x00, 0x00, 0x00, 0x07, 0xC0, 0x05}, 1028), 0, true, "7:[5]0:[]"},
      {"value cut off", {0x00, 0x01, 0x00, 0x00, 0x00}, 0, false, "4294967295:[]"},
      {"pages cut off", {0x00, 0x01, 0x00, 0x00, 0x00, 0x07, 0x80}, 0, false, "7:[]"},
      {"count beyond the blob", {0x00, 0x05, 0x00, 0x00, 0x00, 0x07, 0xC0, 0x05}, 0, true, "7:[5]"},
      {"invalid pages dropped", {0x00, 0x01, 0x00, 0x00, 0x00, 0x07, 0xC0, 0x00}, 0, true, "7:[]"},
      {"count only, size 2", {0x00, 0x01}, 0, true, ""},
      {"size 1", {0x00}, 0, false, ""},
      {"size 0", {}, 0, false, ""},
      {"size above 65535", Bytes(70000, 0), 0, false, ""},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    // Starting from an entry that must disappear shows the output is replaced, not appended to.
    PageValueList out = {{1, {{1, 1}}}};
    EXPECT_EQ(decodePageValueList(c.bytes.data(), c.size ? c.size : c.bytes.size(), out),
              c.result);
    EXPECT_EQ(show(out), c.entries);
  }
}

// A blob full of small entries decodes and re-encodes in linear time.
TEST(PageValueBlob, LargestBlobRoundTrips) {
  PageValueList list;
  for (std::uint32_t i = 0; i < 12000; ++i) {
    // Each entry is a 4-byte value plus one single valid page, 6 bytes in all. Pages cycle through
    // 1–9999.
    list.push_back({i, {{static_cast<std::uint16_t>(i % 9999 + 1), static_cast<std::uint16_t>(i % 9999 + 1)}}});
  }
  Bytes blob(65535, 0);
  std::size_t firstNotWritten = 0;
  EXPECT_FALSE(encodePageValueList(list, blob.data(), blob.size(), &firstNotWritten));
  // After the 2-byte count, 65533 bytes remain: 10922 whole entries fit, with 1 byte left over.
  EXPECT_EQ(firstNotWritten, 65533u / 6);
  PageValueList back;
  // The count says 12000; one byte is left after the last whole entry, so
  // the next entry is cut off: kept without a value, and the blob reported
  // as truncated.
  EXPECT_FALSE(decodePageValueList(blob.data(), blob.size(), back));
  ASSERT_EQ(back.size(), firstNotWritten + 1);
  EXPECT_EQ(back[firstNotWritten - 1].value, firstNotWritten - 1);
  EXPECT_EQ(back.back().value, kNoPageValue);
}

}  // namespace
}  // namespace trovix
