#pragma once
// Which reminders are due, showing or late.
//
// The scheduler asks every second; the answer comes from a per-state cache. Whether an entry
// can fire at all (its owner is no done todo and not archived, it is neither handled nor
// waiting, and its moment lies after its last firing) does not depend on the time, so the cache
// holds those entries sorted by moment and each tick only cuts the list at `now`:
//
//   dueReminders(state, "2026-03-02T09:45:00")   // [{record, key "r1", moment 09:45:00}]
//   // firing sets `fired` to the moment of firing, so the entry is not due again on the new
//   // state until it is snoozed to a later moment
#include "core/records/state/lookups.hpp"
#include "core/records/state/vault_state.hpp"
#include "core/reminders/reminder_entry.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

// Records with a non-empty `reminders` list, in record order (cached as `reminders:owners`).
const RecordList& reminderOwners(const VaultState& state);

struct DueReminder {
  RecordPtr record;
  std::string key;
  std::string moment;
};

// Due at `now`, in owner order then entry order.
std::vector<DueReminder> dueReminders(const VaultState& state, std::string_view now);

// The banner of this firing may show: the owner is no done todo and not archived, the entry is
// neither handled nor waiting, it has fired (not after now's day) and is not snoozed past now.
bool isShowing(const Record& record, const ReminderEntry& entry, std::string_view now);

// It fired more than two minutes after its moment.
bool isLate(const Record& record, const ReminderEntry& entry, std::string_view fired);
inline constexpr double kLateAfterMillis = 120000;

}  // namespace vemo
