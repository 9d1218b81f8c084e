/*
 * Tests the per-page and trailer blocks. Page begin runs the tab hook, creates the dictionary, and
 * calls Tarvo_P4 and Tarvo_P8_pagesave. It then writes the page data and ends with Tarvo_P8_MAC.
 * Page end and trailer are fixed text.
 */
#include "filter/ps_page_code.h"

#include <gtest/gtest.h>

#include "filter/ps_page_data.h"
#include "ps_test_support.h"

namespace trovix {
namespace {

using test::callLine;
using test::crlfLines;
using test::defaultRecord;
using test::kCreate;
using test::kTabHook;

TEST(PageCode, PageBeginCarriesThePageDataBetweenTheCalls) {
  const PdCoreData record = defaultRecord();
  bool set = true;
  // The page data is built with the flag already true because kCreate comes earlier in the block,
  // so no second creation line appears.
  EXPECT_EQ(buildPageBeginCode(record),
            kTabHook + kCreate + callLine("Tarvo_P4") + callLine("Tarvo_P8_pagesave") +
                buildPageDataCode(set, record) + callLine("Tarvo_P8_MAC"));
  EXPECT_EQ(buildPageBeginCode(record), buildPageBeginCode(record));

  PdCoreData custom = record;
  custom.PageSize = 36;
  custom.CustomPageSizeWidth = 1000000;
  custom.CustomPageSizeHeight = 1000000;
  // A width of 1000000 becomes 100000 micrometres, which is 100 mm, and 100 / 25.4 × 72 gives
  // 283.4645669291338663 points.
  EXPECT_NE(
      buildPageBeginCode(custom).find(
          "TRVNFeatures /HiResPageSizePpdPt [283.4645669291338663 283.4645669291338663] put\r\n"),
      std::string::npos);
}

TEST(PageCode, PageEndAndTrailerExactText) {
  // Page end starts with a bare CRLF and ends with the page trailer marker comment.
  EXPECT_EQ(buildPageEndCode(),
            "\r\n" + kCreate + callLine("Tarvo_NupP3") + "%%TARVOPAGETRAILER%%\r\n");
  EXPECT_EQ(buildTrailerCode(), kTabHook + kCreate + callLine("Tarvo_P6"));
}

}  // namespace
}  // namespace trovix
