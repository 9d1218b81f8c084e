/*
 * Starts a helper with posix_spawn, building file actions that put each mapped source on its
 * target, open /dev/null on unmapped standard descriptors and close every other descriptor.
 * FileActions and SourceCopies release what they hold on every exit, including a throw midway. The
 * sources are first copied above the highest target, and the dup2 actions read those copies.
 */
#include "platform/process_launcher.h"

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/platform_string.h"

namespace trovix::platform {

namespace {

// Owns the actions object, so it is destroyed even when a later setup step throws.
class FileActions {
 public:
  FileActions() {
    if (posix_spawn_file_actions_init(&actions_) != 0) throw PlatformException("posix_spawn setup failed");
  }
  ~FileActions() { posix_spawn_file_actions_destroy(&actions_); }
  FileActions(const FileActions&) = delete;
  FileActions& operator=(const FileActions&) = delete;

  void check(int result) {
    if (result != 0) throw PlatformException("posix_spawn setup failed");
  }
  posix_spawn_file_actions_t* get() { return &actions_; }

 private:
  posix_spawn_file_actions_t actions_{};
};

// Close-on-exec copies of the sources above every target, so that no dup2 of
// one mapping overwrites the source of another.
class SourceCopies {
 public:
  ~SourceCopies() {
    for (int fd : fds_) ::close(fd);
  }
  int add(int source, int above) {
    // F_DUPFD_CLOEXEC picks the lowest free descriptor at or above `above`, so a copy never equals
    // a target. For mappings 4 to 3 and 3 to 4, dup2 straight from the sources would overwrite 3
    // before it is read; with copies at 5 and up each dup2 reads an untouched copy. dup2 clears
    // close-on-exec on the target, so only the copies vanish at exec.
    const int copy = ::fcntl(source, F_DUPFD_CLOEXEC, above);
    if (copy < 0) throw PlatformException("a descriptor for the child cannot be prepared");
    fds_.push_back(copy);
    return copy;
  }

 private:
  std::vector<int> fds_;
};

}  // namespace

pid_t PosixProcessLauncher::spawn(const std::string& path, const std::vector<std::string>& envp,
                                  const std::vector<FdMapping>& fds) {
  // Starting at 2 keeps the copies above the standard descriptors even when every target is below
  // 3.
  int highestTarget = 2;
  for (const FdMapping& m : fds) {
    // Bad mappings are refused before any copy or action exists.
    if (m.target < 0 || m.source < 0) throw PlatformException("invalid descriptor mapping");
    highestTarget = std::max(highestTarget, m.target);
  }
  SourceCopies copies;
  FileActions actions;
  for (const FdMapping& m : fds) {
    actions.check(posix_spawn_file_actions_adddup2(actions.get(), copies.add(m.source, highestTarget + 1),
                                                   m.target));
  }
  auto mapped = [&fds](int target) {
    return std::any_of(fds.begin(), fds.end(), [target](const FdMapping& m) { return m.target == target; });
  };
  for (int fd = 0; fd <= 2; ++fd) {
    if (!mapped(fd)) {
      // An unmapped standard descriptor gets /dev/null, not whatever the parent had there.
      actions.check(posix_spawn_file_actions_addopen(actions.get(), fd, "/dev/null", O_RDWR, 0));
    }
  }
  for (int fd = 3; fd <= highestTarget; ++fd) {
    // Descriptors between 3 and the highest target that no mapping fills are closed one by one,
    // since closefrom starts above them.
    if (!mapped(fd)) actions.check(posix_spawn_file_actions_addclose(actions.get(), fd));
  }
  // Closes everything above the highest target in the child, the copies and any other inherited
  // descriptor included.
  actions.check(posix_spawn_file_actions_addclosefrom_np(actions.get(), highestTarget + 1));

  std::vector<char*> env;
  env.reserve(envp.size() + 1);
  // posix_spawn takes non-const pointers; the strings stay owned by envp, which outlives the call.
  for (const std::string& entry : envp) env.push_back(const_cast<char*>(entry.c_str()));
  env.push_back(nullptr);
  char* argv[] = {const_cast<char*>(path.c_str()), nullptr};

  pid_t pid = -1;
  const int result = ::posix_spawn(&pid, path.c_str(), actions.get(), nullptr, argv, env.data());
  if (result != 0) {
    // posix_spawn returns its error number instead of setting errno, so that result is what
    // strerror gets.
    throw PlatformException(std::string("the process cannot be started: ") + std::strerror(result));
  }
  return pid;
}

}  // namespace trovix::platform
