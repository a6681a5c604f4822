#pragma once
// What a reminder says: the system notification's text and the banner's meta line.
//
//   notificationText(record "Pay rent #home", entry, lockScreenSafe true, fired)
//       == "Reminder · 09:45"          // the lock screen shows no title
//   notificationText(record "Pay rent #home", entry, false, fired) == "Pay rent"
//   bannerMeta(record, entry, late true) == "Reminder · 09:45 (late)"
#include "core/records/state/record.hpp"
#include "core/reminders/reminder_entry.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace vemo {

// `fallback` stands in when the entry has no moment (the firing time).
std::string notificationText(const Record& record, const ReminderEntry& entry, bool lockScreenSafe,
                             std::optional<std::string_view> fallback);

std::string bannerMeta(const Record& record, const ReminderEntry& entry, bool late);

// The banner's title: the entry's label, else the record's title, else "Reminder".
std::string reminderTitle(const Record& record, const ReminderEntry& entry);

// A title without its `#tag` words, blanks collapsed.
std::string withoutTags(std::string_view title);

}  // namespace vemo
