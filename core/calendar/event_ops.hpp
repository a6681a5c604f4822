#pragma once
// The operations on single events: create, create with reminders and attendees, create in a
// hidden calendar, and edit.
//
//   event.create {id "item:a", fields {title "Lunch", start "2026-02-03T12:00", end "…T13:00"}}
//       → toast "Created Lunch · Tue 3. 2. 12:00"
//   event.edit {id "item:a", fields {allDay true}}     → all day on 3. 2.; back to timed it
//                                                        runs 09:00–10:00
//   event.local.create {…, offsets [-15], attendeeEntries [{name "Ana"}]}  → "Created event"
//
// Only events of source `atrium` change. `createEvent` and `editEvent` are the bodies, shared
// with the series and import operations, which resolve the calendar once for many events.
#include "core/records/engine/exec_context.hpp"
#include "core/records/engine/op_def.hpp"

#include <boost/json/object.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace vemo {

// `fields`: title, start, end, allDay, calendar, location, description, context, attendees.
// `calendar`, when given, is used as already checked instead of `fields.calendar`.
OrError<RecordPtr> createEvent(ExecContext& ctx, std::string_view id, const boost::json::object& fields,
                               const std::string* calendar = nullptr);

// The body of `event.edit`: none when nothing changes.
ExecResult editEvent(ExecContext& ctx, std::string_view id, const boost::json::object& fields,
                     const std::string* calendar = nullptr);

void registerEventOps(OpRegistry& registry);

}  // namespace vemo
