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
#include "core/records/lookups.hpp"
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

value error(std::string_view message) { return boost::json::object{{"error", message}}; }

const VaultState& currentState() { return *openVaultSession().state(); }

template <class T>
boost::json::array jsonList(const std::vector<T>& items) {
  boost::json::array out;
  out.reserve(items.size());
  for (const auto& item : items) out.push_back(toJson(item));
  return out;
}

std::optional<std::string_view> optionalString(const boost::json::object& args, std::string_view name) {
  const auto* v = args.if_contains(name);
  if (v == nullptr || v->is_null()) return std::nullopt;
  if (!v->is_string()) throw calls::BadArguments("argument " + std::string(name) + " must be a string");
  return std::string_view(v->get_string());
}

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
  const double limit = calls::numberArg(a, "limit");
  if (!std::isfinite(limit) || limit < 0 || limit > 1e6) throw calls::BadArguments("argument limit must be a count");
  return jsonList(monthCells(currentState(), stringArg(a, "month"), static_cast<std::size_t>(limit)));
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
  EventSearch search{std::string(stringArg(a, "query")), std::nullopt, std::nullopt};
  if (auto calendar = optionalString(a, "calendar")) search.calendar = std::string(*calendar);
  if (const auto* range = a.if_contains("range"); range != nullptr && !range->is_null()) {
    if (!range->is_object()) throw calls::BadArguments("argument range must be {first, last}");
    search.range = DayRange{std::string(stringArg(range->get_object(), "first")),
                            std::string(stringArg(range->get_object(), "last"))};
  }
  // The page lists results a hundred at a time; only those cross the boundary.
  std::size_t limit = SIZE_MAX;
  if (const auto* n = a.if_contains("limit"); n != nullptr && !n->is_null()) {
    const double d = calls::numberArg(a, "limit");
    if (!std::isfinite(d) || d < 0) throw calls::BadArguments("argument limit must be a count");
    limit = static_cast<std::size_t>(std::min(d, 1e9));
  }
  const auto found = searchEvents(currentState(), search);
  boost::json::array events;
  for (std::size_t i = 0; i < found.size() && i < limit; ++i) events.push_back(toJson(*found[i]));
  return boost::json::object{{"events", std::move(events)}, {"total", found.size()}};
}

value freeWindowsCall(const value& v) {
  const auto& a = argsObject(v);
  FreeWindowQuery q;
  for (const auto& id : calls::arrayArg(a, "calendars")) {
    if (!id.is_string()) throw calls::BadArguments("calendars must be strings");
    q.calendars.emplace(id.get_string());
  }
  q.day = std::string(stringArg(a, "day"));
  q.from = std::string(stringArg(a, "from"));
  q.until = std::string(stringArg(a, "until"));
  q.minimum = calls::numberArg(a, "minimum");
  auto windows = freeWindows(withFacet(currentState(), "time"), q);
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

// `random`: hex text of 16 bytes per event (the page's crypto.getRandomValues).
value icsReviewCall(const value& v) {
  const auto& a = argsObject(v);
  std::string_view hex = a.contains("random") ? stringArg(a, "random") : std::string_view();
  auto nibble = [](char ch) -> int {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    throw calls::BadArguments("argument random must be hex text");
  };
  std::vector<std::uint8_t> bytes;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>(nibble(hex[i]) * 16 + nibble(hex[i + 1])));
  }
  const VaultState& state = currentState();
  const RecordList& records = withFacet(state, "time");
  auto rows = readIcs(stringArg(a, "text"), records, [&](std::size_t k) {
    const std::size_t at = std::min(bytes.size(), k * 16);
    return rowIdFromBytes(std::span<const std::uint8_t>(bytes).subspan(at, std::min<std::size_t>(16, bytes.size() - at)));
  });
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
