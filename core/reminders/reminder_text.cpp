/*
 * Composes the words of a reminder from its record and entry. Text comes from the label first,
 * then the record's title, then the word "Reminder", so it is never missing because a title is.
 * Clock times come from the entry's computed moment, with the firing time or a given fallback when
 * there is none.
 */
#include "core/reminders/reminder_text.hpp"

#include "core/text/utf8.hpp"

namespace vemo {
namespace {

constexpr std::string_view kReminder = "Reminder";

// HH:MM of a date-time, or empty.
std::string clockPart(std::string_view moment) {
  // The T at index 10 and at least 16 characters ensure that HH:MM can be cut out.
  if (moment.size() < 16 || moment[10] != 'T') return {};
  return std::string(moment.substr(11, 5));
}

// A tag word: "#" and a letter (any non-ASCII character counts as one).
bool isTagWord(std::string_view word) {
  // A lone "#" and words like "#5" are not tags and stay in the title.
  if (word.size() < 2 || word[0] != '#') return false;
  const auto c = static_cast<unsigned char>(word[1]);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80;
}

}  // namespace

std::string withoutTags(std::string_view title) {
  std::string out;
  std::size_t pos = 0;
  while (pos < title.size()) {
    // Words are separated by JavaScript white space.
    std::size_t start = pos;
    std::size_t next = pos;
    while (next < title.size()) {
      std::size_t probe = next;
      // `decodeAt` moves `probe` past one character. `next` follows only when that character
      // belongs to the word, so the separator stays out of it.
      if (text::isWhiteSpace(text::decodeAt(title, probe))) break;
      next = probe;
    }
    const std::string_view word = title.substr(start, next - start);
    // Leading white space yields an empty word, skipped here; the loop below then moves past the
    // blanks. Joining with one space turns "Pay  #home rent" into "Pay rent".
    if (!word.empty() && !isTagWord(word)) {
      if (!out.empty()) out += ' ';
      out += word;
    }
    pos = next;
    while (pos < title.size()) {
      std::size_t probe = pos;
      if (!text::isWhiteSpace(text::decodeAt(title, probe))) break;
      pos = probe;
    }
  }
  return out;
}

// Keeps the tags in the title, unlike `notificationText`.
std::string reminderTitle(const Record& record, const ReminderEntry& entry) {
  if (entry.label) return *entry.label;
  if (auto title = record.stringField("title"); !title.empty()) return std::string(title);
  return std::string(kReminder);
}

std::string notificationText(const Record& record, const ReminderEntry& entry, bool lockScreenSafe,
                             std::optional<std::string_view> fallback) {
  // This branch must not use the label or the title, as either would show private text on a locked
  // screen.
  if (lockScreenSafe) {
    auto moment = reminderMoment(record, entry);
    std::string clock = clockPart(moment ? std::string_view(*moment) : fallback.value_or(""));
    return clock.empty() ? std::string(kReminder) : std::string(kReminder) + " \u00b7 " + clock;
  }
  if (entry.label) return *entry.label;
  std::string title = withoutTags(record.stringField("title"));
  // A title made of tags alone ends up empty here.
  return title.empty() ? std::string(kReminder) : title;
}

std::string bannerMeta(const Record& record, const ReminderEntry& entry, bool late) {
  std::string meta(kReminder);
  auto moment = reminderMoment(record, entry);
  // An entry without a moment shows when it fired; without that too, the meta line has no clock.
  std::string clock = clockPart(moment ? std::string_view(*moment) : std::string_view(entry.fired.value_or("")));
  if (!clock.empty()) meta += " \u00b7 " + clock;
  if (late) meta += " (late)";
  return meta;
}

}  // namespace vemo
