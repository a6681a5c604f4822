#pragma once
// Event templates: saving an event's shape under a name, and removing a template.
//
//   event.template.save {event "item:a", id "template-x", name "Stand-up"}
//       → {id, name, title, calendar, allDay, time "09:30", duration 15, location "",
//          description "", offsets [-5]}; toast "Saved template Stand-up"
//   event.template.delete {id "template-x"}   → gone (nothing happens when there is none)
#include "core/records/engine/op_def.hpp"

namespace vemo {

void registerTemplateOps(OpRegistry& registry);

}  // namespace vemo
