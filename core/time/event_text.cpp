/*
 * Builds an event from a typed line in a fixed order: clean the text, refuse dates that can't be
 * read, rewrite phrases into plain days and clocks, let quick add parse the result, then check and
 * combine its parts. The rewriting steps change one shared string in place, so each sees what the
 * previous ones left.
 */
#include "core/time/event_text.hpp"

#include "core/text/utf8.hpp"
#include "core/time/date_values.hpp"
#include "core/time/event_text_rewrite.hpp"
#include "core/time/quick_add.hpp"
#include "core/time/typed_text.hpp"

#include <algorithm>

namespace vemo {
namespace {

using namespace event_text;
using Result = OrMessage<EventTextResult>;

// Splits "title at location" at the first " at " (any case) that has text after it.
void splitLocation(std::string& title, std::string& location) {
  // Folding only ASCII letters keeps byte positions equal, so an offset found in lower also fits
  // title.
  std::string lower = title;
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  for (std::size_t at = lower.find(" at "); at != std::string::npos; at = lower.find(" at ", at + 1)) {
    const std::string_view rest = typed::trim(std::string_view(title).substr(at + 4));
    if (rest.empty()) continue;
    // Copied before title is assigned, because rest is a view into title.
    location = std::string(rest);
    title = std::string(typed::trim(std::string_view(title).substr(0, at)));
    return;
  }
}

}  // namespace

OrMessage<EventTextResult> parseEventText(std::string_view input, std::string_view today,
                                          std::string_view defaultDay, std::string_view reference) {
  std::string text = text::sanitizeUtf8(input);
  if (typed::trim(text).empty() || text::utf16Length(text) > kMaxEventText) return Result::refuse(kTooLong);
  if (auto refusal = refuseUnreadableDates(text)) return Result::refuse(*refusal);

  const bool allDay = removeAllDay(text);
  // Runs before the fillers step, so "on day after tomorrow" first becomes "on" plus a day, and
  // the "on" can then be dropped.
  if (auto refusal = rewriteRelative(text, today, reference)) return Result::refuse(*refusal);
  if (auto refusal = rewriteClocks(text)) return Result::refuse(*refusal);
  rewriteFillers(text);

  const QuickAdd parsed = parseQuickAdd(text, today);
  // Quick add has taken its date and time out of the title, so one still there is a second one.
  if (holdsDateOrTime(parsed.title)) return Result::refuse(kOneDate);
  EventTextResult r;
  r.title = parsed.title;
  splitLocation(r.title, r.location);
  if (r.title.empty()) return Result::refuse(kNoTitle);
  if (allDay && parsed.time) return Result::refuse(kAllDayAndTime);

  // The day the text names; quick add's own fallback to today is not a named day.
  std::string day(defaultDay.substr(0, 10));
  std::optional<long long> givenDuration;
  for (const auto& chip : parsed.chips) {
    const std::string_view kind = chip.kind;
    if (kind == "day") day = *chip.value;
    if (kind == "duration") givenDuration = parsed.duration;
  }
  r.allDay = allDay;
  r.defaultTime = !allDay && !parsed.time;
  r.start = allDay ? day : day + "T" + parsed.time.value_or("09:00");
  const long long duration = givenDuration.value_or(60);
  if (duration < 1 || duration > 525600) return Result::refuse(kDurationRange);
  // 2880 minutes pass as two days; 90 are refused.
  if (allDay && givenDuration && duration % 1440 != 0) return Result::refuse(kWholeDays);
  if (parsed.reminder) {
    if (parsed.reminder->at) return Result::refuse(kRelativeReminder);
    const long long offset = parsed.reminder->offset.value_or(0);
    if (offset > 0 || offset < -525600) return Result::refuse(kReminderRange);
    r.offsets.push_back(offset);
  }
  r.repeat = parsed.repeat;
  // An all-day end is the day after the last one: a single day from 2026-02-03 ends on 2026-02-04.
  r.end = allDay ? addDays(day, givenDuration ? duration / 1440 : 1)
                 : addMinutes(r.start, static_cast<double>(duration)).substr(0, 16);
  return r;
}

}  // namespace vemo
