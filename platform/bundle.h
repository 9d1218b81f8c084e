// The extension's bundle and the headless user-interface objects its nib
// gives: a view that knows its window, a button, text fields and windows.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace trovix::platform {

struct Rect {
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;
  bool operator==(const Rect&) const = default;
};

struct Window {
  std::int64_t level = 0;
  Rect frame;
  bool visible = false;
  bool key = false;
  bool closed = false;

  void makeKeyAndOrderFront() { visible = true, key = true; }
  void orderOut() { visible = false, key = false; }
  void close() { closed = true, visible = false, key = false; }
};

struct Button {
  std::string title;
  std::function<void()> action;  // what a click runs; none by default

  void click() const {
    if (action) action();
  }
};

struct TextField {
  std::string text;
};

// A view, its controls (owned) and the window it is shown in (its own until
// a host places it elsewhere).
class View {
 public:
  View() = default;
  View(const View&) = delete;
  View& operator=(const View&) = delete;

  Window& window() { return window_; }
  const Window& window() const { return window_; }

  Button& addButton();
  TextField& addTextField();

 private:
  Window window_;
  std::vector<std::unique_ptr<Button>> buttons_;
  std::vector<std::unique_ptr<TextField>> fields_;
};

// What loading the panel's nib fills. The view and the hidden panel are
// top-level objects owned by the loader's caller; the controls live in the
// view. Any outlet the nib does not connect stays null.
struct NibOutlets {
  std::unique_ptr<View> pdeView;
  std::unique_ptr<Window> hiddenModalPanel;
  Button* settingsButton = nullptr;
  TextField* copyRight = nullptr;
  TextField* copyRight2 = nullptr;
  TextField* versionString = nullptr;
};

class Bundle {
 public:
  virtual ~Bundle() = default;
  virtual std::string path() const = 0;
  // The bundle's translation of `key`; `fallback` when it has none.
  virtual std::string localizedString(std::string_view key, std::string_view fallback) const = 0;
  // Path of the named auxiliary executable (inside Contents/MacOS); none
  // when it does not exist.
  virtual std::optional<std::string> auxiliaryExecutablePath(std::string_view name) const = 0;
  virtual std::string builtInPlugInsPath() const = 0;
  // Loads the nib `name` into `outlets`; false when there is no such nib.
  // May raise PlatformException.
  virtual bool loadNib(std::string_view name, NibOutlets& outlets) = 0;
};

// Linux: a bundle is a directory laid out as Contents/MacOS (executables),
// Contents/PlugIns and Contents/Resources. It carries no translations, and
// its one nib, "PDE", builds every outlet.
class DirectoryBundle : public Bundle {
 public:
  explicit DirectoryBundle(std::string path) : path_(std::move(path)) {}

  std::string path() const override { return path_; }
  std::string localizedString(std::string_view key, std::string_view fallback) const override;
  std::optional<std::string> auxiliaryExecutablePath(std::string_view name) const override;
  std::string builtInPlugInsPath() const override { return path_ + "/Contents/PlugIns"; }
  bool loadNib(std::string_view name, NibOutlets& outlets) override;

 private:
  std::string path_;
};

}  // namespace trovix::platform
