/*
 * Finds the events whose folded text contains every word of a query, then sorts them. The public
 * searches all end in the `search` template, which filters by calendar and days before it asks its
 * caller for an event's text. The overloads differ in where that text comes from: folded on the
 * spot, read from an index, or read from an index memoized on the vault state. `SearchTextCache`
 * carries texts from one index to the next. Results are pointers into the caller's events, so
 * those events must outlive them.
 */
#include "core/calendar/search_events.hpp"

#include "core/text/normalize.hpp"
#include "core/time/date_values.hpp"

#include <algorithm>

namespace vemo {
namespace {

// Splits at spaces and drops empty stretches: "cafe ana" cuts at 4, resumes at 5, takes "ana" up
// to the size 8, and pos 9 ends the loop. A query without words gives an empty list, which lets
// through every event that passes the filters.
std::vector<std::string> queryWords(std::string_view query) {
  std::vector<std::string> words;
  const std::string folded = normalizeText(query);
  std::size_t pos = 0;
  while (pos < folded.size()) {
    std::size_t end = folded.find(' ', pos);
    if (end == std::string::npos) end = folded.size();
    if (end > pos) words.emplace_back(folded.substr(pos, end - pos));
    pos = end + 1;
  }
  return words;
}

template <class TextOf>
std::vector<const EventView*> search(std::span<const EventView> events, const CalendarCatalog& catalog,
                                     const EventSearch& s, TextOf textOf) {
  const auto words = queryWords(s.query);
  std::string afterLast;
  // Days and start times compare as text. For a range ending 2026-02-08 the bound is "2026-02-09",
  // so a start of "2026-02-08T23:30:00" still sorts below it.
  if (s.range) afterLast = addDays(s.range->last, 1);
  std::vector<const EventView*> found;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const EventView& e = events[i];
    if (!catalog.isVisible(e.calendar)) continue;
    if (s.calendar && e.calendar != *s.calendar) continue;
    if (s.range && !(e.start < afterLast && e.end > s.range->first)) continue;
    // The reference is good only until the next `textOf` call, because the folding overload reuses
    // one string.
    const std::string& text = textOf(i);
    bool all = true;
    for (const auto& w : words) {
      if (text.find(w) == std::string::npos) {
        all = false;
        break;
      }
    }
    if (all) found.push_back(&e);
  }
  const auto before = [](const EventView* a, const EventView* b) {
    if (a->start != b->start) return a->start < b->start;
    if (a->allDay != b->allDay) return a->allDay;
    if (int c = compareTitles(a->title, b->title); c != 0) return c < 0;
    // The id settles ties between equal starts and titles, as neither sort below keeps the order
    // of equal elements.
    return a->id < b->id;
  };
  // A one-letter query matches nearly everything; the page shows a hundred of them.
  if (s.ordered < found.size()) {
    std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(s.ordered), found.end(), before);
  } else {
    std::sort(found.begin(), found.end(), before);
  }
  return found;
}

}  // namespace

std::string eventSearchText(const EventView& event, const CalendarCatalog& catalog) {
  std::string text = event.title;
  // Query words hold no space, so these separators keep a word from matching across two fields.
  text += ' ';
  text += event.location.value_or("");
  text += ' ';
  text += event.description.value_or("");
  text += ' ';
  text += catalog.nameOf(event.calendar);
  return normalizeText(text);
}

std::vector<std::string> SearchTextCache::texts(std::span<const EventView> events, const CalendarCatalog& catalog) {
  std::unordered_map<std::string, Kept> next;
  next.reserve(events.size());
  std::vector<std::string> out;
  out.reserve(events.size());
  for (const auto& e : events) {
    const std::string_view calendarName = catalog.nameOf(e.calendar);
    auto old = kept_.find(e.id);
    const bool same = old != kept_.end() && old->second.record == e.record && old->second.calendarName == calendarName;
    // Moving the text out empties the old entry, so an id is expected only once per call.
    std::string text = same ? std::move(old->second.text) : eventSearchText(e, catalog);
    // The copy has to come before the next line moves the text into the new cache.
    out.push_back(text);
    next.insert_or_assign(e.id, Kept{e.record, std::string(calendarName), std::move(text)});
  }
  kept_ = std::move(next);
  return out;
}

// `texts_[i]` belongs to `events_[i]`. The span copies no events, so they have to outlive the
// index.
SearchIndex::SearchIndex(std::span<const EventView> events, const CalendarCatalog& catalog) : events_(events) {
  texts_.reserve(events.size());
  for (const auto& e : events) texts_.push_back(eventSearchText(e, catalog));
}

SearchIndex::SearchIndex(std::span<const EventView> events, const CalendarCatalog& catalog, SearchTextCache& cache)
    : events_(events), texts_(cache.texts(events, catalog)) {}

std::vector<const EventView*> searchEvents(std::span<const EventView> events, const CalendarCatalog& catalog,
                                           const EventSearch& s) {
  std::string scratch;
  return search(events, catalog, s, [&](std::size_t i) -> const std::string& {
    scratch = eventSearchText(events[i], catalog);
    return scratch;
  });
}

std::vector<const EventView*> searchEvents(const SearchIndex& index, const CalendarCatalog& catalog,
                                           const EventSearch& s) {
  return search(index.events(), catalog, s, [&](std::size_t i) -> const std::string& { return index.text(i); });
}

namespace {

const SearchIndex& stateIndex(const VaultState& state, const CalendarCatalog& catalog) {
  // One cache for the process: the page searches one open vault at a time, and a kept text is
  // reused only for the very record it was folded from.
  static SearchTextCache cache;
  return state.memo<SearchIndex>("eventSearchIndex", [&] { return SearchIndex(eventViews(state), catalog, cache); });
}

}  // namespace

std::vector<const EventView*> searchEvents(const VaultState& state, const EventSearch& s) {
  const auto& catalog = calendarCatalog(state);
  if (queryWords(s.query).empty()) {
    return search(eventViews(state), catalog, s, [](std::size_t) -> const std::string& {
      static const std::string none;
      return none;  // never asked: there are no words to look for
    });
  }
  return searchEvents(stateIndex(state, catalog), catalog, s);
}

void prepareEventSearch(const VaultState& state) { (void)stateIndex(state, calendarCatalog(state)); }

}  // namespace vemo
