// Starting a helper process with an exact environment and chosen
// descriptors, and the pipes that connect it.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "platform/pipe_end.h"

namespace trovix::platform {

// The child gets `source` as its descriptor `target`.
struct FdMapping {
  int source;
  int target;
};

class ProcessLauncher {
 public:
  virtual ~ProcessLauncher() = default;
  // Starts the executable at `path` (no arguments beyond its name) with
  // exactly `envp` as its environment, in that order. The mapped descriptors
  // are its only open ones, besides 0 to 2, which are /dev/null unless
  // mapped. Returns the child's pid; raises PlatformException when it cannot
  // be started, and then no child is left behind.
  virtual pid_t spawn(const std::string& path, const std::vector<std::string>& envp,
                      const std::vector<FdMapping>& fds) = 0;
  // A new pipe (see makePipe); raises PlatformException when none can be made.
  virtual PipePair makePipe() = 0;
};

// posix_spawn, closing everything else with closefrom.
class PosixProcessLauncher : public ProcessLauncher {
 public:
  pid_t spawn(const std::string& path, const std::vector<std::string>& envp,
              const std::vector<FdMapping>& fds) override;
  PipePair makePipe() override { return platform::makePipe(); }
};

}  // namespace trovix::platform
