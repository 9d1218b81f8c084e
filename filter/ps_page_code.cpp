/*
 * Assembles the page-begin, page-end and trailer blocks from guarded procedure calls; each block
 * has its own creation flag, so each carries the dictionary creation line in front of its first
 * dictionary line.
 */
#include "filter/ps_page_code.h"

#include <string_view>

#include "filter/ps_feature_dict.h"
#include "filter/ps_page_data.h"
#include "util/shared_texts.h"

namespace trovix {

std::string buildPageBeginCode(const PdCoreData& record) {
  bool created = false;
  std::string block = tabHookLine;
  block += featureDictCallLine(created, "Tarvo_P4", "");
  block += featureDictCallLine(created, "Tarvo_P8_pagesave", "");
  // The page data shares this block's flag, so it adds no second creation line.
  block += buildPageDataCode(created, record);
  block += featureDictCallLine(created, "Tarvo_P8_MAC", "");
  return block;
}

std::string buildPageEndCode() {
  bool created = false;
  std::string block = "\r\n";
  block += featureDictCallLine(created, "Tarvo_NupP3", "");
  block += std::string_view(pageTrailerMarker);
  block += "\r\n";
  return block;
}

std::string buildTrailerCode() {
  bool created = false;
  std::string block = tabHookLine;
  block += featureDictCallLine(created, "Tarvo_P6", "");
  return block;
}

}  // namespace trovix
