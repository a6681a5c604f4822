/*
 * Checks reading of version-1 documents from three sides: the validation verdict, date text
 * parsing and conversion to version 2. Small builders make one valid item and wrap items into a
 * document, and most failing inputs are that item with a single member replaced. The zone is
 * always passed in as a function, so results don't depend on the zone of the machine running the
 * tests.
 */
#include "core/vault/version1.hpp"

#include "core/time/ljubljana_clock.hpp"

#include <boost/json.hpp>
#include <gtest/gtest.h>

namespace vemo {
namespace {

const ZoneOffset kLjubljana = [](double instant) { return ljubljanaOffsetMinutes(instant); };

// The dates fall on both sides of the clock change: `date` and `end` are in winter (UTC+1),
// `updated` in summer (UTC+2). A conversion that used one offset for the whole item would fail.
boost::json::object item(std::string_view id) {
  return {{"id", id},
          {"done", false},
          {"title", "Dentist"},
          {"body", "Bring the card"},
          {"date", "2026-02-03T09:30:45.000Z"},
          {"end", "2026-02-03T10:30:00.000Z"},
          {"folder", ""},
          {"updated", "2026-07-20T08:15:30.000Z"}};
}

boost::json::value document(std::initializer_list<boost::json::object> items) {
  boost::json::array list;
  for (const auto& i : items) list.push_back(i);
  return boost::json::object{{"version", 1}, {"items", std::move(list)}};
}

// Takes the object by value, so the caller's item stays intact and can be reused in the next case.
boost::json::object changed(boost::json::object o, std::string_view key, boost::json::value v) {
  o[key] = std::move(v);
  return o;
}

TEST(CheckVersion1, FirstFailureWins) {
  struct Case {
    const char* name;
    boost::json::value doc;
    std::optional<std::string> failure;
  };
  const auto a = item("a1");
  // Apart from the order case, each failing row breaks one rule, so the expected message belongs
  // to that rule. Boundaries count: a title of 1001 characters is refused, and so is an end equal
  // to its start.
  const std::vector<Case> cases{
      {"valid", document({a, item("a2")}), std::nullopt},
      {"not an object", boost::json::array{}, "Invalid vault"},
      {"version 2", boost::json::object{{"version", 2}, {"items", boost::json::array{}}}, "Invalid vault"},
      {"items not a list", boost::json::object{{"version", 1}, {"items", 3}}, "Invalid vault"},
      {"repeated id", document({a, a}), "Invalid item"},
      {"empty id", document({changed(a, "id", "")}), "Invalid item"},
      {"done not boolean", document({changed(a, "done", 0)}), "Invalid item"},
      {"field not text", document({changed(a, "folder", nullptr)}), "Invalid field"},
      {"title too long", document({changed(a, "title", boost::json::string(std::string(1001, 'x')))}), "Invalid field"},
      {"blank title", document({changed(a, "title", " \t")}), "Invalid item"},
      {"updated not a date", document({changed(a, "updated", "yesterday")}), "Invalid item"},
      {"instant without milliseconds", document({changed(a, "date", "2026-02-03T09:30:45Z")}), "Invalid event time"},
      {"not a real day", document({changed(a, "date", "2026-02-30T09:30:45.000Z")}), "Invalid event time"},
      {"end not later", document({changed(a, "end", "2026-02-03T09:30:45.000Z")}), "Invalid event time"},
      // The field check of a later item comes after the identity check of an earlier one.
      {"order", document({changed(a, "title", nullptr), changed(item("a2"), "done", "no")}), "Invalid field"},
  };
  for (const auto& c : cases) EXPECT_EQ(checkVersion1(c.doc, "calendar"), c.failure) << c.name;
  // An empty date passes for this kind because the event time checks belong to `calendar`.
  EXPECT_EQ(checkVersion1(document({changed(a, "date", "")}), "notes"), std::nullopt);
}

TEST(ParseDateText, ReadsTheIsoForms) {
  const ZoneOffset plusOne = [](double) { return 60; };
  // A bare date is midnight UTC, so the 60-minute zone must not shift it.
  EXPECT_EQ(parseDateText("2026-02-03", plusOne), 1770076800000.0);
  EXPECT_EQ(parseDateText("2026-02-03T10:00:00.500Z", plusOne), 1770112800500.0);
  // 11:00 minus the written hour is 10:00 UTC, half a second before the previous case's instant.
  EXPECT_EQ(parseDateText("2026-02-03T11:00+01:00", plusOne), 1770112800000.0);
  EXPECT_EQ(parseDateText("2026-02-03T11:00:00", plusOne), 1770112800000.0);  // local time
  // NaN is unequal even to itself, so an equality check could not test it.
  EXPECT_TRUE(std::isnan(parseDateText("2026-02-30", plusOne)));
  EXPECT_TRUE(std::isnan(parseDateText("2026-02-03T25:00Z", plusOne)));
  EXPECT_TRUE(std::isnan(parseDateText("3 Feb 2026", plusOne)));
}

TEST(ToVersion2, ConvertsItemsToEventsOnTheDeviceClock) {
  auto r = toVersion2(document({item("a1"), changed(item("b2"), "body", "")}), "calendar", kLjubljana);
  ASSERT_TRUE(r.ok()) << r.message();
  const auto& recs = r.value().at("recs").as_array();
  // Stops the test on a wrong size, since indexes 16 and 17 are read below.
  ASSERT_EQ(recs.size(), 16u + 2u);  // the baseline records, then the items in order
  const auto& event = recs[16].as_object();
  EXPECT_EQ(event.at("id"), "item:a1");
  EXPECT_EQ(event.at("slug"), "dentist-a1");
  // 08:15:30 UTC plus 120 minutes; the seconds stay here, while the start below drops its 45.
  EXPECT_EQ(event.at("created"), "2026-07-20T10:15:30");  // summer time, UTC+2
  EXPECT_EQ(event.at("createdBy"), "manual");
  EXPECT_EQ(event.at("time"), boost::json::parse(R"({"start":"2026-02-03T10:30:00","end":"2026-02-03T11:30:00",
      "allDay":false,"source":"atrium","calendar":"Personal","description":"Bring the card"})"));
  // The second item's body is empty, so the member is left out instead of stored as empty text.
  EXPECT_FALSE(recs[17].as_object().at("time").as_object().contains("description"));
  EXPECT_FALSE(event.contains("done"));
  EXPECT_EQ(r.value().at("meta"), boost::json::parse(R"({"schemaVersion":4})"));
}

TEST(ToVersion2, RefusesWhatFailsEitherCheck) {
  // The repeated id is refused with the version-1 message, before any conversion.
  EXPECT_EQ(toVersion2(document({item("a1"), item("a1")}), "calendar", kLjubljana).message(), "Invalid item");
  // An old id with a blank cannot become a record identity.
  EXPECT_EQ(toVersion2(document({item("a 1")}), "calendar", kLjubljana).message().substr(0, 14), "Invalid record");
  // A version-2 document is only checked.
  auto v2 = toVersion2(boost::json::parse(R"({"version":2,"recs":[],"bodies":[],"activity":[],
      "meta":{"schemaVersion":4},"prefs":{}})"), "calendar", kLjubljana);
  ASSERT_TRUE(v2.ok()) << v2.message();
  // The version number alone selects the version-2 check, hence a different message from the
  // version-1 one.
  EXPECT_EQ(toVersion2(boost::json::parse(R"({"version":2})"), "calendar", kLjubljana).message(),
            "Invalid Atrium vault");
}

}  // namespace
}  // namespace vemo
