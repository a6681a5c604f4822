#pragma once
// Event search over the visible calendars.
//
// Text is folded before comparing (accents removed, lower case), and every word of the query
// must occur somewhere in the event's title, location, description or calendar name:
//
//   searchEvents(events, catalog, "cafe")          // finds "Café Central"
//   searchEvents(events, catalog, "lunch ana")     // needs both words
//
// Results are sorted by start (as text), all-day before timed, title, then identity.
#include "core/calendar/calendar_catalog.hpp"
#include "core/calendar/event_view.hpp"
#include "core/calendar/plan_period.hpp"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vemo {

struct EventSearch {
  std::string query;
  std::optional<std::string> calendar;  // only this calendar
  std::optional<DayRange> range;        // only events overlapping these days
  // Only this many need to come first in order; the rest follow unordered (all still count).
  std::size_t ordered = SIZE_MAX;
};

// The folded text an event is searched in; `searchEvents` computes it, and callers that search
// the same events repeatedly can compute it once (`SearchIndex`).
std::string eventSearchText(const EventView& event, const CalendarCatalog& catalog);

// Folded texts kept from one index to the next: an event whose record and calendar name are
// unchanged keeps its text, so a state after one edit folds one event again, not all of them.
class SearchTextCache {
 public:
  // Each event's text, reused or folded; afterwards the cache holds exactly these events.
  std::vector<std::string> texts(std::span<const EventView> events, const CalendarCatalog& catalog);

 private:
  struct Kept {
    RecordPtr record;
    std::string calendarName;
    std::string text;
  };
  std::unordered_map<std::string, Kept> kept_;
};

class SearchIndex {
 public:
  SearchIndex(std::span<const EventView> events, const CalendarCatalog& catalog);
  SearchIndex(std::span<const EventView> events, const CalendarCatalog& catalog, SearchTextCache& cache);
  std::span<const EventView> events() const { return events_; }
  const std::string& text(std::size_t i) const { return texts_[i]; }

 private:
  std::span<const EventView> events_;
  std::vector<std::string> texts_;
};

std::vector<const EventView*> searchEvents(std::span<const EventView> events, const CalendarCatalog& catalog,
                                           const EventSearch& search);
std::vector<const EventView*> searchEvents(const SearchIndex& index, const CalendarCatalog& catalog,
                                           const EventSearch& search);
// Over a state's event views, with the index cached on the state and its texts carried over
// from the last state searched. A query without words needs no texts and builds no index.
std::vector<const EventView*> searchEvents(const VaultState& state, const EventSearch& search);
// Builds the state's search index ahead of the first search (the page does it when idle).
void prepareEventSearch(const VaultState& state);

}  // namespace vemo
