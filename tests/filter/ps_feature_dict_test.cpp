/*
 * Tests the line builders for the TRVNFeatures dictionary. Each builder takes by reference a flag
 * that records whether the current block has already created the dictionary. The first line a
 * builder actually emits is prefixed with kCreate and sets the flag. Later lines, and
 * featureDictCreateLine, add no second creation. Every line ends in CRLF.
 */
#include "filter/ps_feature_dict.h"

#include <gtest/gtest.h>

#include <string>

#include "ps_test_support.h"

namespace trovix {
namespace {

using test::kCreate;

TEST(FeatureDictLines, FirstLineOfABlockCreatesTheDictionaryOnce) {
  bool flag = false;
  EXPECT_EQ(featureDictPutLine(flag, "Zoom", "100"), kCreate + "TRVNFeatures /Zoom 100 put\r\n");
  EXPECT_TRUE(flag);
  EXPECT_EQ(featureDictPutLine(flag, "Zoom", "100"), "TRVNFeatures /Zoom 100 put\r\n");
  // Once the flag is set, the creation line alone gives nothing.
  EXPECT_EQ(featureDictCreateLine(flag), "");
}

TEST(FeatureDictLines, UndefinesOnEmptyValueAlsoAsFirstLine) {
  bool flag = false;
  // An empty value writes undef instead of put, and it still counts as the block's first line, so
  // it carries the creation prefix.
  EXPECT_EQ(featureDictPutLine(flag, "HiResPageSizePpdPt", ""),
            kCreate + "TRVNFeatures /HiResPageSizePpdPt undef\r\n");
  EXPECT_EQ(featureDictPutLine(flag, "HiResPageSizePpdPt", ""),
            "TRVNFeatures /HiResPageSizePpdPt undef\r\n");
}

TEST(FeatureDictLines, LinesThatGiveNothingLeaveTheFlagClear) {
  bool flag = false;
  // An empty key, or a key or value whose first byte is NUL, gives no line and leaves the flag
  // clear. The next real line, here "Key", therefore still carries the creation prefix.
  EXPECT_EQ(featureDictPutLine(flag, "", "1"), "");
  EXPECT_EQ(featureDictPutLine(flag, std::string_view("\0K", 2), "1"), "");
  EXPECT_EQ(featureDictPutLine(flag, "Key", std::string_view("\0v", 2)), "");
  EXPECT_EQ(featureDictCallLine(flag, "", "1 2"), "");
  EXPECT_FALSE(flag);
  EXPECT_EQ(featureDictPutLine(flag, "Key", "1"), kCreate + "TRVNFeatures /Key 1 put\r\n");
}

TEST(FeatureDictLines, CallLinesAreGuardedByKnown) {
  bool flag = true;
  // Each call is guarded by "known", so a printer that lacks the procedure skips it. Arguments go
  // before "get exec" inside the guard.
  EXPECT_EQ(featureDictCallLine(flag, "Tarvo_NupP5", ""),
            "TRVNFeatures /Tarvo_NupP5 known { TRVNFeatures /Tarvo_NupP5 get exec } if\r\n");
  EXPECT_EQ(featureDictCallLine(flag, "Tarvo_P4", "1 2"),
            "TRVNFeatures /Tarvo_P4 known { 1 2 TRVNFeatures /Tarvo_P4 get exec } if\r\n");
  flag = false;
  EXPECT_EQ(featureDictCallLine(flag, "Tarvo_P6", ""),
            kCreate + "TRVNFeatures /Tarvo_P6 known { TRVNFeatures /Tarvo_P6 get exec } if\r\n");
}

TEST(FeatureDictLines, MultiLineValueIsInsertedUnchanged) {
  bool flag = true;
  // The value follows "/D " verbatim: its leading CRLF and inner lines are not trimmed or
  // reindented.
  EXPECT_EQ(featureDictPutLine(flag, "D", "\r\n<<\r\n/A 1\r\n>>"),
            "TRVNFeatures /D \r\n<<\r\n/A 1\r\n>> put\r\n");
}

}  // namespace
}  // namespace trovix
