/*
 * Stresses RecursiveMutex and LazyValue with eight threads released together: concurrent create()
 * calls must end in the ready state, the owning thread may lock again, locks exclude each other so
 * a shared counter reaches its exact total, and a LazyValue runs its builder once however many
 * threads ask first.
 */
#include "util/recursive_mutex.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace trovix {
namespace {

constexpr int kThreads = 8;

// Constant-initialised: usable from any static initialiser.
constinit RecursiveMutex gSharedMutex;

// Runs `body` on kThreads threads released at the same moment.
template <typename Body>
void runTogether(Body body) {
  std::atomic<int> waiting{kThreads};
  std::vector<std::thread> threads;
  for (int i = 0; i < kThreads; ++i) {
    threads.emplace_back([&] {
      // Each thread spins until all eight have checked in, so the bodies start as close together
      // as possible.
      waiting.fetch_sub(1);
      while (waiting.load() > 0) std::this_thread::yield();
      body();
    });
  }
  for (auto& t : threads) t.join();
}

TEST(RecursiveMutexTest, ConcurrentCreationEndsReady) {
  // Rounds are repeated to give an interleaving that breaks creation more chances to occur.
  for (int round = 0; round < 50; ++round) {
    auto mutex = std::make_unique<RecursiveMutex>();
    ASSERT_EQ(mutex->state(), RecursiveMutex::kNotCreated);
    runTogether([&] { mutex->create(); });
    ASSERT_EQ(mutex->state(), RecursiveMutex::kReady);
  }
}

TEST(RecursiveMutexTest, OwnerMayLockAgainAndLockExcludes) {
  RecursiveMutex& mutex = gSharedMutex;
  {
    ScopedLock outer(mutex);
    ScopedLock inner(mutex);
    EXPECT_EQ(mutex.state(), RecursiveMutex::kReady);
  }
  long counter = 0;
  runTogether([&] {
    for (int i = 0; i < 1000; ++i) {
      ScopedLock lock(mutex);
      ++counter;
    }
  });
  // 1000 increments on each of 8 threads give 8000 only if no increment was lost.
  EXPECT_EQ(counter, 1000L * kThreads);
}

TEST(LazyValueTest, BuiltOnceUnderConcurrentFirstUse) {
  for (int round = 0; round < 20; ++round) {
    auto value = std::make_unique<LazyValue<std::vector<int>>>();
    std::atomic<int> builds{0};
    std::atomic<int> wrong{0};
    runTogether([&] {
      const std::vector<int>& v = value->get([&] {
        builds.fetch_add(1);
        return std::vector<int>{1, 2, 3};
      });
      if (v.size() != 3 || v[2] != 3) wrong.fetch_add(1);
    });
    EXPECT_EQ(builds.load(), 1);
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_TRUE(value->built());
  }
}

TEST(LazyValueTest, FillsInPlaceAndIgnoresLaterBuilders) {
  LazyValue<int> value;
  // A builder may fill the value through a reference; once built, later builders are not used.
  EXPECT_EQ(value.get([](int& v) { v = 7; }), 7);
  EXPECT_EQ(value.get([] { return 9; }), 7);
}

}  // namespace
}  // namespace trovix
