// Writing the filter's output. The filter has one thread, so the per-call
// stream lock of stdio is pure overhead on the per-line path; skip it where
// the C library offers the unlocked form.
#pragma once

#include <cstddef>
#include <cstdio>

namespace trovix {

inline void writeBytes(std::FILE* out, const void* data, std::size_t size) {
  if (size == 0) return;
#if defined(__GLIBC__)
  fwrite_unlocked(data, 1, size, out);
#else
  std::fwrite(data, 1, size, out);
#endif
}

}  // namespace trovix
