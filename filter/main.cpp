// jobfilter: the PostScript filter that the printing system runs once per job.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "filter/job_filter.h"

int main(int argc, char** argv) {
  // One output buffer the size of a pipe, so that lines cost no system call
  // and each write wakes the reader of the pipe once: smaller writes mean
  // more wake-ups, larger ones wait for the reader to make room.
  static char outputBuffer[1 << 16];
  std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
  return trovix::runJobFilter(argc, argv, std::getenv("PPD"), STDIN_FILENO, stdout);
}
