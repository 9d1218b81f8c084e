// The scratch objects of one trial: a copy of the running record on the heap
// (trials nest inside cascades), an empty changed list of its own and a trial
// context under the running one. All three go when the trial ends, also by
// an exception; nothing reaches the running record or its list.
#pragma once

#include <memory>

#include "engine/change_context.h"

namespace trovix {

class TrialRun {
 public:
  TrialRun(const PdCoreData& record, const ChangeContext& parent);
  ~TrialRun();
  TrialRun(const TrialRun&) = delete;
  TrialRun& operator=(const TrialRun&) = delete;

  PdCoreData& record() { return *scratch_; }
  ChangeContext& context() { return context_; }

 private:
  std::unique_ptr<PdCoreData> scratch_;
  ChangedFieldList changed_;
  ChangeContext context_;
};

}  // namespace trovix
