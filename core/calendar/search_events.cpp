#include "core/calendar/search_events.hpp"

#include "core/text/normalize.hpp"
#include "core/time/date_values.hpp"

#include <algorithm>

namespace vemo {
namespace {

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
  if (s.range) afterLast = addDays(s.range->last, 1);
  std::vector<const EventView*> found;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const EventView& e = events[i];
    if (!catalog.isVisible(e.calendar)) continue;
    if (s.calendar && e.calendar != *s.calendar) continue;
    if (s.range && !(e.start < afterLast && e.end > s.range->first)) continue;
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
  std::sort(found.begin(), found.end(), [](const EventView* a, const EventView* b) {
    if (a->start != b->start) return a->start < b->start;
    if (a->allDay != b->allDay) return a->allDay;
    if (int c = compareTitles(a->title, b->title); c != 0) return c < 0;
    return a->id < b->id;
  });
  return found;
}

}  // namespace

std::string eventSearchText(const EventView& event, const CalendarCatalog& catalog) {
  std::string text = event.title;
  text += ' ';
  text += event.location.value_or("");
  text += ' ';
  text += event.description.value_or("");
  text += ' ';
  text += catalog.nameOf(event.calendar);
  return normalizeText(text);
}

SearchIndex::SearchIndex(std::span<const EventView> events, const CalendarCatalog& catalog) : events_(events) {
  texts_.reserve(events.size());
  for (const auto& e : events) texts_.push_back(eventSearchText(e, catalog));
}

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

std::vector<const EventView*> searchEvents(const VaultState& state, const EventSearch& s) {
  const auto& catalog = calendarCatalog(state);
  const auto& index = state.memo<SearchIndex>("eventSearchIndex", [&] { return SearchIndex(eventViews(state), catalog); });
  return searchEvents(index, catalog, s);
}

}  // namespace vemo
