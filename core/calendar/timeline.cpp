/*
 * Turns calendar events into one entry per day, clipped to a range of days, and sorts and
 * serialises such entries. Dates become whole day numbers, so spans can be clipped and walked with
 * integers, then turn back into text. The timeline comes out event by event, unsorted; the
 * single-day form asks for a range of one day and sorts the result. The overloads taking a vault
 * state build the event views and the catalogue, then call the span versions.
 */
#include "core/calendar/timeline.hpp"

#include "core/text/normalize.hpp"
#include "core/time/date_values.hpp"

#include <algorithm>
#include <cmath>

namespace vemo {
namespace {

// Rounds down even before the epoch, where a cast alone would round toward zero: -0.5 becomes day
// -1, not 0.
long long epochDay(std::string_view day) {
  return static_cast<long long>(std::floor(parseLocal(day.substr(0, 10)) / kMillisPerDay));
}

std::string dayOfEpoch(long long n) {
  return formatLocal(static_cast<double>(n) * kMillisPerDay).substr(0, 10);
}

// HH:MM of a date-time; a value without a clock starts its day.
std::string clockPart(std::string_view value) {
  // Sixteen characters is the length of "2026-02-03T22:00", the shortest value with a full clock;
  // seconds are cut off.
  return value.size() >= 16 ? std::string(value.substr(11, 5)) : std::string("00:00");
}

bool endsAtMidnight(std::string_view end) {
  std::string_view clock = end.size() > 11 ? end.substr(11) : std::string_view();
  return clock == "00:00" || clock == "00:00:00";
}

}  // namespace

std::vector<DayEntry> calendarTimeline(std::span<const EventView> events, const CalendarCatalog& catalog,
                                       std::string_view from, std::string_view to) {
  std::vector<DayEntry> out;
  if (!isValidDay(from) || !isValidDay(to)) return out;
  const long long fromDay = epochDay(from);
  const long long toDay = epochDay(to);
  for (const auto& event : events) {
    if (!catalog.isVisible(event.calendar)) continue;
    if (event.start.size() < 10 || event.end.size() < 10) continue;
    std::string_view firstText = std::string_view(event.start).substr(0, 10);
    std::string_view endText = std::string_view(event.end).substr(0, 10);
    if (!isValidDay(firstText) || !isValidDay(endText)) continue;
    const long long first = epochDay(firstText);
    const long long endDay = epochDay(endText);
    long long last = endDay;
    // An all-day event from the 3rd to the 5th stops on the 4th. The endDay > first check keeps an
    // event that starts and ends on the same day from losing that one day.
    if (endDay > first && (event.allDay || endsAtMidnight(event.end))) last = endDay - 1;
    // A trip from the 3rd to the 5th, asked for on the 4th alone, has lo and hi both on the 4th.
    // An event outside the range gets hi below lo, so the loop adds nothing.
    const long long lo = std::max(first, fromDay);
    const long long hi = std::min(last, toDay);
    for (long long d = lo; d <= hi; ++d) {
      DayEntry entry;
      entry.id = event.id;
      entry.date = d == first ? std::string(firstText) : dayOfEpoch(d);
      entry.title = event.title;
      entry.allDay = event.allDay;
      if (!event.allDay) {
        entry.start = d == first ? clockPart(event.start) : "00:00";
        // Compared with endDay, not last: after a midnight end the last day drawn is endDay - 1,
        // so it closes at "24:00" and not at "00:00".
        entry.end = d == endDay ? clockPart(event.end) : "24:00";
      }
      entry.color = std::string(catalog.colorOf(event.calendar));
      out.push_back(std::move(entry));
    }
  }
  return out;
}

std::vector<DayEntry> calendarTimeline(const VaultState& state, std::string_view from, std::string_view to) {
  return calendarTimeline(eventViews(state), calendarCatalog(state), from, to);
}

void sortDayEntries(std::vector<DayEntry>& entries) {
  // Dates are not compared, so entries of several days would mix; pick out one day first. Full
  // ties keep their incoming order.
  std::stable_sort(entries.begin(), entries.end(), [](const DayEntry& a, const DayEntry& b) {
    if (a.allDay != b.allDay) return !a.allDay;
    std::string_view as = a.start ? std::string_view(*a.start) : "99:99";
    std::string_view bs = b.start ? std::string_view(*b.start) : "99:99";
    if (as != bs) return as < bs;
    return compareTitles(a.title, b.title) < 0;
  });
}

std::vector<DayEntry> dayEntries(std::span<const EventView> events, const CalendarCatalog& catalog,
                                 std::string_view day) {
  auto entries = calendarTimeline(events, catalog, day, day);
  sortDayEntries(entries);
  return entries;
}

std::vector<DayEntry> dayEntries(const VaultState& state, std::string_view day) {
  return dayEntries(eventViews(state), calendarCatalog(state), day);
}

boost::json::object toJson(const DayEntry& entry) {
  boost::json::object o{{"kind", "event"}, {"id", entry.id}, {"date", entry.date},
                        {"title", entry.title}, {"allDay", entry.allDay}};
  if (entry.start) o["start"] = *entry.start;
  if (entry.end) o["end"] = *entry.end;
  o["color"] = entry.color;
  o["icon"] = "calendar";
  return o;
}

}  // namespace vemo
