// A settings panel driven through the platform fakes: our PPDs opened by
// libcups (from tests/data, or from its text with one line replaced), a
// fake bundle and services, and the dialog's in-memory print settings and
// page format.
#pragma once

#include <memory>
#include <string>

#include "dialogext/settings_panel.h"
#include "tests/platform_fakes/fakes.h"

namespace trovix::testing {

// The text of a PPD of tests/data.
std::string ppdText(const char* name = "trovix4410.ppd");
// The text with its line `from` replaced by `to` (the test fails when the
// line is missing).
std::string replaceLine(std::string text, const std::string& from, const std::string& to);
// Opens a PPD from its text (through a temporary file); null when libcups
// refuses it.
ppd_file_s* openPpdText(const std::string& text);

struct PanelHarness {
  explicit PanelHarness(const char* ppdName = "trovix4410.ppd");

  // Makes the panel through the principal class; false when none was made.
  bool create();

  platform::fakes::FakeServices fakes;
  platform::Services services = fakes.services();
  platform::fakes::FakeBundle bundle;
  platform::fakes::FakePdeCallback callback;
  std::unique_ptr<com_tarvo_zelq_rax4410_666_settings_panel> panel;
};

// A page format paper of the given size.
platform::Paper paper(const char* name, const char* ppdName, double widthPt, double heightPt);
// Marks the page format's paper as custom (or not) in its data form.
void setCustomFlag(platform::MemoryPageFormat& format, platform::PropValue flag);

}  // namespace trovix::testing
