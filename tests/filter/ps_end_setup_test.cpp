/*
 * Tests buildEndSetupCode. Without tab sheets it creates the feature dictionary, stores one marker
 * value and calls Tarvo_NupP0. With tab sheets it appends buildTabDictionaryCode's output,
 * unchanged, after that same text.
 */
#include "filter/ps_end_setup.h"

#include <gtest/gtest.h>

#include "filter/ps_tab_dict.h"
#include "ps_test_support.h"

namespace trovix {
namespace {

using test::callLine;
using test::crlfLines;
using test::defaultRecord;
using test::kCreate;

TEST(EndSetupCode, MarkerAndNupCallWithoutTabSheets) {
  const PdCoreData record = defaultRecord();
  const std::string expected =
      kCreate +
      crlfLines({"TRVNFeatures /Tarvo_V11 <2525544152564F50414745545241494C45522525> put"}) +
      callLine("Tarvo_NupP0");
  EXPECT_EQ(buildEndSetupCode(record, 0), expected);
  // A second call gives the same text, so the builder carries no state between calls.
  EXPECT_EQ(buildEndSetupCode(record, 0), expected);
}

TEST(EndSetupCode, EndsWithTheTabDictionaryWhenTheJobHasTabSheets) {
  PdCoreData record = defaultRecord();
  record.Collate = 0;
  record.Fold = 0;
  test::setPageExceptions(record, {{5, 0, {{3, 3}}, 0, 0, 1, "Intro"}});
  const std::string tabs = buildTabDictionaryCode(record, 0);
  ASSERT_FALSE(tabs.empty());
  const std::string block = buildEndSetupCode(record, 0);
  // The extra length equals the tab code's length exactly, so tab sheets add only the tab
  // dictionary and change nothing before it.
  EXPECT_EQ(block.size() - tabs.size(), buildEndSetupCode(defaultRecord(), 0).size());
  EXPECT_EQ(block.substr(block.size() - tabs.size()), tabs);
}

}  // namespace
}  // namespace trovix
