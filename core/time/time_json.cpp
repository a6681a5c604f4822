/*
 * Turns quick-add results, event texts and event times into JSON objects, and reads an event time
 * back from JSON. The writers pass optional fields through one helper, so an absent value leaves
 * its key out instead of writing null. Reading goes through a matching helper that treats a
 * missing member and one of another type alike. The lookup class uses that same reader to answer
 * questions by tag and handle, and to list persons, from a JSON object it holds itself.
 */
#include "core/time/time_json.hpp"
#include "core/time/event_source.hpp"

#include <boost/json.hpp>

namespace vemo {
namespace {

template <class T>
void putOptional(boost::json::object& o, std::string_view key, const std::optional<T>& v) {
  // The test is for presence, not truth: an optional holding false, 0 or an empty string is still
  // written.
  if (v) o.emplace(key, *v);
}

std::optional<std::string> stringMember(const boost::json::object& o, std::string_view key) {
  auto it = o.find(key);
  // An empty string counts as a value here; only a missing or non-string member gives none.
  if (it == o.end() || !it->value().is_string()) return std::nullopt;
  return std::string(it->value().get_string());
}

}  // namespace

// Parser results are answered on every key stroke: each object is sized once and filled in
// order (its keys are distinct), rather than grown member by member.
boost::json::object toJson(const QuickAdd& q) {
  // The number is a capacity, not a size: at most twelve keys follow, so the object does not
  // regrow while it is filled.
  boost::json::object o(13);
  o.emplace("kind", q.kind);
  o.emplace("title", q.title);
  putOptional(o, "day", q.day);
  putOptional(o, "time", q.time);
  putOptional(o, "duration", q.duration);
  putOptional(o, "deadline", q.deadline);
  // A reminder with neither `at` nor `offset` is still written, as an empty object, which keeps it
  // distinct from no reminder.
  if (q.reminder) {
    boost::json::object r(2);
    putOptional(r, "at", q.reminder->at);
    putOptional(r, "offset", q.reminder->offset);
    o.emplace("reminder", std::move(r));
  }
  putOptional(o, "repeat", q.repeat);
  putOptional(o, "context", q.context);
  // `people` and `chips` are written even when empty, as [], so a reader can loop over them
  // without looking for the key first.
  boost::json::array people;
  people.reserve(q.people.size());
  for (const auto& p : q.people) people.emplace_back(p);
  o.emplace("people", std::move(people));
  boost::json::array chips;
  chips.reserve(q.chips.size());
  for (const auto& c : q.chips) {
    boost::json::object chip(6);
    chip.emplace("kind", c.kind);
    chip.emplace("start", c.start);
    chip.emplace("end", c.end);
    chip.emplace("raw", c.raw);
    putOptional(chip, "value", c.value);
    putOptional(chip, "id", c.id);
    chips.emplace_back(std::move(chip));
  }
  o.emplace("chips", std::move(chips));
  if (q.suggestion) {
    const auto& s = *q.suggestion;
    o.emplace("suggestion", boost::json::object{{"id", s.id}, {"label", s.label}, {"word", s.word},
                                                {"start", s.start}, {"end", s.end}, {"insert", s.insert}});
  }
  return o;
}

boost::json::object toJson(const EventTextResult& r) {
  // Of the eight keys only `repeat` can be missing.
  boost::json::object o(8);
  o.emplace("title", r.title);
  o.emplace("start", r.start);
  o.emplace("end", r.end);
  o.emplace("allDay", r.allDay);
  o.emplace("location", r.location);
  boost::json::array offsets;
  offsets.reserve(r.offsets.size());
  for (long long offset : r.offsets) offsets.emplace_back(offset);
  o.emplace("offsets", std::move(offsets));
  putOptional(o, "repeat", r.repeat);
  o.emplace("defaultTime", r.defaultTime);
  return o;
}

// These key names are the ones eventTimeFromJson looks up; a key renamed here must be renamed
// there too, or the value is lost on reading.
boost::json::object toJson(const EventTime& t) {
  boost::json::object o;
  o["start"] = t.start;
  o["end"] = t.end;
  o["allDay"] = t.allDay;
  o["source"] = t.source;
  putOptional(o, "calendar", t.calendar);
  putOptional(o, "location", t.location);
  putOptional(o, "description", t.description);
  putOptional(o, "uid", t.uid);
  putOptional(o, "recurrence", t.recurrence);
  putOptional(o, "gone", t.gone);
  return o;
}

std::optional<EventTime> eventTimeFromJson(const boost::json::value& v) {
  if (!v.is_object()) return std::nullopt;
  const auto& o = v.get_object();
  auto start = stringMember(o, "start"), end = stringMember(o, "end");
  auto allDay = o.find("allDay");
  // Only the types are checked: a `start` of "soon" would be accepted, while an `allDay` of "true"
  // or 1 refuses the whole value.
  if (!start || !end || allDay == o.end() || !allDay->value().is_bool()) return std::nullopt;
  EventTime t;
  t.start = *start;
  t.end = *end;
  t.allDay = allDay->value().get_bool();
  // From here on a missing or wrongly typed member does not refuse the event: `source` falls back
  // to the local one and the others stay empty.
  t.source = stringMember(o, "source").value_or(std::string(kLocalSource));
  t.calendar = stringMember(o, "calendar");
  t.location = stringMember(o, "location");
  t.description = stringMember(o, "description");
  t.uid = stringMember(o, "uid");
  t.recurrence = stringMember(o, "recurrence");
  t.gone = stringMember(o, "gone");
  return t;
}

// The object is copied, so later changes to the caller's vault do not show in the answers.
JsonQuickAddLookup::JsonQuickAddLookup(const boost::json::object& vault) : vault_(vault) {}

std::optional<std::string> JsonQuickAddLookup::contextByTag(std::string_view tag) const {
  // The tag is matched exactly as given, including its case; a vault without a `tags` object knows
  // no tags.
  auto it = vault_.find("tags");
  if (it == vault_.end() || !it->value().is_object()) return std::nullopt;
  return stringMember(it->value().get_object(), tag);
}

std::optional<std::string> JsonQuickAddLookup::personByHandle(std::string_view handle) const {
  auto it = vault_.find("handles");
  if (it == vault_.end() || !it->value().is_object()) return std::nullopt;
  return stringMember(it->value().get_object(), handle);
}

std::vector<QuickAddPerson> JsonQuickAddLookup::suggestablePersons() const {
  std::vector<QuickAddPerson> persons;
  auto it = vault_.find("persons");
  if (it == vault_.end() || !it->value().is_array()) return persons;
  for (const auto& p : it->value().get_array()) {
    // Entries that are not objects are skipped, but an object lacking an id, title or handle stays
    // in the list with empty text in its place.
    if (!p.is_object()) continue;
    const auto& o = p.get_object();
    persons.push_back(QuickAddPerson{stringMember(o, "id").value_or(""),
                                     stringMember(o, "title").value_or(""),
                                     stringMember(o, "handle").value_or("")});
  }
  return persons;
}

}  // namespace vemo
