// jobfilter: the PostScript filter that the printing system runs once per job.
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

#include "filter/job_filter.h"

int main(int argc, char** argv) {
  // One large buffer for the whole output: no system call per line.
  static char outputBuffer[1 << 20];
  std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);
  return trovix::runJobFilter(argc, argv, std::getenv("PPD"), STDIN_FILENO, stdout);
}
