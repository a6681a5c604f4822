#pragma once
// Day entries: one per event per day it touches, as the plan views draw them.
//
// A timed event that runs past midnight is split at 24:00; one ending exactly at midnight, and
// an all-day event (whose end is exclusive), stop on the day before their end:
//
//   event 2026-02-03T22:00 → 2026-02-04T01:00   gives  3. 2. 22:00–24:00, 4. 2. 00:00–01:00
//   event 2026-02-03T22:00 → 2026-02-04T00:00   gives  3. 2. 22:00–24:00 only
//
// Only events of visible calendars appear; each entry takes its calendar's colour.
#include "core/calendar/calendar_catalog.hpp"
#include "core/calendar/event_view.hpp"

#include <boost/json/object.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

struct DayEntry {
  std::string id;
  std::string date;
  std::string title;
  bool allDay = false;
  std::optional<std::string> start;  // ClockTime, timed entries only
  std::optional<std::string> end;    // ClockTime; "24:00" when the event goes on
  std::string color;

  bool operator==(const DayEntry&) const = default;
};

// Entries for the days from `from` to `to` (inclusive), event by event, each event's days in
// order.
std::vector<DayEntry> calendarTimeline(std::span<const EventView> events, const CalendarCatalog& catalog,
                                       std::string_view from, std::string_view to);
std::vector<DayEntry> calendarTimeline(const VaultState& state, std::string_view from, std::string_view to);

// Timed before all-day, then by start (none counts as 99:99), then by title (Slovenian order).
void sortDayEntries(std::vector<DayEntry>& entries);

// The entries of one day in that order.
std::vector<DayEntry> dayEntries(std::span<const EventView> events, const CalendarCatalog& catalog,
                                 std::string_view day);
std::vector<DayEntry> dayEntries(const VaultState& state, std::string_view day);

// {"kind":"event","id","date","title","allDay"[,"start","end"],"color","icon":"calendar"}
boost::json::object toJson(const DayEntry& entry);

}  // namespace vemo
