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
#include "core/wasm/call_table.hpp"

#include <boost/json.hpp>

#include <cmath>

namespace vemo {
namespace {

using boost::json::value;
using calls::argsObject;
using calls::stringArg;

value error(std::string_view message) { return boost::json::object{{"error", message}}; }

std::optional<std::string_view> optionalString(const boost::json::object& args, std::string_view name) {
  auto it = args.find(name);
  if (it == args.end() || it->value().is_null()) return std::nullopt;
  if (!it->value().is_string()) throw calls::BadArguments("argument " + std::string(name) + " must be a string");
  return std::string_view(it->value().get_string());
}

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

template <class T>
boost::json::array jsonList(const std::vector<T>& items) {
  boost::json::array out;
  out.reserve(items.size());
  for (const auto& item : items) out.push_back(toJson(item));
  return out;
}

std::size_t countArg(const boost::json::object& args, std::string_view name) {
  const double n = calls::numberArg(args, name);
  if (!std::isfinite(n) || n < 0 || n > 1e6) throw calls::BadArguments("argument " + std::string(name) + " must be a count");
  return static_cast<std::size_t>(n);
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
  EventSearch search{std::string(stringArg(a, "query")), std::nullopt, std::nullopt};
  if (auto calendar = optionalString(a, "calendar")) search.calendar = std::string(*calendar);
  if (const auto* range = a.if_contains("range"); range != nullptr && !range->is_null()) {
    if (!range->is_object()) throw calls::BadArguments("argument range must be {first, last}");
    search.range = DayRange{std::string(stringArg(range->get_object(), "first")),
                            std::string(stringArg(range->get_object(), "last"))};
  }
  boost::json::array out;
  for (const auto* e : searchEvents(c.events, c.catalog, search)) out.push_back(toJson(*e));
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
  FreeWindowQuery q;
  for (const auto& id : calls::arrayArg(a, "calendars")) {
    if (!id.is_string()) throw calls::BadArguments("calendars must be strings");
    q.calendars.emplace(id.get_string());
  }
  q.day = std::string(stringArg(a, "day"));
  q.from = std::string(stringArg(a, "from"));
  q.until = std::string(stringArg(a, "until"));
  q.minimum = calls::numberArg(a, "minimum");
  auto windows = freeWindows(c.records, q);
  if (!windows.ok()) return error(windows.message());
  return toJson(windows.value());
}

// `random`: hex text of at least 16 bytes per event (the page's crypto.getRandomValues); rows
// whose bytes are missing count them as 0.
value icsReviewCall(const value& v) {
  const auto& a = argsObject(v);
  const auto c = calendarArgs(a);
  std::string_view hex = a.contains("random") ? stringArg(a, "random") : std::string_view();
  auto nibble = [](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    throw calls::BadArguments("argument random must be hex text");
  };
  std::vector<std::uint8_t> bytes;
  bytes.reserve(hex.size() / 2);
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(static_cast<std::uint8_t>(nibble(hex[i]) * 16 + nibble(hex[i + 1])));
  auto rows = readIcs(stringArg(a, "text"), c.records, [&](std::size_t k) {
    const std::size_t at = std::min(bytes.size(), k * 16);
    return rowIdFromBytes(std::span<const std::uint8_t>(bytes).subspan(at, std::min<std::size_t>(16, bytes.size() - at)));
  });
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
