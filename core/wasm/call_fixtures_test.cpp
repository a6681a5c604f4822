// Replays the shared call fixtures (core/testdata/calls/*.json) against the native call table.
// The page's test runner replays the same files against the WebAssembly module, so the two
// builds cannot drift apart. A fixture file is an array of {name, call, args, expect}.
#include "core/wasm/call_table.hpp"

#include <boost/json.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace vemo::calls {
namespace {

std::filesystem::path fixtureFolder() {
  return std::filesystem::path(VEMO_SOURCE_DIR) / "core" / "testdata" / "calls";
}

TEST(CallFixtures, NativeAnswersMatchEveryFixture) {
  std::size_t cases = 0;
  for (const auto& entry : std::filesystem::directory_iterator(fixtureFolder())) {
    if (entry.path().extension() != ".json") continue;
    std::ifstream in(entry.path());
    std::stringstream text;
    text << in.rdbuf();
    boost::system::error_code ec;
    boost::json::value fixture = boost::json::parse(text.str(), ec);
    ASSERT_FALSE(ec) << entry.path() << " is not JSON";
    for (const auto& item : fixture.as_array()) {
      const auto& c = item.as_object();
      std::string answer = invokeCall(c.at("call").as_string(), boost::json::serialize(c.at("args")));
      boost::json::value expected = {{"value", c.at("expect")}};
      EXPECT_EQ(boost::json::parse(answer), expected)
          << entry.path().filename() << ": " << c.at("name").as_string();
      ++cases;
    }
  }
  EXPECT_GT(cases, 0u);
}

TEST(CallTable, MisuseIsAFaultNotACrash) {
  EXPECT_EQ(boost::json::parse(invokeCall("noSuchCall", "{}")),
            boost::json::parse(R"({"fault":"unknown call: noSuchCall"})"));
  EXPECT_EQ(boost::json::parse(invokeCall("records.makeId", "not json")),
            boost::json::parse(R"({"fault":"arguments of records.makeId are not JSON"})"));
  EXPECT_EQ(boost::json::parse(invokeCall("records.makeId", R"({"millis":0})")),
            boost::json::parse(R"({"fault":"records.makeId: missing argument bytes"})"));
}

}  // namespace
}  // namespace vemo::calls
