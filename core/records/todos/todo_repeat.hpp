#pragma once
// The next occurrence of a repeating todo, made when the todo is completed.
//
// The new todo takes the completed one's text, rank (its default rank when it had none),
// people, context, project, clock time and duration, and an offset reminder (an absolute one
// belongs to the old date and is not carried). Its day moves by the repeat:
//
//   nextRepeatDay("2026-01-31", "monthly") == "2026-02-28"   // clamped to the month
//   nextRepeatDay("2026-03-02", "weekly")  == "2026-03-09"
//
// `nextOccurrence` gives the new record's fields (the engine adds the stamps), or none when the
// todo does not repeat or a record with `nextId` exists already.
#include "core/records/engine/op_error.hpp"
#include "core/records/todos/todo_view.hpp"
#include "core/records/state/vault_state.hpp"

#include <boost/json/object.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace vemo {

// One day (daily and any unknown value), 7 days, one month or twelve months later.
std::string nextRepeatDay(std::string_view day, std::string_view repeat);

// `today` stands in for a todo without a day.
OrError<std::optional<boost::json::object>> nextOccurrence(const VaultState& state, const TodoView& done,
                                                           std::string_view nextId, std::string_view today);

}  // namespace vemo
