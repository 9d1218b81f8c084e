// What the print dialog hands its extension: the print settings, the page
// format, the printer, and the callback object that gives all of them with
// the printer's PPD.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/platform_string.h"
#include "platform/prop_value.h"

struct ppd_file_s;  // libcups

namespace trovix::platform {

class PrintSettings {
 public:
  virtual ~PrintSettings() = default;
  // The value under `key`; none when there is no such key. A value of
  // another kind than text is answered as it is.
  virtual PropValue get(std::string_view key) const = 0;
  // Setting none removes the key.
  virtual void set(std::string_view key, PropValue value) = 0;
  virtual void remove(std::string_view key) = 0;
};

// The paper of a page format. Sizes in PostScript points.
struct Paper {
  std::optional<PlatformString> name;
  std::optional<PlatformString> ppdPaperName;
  double widthPt = 0.0;
  double heightPt = 0.0;
};

class PageFormat {
 public:
  virtual ~PageFormat() = default;
  virtual std::optional<Paper> paper() const = 0;
  // 1 portrait, 2 landscape, 3 reverse portrait, 4 reverse landscape; none
  // when the query fails.
  virtual std::optional<std::int32_t> orientation() const = 0;
  // The page format's data representation as a property-list tree; none
  // when it cannot be made.
  virtual PropValue dataRepresentation() const = 0;
};

class Printer {
 public:
  virtual ~Printer() = default;
  virtual std::optional<PlatformString> identifier() const = 0;
};

// The dialog's callback object. Every pointer may be null; the PPD is the
// dialog's, borrowed, never closed by the extension.
class PdeCallback {
 public:
  virtual ~PdeCallback() = default;
  virtual ppd_file_s* ppdFile() const = 0;
  virtual PrintSettings* printSettings() const = 0;
  virtual PageFormat* pageFormat() const = 0;
  virtual Printer* printer() const = 0;
};

// --- Linux defaults: in-memory objects that the host fills.

class MemoryPrintSettings : public PrintSettings {
 public:
  PropValue get(std::string_view key) const override;
  void set(std::string_view key, PropValue value) override;
  void remove(std::string_view key) override;

  // Every key and value, in the order they were first set.
  PropValue values = PropValue::dictionary();
};

class MemoryPageFormat : public PageFormat {
 public:
  std::optional<Paper> paper() const override { return paperValue; }
  std::optional<std::int32_t> orientation() const override { return orientationValue; }
  PropValue dataRepresentation() const override { return data; }

  std::optional<Paper> paperValue;
  std::optional<std::int32_t> orientationValue = 1;
  PropValue data;
};

class MemoryPrinter : public Printer {
 public:
  std::optional<PlatformString> identifier() const override { return id; }
  std::optional<PlatformString> id;
};

class MemoryPdeCallback : public PdeCallback {
 public:
  ppd_file_s* ppdFile() const override { return ppd; }
  PrintSettings* printSettings() const override { return settings; }
  PageFormat* pageFormat() const override { return format; }
  Printer* printer() const override { return printerObject; }

  ppd_file_s* ppd = nullptr;
  PrintSettings* settings = nullptr;
  PageFormat* format = nullptr;
  Printer* printerObject = nullptr;
};

}  // namespace trovix::platform
