#include "core/records/todos/todo_repeat.hpp"

#include "core/json/ordered_json.hpp"
#include "core/records/refs/page_titles.hpp"
#include "core/records/todos/rank.hpp"
#include "core/records/state/record_id.hpp"
#include "core/records/todos/todo_patch.hpp"
#include "core/time/date_values.hpp"
#include "core/time/event_source.hpp"

namespace vemo {
namespace {

namespace json = boost::json;

// What the next occurrence is about: the completed todo's subject when that record exists
// under another title, else the todo itself when it holds a note, else its `about` as it was.
std::string_view nextAbout(const VaultState& state, const TodoView& done, const RecordPtr& self) {
  const std::string_view about = done.about();
  if (!about.empty()) {
    if (RecordPtr subject = state.record(about)) {
      const std::string_view title = subject->type() == "item" ? itemTitle(subject->fields()) : subject->stringField("title");
      if (title != done.text()) return about;
    }
  }
  if (self && self->field("body") != nullptr && !self->field("body")->is_null()) return done.id();
  return about;
}

}  // namespace

std::string nextRepeatDay(std::string_view day, std::string_view repeat) {
  if (repeat == "weekly") return addDays(day, 7);
  if (repeat == "monthly") return addMonths(day, 1);
  if (repeat == "yearly") return addMonths(day, 12);
  return addDays(day, 1);
}

OrError<std::optional<json::object>> nextOccurrence(const VaultState& state, const TodoView& done,
                                                    std::string_view nextId, std::string_view today) {
  if (done.repeat().empty() || nextId.empty() || state.record(nextId)) return std::optional<json::object>();
  const RecordPtr self = state.record(done.id());

  json::object base{{"id", nextId},
                    {"type", "item"},
                    {"slug", localPart(nextId)},
                    {"title", done.text()},
                    {"task", json::object{{"status", "todo"}, {"done", nullptr}}}};
  // A timed todo's event travels as its timing (and calendar), so a todo without a stored
  // duration keeps its event length rather than falling back to half an hour.
  if (!done.time().empty() && self) {
    if (const auto* time = self->field("time"); time && time->is_object()) {
      const auto& t = time->get_object();
      json::object timing{{"start", stringMember(t, "start")}, {"end", stringMember(t, "end")},
                          {"allDay", false}, {"source", kLocalSource}};
      if (const auto* calendar = t.if_contains("calendar"); calendar && calendar->is_string()) {
        timing["calendar"] = *calendar;
      }
      base["time"] = std::move(timing);
    }
  }
  json::object changes;
  changes["rank"] = rankOf(done);
  const auto people = done.people();
  if (!people.empty()) {
    json::array list;
    for (auto p : people) list.emplace_back(p);
    changes["people"] = std::move(list);
  }
  const std::string day(done.day().empty() ? today : done.day());
  changes["day"] = nextRepeatDay(day, done.repeat());
  if (!done.time().empty()) changes["time"] = done.time();
  if (auto duration = done.duration()) changes["duration"] = *duration;
  changes["repeat"] = done.repeat();
  if (!done.context().empty()) changes["context"] = done.context();
  if (auto project = projectOf(done); !project.empty()) changes["project"] = project;
  if (auto offset = done.reminderOffset(); offset && !done.reminderAt()) {
    // The first entry travels with its key and what it counts from; firing state stays behind.
    json::object entry;
    if (self) {
      const auto* list = self->field("reminders");
      if (list && list->is_array() && !list->get_array().empty() && list->get_array()[0].is_object()) {
        const auto& first = list->get_array()[0].get_object();
        for (std::string_view key : {"key", "from", "label", "by"}) {
          if (const auto* v = first.if_contains(key)) entry[key] = *v;
        }
      }
    }
    // The offset as it is written (an integer stays an integer).
    const json::value& written = done.json().at("reminder").as_object().at("offset");
    entry["offset"] = written;
    base["reminders"] = json::array{entry};
    changes["reminder"] = json::object{{"offset", written}};
  }
  if (auto about = nextAbout(state, done, self); !about.empty()) changes["about"] = about;

  const Record baseRecord(base);
  auto edit = todoPatch(baseRecord, changes);
  if (!edit) return edit.error();
  json::object fields = std::move(base);
  for (const auto& member : edit->set) setKeepOrder(fields, member.key(), member.value());
  for (const auto& key : edit->remove) eraseKeepOrder(fields, key);
  return std::optional<json::object>(std::move(fields));
}

}  // namespace vemo
