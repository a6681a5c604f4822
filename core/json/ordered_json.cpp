/*
 * Edits and reads Boost.JSON objects by key, leaving the members that stay in their order. Lookups
 * return pointers and views into the object itself, so an edit can leave them dangling.
 */
#include "core/json/ordered_json.hpp"

#include <utility>

namespace vemo {

bool eraseKeepOrder(boost::json::object& object, std::string_view key) {
  auto it = object.find(key);
  if (it == object.end()) return false;
  // Rebuild from the members that stay: 1.81 offers no stable erase.
  boost::json::object kept(object.storage());
  // The key was found, so size() is at least 1 and the subtraction cannot wrap.
  kept.reserve(object.size() - 1);
  for (auto& m : object) {
    if (m.key() != key) kept.emplace(m.key(), std::move(m.value()));
  }
  // Both objects use the same storage, so the move takes over the rebuilt members instead of
  // copying them.
  object = std::move(kept);
  return true;
}

void setKeepOrder(boost::json::object& object, std::string_view key, boost::json::value value) {
  if (auto it = object.find(key); it != object.end()) {
    it->value() = std::move(value);
  } else {
    object.emplace(key, std::move(value));
  }
}

const boost::json::value* member(const boost::json::object& object, std::string_view key) {
  return object.if_contains(key);
}

const boost::json::value* member(const boost::json::value& value, std::string_view key) {
  const auto* object = value.if_object();
  return object == nullptr ? nullptr : object->if_contains(key);
}

// A member holding "" gives the same empty view as a missing one; use `member` to tell them apart.
std::string_view stringMember(const boost::json::object& object, std::string_view key) {
  const auto* v = object.if_contains(key);
  if (v == nullptr || !v->is_string()) return {};
  return v->get_string();
}

}  // namespace vemo
