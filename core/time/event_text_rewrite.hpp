#pragma once
// The rewriting steps of event text, before quick add reads it: each rewrites the text in place
// (a text with nothing to rewrite is not copied) or gives the refusal. Matching is
// case-insensitive with JavaScript's word boundaries (ASCII letters, digits and "_" are word
// characters).
//
//   text = "drinks in 2 days";  rewriteRelative(text, "2026-02-03", …);  // "drinks 2026-02-05"
//   text = "drinks at 7pm";     rewriteClocks(text);                       // "drinks 19:00"
//   text = "drinks at 13pm";    rewriteClocks(text) == kInvalidTime
#include <optional>
#include <string>
#include <string_view>

namespace vemo::event_text {

inline constexpr std::string_view kTooLong = "Enter an event in 2,000 characters or fewer.";
inline constexpr std::string_view kSlashDate = "Use an unambiguous date such as 2026-11-10.";
inline constexpr std::string_view kInvalidDate = "Choose a valid calendar date.";
inline constexpr std::string_view kMonthsAhead = "Use a date, or a relative number of days or weeks.";
inline constexpr std::string_view kRelativeRange = "Choose a relative date within the next year.";
inline constexpr std::string_view kInvalidTime = "Choose a valid time, such as 19:00 or 7pm.";
inline constexpr std::string_view kOneDate =
    "Use one date and start time; add a duration such as \u201Cfor two hours\u201D.";
inline constexpr std::string_view kNoTitle =
    "Add a title, for example \u201Cdrinks with Alex tomorrow at 7pm\u201D.";
inline constexpr std::string_view kAllDayAndTime = "Choose either all day or a start time.";
inline constexpr std::string_view kDurationRange = "Choose a duration between one minute and one year.";
inline constexpr std::string_view kWholeDays = "Use a whole number of days for an all-day event.";
inline constexpr std::string_view kRelativeReminder =
    "Use a relative reminder, such as \u201Cremind 15m before\u201D.";
inline constexpr std::string_view kReminderRange = "Choose a reminder within one year before the event.";

// Steps 2–4: refusals that need no rewriting (slash dates, invalid days, months or years ahead).
std::optional<std::string_view> refuseUnreadableDates(std::string_view text);

// Removes "all day" / "all-day"; tells whether it was there.
bool removeAllDay(std::string& text);

// "day after tomorrow" and "in N days/weeks/hours/minutes".
std::optional<std::string_view> rewriteRelative(std::string& text, std::string_view today,
                                                std::string_view reference);

// Twelve-hour clocks, noon and midnight, "at H[:MM]"; checks every remaining clock.
std::optional<std::string_view> rewriteClocks(std::string& text);

// Drops "next" before a weekday and "on" before a day; number words after "for" become digits.
void rewriteFillers(std::string& text);

// True when the text still holds a day, a clock, "today" or "tomorrow".
bool holdsDateOrTime(std::string_view text);

}  // namespace vemo::event_text
