/*
 * Turns event records into flat views and views into JSON. `eventViewOf` decides what counts as an
 * event, and the list and the lookup by identity both build on it. Both are kept in the state's
 * memo, and the index holds positions in the memoized list, so the two belong together. `toJson`
 * goes back to the view's record for the fields that the view does not lift.
 */
#include "core/calendar/event_view.hpp"

#include "core/calendar/json_read.hpp"
#include "core/calendar/repeat_rule.hpp"
#include "core/records/state/lookups.hpp"

#include <unordered_map>

namespace vemo {

using calendar_json::objectMember;
using calendar_json::stringMember;

namespace {

// A missing value and one of another type both give none, but an empty string is kept as present,
// so `toJson` still writes it.
std::optional<std::string> optionalString(const boost::json::object& o, std::string_view key) {
  const auto* v = o.if_contains(key);
  if (v == nullptr || !v->is_string()) return std::nullopt;
  return std::string(v->get_string());
}

}  // namespace

std::optional<EventView> eventViewOf(const RecordPtr& record) {
  if (!record) return std::nullopt;
  const auto& fields = record->fields();
  const auto* time = objectMember(fields, "time");
  if (time == nullptr) return std::nullopt;
  const auto* calendar = time->if_contains("calendar");
  if (calendar == nullptr || !calendar->is_string()) return std::nullopt;
  if (auto series = seriesOfRecord(fields); series && series->cancelled) return std::nullopt;
  EventView view;
  view.id = std::string(record->id());
  view.title = std::string(stringMember(fields, "title"));
  view.start = std::string(stringMember(*time, "start"));
  view.end = std::string(stringMember(*time, "end"));
  view.allDay = calendar_json::boolMember(*time, "allDay");
  // An empty calendar name still makes the record an event; it keeps the default, `Personal`.
  if (!calendar->get_string().empty()) view.calendar = std::string(calendar->get_string());
  view.source = std::string(stringMember(*time, "source"));
  view.uid = optionalString(*time, "uid");
  view.location = optionalString(*time, "location");
  view.description = optionalString(*time, "description");
  if (const auto* links = objectMember(fields, "links")) {
    if (const auto* people = links->if_contains("people"); people != nullptr && people->is_array())
      for (const auto& p : people->get_array())
        if (p.is_string()) view.attendees.emplace_back(p.get_string());
    // The place wins over the project, which is read only when there is no place string.
    view.context = optionalString(*links, "place");
    if (!view.context) view.context = optionalString(*links, "project");
  }
  view.record = record;
  return view;
}

// Keeps the order of the records and drops those that are not events.
std::vector<EventView> eventViewsOf(std::span<const RecordPtr> records) {
  std::vector<EventView> views;
  for (const auto& r : records)
    if (auto view = eventViewOf(r)) views.push_back(std::move(*view));
  return views;
}

const std::vector<EventView>& eventViews(const VaultState& state) {
  return state.memo<std::vector<EventView>>("eventViews", [&] { return eventViewsOf(withFacet(state, "time")); });
}

const EventView* eventView(const VaultState& state, std::string_view id) {
  using Index = std::unordered_map<std::string, std::size_t>;
  const auto& views = eventViews(state);
  // The list is fetched before the index is built, because the index stores positions in it. With
  // a repeated identity, `emplace` keeps the first position.
  const Index& index = state.memo<Index>("eventViewIndex", [&] {
    Index out;
    for (std::size_t i = 0; i < views.size(); ++i) out.emplace(views[i].id, i);
    return out;
  });
  auto it = index.find(std::string(id));
  return it == index.end() ? nullptr : &views[it->second];
}

// The record's fields go in first and the view's values after them, so a record field named `type`
// or `start` is overwritten by the view's value.
boost::json::object toJson(const EventView& view) {
  boost::json::object out;
  if (view.record) {
    for (const auto& [key, value] : view.record->fields()) {
      // The view replaces `time` and `links` with its lifted members; copying them too would give
      // the same facts twice.
      if (key == "time" || key == "links" || key == "reminders" || key == "body" || key == "task") continue;
      out[key] = value;
    }
  } else {
    // Without a record, these two can come only from the view.
    out["id"] = view.id;
    out["title"] = view.title;
  }
  out["type"] = "event";
  out["start"] = view.start;
  out["end"] = view.end;
  out["allDay"] = view.allDay;
  out["calendar"] = view.calendar;
  boost::json::array attendees;
  for (const auto& a : view.attendees) attendees.push_back(boost::json::string(a));
  out["attendees"] = std::move(attendees);
  if (!view.source.empty()) out["source"] = view.source;
  if (view.uid) out["uid"] = *view.uid;
  if (view.location) out["location"] = *view.location;
  if (view.description) out["description"] = *view.description;
  if (view.context) out["context"] = *view.context;
  return out;
}

}  // namespace vemo
