/*
 * Checks that a map made in one pass by build equals one made by repeated set: same size, order
 * and values. It then changes a copy of the built map and the set-made map in the same way, to
 * show that they still agree and that the built map kept its own content.
 */
#include "core/base/persistent_map.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vemo {
namespace {

using Map = PersistentOrderedMap<int>;

std::vector<std::pair<std::string, int>> entries(const Map& m) {
  std::vector<std::pair<std::string, int>> out;
  m.forEach([&](std::string_view key, int value) { out.emplace_back(std::string(key), value); });
  return out;
}

TEST(PersistentOrderedMap, BuildMakesTheMapThatSetMakes) {
  std::vector<std::string> many;
  // 7919 and 5003 share no factor, so the 5000 keys all differ yet come out of numeric order: 0,
  // 2916, 829 and so on.
  for (int i = 0; i < 5000; ++i) many.push_back("todo:" + std::to_string(i * 7919 % 5003));
  const std::vector<std::vector<std::string>> cases = {
      {},
      {""},
      {"a", "b", "a", "c", "b"},  // a repeated key keeps its first place and takes the last value
      many,
  };
  for (const auto& keys : cases) {
    Map bySet;
    // Each value is its position, so the third case must end as a=2, b=4, c=3.
    for (std::size_t i = 0; i < keys.size(); ++i) bySet.set(keys[i], static_cast<int>(i));
    Map built = Map::build(keys.size(), [&](std::size_t i) { return std::string_view(keys[i]); },
                           [&](std::size_t i) { return static_cast<int>(i); });
    EXPECT_EQ(built.size(), bySet.size());
    EXPECT_EQ(entries(built), entries(bySet));
    for (const auto& key : keys) EXPECT_EQ(*built.find(key), *bySet.find(key)) << key;
    EXPECT_EQ(built.find("missing"), nullptr);

    // A built map is shared and changed like any other.
    Map copy = built;
    copy.set("new", -1);
    if (!keys.empty()) copy.erase(keys.front());
    bySet.set("new", -1);
    if (!keys.empty()) bySet.erase(keys.front());
    EXPECT_EQ(entries(copy), entries(bySet));
    EXPECT_EQ(built.find("new"), nullptr);
  }
}

}  // namespace
}  // namespace vemo
