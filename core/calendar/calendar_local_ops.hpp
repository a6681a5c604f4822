#pragma once
// Changing the calendar catalogue: local calendars, and removing a downloaded Google calendar.
//
//   calendar.local.create {id "local-work", name "Work", color "blue"}   → toast "Created Work"
//   calendar.local.edit   {id "local-work", only true}                   → the only visible one
//   calendar.local.delete {id "Personal"}   → "Choose a non-default local calendar."
//   google.calendar.remove {id "google-…"}  → its downloaded events and the entry are gone
//
// Every change validates the whole catalogue before it is stored on the settings record.
#include "core/records/engine/op_def.hpp"

namespace vemo {

void registerCalendarLocalOps(OpRegistry& registry);

}  // namespace vemo
