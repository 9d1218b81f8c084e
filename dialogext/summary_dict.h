// The dialog's summary: a dictionary of platform strings that enumerates its
// keys in the order they were appended, a repeated key included, and the
// assembly of the panel's own entries and the summary pairs into one.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "dialogext/summary_items.h"
#include "platform/platform_string.h"
#include "settings/record.h"

namespace trovix {

// The reading methods are virtual: a host that loads the plug-in reaches
// them through the object alone.
class com_tarvo_zelq_rax4410_666_summaryDict {
 public:
  explicit com_tarvo_zelq_rax4410_666_summaryDict(std::uint64_t capacity);
  virtual ~com_tarvo_zelq_rax4410_666_summaryDict() = default;
  com_tarvo_zelq_rax4410_666_summaryDict(const com_tarvo_zelq_rax4410_666_summaryDict&) = delete;
  com_tarvo_zelq_rax4410_666_summaryDict& operator=(const com_tarvo_zelq_rax4410_666_summaryDict&) = delete;

  // The key is enumerated once more; a repeated key takes the later value.
  void appendObject(platform::PlatformString value, platform::PlatformString key);

  // Distinct keys.
  virtual std::uint64_t count() const { return storage.size(); }
  // Null when the key was never appended.
  virtual const platform::PlatformString* objectForKey(const platform::PlatformString& key) const;
  // One key per appendObject call, in call order.
  virtual std::span<const platform::PlatformString> keyEnumerator() const { return orderedKeys; }

 private:
  std::vector<platform::PlatformString> orderedKeys;
  std::map<std::string, platform::PlatformString, std::less<>> storage;
};

// The summary of a merged record: the paper (the page format's paper name;
// null gives the empty text), the orientation and the paper source (an index
// that is no choice shows the default choice), then every pair whose title
// and value are non-empty, valid UTF-8 texts. All texts in `language`.
std::unique_ptr<com_tarvo_zelq_rax4410_666_summaryDict> assembleSummary(
    const PdCoreData& record, const SummaryItemList& items, std::uint32_t language,
    const platform::PlatformString* paperName);

}  // namespace trovix
