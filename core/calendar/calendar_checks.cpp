/*
 * Decides whether stored calendar data may stand and returns the message for the first rule it
 * breaks, or nullopt. checkCalendarRecord is the entry for one record: it runs the catalogue,
 * buffer, Google metadata and series rules in turn, each only when its data is present.
 * validateCatalog works from the outside in, first the overall shape, then each calendar, the
 * default and last the templates, and the later steps read members without checks because the
 * earlier ones have proved them. The record check registers itself at start-up or on the first
 * explicit call.
 */
#include "core/calendar/calendar_checks.hpp"

#include "core/calendar/calendar_ops.hpp"
#include "core/calendar/json_read.hpp"
#include "core/calendar/repeat_rule.hpp"
#include "core/records/document/vault_document.hpp"
#include "core/text/utf8.hpp"
#include "core/time/date_values.hpp"
#include "core/time/event_time.hpp"

#include <array>
#include <unordered_set>

namespace vemo {
namespace {

namespace json = boost::json;
using calendar_json::stringMember;
using calendar_json::wholeNumber;

constexpr std::array<std::string_view, 9> kColors = {"blue", "plum", "crimson", "brown", "teal",
                                                     "orange", "amber", "green", "gray"};

// Lengths count UTF-16 units, not bytes, and both bounds are inclusive. A missing member arrives
// as null and fails even when min is 0, so an optional text must be tested for presence first.
bool isText(const json::value* v, std::size_t min, std::size_t max) {
  if (v == nullptr || !v->is_string()) return false;
  const std::size_t n = text::utf16Length(v->get_string());
  return n >= min && n <= max;
}

bool isNamed(const json::value* v, std::size_t max) {
  return isText(v, 1, max) && !isBlankText(v->get_string());
}

bool isBool(const json::value* v) { return v != nullptr && v->is_bool(); }

// A value that wholeNumber cannot read fails, as does a missing one; both bounds are allowed.
bool inRange(const json::value* v, long long min, long long max) {
  auto n = wholeNumber(v);
  return n && *n >= min && *n <= max;
}

bool isDateTime(const json::value* v) {
  if (v == nullptr || !v->is_string()) return false;
  const std::string_view s = v->get_string();
  // Sixteen characters are the shortest date with a time, as in 2026-02-03T09:00. The length test
  // comes first so that substr has ten characters to take, and the text then serves as both ends
  // of a range to have the whole of it checked.
  return s.size() >= 16 && isValidDay(s.substr(0, 10)) && isValidRange(s, s);
}

bool isAccountId(std::string_view s) {
  if (s.size() < 16 || s.size() > 100) return false;
  for (char c : s) {
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-')) {
      return false;
    }
  }
  return true;
}

// nullopt when the entry is sound; otherwise the calendar or Google message.
std::optional<std::string_view> checkCalendar(const json::value& value) {
  const json::object* c = value.if_object();
  if (c == nullptr || !isText(c->if_contains("id"), 1, 200) || !isNamed(c->if_contains("name"), 100) ||
      !isCalendarColor(stringMember(*c, "color")) || !isBool(c->if_contains("visible"))) {
    return kInvalidCalendar;
  }
  const json::object* source = calendar_json::objectMember(*c, "source");
  if (source == nullptr) return kInvalidCalendar;
  const std::string_view kind = stringMember(*source, "kind");
  if (kind != "local" && kind != "imported") return kInvalidCalendar;
  // Without a provider the entry is done, whether local or imported. Once the key exists, even as
  // null, the full Google rules apply.
  const json::value* provider = source->if_contains("provider");
  if (provider == nullptr) return std::nullopt;
  const std::string_view accountId = stringMember(*source, "accountId");
  // The identity must repeat the account: with accountId "abcdefgh12345678" it has to begin
  // "google-abcdefgh12345678-". The members syncedAt, from and to are optional but must be sound
  // when present.
  const bool google = provider->is_string() && provider->get_string() == "google" && kind == "imported" &&
                      isAccountId(accountId) && isText(source->if_contains("remoteId"), 1, 1024) &&
                      stringMember(*c, "id").starts_with("google-" + std::string(accountId) + "-") &&
                      (!source->contains("syncedAt") || isDateTime(source->if_contains("syncedAt"))) &&
                      (!source->contains("from") || isValidDay(stringMember(*source, "from"))) &&
                      (!source->contains("to") || isValidDay(stringMember(*source, "to")));
  return google ? std::nullopt : std::optional<std::string_view>(kInvalidGoogleCalendar);
}

// calendarIds must already hold the identities of the whole catalogue, because a template may only
// name one of those calendars.
bool checkTemplate(const json::value& value, const std::unordered_set<std::string>& calendarIds) {
  const json::object* t = value.if_object();
  if (t == nullptr || !isPrefixedIdentity(stringMember(*t, "id"), "template-", 1, 100) ||
      !isNamed(t->if_contains("name"), 100) || !isNamed(t->if_contains("title"), 2000) ||
      !calendarIds.contains(std::string(stringMember(*t, "calendar"))) || !isBool(t->if_contains("allDay")) ||
      !isValidClock(stringMember(*t, "time")) || !inRange(t->if_contains("duration"), 1, 525600) ||
      !isText(t->if_contains("location"), 0, 2000) || !isText(t->if_contains("description"), 0, 20000)) {
    return false;
  }
  // An all-day template lasts whole days: 2880 minutes pass as two days, while 60 leaves a
  // remainder of 60 and is refused. The checks above have proved both members, so at and the
  // dereference cannot fail here.
  if (t->at("allDay").get_bool() && *wholeNumber(t->if_contains("duration")) % 1440 != 0) return false;
  const json::value* offsets = t->if_contains("offsets");
  if (offsets == nullptr || !offsets->is_array() || offsets->get_array().size() > 20) return false;
  for (const auto& o : offsets->get_array()) {
    // Offsets are zero or negative minutes, reaching back at most 525600, which is 365 days of
    // 1440.
    if (!inRange(&o, -525600, 0)) return false;
  }
  return true;
}

std::optional<std::string> checkGoogleMetadata(const json::object& record) {
  const json::value* meta = record.if_contains("plumeGoogle");
  if (meta == nullptr) return std::nullopt;
  const json::object* m = meta->if_object();
  const json::value* etag = m ? m->if_contains("etag") : nullptr;
  const json::value* time = record.if_contains("time");
  const bool singleLine = etag && etag->is_string() &&
                          etag->get_string().find_first_of("\r\n") == json::string::npos;
  // m is tested before its members are read, so metadata that is not an object ends here. The
  // record's time must also name google as its source, so removing the time while keeping the
  // metadata makes the record invalid.
  if (m == nullptr || !singleLine || !isText(etag, 1, 300) ||
      (m->contains("seriesParent") && !isBool(m->if_contains("seriesParent"))) || time == nullptr ||
      !time->is_object() || stringMember(time->get_object(), "source") != "google") {
    return std::string(kInvalidGoogleEvent);
  }
  if (const json::value* attendees = m->if_contains("attendees")) {
    if (!attendees->is_array() || attendees->get_array().size() > 100) return std::string(kInvalidGoogleAttendees);
    std::unordered_set<std::string> seen;
    for (const auto& a : attendees->get_array()) {
      // An attendee is either a plain address or an object with an email member. For other kinds
      // of value the text stays empty, which isEmailAddress refuses.
      std::string_view email;
      if (a.is_string()) {
        email = a.get_string();
      } else if (a.is_object()) {
        email = stringMember(a.get_object(), "email");
      }
      if (!isEmailAddress(email) || !seen.insert(foldCase(email)).second) return std::string(kInvalidGoogleAttendees);
    }
  }
  if (m->contains("attendeesOmitted") && !isBool(m->if_contains("attendeesOmitted"))) {
    return std::string(kInvalidGuestVisibility);
  }
  return std::nullopt;
}

}  // namespace

bool isCalendarColor(std::string_view color) {
  for (auto c : kColors) {
    if (c == color) return true;
  }
  return false;
}

std::optional<std::string> validateCatalog(const json::value& catalog) {
  const json::object* o = catalog.if_object();
  const json::value* calendars = o ? o->if_contains("calendars") : nullptr;
  const json::value* templates = o ? o->if_contains("templates") : nullptr;
  // The null test has to stay first, since the later conditions read through o. Templates may be
  // absent, but when present they must be an array of at most 50.
  if (o == nullptr || !inRange(o->if_contains("version"), 1, 1) || calendars == nullptr || !calendars->is_array() ||
      calendars->get_array().empty() || calendars->get_array().size() > 500 ||
      (templates != nullptr && (!templates->is_array() || templates->get_array().size() > 50)) ||
      !isText(o->if_contains("defaultId"), 1, 1000)) {
    return std::string(kInvalidCatalog);
  }
  std::unordered_set<std::string> ids, names;
  for (const auto& c : calendars->get_array()) {
    if (auto message = checkCalendar(c)) return std::string(*message);
    const auto& entry = c.get_object();
    // Names are trimmed and case folded before comparison, so "Personal" and " PERSONAL " clash,
    // while identities must match exactly to clash.
    if (!ids.insert(std::string(stringMember(entry, "id"))).second ||
        !names.insert(foldCase(trimText(stringMember(entry, "name")))).second) {
      return std::string(kInvalidCalendar);
    }
  }
  const std::string_view defaultId = stringMember(*o, "defaultId");
  // Stays false both when no calendar has the default identity and when that calendar is imported,
  // so one message covers both cases. Reading source with at relies on checkCalendar having passed
  // each entry.
  bool defaultIsLocal = false;
  for (const auto& c : calendars->get_array()) {
    const auto& entry = c.get_object();
    if (stringMember(entry, "id") == defaultId) {
      defaultIsLocal = stringMember(entry.at("source").get_object(), "kind") == "local";
    }
  }
  if (!defaultIsLocal) return std::string(kInvalidDefaultCalendar);
  if (templates != nullptr) {
    std::unordered_set<std::string> templateIds, templateNames;
    for (const auto& t : templates->get_array()) {
      if (!checkTemplate(t, ids)) return std::string(kInvalidTemplate);
      const auto& entry = t.get_object();
      if (!templateIds.insert(std::string(stringMember(entry, "id"))).second ||
          !templateNames.insert(foldCase(trimText(stringMember(entry, "name")))).second) {
        return std::string(kInvalidTemplate);
      }
    }
  }
  return std::nullopt;
}

bool isValidBuffer(const json::value& buffer) {
  const json::object* b = buffer.if_object();
  // Two members in total, with both names found, leaves no room for an extra key; {"before":15}
  // alone has one member and fails.
  return b != nullptr && b->size() == 2 && inRange(b->if_contains("before"), 0, 240) &&
         inRange(b->if_contains("after"), 0, 240);
}

bool isEmailAddress(std::string_view text) {
  if (text.empty() || text.size() > 254) return false;
  for (char c : text) {
    if (c == '<' || c == '>' || c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') return false;
  }
  // Blanks beyond ASCII count too.
  std::size_t pos = 0;
  while (pos < text.size()) {
    // decodeAt moves pos past the character it reads, which is what ends this loop.
    if (text::isWhiteSpace(text::decodeAt(text, pos))) return false;
  }
  const std::size_t at = text.find('@');
  if (at == std::string_view::npos || at == 0) return false;
  const std::size_t dot = text.rfind('.');
  return dot != std::string_view::npos && dot > at + 1 && dot + 1 < text.size();
}

std::optional<std::string> checkCalendarRecord(const json::object& record) {
  if (const json::value* catalog = record.if_contains("plumeCalendar");
      catalog != nullptr && stringMember(record, "type") == "settings") {
    if (auto message = validateCatalog(*catalog)) return message;
  }
  if (const json::value* buffer = record.if_contains("plumeBuffer"); buffer != nullptr && !isValidBuffer(*buffer)) {
    return std::string(kInvalidBuffer);
  }
  if (auto message = checkGoogleMetadata(record)) return message;
  if (const json::object* time = calendar_json::objectMember(record, "time")) {
    const std::string_view recurrence = stringMember(*time, "recurrence");
    // Only a recurrence carrying this quoted key is held to the series rules; other recurrence
    // texts pass untouched.
    if (recurrence.find("\"plumeSeries\"") != std::string_view::npos && !seriesOf(recurrence)) {
      return std::string(kInvalidSeries);
    }
  }
  return std::nullopt;
}

// What `checkCalendarRecord` reads: a record holding none of these passes it.
constexpr std::string_view kCheckedKeys[] = {"plumeCalendar", "plumeBuffer", "plumeGoogle"};
// A new rule in checkCalendarRecord needs its key or text added to these lists. The series rule is
// listed by its text, since a plain time member is no reason to check a record.
constexpr TextTrigger kCheckedTexts[] = {{"recurrence", "\"plumeSeries\""}};

void registerCalendarChecks() {
  // A function-local static is initialised on the first call only, and the comma expression gives
  // it a value once the check is added. The trigger lists are constexpr, so they are ready even
  // when the call comes during start-up.
  static const bool registered =
      (addCalendarRecordCheck(checkCalendarRecord, RecordCheckTriggers{kCheckedKeys, kCheckedTexts}), true);
  (void)registered;
}

// Also at start-up, so a vault opened before any operation runs is checked too: this file is
// linked into every program that registers the calendar operations.
[[maybe_unused]] static const bool kChecksAtStartUp = (registerCalendarChecks(), true);

}  // namespace vemo
