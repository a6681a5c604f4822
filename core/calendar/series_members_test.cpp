/*
 * Checks which records each edit scope reaches, the counts derived from them, and which stored
 * series texts are accepted. The helper `occurrence` builds members of one daily series with the
 * text form that `seriesOfRecord` reads, and most lists add an unrelated lunch that must stay out.
 */
#include "core/calendar/series_members.hpp"

#include "core/calendar/calendar_testing.hpp"
#include "core/calendar/repeat_rule.hpp"

#include <gtest/gtest.h>

namespace vemo {
namespace {

using testing_calendar::event;
using testing_calendar::withTime;

// Index 0 has the bare series id and later ones add "-r" and the index. The start day is 3 + index
// in one digit, so index 3 falls on 2026-02-06 and indexes above 6 would not give a valid date.
RecordPtr occurrence(int index, bool cancelled = false, bool exception = false) {
  std::string id = index == 0 ? "item:s" : "item:s-r" + std::to_string(index);
  boost::json::object m{{"plumeSeries", 1}, {"series", "item:s"}, {"index", index},
                        {"rule", boost::json::object{{"frequency", "daily"}, {"interval", 1}, {"count", 4}}}};
  // The flags are written only when set, so plain occurrences also cover the case where the keys
  // are absent.
  if (cancelled) m["cancelled"] = true;
  if (exception) m["exception"] = true;
  return withTime(event(id, "Standup", "2026-02-0" + std::to_string(3 + index) + "T09:00:00",
                        "2026-02-0" + std::to_string(3 + index) + "T09:15:00"),
                  {{"recurrence", boost::json::serialize(m)}});
}

std::vector<std::string> ids(const std::vector<RecordPtr>& records) {
  std::vector<std::string> out;
  for (const auto& r : records) out.emplace_back(r->id());
  return out;
}

TEST(SeriesMembers, ScopesReachTheNonCancelledMembers) {
  std::vector<RecordPtr> records{occurrence(0), occurrence(1), occurrence(2, true), occurrence(3),
                                 event("item:other", "Lunch", "2026-02-03T12:00:00", "2026-02-03T13:00:00")};
  EXPECT_EQ(ids(seriesMembers(records, records[1], "one").value()), (std::vector<std::string>{"item:s-r1"}));
  // Starts at index 1 itself, drops the cancelled index 2 and keeps index 3.
  EXPECT_EQ(ids(seriesMembers(records, records[1], "future").value()),
            (std::vector<std::string>{"item:s-r1", "item:s-r3"}));
  // Asked from the last occurrence, "all" still reaches back to the first.
  EXPECT_EQ(ids(seriesMembers(records, records[3], "all").value()),
            (std::vector<std::string>{"item:s", "item:s-r1", "item:s-r3"}));
  EXPECT_EQ(ids(seriesMembers(records, records[4], "all").value()), (std::vector<std::string>{"item:other"}));
  auto bad = seriesMembers(records, records[1], "some");
  ASSERT_FALSE(bad.ok());
  EXPECT_EQ(bad.message(), "Choose which events to change.");
}

TEST(SeriesMembers, ScopeFactsCountTheReachedMembers) {
  // Occurrences on 3, 4, 5 (cancelled) and 6 February; today is the 4th.
  std::vector<RecordPtr> records{occurrence(0), occurrence(1, false, true), occurrence(2, true),
                                 occurrence(3, false, true),
                                 event("item:other", "Lunch", "2026-02-03T12:00:00", "2026-02-03T13:00:00")};
  struct Case {
    std::string_view scope;
    int affected, exceptions, past;
  };
  // For "one" the record counts itself, and the 4th is not before today. "Future" adds index 3,
  // also an exception. "All" adds index 0 on the 3rd, the only past one, giving 3 affected and 2
  // exceptions.
  for (auto [scope, affected, exceptions, past] : {Case{"one", 1, 1, 0}, Case{"future", 2, 2, 0}, Case{"all", 3, 2, 1}}) {
    auto facts = seriesScopeFacts(records, records[1], scope, "2026-02-04");
    ASSERT_TRUE(facts.ok() && facts.value().has_value()) << scope;
    EXPECT_EQ(facts.value()->frequency, "daily");
    EXPECT_EQ(facts.value()->index, 1);
    EXPECT_TRUE(facts.value()->exception);
    EXPECT_EQ(facts.value()->affected, affected) << scope;
    EXPECT_EQ(facts.value()->exceptions, exceptions) << scope;
    EXPECT_EQ(facts.value()->past, past) << scope;
  }
  // The call succeeds here but holds no facts, because the lunch is in no series.
  EXPECT_FALSE(seriesScopeFacts(records, records[4], "all", "2026-02-04").value().has_value());
  EXPECT_EQ(seriesScopeFacts(records, records[1], "some", "2026-02-04").message(), "Choose which events to change.");
}

// The accepted text comes first, and the rejected ones mostly change a single thing in it: another
// version number, an id with the wrong prefix or a space, or a flag that is not a boolean. Index
// 366 is out because 366 occurrences counted from 0 end at 365. The daily rule lacks both an
// interval and an end.
TEST(SeriesMembership, ReadsOnlyWellFormedTexts) {
  const std::string rule = R"("rule":{"frequency":"weekly","interval":1,"until":"2026-03-01"})";
  EXPECT_TRUE(seriesOf(R"({"plumeSeries":1,"series":"item:abc","index":3,)" + rule + "}"));
  for (std::string text : {
           R"({"plumeSeries":2,"series":"item:abc","index":3,)" + rule + "}",
           R"({"plumeSeries":1,"series":"todo:abc","index":3,)" + rule + "}",
           R"({"plumeSeries":1,"series":"item:a b","index":3,)" + rule + "}",
           R"({"plumeSeries":1,"series":"item:abc","index":366,)" + rule + "}",
           R"({"plumeSeries":1,"series":"item:abc","index":1,"cancelled":"yes",)" + rule + "}",
           std::string(R"({"plumeSeries":1,"series":"item:abc","index":1,"rule":{"frequency":"daily"}})"),
           std::string(R"( {"plumeSeries":1})"),
           std::string("{not json"),
       }) {
    // Printing the text shows which entry of the loop failed.
    EXPECT_FALSE(seriesOf(text)) << text;
  }
  EXPECT_EQ(occurrenceId("item:abc", 3), "item:abc-r3");
  // Index 0 maps to the series id itself, the same naming that `occurrence` uses above.
  EXPECT_EQ(occurrenceId("item:abc", 0), "item:abc");
}

}  // namespace
}  // namespace vemo
