/*
 * Finds the free gaps of one day by sweeping over busy intervals. The query is checked first; then
 * the records are filtered, widened by their buffers, cut to the window and sorted, and the space
 * between them is reported. The arithmetic is in wall-clock minutes and returns to clock times at
 * the end.
 */
#include "core/calendar/free_windows.hpp"

#include "core/calendar/json_read.hpp"
#include "core/calendar/repeat_rule.hpp"
#include "core/time/date_values.hpp"
#include "core/time/event_time.hpp"

#include <algorithm>
#include <cmath>

namespace vemo {

using calendar_json::objectMember;
using calendar_json::stringMember;

namespace {

struct Interval {
  double start;
  double end;
};

// Wall-clock minutes of a day or date-time (NaN when unreadable).
double minutesAt(std::string_view value) { return parseLocal(value) / kMillisPerMinute; }

// A bad buffer counts as none and is not pulled into range: 240 is used as it is, 241 gives 0.
double bufferMinutes(const boost::json::object& record, std::string_view key) {
  const auto* buffer = objectMember(record, "plumeBuffer");
  if (buffer == nullptr) return 0;
  auto n = calendar_json::wholeNumber(buffer->if_contains(key));
  return n && *n >= 0 && *n <= 240 ? static_cast<double>(*n) : 0;
}

}  // namespace

OrMessage<std::vector<FreeWindow>> freeWindows(std::span<const RecordPtr> records, const FreeWindowQuery& q) {
  using Windows = OrMessage<std::vector<FreeWindow>>;
  if (!isValidDay(q.day) || !isValidClock(q.from) || !isValidClock(q.until) || !std::isfinite(q.minimum) ||
      std::trunc(q.minimum) != q.minimum || q.minimum < 5 || q.minimum > 480)
    return Windows::refuse(kChooseWindow);
  // Compared as text, which orders zero-padded clock times correctly.
  if (q.until <= q.from) return Windows::refuse(kEndLaterSameDay);
  if (q.calendars.empty()) return Windows::refuse(kSelectCalendar);

  const double dayStart = minutesAt(q.day);
  const double windowStart = dayStart + minutesOf(q.from);
  const double windowEnd = dayStart + minutesOf(q.until);
  std::vector<Interval> busy;
  for (const auto& record : records) {
    const auto& fields = record->fields();
    const auto* time = objectMember(fields, "time");
    if (time == nullptr) continue;
    // Any value but null marks the time as gone; `archived` below is read the same way.
    if (const auto* gone = time->if_contains("gone"); gone != nullptr && !gone->is_null()) continue;
    if (const auto* archived = fields.if_contains("archived"); archived != nullptr && !archived->is_null()) continue;
    if (auto series = seriesOfRecord(fields); series && series->cancelled) continue;
    std::string_view calendar = stringMember(*time, "calendar");
    if (calendar.empty()) calendar = "Personal";
    if (!q.calendars.contains(calendar)) continue;
    std::string_view start = stringMember(*time, "start");
    std::string_view end = stringMember(*time, "end");
    const bool allDay = calendar_json::boolMember(*time, "allDay");
    // An all-day value is cut to its ten-character day, so it reads as midnight even if a clock
    // time follows.
    double s = minutesAt(allDay ? start.substr(0, std::min<std::size_t>(10, start.size())) : start);
    double e = minutesAt(allDay ? end.substr(0, std::min<std::size_t>(10, end.size())) : end);
    if (std::isnan(s) || std::isnan(e)) continue;
    s -= bufferMinutes(fields, "before");
    e += bufferMinutes(fields, "after");
    // Buffers are applied before this test, so an event at 17:05 with 15 minutes before it still
    // blocks 16:50 to 17:00. One that ends exactly when the window starts does not count.
    if (s < windowEnd && e > windowStart) busy.push_back({std::max(s, windowStart), std::min(e, windowEnd)});
  }
  // The sweep below needs the intervals in order of start.
  std::sort(busy.begin(), busy.end(), [](const Interval& a, const Interval& b) { return a.start < b.start; });

  std::vector<FreeWindow> windows;
  auto consider = [&](double from, double until) {
    if (until - from >= q.minimum) windows.push_back({clockOf(from - dayStart), clockOf(until - dayStart)});
  };
  double cursor = windowStart;
  for (const auto& interval : busy) {
    consider(cursor, interval.start);
    // The maximum keeps a short event inside a longer one from moving the cursor back: after
    // 10:00–12:00, an event 10:30–11:00 leaves it at 12:00. Overlaps make `consider` see a
    // negative length, which the minimum rejects.
    cursor = std::max(cursor, interval.end);
  }
  consider(cursor, windowEnd);
  return windows;
}

boost::json::array toJson(const std::vector<FreeWindow>& windows) {
  boost::json::array out;
  for (const auto& w : windows) out.push_back(boost::json::object{{"from", w.from}, {"until", w.until}});
  return out;
}

}  // namespace vemo
