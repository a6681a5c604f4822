#include "core/records/todos/todo_patch.hpp"

#include "core/json/ordered_json.hpp"
#include "core/records/state/record_id.hpp"
#include "core/records/todos/todo_view.hpp"
#include "core/time/date_values.hpp"
#include "core/time/event_source.hpp"

#include <cmath>
#include <initializer_list>

namespace vemo {
namespace {

namespace json = boost::json;

bool present(const json::object& o, std::string_view key) {
  const auto* v = o.if_contains(key);
  return v != nullptr && !v->is_null();
}

bool truthy(const json::value* v) {
  if (v == nullptr || v->is_null()) return false;
  if (v->is_bool()) return v->get_bool();
  if (v->is_string()) return !v->get_string().empty();
  if (v->is_number()) return v->to_number<double>() != 0;
  return true;
}

void putIf(json::object& out, std::string_view key, const json::object& from) {
  if (present(from, key)) out[key] = from.at(key);
}

const json::object* objectField(const Record& r, std::string_view key) {
  const auto* v = r.field(key);
  return v ? v->if_object() : nullptr;
}

// Minutes of a timed event (a start with a clock, not all day), else none.
std::optional<double> timedLength(const json::object* time) {
  if (time == nullptr) return std::nullopt;
  const auto* allDay = time->if_contains("allDay");
  if (allDay && allDay->is_bool() && allDay->get_bool()) return std::nullopt;
  const std::string_view start = stringMember(*time, "start");
  if (start.size() < 16) return std::nullopt;
  const double length = (parseLocal(stringMember(*time, "end")) - parseLocal(start)) / kMillisPerMinute;
  if (!std::isfinite(length)) return std::nullopt;
  return length;
}

// Builds the task from nothing, so a stored member not copied here is left out of the edit.
json::object taskOf(const json::object& v, const Record& item, bool schedule) {
  json::object task;
  const std::string_view status = stringMember(v, "status");
  const bool done = truthy(v.if_contains("done"));
  task["status"] = done ? "done" : (status == "doing" || status == "waiting") ? status : "todo";
  task["done"] = done ? v.at("done") : json::value(nullptr);
  putIf(task, "rank", v);
  if (schedule) {
    // A day with a clock lives in the start of `time`, so the task holds the day only while there
    // is no clock.
    if (present(v, "day") && !present(v, "time")) task["day"] = v.at("day");
  } else if (const json::object* current = objectField(item, "task")) {
    // The day comes from the stored task, not the view, because the view's day may be read from an
    // event's start; copying that would write the day in two places.
    putIf(task, "day", *current);
  }
  putIf(task, "deadline", v);
  putIf(task, "repeat", v);
  putIf(task, "duration", v);
  return task;
}

json::object timeOf(const json::object& v, const Record& item) {
  const json::object* current = objectField(item, "time");
  json::object time = current ? *current : json::object{};
  const std::string start = std::string(stringMember(v, "day")) + "T" + std::string(stringMember(v, "time")) + ":00";
  // A numeric duration in the view wins, then the stored event's length, then 30 minutes. An event
  // from 10:00 to 11:30 moved to another day without a duration keeps 90 minutes.
  double minutes = 30;
  if (const auto* d = v.if_contains("duration"); d && d->is_number()) {
    minutes = d->to_number<double>();
  } else if (auto length = timedLength(current)) {
    minutes = *length;
  }
  setKeepOrder(time, "start", json::string(start));
  setKeepOrder(time, "end", json::string(addMinutes(start, minutes)));
  setKeepOrder(time, "allDay", false);
  if (current == nullptr) time["source"] = kLocalSource;
  return time;
}

// The first reminder entry rebuilt from the view; the other entries kept.
std::optional<json::array> remindersOf(const json::object& v, const Record& item) {
  json::array list;
  if (const auto* old = item.field("reminders"); old && old->is_array()) list = old->get_array();
  // A copy: erasing from the list moves its elements.
  std::optional<json::object> oldFirst;
  if (!list.empty()) {
    if (const auto* o = list[0].if_object()) oldFirst = *o;
    // The old first entry goes even when it is not an object; an entry takes its place below only
    // if the merged view has a reminder.
    list.erase(list.begin());
  }
  const json::object* first = oldFirst ? &*oldFirst : nullptr;
  const json::object* reminder = v.if_contains("reminder") ? v.at("reminder").if_object() : nullptr;
  const bool hasAt = reminder && present(*reminder, "at");
  const bool hasOffset = reminder && present(*reminder, "offset");
  if (hasAt || hasOffset) {
    json::object entry;
    const std::string_view oldKey = first ? stringMember(*first, "key") : std::string_view();
    entry["key"] = oldKey.empty() ? std::string_view("r1") : oldKey;
    if (hasAt) {
      entry["at"] = reminder->at("at");
    } else {
      entry["offset"] = reminder->at("offset");
      // An offset keeps what it counted from when it replaces an offset entry.
      if (first && present(*first, "offset")) putIf(entry, "from", *first);
    }
    if (first) {
      putIf(entry, "label", *first);
      putIf(entry, "by", *first);
    }
    putIf(entry, "fired", v);
    putIf(entry, "snoozed", v);
    if (const auto* accept = v.if_contains("accept"); accept && !accept->is_null()) entry["accept"] = *accept;
    list.insert(list.begin(), json::value(std::move(entry)));
  }
  if (list.empty()) return std::nullopt;
  return list;
}

std::optional<json::object> linksOf(const json::object& v) {
  json::object links;
  if (const auto* people = v.if_contains("people"); people && people->is_array() && !people->get_array().empty()) {
    links["people"] = *people;
  }
  const std::string_view context = stringMember(v, "context");
  const std::string_view contextKind = idKind(context);
  // A project context overrides the separate project key: context "project:q" with a null project
  // still writes project:q. A place context leaves the project alone.
  if (contextKind == "project") {
    links["project"] = context;
  } else {
    putIf(links, "project", v);
  }
  if (contextKind == "place") links["place"] = context;
  putIf(links, "about", v);
  if (links.empty()) return std::nullopt;
  return links;
}

}  // namespace

OrError<FieldEdit> todoPatch(const Record& item, const boost::json::object& changes) {
  json::object v = itemTodoView(item).json();
  for (const auto& change : changes) {
    if (change.value().is_null()) {
      eraseKeepOrder(v, change.key());
    } else {
      setKeepOrder(v, change.key(), change.value());
    }
  }
  // Looks in `changes` rather than the merged view, since a null there has erased the key from the
  // view yet still counts as a change.
  auto touched = [&](std::initializer_list<std::string_view> keys) {
    for (auto k : keys) {
      if (changes.contains(k)) return true;
    }
    return false;
  };

  FieldEdit edit;
  if (touched({"text"})) edit.put("title", json::string(stringMember(v, "text")));

  const bool schedule = touched({"day", "time", "duration"});
  if (schedule) {
    if (const json::object* time = objectField(item, "time")) {
      // The refusal covers the whole change: a title already put in `edit` is discarded with it.
      if (isFeedTime(*time)) return OpError::forbidden(std::string(kFeedEventRefusal));
    }
  }
  // A schedule change rewrites the task too, because the day may move between the task and the
  // time.
  if (schedule || touched({"status", "done", "rank", "deadline", "repeat"})) {
    edit.put("task", taskOf(v, item, schedule));
  }
  if (schedule) {
    if (present(v, "day") && present(v, "time")) {
      edit.put("time", timeOf(v, item));
    } else {
      edit.drop("time");
    }
  }
  if (touched({"reminder", "fired", "snoozed", "accept"})) {
    if (auto list = remindersOf(v, item)) {
      edit.put("reminders", std::move(*list));
    } else {
      edit.drop("reminders");
    }
  }
  if (touched({"context", "project", "people", "about"})) {
    if (auto links = linksOf(v)) {
      edit.put("links", std::move(*links));
    } else {
      edit.drop("links");
    }
  }
  return edit;
}

}  // namespace vemo
