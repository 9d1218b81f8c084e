/*
 * Checks the Linux rules in linux_rules.h: locale names to language tags, tags and a measurement
 * system chosen from locale environment variables, and the custom papers file's format, location
 * and size limit. It then checks the fixed answers of linuxServices() and DirectoryBundle's nib
 * loading and path handling. The rule functions take environment values as arguments, so the
 * tables never touch the process environment.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "platform/bundle.h"
#include "platform/linux_rules.h"
#include "platform/services.h"

namespace trovix::platform {
namespace {

TEST(LinuxRulesTest, LocaleNameToLanguageTag) {
  struct Case {
    const char* locale;
    const char* tag;  // null: no tag
  };
  // The codeset and most @ modifiers are dropped, while @latin becomes the Latn script. Chinese
  // gets Hans for CN, SG and bare zh, and Hant for TW, HK and MO. C, POSIX and the empty string
  // give no tag.
  const Case cases[] = {
      {"de_DE.UTF-8", "de-DE"},
      {"de", "de"},
      {"ja_JP.eucJP", "ja-JP"},
      {"en_GB.UTF-8@euro", "en-GB"},
      {"pt_BR", "pt-BR"},
      {"sr_RS@latin", "sr-Latn-RS"},
      {"sr_RS.UTF-8@latin", "sr-Latn-RS"},
      {"zh_CN.UTF-8", "zh-Hans-CN"},
      {"zh_SG", "zh-Hans-SG"},
      {"zh", "zh-Hans"},
      {"zh_TW.Big5", "zh-Hant-TW"},
      {"zh_HK", "zh-Hant-HK"},
      {"zh_MO", "zh-Hant-MO"},
      {"C", nullptr},
      {"C.UTF-8", nullptr},
      {"POSIX", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    const auto tag = languageTagForLocale(c.locale);
    if (c.tag == nullptr) {
      EXPECT_FALSE(tag.has_value());
    } else {
      ASSERT_TRUE(tag.has_value());
      EXPECT_EQ(*tag, c.tag);
    }
  }
}

TEST(LinuxRulesTest, LanguageTagsFromEnvironment) {
  struct Case {
    const char* language;
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    std::vector<std::string> tags;
  };
  // A non-empty LANGUAGE colon list wins, and its empty and C entries are skipped. Otherwise the
  // first non-empty of LC_ALL, LC_MESSAGES and LANG is used alone, and a C value there yields no
  // tags instead of falling through.
  const Case cases[] = {
      {"de_DE:ja_JP", "fr_FR.UTF-8", nullptr, "en_US.UTF-8", {"de-DE", "ja-JP"}},
      {"de::C:zh_TW", nullptr, nullptr, nullptr, {"de", "zh-Hant-TW"}},
      {"", "fr_FR.UTF-8", "it_IT", "en_US", {"fr-FR"}},
      {nullptr, nullptr, "it_IT", "en_US", {"it-IT"}},
      {nullptr, "", "", "ko_KR.UTF-8", {"ko-KR"}},
      {nullptr, "C", "it_IT", nullptr, {}},
      {nullptr, nullptr, nullptr, nullptr, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language ? c.language : "(LANGUAGE unset)");
    EXPECT_EQ(languageTagsFromEnvironment(c.language, c.lcAll, c.lcMessages, c.lang), c.tags);
  }
}

TEST(LinuxRulesTest, MeasurementSystemFromEnvironment) {
  struct Case {
    const char* lcAll;
    const char* lcMeasurement;
    const char* lang;
    const char* system;
  };
  // The first non-empty of LC_ALL, LC_MEASUREMENT and LANG decides; en_US, en_LR and my_MM give
  // U.S., while other locales, C, POSIX and no value at all give Metric.
  const Case cases[] = {
      {nullptr, "en_US.UTF-8", "de_DE.UTF-8", "U.S."},
      {"de_DE.UTF-8", "en_US.UTF-8", nullptr, "Metric"},
      {"", "", "en_LR", "U.S."},
      {nullptr, nullptr, "my_MM.UTF-8", "U.S."},
      {nullptr, nullptr, "en_GB.UTF-8", "Metric"},
      {nullptr, nullptr, "en_CA", "Metric"},
      {"C", nullptr, "en_US", "Metric"},
      {"POSIX", nullptr, nullptr, "Metric"},
      {nullptr, nullptr, nullptr, "Metric"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lcAll ? c.lcAll : "-") + " " + (c.lcMeasurement ? c.lcMeasurement : "-") +
                 " " + (c.lang ? c.lang : "-"));
    EXPECT_EQ(measurementSystemFromEnvironment(c.lcAll, c.lcMeasurement, c.lang), c.system);
  }
}

TEST(LinuxRulesTest, CustomPapersFileFormat) {
  // Lines hold tab-separated key, name, width, height and an optional flag. Comments, blank lines
  // and any line with a bad number, a flag other than true, false or 0, too few fields, an empty
  // key or invalid UTF-8 are skipped.
  const PropValue presets = customPapersFromText(
      "# name, width and height in points, fromengine\n"
      "\n"
      "poster\tPoster\t612\t792\ttrue\n"
      "card\tCard \xE2\x80\x93 small\t252.5\t144\n"
      "flag0\tZero\t100\t100\t0\n"
      "bad-number\tX\t61x\t792\n"
      "bad-flag\tX\t612\t792\tyes\n"
      "too-few\tX\t612\n"
      "\tNo key\t612\t792\n"
      "bad-utf8\tX\xC3\t612\t792\n"
      "poster\tPoster 2\t600\t800\tfalse\n");
  const PropValue::Dictionary* entries = presets.asDictionary();
  ASSERT_NE(entries, nullptr);
  // Three distinct keys survive, because the later poster line replaces the earlier one.
  ASSERT_EQ(entries->size(), 3u);
  EXPECT_EQ((*entries)[0].first, "poster");  // replaced in its place
  EXPECT_EQ((*entries)[1].first, "card");
  EXPECT_EQ((*entries)[2].first, "flag0");

  const PropValue& poster = (*entries)[0].second;
  EXPECT_EQ(*poster.find("name")->asText(), "Poster 2");
  EXPECT_EQ(poster.find("width")->asNumber(), 600.0);
  EXPECT_EQ(poster.find("fromengine")->asBool(), false);
  const PropValue& card = (*entries)[1].second;
  EXPECT_EQ(*card.find("name")->asText(), "Card \xE2\x80\x93 small");
  EXPECT_EQ(card.find("width")->asNumber(), 252.5);
  EXPECT_EQ(card.find("height")->asNumber(), 144.0);
  // With no fifth field the entry has no fromengine key at all, rather than a false one.
  EXPECT_EQ(card.find("fromengine"), nullptr);
  EXPECT_EQ((*entries)[2].second.find("fromengine")->asBool(), false);
}

TEST(LinuxRulesTest, CustomPapersFileIsOptionalAndBounded) {
  // An absolute config directory is used as given; a relative one falls back to home/.config; with
  // no config directory and a relative home there is no path.
  EXPECT_EQ(customPapersPath("/x/config", "/home/u"), "/x/config/trovix/custompapers");
  EXPECT_EQ(customPapersPath("relative", "/home/u"), "/home/u/.config/trovix/custompapers");
  EXPECT_EQ(customPapersPath(nullptr, "relative"), std::nullopt);

  char dir[] = "/tmp/trovix-papers-XXXXXX";
  ASSERT_NE(::mkdtemp(dir), nullptr);
  const std::string path = std::string(dir) + "/custompapers";
  // A missing file and a directory both read as an empty dictionary, not an error.
  EXPECT_TRUE(readCustomPapersFile(path).asDictionary()->empty());  // missing
  EXPECT_TRUE(readCustomPapersFile(dir).asDictionary()->empty());   // a directory

  const std::string line = "a4\tA4\t595\t842\n";
  {
    std::ofstream out(path);
    out << line;
  }
  EXPECT_EQ(readCustomPapersFile(path).asDictionary()->size(), 1u);

  {
    std::ofstream out(path);
    // The padding pushes the file past kCustomPapersMaxBytes, and the whole file is then ignored
    // rather than read up to the limit.
    out << line << std::string(kCustomPapersMaxBytes, '#');
  }
  EXPECT_TRUE(readCustomPapersFile(path).asDictionary()->empty());  // too large: not read
  // rmdir succeeds only because the file has been removed first.
  std::remove(path.c_str());
  ::rmdir(dir);
}

TEST(LinuxServicesTest, FixedAnswers) {
  const Services& services = linuxServices();
  // The version and window levels are fixed numbers, and the process queries answer with this
  // test's own pid.
  EXPECT_EQ(services.systemInfo.majorVersion(), 10u);
  EXPECT_EQ(services.systemInfo.minorVersion(), 14u);
  EXPECT_EQ(services.systemInfo.normalWindowLevel(), 0);
  EXPECT_EQ(services.systemInfo.modalPanelWindowLevel(), 8);
  EXPECT_FALSE(services.consoleUser.consoleUser().has_value());
  EXPECT_EQ(services.workspace.activeProcessId(), ::getpid());
  EXPECT_TRUE(services.workspace.isApplicationActive());
  EXPECT_EQ(services.clock.processId(), ::getpid());
  EXPECT_EQ(services.filePanels.runSavePanel({}).response, 0);
  EXPECT_FALSE(services.filePanels.runOpenPanel({}).filePath.has_value());
}

TEST(DirectoryBundleTest, NibBuildsEveryOutletAndPathsStayInside) {
  char dir[] = "/tmp/trovix-bundle-XXXXXX";
  ASSERT_NE(::mkdtemp(dir), nullptr);
  DirectoryBundle bundle(dir);
  // The empty directory has no localized strings, so the given default is returned.
  EXPECT_EQ(bundle.localizedString("##Settings", "Settings"), "Settings");
  EXPECT_EQ(bundle.builtInPlugInsPath(), std::string(dir) + "/Contents/PlugIns");
  EXPECT_EQ(bundle.auxiliaryExecutablePath("uihelper.app"), std::nullopt);
  // A name containing .. is refused, which keeps paths inside the bundle directory.
  EXPECT_EQ(bundle.auxiliaryExecutablePath("../x"), std::nullopt);

  NibOutlets outlets;
  // An unknown nib name fails and leaves the outlets untouched.
  EXPECT_FALSE(bundle.loadNib("Other", outlets));
  EXPECT_EQ(outlets.pdeView, nullptr);
  // PDE loads even from an empty bundle directory and fills every outlet checked below.
  ASSERT_TRUE(bundle.loadNib("PDE", outlets));
  ASSERT_NE(outlets.pdeView, nullptr);
  EXPECT_NE(outlets.hiddenModalPanel, nullptr);
  ASSERT_NE(outlets.settingsButton, nullptr);
  EXPECT_NE(outlets.copyRight, nullptr);
  EXPECT_NE(outlets.copyRight2, nullptr);
  EXPECT_NE(outlets.versionString, nullptr);
  int clicks = 0;
  outlets.settingsButton->action = [&] { ++clicks; };
  // click() runs whatever action was assigned.
  outlets.settingsButton->click();
  EXPECT_EQ(clicks, 1);
  ::rmdir(dir);
}

}  // namespace
}  // namespace trovix::platform
