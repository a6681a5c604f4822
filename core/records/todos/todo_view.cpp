#include "core/records/todos/todo_view.hpp"

#include "core/records/state/lookups.hpp"
#include "core/json/ordered_json.hpp"
#include "core/records/state/record_id.hpp"
#include "core/time/date_values.hpp"

#include <array>
#include <cmath>

namespace vemo {
namespace {

namespace json = boost::json;

const json::object* objectOf(const json::value* v) { return v ? v->if_object() : nullptr; }

const json::value* in(const json::object* o, std::string_view key) {
  if (o == nullptr) return nullptr;
  const auto* v = o->if_contains(key);
  return v && !v->is_null() ? v : nullptr;
}

std::optional<double> number(const json::value* v) {
  if (v == nullptr || !v->is_number()) return std::nullopt;
  return v->to_number<double>();
}

void copyIf(json::object& out, std::string_view key, const json::value* v) {
  if (v != nullptr) out[key] = *v;
}

bool isTimedStart(const json::object* time) {
  if (time == nullptr) return false;
  const auto* allDay = time->if_contains("allDay");
  if (allDay && allDay->is_bool() && allDay->get_bool()) return false;
  return stringMember(*time, "start").size() >= 16;
}

json::object buildView(const Record& item) {
  static constexpr std::array<std::string_view, 7> kDropped = {"task", "time", "links", "reminders",
                                                               "body", "type", "title"};
  json::object view;
  // Members that are not flattened are copied first, so a derived key set below replaces one of
  // the same name. `body` is dropped and does not come back.
  for (const auto& member : item.fields()) {
    const std::string_view key = member.key();
    bool dropped = false;
    for (auto d : kDropped) dropped = dropped || d == key;
    if (!dropped) view[key] = member.value();
  }
  view["type"] = "todo";
  setKeepOrder(view, "slug", json::string(localPart(item.id())));
  view["title"] = nullptr;
  view["text"] = item.stringField("title");

  const json::object* task = objectOf(item.field("task"));
  const json::object* time = objectOf(item.field("time"));
  const json::object* links = objectOf(item.field("links"));

  if (task != nullptr) {
    const auto* done = task->if_contains("done");
    // A null `done` is kept here, unlike the members copied through `in`, which leaves nulls out.
    view["done"] = done ? *done : json::value(nullptr);
  }
  copyIf(view, "status", in(task, "status"));
  copyIf(view, "rank", in(task, "rank"));
  copyIf(view, "deadline", in(task, "deadline"));
  copyIf(view, "repeat", in(task, "repeat"));

  const std::string_view start = time ? stringMember(*time, "start") : std::string_view();
  // An event's date wins over the day in the task. Ten characters hold a date, so an all-day event
  // gives a day without a time.
  if (start.size() >= 10) {
    view["day"] = start.substr(0, 10);
  } else {
    copyIf(view, "day", in(task, "day"));
  }
  const bool timed = isTimedStart(time);
  // From "2026-03-02T09:30:00" this takes "09:30"; `isTimedStart` has made sure of at least 16
  // characters.
  if (timed) view["time"] = start.substr(11, 5);
  // Shown only when the task stores a duration, but a timed event then reports its own length: 45
  // stored with an event from 10:00 to 11:30 gives 90.
  if (in(task, "duration") != nullptr) {
    if (timed) {
      const double length = (parseLocal(stringMember(*time, "end")) - parseLocal(start)) / kMillisPerMinute;
      if (std::isfinite(length)) view["duration"] = static_cast<std::int64_t>(std::llround(length));
    } else {
      view["duration"] = *in(task, "duration");
    }
  }

  const json::value* reminders = item.field("reminders");
  // Only the first entry appears in the view, and an `at` hides an offset beside it.
  if (reminders && reminders->is_array() && !reminders->get_array().empty()) {
    if (const json::object* first = reminders->get_array()[0].if_object()) {
      if (const auto* at = in(first, "at")) {
        view["reminder"] = json::object{{"at", *at}};
      } else if (const auto* offset = in(first, "offset")) {
        view["reminder"] = json::object{{"offset", *offset}};
      }
      copyIf(view, "fired", in(first, "fired"));
      copyIf(view, "snoozed", in(first, "snoozed"));
      if (const auto* accept = first->if_contains("accept")) view["accept"] = *accept;
    }
  }

  copyIf(view, "project", in(links, "project"));
  // The place is the context when there is one, else the project, which then appears under both
  // keys.
  if (const auto* place = in(links, "place")) {
    view["context"] = *place;
  } else {
    copyIf(view, "context", in(links, "project"));
  }
  const auto* people = in(links, "people");
  view["people"] = people ? *people : json::value(json::array());
  copyIf(view, "about", in(links, "about"));
  return view;
}

}  // namespace

std::string_view TodoView::str(std::string_view key) const { return stringMember(fields_, key); }

bool TodoView::done() const {
  const auto* v = fields_.if_contains("done");
  return v != nullptr && !v->is_null() && !(v->is_bool() && !v->get_bool()) && !(v->is_string() && v->get_string().empty());
}

std::optional<long long> TodoView::duration() const {
  auto n = number(fields_.if_contains("duration"));
  if (!n || !std::isfinite(*n)) return std::nullopt;
  return static_cast<long long>(*n);
}

// The result points into this view's own JSON, so it must not outlive the view.
std::optional<std::string_view> TodoView::reminderAt() const {
  const auto* r = objectOf(fields_.if_contains("reminder"));
  const auto* at = in(r, "at");
  if (at == nullptr || !at->is_string()) return std::nullopt;
  return std::string_view(at->get_string());
}

std::optional<double> TodoView::reminderOffset() const {
  const auto* r = objectOf(fields_.if_contains("reminder"));
  auto n = number(in(r, "offset"));
  if (!n || !std::isfinite(*n)) return std::nullopt;
  return n;
}

std::vector<std::string_view> TodoView::people() const {
  std::vector<std::string_view> out;
  const auto* v = fields_.if_contains("people");
  if (v == nullptr || !v->is_array()) return out;
  for (const auto& p : v->get_array()) {
    if (p.is_string()) out.emplace_back(p.get_string());
  }
  return out;
}

std::optional<TodoView> todoViewOf(const Record& item) {
  if (!hasFacet(item, "task")) return std::nullopt;
  return TodoView(buildView(item));
}

TodoView itemTodoView(const Record& item) { return TodoView(buildView(item)); }

const TodoViews& todoViews(const VaultState& state) {
  return state.memo<TodoViews>("todos:views", [&] {
    TodoViews views;
    for (const auto& r : withFacet(state, "task")) {
      views.byId.emplace(std::string(r->id()), views.list.size());
      views.list.emplace_back(buildView(*r));
    }
    return views;
  });
}

// One todo's view from its own record: every operation on a todo asks for it on a new state,
// and building all the todos' views there made each edit cost the whole vault.
const TodoView* todoView(const VaultState& state, std::string_view id) {
  if (state.memoized("todos:views")) {
    const TodoViews& views = todoViews(state);
    auto it = views.byId.find(std::string(id));
    return it == views.byId.end() ? nullptr : &views.list[it->second];
  }
  const auto& view = state.memo<std::optional<TodoView>>("todos:view:" + std::string(id), [&]() -> std::optional<TodoView> {
    RecordPtr record = state.record(id);
    if (!record || !hasFacet(*record, "task")) return std::nullopt;
    return TodoView(buildView(*record));
  });
  return view ? &*view : nullptr;
}

std::string_view statusLabel(std::string_view status) {
  if (status == "doing") return "Doing";
  if (status == "waiting") return "Waiting";
  if (status == "done") return "Done";
  return "To do";
}

std::string_view effectiveStatus(const TodoView& view) {
  if (view.done()) return "done";
  const std::string_view s = view.status();
  return s == "doing" || s == "waiting" ? s : "todo";
}

// The project's own key comes first; a context counts only when its id is of the project kind.
std::string_view projectOf(const TodoView& view) {
  if (!view.project().empty()) return view.project();
  const std::string_view context = view.context();
  return idKind(context) == "project" ? context : std::string_view();
}

}  // namespace vemo
