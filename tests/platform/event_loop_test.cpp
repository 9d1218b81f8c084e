/*
 * Exercises PollEventLoop directly: one-shot read watches and their run-loop modes, end of file
 * and cancellation, and child watching through both the pidfd path and the SIGCHLD self-pipe
 * fallback. It also covers modal runs ended by stopModal, a post from another thread, the
 * did-update notification, and observer delivery by name and sender. runUntil returns false when
 * the given mode has no source at all, and true otherwise.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/bundle.h"
#include "platform/event_loop.h"
#include "platform/pipe_end.h"
#include "platform/platform_string.h"

namespace trovix::platform {
namespace {

using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;

// A deadline that lies ms from now.
Clock::time_point in(milliseconds ms) { return Clock::now() + ms; }

void writeByte(PipeEnd& end) {
  const std::uint8_t byte = 1;
  ASSERT_EQ(end.writeAll({&byte, 1}), 0);
}

TEST(PollEventLoopTest, ReadWatchFiresOnlyInItsModesAndOncePerArm) {
  PollEventLoop loop;
  PipePair pipe = makePipe();
  writeByte(pipe.writeEnd);
  int fired = 0;
  loop.watchReadableOnce(pipe.readEnd.fd(), RunLoopMode::ModalPanel, [&] { ++fired; });

  // The default mode has no source: nothing runs.
  EXPECT_FALSE(loop.runUntil(RunLoopMode::Default, in(milliseconds(20))));
  EXPECT_EQ(fired, 0);
  EXPECT_TRUE(loop.runUntil(RunLoopMode::ModalPanel, in(milliseconds(1000))));
  EXPECT_EQ(fired, 1);
  // The byte is still unread, but the watch is spent until armed again.
  EXPECT_FALSE(loop.runUntil(RunLoopMode::ModalPanel, in(milliseconds(20))));
  EXPECT_EQ(fired, 1);

  // Modes combine with |; a watch registered for both fires in either, here in Default.
  loop.watchReadableOnce(pipe.readEnd.fd(), RunLoopMode::Default | RunLoopMode::ModalPanel,
                         [&] { ++fired; });
  EXPECT_TRUE(loop.runUntil(RunLoopMode::Default, in(milliseconds(1000))));
  EXPECT_EQ(fired, 2);
}

TEST(PollEventLoopTest, EndOfFileIsNewsAndCancelledWatchesStaySilent) {
  PollEventLoop loop;
  PipePair pipe = makePipe();
  int fired = 0;
  loop.watchReadableOnce(pipe.readEnd.fd(), RunLoopMode::Default, [&] { ++fired; });
  // Closing the write end makes the read end readable at end of file, so the watch fires with no
  // byte written.
  pipe.writeEnd.close();
  EXPECT_TRUE(loop.runUntil(RunLoopMode::Default, in(milliseconds(1000))));
  EXPECT_EQ(fired, 1);

  loop.watchReadableOnce(pipe.readEnd.fd(), RunLoopMode::Default, [&] { ++fired; });
  // Cancelling before any pass leaves the mode with no source, so runUntil returns false and the
  // callback never runs.
  loop.cancelReadable(pipe.readEnd.fd());
  EXPECT_FALSE(loop.runUntil(RunLoopMode::Default, in(milliseconds(20))));
  EXPECT_EQ(fired, 1);
}

// A child that has ended (not reaped yet) by the time the test goes on.
pid_t endedChild(int code) {
  // Returns only after the child has exited; WNOWAIT leaves it unreaped, so a watch set up later
  // finds a child that has already ended.
  const pid_t pid = ::fork();
  // The child leaves at once with the given code; _exit skips atexit handlers and the test
  // framework's teardown in the child.
  if (pid == 0) ::_exit(code);
  siginfo_t info{};
  ::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT);
  return pid;
}

TEST(PollEventLoopTest, ReportsAChildThatEndedBeforeTheWatchAndReapsNoSibling) {
  // Each pass builds a fresh loop and fresh children, so both child-watching paths start from the
  // same state.
  for (bool fallback : {false, true}) {
    SCOPED_TRACE(fallback ? "SIGCHLD self-pipe" : "pidfd");
    PollEventLoop loop(PollEventLoop::Options{fallback});
    // Both children have ended before watchChild is called, so the loop must report an exit that
    // predates the watch.
    const pid_t child = endedChild(3);
    const pid_t sibling = endedChild(5);
    pid_t reported = 0;
    int status = 0;
    loop.watchChild(child, [&](pid_t pid, int st) { reported = pid, status = st; });
    const auto deadline = in(milliseconds(5000));
    while (reported == 0 && Clock::now() < deadline) loop.runUntil(RunLoopMode::ModalPanel, deadline);
    EXPECT_EQ(reported, child);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    // The sibling is still ours to reap.
    int siblingStatus = 0;
    // waitpid succeeding here shows the loop reaped only the pid it was watching.
    EXPECT_EQ(::waitpid(sibling, &siblingStatus, 0), sibling);
    EXPECT_EQ(WEXITSTATUS(siblingStatus), 5);
    // No watch is left behind.
    EXPECT_FALSE(loop.runUntil(RunLoopMode::Default, in(milliseconds(10))));
  }
}

TEST(PollEventLoopTest, WatchingWhatIsNoChildRaises) {
  PollEventLoop loop;
  // Neither this process nor pid 0 is a child, and watchChild throws PlatformException for both.
  EXPECT_THROW(loop.watchChild(::getpid(), [](pid_t, int) {}), PlatformException);
  EXPECT_THROW(loop.watchChild(0, [](pid_t, int) {}), PlatformException);
}

TEST(PollEventLoopTest, StopModalFromACallbackEndsRunModal) {
  PollEventLoop loop;
  PipePair pipe = makePipe();
  writeByte(pipe.writeEnd);
  int fired = 0;
  loop.watchReadableOnce(pipe.readEnd.fd(), RunLoopMode::ModalPanel, [&] {
    ++fired;
    // stopModal called from inside a callback ends the surrounding runModal.
    loop.stopModal();
  });
  Window window;
  loop.runModal(window);
  EXPECT_EQ(fired, 1);
  // The window is still visible after runModal returns.
  EXPECT_TRUE(window.visible);
}

TEST(PollEventLoopTest, PostFromAnotherThreadWakesTheLoop) {
  PollEventLoop loop;
  bool ran = false;
  std::thread poster([&] {
    // The delay lets runModal start waiting first, so the post has to wake a blocked loop.
    std::this_thread::sleep_for(milliseconds(30));
    loop.post([&] {
      ran = true;
      loop.stopModal();
    });
  });
  Window window;
  const auto start = Clock::now();
  loop.runModal(window);  // no source at all: only the post can end it
  poster.join();
  EXPECT_TRUE(ran);
  // The bound only guards against a hang; the post lands after about 30 ms.
  EXPECT_LT(Clock::now() - start, milliseconds(5000));
}

TEST(PollEventLoopTest, DidUpdateFollowsOnlyPassesThatHandledSomething) {
  PollEventLoop loop;
  // The port gives Default mode a source, so runUntil returns true even when nothing happens.
  loop.addPort(RunLoopMode::Default);
  int updates = 0;
  int observer = 0;
  loop.addObserver(&observer, kApplicationDidUpdateNotification, loop.application(),
                   [&](const Notification&) { ++updates; });

  EXPECT_TRUE(loop.runUntil(RunLoopMode::Default, in(milliseconds(10))));
  // A pass that only times out sends no did-update note.
  EXPECT_EQ(updates, 0);
  loop.post([] {});
  loop.post([] {});
  EXPECT_TRUE(loop.runUntil(RunLoopMode::Default, in(milliseconds(1000))));
  // Two posts handled by this runUntil produce a single did-update note.
  EXPECT_EQ(updates, 1);
  // The note itself is no event: the next pass times out quietly.
  EXPECT_TRUE(loop.runUntil(RunLoopMode::Default, in(milliseconds(10))));
  EXPECT_EQ(updates, 1);
}

TEST(PollEventLoopTest, NotificationsByNameAndSender) {
  PollEventLoop loop;
  int a = 0, b = 0, c = 0;
  int senderX = 0, senderY = 0;
  int any = 0, fromX = 0, late = 0;
  // A null sender matches notes from any sender.
  loop.addObserver(&a, "note", nullptr, [&](const Notification&) { ++any; });
  loop.addObserver(&b, "note", &senderX, [&](const Notification& n) {
    EXPECT_EQ(n.sender, &senderX);
    ++fromX;
    loop.removeObserver(&c);  // removed during this delivery: not called
  });
  loop.addObserver(&c, "note", nullptr, [&](const Notification&) { ++late; });

  // From sender Y, so only the sender-less observers a and c run.
  loop.postNotification("note", &senderY);
  // A different name, so no observer runs even though the sender is X.
  loop.postNotification("other", &senderX);
  EXPECT_EQ(any, 1);
  EXPECT_EQ(fromX, 0);
  EXPECT_EQ(late, 1);
  // Delivery follows registration order: b runs before c and removes it in the same delivery, so
  // late stays at 1.
  loop.postNotification("note", &senderX);
  EXPECT_EQ(any, 2);
  EXPECT_EQ(fromX, 1);
  EXPECT_EQ(late, 1);
  // After removal b no longer runs, while a still does.
  loop.removeObserver(&b);
  loop.postNotification("note", &senderX);
  EXPECT_EQ(fromX, 1);
  EXPECT_EQ(any, 3);
}

}  // namespace
}  // namespace trovix::platform
