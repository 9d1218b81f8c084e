/*
 * Tests three value types of the platform layer. PlatformString::fromUtf8 must accept only
 * well-formed UTF-8 and give back the same bytes. PropValue holds one typed value whose accessors
 * answer only for their own kind, and its dictionary keeps keys in first-insertion order.
 * MemoryPrintSettings keeps PropValues by key in a public dictionary, where setting none removes
 * the key.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/platform_string.h"
#include "platform/print_dialog.h"
#include "platform/prop_value.h"

namespace trovix::platform {
namespace {

// A valid string must give back its bytes unchanged through utf8(), which shows that fromUtf8
// keeps the input exactly as given.
TEST(PlatformStringTest, AcceptsOnlyWellFormedUtf8) {
  struct Case {
    const char* name;
    std::string bytes;
    bool valid;
  };
  // The cases cover the edges of each sequence length, overlong forms, the surrogate range, values
  // past the top code point, and sequences cut short at the end or by an ASCII byte.
  const Case cases[] = {
      {"empty", "", true},
      {"ascii", "Letter", true},
      {"two-byte", "Fran\xC3\xA7" "ais", true},
      {"three-byte", "\xE2\x82\xAC", true},
      {"four-byte max", "\xF4\x8F\xBF\xBF", true},
      {"last before surrogates", "\xED\x9F\xBF", true},
      {"overlong two-byte", "\xC0\x80", false},
      {"overlong C1", "\xC1\xBF", false},
      {"overlong three-byte", "\xE0\x80\xAF", false},
      {"overlong four-byte", "\xF0\x8F\xBF\xBF", false},
      {"surrogate low end", "\xED\xA0\x80", false},
      {"surrogate high end", "\xED\xBF\xBF", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
      {"F5 lead", "\xF5\x80\x80\x80", false},
      {"five-byte form", "\xF8\x88\x80\x80\x80", false},
      {"cut at end", "ab\xE2\x82", false},
      {"cut by ascii", "\xC3" "A", false},
      {"lone continuation", "\x80", false},
      {"FE", "\xFE", false},
      {"FF", "\xFF", false},
  };
  for (const Case& c : cases) {
    // SCOPED_TRACE adds the case name to any failure inside this iteration, so a failing case can
    // be told apart in the loop.
    SCOPED_TRACE(c.name);
    const auto text = PlatformString::fromUtf8(c.bytes);
    EXPECT_EQ(text.has_value(), c.valid);
    // Only a present value is read, since utf8() is called through the optional.
    if (text) {
      EXPECT_EQ(text->utf8(), c.bytes);
    }
  }
}

// Setting "zeta" a second time replaces its value but keeps its first position, so three entries
// remain in the order zeta, alpha, mid, and zeta now reads 2.5.
TEST(PropValueTest, DictionaryKeepsInsertionOrderAndReplacesInPlace) {
  PropValue dict = PropValue::dictionary();
  dict.set("zeta", PropValue::integer(1));
  dict.set("alpha", PropValue::text("a"));
  dict.set("mid", PropValue::boolean(true));
  dict.set("zeta", PropValue::real(2.5));
  // ASSERT stops the test here, so the dereference below never sees a null dictionary.
  ASSERT_NE(dict.asDictionary(), nullptr);
  const PropValue::Dictionary& entries = *dict.asDictionary();
  ASSERT_EQ(entries.size(), 3u);
  EXPECT_EQ(entries[0].first, "zeta");
  EXPECT_EQ(entries[1].first, "alpha");
  EXPECT_EQ(entries[2].first, "mid");
  // 2.5 is exact in binary, so comparing the double with EXPECT_EQ is exact.
  EXPECT_EQ(dict.find("zeta")->asNumber(), 2.5);
  EXPECT_EQ(dict.find("missing"), nullptr);

  // Erasing one key drops the size from 3 to 2 and makes find answer null for that key.
  dict.erase("alpha");
  EXPECT_EQ(dict.find("alpha"), nullptr);
  EXPECT_EQ(dict.asDictionary()->size(), 2u);
}

// Each accessor answers nullopt or null for a value of another kind. asNumber accepts an integer
// (7 gives 7.0) but not a boolean, and find on a non-dictionary answers null.
TEST(PropValueTest, KindsAnswerOnlyTheirOwnReading) {
  EXPECT_TRUE(PropValue().isNone());
  EXPECT_EQ(PropValue::text("x").asInteger(), std::nullopt);
  EXPECT_EQ(PropValue::integer(7).asText(), nullptr);
  EXPECT_EQ(PropValue::integer(7).asNumber(), 7.0);
  EXPECT_EQ(PropValue::boolean(false).asBool(), false);
  EXPECT_EQ(PropValue::boolean(false).asNumber(), std::nullopt);
  EXPECT_EQ(PropValue::text("x").find("x"), nullptr);

  // A default PropValue is none, and append turns it into an array that keeps its elements in
  // append order.
  PropValue list;
  list.append(PropValue::text("de"));
  list.append(PropValue::integer(3));
  ASSERT_NE(list.asArray(), nullptr);
  EXPECT_EQ(list.asArray()->size(), 2u);
  EXPECT_EQ(*(*list.asArray())[0].asText(), "de");
}

TEST(MemoryPrintSettingsTest, GetSetAndRemove) {
  MemoryPrintSettings settings;
  EXPECT_TRUE(settings.get("InputSlot").isNone());
  settings.set("InputSlot", PropValue::text("Tray1"));
  settings.set("S_PCD0001", PropValue::integer(5));  // not a text: answered as it is
  EXPECT_EQ(*settings.get("InputSlot").asText(), "Tray1");
  EXPECT_EQ(settings.get("S_PCD0001").asInteger(), 5);

  settings.set("InputSlot", PropValue());  // none removes
  EXPECT_TRUE(settings.get("InputSlot").isNone());
  // Removing the same key twice shows that a missing key is no error.
  settings.remove("S_PCD0001");
  settings.remove("S_PCD0001");
  // Both keys are gone, one set to none and one removed, so the backing dictionary is empty.
  EXPECT_TRUE(settings.values.asDictionary()->empty());
}

}  // namespace
}  // namespace trovix::platform
