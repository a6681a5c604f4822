#pragma once
// The reminder of a todo (the first entry of its item's reminders), said in todo terms:
//
//   todo.remind {id, reminder {"offset": -15}}     → the first entry becomes an offset reminder;
//                                                    `fired` and `snoozed` are cleared
//   todo.snooze {id, until "2026-03-03T14:00"}     → snoozed to that moment (a todo without a
//                                                    reminder gets one `at` it); toast
//                                                    "Snoozed until tomorrow 14:00"
//   todo.accept {id}                               → a waiting reminder may fire
//
// `registerTodoReminderOps` adds them to a registry (listed in core/operations/application_ops.cpp).
#include "core/records/engine/op_def.hpp"

namespace vemo {

void registerTodoReminderOps(OpRegistry& registry);

}  // namespace vemo
