#pragma once
// Attendees of events: the entries a user types, and their resolution into person pages.
//
// An entry is a name with an optional address, or a person already chosen:
//
//   parseAttendees("Ana Novak <ANA@example.com>, ana@example.com; Bor", state, {})
//       → [{name "Ana Novak", email "ana@example.com"}, {name "Bor"}]    // one Ana
//   resolveAttendeeEntries(ctx, "item:lunch", entries)
//       → ["person:ana", "person:attendee-lunch-0"]   // Ana found by address; Bor created
//
// Resolution finds a person by address (or, without one, by title); failing that a person of
// that name without addresses takes the address; failing that a new person page is created
// (operations `page.create` and `people.field.set`). `event.attendees.set` writes the list.
#include "core/records/engine/exec_context.hpp"
#include "core/records/engine/op_def.hpp"
#include "core/records/state/vault_state.hpp"
#include "core/time/or_message.hpp"

#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

inline constexpr std::string_view kTooManyAttendees = "Add up to 100 attendees.";
inline constexpr std::string_view kBadAttendee =
    "Use a name, email address, or Name <ana@example.com> on each line.";

struct AttendeeEntry {
  std::string name;
  std::optional<std::string> email;
  std::optional<std::string> id;  // a person already chosen
};

OrMessage<std::vector<AttendeeEntry>> readAttendeeEntries(const boost::json::value& entries);
boost::json::array toJson(std::span<const AttendeeEntry> entries);

// A person as an attendee line: "Title <address>" when its address differs from its title,
// else the title, else the address.
std::string attendeeLine(const Record& person);

// The attendee text of the event sheet, read into validated entries. `current` are the
// event's attendees now: a line equal to one of theirs keeps that person.
OrMessage<std::vector<AttendeeEntry>> parseAttendees(std::string_view text, const VaultState& state,
                                                     std::span<const std::string> current);

// The person identities for the entries, creating people as needed; `eventId` names the new
// pages (person:attendee-<event>-<n>).
OrError<boost::json::array> resolveAttendeeEntries(ExecContext& ctx, std::string_view eventId,
                                                   const boost::json::value& entries);

void registerAttendeeOps(OpRegistry& registry);

}  // namespace vemo
