// The WebAssembly module of the calendar search benchmark: the page's call table plus one call
// that generates a vault of 20000 events (titles, locations and descriptions in several
// calendars, over two years), handed out as document bytes.
#include "core/records/document/baseline.hpp"
#include "core/wasm/call_table.hpp"

#include <boost/json.hpp>

#include <string>

namespace vemo {
namespace {

// Two titles begin with a non-ASCII letter, so a search also meets multi-byte UTF-8. `i % 10`
// picks the title and `i % 5` the place, so a title keeps one place: "Yoga" (5) is at "Office"
// (0).
constexpr const char* kTitles[] = {"Standup", "Lunch with Ana", "Dentist", "Čistilka", "Planning review",
                                   "Yoga", "Call the bank", "Team retro", "Školski sestanek", "Flight to Berlin"};
constexpr const char* kPlaces[] = {"Office", "Kavarna Rog", "Ljubljana", "Online", "Gym"};

// Pads to the two digits a date or time field needs: 7 gives "07", 19 gives "19". The callers pass
// 1 to 28 and 7 to 19.
std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

boost::json::value generate(const boost::json::value&) {
  boost::json::array recs;
  for (auto& r : newVault()) recs.push_back(std::move(r));
  // Counts records, not events: those of `newVault()` are already in `recs` and take up part of
  // the 20000.
  for (int i = 0; recs.size() < 20000; ++i) {
    const int day = i % 730;
    // Each month has 28 days here, so every date is valid without a calendar, and a year is 12 *
    // 28 = 336 days. Day 335 is 2025-12-28, day 336 is 2026-01-01, and the last, 729, is
    // 2027-03-02.
    const int month = 1 + (day / 28) % 12, dom = 1 + day % 28, year = 2025 + day / 336;
    // Starts run from 07 to 18, so the end an hour later stays on the same date.
    const int hour = 7 + i % 12;
    const std::string date = std::to_string(year) + "-" + two(month) + "-" + two(dom);
    const std::string id = "item:e" + std::to_string(i);
    boost::json::object time{{"start", date + "T" + two(hour) + ":00:00"},
                             {"end", date + "T" + two(hour + 1) + ":00:00"},
                             {"allDay", false},
                             {"source", "atrium"},
                             {"calendar", i % 3 == 0 ? "Work" : "Personal"},
                             {"location", kPlaces[i % 5]}};
    if (i % 4 == 0) time["description"] = "Agenda item " + std::to_string(i);
    // The slug is the id without its five characters "item:", so "item:e42" has the slug "e42".
    // The number keeps ids and titles distinct.
    recs.push_back(boost::json::object{{"id", id},
                                       {"type", "item"},
                                       {"slug", id.substr(5)},
                                       {"title", std::string(kTitles[i % 10]) + " " + std::to_string(i)},
                                       {"aliases", boost::json::array()},
                                       {"archived", nullptr},
                                       {"created", "2026-01-01T09:00:00"},
                                       {"updated", "2026-01-01T09:00:00"},
                                       {"createdBy", "manual"},
                                       {"updatedBy", "manual"},
                                       {"time", std::move(time)}});
  }
  boost::json::object doc{{"version", 2},
                          {"recs", std::move(recs)},
                          {"bodies", boost::json::array()},
                          {"activity", boost::json::array()},
                          {"meta", {{"schemaVersion", 4}}},
                          {"prefs", boost::json::object()}};
  // The document leaves as bytes beside the answer, which is therefore null.
  calls::setOutputBytes(boost::json::serialize(doc));
  return nullptr;
}

}  // namespace

VEMO_CALL("bench.calendarVault", generate);

}  // namespace vemo
