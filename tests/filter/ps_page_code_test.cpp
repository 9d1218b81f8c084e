#include "filter/ps_page_code.h"

#include <gtest/gtest.h>

#include "filter/ps_page_data.h"
#include "ps_test_support.h"

namespace trovix {
namespace {

using test::crlfLines;
using test::defaultRecord;

const std::string kCreate =
    "\r\nuserdict /TRVNFeatures known not { userdict /TRVNFeatures 100 dict put } if\r\n";
const std::string kTabHook =
    "\r\nuserdict /TarvoTABdict known { userdict /TarvoTABdict get /Tarvo_TP1 known { userdict "
    "/TarvoTABdict get /Tarvo_TP1 get exec } if } if\r\n";

std::string call(const char* key) {
  return std::string("TRVNFeatures /") + key + " known { TRVNFeatures /" + key +
         " get exec } if\r\n";
}

TEST(PageCode, PageBeginCarriesThePageDataBetweenTheCalls) {
  const PdCoreData record = defaultRecord();
  bool set = true;
  EXPECT_EQ(buildPageBeginCode(record), kTabHook + kCreate + call("Tarvo_P4") +
                                            call("Tarvo_P8_pagesave") +
                                            buildPageDataCode(set, record) + call("Tarvo_P8_MAC"));
  EXPECT_EQ(buildPageBeginCode(record), buildPageBeginCode(record));

  PdCoreData custom = record;
  custom.PageSize = 36;
  custom.CustomPageSizeWidth = 1000000;
  custom.CustomPageSizeHeight = 1000000;
  EXPECT_NE(
      buildPageBeginCode(custom).find(
          "TRVNFeatures /HiResPageSizePpdPt [283.4645669291338663 283.4645669291338663] put\r\n"),
      std::string::npos);
}

TEST(PageCode, PageEndAndTrailerExactText) {
  EXPECT_EQ(buildPageEndCode(),
            "\r\n" + kCreate + call("Tarvo_NupP3") + "%%TARVOPAGETRAILER%%\r\n");
  EXPECT_EQ(buildTrailerCode(), kTabHook + kCreate + call("Tarvo_P6"));
}

}  // namespace
}  // namespace trovix
