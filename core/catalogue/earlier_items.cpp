/*
 * Picks tasks and notes out of a vault's records and brings their older and newer shapes to one
 * form. Counting and listing share the same test, isEarlierItem, so the number shown agrees with
 * the length of the list.
 */
#include "core/catalogue/earlier_items.hpp"

#include "core/json/ordered_json.hpp"
#include "core/records/refs/page_titles.hpp"
#include "core/records/state/lookups.hpp"

namespace vemo {
namespace {

EarlierTask taskOf(const boost::json::object& task) {
  const auto* done = task.if_contains("done");
  const bool finished = stringMember(task, "status") == "done" || (done != nullptr && done->is_string());
  return {finished, std::string(stringMember(task, "day")), std::string(stringMember(task, "deadline"))};
}

// An item with only a time is an event and is left out.
bool isEarlierItem(const Record& r) {
  const std::string_view type = r.type();
  if (type == "todo" || type == "note") return true;
  if (type != "item") return false;
  const auto* task = r.field("task");
  return (task != nullptr && task->is_object()) || hasFacet(r, "body");
}

}  // namespace

std::size_t earlierItemCount(const VaultState& state) {
  // Kept with the state under this name, so the records needn't be walked again for each request.
  return state.memo<std::size_t>("earlier-items.count", [&] {
    std::size_t count = 0;
    state.recs().forEach([&](std::string_view, const RecordPtr& r) { count += isEarlierItem(*r) ? 1 : 0; });
    return count;
  });
}

std::vector<EarlierItem> earlierItems(const VaultState& state) {
  std::vector<EarlierItem> out;
  state.recs().forEach([&](std::string_view id, const RecordPtr& r) {
    if (!isEarlierItem(*r)) return;
    const std::string_view type = r->type();
    EarlierItem item{std::string(id), {}, std::nullopt, std::nullopt};
    const std::string* body = state.body(id);
    if (type == "item") {
      const auto* task = r->field("task");
      if (task != nullptr && task->is_object()) item.task = taskOf(task->get_object());
      // A missing body text gives an empty note, not an absent one, so the record still shows as a
      // note.
      if (hasFacet(*r, "body")) item.note = body ? *body : std::string();
      item.title = std::string(itemTitle(r->fields()));
    } else if (type == "todo") {
      item.task = taskOf(r->fields());
      item.title = std::string(r->stringField("text"));
    } else if (type == "note") {
      item.note = body ? *body : std::string();
      item.title = std::string(r->stringField("title"));
    }
    out.push_back(std::move(item));
  });
  return out;
}

}  // namespace vemo
