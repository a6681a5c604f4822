// Calendar calls for the page: plan queries, series days, free windows and the iCalendar review.
//
// Queries take the vault's records as plain JSON (`records`, the event records in vault order)
// and the stored catalogue (`catalog`, the settings record's `plumeCalendar`; absent for the
// default one). Refusals travel as {"error": message}; misuse is a fault.
#include "core/calendar/calendar_catalog.hpp"
#include "core/calendar/event_view.hpp"
#include "core/calendar/free_windows.hpp"
#include "core/calendar/ics_review.hpp"
#include "core/calendar/layout_lanes.hpp"
#include "core/calendar/month_cells.hpp"
#include "core/calendar/plan_period.hpp"
#include "core/calendar/search_events.hpp"
#include "core/calendar/series_dates.hpp"
#include "core/calendar/timeline.hpp"
#include "core/wasm/calendar_args.hpp"
#include "core/wasm/call_table.hpp"

#include <boost/json.hpp>

#include <cmath>

namespace vemo {
namespace {

using boost::json::value;
using calls::argsObject;
using calls::stringArg;

using calendar_args::countArg;
using calendar_args::error;
using calendar_args::jsonList;
using calendar_args::optionalString;

// The records and catalogue every query reads.
struct Calendar {
  std::vector<RecordPtr> records;
  std::vector<EventView> events;
  CalendarCatalog catalog;
};

Calendar calendarArgs(const boost::json::object& args) {
  Calendar c;
  if (args.contains("records")) {
    for (const auto& r : calls::arrayArg(args, "records")) {
      if (!r.is_object()) throw calls::BadArguments("records must be objects");
      c.records.push_back(makeRecord(r.get_object()));
    }
  }
  c.events = eventViewsOf(c.records);
  c.catalog = effectiveCatalog(args.if_contains("catalog"), c.records);
  return c;
}

DayEntry dayEntryArg(const value& v) {
  if (!v.is_object()) throw calls::BadArguments("entries must be objects");
  const auto& o = v.get_object();
  DayEntry e;
  auto text = [&](std::string_view key) -> std::string {
    const auto* m = o.if_contains(key);
    return m != nullptr && m->is_string() ? std::string(m->get_string()) : std::string();
  };
  e.id = text("id");
  e.date = text("date");
  e.title = text("title");
  e.color = text("color");
  const auto* allDay = o.if_contains("allDay");
  e.allDay = allDay != nullptr && allDay->is_bool() && allDay->get_bool();
  if (o.contains("start") && o.at("start").is_string()) e.start = text("start");
  if (o.contains("end") && o.at("end").is_string()) e.end = text("end");
  return e;
}

value catalogCall(const value& v) {
  const auto c = calendarArgs(argsObject(v));
  boost::json::array calendars;
  for (const auto& e : c.catalog.calendars())
    calendars.push_back(boost::json::object{{"id", e.id}, {"name", e.name}, {"color", e.color},
                                            {"visible", e.visible}, {"source", boost::json::object{{"kind", e.sourceKind}}}});
  return boost::json::object{{"calendars", std::move(calendars)}, {"defaultId", c.catalog.defaultId()}};
}

value eventViewsCall(const value& v) { return jsonList(calendarArgs(argsObject(v)).events); }

value timelineCall(const value& v) {
  const auto& a = argsObject(v);
  const auto c = calendarArgs(a);
  return jsonList(calendarTimeline(c.events, c.catalog, stringArg(a, "from"), stringArg(a, "to")));
}

value dayEntriesCall(const value& v) {
  const auto& a = argsObject(v);
  const auto c = calendarArgs(a);
  return jsonList(dayEntries(c.events, c.catalog, stringArg(a, "day")));
}

value layoutLanesCall(const value& v) {
  std::vector<DayEntry> entries;
  for (const auto& e : calls::arrayArg(argsObject(v), "entries")) entries.push_back(dayEntryArg(e));
  return jsonList(layoutLanes(entries));
}

value monthCellsCall(const value& v) {
  const auto& a = argsObject(v);
  const auto c = calendarArgs(a);
  return jsonList(monthCells(c.events, c.catalog, stringArg(a, "month"), countArg(a, "limit")));
}

value daysWithEntriesCall(const value& v) {
  const auto& a = argsObject(v);
  const auto c = calendarArgs(a);
  boost::json::array out;
  for (auto& d : daysWithEntries(c.events, c.catalog, stringArg(a, "from"), stringArg(a, "to"))) out.push_back(value(d));
  return out;
}

value searchEventsCall(const value& v) {
  const auto& a = argsObject(v);
  const auto c = calendarArgs(a);
  boost::json::array out;
  for (const auto* e : searchEvents(c.events, c.catalog, calendar_args::eventSearchArg(a))) out.push_back(toJson(*e));
  return out;
}

value anchorCall(const value& v) {
  const auto& a = argsObject(v);
  return value(planAnchor(stringArg(a, "view"), optionalString(a, "date"), stringArg(a, "today")));
}

value periodCall(const value& v) {
  const auto& a = argsObject(v);
  std::string_view view = stringArg(a, "view");
  std::string_view anchor = stringArg(a, "anchor");
  boost::json::array days;
  for (auto& d : periodDays(view, anchor)) days.push_back(value(d));
  auto range = periodRange(view, anchor);
  boost::json::object out{{"title", periodTitle(view, anchor)},
                          {"route", planRoute(view, anchor)},
                          {"days", std::move(days)},
                          {"range", boost::json::object{{"first", range.first}, {"last", range.last}}},
                          {"previous", planStep(view, anchor, -1)},
                          {"next", planStep(view, anchor, 1)}};
  if (auto today = optionalString(a, "today")) out["current"] = isCurrentPeriod(view, anchor, *today);
  return out;
}

value routeCall(const value& v) {
  const auto& a = argsObject(v);
  return value(planRoute(stringArg(a, "view"), stringArg(a, "day")));
}

value stepCall(const value& v) {
  const auto& a = argsObject(v);
  const double n = calls::numberArg(a, "n");
  if (!std::isfinite(n) || std::fabs(n) > 1e6) throw calls::BadArguments("argument n must be a small integer");
  return value(planStep(stringArg(a, "view"), stringArg(a, "anchor"), static_cast<long long>(n)));
}

value seriesDatesCall(const value& v) {
  const auto& a = argsObject(v);
  const auto* rule = a.if_contains("rule");
  if (rule == nullptr) throw calls::BadArguments("missing argument rule");
  auto days = seriesDates(stringArg(a, "first"), *rule);
  if (!days.ok()) return error(days.message());
  boost::json::array out;
  for (auto& d : days.value()) out.push_back(value(d));
  return out;
}

value freeWindowsCall(const value& v) {
  const auto& a = argsObject(v);
  const auto c = calendarArgs(a);
  auto windows = freeWindows(c.records, calendar_args::freeWindowQueryArg(a));
  if (!windows.ok()) return error(windows.message());
  return toJson(windows.value());
}

// `random`: 16 bytes of hex per event (see RowIdsFromHex).
value icsReviewCall(const value& v) {
  const auto& a = argsObject(v);
  const auto c = calendarArgs(a);
  auto rows = readIcs(stringArg(a, "text"), c.records, calendar_args::RowIdsFromHex(a));
  if (!rows.ok()) return error(rows.message());
  return boost::json::object{{"rows", jsonList(rows.value())}};
}

}  // namespace

VEMO_CALL("calendar.catalog", catalogCall);
VEMO_CALL("calendar.eventViews", eventViewsCall);
VEMO_CALL("calendar.timeline", timelineCall);
VEMO_CALL("calendar.dayEntries", dayEntriesCall);
VEMO_CALL("calendar.layoutLanes", layoutLanesCall);
VEMO_CALL("calendar.monthCells", monthCellsCall);
VEMO_CALL("calendar.daysWithEntries", daysWithEntriesCall);
VEMO_CALL("calendar.searchEvents", searchEventsCall);
VEMO_CALL("calendar.anchor", anchorCall);
VEMO_CALL("calendar.period", periodCall);
VEMO_CALL("calendar.route", routeCall);
VEMO_CALL("calendar.step", stepCall);
VEMO_CALL("calendar.seriesDates", seriesDatesCall);
VEMO_CALL("calendar.freeWindows", freeWindowsCall);
VEMO_CALL("calendar.icsReview", icsReviewCall);

}  // namespace vemo
