#include "settings/presets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/descriptors.h"

namespace trovix {
namespace {

struct Case {
  std::vector<const char*> presets;
  std::int64_t value;
  const char* expected;
};

TEST(Presets, UnsignedSnapping) {
  const Case kCases[] = {
      {{"100", "200", "300"}, 149, "100"},
      {{"100", "200", "300"}, 150, "200"},  // halfway goes to the higher preset
      {{"100", "200", "300"}, 151, "200"},
      {{"100", "200", "300"}, 50, "100"},
      {{"100", "200", "300"}, 1000, "300"},
      {{"100", "200", "300"}, 200, "200"},
      {{"100", "200", "300"}, 250, "300"},
      {{"100", "200"}, 100, "100"},
      {{"100", "200"}, 0, "100"},
      {{"100"}, 100, ""},  // one entry is no list
      {{"100"}, 5, ""},
      {{}, 5, ""},
      {{"100", nullptr, "300"}, 100, ""},   // ends at the first absent entry
      {{"100", "abc", "300"}, 150, ""},     // a preset that is not a number
      {{"100", "abc", "300"}, 100, "100"},  // found before the bad entry is read
      {{" 0100", "200"}, 100, " 0100"},     // the stored text is returned as is
      {{"100", "200", "300", nullptr, "1"}, 400, "300"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(snapToAllowedValueU32(c.presets, static_cast<std::uint32_t>(c.value)), c.expected);
    EXPECT_EQ(snapToAllowedValueU16(c.presets, static_cast<std::uint16_t>(c.value)), c.expected);
  }
}

TEST(Presets, SignedAndWideValues) {
  const std::vector<const char*> kSigned = {"-100", "0", "100"};
  EXPECT_EQ(snapToAllowedValueI32(kSigned, -60), "-100");
  EXPECT_EQ(snapToAllowedValueI32(kSigned, -50), "0");
  EXPECT_EQ(snapToAllowedValueI32(kSigned, 70), "100");
  EXPECT_EQ(snapToAllowedValueI32(kSigned, -1000), "-100");
  EXPECT_EQ(snapToAllowedValueI32(kSigned, 1000), "100");
  const std::vector<const char*> kExtremes = {"-2147483648", "2147483647"};
  EXPECT_EQ(snapToAllowedValueI32(kExtremes, 0), "2147483647");  // distances past 2^31
  EXPECT_EQ(snapToAllowedValueI32(kExtremes, -2), "-2147483648");

  const std::vector<const char*> kWide = {"1", "70000"};
  EXPECT_EQ(snapToAllowedValueU16(kWide, 65535), "70000");
  EXPECT_EQ(snapToAllowedValueU32({{"0", "4294967295"}}, 2147483648u), "4294967295");
  EXPECT_EQ(snapToAllowedValueU32({{"0", "4294967295"}}, 2147483647u), "0");
}

TEST(Presets, FullListAndDescriptorLists) {
  std::vector<std::string> texts;
  for (int i = 0; i < 70; ++i) texts.push_back(std::to_string(10 * (i + 1)));
  std::vector<const char*> list;
  for (const std::string& t : texts) list.push_back(t.c_str());
  // Only 59 entries are ever read: above them all gives entry 58.
  EXPECT_EQ(snapToAllowedValueU32(list, 5000), "590");
  EXPECT_EQ(snapToAllowedValueU32(list, 586), "590");
  EXPECT_EQ(snapToAllowedValueU32(list, 584), "580");
  // Every descriptor of the table has an empty list.
  EXPECT_EQ(snapToAllowedValueU16(ZoomDescriptor.presets, 100), "");
  EXPECT_EQ(snapToAllowedValueI32(GutterDescriptor.presets, 0), "");
}

}  // namespace
}  // namespace trovix
