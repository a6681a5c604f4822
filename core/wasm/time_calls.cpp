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
#include "core/time/todo_labels.hpp"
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
  // An empty string is not none: {"ref": ""} passes on an empty view, while {"ref": null} and {}
  // give nullopt.
  if (it == args.end() || it->value().is_null()) return std::nullopt;
  if (!it->value().is_string()) throw calls::BadArguments("argument " + std::string(name) + " must be a string");
  // The view borrows the text held by `args`, so it is good for the length of the call and must
  // not be stored.
  return std::string_view(it->value().get_string());
}

// Reads a number that is used as a count or a calendar part. Fractions are cut towards zero and
// not refused: 2.9 gives 2 and -2.9 gives -2.
long long wholeArg(const boost::json::object& args, std::string_view name) {
  const double n = numberArg(args, name);
  // The limit is 2^53 - 1, the largest integer JavaScript counts exactly; it is itself accepted,
  // while 1e16 is refused. The check must come before the cast, because converting a double that
  // long long can't hold is undefined. NaN needs isfinite, as every comparison with it is false.
  if (!std::isfinite(n) || std::fabs(n) > 9007199254740991.0)
    throw calls::BadArguments("argument " + std::string(name) + " must be a safe integer");
  return static_cast<long long>(std::trunc(n));
}

value stringOrNull(const std::optional<std::string>& s) { return s ? value(*s) : value(nullptr); }

EventTime timeArg(const boost::json::object& args) {
  auto it = args.find("time");
  // A missing `time` and one that can't be read end in the same fault, so callers of timeArg
  // always hold a complete event time.
  auto time = it == args.end() ? std::nullopt : eventTimeFromJson(it->value());
  if (!time) throw calls::BadArguments("argument time must be an event time");
  return *time;
}

// Wraps both outcomes, {"time": …} or {"error": …}, so the page can tell them apart by key. A
// refusal is a value here and not an exception, as it may stem from what the user typed.
value timeOrError(const OrMessage<EventTime>& r) {
  if (!r.ok()) return boost::json::object{{"error", r.message()}};
  return boost::json::object{{"time", toJson(r.value())}};
}

// Each call reads its arguments object `a` and answers one JSON value.

value makeDayCall(const value& v) {
  const auto& a = argsObject(v);
  // The parts are only checked to be whole numbers of a usable size; what a month of 13 means is
  // left to makeDay.
  return value(makeDay(wholeArg(a, "year"), wholeArg(a, "month"), wholeArg(a, "day")));
}
value parseLocalCall(const value& v) {
  const auto& a = argsObject(v);
  // NaN stands for a text that gives no time. It has to be sorted out before the cast below, since
  // NaN has no integer value and JSON has no way to write it; the page gets null.
  const double millis = parseLocal(stringArg(a, "text"));
  // Whole milliseconds as an integer, so the answer reads the same in both builds.
  return std::isnan(millis) ? value(nullptr) : value(static_cast<std::int64_t>(millis));
}
value formatLocalCall(const value& v) {
  const auto& a = argsObject(v);
  // Takes the number as it comes, through numberArg and not wholeArg, so fractions of a
  // millisecond reach formatLocal.
  return value(formatLocal(numberArg(a, "millis")));
}
value isValidDayCall(const value& v) {
  const auto& a = argsObject(v);
  return value(isValidDay(stringArg(a, "text")));
}
value isValidRangeCall(const value& v) {
  const auto& a = argsObject(v);
  return value(isValidRange(stringArg(a, "start"), stringArg(a, "end")));
}
value addDaysCall(const value& v) {
  const auto& a = argsObject(v);
  // `n` is a whole count here, so 1.5 adds one day; addMinutesCall below hands its number on with
  // the fraction intact.
  return value(addDays(stringArg(a, "value"), wholeArg(a, "n")));
}
value addMinutesCall(const value& v) {
  const auto& a = argsObject(v);
  return value(addMinutes(stringArg(a, "value"), numberArg(a, "n")));
}
value daysBetweenCall(const value& v) {
  const auto& a = argsObject(v);
  return value(daysBetween(stringArg(a, "a"), stringArg(a, "b")));
}
value weekdayOfCall(const value& v) {
  const auto& a = argsObject(v);
  return value(weekdayOf(stringArg(a, "day")));
}
value weekStartCall(const value& v) {
  const auto& a = argsObject(v);
  return value(weekStart(stringArg(a, "day")));
}
value monthStartCall(const value& v) {
  const auto& a = argsObject(v);
  return value(monthStart(stringArg(a, "day")));
}
value addMonthsCall(const value& v) {
  const auto& a = argsObject(v);
  // As with days, the count is cut to a whole number first: -1.5 moves by -1.
  return value(addMonths(stringArg(a, "day"), wholeArg(a, "n")));
}
value minutesOfCall(const value& v) {
  const auto& a = argsObject(v);
  return value(minutesOf(stringArg(a, "clock")));
}
value clockOfCall(const value& v) {
  const auto& a = argsObject(v);
  return value(clockOf(numberArg(a, "minutes")));
}

value dayLabelCall(const value& v) {
  const auto& a = argsObject(v);
  // `ref` may be left out, and none is handed on as such, leaving the choice of a default to
  // dayLabel. The weekday, range and month labels treat it alike, but the span and event labels
  // further down read it as a required argument.
  return value(dayLabel(stringArg(a, "day"), optionalString(a, "ref")));
}
value weekdayDayLabelCall(const value& v) {
  const auto& a = argsObject(v);
  return value(weekdayDayLabel(stringArg(a, "day"), optionalString(a, "ref")));
}
value rangeLabelCall(const value& v) {
  const auto& a = argsObject(v);
  return value(rangeLabel(stringArg(a, "first"), stringArg(a, "last"), optionalString(a, "ref")));
}
// {minutes} → "45 min", "2 h", "1 h 05"
value durationLabelCall(const value& v) {
  return value(durationLabel(static_cast<long long>(numberArg(argsObject(v), "minutes"))));
}
value relativeLabelCall(const value& v) {
  const auto& a = argsObject(v);
  return value(relativeLabel(optionalString(a, "day"), optionalString(a, "time"), stringArg(a, "today")));
}
value relativeDayCall(const value& v) {
  const auto& a = argsObject(v);
  return value(relativeDay(stringArg(a, "day"), stringArg(a, "today")));
}
value monthLabelCall(const value& v) {
  const auto& a = argsObject(v);
  return value(monthLabel(stringArg(a, "day"), optionalString(a, "ref")));
}
value shortDayLabelCall(const value& v) {
  const auto& a = argsObject(v);
  return value(shortDayLabel(stringArg(a, "day")));
}
value longDayLabelCall(const value& v) {
  const auto& a = argsObject(v);
  return value(longDayLabel(stringArg(a, "day")));
}
value spanLabelCall(const value& v) {
  const auto& a = argsObject(v);
  // `ref` is read with stringArg, so the caller must name the day the label is seen from; the same
  // holds for the next two calls.
  return value(spanLabel(stringArg(a, "first"), stringArg(a, "last"), stringArg(a, "ref")));
}
value spanDaysLabelCall(const value& v) {
  const auto& a = argsObject(v);
  return value(spanDaysLabel(stringArg(a, "first"), stringArg(a, "last"), stringArg(a, "ref")));
}
value eventWhenLabelCall(const value& v) {
  const auto& a = argsObject(v);
  return value(eventWhenLabel(timeArg(a), stringArg(a, "ref")));
}

value buildEventTimeCall(const value& v) {
  const auto& a = argsObject(v);
  // `allDay` is read as required, but the clocks are optional and become "" when absent, so an
  // all-day event can be sent without them. Whether the combination makes an event is decided in
  // buildEventTime, and a refusal comes back as {"error": …}.
  return timeOrError(buildEventTime(stringArg(a, "startDay"), stringArg(a, "lastDay"), boolArg(a, "allDay"),
                                    optionalString(a, "startClock").value_or(""),
                                    optionalString(a, "endClock").value_or("")));
}
value moveEventTimeCall(const value& v) {
  const auto& a = argsObject(v);
  // Answers the moved event time itself, without the {"time": …} wrapper of the calls before and
  // after it, because moving has no refusal to report. An absent clock is passed on as none and
  // not as "", so it stays distinct from an empty one.
  return value(toJson(moveEventTime(timeArg(a), stringArg(a, "day"), optionalString(a, "clock"))));
}
value setAllDayCall(const value& v) {
  const auto& a = argsObject(v);
  // Changing the all-day flag can be refused, so the answer has the same wrapped form as that of
  // buildEventTimeCall.
  return timeOrError(setAllDay(timeArg(a), boolArg(a, "allDay")));
}
value ljubljanaNowCall(const value& v) {
  const auto& a = argsObject(v);
  // The instant is an argument, so the conversion depends on nothing but its input and the page
  // stays the one source of the current time.
  return value(ljubljanaNow(numberArg(a, "instant")));
}

value parseDayCall(const value& v) {
  const auto& a = argsObject(v);
  // Typed text that gives no day is an ordinary outcome, null and not an error, so the page can
  // call this while the user is still typing. The month and clock calls below answer in the same
  // way.
  return stringOrNull(parseDay(stringArg(a, "text"), stringArg(a, "today"), optionalString(a, "near")));
}
value parseMonthCall(const value& v) {
  const auto& a = argsObject(v);
  return stringOrNull(parseMonth(stringArg(a, "text"), stringArg(a, "ref")));
}
value parseClockCall(const value& v) {
  const auto& a = argsObject(v);
  return stringOrNull(parseClock(stringArg(a, "text")));
}
value parseQuickAddCall(const value& v) {
  const auto& a = argsObject(v);
  auto vault = a.find("vault");
  // The vault is optional, and null counts as absent. Anything else that is not an object is a
  // fault, so a mistyped vault isn't silently taken for none.
  if (vault != a.end() && !vault->value().is_null()) {
    if (!vault->value().is_object()) throw calls::BadArguments("argument vault must be an object");
    // parseQuickAdd gets this by pointer, so the lookup must live until the parse has returned; a
    // local in this block does. It is built over the passed JSON and not the open session, which
    // lets the call work without a vault.
    const JsonQuickAddLookup lookup(vault->value().get_object());
    return value(toJson(parseQuickAdd(stringArg(a, "text"), stringArg(a, "today"), &lookup)));
  }
  // With no vault the lookup argument is left to its default, so the text is parsed without names
  // to match against.
  return value(toJson(parseQuickAdd(stringArg(a, "text"), stringArg(a, "today"))));
}
value parseEventTextCall(const value& v) {
  const auto& a = argsObject(v);
  auto r = parseEventText(stringArg(a, "text"), stringArg(a, "today"), stringArg(a, "defaultDay"),
                          stringArg(a, "reference"));
  // A refusal is {"error": …}, but a success is the bare result and not wrapped under a key. The
  // page must therefore look for `error` first, before it reads the answer as an event.
  if (!r.ok()) return boost::json::object{{"error", r.message()}};
  return value(toJson(r.value()));
}

}  // namespace

// Each name is the contract with the page: vemo_call receives it as a string, so a misspelt or
// renamed entry shows up only when the call is made and not when the module is built.
VEMO_CALL("time.makeDay", makeDayCall);
VEMO_CALL("time.parseLocal", parseLocalCall);
VEMO_CALL("time.formatLocal", formatLocalCall);
VEMO_CALL("time.isValidDay", isValidDayCall);
VEMO_CALL("time.isValidRange", isValidRangeCall);
VEMO_CALL("time.addDays", addDaysCall);
VEMO_CALL("time.addMinutes", addMinutesCall);
VEMO_CALL("time.daysBetween", daysBetweenCall);
VEMO_CALL("time.weekdayOf", weekdayOfCall);
VEMO_CALL("time.weekStart", weekStartCall);
VEMO_CALL("time.monthStart", monthStartCall);
VEMO_CALL("time.addMonths", addMonthsCall);
VEMO_CALL("time.minutesOf", minutesOfCall);
VEMO_CALL("time.clockOf", clockOfCall);
VEMO_CALL("time.dayLabel", dayLabelCall);
VEMO_CALL("time.weekdayDayLabel", weekdayDayLabelCall);
VEMO_CALL("time.rangeLabel", rangeLabelCall);
VEMO_CALL("time.relativeLabel", relativeLabelCall);
VEMO_CALL("time.durationLabel", durationLabelCall);
VEMO_CALL("time.relativeDay", relativeDayCall);
VEMO_CALL("time.monthLabel", monthLabelCall);
VEMO_CALL("time.shortDayLabel", shortDayLabelCall);
VEMO_CALL("time.longDayLabel", longDayLabelCall);
VEMO_CALL("time.spanLabel", spanLabelCall);
VEMO_CALL("time.spanDaysLabel", spanDaysLabelCall);
VEMO_CALL("time.eventWhenLabel", eventWhenLabelCall);
VEMO_CALL("time.buildEventTime", buildEventTimeCall);
VEMO_CALL("time.moveEventTime", moveEventTimeCall);
VEMO_CALL("time.setAllDay", setAllDayCall);
VEMO_CALL("time.ljubljanaNow", ljubljanaNowCall);
VEMO_CALL("time.parseDay", parseDayCall);
VEMO_CALL("time.parseMonth", parseMonthCall);
VEMO_CALL("time.parseClock", parseClockCall);
VEMO_CALL("time.parseQuickAdd", parseQuickAddCall);
VEMO_CALL("time.parseEventText", parseEventTextCall);

}  // namespace vemo
