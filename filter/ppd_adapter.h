// The filter's only contact with libcups: the job options parser and the PPD
// look-ups. Everything else in the filter sees plain texts.
#pragma once

#include <cstddef>
#include <string>

struct cups_option_s;
struct ppd_file_s;

namespace trovix {

// The parsed job options, in the order the parser returns them.
class CupsOptionList {
 public:
  explicit CupsOptionList(const char* optionsText);
  ~CupsOptionList();
  CupsOptionList(const CupsOptionList&) = delete;
  CupsOptionList& operator=(const CupsOptionList&) = delete;

  [[nodiscard]] std::size_t size() const { return count_ > 0 ? static_cast<std::size_t>(count_) : 0; }
  // Name and value of option i (never null; "" outside the list).
  [[nodiscard]] const char* name(std::size_t i) const;
  [[nodiscard]] const char* value(std::size_t i) const;

 private:
  friend class PpdDocument;
  int count_ = 0;
  cups_option_s* options_ = nullptr;
};

// Where a PPD choice's PostScript code comes from. The feature replacement
// reads the PPD only through this.
class PpdChoiceCodes {
 public:
  virtual ~PpdChoiceCodes() = default;
  // The code of `choice` of the option `keyword`; null when the option, the
  // choice or its code is missing or the code is empty.
  [[nodiscard]] virtual const char* choiceCode(const std::string& keyword,
                                               const std::string& choice) const = 0;
};

// An opened PPD file, closed when the object goes.
class PpdDocument final : public PpdChoiceCodes {
 public:
  PpdDocument() = default;
  ~PpdDocument() override;
  PpdDocument(const PpdDocument&) = delete;
  PpdDocument& operator=(const PpdDocument&) = delete;

  // Opens the file at `path` (null: none). False, and no PPD, when it
  // cannot be opened or parsed.
  [[nodiscard]] bool open(const char* path);
  [[nodiscard]] bool isOpen() const { return ppd_ != nullptr; }
  // Marks the PPD's defaults, then the job options. Nothing without a PPD.
  void markDefaultsAndOptions(const CupsOptionList& options);

  [[nodiscard]] const char* choiceCode(const std::string& keyword,
                                       const std::string& choice) const override;

 private:
  ppd_file_s* ppd_ = nullptr;
};

}  // namespace trovix
