// Times the page-setup merge on the merge property test's generated cases:
// each case merged several times from the same start, its fastest run
// counting (a run that the machine's other work delayed says nothing about
// the merge). Prints the worst, the 99th percentile and the median case.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/platform_merge.h"
#include "tests/engine/merge_records.h"

using namespace trovix;

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::vector<double> times;
  times.reserve(test::kMergeCases);
  std::uint32_t worstSeed = 0;
  double worst = 0;
  for (int n = 0; n < test::kMergeCases; ++n) {
    const std::uint32_t seed = test::kMergeSeed + static_cast<std::uint32_t>(n);
    const test::MergeCase input(seed);
    double best = 1e9;
    for (int r = 0; r < repeats; ++r) {
      PdCoreData record = input.record;
      ChangedFieldList changed;
      const auto start = std::chrono::steady_clock::now();
      applyPlatformData(record, input.setup, input.devicePointer(), input.applyInputSlot, &changed);
      const auto stop = std::chrono::steady_clock::now();
      best = std::min(best, std::chrono::duration<double, std::micro>(stop - start).count());
    }
    times.push_back(best);
    if (best > worst) {
      worst = best;
      worstSeed = seed;
    }
  }
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  std::printf(
      "merge      %d cases, best of %d runs each: median %.1f us, 99%% %.1f us, worst %.1f us "
      "(seed %u)\n",
      test::kMergeCases, repeats, sorted[sorted.size() / 2], sorted[sorted.size() * 99 / 100],
      worst, worstSeed);
  return 0;
}
