#include "util/recursive_mutex.h"

#include <cstdlib>
#include <thread>

namespace trovix {

RecursiveMutex::~RecursiveMutex() {
  if (state_.load(std::memory_order_acquire) == kReady) pthread_mutex_destroy(&mutex_);
}

void RecursiveMutex::create() noexcept {
  std::uint64_t expected = kNotCreated;
  if (state_.compare_exchange_strong(expected, kCreating, std::memory_order_seq_cst)) {
    pthread_mutexattr_t attr;
    if (pthread_mutexattr_init(&attr) != 0 ||
        pthread_mutexattr_settype(&attr, PTHREAD_MUTEX_RECURSIVE) != 0 ||
        pthread_mutex_init(&mutex_, &attr) != 0) {
      std::abort();  // without the lock no shared value could be built safely
    }
    pthread_mutexattr_destroy(&attr);
    state_.fetch_add(1, std::memory_order_seq_cst);
    return;
  }
  // Another thread is creating it: wait until it is ready.
  while (state_.load(std::memory_order_acquire) == kCreating) std::this_thread::yield();
}

void RecursiveMutex::lock() noexcept {
  if (state_.load(std::memory_order_acquire) != kReady) create();
  if (pthread_mutex_lock(&mutex_) != 0) std::abort();
}

void RecursiveMutex::unlock() noexcept {
  if (pthread_mutex_unlock(&mutex_) != 0) std::abort();
}

}  // namespace trovix
