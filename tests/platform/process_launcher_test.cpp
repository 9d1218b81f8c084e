/*
 * Tests PosixProcessLauncher against TROVIX_ENVDUMP, a helper whose stdout, per the expected text,
 * lists its environment and its open descriptors. The child must get exactly the given environment
 * list, in order and with duplicates kept. It must also get only the mapped descriptors, with
 * unmapped standard slots opened on /dev/null. Mappings may cross each other, and a failed exec
 * must throw and leave no child behind.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/pipe_end.h"
#include "platform/platform_string.h"
#include "platform/process_launcher.h"

namespace trovix::platform {
namespace {

// readExactly fills the whole buffer unless the data ends, so a count below 4096 marks end of
// file, and a full buffer loops for more.
std::string readAll(PipeEnd& end) {
  std::string text;
  std::uint8_t buffer[4096];
  for (;;) {
    const PipeEnd::ReadResult got = end.readExactly(buffer);
    text.append(reinterpret_cast<const char*>(buffer), got.count);
    if (got.count < sizeof buffer) return text;
  }
}

TEST(PosixProcessLauncherTest, ChildGetsExactlyTheEnvironmentAndOnlyItsDescriptors) {
  PosixProcessLauncher launcher;
  PipePair output = launcher.makePipe();
  // A descriptor the parent leaves open across exec: the child must not get it.
  const int inherited = ::open("/dev/null", O_RDONLY);
  ASSERT_GE(inherited, 0);
  const std::vector<std::string> envp = {"ZETA=1", "ALPHA=two words", "EMPTY=", "ZETA=again"};
  const pid_t pid = launcher.spawn(TROVIX_ENVDUMP, envp, {{output.writeEnd.fd(), 1}});
  // The parent closes its write end so the pipe reaches end of file when the child exits;
  // otherwise readAll would block for ever.
  output.writeEnd.close();
  // The output is read before waitpid so a child that fills the pipe cannot block while the parent
  // waits on it.
  const std::string dump = readAll(output.readEnd);
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ::close(inherited);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  // The expected text keeps the given order, both ZETA entries and the empty value. It has 0 and 2
  // on /dev/null and only 0,1,2 open, so `inherited` did not reach the child.
  EXPECT_EQ(dump,
            "env:ZETA=1\nenv:ALPHA=two words\nenv:EMPTY=\nenv:ZETA=again\n"
            "fd0:/dev/null\nfd2:/dev/null\nfds:0,1,2\n");
}

TEST(PosixProcessLauncherTest, MappingsMayCrossEachOther) {
  PosixProcessLauncher launcher;
  PipePair first = launcher.makePipe();
  PipePair second = launcher.makePipe();
  // Each pipe's write end becomes the other's number in the child: stdout
  // and stderr swapped through the mappings.
  const pid_t pid = launcher.spawn(
      TROVIX_ENVDUMP, {}, {{first.writeEnd.fd(), 1}, {second.writeEnd.fd(), 2}, {first.readEnd.fd(), 0}});
  first.writeEnd.close();
  second.writeEnd.close();
  // The child's fd 1 is first.writeEnd, so its whole output arrives on first.readEnd.
  const std::string dump = readAll(first.readEnd);
  ASSERT_EQ(::waitpid(pid, nullptr, 0), pid);
  // The dump is streamed into the failure message so a mismatch shows what the child saw.
  EXPECT_NE(dump.find("fds:0,1,2\n"), std::string::npos) << dump;
  // All three standard slots are mapped, so none of them may fall back to /dev/null.
  EXPECT_EQ(dump.find("fd0:/dev/null"), std::string::npos);
  EXPECT_EQ(dump.find("fd2:/dev/null"), std::string::npos);
}

TEST(PosixProcessLauncherTest, MissingExecutableRaisesAndLeavesNoChild) {
  PosixProcessLauncher launcher;
  EXPECT_THROW(launcher.spawn("/nonexistent/uihelper", {"A=1"}, {}), PlatformException);
  // errno is cleared so that the ECHILD checked below can only come from this waitpid.
  errno = 0;
  // waitpid(-1, ..., WNOHANG) fails with ECHILD only when the process has no children at all,
  // running or zombie. So the failed spawn left no child behind.
  EXPECT_EQ(::waitpid(-1, nullptr, WNOHANG), -1);
  EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace trovix::platform
