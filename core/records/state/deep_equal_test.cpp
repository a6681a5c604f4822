/*
 * Checks JSON equality through a table of text pairs, then the rule for absent values, and last
 * the order-keeping erase and set helpers that build such objects.
 */
#include "core/records/state/deep_equal.hpp"

#include "core/json/ordered_json.hpp"

#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <gtest/gtest.h>

namespace vemo {
namespace {

TEST(DeepEqual, Table) {
  struct Case {
    const char* a;
    const char* b;
    bool equal;
  };
  const Case cases[] = {
      {R"({"a":1,"b":2})", R"({"b":2,"a":1})", true},
      {R"([1,2])", R"({"0":1,"1":2})", false},
      {"null", "{}", false},
      {"[]", "{}", false},
      {"1", "1.0", true},
      {"-1", "18446744073709551615", false},
      {R"({"a":[1,{"b":null}]})", R"({"a":[1,{"b":null}]})", true},
      {R"({"a":[1,{"b":null}]})", R"({"a":[1,{}]})", false},
      {R"([1,2])", R"([2,1])", false},
      {R"("x")", R"("x")", true},
      {"true", "1", false},
  };
  // Each pair is compared in one direction only, so a case that depends on the order of its sides
  // needs its own row.
  for (const auto& c : cases) {
    EXPECT_EQ(deepEqual(boost::json::parse(c.a), boost::json::parse(c.b)), c.equal) << c.a << " vs " << c.b;
  }
}

TEST(DeepEqual, AbsentEqualsOnlyAbsent) {
  boost::json::value null = nullptr;
  // A bare nullptr picks the pointer overload, so this tests absence, while `null` below is a
  // present JSON null.
  EXPECT_TRUE(deepEqual(nullptr, nullptr));
  EXPECT_FALSE(deepEqual(&null, nullptr));
  // {a: 1, b: absent} is built by dropping b: it equals {a: 1}.
  boost::json::object withAbsent{{"a", 1}, {"b", 2}};
  eraseKeepOrder(withAbsent, "b");
  EXPECT_TRUE(deepEqual(boost::json::value(withAbsent), boost::json::parse(R"({"a":1})")));
}

TEST(OrderedJson, EraseKeepsTheOrderOfTheRest) {
  auto o = boost::json::parse(R"({"a":1,"b":2,"c":3,"d":4})").as_object();
  EXPECT_TRUE(eraseKeepOrder(o, "a"));
  EXPECT_FALSE(eraseKeepOrder(o, "zz"));
  EXPECT_EQ(boost::json::serialize(o), R"({"b":2,"c":3,"d":4})");
  setKeepOrder(o, "c", 9);
  // "c" existed and kept its place when set to 9; "a" was erased above, so setting it again
  // appends it at the end.
  setKeepOrder(o, "a", 0);
  EXPECT_EQ(boost::json::serialize(o), R"({"b":2,"c":9,"d":4,"a":0})");
}

}  // namespace
}  // namespace vemo
