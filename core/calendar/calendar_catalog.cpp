/*
 * Builds the calendar list that lookups of names, colours and visibility read. effectiveCatalog
 * turns the stored JSON into entries, or takes the default catalogue, then scans the records and
 * appends an entry for each calendar identity still missing. calendarCatalog feeds it from a vault
 * state and keeps the result in that state's memo. Entries go in through add, which keeps the
 * vector and the identity index in step, and find depends on that.
 */
#include "core/calendar/calendar_catalog.hpp"

#include "core/calendar/json_read.hpp"
#include "core/records/state/lookups.hpp"
#include "core/time/event_source.hpp"

namespace vemo {

using calendar_json::objectMember;
using calendar_json::stringMember;

CalendarCatalog::CalendarCatalog(std::vector<CalendarEntry> calendars, std::string defaultId)
    : defaultId_(std::move(defaultId)) {
  // Goes through add instead of taking over the vector whole, so the index is filled and a
  // repeated identity keeps only its first entry.
  for (auto& c : calendars) add(std::move(c));
}

// The result points into the vector, so a later add can leave it dangling.
const CalendarEntry* CalendarCatalog::find(std::string_view id) const {
  auto it = index_.find(std::string(id));
  return it == index_.end() ? nullptr : &calendars_[it->second];
}

bool CalendarCatalog::isVisible(std::string_view id) const {
  const CalendarEntry* entry = find(id);
  return entry == nullptr || entry->visible;
}

std::string_view CalendarCatalog::colorOf(std::string_view id) const {
  if (const CalendarEntry* entry = find(id)) return entry->color;
  return id == kPersonalCalendar ? "teal" : "gray";
}

std::string_view CalendarCatalog::nameOf(std::string_view id) const {
  const CalendarEntry* entry = find(id);
  return entry != nullptr ? std::string_view(entry->name) : id;
}

void CalendarCatalog::add(CalendarEntry entry) {
  if (index_.contains(entry.id)) return;
  // The size before the push is the position the new entry will take, and the identity is copied
  // here before the entry is moved from.
  index_.emplace(entry.id, calendars_.size());
  calendars_.push_back(std::move(entry));
}

CalendarCatalog defaultCatalog() {
  return CalendarCatalog({CalendarEntry{std::string(kPersonalCalendar), "Personal", "teal", true, "local"}},
                         std::string(kPersonalCalendar));
}

CalendarCatalog effectiveCatalog(const boost::json::value* stored, std::span<const RecordPtr> records) {
  CalendarCatalog catalog;
  if (stored != nullptr && stored->is_object()) {
    const auto& o = stored->get_object();
    std::vector<CalendarEntry> entries;
    if (const auto* list = o.if_contains("calendars"); list != nullptr && list->is_array()) {
      for (const auto& v : list->get_array()) {
        if (!v.is_object()) continue;
        const auto& c = v.get_object();
        CalendarEntry entry;
        entry.id = std::string(stringMember(c, "id"));
        if (entry.id.empty()) continue;
        entry.name = std::string(stringMember(c, "name"));
        if (entry.name.empty()) entry.name = entry.id;
        if (auto color = stringMember(c, "color"); !color.empty()) entry.color = std::string(color);
        // A missing or non-boolean value leaves the entry visible.
        if (const auto* visible = c.if_contains("visible"); visible != nullptr && visible->is_bool())
          entry.visible = visible->get_bool();
        if (const auto* source = objectMember(c, "source"))
          if (stringMember(*source, "kind") == "imported") entry.sourceKind = "imported";
        entries.push_back(std::move(entry));
      }
    }
    std::string defaultId(stringMember(o, "defaultId"));
    catalog = CalendarCatalog(std::move(entries), defaultId.empty() ? std::string(kPersonalCalendar) : defaultId);
  } else {
    catalog = defaultCatalog();
  }
  for (const auto& record : records) {
    const auto* time = objectMember(record->fields(), "time");
    if (time == nullptr) continue;
    std::string_view id = stringMember(*time, "calendar");
    // find also sees entries appended earlier in this loop, so ten events naming "Work" add one
    // entry, whose kind comes from the first of them.
    if (id.empty() || catalog.find(id) != nullptr) continue;
    catalog.add(CalendarEntry{std::string(id), std::string(id), "gray", true,
                              !isFeedTime(*time) ? "local" : "imported"});
  }
  return catalog;
}

const CalendarCatalog& calendarCatalog(const VaultState& state) {
  return state.memo<CalendarCatalog>("calendarCatalog", [&] {
    RecordPtr settings = state.record("settings:main");
    const boost::json::value* stored = settings ? settings->field("plumeCalendar") : nullptr;
    return effectiveCatalog(stored, withFacet(state, "time"));
  });
}

}  // namespace vemo
