#pragma once
// The todo view: an item with a task, read as one flat object.
//
// A todo is not a record of its own: it is an item whose `task` facet holds its status, and
// whose `time`, `links` and first reminder say when, with whom and when to remind. The view lays
// these out flat; every other field of the item is copied:
//
//   {"id":"todo:01k…","type":"item","title":"Pay rent","task":{"status":"doing","done":null,
//    "day":"2026-03-02"},"links":{"place":"place:flat"},"reminders":[{"key":"r1","offset":-15}]}
//   → {"id":"todo:01k…","type":"todo","slug":"01k…","title":null,"text":"Pay rent",
//      "done":null,"status":"doing","day":"2026-03-02","reminder":{"offset":-15},
//      "context":"place:flat","people":[]}
//
// The views of all todos are cached on the state under `todos:views`.
#include "core/records/state/record.hpp"
#include "core/records/state/vault_state.hpp"

#include <boost/json/object.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vemo {

class TodoView {
 public:
  explicit TodoView(boost::json::object fields) : fields_(std::move(fields)) {}

  const boost::json::object& json() const { return fields_; }
  // A string field of the view, or empty.
  std::string_view str(std::string_view key) const;

  std::string_view id() const { return str("id"); }
  std::string_view text() const { return str("text"); }
  std::string_view status() const { return str("status"); }
  std::string_view day() const { return str("day"); }
  std::string_view time() const { return str("time"); }
  std::string_view rank() const { return str("rank"); }
  std::string_view repeat() const { return str("repeat"); }
  std::string_view deadline() const { return str("deadline"); }
  std::string_view project() const { return str("project"); }
  std::string_view context() const { return str("context"); }
  std::string_view about() const { return str("about"); }
  // `done` holds a completion time.
  bool done() const;
  std::optional<long long> duration() const;
  // The first reminder entry's moment: `at`, else `offset`.
  std::optional<std::string_view> reminderAt() const;
  std::optional<double> reminderOffset() const;
  std::vector<std::string_view> people() const;

 private:
  boost::json::object fields_;
};

// The view of an item with a task, else none.
std::optional<TodoView> todoViewOf(const Record& item);
// The same fields for any item, with the task's absent (the base `todoPatch` lays changes over).
TodoView itemTodoView(const Record& item);

struct TodoViews {
  std::vector<TodoView> list;  // in record order
  std::unordered_map<std::string, std::size_t> byId;
};
const TodoViews& todoViews(const VaultState& state);
// The cached view of the record with this id, or null when it is no item with a task.
const TodoView* todoView(const VaultState& state, std::string_view id);

// The four statuses and their labels: todo "To do", doing "Doing", waiting "Waiting", done "Done".
std::string_view statusLabel(std::string_view status);
// `done` when done, else `doing` or `waiting` when stored, else `todo`.
std::string_view effectiveStatus(const TodoView& view);
// Its project, else its context when that is a project.
std::string_view projectOf(const TodoView& view);

// The failure of an operation on an id that names no item with a task.
inline constexpr std::string_view kTodoNotFound = "Todo not found";

}  // namespace vemo
