// The main road of jobfilter: argument checks, preparation of the settings
// from the job options, the PJL wrapper and the copy of the job.
#pragma once

#include <cstdio>

namespace trovix {

inline constexpr const char* kJobFilterVersion = "R5.0.666";

// Runs one job as the printing system starts the filter: `argv` holds the
// program name, job id, user, title, copies, options and optionally the job
// file; without the file the job is read from `stdinFd`. `ppdPath` is the
// "PPD" environment value (null when unset). Writes only to `out`. Returns
// the exit status: 0 after the job was copied, 2 otherwise (also when reading
// the job or writing the output failed; the wrapper tail is still written).
// Every failure leaves one "ERROR: " line saying why on `diagnostics` (none
// when it is null).
[[nodiscard]] int runJobFilter(int argc, const char* const* argv, const char* ppdPath, int stdinFd,
                               std::FILE* out, std::FILE* diagnostics = nullptr);

}  // namespace trovix
