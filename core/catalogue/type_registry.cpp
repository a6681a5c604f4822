#include "core/catalogue/type_registry.hpp"

#include "core/records/state/lookups.hpp"
#include "core/json/ordered_json.hpp"
#include "core/records/state/record_id.hpp"
#include "core/time/event_source.hpp"

namespace vemo {
namespace {

constexpr std::string_view kFeedEvent = "Events from Google Calendar are changed there.";

const boost::json::object* objectField(const Record& r, std::string_view key) {
  const auto* v = r.field(key);
  return v ? v->if_object() : nullptr;
}

std::string startDay(std::string_view start) { return std::string(start.substr(0, 10)); }

std::string itemRoute(const Record& r) {
  if (hasFacet(r, "body")) return "#/notes/" + std::string(noteSlugOf(r));
  if (hasFacet(r, "task")) return "#/todos/" + std::string(localPart(r.id()));
  if (const auto* time = objectField(r, "time")) {
    return "#/calendar/day/" + startDay(stringMember(*time, "start")) + "?sheet=event/" + std::string(localPart(r.id()));
  }
  return "#/inbox";
}

// The title function of the types that have one.
std::string typeTitle(const Record& r) {
  const std::string_view type = r.type();
  if (type == "proposal") return std::string(r.stringField("summary"));
  if (type == "mark") return std::string(r.stringField("rowKey"));
  if (type == "settings") return "Settings";
  if (type == "todo") return std::string(r.stringField("text"));
  return {};
}

}  // namespace

bool isFeedItem(const Record& r) {
  const auto* time = objectField(r, "time");
  return time != nullptr && isFeedTime(*time);
}

bool isOwnPage(const Record& r) {
  const auto* you = r.field("isYou");
  return r.type() == "person" && you && you->is_bool() && you->get_bool();
}

std::string routeOf(const Record& r) {
  const std::string_view type = r.type();
  const std::string slug(r.stringField("slug"));
  const std::string local(localPart(r.id()));
  if (type == "item") return itemRoute(r);
  if (type == "folder") return "#/" + std::string(r.stringField("tree")) + "/f/" + local;
  if (type == "proposal") return "#/inbox?sheet=approve/" + local;
  if (type == "mark") return "#/inbox";
  if (type == "settings") return "#/settings";
  if (type == "todo") return "#/todos/" + local;
  if (type == "event") return "#/calendar/day/" + startDay(r.stringField("start")) + "?sheet=event/" + std::string(r.id());
  if (type == "note") return "#/notes/" + slug;
  if (type == "topic") return "#/wiki/" + slug;
  if (type == "person" || type == "org") return "#/people/" + slug;
  if (type == "project") return "#/projects/" + slug;
  if (type == "place") return "#/places/" + slug;
  return "#/inbox";
}

std::string routeOf(const VaultState& state, std::string_view id) {
  RecordPtr r = getRecord(state, id);
  return r ? routeOf(*r) : "#/inbox";
}

std::string fallbackPlace(const VaultState& state, const Record& r) {
  const std::string_view type = r.type();
  if (type == "folder") {
    const std::string_view parent = r.stringField("parent");
    const std::string tree(r.stringField("tree"));
    if (parent.empty()) return "#/" + tree;
    // A parent that is gone too still has its route: its tree is this folder's.
    RecordPtr found = getRecord(state, parent);
    return found ? routeOf(*found) : "#/" + tree + "/f/" + std::string(localPart(parent));
  }
  std::string_view folder = r.stringField("folder");
  if (folder.empty()) {
    if (const auto* body = objectField(r, "body")) folder = stringMember(*body, "folder");
  }
  if (!folder.empty()) return routeOf(state, folder);
  if (type == "person" || type == "org") return "#/people";
  if (const std::string_view place = r.stringField("place");
      (type == "stay" || type == "bill") && !place.empty()) {
    return routeOf(state, place);
  }
  if (type == "invoice") return "#/invoices";
  if (hasFacet(r, "body")) return "#/notes";
  if (hasFacet(r, "task")) return "#/todos";
  if (hasFacet(r, "time")) return "#/calendar";
  if (type == "topic" || type == "project") return "#/wiki";
  return "#/inbox";
}

std::string displayTitle(const Record& r) {
  if (auto title = r.stringField("title"); !title.empty()) return std::string(title);
  if (auto fromType = typeTitle(r); !fromType.empty()) return fromType;
  return std::string(r.stringField("slug"));
}

std::string displayTitle(const VaultState& state, std::string_view id) {
  RecordPtr r = getRecord(state, id);
  return r ? displayTitle(*r) : "Deleted";
}

std::optional<std::string> deleteBlocker(const Record& r) {
  const std::string_view type = r.type();
  if (type == "item" && isFeedItem(r)) {
    if (hasFacet(r, "task") || hasFacet(r, "body")) {
      return std::string(kFeedEvent) + " Remove the todo or the note on its own.";
    }
    return std::string(kFeedEvent);
  }
  if (type == "event") {
    const std::string_view source = r.stringField("source");
    if (!source.empty() && source != kLocalSource) return std::string(kFeedEvent);
  }
  if (type == "settings") return "Settings can't be deleted.";
  if (isOwnPage(r)) return "This is you. It can't be deleted.";
  return std::nullopt;
}

}  // namespace vemo
