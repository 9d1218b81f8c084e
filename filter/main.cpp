// jobfilter: the PostScript filter that the printing system runs once per job.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "filter/job_filter.h"

int main(int argc, char** argv) {
  // An output buffer of hundreds of lines, so that lines cost no system call.
  // Not larger: the read chunk and this buffer stay in the processor's cache,
  // and the reader of the pipe gets data sooner (scripts/bench measured 16 KiB
  // clearly ahead of 64 KiB and above).
  static char outputBuffer[1 << 14];
  std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
  return trovix::runJobFilter(argc, argv, std::getenv("PPD"), STDIN_FILENO, stdout);
}
