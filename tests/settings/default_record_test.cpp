/*
 * Checks the record returned by defaultCoreData(): its leading signature bytes, the
 * region-dependent tab defaults, and chosen field defaults read both as typed values and as raw
 * big-endian bytes. It also checks that every field outside an exception table holds its feature
 * descriptor's default. Helpers compare raw byte ranges, zero-padded fixed texts and blobs, and a
 * set of holdsDefault overloads picks the comparison from the field and descriptor types, driven
 * by features.def. The record and the configuration are built once per process, so the
 * configured-password test runs in a child process through EXPECT_EXIT.
 */
#include "settings/default_record.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "settings/descriptors.h"
#include "settings/driver_config.h"
#include "settings/signature.h"

namespace trovix {
namespace {

// Copies size raw bytes starting at offset. Callers keep offset + size within kRecordSize.
std::vector<unsigned char> bytesOf(const PdCoreData& r, std::size_t offset, std::size_t size) {
  return std::vector<unsigned char>(r.bytes() + offset, r.bytes() + offset + size);
}

template <std::size_t N>
std::string textOf(const FixedText<N>& field) {
  return std::string(field.data, field.length());
}

template <std::size_t N>
bool allZero(const unsigned char (&data)[N]) {
  for (unsigned char b : data) {
    if (b != 0) return false;
  }
  return true;
}

template <std::size_t N>
bool textThenZeros(const FixedText<N>& field, const char* text) {
  const std::size_t len = std::strlen(text);
  if (std::memcmp(field.data, text, len) != 0) return false;
  for (std::size_t i = len; i < N; ++i) {
    if (field.data[i] != 0) return false;
  }
  return true;
}

TEST(DefaultRecord, HeadIsSignatureThenFavourite) {
  const PdCoreData& d = defaultCoreData();
  const std::uint32_t sig = coreDataSignature();
  // The signature fills the first four bytes, most significant first, followed by one zero byte
  // and four 0xFF bytes.
  EXPECT_EQ(bytesOf(d, 0, 9),
            (std::vector<unsigned char>{
                static_cast<unsigned char>(sig >> 24), static_cast<unsigned char>(sig >> 16),
                static_cast<unsigned char>(sig >> 8), static_cast<unsigned char>(sig), 0x00, 0xFF,
                0xFF, 0xFF, 0xFF}));
}

TEST(DefaultRecord, RegionAndLanguageDefaultsOfTheJobFilter) {
  const PdCoreData& d = defaultCoreData();
  EXPECT_EQ(d.PageSize.value(), 1);
  EXPECT_EQ(d.Tab1PageSize.value(), 0);
  EXPECT_EQ(d.Tab2PageSize.value(), 0);
  // Read raw to pin the byte order: 0x00062638 is 403000 read big-endian, the same as Tab2Height.
  EXPECT_EQ(bytesOf(d, DtTab1Height::kOffset, 4),
            (std::vector<unsigned char>{0x00, 0x06, 0x26, 0x38}));
  EXPECT_EQ(d.Tab2Height.value(), 403000u);
  EXPECT_TRUE(textThenZeros(d.Tab1FontName, "ArialMT"));
  EXPECT_TRUE(textThenZeros(d.Tab2FontName, "ArialMT"));
}

TEST(DefaultRecord, RegionDefaultsForLetterPaper) {
  // Page size 17 gives tab page size 2 and a height of 343000 at scale 10000, while 1 and 19 give
  // 0 and 403000. The height scales with the first argument: 10 gives 403, and 1 gives 343000 /
  // 10000 truncated to 34.
  EXPECT_EQ(regionTabPageSize(17), 2);
  EXPECT_EQ(regionTabHeight(10000, 17), 343000u);
  EXPECT_EQ(regionTabPageSize(1), 0);
  EXPECT_EQ(regionTabHeight(10000, 1), 403000u);
  EXPECT_EQ(regionTabPageSize(19), 0);  // no unit system counts as metric
  EXPECT_EQ(regionTabHeight(10, 0), 403u);
  EXPECT_EQ(regionTabHeight(1, 17), 34u);
}

TEST(DefaultRecord, FieldDefaults) {
  const PdCoreData& d = defaultCoreData();
  EXPECT_EQ(d.Duplex.value(), 1);
  // Big-endian 0x0064 is a Zoom of 100, and NumCopies is 1.
  EXPECT_EQ(bytesOf(d, DtZoom::kOffset, 2), (std::vector<unsigned char>{0x00, 0x64}));
  EXPECT_EQ(bytesOf(d, DtNumCopies::kOffset, 2), (std::vector<unsigned char>{0x00, 0x01}));
  EXPECT_EQ(d.SquareFoldStrength.value(), 2);
  EXPECT_EQ(d.ImageDensity.value(), 5);
  EXPECT_EQ(d.ScreenFreq.value(), 20);
  EXPECT_EQ(d.OtherScreenFreq.value(), 18);
  EXPECT_EQ(d.Orientation.value(), 0);
  EXPECT_EQ(d.InputSlot.value(), 0);

  EXPECT_TRUE(textThenZeros(d.ToneCurve, "OFF"));
  EXPECT_TRUE(textThenZeros(d.OtherToneCurve, ""));
  EXPECT_TRUE(textThenZeros(d.InputSlotPaperName, ""));
  EXPECT_TRUE(textThenZeros(d.FrontCoverPaperName, ""));
  EXPECT_TRUE(textThenZeros(d.BackCoverPaperName, ""));
  EXPECT_TRUE(textThenZeros(d.PerfectBindPaperName, ""));
  EXPECT_TRUE(textThenZeros(d.PageSizeName, ""));

  // The built-in password is checked on its own. The record's password fields use driverConfig(),
  // which a configuration file can change, so they are compared against that.
  EXPECT_EQ(builtinDriverConfig().defaultPassword, "quimbret");
  const char* password = driverConfig().defaultPassword.c_str();
  EXPECT_TRUE(textThenZeros(d.WaitModePassword, password));
  EXPECT_TRUE(textThenZeros(d.UserAuthenticationPassword, password));
  EXPECT_TRUE(textThenZeros(d.AccountTrackPassword, password));
  EXPECT_TRUE(textThenZeros(d.WaitModeSecurePrintId, "NoName"));
  EXPECT_TRUE(textThenZeros(d.UserAuthenticationUserName, "NoName"));
  EXPECT_TRUE(textThenZeros(d.AccountTrackDepartmentName, "NoName"));
  EXPECT_TRUE(textThenZeros(d.OutputMethodUserboxNumber, "0"));

  // All four bytes of JobForm, Prepend and Append are 0xFF, while their page counts stay zero.
  for (std::size_t offset : {DtJobForm::kOffset, DtPrepend::kOffset, DtAppend::kOffset}) {
    EXPECT_EQ(bytesOf(d, offset, 4), (std::vector<unsigned char>{0xFF, 0xFF, 0xFF, 0xFF}));
  }
  EXPECT_EQ(d.JobFormPageCount.value(), 0u);
  EXPECT_EQ(d.PrependPageCount.value(), 0u);
  EXPECT_EQ(d.AppendPageCount.value(), 0u);
  EXPECT_EQ(d.JobFormResolution.value(), 2);
  EXPECT_EQ(d.PrependResolution.value(), 2);
  EXPECT_EQ(d.AppendResolution.value(), 2);

  // Cover media hold "no value": one past each media list.
  EXPECT_EQ(bytesOf(d, DtFrontCoverMediaType::kOffset, 4),
            (std::vector<unsigned char>{10, 11, 7, 2}));
  EXPECT_EQ(bytesOf(d, DtBackCoverMediaType::kOffset, 4),
            (std::vector<unsigned char>{10, 11, 7, 2}));

  EXPECT_TRUE(allZero(d.ChapterPages.data));
  EXPECT_TRUE(allZero(d.PageSpecificTrays.data));
  EXPECT_TRUE(allZero(d.PageSpecificForms.data));
  EXPECT_TRUE(allZero(d.RelayServerSettings.data));
}

// Every field outside the exception table takes its descriptor's default.
bool isException(FeatureId id) {
  // Lists the fields whose defaults come from region, configuration or special values and are
  // checked by the tests above, so they are not compared against descriptor defaults.
  switch (id) {
    case FeatureId::PageSize:
    case FeatureId::FrontCoverMediaType:
    case FeatureId::FrontCoverMediaWeight:
    case FeatureId::FrontCoverMediaColor:
    case FeatureId::FrontCoverMediaPrepunched:
    case FeatureId::BackCoverMediaType:
    case FeatureId::BackCoverMediaWeight:
    case FeatureId::BackCoverMediaColor:
    case FeatureId::BackCoverMediaPrepunched:
    case FeatureId::Tab1PageSize:
    case FeatureId::Tab2PageSize:
    case FeatureId::Tab1Height:
    case FeatureId::Tab2Height:
    case FeatureId::Tab1FontName:
    case FeatureId::Tab2FontName:
    case FeatureId::JobForm:
    case FeatureId::Prepend:
    case FeatureId::Append:
    case FeatureId::JobFormResolution:
    case FeatureId::PrependResolution:
    case FeatureId::AppendResolution:
    case FeatureId::WaitModePassword:
    case FeatureId::UserAuthenticationPassword:
    case FeatureId::AccountTrackPassword:
      return true;
    default:
      return false;
  }
}

template <typename T>
std::int64_t expected(const BeField<T>&, const EnumFeatureDescriptor& d) {
  // Enum fields store the index of the default choice.
  return d.defaultChoice;
}
template <typename T>
std::int64_t expected(const BeField<T>&, const IntFeatureDescriptor& d) {
  return static_cast<T>(d.defaultValue);  // u16 fields keep the low bits
}
// The signed default is compared with its sign and no cast.
std::int64_t expected(const BeField<std::int32_t>&, const SignedIntFeatureDescriptor& d) {
  return d.defaultValue;
}
// Overload resolution picks expected() by descriptor type. A field and descriptor pair with no
// matching overload fails to compile.
template <typename T, typename D>
bool holdsDefault(const BeField<T>& field, const D& d) {
  return field.value() == expected(field, d);
}
template <std::size_t N>
bool holdsDefault(const FixedText<N>& field, const StringFeatureDescriptor& d) {
  // A null defaultText counts as empty, so the field must then be all zero.
  return textThenZeros(field, d.defaultText ? d.defaultText : "");
}
template <std::size_t N>
bool holdsDefault(const FixedText<N>& field, const EnumFeatureDescriptor& d) {
  // Enum fields kept as text must hold the default choice's keyword, with null treated as empty.
  const char* t = defaultChoiceText(d);
  return textThenZeros(field, t ? t : "");
}
template <std::size_t N>
bool holdsDefault(const BlobField<N>& field, const StringFeatureDescriptor&) {
  return allZero(field.data);
}

TEST(DefaultRecord, EveryOtherFieldHoldsItsDescriptorDefault) {
  const PdCoreData& d = defaultCoreData();
// features.def expands TROVIX_FEATURE once per feature, checking each non-exception field against
// Name##Descriptor and naming the field on failure.
#define TROVIX_FEATURE(Name, ...)                                 \
  if (!isException(FeatureId::Name)) {                            \
    EXPECT_TRUE(holdsDefault(d.Name, Name##Descriptor)) << #Name; \
  }
#include "settings/features.def"
#undef TROVIX_FEATURE
}

// Both calls return the same object, and copies of it match byte for byte across the whole record.
TEST(DefaultRecord, BuiltOnceAndStable) {
  const PdCoreData& a = defaultCoreData();
  const PdCoreData& b = defaultCoreData();
  EXPECT_EQ(&a, &b);
  auto c1 = std::make_unique<PdCoreData>(a);
  auto c2 = std::make_unique<PdCoreData>(b);
  EXPECT_EQ(std::memcmp(c1->bytes(), c2->bytes(), kRecordSize), 0);
}

// The configured default password replaces the built-in one. Run in a fresh
// process: the configuration and the default record are built once.
TEST(DefaultRecord, ConfiguredPasswordIsTheDefault) {
  // The threadsafe style re-executes the test binary for the death test, so the child starts with
  // neither the configuration nor the default record built yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  namespace fs = std::filesystem;
  // A directory name that includes the process id keeps concurrent runs from sharing one
  // configuration file.
  const fs::path root =
      fs::temp_directory_path() / ("trovix_default_record_" + std::to_string(::getpid()));
  fs::create_directories(root);
  std::ofstream(root / "trovix.conf") << "DefaultPassword Pa55wd\n";
  // In the child, CUPS_SERVERROOT is set before the first defaultCoreData() call. Exit code 0
  // means all three password fields took the configured value and the secure-print id kept its
  // default. std::_Exit ends the child without running atexit handlers.
  EXPECT_EXIT(
      {
        ::setenv("CUPS_SERVERROOT", root.c_str(), 1);
        const PdCoreData& d = defaultCoreData();
        const bool ok = textThenZeros(d.WaitModePassword, "Pa55wd") &&
                        textThenZeros(d.UserAuthenticationPassword, "Pa55wd") &&
                        textThenZeros(d.AccountTrackPassword, "Pa55wd") &&
                        textThenZeros(d.WaitModeSecurePrintId, "NoName");
        std::_Exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  // Errors from the removal land in ec and are ignored, so cleanup never fails the test.
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace
}  // namespace trovix
