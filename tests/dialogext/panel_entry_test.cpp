/*
 * Checks the plug-in's entry points: which PPDs and panel types get a panel, the state of a new
 * panel, how its view is loaded from the nib and filled with texts, and the exported factory of
 * the built shared library. Each test makes its panel through PanelHarness, whose bundle can be
 * set to fail a nib load in several ways.
 */
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>

#include "dialogext/plugin_entry.h"
#include "settings/default_record.h"
#include "tests/dialogext/panel_harness.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>
#pragma GCC diagnostic pop

namespace trovix {
namespace {

using testing::PanelHarness;

TEST(PanelEntryTest, OnePanelOnlyForTheFamilyManufacturerAndType) {
  struct Case {
    const char* name;
    const char* manufacturerLine;  // null: the PPD as it is
    bool panel;
  };
  // Only the manufacturer line exactly as the PPD has it gives a panel; a change of case or a
  // trailing blank is enough to refuse it.
  const Case cases[] = {
      {"our PPD", nullptr, true},
      {"other case", "*Manufacturer: \"Quilmarsk\"", false},
      {"trailing blank", "*Manufacturer: \"QUILMARSK \"", false},
      {"another maker", "*Manufacturer: \"Generic\"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A null name leaves the callback without a PPD until the edited text is opened below.
    PanelHarness h(c.manufacturerLine == nullptr ? "trovix4410.ppd" : nullptr);
    if (c.manufacturerLine != nullptr) {
      h.callback.ppd = testing::openPpdText(testing::replaceLine(
          testing::ppdText(), "*Manufacturer: \"QUILMARSK\"", c.manufacturerLine));
      ASSERT_NE(h.callback.ppd, nullptr);
    }
    EXPECT_EQ(h.create(), c.panel);
  }

  PanelHarness noPpd(nullptr);
  EXPECT_FALSE(noPpd.create());

  // Another type gets nothing, also for our PPD.
  PanelHarness h;
  // The principal is driven directly here so that other panel types can be asked for; only
  // kPrinterPanelType yields a panel.
  com_tarvo_zelq_rax4410_666_pde principal(h.services);
  EXPECT_TRUE(principal.initWithBundle(&h.bundle));
  EXPECT_TRUE(principal.PDEPanelsForType("bdb091f4-e57f-11d3-b5cc-0050e4603277", &h.callback).empty());
  EXPECT_TRUE(principal.PDEPanelsForType("", &h.callback).empty());
  EXPECT_EQ(principal.PDEPanelsForType(kPrinterPanelType, &h.callback).size(), 1u);
}

TEST(PanelEntryTest, NewPanelState) {
  PanelHarness h;
  h.fakes.systemInfo.normalLevel = 3;
  ASSERT_TRUE(h.create());
  auto& panel = *h.panel;
  // A new panel starts with the default record, byte for byte.
  EXPECT_EQ(std::memcmp(panel.getCoreData().bytes(), defaultCoreData().bytes(), kRecordSize), 0);
  const std::string& name = panel.panelName();
  EXPECT_EQ(name, "trovix 4410/4420PS");
  // Repeated calls return the same string object, not a new one each time.
  EXPECT_EQ(&panel.panelName(), &name);
  EXPECT_EQ(panel.panelKind(), "com.tarvo.zelq.rax4410.pde.rax4410");
  EXPECT_TRUE(panel.shouldShowHelp());
  EXPECT_TRUE(panel.shouldHide());
  // The window level comes from the system's normal level set above.
  EXPECT_EQ(panel.getPdeWindowLevel(), 3);
  EXPECT_EQ(panel.getPlugInBundle(), &h.bundle);
  // The dialog's option changes leave the record alone.
  panel.PPDOptionKeyValueDidChange("ZEStaple", "2StapleWide");
  EXPECT_EQ(std::memcmp(panel.getCoreData().bytes(), defaultCoreData().bytes(), kRecordSize), 0);
}

TEST(PanelEntryTest, ViewNeedsTheHiddenPanelAndIsRetried) {
  PanelHarness h;
  ASSERT_TRUE(h.create());
  h.bundle.connectHiddenPanel = false;
  // Each failure is tried again on the next call. A missing hidden panel, a load that raises and a
  // missing nib each give null, and then the first success is kept, so three failed loads and one
  // good one make four.
  EXPECT_EQ(h.panel->panelView(), nullptr);
  h.bundle.raiseOnLoad = true;
  EXPECT_EQ(h.panel->panelView(), nullptr);
  h.bundle.hasNib = false;
  h.bundle.raiseOnLoad = false;
  EXPECT_EQ(h.panel->panelView(), nullptr);
  h.panel->willShow();  // no outlets yet: nothing to fill

  h.bundle.hasNib = true;
  h.bundle.connectHiddenPanel = true;
  platform::View* view = h.panel->panelView();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(h.panel->panelView(), view);
  EXPECT_EQ(h.bundle.nibLoads, 4);
}

// Keeps what the last nib load connected, to read the texts the panel sets.
struct RecordingBundle : platform::fakes::FakeBundle {
  platform::Button* button = nullptr;
  platform::TextField* fields[3] = {};
  // Keeps the outlets after the base load so the test can read what willShow wrote into them.
  bool loadNib(std::string_view name, platform::NibOutlets& outlets) override {
    const bool loaded = FakeBundle::loadNib(name, outlets);
    button = outlets.settingsButton;
    fields[0] = outlets.copyRight;
    fields[1] = outlets.copyRight2;
    fields[2] = outlets.versionString;
    return loaded;
  }
};

TEST(PanelEntryTest, ViewTexts) {
  struct Case {
    const char* name;
    bool translated;
    const char* title;
  };
  const Case cases[] = {{"no translation", false, "Settings"}, {"translated", true, "Réglages"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PanelHarness h;
    RecordingBundle bundle;
    // Translations are looked up under the text with a ## prefix; without one the title stays
    // Settings.
    if (c.translated) bundle.translations["##Settings"] = "Réglages";
    auto panel = com_tarvo_zelq_rax4410_666_settings_panel::panelWithCallback(&h.callback, &bundle,
                                                                             h.services);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->panelView(), nullptr);
    panel->willShow();
    EXPECT_EQ(bundle.button->title, c.title);
    EXPECT_EQ(bundle.fields[2]->text, "5.0.666");
    for (const platform::TextField* notice : {bundle.fields[0], bundle.fields[1]}) {
      EXPECT_FALSE(notice->text.empty());
      // Both notices must be filled, and neither may carry the manufacturer's name in capitals.
      EXPECT_EQ(notice->text.find("QUILMARSK"), std::string::npos);
    }
  }
}

// The built plug-in, loaded as a host loads it.
TEST(PanelEntryTest, SharedLibraryFactoryGivesAPanel) {
  // Loaded with RTLD_LOCAL so that only the two factory symbols looked up below are reached;
  // applyPlatformData must not be exported.
  void* library = dlopen(TROVIX_BINARY_DIR "/dialogext.so", RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  auto create = reinterpret_cast<tarvo_pde_principal_create_fn>(
      dlsym(library, "tarvo_pde_principal_create"));
  auto destroy = reinterpret_cast<tarvo_pde_principal_destroy_fn>(
      dlsym(library, "tarvo_pde_principal_destroy"));
  ASSERT_NE(create, nullptr);
  ASSERT_NE(destroy, nullptr);
  EXPECT_EQ(dlsym(library, "applyPlatformData"), nullptr);

  PanelHarness h;
  com_tarvo_zelq_rax4410_666_pde* principal = create(&h.bundle, &h.services);
  ASSERT_NE(principal, nullptr);
  {
    // The panels live in this block, so they are gone before the principal is destroyed and the
    // library unloaded.
    auto panels = principal->PDEPanelsForType(kPrinterPanelType, &h.callback);
    ASSERT_EQ(panels.size(), 1u);
    EXPECT_EQ(panels.front()->panelName(), "trovix 4410/4420PS");
    EXPECT_EQ(panels.front()->supportedPPDOptionKeys().size(), 61u);
    EXPECT_TRUE(principal->PDEPanelsForType("other", &h.callback).empty());
  }
  destroy(principal);
  // destroy accepts null.
  destroy(nullptr);
  dlclose(library);
}

}  // namespace
}  // namespace trovix
