#include "filter/job_filter.h"

#include <cerrno>
#include <memory>
#include <string>

#include "engine/platform_merge.h"
#include "filter/copy_loop.h"
#include "filter/diagnostics.h"
#include "filter/job_options.h"
#include "filter/line_reader.h"
#include "filter/ppd_adapter.h"
#include "filter/ps_end_setup.h"
#include "filter/ps_page_code.h"
#include "filter/ps_setup.h"
#include "jobticket/job_ticket.h"
#include "layoutdesc/layout_description.h"
#include "ppdexport/ppd_export.h"
#include "settings/settings_comments.h"

namespace trovix {

namespace {

constexpr int kExitCopied = 0;
constexpr int kExitFailed = 2;

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};

// The generated texts of the copy loop, each built from the record when the
// loop first needs it.
InsertedBlocks insertedBlocksFor(const PdCoreData& record) {
  InsertedBlocks blocks;
  blocks.settingsComments = [&record] {
    return buildJobSettingsComment(record, buildJobSettingsDescription());
  };
  // The filter has no page exceptions of its own to apply: mode 0.
  blocks.setupCode = [&record] { return buildSetupCode(record, 0); };
  blocks.endSetupCode = [&record] { return buildEndSetupCode(record, 0); };
  blocks.pageBeginCode = [&record] { return buildPageBeginCode(record); };
  blocks.pageEndCode = [] { return buildPageEndCode(); };
  blocks.trailerCode = [] { return buildTrailerCode(); };
  return blocks;
}

}  // namespace

int runJobFilter(int argc, const char* const* argv, const char* ppdPath, int stdinFd,
                 std::FILE* out, std::FILE* diagnostics) {
  constexpr const char* kUsage = "Usage: jobfilter job-id user title copies options [file]";
  if (argc == 1) {
    std::fputs(kJobFilterVersion, out);
    std::fputc('\n', out);
    reportError(diagnostics, kUsage);
    return kExitFailed;
  }
  if (argc != 6 && argc != 7) {
    reportError(diagnostics, kUsage);
    return kExitFailed;
  }

  const CupsOptionList options(argv[5]);
  if (options.size() == 0) {
    reportError(diagnostics, "No job options were given");
    return kExitFailed;
  }

  std::unique_ptr<std::FILE, FileCloser> jobFile;
  int inputFd = stdinFd;
  if (argc == 7) {
    jobFile.reset(std::fopen(argv[6], "rb"));
    if (!jobFile) {
      const int error = errno;
      reportError(diagnostics, "Unable to open the job file \"" + escapeForLog(argv[6]) + "\"", error);
      return kExitFailed;
    }
    inputFd = fileno(jobFile.get());
  }

  const JobOptionScan scan = scanJobOptions(jobOptionsOf(options), argv[2] ? argv[2] : "");
  auto record = std::make_unique<PdCoreData>();
  decodeSettingsRecord(scan.settingsOptions, *record);

  PdPlatformData pageSetup = pageSetupFromRecord(*record, scan.orientation);
  (void)applyMediaOption(scan.media, pageSetup);
  ChangedFieldList changed;
  // The PPD serves only the codes of changed features, so a job without any
  // is copied without parsing it (a large part of a short job's run time);
  // it is not open yet when the hook runs.
  PpdDocument ppd;
  (void)applyPpdOptionsHook(*record, nullptr, &changed);
  // Flag 0: the filter leaves the paper source to the rules.
  applyPlatformData(*record, pageSetup, nullptr, 0, &changed);
  PpdOptionPairs pairs;
  collectPpdOverrides(*record, pairs, &changed);
  if (!pairs.empty() && ppd.open(ppdPath)) ppd.markDefaultsAndOptions(options);

  const std::string ticket = buildJobTicket(*record, scan.jobName.c_str(), scan.jobOwner.c_str(),
                                            nullptr, 1, 0);
  if (!ticket.empty()) {
    std::fputs("\x1b%-12345X@PJL\n", out);
    std::fwrite(ticket.data(), 1, ticket.size(), out);
    std::fputs("@PJL ENTER LANGUAGE = POSTSCRIPT\n", out);
  }

  LineReader reader(inputFd, out);
  const InsertedBlocks blocks = insertedBlocksFor(*record);
  copyJob(reader, out, blocks, pairs, ppd.isOpen() ? &ppd : nullptr);

  if (!ticket.empty()) std::fputs("\n\x1b%-12345X", out);
  const bool flushed = std::fflush(out) == 0;
  const int writeError = flushed ? 0 : errno;
  const bool written = flushed && !std::ferror(out);
  // One line, for the first thing that went wrong.
  if (reader.failed()) {
    reportError(diagnostics, "Unable to read the job", reader.error());
  } else if (!written) {
    reportError(diagnostics, "Unable to write the output", writeError);
  }
  return reader.failed() || !written ? kExitFailed : kExitCopied;
}

}  // namespace trovix
