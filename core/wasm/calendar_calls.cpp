// Calendar calls for the page.
//
// Queries over the open vault session's current state: each answer is computed once per state
// (the catalogue, event views, search texts and timelines are cached on it), so asking again
// before the next change costs only the copy out:
//
//   calendar.timeline {from "2026-02-02", to "2026-02-08"}   → day entries
//   calendar.searchEvents {query "lunch", calendar null, range null, limit 100}
//       → {events: the first 100 matches, total}
//   calendar.icsReview {text, random}     → {rows, fingerprint} for `migration.import`
//   calendar.quickAdd {text "Lunch #roof @ana", today}  → the quick-add reading with its chips
//
// Pure functions of values: lanes of given day entries, plan periods and steps, series days:
//
//   calendar.period {view "week", anchor "2026-02-04", today} → {title, route, days, range, …}
//
// Refusals travel as {"error": message}; misuse (or no open vault for a query) is a fault.
#include "core/calendar/attendee_ops.hpp"
#include "core/calendar/calendar_catalog.hpp"
#include "core/calendar/calendar_ops.hpp"
#include "core/calendar/event_view.hpp"
#include "core/calendar/free_windows.hpp"
#include "core/calendar/ics_review.hpp"
#include "core/calendar/layout_lanes.hpp"
#include "core/calendar/month_cells.hpp"
#include "core/calendar/plan_period.hpp"
#include "core/calendar/quick_add_state.hpp"
#include "core/calendar/search_events.hpp"
#include "core/calendar/series_dates.hpp"
#include "core/calendar/series_members.hpp"
#include "core/calendar/timeline.hpp"
#include "core/records/state/lookups.hpp"
#include "core/time/event_source.hpp"
#include "core/time/time_json.hpp"
#include "core/wasm/calendar_args.hpp"
#include "core/wasm/call_table.hpp"
#include "core/wasm/open_session.hpp"

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace vemo {
namespace {

using boost::json::value;
using calls::argsObject;
using calls::stringArg;

using calendar_args::countArg;
using calendar_args::error;
using calendar_args::jsonList;
using calendar_args::optionalString;

const VaultState& currentState() { return *openVaultSession().state(); }

value catalogCall(const value&) { return catalogJson(currentState()); }

value eventViewsCall(const value&) {
  boost::json::array out;
  for (const auto& e : eventViews(currentState())) out.push_back(toJson(e));
  return out;
}

value eventViewCall(const value& v) {
  const EventView* e = eventView(currentState(), stringArg(argsObject(v), "id"));
  return e != nullptr ? value(toJson(*e)) : value(nullptr);
}

value timelineCall(const value& v) {
  const auto& a = argsObject(v);
  return jsonList(calendarTimeline(currentState(), stringArg(a, "from"), stringArg(a, "to")));
}

value dayEntriesCall(const value& v) { return jsonList(dayEntries(currentState(), stringArg(argsObject(v), "day"))); }

value monthCellsCall(const value& v) {
  const auto& a = argsObject(v);
  return jsonList(monthCells(currentState(), stringArg(a, "month"), countArg(a, "limit")));
}

value daysWithEntriesCall(const value& v) {
  const auto& a = argsObject(v);
  const VaultState& state = currentState();
  boost::json::array out;
  for (auto& d : daysWithEntries(eventViews(state), calendarCatalog(state), stringArg(a, "from"), stringArg(a, "to"))) {
    out.push_back(value(d));
  }
  return out;
}

value searchEventsCall(const value& v) {
  const auto& a = argsObject(v);
  // The page lists results a hundred at a time; only those cross the boundary.
  std::size_t limit = SIZE_MAX;
  if (const auto* n = a.if_contains("limit"); n != nullptr && !n->is_null()) {
    const double d = calls::numberArg(a, "limit");
    if (!std::isfinite(d) || d < 0) throw calls::BadArguments("argument limit must be a count");
    limit = static_cast<std::size_t>(std::min(d, 1e9));
  }
  EventSearch search = calendar_args::eventSearchArg(a);
  search.ordered = limit;
  const auto found = searchEvents(currentState(), search);
  boost::json::array events;
  for (std::size_t i = 0; i < found.size() && i < limit; ++i) events.push_back(toJson(*found[i]));
  return boost::json::object{{"events", std::move(events)}, {"total", found.size()}};
}

value prepareSearchCall(const value&) {
  prepareEventSearch(currentState());
  return nullptr;
}

value freeWindowsCall(const value& v) {
  const auto& a = argsObject(v);
  auto windows = freeWindows(withFacet(currentState(), "time"), calendar_args::freeWindowQueryArg(a));
  if (!windows.ok()) return error(windows.message());
  return toJson(windows.value());
}

value parseAttendeesCall(const value& v) {
  const auto& a = argsObject(v);
  std::vector<std::string> current;
  if (a.contains("current")) {
    for (const auto& id : calls::arrayArg(a, "current")) {
      if (!id.is_string()) throw calls::BadArguments("current must be person ids");
      current.emplace_back(id.get_string());
    }
  }
  auto entries = parseAttendees(stringArg(a, "text"), currentState(), current);
  if (!entries.ok()) return error(entries.message());
  return boost::json::object{{"entries", toJson(entries.value())}};
}

value attendeeLinesCall(const value& v) {
  const VaultState& state = currentState();
  boost::json::array out;
  for (const auto& id : calls::arrayArg(argsObject(v), "ids")) {
    RecordPtr person = id.is_string() ? state.record(id.get_string()) : nullptr;
    out.push_back(person ? value(attendeeLine(*person)) : value(nullptr));
  }
  return out;
}

// The events among `ids` that only their source may change, each with its source ("" when it
// has none): the grid draws them without grips and refuses to move them.
value readOnlySourcesCall(const value& v) {
  const VaultState& state = currentState();
  boost::json::object out;
  for (const auto& id : calls::arrayArg(argsObject(v), "ids")) {
    if (!id.is_string()) throw calls::BadArguments("ids must be event ids");
    const EventView* e = eventView(state, id.get_string());
    if (e != nullptr && e->source != kLocalSource) out[e->id] = e->source;
  }
  return out;
}

// Typed text read against the open vault: its `#tags` name its projects and places, its
// `@handles` its people.
value quickAddCall(const value& v) {
  const auto& a = argsObject(v);
  const StateQuickAddLookup lookup(currentState());
  return value(toJson(parseQuickAdd(stringArg(a, "text"), stringArg(a, "today"), &lookup)));
}

// `random`: 16 bytes of hex per event (see RowIdsFromHex).
value icsReviewCall(const value& v) {
  const auto& a = argsObject(v);
  const VaultState& state = currentState();
  auto rows = readIcs(stringArg(a, "text"), withFacet(state, "time"), calendar_args::RowIdsFromHex(a));
  if (!rows.ok()) return error(rows.message());
  return boost::json::object{{"rows", jsonList(rows.value())}, {"fingerprint", vaultFingerprint(state)}};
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

value layoutLanesCall(const value& v) {
  std::vector<DayEntry> entries;
  for (const auto& e : calls::arrayArg(argsObject(v), "entries")) entries.push_back(dayEntryArg(e));
  return jsonList(layoutLanes(entries));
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

// An occurrence's series facts with the reach of a scope; null outside a series.
value seriesScopeCall(const value& v) {
  const auto& a = argsObject(v);
  const VaultState& state = currentState();
  RecordPtr record = getRecord(state, stringArg(a, "id"));
  if (!record) return nullptr;
  auto facts = seriesScopeFacts(withFacet(state, "time"), record, stringArg(a, "scope"), stringArg(a, "today"));
  if (!facts.ok()) return error(facts.message());
  if (!facts.value()) return nullptr;
  const SeriesScopeFacts& f = *facts.value();
  return boost::json::object{{"frequency", f.frequency}, {"index", f.index},       {"exception", f.exception},
                             {"affected", f.affected},   {"exceptions", f.exceptions}, {"past", f.past}};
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

}  // namespace

VEMO_CALL("calendar.catalog", catalogCall);
VEMO_CALL("calendar.eventViews", eventViewsCall);
VEMO_CALL("calendar.eventView", eventViewCall);
VEMO_CALL("calendar.timeline", timelineCall);
VEMO_CALL("calendar.dayEntries", dayEntriesCall);
VEMO_CALL("calendar.monthCells", monthCellsCall);
VEMO_CALL("calendar.daysWithEntries", daysWithEntriesCall);
VEMO_CALL("calendar.searchEvents", searchEventsCall);
VEMO_CALL("calendar.prepareSearch", prepareSearchCall);
VEMO_CALL("calendar.freeWindows", freeWindowsCall);
VEMO_CALL("calendar.parseAttendees", parseAttendeesCall);
VEMO_CALL("calendar.attendeeLines", attendeeLinesCall);
VEMO_CALL("calendar.icsReview", icsReviewCall);
VEMO_CALL("calendar.quickAdd", quickAddCall);
VEMO_CALL("calendar.readOnlySources", readOnlySourcesCall);

VEMO_CALL("calendar.layoutLanes", layoutLanesCall);
VEMO_CALL("calendar.anchor", anchorCall);
VEMO_CALL("calendar.period", periodCall);
VEMO_CALL("calendar.route", routeCall);
VEMO_CALL("calendar.step", stepCall);
VEMO_CALL("calendar.seriesScope", seriesScopeCall);
VEMO_CALL("calendar.seriesDates", seriesDatesCall);

}  // namespace vemo
