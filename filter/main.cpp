// jobfilter: the PostScript filter that the printing system runs once per job.
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "filter/job_filter.h"

int main(int argc, char** argv) {
  // One output buffer the size of a default pipe, so that lines cost no
  // system call and wake the reader of the pipe seldom.
  static char outputBuffer[1 << 16];
  std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
#if defined(F_GETPIPE_SZ) && defined(F_SETPIPE_SZ)
  // When the output is a pipe, room for a few writes, so that the filter
  // seldom waits for the reader to empty it (on a busy machine such waits
  // made it half as fast). Where the size cannot be changed (not a pipe, a
  // per-user limit) it stays as it is.
  constexpr int kPipeRoom = 4 * static_cast<int>(sizeof outputBuffer);
  const int pipeSize = fcntl(STDOUT_FILENO, F_GETPIPE_SZ);
  if (pipeSize > 0 && pipeSize < kPipeRoom) (void)fcntl(STDOUT_FILENO, F_SETPIPE_SZ, kPipeRoom);
#endif
  return trovix::runJobFilter(argc, argv, std::getenv("PPD"), STDIN_FILENO, stdout,
                              stderr);
}
