#include "core/time/todo_labels.hpp"

#include "core/text/utf8.hpp"
#include "core/time/date_values.hpp"
#include "core/time/labels.hpp"
#include "core/time/typed_text.hpp"

namespace vemo {
namespace {

// An unknown or empty status reads as "To do".
std::string_view statusLabel(std::string_view status) {
  if (status == "doing") return "Doing";
  if (status == "waiting") return "Waiting";
  if (status == "done") return "Done";
  return "To do";
}

}  // namespace

std::string shortText(std::string_view input, std::size_t limit) {
  const std::string text = text::sanitizeUtf8(input);
  if (text::utf16Length(text) <= limit) return text;
  // One unit of the limit is kept for the ellipsis; the test stops a limit of 0 from wrapping
  // around to a huge number.
  const std::size_t keep = limit > 0 ? limit - 1 : 0;
  std::size_t units = 0, pos = 0;
  while (pos < text.size()) {
    std::size_t next = pos;
    // Code points from 0x10000 up take two UTF-16 units. When only one unit is left the loop stops
    // before such a character, so the result can be one unit shorter than the limit.
    const std::size_t width = text::decodeAt(text, next) >= 0x10000 ? 2 : 1;
    if (units + width > keep) break;
    units += width;
    pos = next;
  }
  const std::string_view head = std::string_view(text).substr(0, pos);
  const std::string_view trimmed = typed::trim(head);
  // Only trailing blanks go: keep any leading ones.
  return std::string(head.substr(0, static_cast<std::size_t>(trimmed.data() - head.data()) + trimmed.size())) +
         "\u2026";
}

std::string durationLabel(long long minutes) {
  if (minutes < 60) return std::to_string(minutes) + " min";
  std::string label = std::to_string(minutes / 60) + " h";
  // A rest below 10 is padded: 125 minutes are 2 hours and 5, giving "2 h 05". A rest of 0 is left
  // out.
  if (const long long rest = minutes % 60; rest != 0)
    label += (rest < 10 ? " 0" : " ") + std::to_string(rest);
  return label;
}

std::string whenLabel(std::optional<std::string_view> day, std::optional<std::string_view> time,
                      std::string_view today, std::optional<long long> duration) {
  // Without a day the time and duration are ignored.
  if (!day || day->empty()) return "no date";
  std::string label = relativeDay(*day, today);
  if (time && !time->empty()) {
    label += " " + std::string(*time);
    // The range end is counted in minutes: 14:00 is 840, plus 90 is 930, shown as 15:30. A
    // duration without a time shows nothing.
    if (duration) label += "–" + clockOf(static_cast<double>(minutesOf(*time) + *duration));
  }
  return label;
}

std::string addedSummary(const AddedTodo& todo, std::string_view today, bool withRange) {
  std::string summary = "Added " + shortText(todo.title);
  auto part = [&](const std::string& text) { summary += " · " + text; };
  if (todo.contextTitle) part(*todo.contextTitle);
  if (todo.day || !todo.hasContext)
    part(whenLabel(todo.day, todo.time, today, withRange ? todo.duration : std::nullopt));
  if (todo.deadline && todo.deadline != todo.day) part("due " + relativeDay(*todo.deadline, today));
  // Sixteen characters reach to the end of the minutes. "2026-02-03T18:00:00" splits into
  // "2026-02-03" and "18:00", dropping the seconds; a shorter value adds no reminder part.
  if (todo.reminderAt && todo.reminderAt->size() >= 16) {
    const std::string atDay = todo.reminderAt->substr(0, 10), clock = todo.reminderAt->substr(11, 5);
    part(todo.day == atDay ? "reminder " + clock
                           : "reminder " + weekdayDayLabel(atDay, today) + " " + clock);
  }
  return summary;
}

std::string plannedLabel(std::string_view title, std::optional<std::string_view> day,
                         std::optional<std::string_view> time, std::optional<long long> duration,
                         std::string_view today, std::string_view reminderSuffix) {
  // The suffix is appended as it stands, so the caller supplies its separator too.
  return "Planned " + shortText(title) + " · " + whenLabel(day, time, today, duration) +
         std::string(reminderSuffix);
}

std::string unplannedLabel(std::string_view title, std::string_view reminderSuffix) {
  return "Unplanned " + shortText(title) + std::string(reminderSuffix);
}

std::string statusChangeLabel(std::string_view title, std::string_view from, std::string_view to) {
  // The target is tested first, so a change from done to done still reads "Done".
  if (to == "done") return "Done · " + shortText(title);
  if (from == "done") return "Reopened " + shortText(title) + " · " + std::string(statusLabel(to));
  return "Moved " + shortText(title) + " to " + std::string(statusLabel(to));
}

}  // namespace vemo
