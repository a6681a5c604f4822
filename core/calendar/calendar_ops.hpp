#pragma once
// What the calendar operations share: registering a definition, the stored event time, the
// local calendar a new event goes to, saving the catalogue, reminders from offsets and the
// texts of toasts and log lines.
//
//   normaliseEventTime("2026-02-03T10:00", "2026-02-03T11:30", false)
//       → start "2026-02-03T10:00:00", end "2026-02-03T11:30:00"
//   normaliseEventTime("2026-02-03", "", true)  → 2026-02-03 to 2026-02-04, all day
//   localCalendarFor(state, std::nullopt)       → the catalogue's default, when it is local
//   shortTitle(<60 characters>)                 → the first 47 and "…"
//
// Failures carry the exact message and, where a form places it, the field.
#include "core/records/engine/exec_context.hpp"
#include "core/records/engine/op_def.hpp"
#include "core/records/engine/op_error.hpp"
#include "core/records/state/vault_state.hpp"
#include "core/time/event_source.hpp"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace vemo {

inline constexpr std::string_view kChooseLocalCalendar = "Choose a local calendar.";
inline constexpr std::string_view kSettingsId = "settings:main";
inline constexpr std::string_view kNotEditableEvent = "Choose an editable local event.";

// Registers an offline definition; a name taken twice is a programming error and throws.
void addCalendarOp(OpRegistry& registry, std::string name, std::string label, bool undoable,
                   std::initializer_list<const char*> roles, OpExec exec, std::vector<FreshId> ids = {});

// ---- text ----------------------------------------------------------------------------------

// Without leading and trailing white space (String.prototype.trim).
std::string trimText(std::string_view text);
bool isBlankText(std::string_view text);
// Lower case, for comparisons that ignore case.
std::string foldCase(std::string_view text);
// A title longer than 48 characters: its first 47 and "…".
std::string shortTitle(std::string_view title);
// Letters, digits or dashes only, `min`–`max` of them, after `prefix`.
bool isPrefixedIdentity(std::string_view text, std::string_view prefix, std::size_t min, std::size_t max);

// ---- event times ---------------------------------------------------------------------------

struct NormalisedTime {
  std::string start;  // a Day when allDay, else 19 characters
  std::string end;
  bool allDay = false;
};

// Refuses "Pick a day" [start], "Pick a start and an end time" [start] and "The event must end
// after it starts" [end].
OrError<NormalisedTime> normaliseEventTime(std::string_view start, std::string_view end, bool allDay);

// Minutes from a to b (days count from their midnight).
double minutesBetween(std::string_view a, std::string_view b);

// ---- records -------------------------------------------------------------------------------

// The record's `time` object, or null.
const boost::json::object* timeOf(const Record& record);
// Has a `time` of source `atrium` and is no cancelled occurrence of a series.
bool isEditableEvent(const Record& record);
// Runs `reminder.add` for each offset (keys template-0, template-1, …); absent or null is none.
// Refuses "Invalid reminder offsets." unless a list of at most 20 integers −525600–0.
Status addOffsetReminders(ExecContext& ctx, std::string_view id, const boost::json::value* offsets);
// The offsets list read as above, without adding anything.
OrError<std::vector<long long>> readOffsets(const boost::json::value* offsets);

// ---- the catalogue -------------------------------------------------------------------------

// A deep copy of the effective catalogue as stored JSON: the settings record's `plumeCalendar`
// (or the default one), followed by the implicit entries.
boost::json::object catalogJson(const VaultState& state);
// `id`, or the default when none; refuses "Choose a local calendar." unless it is local.
OrError<std::string> localCalendarFor(const VaultState& state, std::optional<std::string_view> id);
// Validates the catalogue, then stores it as the settings record's `plumeCalendar`.
Status saveCatalog(ExecContext& ctx, boost::json::object catalog);

OpOutcome toastOutcome(std::string text, bool undo = true);

}  // namespace vemo
