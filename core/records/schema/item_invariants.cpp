/*
 * Decides whether an item may stand after an operation, returning the first broken rule as an
 * error and nullopt when none is broken. checkItemInvariants tests the title itself and asks
 * itemHasFacet about the facets, so the two share one notion of presence.
 */
#include "core/records/schema/item_invariants.hpp"

#include <boost/json.hpp>

#include <string>

namespace vemo {

bool itemHasFacet(const boost::json::object& item, std::string_view facet) {
  const auto* v = item.if_contains(facet);
  if (v == nullptr || v->is_null()) return false;
  if (facet == "reminders") return v->is_array() && !v->get_array().empty();
  return true;
}

Status checkItemInvariants(const boost::json::object& item) {
  const auto* title = item.if_contains("title");
  if (title == nullptr || !title->is_string() || title->get_string().empty()) {
    return OpError::invalid("An item needs a title", "title");
  }
  std::string id;
  // A missing or non-string id leaves this empty instead of throwing, since it only names the item
  // in messages.
  if (const auto* v = item.if_contains("id"); v != nullptr && v->is_string()) id = v->get_string();
  if (!itemHasFacet(item, "body") && !itemHasFacet(item, "task") && !itemHasFacet(item, "time") &&
      !itemHasFacet(item, "reminders")) {
    return OpError::invalid(id + " needs a body, task, time or reminder; remove it with item.delete");
  }
  if (itemHasFacet(item, "time")) {
    const auto* task = item.if_contains("task");
    if (task != nullptr && task->is_object()) {
      const auto* day = task->get_object().if_contains("day");
      // A null day counts as absent, so a timed item whose task holds "day": null passes.
      if (day != nullptr && !day->is_null()) {
        return OpError::invalid(id + " has a time, so its task can't also hold a day", "day");
      }
    }
  }
  return std::nullopt;
}

}  // namespace vemo
