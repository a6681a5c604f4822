#pragma once
// What each record type contributes to the views and the operations: its route, its display
// title and the reason it cannot be deleted.
//
//   routeOf(state, "person:ana")          == "#/people/ana-novak"
//   routeOf(state, "event:01k…")          == "#/calendar/day/2026-03-02?sheet=event/01k…"
//   fallbackPlace(state, *removedNote)    == its folder's route, else "#/notes"
//   displayTitle(state, "proposal:7")     == its summary; "Deleted" once it is gone
//   deleteBlocker(*feedEvent)             == "Events from Google Calendar are changed there."
//
// Items are read through their facets: the route of an item with a body is its note's, with a
// task its todo's, with a time its day in the calendar.
#include "core/records/state/record.hpp"
#include "core/records/state/vault_state.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vemo {

// The item's time comes from a calendar feed (its source is not `atrium`).
bool isFeedItem(const Record& record);
// The owner's own person page (`isYou`).
bool isOwnPage(const Record& record);

std::string routeOf(const Record& record);
// `#/inbox` for a missing record.
std::string routeOf(const VaultState& state, std::string_view id);

// Where to stand when the page showing `record` disappears (it was removed): a folder's parent
// folder (or its tree), the folder the record sits in, the place of a stay or bill, else the
// list its kind is shown in. Records it names are read from `state`.
std::string fallbackPlace(const VaultState& state, const Record& record);

std::string displayTitle(const Record& record);
// "Deleted" for a missing record.
std::string displayTitle(const VaultState& state, std::string_view id);

// The reason the record cannot be deleted, or none. Folders are refused by their own rules
// (bound, locked, role); this covers every other type.
std::optional<std::string> deleteBlocker(const Record& record);

}  // namespace vemo
