// The whole-buffer reader against Boost's parser: what it reads, it reads with Boost's events;
// what it gives up on is either refused by Boost too or one of the roads it leaves to Boost.
#include "core/json/json_events.hpp"
#include "core/json/json_events_testing.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vemo::testing {
namespace {

TEST(JsonEvents, ReadsWhatBoostReadsWithTheSameEvents) {
  const std::string cases[] = {
      R"({})",
      R"([])",
      R"({"a":{},"b":[],"c":[{}],"d":[[[]]]})",
      " \t\r\n{ \"a\" : [ 1 , -2 , 0 ] ,\n\"b\":true,\"c\":false,\"d\":null } \n",
      R"("top")",
      R"(123456789012345678)",
      R"(-123456789012345678)",
      // Escapes, each kind, and at the first, a middle and the last byte.
      R"(["\"a\\b\/c\bd\fe\nf\rg\th", "\n", "ab\n", "\u00e9\u20ac\ud83d\ude00", "x\u0000y", "\uD834\uDD1E"])",
      // UTF-8 of two, three and four bytes, at the edges of what is allowed.
      "[\"\xC2\x80\", \"\xDF\xBF\", \"\xE0\xA0\x80\", \"\xED\x9F\xBF\", \"\xEE\x80\x80\", \"\xEF\xBF\xBF\","
      " \"\xF0\x90\x80\x80\", \"\xF4\x8F\xBF\xBF\", \"caf\xC3\xA9 \xE2\x82\xAC\"]",
      // Strings whose quote, escape or non-ASCII byte falls at each place of an eight-byte word.
      R"(["", "1", "12345678", "123456789", "1234567\n", "12345678\n9", "1234567é", "abcdefghijklmnopq\"r"])",
      R"({"recs":[{"id":"item:1","type":"item","n":[1,2.5,1e3,-0,12345678901234567890]}]})",
  };
  for (const std::string& json : cases) {
    auto boost = boostEvents(json);
    ASSERT_TRUE(boost) << json;
    auto ours = readerEvents(json);
    ASSERT_TRUE(ours) << json;
    EXPECT_TRUE(eventsAgree(*ours, *boost)) << json << "\nours:  " << *ours << "\nboost: " << *boost;
  }
}

TEST(JsonEvents, LeavesNumbersItCannotHoldExactlyToTheHandler) {
  EXPECT_EQ(readerEvents("[1.5,1E2,-0,1234567890123456789,1e-999999,7]"), "[ x x x x x i:7 ]6");
  // A handler that will not take them makes the reader give up.
  EXPECT_EQ(readerEvents("[0.5]", false), std::nullopt);
  EXPECT_EQ(readerEvents("[5]", false), "[ i:5 ]1");
}

TEST(JsonEvents, GivesUpOnWhatBoostRefusesAndOnKeysWithEscapes) {
  struct Case {
    std::string json;
    bool boostReads;
  };
  const Case cases[] = {
      {R"({"a\nb":1})", true},  // a key with an escape is left to Boost
      {"[1e1234567]", true},   // and so is an exponent of more than six digits
      {"[666676666660e9606460646]", false},  // Boost: "exponent overflow"
      {"", false},
      {"  ", false},
      {R"({"a":1)", false},
      {R"({"a":1,})", false},
      {R"([1,])", false},
      {R"({"a" 1})", false},
      {R"({a:1})", false},
      {R"({"a":1} x)", false},
      {R"({"a":1}{})", false},
      {"[01]", false},
      {"[1.]", false},
      {"[.5]", false},
      {"[-]", false},
      {"[1e]", false},
      {"[+1]", false},
      {"[tru]", false},
      {"[nul]", false},
      {"[\"a\x01\"]", false},     // a control character
      {"[\"\xC0\x80\"]", false},  // an overlong form
      {"[\"\xE0\x80\x80\"]", false},
      {"[\"\xED\xA0\x80\"]", false},  // a surrogate written as UTF-8
      {"[\"\xF4\x90\x80\x80\"]", false},  // past U+10FFFF
      {"[\"\xF5\x80\x80\x80\"]", false},
      {"[\"\x80\"]", false},
      {"[\"\xE2\x82\"]", false},  // a sequence cut short
      {R"(["\ud800"])", false},   // a lone high surrogate
      {R"(["\udc00"])", false},
      {R"(["\ud800\u0041"])", false},
      {R"(["\x"])", false},
      {R"(["\u12g4"])", false},
      {R"(["abc)", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(readerEvents(c.json), std::nullopt) << c.json;
    EXPECT_EQ(boostEvents(c.json).has_value(), c.boostReads) << c.json;
  }
}

TEST(JsonEvents, GivesUpBeforeTheDepthLimit) {
  auto nested = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(readerEvents(nested(kEventsDepth - 1)));
  EXPECT_FALSE(readerEvents(nested(kEventsDepth)));
  EXPECT_FALSE(readerEvents(nested(100000)));  // no recursion past the limit
}

}  // namespace
}  // namespace vemo::testing
