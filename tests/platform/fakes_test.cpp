/*
 * Checks the test fakes used elsewhere. FakePdeCallback opens a PPD file by default and can
 * withhold its printer. FakeBundle's loadNib obeys its connect and raise switches and counts each
 * load, even one that throws. FakeServices hands out a Services whose members route to its own
 * fake objects.
 */
#include <gtest/gtest.h>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
#include <cups/ppd.h>
#pragma GCC diagnostic pop

#include "tests/platform_fakes/fakes.h"

namespace trovix::platform::fakes {
namespace {

TEST(FakePdeCallbackTest, OpensOurPpdAndCanWithholdEachAnswer) {
  FakePdeCallback callback;
  ASSERT_NE(callback.ppdFile(), nullptr);
  EXPECT_STREQ(callback.ppdFile()->manufacturer, "QUILMARSK");
  EXPECT_NE(callback.printSettings(), nullptr);
  callback.hasPrinter = false;
  EXPECT_EQ(callback.printer(), nullptr);

  // Built with nullptr it has no PPD file to open, so ppdFile() returns null.
  FakePdeCallback none(nullptr);
  EXPECT_EQ(none.ppdFile(), nullptr);
}

TEST(FakeBundleTest, LeavesOutletsOutOrRaises) {
  FakeBundle bundle;
  bundle.connectHiddenPanel = false;
  NibOutlets outlets;
  ASSERT_TRUE(bundle.loadNib("PDE", outlets));
  EXPECT_NE(outlets.pdeView, nullptr);
  EXPECT_EQ(outlets.hiddenModalPanel, nullptr);

  bundle.raiseOnLoad = true;
  NibOutlets again;
  EXPECT_THROW(bundle.loadNib("PDE", again), PlatformException);
  // The load that threw is counted too.
  EXPECT_EQ(bundle.nibLoads, 2);
}

TEST(FakeServicesTest, ServicesReferToTheFakes) {
  FakeServices fakes;
  fakes.systemInfo.minor = 15;
  fakes.workspace.raise = true;
  Services services = fakes.services();
  EXPECT_EQ(services.systemInfo.minorVersion(), 15u);
  EXPECT_THROW(services.workspace.activeProcessId(), PlatformException);
  SavePanelRequest request;
  request.canCreateDirectories = true;
  services.filePanels.runSavePanel(request);
  // The request reaches the fake through the Services copy, with its fields preserved.
  ASSERT_EQ(fakes.filePanels.saveRequests.size(), 1u);
  EXPECT_TRUE(fakes.filePanels.saveRequests[0].canCreateDirectories);
}

}  // namespace
}  // namespace trovix::platform::fakes
