// The recursive mutex that guards every process-wide value built on first
// use, its scoped lock, and the helper that builds such a value exactly once.
//
// A RecursiveMutex is constant-initialised (its state word is 0 before any
// code runs) and creates the underlying mutex on first use, so it may be
// used from other static initialisers and from several threads at once.
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>
#include <type_traits>
#include <utility>

namespace trovix {

class RecursiveMutex {
 public:
  enum State : std::uint64_t { kNotCreated = 0, kCreating = 1, kReady = 2 };

  constexpr RecursiveMutex() noexcept = default;
  ~RecursiveMutex();
  RecursiveMutex(const RecursiveMutex&) = delete;
  RecursiveMutex& operator=(const RecursiveMutex&) = delete;

  // Creates the mutex once. Safe when several threads call it at the same
  // time: exactly one initialises, the others wait until it is ready.
  void create() noexcept;

  // Lock and unlock; the owning thread may lock again. A failure ends the
  // process (an unlock must never be skipped or thrown across).
  void lock() noexcept;
  void unlock() noexcept;

  std::uint64_t state() const noexcept { return state_.load(std::memory_order_acquire); }

 private:
  pthread_mutex_t mutex_{};
  std::atomic<std::uint64_t> state_{kNotCreated};
};

// Locks a RecursiveMutex for the lifetime of the object.
class ScopedLock {
 public:
  explicit ScopedLock(RecursiveMutex& mutex) noexcept : mutex_(&mutex) { mutex_->lock(); }
  ~ScopedLock() { mutex_->unlock(); }
  ScopedLock(const ScopedLock&) = delete;
  ScopedLock& operator=(const ScopedLock&) = delete;

 private:
  RecursiveMutex* mutex_;
};

// A value built on first use: a done flag, the value and a mutex of its own.
// The flag is tested before and after taking the mutex; once set, the value
// is read without the lock and never changes again.
//
//   static LazyValue<PdCoreData> cache;
//   const PdCoreData& rec = cache.get([](PdCoreData& r) { fill(r); });
//
// The builder either fills the value in place (callable with T&) or returns
// a new value (callable with no argument).
template <typename T>
class LazyValue {
 public:
  constexpr LazyValue() = default;
  LazyValue(const LazyValue&) = delete;
  LazyValue& operator=(const LazyValue&) = delete;

  template <typename Build>
  const T& get(Build&& build) {
    if (!done_.load(std::memory_order_acquire)) {
      ScopedLock lock(mutex_);
      if (!done_.load(std::memory_order_relaxed)) {
        if constexpr (std::is_invocable_v<Build&, T&>) {
          build(value_);
        } else {
          value_ = std::forward<Build>(build)();
        }
        done_.store(true, std::memory_order_release);
      }
    }
    return value_;
  }

  bool built() const noexcept { return done_.load(std::memory_order_acquire); }

 private:
  std::atomic<bool> done_{false};
  RecursiveMutex mutex_;
  T value_{};
};

}  // namespace trovix
