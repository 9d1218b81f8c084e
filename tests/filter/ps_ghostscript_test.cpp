// The generated blocks must stay valid PostScript on a printer that does not
// define the driver's procedures, and must run those procedures where it
// does. Each record below switches some branches of the blocks; the blocks are
// placed in a small two-page job as the copy loop places them and run through
// Ghostscript. Skipped when Ghostscript is not installed.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "filter/ps_end_setup.h"
#include "filter/ps_page_code.h"
#include "filter/ps_page_segments.h"
#include "filter/ps_setup.h"
#include "ps_test_support.h"

namespace trovix {
namespace {

using test::defaultRecord;
using test::ExceptionEntry;
using test::setPageExceptions;

bool haveGhostscript() { return std::system("command -v gs >/dev/null 2>&1") == 0; }

struct GsRun {
  int status = -1;
  std::string output;
};

GsRun runGhostscript(const std::string& program) {
  char path[] = "/tmp/trovix-ps-gs.XXXXXX";
  const int fd = mkstemp(path);
  if (fd < 0) return {};
  close(fd);
  std::ofstream(path, std::ios::binary) << program;
  GsRun run;
  const std::string command =
      std::string("gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=nullpage '") + path + "' 2>&1";
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) run.output.append(buffer, n);
    const int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  unlink(path);
  return run;
}

// Procedures a printer might define: each counts its calls.
const char* const kPrinterProcedures =
    "/calls 0 def\n"
    "userdict /TRVNFeatures 100 dict put\n"
    "[ /Tarvo_NupP0 /Tarvo_NupP3 /Tarvo_NupP5 /Tarvo_P4 /Tarvo_P6 /Tarvo_P8_pagesave "
    "/Tarvo_P8_MAC ] { TRVNFeatures exch { /calls calls 1 add store } put } forall\n"
    "userdict /TarvoTABdict 100 dict put\n"
    "TarvoTABdict /Tarvo_TP1 { /calls calls 1 add store } put\n";

// A two-page job with the blocks where the copy loop writes them (each block
// followed by a line feed), then `check`, which must leave true, and the
// depths of the operand and dictionary stacks, which the job must not change.
std::string job(const PdCoreData& record, bool printerProcedures, const std::string& check) {
  std::string ps = "%!PS-Adobe-3.0\n%%EndComments\n";
  if (printerProcedures) ps += kPrinterProcedures;
  ps += "/depths { count countdictstack } def\n/before [ depths ] def\n";
  ps += "%%BeginSetup\n" + buildSetupCode(record, 0) + "\n";
  ps += buildEndSetupCode(record, 0) + "\n%%EndSetup\n";
  for (int page = 1; page <= 2; ++page) {
    ps += "%%Page: " + std::to_string(page) + " " + std::to_string(page) + "\n";
    ps += buildPageBeginCode(record) + "\n";
    ps += "newpath 72 72 moveto 144 144 lineto stroke showpage\n";
    ps += buildPageEndCode() + "\n";
  }
  ps += "%%Trailer\n" + buildTrailerCode() + "\n";
  ps += "/after [ depths ] def\n";
  ps += "(CHECK ) print " + check + " ==\n";
  ps +=
      "(DEPTHS ) print before aload pop after aload pop 3 -1 roll eq 3 1 roll eq and "
      "{ (same) } { (changed) } ifelse =\n";
  if (printerProcedures) ps += "(CALLS ) print calls ==\n";
  ps += "%%EOF\n";
  return ps;
}

struct Case {
  const char* name;
  PdCoreData record;
  std::string check;
  int calls;  // runs of the printer's procedures, when it defines them
};

std::vector<Case> cases() {
  std::vector<Case> out;
  const PdCoreData base = defaultRecord();
  out.push_back({"default record", base,
                 "TRVNFeatures /TrayConfiguration get /RollFeeder get /TRVNMediaPrepunched get "
                 "length 0 eq TRVNFeatures /HiResPageSizePpdPt known not and",
                 16});

  PdCoreData custom = base;
  custom.PageSize = 36;
  custom.CustomPageSizeWidth = 1000000;
  custom.CustomPageSizeHeight = 4294967295u;
  custom.Orientation = 1;
  custom.NUpCount = 12;
  custom.BookletBlankInsertion = 1;
  custom.PerfectBindMode = 3;
  custom.ImageShiftType = 2;
  custom.TargetPaperSize = 37;
  custom.CustomTargetPaperSizeWidth = 2000000;
  custom.CustomTargetPaperSizeHeight = 1000500;
  custom.Gutter = -25005;
  custom.Creep = 50000;
  custom.Screening = 2;
  custom.MediaTypeTray2 = 200;
  out.push_back({"custom sizes and switched keys", custom,
                 "TRVNFeatures /HiResPageSizePpdPt get aload pop 1217000 gt exch 283.46 gt and "
                 "TRVNFeatures /TPCS get 0 get 1001 eq and "
                 "TRVNFeatures /Creep get -5000 eq and TRVNFeatures /Gutter get -2501 eq and "
                 "TRVNFeatures /TRVNPdNup get /16r eq and",
                 16});

  PdCoreData segments = base;
  segments.Layout = 7;
  segments.Duplex = 0;
  segments.Collate = 0;
  segments.Fold = 0;
  segments.ChapterMode = 1;
  segments.ChapterPages.data[0] = 0x80;
  segments.ChapterPages.data[1] = 0x05;
  segments.ChapterPages.data[3] = 0x07;
  setPageExceptions(segments, {{4, 0, {{1, 20}}}, {2, 0, {{4, 6}}}, {3, 2, {{9990, 9999}}}});
  const std::size_t segmentCount = buildPpsSegments(segments, 0).size();
  out.push_back({"page segment array", segments,
                 "TRVNFeatures /PPSArray get dup length " + std::to_string(segmentCount) +
                     " eq exch 0 get aload pop 1 eq exch 1 eq and and",
                 16});

  PdCoreData tabs = base;
  tabs.Collate = 0;
  tabs.Fold = 0;
  tabs.Layout = 0;
  tabs.NUpCount = 0;
  tabs.TabImageShift = 0;
  tabs.Tab1PageSize = 9;  // outside the choices: the empty name
  tabs.Tab1FontName.assign("(no such font) show");
  tabs.Tab1FontBold = 1;
  tabs.Tab2FontName.assign("Ryumin-Light");
  tabs.Tab2TextPosition = -15;
  tabs.Tab2Orientation = 3;
  setPageExceptions(tabs, {{5, 0, {{3, 3}}, 0, 0, 1, "Intro"},
                           {5, 0, {{5, 5}}, 1, 0, 0, ") show (\\\r\n\xC3\xA9"},
                           {5, 0, {{9, 9}}, 0, 0, 0, ""}});
  out.push_back({"tab dictionary", tabs,
                 "TarvoTABdict /TABtexts get dup length 3 eq exch 0 get 0 get (Intro) eq and "
                 "TarvoTABdict /TABsets_fontname get 0 get length 0 eq and "
                 "TarvoTABdict /TABsets_pagesize get 0 get length 0 eq and "
                 "TarvoTABdict /TABpagenumbers get 2 get 9 eq and",
                 16});

  PdCoreData shifted = tabs;
  shifted.TabImageShift = 1;
  out.push_back({"tab image shift", shifted, "userdict /TarvoTABdict known not", 16});
  return out;
}

TEST(BlocksInGhostscript, ValidWithoutThePrinterProceduresAndRunThemWhereDefined) {
  if (!haveGhostscript()) GTEST_SKIP() << "Ghostscript is not installed";
  for (const Case& c : cases()) {
    for (const bool procedures : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (procedures ? ", printer procedures" : ""));
      std::string check = c.check;
      // A printer with the procedures keeps its own tab dictionary.
      if (procedures && std::string(c.name) == "tab image shift") {
        check = "TarvoTABdict /TABtexts known not";
      }
      const GsRun run = runGhostscript(job(c.record, procedures, check));
      EXPECT_EQ(run.status, 0) << run.output;
      EXPECT_NE(run.output.find("CHECK true\n"), std::string::npos) << run.output;
      EXPECT_NE(run.output.find("DEPTHS same\n"), std::string::npos) << run.output;
      if (procedures) {
        EXPECT_NE(run.output.find("CALLS " + std::to_string(c.calls) + "\n"), std::string::npos)
            << run.output;
      }
    }
  }
}

}  // namespace
}  // namespace trovix
