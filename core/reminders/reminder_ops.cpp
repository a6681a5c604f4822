/*
 * Defines the operations that add, remove, snooze, fire, handle and accept reminders, and
 * registers them. An operation that writes copies the record's raw `reminders` array, edits the
 * copy and hands the whole list to `ctx.patch`; it logs only after the patch has succeeded.
 * Working on the raw JSON instead of on `ReminderEntry` values keeps members and malformed
 * elements that parsing would drop. Operations on one existing entry go through `locate`, which
 * finds it by record id and key.
 */
#include "core/reminders/reminder_ops.hpp"

#include "core/records/engine/exec_context.hpp"
#include "core/json/ordered_json.hpp"
#include "core/reminders/reminder_entry.hpp"
#include "core/reminders/reminder_text.hpp"
#include "core/time/labels.hpp"
#include "core/text/utf8.hpp"

#include <cmath>
#include <stdexcept>

namespace vemo {
namespace {

namespace json = boost::json;

constexpr std::size_t kMaxLabel = 80;  // UTF-16 units

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The moment must be a completed date-time, since `substr` throws when the text is shorter than 11
// characters.
std::string whenLabel(std::string_view moment, std::string_view today) {
  return weekdayDayLabel(moment.substr(0, 10), today) + " " + std::string(moment.substr(11, 5));
}

// The label trimmed and cut to 80 units, never splitting a surrogate pair.
std::string cleanLabel(std::string_view text) {
  const std::string clean = text::sanitizeUtf8(text);
  // `decodeAt` moves `pos` past one character, so `at` is where it starts and `pos` where it ends.
  // `first` becomes the start of the first visible character and `lastEnd` the end of the last
  // one; spaces in between stay.
  std::size_t first = 0, lastEnd = 0, pos = 0;
  bool seen = false;
  while (pos < clean.size()) {
    std::size_t at = pos;
    if (!text::isWhiteSpace(text::decodeAt(clean, pos))) {
      if (!seen) first = at;
      seen = true;
      lastEnd = pos;
    }
  }
  if (!seen) return {};
  const std::string_view trimmed = std::string_view(clean).substr(first, lastEnd - first);
  std::size_t units = 0, cut = 0;
  pos = 0;
  while (pos < trimmed.size()) {
    std::size_t next = pos;
    // Characters from 0x10000 up take two UTF-16 units, so with 79 units used such a character no
    // longer fits and the label ends at 79.
    const std::size_t width = text::decodeAt(trimmed, next) >= 0x10000 ? 2 : 1;
    if (units + width > kMaxLabel) break;
    units += width;
    pos = cut = next;
  }
  return std::string(trimmed.substr(0, cut));
}

bool canHoldReminders(std::string_view type) {
  return type != "settings" && type != "folder" && type != "proposal" && type != "mark";
}

// Returns a copy, so edits leave the record alone until the patch; anything but an array counts as
// an empty list.
json::array listOf(const Record& r) {
  const auto* v = r.field("reminders");
  return v && v->is_array() ? v->get_array() : json::array();
}

// The index of the entry with this key, or none.
std::optional<std::size_t> indexOf(const json::array& list, std::string_view key) {
  // The first match wins, which is why adding refuses a key already in the list. Non-objects are
  // skipped, so callers can use `as_object` on the element found.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (const auto* o = list[i].if_object(); o && stringMember(*o, "key") == key) return i;
  }
  return std::nullopt;
}

// When the last entry goes, the field is dropped rather than stored as an empty array.
FieldEdit withList(json::array list) {
  FieldEdit edit;
  if (list.empty()) {
    edit.drop("reminders");
  } else {
    edit.put("reminders", std::move(list));
  }
  return edit;
}

std::string titleFor(const Record& r, std::string_view label) {
  if (!label.empty()) return std::string(label);
  if (auto t = r.stringField("title"); !t.empty()) return std::string(t);
  return "Reminder";
}

struct Located {
  RecordPtr record;
  json::array list;
  std::size_t index;
};

OrError<Located> locate(ExecContext& ctx, const json::object& args) {
  auto record = ctx.must(stringMember(args, "id"));
  if (!record) return record.error();
  json::array list = listOf(**record);
  auto index = indexOf(list, stringMember(args, "key"));
  if (!index) return OpError{"not-found", "Reminder not found", "key", {}};
  return Located{*record, std::move(list), *index};
}

OpOutcome toast(std::string text, bool undo) { return OpOutcome{Toast{std::move(text), undo, std::nullopt}, std::nullopt, {}}; }

ExecResult addReminder(ExecContext& ctx, const json::object& args) {
  const std::string_view id = stringMember(args, "id");
  RecordPtr record = ctx.get(id);
  // `get` is used instead of `must`, so a missing record gives the same refusal as a type that
  // can't hold reminders.
  if (!record || !canHoldReminders(record->type())) return OpError::invalid("Reminders don't go on this", "id");
  const auto* keyValue = args.if_contains("key");
  if (keyValue == nullptr || !keyValue->is_string() || keyValue->get_string().empty()) {
    return OpError::invalid("A reminder needs a key", "key");
  }
  const std::string key(keyValue->get_string());
  const auto* entryValue = args.if_contains("entry");
  const json::object* entry = entryValue ? entryValue->if_object() : nullptr;
  const json::value* at = entry ? entry->if_contains("at") : nullptr;
  const json::value* offset = entry ? entry->if_contains("offset") : nullptr;
  const bool hasAt = at && at->is_string() && isReminderMoment(at->get_string());
  const bool hasOffset = offset && offset->is_number() && std::isfinite(offset->to_number<double>());
  const bool atGiven = at && !at->is_null(), offsetGiven = offset && !offset->is_null();
  // Exactly one of the two must be usable, and the other must be missing or null. A valid `at`
  // with an offset of "x" gets past the first test but is refused by the second, because an offset
  // was given.
  if (hasAt == hasOffset || (hasAt && offsetGiven) || (hasOffset && atGiven)) return OpError::invalid("Pick when", "entry");
  json::array list = listOf(*record);
  if (indexOf(list, key)) return OpError::invalid("That reminder exists already", "key");

  json::object stored{{"key", key}};
  if (hasAt) {
    stored["at"] = completeMoment(at->get_string());
  } else {
    stored["offset"] = *offset;
    if (const auto* from = entry->if_contains("from"); from && from->is_string()) stored["from"] = *from;
  }
  const std::string label = cleanLabel(stringMember(*entry, "label"));
  if (!label.empty()) stored["label"] = label;
  // This has to come before the move into the list, after which `stored` no longer holds the
  // entry.
  const auto parsed = readReminderEntry(stored);
  list.emplace_back(std::move(stored));
  auto patched = ctx.patch(id, withList(std::move(list)));
  if (!patched) return patched.error();

  std::string text = "Added a reminder";
  // An offset with nothing to count from, such as a deadline reminder on a record without a
  // deadline, is still added; the toast just leaves out the time.
  if (auto moment = reminderMoment(**patched, *parsed)) text += " \u00b7 " + whenLabel(*moment, ctx.today());
  text += " \u00b7 " + titleFor(**patched, label);
  ctx.log("reminded", std::string(id), "Added a reminder");
  return toast(std::move(text), true);
}

ExecResult removeReminder(ExecContext& ctx, const json::object& args) {
  auto found = locate(ctx, args);
  if (!found) return found.error();
  found->list.erase(found->list.begin() + static_cast<std::ptrdiff_t>(found->index));
  auto patched = ctx.patch(found->record->id(), withList(std::move(found->list)));
  if (!patched) return patched.error();
  ctx.log("unreminded", std::string(found->record->id()), "Removed a reminder");
  return toast("Removed the reminder", true);
}

ExecResult snoozeReminder(ExecContext& ctx, const json::object& args) {
  const std::string_view until = stringMember(args, "until");
  if (!isReminderMoment(until)) return OpError::invalid("Pick when", "until");
  auto found = locate(ctx, args);
  if (!found) return found.error();
  const std::string moment = completeMoment(until);
  // `fired` is left as it is: the snooze takes over as the moment, and when it is later than that
  // stamp the entry becomes due again.
  setKeepOrder(found->list[found->index].as_object(), "snoozed", json::string(moment));
  auto patched = ctx.patch(found->record->id(), withList(std::move(found->list)));
  if (!patched) return patched.error();
  const std::string text = "Snoozed until " + whenLabel(moment, ctx.today());
  ctx.log("snoozed", std::string(found->record->id()), text);
  return toast(text, true);
}

ExecResult fireReminder(ExecContext& ctx, const json::object& args) {
  auto found = locate(ctx, args);
  if (!found) return found.error();
  json::object& entry = found->list[found->index].as_object();
  const auto parsed = readReminderEntry(entry);
  if (isDoneTodo(*found->record) || parsed->handled || parsed->waiting) return std::optional<OpOutcome>();
  const std::string at = completeMoment(stringMember(args, "at").empty() ? std::string_view(ctx.now()) : stringMember(args, "at"));
  // A snooze left in place would keep deciding the moment, and a snoozed entry doesn't count as
  // showing even with `fired` set.
  eraseKeepOrder(entry, "snoozed");
  setKeepOrder(entry, "fired", json::string(at));
  auto patched = ctx.patch(found->record->id(), withList(std::move(found->list)), false);
  if (!patched) return patched.error();
  ctx.log("fired", std::string(found->record->id()), "Reminder fired at " + at.substr(11, 5));
  return std::optional<OpOutcome>();
}

ExecResult handleReminder(ExecContext& ctx, const json::object& args) {
  auto found = locate(ctx, args);
  if (!found) return found.error();
  json::object& entry = found->list[found->index].as_object();
  const auto parsed = readReminderEntry(entry);
  const std::string title = titleFor(*found->record, parsed->label.value_or(""));
  // Handling twice keeps the first stamp: nothing is written or logged, but the toast still
  // appears.
  if (!parsed->handled) {
    const std::string_view at = stringMember(args, "at");
    setKeepOrder(entry, "handled", json::string(completeMoment(at.empty() ? std::string_view(ctx.now()) : at)));
    auto patched = ctx.patch(found->record->id(), withList(std::move(found->list)));
    if (!patched) return patched.error();
    ctx.log("handled", std::string(found->record->id()), "Handled a reminder");
  }
  return toast("Done \u00b7 " + title, true);
}

// Accepts all waiting entries of the record in one go, so no key is needed. Removing `accept` is
// enough, since an entry without it isn't waiting; when nothing waits, no patch is made.
ExecResult acceptReminders(ExecContext& ctx, const json::object& args) {
  auto record = ctx.must(stringMember(args, "id"));
  if (!record) return record.error();
  json::array list = listOf(**record);
  bool waiting = false;
  for (auto& v : list) {
    if (auto* o = v.if_object(); o && readReminderEntry(*o)->waiting) {
      eraseKeepOrder(*o, "accept");
      waiting = true;
    }
  }
  if (!waiting) return std::optional<OpOutcome>();
  auto patched = ctx.patch((*record)->id(), withList(std::move(list)));
  if (!patched) return patched.error();
  ctx.log("accepted", std::string((*record)->id()), "Accepted the reminder");
  return std::optional<OpOutcome>();
}

void add(OpRegistry& registry, std::string name, std::string label, bool undoable, OpExec exec,
         std::vector<std::string> roles = {"web", "cli"}) {
  OpDef def;
  def.name = std::move(name);
  def.label = std::move(label);
  def.undoable = undoable;
  def.roles = std::move(roles);
  def.exec = std::move(exec);
  // A name registered twice is a programming error, found when the registry is first filled.
  if (auto refused = registry.add(std::move(def))) throw std::logic_error(refused->message);
}

}  // namespace

// Tests the shape and not the calendar: "2026-03-02T09:45" passes with or without ":00" at the
// end, while a bare day or a trailing zone fails. The length check comes first so that the indexes
// below stay in range, and positions 16 to 18 are read only when there are 19 characters.
bool isReminderMoment(std::string_view t) {
  if (t.size() != 16 && t.size() != 19) return false;
  for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u, 11u, 12u, 14u, 15u}) {
    if (!isDigit(t[i])) return false;
  }
  if (t[4] != '-' || t[7] != '-' || t[10] != 'T' || t[13] != ':') return false;
  return t.size() == 16 || (t[16] == ':' && isDigit(t[17]) && isDigit(t[18]));
}

// Operations get the roles web and cli unless they name their own; adding is open to agent-intake
// as well. Firing is the one operation registered as not undoable.
void registerReminderOps(OpRegistry& registry) {
  add(registry, "reminder.add", "Remind", true, addReminder, {"web", "cli", "agent-intake"});
  add(registry, "reminder.remove", "Remove reminder", true, removeReminder);
  add(registry, "reminder.snooze", "Snooze", true, snoozeReminder);
  // Only the reminder scheduler fires reminders.
  add(registry, "reminder.fire", "Reminder", false, fireReminder, {"rule"});
  add(registry, "reminder.handle", "Done", true, handleReminder);
  add(registry, "reminder.accept", "Accept", true, acceptReminders);
}

}  // namespace vemo
