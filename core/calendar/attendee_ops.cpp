/*
 * Turns attendee lists, typed as text or sent as JSON, into person ids stored on an event.
 * parseAttendees splits text into entries, drops repeats and passes the rest through
 * readAttendeeEntries, the same check that resolveAttendeeEntries runs on incoming JSON.
 * resolveAttendeeEntries then maps each entry to a person through resolveEntry, which may write to
 * the vault by nested operations. setAttendeesOp compares the caller's base list with the stored
 * one before any of that, then hands the ids to the edit operation for a single event or a series.
 */
#include "core/calendar/attendee_ops.hpp"

#include "core/calendar/calendar_checks.hpp"
#include "core/calendar/calendar_ops.hpp"
#include "core/calendar/json_read.hpp"
#include "core/calendar/repeat_rule.hpp"
#include "core/records/state/lookups.hpp"
#include "core/text/normalize.hpp"
#include "core/text/utf8.hpp"
#include "core/time/event_source.hpp"

#include <boost/json/serialize.hpp>

#include <algorithm>
#include <unordered_set>

namespace vemo {
namespace {

namespace json = boost::json;
using calendar_json::stringMember;

constexpr std::size_t kMaxAttendees = 100;
constexpr std::size_t kMaxAttendeeText = 30000;

// Line breaks and angle brackets are refused in a name because parseAttendees reads them as
// separators and address marks. An id is checked only for its prefix here; resolveEntry looks up
// the person.
bool validEntry(const AttendeeEntry& e) {
  const std::size_t n = text::utf16Length(e.name);
  if (n < 1 || n > 200 || isBlankText(e.name) || e.name.find_first_of("\r\n<>") != std::string::npos) return false;
  if (e.email && !isEmailAddress(*e.email)) return false;
  return !e.id || e.id->starts_with("person:");
}

// White-space runs as one blank, trimmed.
std::string collapseBlanks(std::string_view text) {
  const std::string clean = text::sanitizeUtf8(text);
  std::string out;
  bool blank = false;
  std::size_t pos = 0;
  while (pos < clean.size()) {
    const std::size_t at = pos;
    if (text::isWhiteSpace(text::decodeAt(clean, pos))) {
      // A blank is only remembered here and written before the next visible character, so leading
      // and trailing runs vanish.
      blank = !out.empty();
      continue;
    }
    if (blank) out += ' ';
    blank = false;
    out.append(clean, at, pos - at);
  }
  return out;
}

bool isArchived(const Record& r) {
  const json::value* archived = r.field("archived");
  return archived != nullptr && !archived->is_null();
}

std::vector<std::string> emailsOf(const Record& person) {
  std::vector<std::string> out;
  const json::value* list = person.field("emails");
  if (list == nullptr || !list->is_array()) return out;
  for (const auto& v : list->get_array()) {
    if (v.is_object()) out.emplace_back(stringMember(v.get_object(), "value"));
  }
  return out;
}

// The primary address, else the first.
std::string primaryEmail(const Record& person) {
  const json::value* list = person.field("emails");
  if (list == nullptr || !list->is_array()) return {};
  std::string first;
  for (const auto& v : list->get_array()) {
    if (!v.is_object()) continue;
    const auto& entry = v.get_object();
    if (calendar_json::boolMember(entry, "pref")) return std::string(stringMember(entry, "value"));
    if (first.empty()) first = std::string(stringMember(entry, "value"));
  }
  return first;
}

// The one person passing `test` among those not archived, or null when none or several do.
RecordPtr onlyPerson(const VaultState& state, const std::function<bool(const Record&)>& test) {
  RecordPtr found;
  for (const auto& p : listOfType(state, "person")) {
    if (isArchived(*p) || !test(*p)) continue;
    // A second match gives null instead of the first one found, so an ambiguous name or address
    // never picks a person by chance.
    if (found) return nullptr;
    found = p;
  }
  return found;
}

// A title some record has, compared without case; folded titles count too, since new pages
// must not clash after folding either.
bool titleTaken(const VaultState& state, std::string_view title) {
  const std::string lower = foldCase(title), folded = normalizeText(title);
  bool taken = false;
  state.recs().forEach([&](std::string_view, const RecordPtr& r) {
    // forEach cannot stop early, so once a match is found the remaining records are skipped here;
    // without this a later record would reset the flag.
    if (taken) return;
    const std::string_view t = r->stringField("title");
    taken = !t.empty() && (foldCase(t) == lower || normalizeText(t) == folded);
  });
  return taken;
}

std::string cutUnits(std::string_view text, std::size_t max) {
  std::size_t units = 0, pos = 0, cut = 0;
  while (pos < text.size()) {
    std::size_t next = pos;
    // A code point above the 16-bit range counts as two units and is kept or dropped whole: two
    // letters and an emoji cut to 3 units leave just the two letters.
    const std::size_t width = text::decodeAt(text, next) >= 0x10000 ? 2 : 1;
    if (units + width > max) break;
    units += width;
    pos = cut = next;
  }
  return std::string(text.substr(0, cut));
}

Status storeEmail(ExecContext& ctx, std::string_view personId, const std::string& email) {
  // This replaces the whole address list with one entry, so call it only for a person without
  // addresses, as both callers do.
  return ctx.runNested("people.field.set",
                       json::object{{"id", personId}, {"key", "emails"}, {"value", json::array{json::object{{"value", email}}}}});
}

OrError<std::string> createPerson(ExecContext& ctx, std::string_view eventId, const AttendeeEntry& entry) {
  // The first five characters of the event id are dropped, which turns "item:lunch" into
  // "person:attendee-lunch-"; the loop below then takes the first free number.
  const std::string base =
      "person:attendee-" + std::string(eventId.size() > 5 ? eventId.substr(5, 90) : std::string_view()) + "-";
  int n = 0;
  while (ctx.get(base + std::to_string(n))) ++n;
  const std::string id = base + std::to_string(n);
  std::string title = entry.name;
  if (titleTaken(ctx.state(), title)) {
    // The name and address are cut so that the suffix still fits: 120 + 2 + 50 + 1 units, then the
    // number and the bracket. A taken "Bor" without an address becomes "Bor (attendee 1)".
    const std::string stem = cutUnits(entry.name, 120) + " (" + (entry.email ? cutUnits(*entry.email, 50) : "attendee") + " ";
    int k = 1;
    while (titleTaken(ctx.state(), stem + std::to_string(k) + ")")) ++k;
    title = stem + std::to_string(k) + ")";
  }
  VEMO_TRY(ctx.runNested("page.create", json::object{{"type", "person"}, {"id", id}, {"title", title}}));
  if (entry.email) VEMO_TRY(storeEmail(ctx, id, *entry.email));
  return id;
}

// A given id decides alone; the entry's name and address are then neither compared nor stored.
// Otherwise the steps run from the strongest evidence to the weakest, and only when none gives
// exactly one person is a page created.
OrError<std::string> resolveEntry(ExecContext& ctx, std::string_view eventId, const AttendeeEntry& entry) {
  if (entry.id) {
    auto person = ctx.must(*entry.id, "person");
    if (!person) return person.error();
    return std::string((*person)->id());
  }
  const std::string name = foldCase(entry.name);
  auto sameTitle = [&](const Record& p) { return foldCase(p.stringField("title")) == name; };
  RecordPtr found;
  if (entry.email) {
    const std::string email = foldCase(*entry.email);
    found = onlyPerson(ctx.state(), [&](const Record& p) {
      auto emails = emailsOf(p);
      return std::any_of(emails.begin(), emails.end(), [&](const std::string& e) { return foldCase(e) == email; });
    });
    if (!found) {
      // A namesake who already has an address is passed over, because a different address suggests
      // a different person. Adding the new address there would also wipe the old one, as
      // storeEmail replaces the list.
      found = onlyPerson(ctx.state(), [&](const Record& p) { return emailsOf(p).empty() && sameTitle(p); });
      if (found) VEMO_TRY(storeEmail(ctx, found->id(), *entry.email));
    }
  } else {
    found = onlyPerson(ctx.state(), sameTitle);
  }
  if (found) return std::string(found->id());
  return createPerson(ctx, eventId, entry);
}

ExecResult setAttendeesOp(ExecContext& ctx, const json::object& args) {
  auto record = ctx.must(stringMember(args, "id"));
  if (!record) return record.error();
  const json::object* time = timeOf(**record);
  if (time == nullptr || isFeedTime(*time)) {
    return OpError::invalid("Use the Google guest editor for invitations.");
  }
  if (stringMember(*time, "calendar").empty()) return OpError::invalid("Choose a calendar event.");
  const json::value* links = (*record)->field("links");
  const json::value* people = links != nullptr && links->is_object() ? links->get_object().if_contains("people") : nullptr;
  const json::value* base = args.if_contains("base");
  // The lists are compared as serialized text, so the order of ids counts too. An event without a
  // list matches a base of "[]", but an absent base is refused. Checking before resolution means
  // that a stale request creates no people.
  const std::string current = people != nullptr ? json::serialize(*people) : std::string("[]");
  if (base == nullptr || json::serialize(*base) != current) {
    return OpError::invalid("Attendees changed while editing. Cancel and reopen to load the latest list.");
  }
  const json::value* entries = args.if_contains("entries");
  // Absent entries count as an empty list, which clears the attendees.
  auto resolved = resolveAttendeeEntries(ctx, (*record)->id(), entries != nullptr ? *entries : json::value(json::array()));
  if (!resolved) return resolved.error();
  json::object fields{{"attendees", std::move(*resolved)}};
  const std::string id((*record)->id());
  if (seriesOf(stringMember(*time, "recurrence"))) {
    const std::string_view scope = stringMember(args, "scope");
    // Without a scope the change applies as "one".
    VEMO_TRY(ctx.runNested("event.series.edit", json::object{{"id", id}, {"fields", std::move(fields)},
                                                             {"scope", scope.empty() ? "one" : scope}}));
  } else {
    VEMO_TRY(ctx.runNested("event.edit", json::object{{"id", id}, {"fields", std::move(fields)}}));
  }
  return toastOutcome("Saved attendees");
}

}  // namespace

OrMessage<std::vector<AttendeeEntry>> readAttendeeEntries(const json::value& entries) {
  const json::array* list = entries.if_array();
  if (list == nullptr) return OrMessage<std::vector<AttendeeEntry>>::refuse(kBadAttendee);
  if (list->size() > kMaxAttendees) return OrMessage<std::vector<AttendeeEntry>>::refuse(kTooManyAttendees);
  std::vector<AttendeeEntry> out;
  for (const auto& v : *list) {
    const json::object* o = v.if_object();
    if (o == nullptr) return OrMessage<std::vector<AttendeeEntry>>::refuse(kBadAttendee);
    AttendeeEntry entry;
    const json::value* name = o->if_contains("name");
    const json::value* email = o->if_contains("email");
    const json::value* id = o->if_contains("id");
    // The types are settled before any get_string call, which needs a value that really holds a
    // string. A null address or id is accepted and treated as absent.
    bool shaped = name != nullptr && name->is_string() && (email == nullptr || email->is_null() || email->is_string()) &&
                  (id == nullptr || id->is_null() || id->is_string());
    if (shaped) {
      entry.name = std::string(name->get_string());
      if (email != nullptr && email->is_string()) entry.email = std::string(email->get_string());
      if (id != nullptr && id->is_string()) entry.id = std::string(id->get_string());
    }
    if (!shaped || !validEntry(entry)) return OrMessage<std::vector<AttendeeEntry>>::refuse(kBadAttendee);
    out.push_back(std::move(entry));
  }
  return out;
}

json::array toJson(std::span<const AttendeeEntry> entries) {
  json::array out;
  for (const auto& e : entries) {
    json::object o{{"name", e.name}};
    if (e.email) o["email"] = *e.email;
    if (e.id) o["id"] = *e.id;
    out.push_back(std::move(o));
  }
  return out;
}

std::string attendeeLine(const Record& person) {
  const std::string title(person.stringField("title"));
  const std::string email = primaryEmail(person);
  if (!email.empty() && email != title) return title.empty() ? email : title + " <" + email + ">";
  return title.empty() ? email : title;
}

OrMessage<std::vector<AttendeeEntry>> parseAttendees(std::string_view text, const VaultState& state,
                                                     std::span<const std::string> current) {
  const std::string clean = text::sanitizeUtf8(text);
  if (text::utf16Length(clean) > kMaxAttendeeText) return OrMessage<std::vector<AttendeeEntry>>::refuse(kTooManyAttendees);
  std::vector<std::pair<std::string, std::string>> lines;  // folded display line → person
  for (const auto& id : current) {
    if (RecordPtr p = state.record(id)) lines.emplace_back(foldCase(attendeeLine(*p)), id);
  }
  std::vector<AttendeeEntry> entries;
  std::unordered_set<std::string> seenEmails, seenNames;
  std::size_t from = 0;
  // The bound is inclusive so that the last part, which has no separator after it, is read too.
  // For "a;b" from goes 0, 2, 4 and the loop ends; empty text gives one empty part, which is
  // skipped.
  while (from <= clean.size()) {
    const std::size_t stop = std::min(clean.find_first_of("\r\n;,", from), clean.size());
    const std::string part = trimText(std::string_view(clean).substr(from, stop - from));
    from = stop + 1;
    if (part.empty()) continue;
    AttendeeEntry entry;
    const std::size_t open = part.rfind('<');
    if (part.back() == '>' && open != std::string::npos) {
      const std::string email = trimText(std::string_view(part).substr(open + 1, part.size() - open - 2));
      entry.name = collapseBlanks(std::string_view(part).substr(0, open));
      entry.email = foldCase(email);
      if (entry.name.empty()) entry.name = email;
    } else if (part.find('@') != std::string::npos) {
      entry.name = collapseBlanks(part);
      entry.email = foldCase(part);
    } else {
      entry.name = collapseBlanks(part);
    }
    const std::string folded = foldCase(part);
    // Matching the full line keeps the chosen person even where a search by name or address would
    // be ambiguous. If two current attendees show the same line, the later one wins.
    for (const auto& [line, id] : lines) {
      if (line == folded) entry.id = id;
    }
    const bool repeated = entry.email ? !seenEmails.insert(*entry.email).second
                                      : !seenNames.insert(foldCase(entry.name)).second;
    if (repeated) continue;
    entries.push_back(std::move(entry));
  }
  // Going through JSON applies the same checks as the operation does. Repeats are already gone, so
  // they do not count towards the limit of 100.
  return readAttendeeEntries(toJson(entries));
}

OrError<json::array> resolveAttendeeEntries(ExecContext& ctx, std::string_view eventId, const json::value& entries) {
  auto read = readAttendeeEntries(entries);
  // The whole list is checked before the first entry is resolved, so a malformed entry late in the
  // list leaves no new pages behind.
  if (!read.ok()) return OpError::invalid(read.message());
  json::array people;
  std::unordered_set<std::string> listed;
  for (const auto& entry : read.value()) {
    auto id = resolveEntry(ctx, eventId, entry);
    if (!id) return id.error();
    // Different entries can lead to one person, for example an address and a bare name, so each id
    // is listed once, at its first place.
    if (listed.insert(*id).second) people.emplace_back(json::string(*id));
  }
  return people;
}

void registerAttendeeOps(OpRegistry& registry) {
  addCalendarOp(registry, "event.attendees.set", "Change attendees", true, {"web"}, setAttendeesOp);
}

}  // namespace vemo
