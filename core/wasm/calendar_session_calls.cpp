// Calendar queries for the page over the open vault session's current state.
//
// Each answer is computed once per state (the catalogue, event views, search texts and
// timelines are cached on it), so asking again before the next change costs only the copy out:
//
//   calendar.session.timeline {from "2026-02-02", to "2026-02-08"}   → day entries
//   calendar.session.searchEvents {query "lunch", calendar null, range null, limit 100}
//       → {events: the first 100 matches, total}
//   calendar.session.icsReview {text, random}     → {rows, fingerprint} for `migration.import`
//
// Refusals travel as {"error": message}; misuse (or no open vault) is a fault.
#include "core/calendar/attendee_ops.hpp"
#include "core/calendar/calendar_catalog.hpp"
#include "core/calendar/calendar_ops.hpp"
#include "core/calendar/event_view.hpp"
#include "core/calendar/free_windows.hpp"
#include "core/calendar/ics_review.hpp"
#include "core/calendar/month_cells.hpp"
#include "core/calendar/search_events.hpp"
#include "core/calendar/timeline.hpp"
#include "core/records/state/lookups.hpp"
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
  const auto found = searchEvents(currentState(), calendar_args::eventSearchArg(a));
  boost::json::array events;
  for (std::size_t i = 0; i < found.size() && i < limit; ++i) events.push_back(toJson(*found[i]));
  return boost::json::object{{"events", std::move(events)}, {"total", found.size()}};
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

// `random`: 16 bytes of hex per event (see RowIdsFromHex).
value icsReviewCall(const value& v) {
  const auto& a = argsObject(v);
  const VaultState& state = currentState();
  auto rows = readIcs(stringArg(a, "text"), withFacet(state, "time"), calendar_args::RowIdsFromHex(a));
  if (!rows.ok()) return error(rows.message());
  return boost::json::object{{"rows", jsonList(rows.value())}, {"fingerprint", vaultFingerprint(state)}};
}

}  // namespace

VEMO_CALL("calendar.session.catalog", catalogCall);
VEMO_CALL("calendar.session.eventViews", eventViewsCall);
VEMO_CALL("calendar.session.eventView", eventViewCall);
VEMO_CALL("calendar.session.timeline", timelineCall);
VEMO_CALL("calendar.session.dayEntries", dayEntriesCall);
VEMO_CALL("calendar.session.monthCells", monthCellsCall);
VEMO_CALL("calendar.session.daysWithEntries", daysWithEntriesCall);
VEMO_CALL("calendar.session.searchEvents", searchEventsCall);
VEMO_CALL("calendar.session.freeWindows", freeWindowsCall);
VEMO_CALL("calendar.session.parseAttendees", parseAttendeesCall);
VEMO_CALL("calendar.session.attendeeLines", attendeeLinesCall);
VEMO_CALL("calendar.session.icsReview", icsReviewCall);

}  // namespace vemo
