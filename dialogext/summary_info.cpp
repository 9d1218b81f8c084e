#include "dialogext/settings_panel.h"
#include "dialogext/summary_items.h"
#include "settings/fonts.h"

namespace trovix {

std::unique_ptr<com_tarvo_zelq_rax4410_666_summaryDict>
com_tarvo_zelq_rax4410_666_settings_panel::summaryInfo() {
  // Nothing the platform or the allocator raises may reach the dialog.
  try {
    PdCoreData record;
    record = coreData;
    saveCoreData(record, true);
    // The user interface's language, not the PPD's.
    const std::uint32_t language = preferredLanguageCode();
    SummaryItemList items;
    buildSummaryItems(record, items, language);

    const platform::PageFormat* format =
        pdePluginCallbackObject != nullptr ? pdePluginCallbackObject->pageFormat() : nullptr;
    const std::optional<platform::Paper> paper =
        format != nullptr ? format->paper() : std::optional<platform::Paper>();
    const platform::PlatformString* paperName = paper && paper->name ? &*paper->name : nullptr;
    return assembleSummary(record, items, language, paperName);
  } catch (...) {
    return nullptr;
  }
}

}  // namespace trovix
