#pragma once
// The reminder operations: add, remove, snooze, fire, handle and accept one record's reminders.
//
//   reminder.add    {id, key, entry {at | offset, from?, label?}}  toast "Added a reminder · Tue 3. 3. 09:00 · Pay rent"
//   reminder.snooze {id, key, until}                               toast "Snoozed until Tue 3. 3. 14:00"
//   reminder.fire   {id, key, at}      the scheduler's rule: sets `fired`, drops `snoozed`, stamps nothing
//   reminder.handle {id, key, at}      a handled reminder never fires again
//
// `registerReminderOps` adds them to a registry (the application's registry lists it in
// core/operations/application_ops.cpp).
#include "core/records/engine/op_def.hpp"

namespace vemo {

void registerReminderOps(OpRegistry& registry);

// Four digits, dash, two, dash, two, T, two, colon, two, optionally colon and two.
bool isReminderMoment(std::string_view text);

}  // namespace vemo
