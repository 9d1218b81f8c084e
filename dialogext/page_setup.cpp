// The dialog's page setup as the record's merge takes it: the print
// settings' paper source, the page format's orientation, and its paper as
// one of the 36 page sizes (named in the PPD's language, sized from the
// paper table) or as a custom size.
#include <algorithm>
#include <cstring>
#include <optional>

#include "dialogext/languages.h"
#include "dialogext/paper_lookup.h"
#include "dialogext/settings_panel.h"
#include "dialogext/string_table.h"
#include "dialogext/text_forms.h"
#include "settings/descriptors.h"
#include "settings/paper.h"
#include "util/conversions.h"

namespace trovix {

namespace {

constexpr char kPaperInfoTicketKey[] = "com.apple.print.subTicket.paper_info_ticket";
constexpr char kCustomPaperKey[] = "com.apple.print.PaperInfo.PMCustomPaper";
constexpr std::uint32_t kMicrometreScale = 1000;
constexpr int kUnknownInputSlot = 13;

// Only a boolean true marks the paper as custom.
bool isCustomPaper(const platform::PageFormat& format) {
  // The data representation is taken as a value and searched in two levels: the paper-info
  // subticket first, then the custom-paper flag inside it, so a missing subticket and a missing
  // flag both give false.
  const platform::PropValue data = format.dataRepresentation();
  const platform::PropValue* ticket = data.find(kPaperInfoTicketKey);
  if (ticket == nullptr) return false;
  const platform::PropValue* flag = ticket->find(kCustomPaperKey);
  // A flag that is absent or not a boolean counts as false.
  return flag != nullptr && flag->asBool().value_or(false);
}

void setName(PdPlatformData& setup, const char* utf8) {
  // The copy is bounded by the byte size of the PageSizeName field.
  copyUtf8Bounded(setup.PageSizeName.data, utf8, sizeof setup.PageSizeName.data);
}

// The title of the PageSize choice whose PPD keyword is the paper's PPD
// name; when several are, the last.
std::optional<std::u32string> titleOfPpdPaperName(const platform::Paper& paper,
                                                  std::uint32_t language) {
  std::optional<std::u32string> title;
  if (!paper.ppdPaperName) return title;
  const std::string& name = paper.ppdPaperName->utf8();
  // The bound is the smaller of the descriptor's choice count and the page-size count, so each
  // code indexes a real choice and stays a page-size code.
  const std::uint32_t count = std::min<std::uint32_t>(PageSizeDescriptor.choiceCount, kPaperSizeCount);
  for (std::uint32_t code = 0; code < count; ++code) {
    const char* keyword = PageSizeDescriptor.choices[code].ppdChoice;
    // There is no break: a later choice with the same keyword overwrites the title, so the last
    // match is the one returned.
    if (keyword != nullptr && name == keyword) {
      title = localizedString(language, PageSizeDescriptor.choices[code].labelId);
    }
  }
  return title;
}

}  // namespace

int com_tarvo_zelq_rax4410_666_settings_panel::getInputSlot() const {
  platform::PrintSettings* settings = printSettings();
  // No print settings, or an InputSlot value that is not text, gives 0 rather than the
  // unknown-slot code.
  if (settings == nullptr) return 0;
  const platform::PropValue value = settings->get("InputSlot");
  const std::string* text = value.asText();
  if (text == nullptr) return 0;
  // The scan is bounded by both the descriptor's count and kMaxChoices, so the returned index is
  // always below both.
  const std::uint32_t count = std::min(InputSlotDescriptor.choiceCount, kMaxChoices);
  for (std::uint32_t i = 0; i < count; ++i) {
    const char* keyword = InputSlotDescriptor.choices[i].ppdChoice;
    if (keyword != nullptr && *text == keyword) return static_cast<int>(i);
  }
  // The settings name a slot, but no choice keyword equals it.
  return kUnknownInputSlot;
}

int com_tarvo_zelq_rax4410_666_settings_panel::getOrientation() const {
  const platform::PageFormat* format =
      pdePluginCallbackObject != nullptr ? pdePluginCallbackObject->pageFormat() : nullptr;
  // A missing callback, page format or orientation is taken as 1, which gives 0 below.
  const std::int32_t orientation = format != nullptr ? format->orientation().value_or(1) : 1;
  // Only orientation values 2 and 4 give 1; every other value gives 0.
  return orientation == 2 || orientation == 4 ? 1 : 0;
}

void com_tarvo_zelq_rax4410_666_settings_panel::getPlatformData(PdPlatformData* setup) const {
  if (setup == nullptr) return;
  setup->InputSlot = static_cast<std::uint8_t>(getInputSlot());
  setup->Orientation = static_cast<std::uint8_t>(getOrientation());

  const platform::PageFormat* format =
      pdePluginCallbackObject != nullptr ? pdePluginCallbackObject->pageFormat() : nullptr;
  const std::optional<platform::Paper> paper =
      format != nullptr ? format->paper() : std::optional<platform::Paper>();
  const double widthPt = paper ? paper->widthPt : 0.0;
  const double heightPt = paper ? paper->heightPt : 0.0;

  const std::uint32_t language = languageIndexForPpd(ppd);
  // Starts as the custom code; the custom-paper branch keeps it, and the lookup branch may also
  // leave it there.
  std::uint32_t code = kCustomSizeCode;
  if (!paper) {
    // Without a paper the page setup is the region's default paper.
    code = defaultPaperSize();
    setName(*setup, pageSizeTitle(code, language).c_str());
  } else if (isCustomPaper(*format)) {
    // A custom paper keeps its own name, or an empty name when the paper has none.
    setName(*setup, paper->name ? paper->name->utf8().c_str() : "");
  } else {
    // The title that the PPD gives to the paper's PPD name breaks ties among page sizes whose
    // dimensions match equally well.
    const std::optional<std::u32string> title = titleOfPpdPaperName(*paper, language);
    code = paperCodeByDimensions(title ? title->c_str() : nullptr, widthPt, heightPt);
    // When nothing matches, the code stays custom and PageSizeName is left as the fresh page setup
    // holds it.
    if (code != kCustomSizeCode) setName(*setup, pageSizeTitle(code, language).c_str());
  }
  setup->PageSize = static_cast<std::uint8_t>(code);

  const std::uint32_t widthScale = CustomPageSizeWidthDescriptor.storageScale;
  const std::uint32_t heightScale = CustomPageSizeHeightDescriptor.storageScale;
  // Table dimensions are read once in the finer of the two storage scales, then rescaled
  // separately to each field's own scale.
  const std::uint32_t tableScale = std::max(widthScale, heightScale);
  const PaperDimensions table = paperDimensionsFor(code, tableScale, 0);
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  // When the table gives no dimensions for the code, the dialog's paper in points is used instead.
  // For example, 595 pt becomes 595 × 25400 / 72 ≈ 209902.8, rounded to 209903 µm, and is then
  // rescaled from steps of 1/1000 mm. With no paper at all, both sides come out as 0.
  if (table.isEmpty()) {
    width = rescaleSaturating(pointsToMicrometres(widthPt), kMicrometreScale, widthScale);
    height = rescaleSaturating(pointsToMicrometres(heightPt), kMicrometreScale, heightScale);
  } else {
    width = rescaleSaturating(table.width, tableScale, widthScale);
    height = rescaleSaturating(table.height, tableScale, heightScale);
  }
  setup->CustomPageSizeWidth = width;
  setup->CustomPageSizeHeight = height;
}

std::vector<std::uint8_t> com_tarvo_zelq_rax4410_666_settings_panel::getPlatformData() const {
  PdPlatformData setup;
  getPlatformData(&setup);
  // The page setup record is copied out byte for byte, kPlatformDataSize bytes in all.
  return std::vector<std::uint8_t>(setup.bytes(), setup.bytes() + kPlatformDataSize);
}

}  // namespace trovix
