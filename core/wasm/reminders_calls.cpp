// Reminder calls for the page: moments, texts, presets and re-planning. `dueReminders` takes
// the vault's records until the vault session answers it from its own state.
#include "core/reminders/due_reminders.hpp"
#include "core/reminders/reminder_entry.hpp"
#include "core/reminders/reminder_follow.hpp"
#include "core/reminders/reminder_presets.hpp"
#include "core/reminders/reminder_text.hpp"
#include "core/wasm/call_table.hpp"

#include <boost/json.hpp>

#include <cmath>

namespace vemo {
namespace {

namespace json = boost::json;
using calls::argsObject;
using calls::objectArg;
using calls::stringArg;

// The unnamed namespace keeps this helper apart from the one of the same name in the reference
// calls; a change to one doesn't reach the other.
RecordPtr recordArg(const json::object& args) { return makeRecord(objectArg(args, "record")); }

ReminderEntry entryArg(const json::object& args) { return *readReminderEntry(objectArg(args, "entry")); }

// Absent and null both mean none, but an empty string is still a value and any other type is a
// fault: {"day": null} gives nullopt, {"day": ""} an empty view, {"day": 5} throws. The view
// points into `args`, so it must not be kept beyond the call.
std::optional<std::string_view> optionalString(const json::object& args, std::string_view name) {
  const auto* v = args.if_contains(name);
  if (v == nullptr || v->is_null()) return std::nullopt;
  if (!v->is_string()) throw calls::BadArguments("argument " + std::string(name) + " must be a string");
  return std::string_view(v->get_string());
}

// Gives the page one sign for "no moment", null, in place of a missing key or an empty string.
json::value orNull(const std::optional<std::string>& s) { return s ? json::value(*s) : json::value(nullptr); }

json::value offsetMomentCall(const json::value& v) {
  const auto& a = argsObject(v);
  std::string m = offsetMoment(stringArg(a, "day"), stringArg(a, "clock"), calls::numberArg(a, "offset"));
  // offsetMoment returns a plain string and not an optional, so its empty result is turned into
  // null here to match the other moment calls.
  return m.empty() ? json::value(nullptr) : json::value(m);
}

json::value reminderMomentCall(const json::value& v) {
  const auto& a = argsObject(v);
  return orNull(reminderMoment(*recordArg(a), entryArg(a)));
}

json::value todoReminderMomentCall(const json::value& v) {
  auto view = todoViewOf(*recordArg(argsObject(v)));
  // Without a task there is no view to read below, so such a record is a fault of the caller; null
  // is kept for a task that has no reminder moment.
  if (!view) throw calls::BadArguments("record must hold a task");
  return orNull(todoReminderMoment(*view));
}

json::value isLateCall(const json::value& v) {
  const auto& a = argsObject(v);
  // Lateness is judged against the `fired` time the caller gives, while isShowingCall takes `now`.
  // Neither reads a clock, so the same arguments can be replayed in a test.
  return isLate(*recordArg(a), entryArg(a), stringArg(a, "fired"));
}

json::value isShowingCall(const json::value& v) {
  const auto& a = argsObject(v);
  return isShowing(*recordArg(a), entryArg(a), stringArg(a, "now"));
}

json::value notificationTextCall(const json::value& v) {
  const auto& a = argsObject(v);
  // A missing fallback is passed on as none and not as "", which leaves notificationText able to
  // tell the two apart.
  return json::value(notificationText(*recordArg(a), entryArg(a), calls::boolArg(a, "lockScreenSafe"),
                                      optionalString(a, "fallback")));
}

json::value bannerMetaCall(const json::value& v) {
  const auto& a = argsObject(v);
  // Whether the reminder is late is the caller's word, not worked out from the entry here;
  // isLateCall is the call that answers it.
  return json::value(bannerMeta(*recordArg(a), entryArg(a), calls::boolArg(a, "late")));
}

json::value choicesJson(const std::vector<ReminderChoice>& list) {
  json::array out;
  for (const auto& c : list) {
    json::object o{{"key", c.key}, {"label", c.label}};
    // The test is for presence, so an offset of 0 still gets its key. The cast makes it a JSON
    // integer; a choice without an offset leaves the key out.
    if (c.offset) o["offset"] = static_cast<std::int64_t>(*c.offset);
    out.push_back(std::move(o));
  }
  return out;
}

// Serves two lists of the same type. Only the caller that passes `withDay` gets `dayLabel`, so the
// snooze list goes out without it.
json::value timedJson(const std::vector<TimedChoice>& list, bool withDay) {
  json::array out;
  for (const auto& c : list) {
    json::object o{{"key", c.key}, {"label", c.label}, {"at", c.at}};
    if (withDay) o["dayLabel"] = c.dayLabel;
    out.push_back(std::move(o));
  }
  return out;
}

json::value reminderPresetsCall(const json::value& v) {
  // One `now` is read for both timed lists, so the snooze and add choices are counted from the
  // same moment. The other two lists don't depend on the time.
  const std::string_view now = stringArg(argsObject(v), "now");
  return json::object{{"todo", choicesJson(todoReminderChoices())},
                      {"whenPicker", choicesJson(whenPickerChoices())},
                      {"snooze", timedJson(snoozeChoices(now), false)},
                      {"add", timedJson(addReminderChoices(now), true)}};
}

json::value whenPickerReminderCall(const json::value& v) {
  const auto& a = argsObject(v);
  // A missing or null day becomes "" here, so whenPickerReminder can't tell it from an empty one.
  auto pick = whenPickerReminder(stringArg(a, "key"), optionalString(a, "day").value_or(""), stringArg(a, "today"));
  if (!pick) return nullptr;
  // A pick is either a fixed time or an offset, and `at` wins. The line after this reads `offset`
  // without a test, so a pick that has no `at` must carry one.
  if (pick->at) return json::object{{"at", *pick->at}};
  return json::object{{"offset", static_cast<std::int64_t>(*pick->offset)}};
}

json::value reminderPresetKeyCall(const json::value& v) {
  const auto& a = argsObject(v);
  std::optional<std::string_view> at;
  std::optional<double> offset;
  // Lenient, unlike optionalString: a missing, null or mistyped reminder leaves both values empty
  // and is no fault, so reminderPresetKey still chooses a key. For {"at": 5, "offset": -10} only
  // the offset is passed on, since `at` is not a string.
  if (const auto* r = a.if_contains("reminder"); r && r->is_object()) {
    if (const auto* x = r->get_object().if_contains("at"); x && x->is_string()) at = x->get_string();
    if (const auto* x = r->get_object().if_contains("offset"); x && x->is_number()) offset = x->to_number<double>();
  }
  return json::value(reminderPresetKey(at, offset));
}

json::value reminderFollowCall(const json::value& v) {
  const auto& a = argsObject(v);
  auto view = todoViewOf(*recordArg(a));
  if (!view) throw calls::BadArguments("record must hold a task");
  // A cleared day or time may be sent as null, left out or sent as ""; all three arrive as "".
  const ReminderFollow f = reminderFollow(*view, optionalString(a, "day").value_or(""),
                                          optionalString(a, "time").value_or(""), stringArg(a, "now"));
  json::object o{{"kind", f.kind}};
  // `at` and `moment` are left out when they have no value, while `kind`, `toastSuffix` and `line`
  // are in every answer.
  if (f.at) o["at"] = *f.at;
  if (f.moment) o["moment"] = *f.moment;
  o["toastSuffix"] = f.toastSuffix;
  o["line"] = f.line;
  return o;
}

}  // namespace

// The `reminders.` prefix is part of the name the page calls, so it has to change together with
// its callers.
VEMO_CALL("reminders.offsetMoment", offsetMomentCall);
VEMO_CALL("reminders.reminderMoment", reminderMomentCall);
VEMO_CALL("reminders.todoReminderMoment", todoReminderMomentCall);
VEMO_CALL("reminders.isLate", isLateCall);
VEMO_CALL("reminders.isShowing", isShowingCall);
VEMO_CALL("reminders.notificationText", notificationTextCall);
VEMO_CALL("reminders.bannerMeta", bannerMetaCall);
VEMO_CALL("reminders.reminderPresets", reminderPresetsCall);
VEMO_CALL("reminders.whenPickerReminder", whenPickerReminderCall);
VEMO_CALL("reminders.reminderPresetKey", reminderPresetKeyCall);
VEMO_CALL("reminders.reminderFollow", reminderFollowCall);

}  // namespace vemo
