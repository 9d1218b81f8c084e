/*
 * Builds the end-setup block: the marker stored as a hex string under Tarvo_V11, a guarded
 * Tarvo_NupP0 call and the tab dictionary code, with one creation flag so the dictionary line
 * appears once, before the put line.
 */
#include "filter/ps_end_setup.h"

#include <string_view>

#include "filter/ps_feature_dict.h"
#include "filter/ps_tab_dict.h"
#include "util/shared_texts.h"

namespace trovix {

namespace {

// The marker as a PostScript hex string, built once.
const std::string& markerHexString() {
  static const std::string text = psHexString(pageTrailerMarker);
  return text;
}

}  // namespace

std::string buildEndSetupCode(const PdCoreData& record, std::uint32_t pageExceptionMode) {
  bool created = false;
  std::string block = featureDictPutLine(created, "Tarvo_V11", markerHexString());
  block += featureDictCallLine(created, "Tarvo_NupP0", "");
  block += buildTabDictionaryCode(record, pageExceptionMode);
  return block;
}

}  // namespace trovix
