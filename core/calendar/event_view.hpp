#pragma once
// The event view: the read model every calendar view uses, built from an event record.
//
// A record is an event when its `time` names a calendar and it is not a cancelled occurrence
// of a series. The view lifts the time's members to the top and keeps the rest of the record:
//
//   record {"id":"item:a","title":"Lunch","time":{"start":"2026-02-03T12:00:00",
//           "end":"2026-02-03T13:00:00","allDay":false,"source":"atrium","calendar":"Work"},
//           "links":{"people":["person:ana"]}}
//   view   id item:a, title Lunch, start …12:00:00, calendar Work, attendees [person:ana]
//
// `toJson` gives the record's fields except time, links, reminders, body and task, then type
// "event", start, end, allDay, calendar, attendees, source, uid, location, description and
// context; absent values are left out.
#include "core/records/state/record.hpp"
#include "core/records/state/vault_state.hpp"

#include <boost/json/object.hpp>

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vemo {

struct EventView {
  std::string id;
  std::string title;
  std::string start;  // a Day when allDay, else a LocalDateTime
  std::string end;    // exclusive
  bool allDay = false;
  std::string calendar = "Personal";
  std::vector<std::string> attendees;
  std::string source;
  std::optional<std::string> uid;
  std::optional<std::string> location;
  std::optional<std::string> description;
  std::optional<std::string> context;  // links.place, else links.project
  RecordPtr record;                    // the record the view was built from
};

// None for a record that is not a (non-cancelled) calendar event.
std::optional<EventView> eventViewOf(const RecordPtr& record);
std::vector<EventView> eventViewsOf(std::span<const RecordPtr> records);

// Every event view of a state, in record order, computed once per state.
const std::vector<EventView>& eventViews(const VaultState& state);
// One view by identity, or none.
const EventView* eventView(const VaultState& state, std::string_view id);

boost::json::object toJson(const EventView& view);

}  // namespace vemo
