// Each group of operations adds one line to registerAllOps.
#include "core/operations/application_ops.hpp"

#include "core/calendar/attendee_ops.hpp"
#include "core/calendar/buffer_ops.hpp"
#include "core/calendar/calendar_local_ops.hpp"
#include "core/calendar/event_ops.hpp"
#include "core/calendar/migration_import_op.hpp"
#include "core/calendar/series_ops.hpp"
#include "core/calendar/template_ops.hpp"
#include "core/calendar/time_ops.hpp"
#include "core/catalogue/catalogue_ops.hpp"
#include "core/records/todos/todo_ops.hpp"
#include "core/reminders/reminder_ops.hpp"
#include "core/reminders/todo_reminder_ops.hpp"

#include <vector>

namespace vemo {

namespace {

// The list is a function-local static so that it exists as soon as the first registrar asks for
// it, even while other files' statics are still being set up.
std::vector<void (*)(OpRegistry&)>& linkedModules() {
  static std::vector<void (*)(OpRegistry&)> modules;
  return modules;
}

}  // namespace

// The first call builds the registry from the modules linked so far. A registrar constructed after
// that still joins the list, but this registry does not gain its operations.
const OpRegistry& applicationOps() {
  static const OpRegistry registry = [] {
    OpRegistry r;
    registerAllOps(r);
    return r;
  }();
  return registry;
}

// Only stores the function; it runs when registerAllOps walks the list.
OpModuleRegistrar::OpModuleRegistrar(void (*registerOps)(OpRegistry&)) {
  linkedModules().push_back(registerOps);
}

void registerAllOps(OpRegistry& registry) {
  registerEngineOps(registry);
  registerTodoOps(registry);
  registerReminderOps(registry);
  registerCatalogueOps(registry);
  registerTodoReminderOps(registry);
  registerEventOps(registry);
  registerTimeOps(registry);
  registerCalendarLocalOps(registry);
  registerTemplateOps(registry);
  registerSeriesOps(registry);
  registerBufferOps(registry);
  registerAttendeeOps(registry);
  registerMigrationImportOp(registry);
  // Linked modules come last, in the order their registrars were constructed, which the language
  // does not fix across source files.
  for (auto registerOps : linkedModules()) registerOps(registry);
}

}  // namespace vemo
