/*
 * Checks how a key and value are folded into comment lines ending in CRLF, each at most 160 bytes,
 * and how a job-settings comment carries a base64 image of the settings record followed by a
 * description comment. linesOf splits the output at each CRLF. unfold strips the "%%key: " prefix
 * from the first line and "%%+ " from each later line, then rejoins the value, so every test can
 * compare the folded text with its input. The fixture fills the record with bytes from a fixed
 * seed, so each run sees the same image.
 */
#include "settings/settings_comments.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "util/conversions.h"

namespace trovix {
namespace {

// Splits only at "\r\n". Text after the last terminator fails the test and is dropped, and empty
// text gives no lines.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find("\r\n", start);
    EXPECT_NE(end, std::string::npos) << "unterminated line";
    if (end == std::string::npos) break;
    lines.push_back(text.substr(start, end - start));
    // Steps over both bytes of the terminator, so the next line starts after the '\n'.
    start = end + 2;
  }
  return lines;
}

// The value a folded comment carries, from its lines.
std::string unfold(const std::vector<std::string>& lines, const std::string& key) {
  std::string value;
  const std::string first = "%%" + key + ": ";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // Continuation lines use the 4-byte prefix "%%+ ", which leaves 156 of the 160 bytes for the
    // value.
    const std::string prefix = i == 0 ? first : "%%+ ";
    EXPECT_EQ(lines[i].compare(0, prefix.size(), prefix), 0) << lines[i];
    EXPECT_LE(lines[i].size(), 160u);
    value += lines[i].substr(prefix.size());
  }
  return value;
}

TEST(DscComment, FoldsIntoLinesOf160) {
  // "%%TARVO-JobSettings: " is 21 bytes, and 160 − 21 = 139.
  const std::string key = "TARVO-JobSettings";  // first line holds 139
  struct Case {
    std::size_t length;
    std::size_t lines;
    std::size_t lastLineLength;
  };
  // Length 140 puts 139 bytes on the first line and 1 on the second, so the last line is 4 + 1 =
  // 5. Length 34148 leaves 34009 after the first line; that is 218 full lines of 156 and 1 byte
  // over, so 1 + 218 + 1 = 220 lines, the last of 5. A line that reaches exactly 160 is always
  // followed by another line.
  const Case kCases[] = {
      {0, 1, 21},                      // "%%TARVO-JobSettings: " alone
      {1, 1, 22},        {139, 2, 4},  // fills the first line: one empty continuation line
      {140, 2, 5},                     // the second line holds the one left
      {139 + 156, 3, 4}, {139 + 157, 3, 5}, {34148, 220, 5},  // a record image
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.length);
    std::string value(c.length, 'x');
    // Cycling letters make a dropped, doubled or moved byte change what unfold returns.
    for (std::size_t i = 0; i < value.size(); ++i) value[i] = static_cast<char>('A' + i % 26);
    const std::string comment = buildDscComment(key, value);
    const auto lines = linesOf(comment);
    ASSERT_EQ(lines.size(), c.lines);
    EXPECT_EQ(lines.back().size(), c.lastLineLength);
    EXPECT_EQ(unfold(lines, key), value);
    // Every line but the last is filled to exactly 160 bytes.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) EXPECT_EQ(lines[i].size(), 160u);
  }
  // An empty key yields no comment at all, while an empty value still yields the one prefix line.
  EXPECT_EQ(buildDscComment("", "value"), "");
  EXPECT_EQ(buildDscComment("K", ""), "%%K: \r\n");
}

class SettingsCommentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    record_ = std::make_unique<PdCoreData>();
    // The fixed seed makes the record, and so the expected image, repeat from run to run.
    std::mt19937 rng(4420);
    for (std::size_t i = 0; i < kRecordSize; ++i) {
      record_->bytes()[i] = static_cast<unsigned char>(rng());
    }
  }

  // The record image that the first comment carries.
  std::vector<std::uint8_t> imageOf(const std::string& comment) {
    // The record comment ends where the description comment's key begins.
    const std::size_t split = comment.find("%%TARVO-JobSettingsDescription: ");
    EXPECT_NE(split, std::string::npos);
    const auto lines = linesOf(comment.substr(0, split));
    // The 34148 base64 characters decode to at most 34148 / 4 × 3 = 25611 bytes, and the length
    // check below ties that count to kRecordSize.
    EXPECT_EQ(lines.size(), 220u);
    const std::string base64 = unfold(lines, "TARVO-JobSettings");
    EXPECT_EQ(base64.size(), 34148u);
    // The buffer leaves room for one extra 3-byte group of decoded output; the resize drops it
    // once the length is checked.
    std::vector<std::uint8_t> bytes(kRecordSize + 3);
    std::uint64_t length = 0;
    EXPECT_TRUE(base64Decode(base64, bytes.data(), bytes.size(), length));
    EXPECT_EQ(length, kRecordSize);
    bytes.resize(kRecordSize);
    return bytes;
  }

  std::unique_ptr<PdCoreData> record_;
};

TEST_F(SettingsCommentTest, CarriesTheRecordWithoutItsSecrets) {
  record_->WaitModePassword.assign("12345678");
  record_->PdfPassword.assign("pdf secret");
  record_->UserAuthenticationPassword.assign("user secret");
  record_->AccountTrackPassword.assign("acct");
  // The copy lets the test prove that building the comment leaves the caller's record untouched.
  const auto original = std::make_unique<PdCoreData>(*record_);

  const std::vector<std::uint8_t> image = imageOf(buildJobSettingsComment(*record_, "DESC"));

  // The caller's record keeps its secrets.
  EXPECT_EQ(std::memcmp(record_->bytes(), original->bytes(), kRecordSize), 0);

  // RelayServerSettings is never assigned here, so its random bytes from SetUp must still come out
  // as zeros.
  const FeatureId kSecrets[] = {FeatureId::WaitModePassword, FeatureId::PdfPassword,
                                FeatureId::UserAuthenticationPassword,
                                FeatureId::AccountTrackPassword, FeatureId::RelayServerSettings};
  // Marks every byte of the secret fields by their kFieldPlaces offset and size.
  std::vector<bool> secret(kRecordSize, false);
  for (FeatureId id : kSecrets) {
    const FieldPlace& place = kFieldPlaces[static_cast<std::size_t>(id)];
    for (std::size_t i = 0; i < place.size; ++i) secret[place.offset + i] = true;
  }
  // Secret bytes must be zero in the image, and every other byte must equal the record's.
  for (std::size_t i = 0; i < kRecordSize; ++i) {
    if (secret[i]) {
      ASSERT_EQ(image[i], 0) << "secret byte at " << i;
    } else {
      ASSERT_EQ(image[i], record_->bytes()[i]) << "byte at " << i;
    }
  }
}

TEST_F(SettingsCommentTest, DescriptionFollowsTheRecordComment) {
  const std::string description(300, 'D');
  const std::string comment = buildJobSettingsComment(*record_, description);
  const std::size_t split = comment.find("%%TARVO-JobSettingsDescription: ");
  ASSERT_NE(split, std::string::npos);
  // The description comment is exactly what buildDscComment gives for its own key.
  EXPECT_EQ(comment.substr(split), buildDscComment("TARVO-JobSettingsDescription", description));

  // Another record changes only the first comment.
  record_->Duplex = static_cast<std::uint8_t>(record_->Duplex.value() ^ 1);
  const std::string other = buildJobSettingsComment(*record_, description);
  ASSERT_EQ(other.size(), comment.size());
  EXPECT_NE(other.substr(0, split), comment.substr(0, split));
  EXPECT_EQ(other.substr(split), comment.substr(split));
}

}  // namespace
}  // namespace trovix
