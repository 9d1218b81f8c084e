/*
 * Builds the pieces the panel tests share: PPD text read from the test data directory and edited
 * line by line, PPDs parsed from such text, and page format papers and custom flags in the shape
 * the panel reads. create runs the principal as a host would and keeps the single panel it
 * returns.
 */
#include "tests/dialogext/panel_harness.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>

namespace trovix::testing {

std::string ppdText(const char* name) {
  std::ifstream in(std::string(TROVIX_TEST_DATA_DIR) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string replaceLine(std::string text, const std::string& from, const std::string& to) {
  // Searching for from plus a newline needs the line to end there; only the first match is
  // replaced, and its newline is kept.
  const std::size_t at = text.find(from + "\n");
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

ppd_file_s* openPpdText(const std::string& text) {
  // libcups reads PPDs through file descriptors only.
  char path[] = "/tmp/trovix-ppd-XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return nullptr;
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  ppd_file_t* ppd = written ? ppdOpenFile(path) : nullptr;
  // The temporary file is removed whether or not parsing succeeded.
  unlink(path);
  return ppd;
}

PanelHarness::PanelHarness(const char* ppdName) : callback(ppdName) {}

bool PanelHarness::create() {
  com_tarvo_zelq_rax4410_666_pde principal(services);
  // The principal is a local, so only the panel outlives this call, and anything other than
  // exactly one panel counts as failure.
  principal.initWithBundle(&bundle);
  auto panels = principal.PDEPanelsForType(kPrinterPanelType, &callback);
  if (panels.size() != 1) return false;
  panel = std::move(panels.front());
  return true;
}

platform::Paper paper(const char* name, const char* ppdName, double widthPt, double heightPt) {
  platform::Paper p;
  if (name != nullptr) p.name = platform::PlatformString::fromUtf8(name);
  if (ppdName != nullptr) p.ppdPaperName = platform::PlatformString::fromUtf8(ppdName);
  p.widthPt = widthPt;
  p.heightPt = heightPt;
  return p;
}

void setCustomFlag(platform::MemoryPageFormat& format, platform::PropValue flag) {
  platform::PropValue ticket = platform::PropValue::dictionary();
  ticket.set("com.apple.print.PaperInfo.PMCustomPaper", std::move(flag));
  // The page format's whole data is replaced, leaving only the paper-info sub-ticket with the
  // custom key.
  format.data = platform::PropValue::dictionary();
  format.data.set("com.apple.print.subTicket.paper_info_ticket", std::move(ticket));
}

}  // namespace trovix::testing

#pragma GCC diagnostic pop
