// Date, label and typed-date calls for the page. Refusals travel as {"error": message}; misuse
// (missing or mistyped arguments) is a fault.
#include "core/time/date_values.hpp"
#include "core/time/event_text.hpp"
#include "core/time/event_time.hpp"
#include "core/time/labels.hpp"
#include "core/time/ljubljana_clock.hpp"
#include "core/time/parse_day.hpp"
#include "core/time/quick_add.hpp"
#include "core/time/time_json.hpp"
#include "core/wasm/call_table.hpp"

#include <boost/json.hpp>

#include <cmath>

namespace vemo {
namespace {

using boost::json::value;
using calls::argsObject;
using calls::boolArg;
using calls::numberArg;
using calls::stringArg;

// An optional string argument: absent and null both mean none.
std::optional<std::string_view> optionalString(const boost::json::object& args, std::string_view name) {
  auto it = args.find(name);
  if (it == args.end() || it->value().is_null()) return std::nullopt;
  if (!it->value().is_string()) throw calls::BadArguments("argument " + std::string(name) + " must be a string");
  return std::string_view(it->value().get_string());
}

long long wholeArg(const boost::json::object& args, std::string_view name) {
  const double n = numberArg(args, name);
  if (!std::isfinite(n) || std::fabs(n) > 9007199254740991.0)
    throw calls::BadArguments("argument " + std::string(name) + " must be a safe integer");
  return static_cast<long long>(std::trunc(n));
}

value stringOrNull(const std::optional<std::string>& s) { return s ? value(*s) : value(nullptr); }

EventTime timeArg(const boost::json::object& args) {
  auto it = args.find("time");
  auto time = it == args.end() ? std::nullopt : eventTimeFromJson(it->value());
  if (!time) throw calls::BadArguments("argument time must be an event time");
  return *time;
}

value timeOrError(const OrMessage<EventTime>& r) {
  if (!r.ok()) return boost::json::object{{"error", r.message()}};
  return boost::json::object{{"time", toJson(r.value())}};
}

// Each call reads its arguments object `a` and answers one JSON value.

const calls::CallRegistrar makeDayCall("makeDay", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(makeDay(wholeArg(a, "year"), wholeArg(a, "month"), wholeArg(a, "day")));
});
const calls::CallRegistrar parseLocalCall("parseLocal", [](const value& v) -> value {
  const auto& a = argsObject(v);
  const double millis = parseLocal(stringArg(a, "text"));
  // Whole milliseconds as an integer, so the answer reads the same in both builds.
  return std::isnan(millis) ? value(nullptr) : value(static_cast<std::int64_t>(millis));
});
const calls::CallRegistrar formatLocalCall("formatLocal", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(formatLocal(numberArg(a, "millis")));
});
const calls::CallRegistrar isValidDayCall("isValidDay", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(isValidDay(stringArg(a, "text")));
});
const calls::CallRegistrar isValidRangeCall("isValidRange", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(isValidRange(stringArg(a, "start"), stringArg(a, "end")));
});
const calls::CallRegistrar addDaysCall("addDays", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(addDays(stringArg(a, "value"), wholeArg(a, "n")));
});
const calls::CallRegistrar addMinutesCall("addMinutes", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(addMinutes(stringArg(a, "value"), numberArg(a, "n")));
});
const calls::CallRegistrar daysBetweenCall("daysBetween", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(daysBetween(stringArg(a, "a"), stringArg(a, "b")));
});
const calls::CallRegistrar weekdayOfCall("weekdayOf", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(weekdayOf(stringArg(a, "day")));
});
const calls::CallRegistrar weekStartCall("weekStart", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(weekStart(stringArg(a, "day")));
});
const calls::CallRegistrar monthStartCall("monthStart", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(monthStart(stringArg(a, "day")));
});
const calls::CallRegistrar addMonthsCall("addMonths", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(addMonths(stringArg(a, "day"), wholeArg(a, "n")));
});
const calls::CallRegistrar minutesOfCall("minutesOf", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(minutesOf(stringArg(a, "clock")));
});
const calls::CallRegistrar clockOfCall("clockOf", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(clockOf(numberArg(a, "minutes")));
});

const calls::CallRegistrar dayLabelCall("dayLabel", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(dayLabel(stringArg(a, "day"), optionalString(a, "ref")));
});
const calls::CallRegistrar weekdayDayLabelCall("weekdayDayLabel", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(weekdayDayLabel(stringArg(a, "day"), optionalString(a, "ref")));
});
const calls::CallRegistrar rangeLabelCall("rangeLabel", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(rangeLabel(stringArg(a, "first"), stringArg(a, "last"), optionalString(a, "ref")));
});
const calls::CallRegistrar relativeLabelCall("relativeLabel", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(relativeLabel(optionalString(a, "day"), optionalString(a, "time"), stringArg(a, "today")));
});
const calls::CallRegistrar relativeDayCall("relativeDay", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(relativeDay(stringArg(a, "day"), stringArg(a, "today")));
});
const calls::CallRegistrar monthLabelCall("monthLabel", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(monthLabel(stringArg(a, "day"), optionalString(a, "ref")));
});
const calls::CallRegistrar shortDayLabelCall("shortDayLabel", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(shortDayLabel(stringArg(a, "day")));
});
const calls::CallRegistrar longDayLabelCall("longDayLabel", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(longDayLabel(stringArg(a, "day")));
});
const calls::CallRegistrar spanLabelCall("spanLabel", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(spanLabel(stringArg(a, "first"), stringArg(a, "last"), stringArg(a, "ref")));
});
const calls::CallRegistrar spanDaysLabelCall("spanDaysLabel", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(spanDaysLabel(stringArg(a, "first"), stringArg(a, "last"), stringArg(a, "ref")));
});
const calls::CallRegistrar eventWhenLabelCall("eventWhenLabel", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(eventWhenLabel(timeArg(a), stringArg(a, "ref")));
});

const calls::CallRegistrar buildEventTimeCall("buildEventTime", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return timeOrError(buildEventTime(stringArg(a, "startDay"), stringArg(a, "lastDay"), boolArg(a, "allDay"),
                                    optionalString(a, "startClock").value_or(""),
                                    optionalString(a, "endClock").value_or("")));
});
const calls::CallRegistrar moveEventTimeCall("moveEventTime", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(toJson(moveEventTime(timeArg(a), stringArg(a, "day"), optionalString(a, "clock"))));
});
const calls::CallRegistrar setAllDayCall("setAllDay", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return timeOrError(setAllDay(timeArg(a), boolArg(a, "allDay")));
});
const calls::CallRegistrar ljubljanaNowCall("ljubljanaNow", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return value(ljubljanaNow(numberArg(a, "instant")));
});

const calls::CallRegistrar parseDayCall("parseDay", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return stringOrNull(parseDay(stringArg(a, "text"), stringArg(a, "today"), optionalString(a, "near")));
});
const calls::CallRegistrar parseMonthCall("parseMonth", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return stringOrNull(parseMonth(stringArg(a, "text"), stringArg(a, "ref")));
});
const calls::CallRegistrar parseClockCall("parseClock", [](const value& v) -> value {
  const auto& a = argsObject(v);
  return stringOrNull(parseClock(stringArg(a, "text")));
});
const calls::CallRegistrar parseQuickAddCall("parseQuickAdd", [](const value& v) -> value {
  const auto& a = argsObject(v);
  auto vault = a.find("vault");
  if (vault != a.end() && !vault->value().is_null()) {
    if (!vault->value().is_object()) throw calls::BadArguments("argument vault must be an object");
    const JsonQuickAddLookup lookup(vault->value().get_object());
    return value(toJson(parseQuickAdd(stringArg(a, "text"), stringArg(a, "today"), &lookup)));
  }
  return value(toJson(parseQuickAdd(stringArg(a, "text"), stringArg(a, "today"))));
});
const calls::CallRegistrar parseEventTextCall("parseEventText", [](const value& v) -> value {
  const auto& a = argsObject(v);
  auto r = parseEventText(stringArg(a, "text"), stringArg(a, "today"), stringArg(a, "defaultDay"),
                          stringArg(a, "reference"));
  if (!r.ok()) return boost::json::object{{"error", r.message()}};
  return value(toJson(r.value()));
});

}  // namespace
}  // namespace vemo
