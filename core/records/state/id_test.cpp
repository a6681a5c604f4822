/*
 * Pins the exact characters of id tokens for chosen times and bytes, so a change of alphabet,
 * digit order or bit order fails here.
 */
#include "core/records/state/id.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace vemo {
namespace {

TEST(MakeId, ZeroTimeAndZeroBytes) {
  std::vector<std::uint8_t> zeros(10, 0);
  EXPECT_EQ(makeId(0, zeros), "00000000000000000000000000");
}

TEST(MakeId, RandomPartReadsBigEndianFiveBitsAtATime) {
  std::vector<std::uint8_t> bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  EXPECT_EQ(makeId(0, bytes), "0000000000041061050r3gg28a");
}

TEST(MakeId, TimePartKeepsTenDigitsAndSortsByTime) {
  std::vector<std::uint8_t> bytes(10, 0xff);
  struct Case {
    double millis;
    std::string_view timePart;
  };
  // 31.9 floors to 31, the last symbol z; 32 carries into the next digit.
  for (const Case& c : {Case{-5, "0000000000"}, Case{31.9, "000000000z"}, Case{32, "0000000010"},
                        Case{1767225600000.0, "01kdvdna00"}}) {
    EXPECT_EQ(makeId(c.millis, bytes).substr(0, 10), c.timePart) << c.millis;
  }
  // The earlier token has the highest random part and the later one the lowest, so only the time
  // digits can decide the order.
  EXPECT_LT(makeId(1767225600000.0, bytes), makeId(1767225600001.0, std::vector<std::uint8_t>(10, 0)));
}

TEST(MakeId, MissingBytesCountAsZero) {
  std::vector<std::uint8_t> one{0xff};
  // The eight one bits split into 11111 (z) and 11100 (28, w), the missing bits read as zero.
  EXPECT_EQ(makeId(0, one).substr(10), "zw00000000000000");
}

TEST(MakeId, FallbackBytesFollowTheTime) {
  auto bytes = fallbackIdBytes(1000);
  EXPECT_EQ(bytes[0], (1000 * 7) % 256);
  EXPECT_EQ(bytes[9], (1000 * 16) % 256);
}

}  // namespace
}  // namespace vemo
