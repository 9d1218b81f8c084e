/*
 * Owns the libcups objects behind two classes: the parsed job options, freed on destruction, and
 * an opened PPD, closed on destruction or reopening, which marks defaults then job options and
 * looks up choice codes.
 */
#include "filter/ppd_adapter.h"

// The PPD API is deprecated in libcups but is the interface this filter is
// built on; keep the warnings out of the build here, where all calls live.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"

#include <cups/cups.h>
#include <cups/ppd.h>

namespace trovix {

CupsOptionList::CupsOptionList(const char* optionsText) {
  // Without options text the list stays empty; a negative parser count is clamped to zero.
  if (optionsText != nullptr) count_ = cupsParseOptions(optionsText, 0, &options_);
  if (count_ < 0) count_ = 0;
}

CupsOptionList::~CupsOptionList() {
  if (options_ != nullptr) cupsFreeOptions(count_, options_);
}

const char* CupsOptionList::name(std::size_t i) const {
  if (i >= size() || options_[i].name == nullptr) return "";
  return options_[i].name;
}

const char* CupsOptionList::value(std::size_t i) const {
  if (i >= size() || options_[i].value == nullptr) return "";
  return options_[i].value;
}

PpdDocument::~PpdDocument() {
  if (ppd_ != nullptr) ppdClose(ppd_);
}

bool PpdDocument::open(const char* path) {
  // Closing first means a failed open leaves no PPD behind.
  if (ppd_ != nullptr) {
    ppdClose(ppd_);
    ppd_ = nullptr;
  }
  if (path == nullptr || *path == '\0') return false;
  ppd_ = ppdOpenFile(path);
  return ppd_ != nullptr;
}

void PpdDocument::markDefaultsAndOptions(const CupsOptionList& options) {
  if (ppd_ == nullptr) return;
  // Defaults come first, so a job option overrides the PPD default of the same option.
  ppdMarkDefaults(ppd_);
  cupsMarkOptions(ppd_, options.count_, options.options_);
}

const char* PpdDocument::choiceCode(const std::string& keyword, const std::string& choice) const {
  if (ppd_ == nullptr) return nullptr;
  ppd_option_t* option = ppdFindOption(ppd_, keyword.c_str());
  if (option == nullptr) return nullptr;
  ppd_choice_t* found = ppdFindChoice(option, choice.c_str());
  // An empty code is reported as null, just like a missing one.
  if (found == nullptr || found->code == nullptr || found->code[0] == '\0') return nullptr;
  return found->code;
}

}  // namespace trovix

#pragma GCC diagnostic pop
