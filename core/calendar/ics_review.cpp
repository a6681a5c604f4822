/*
 * Turns the text of an ICS file into rows for review. `reviewIcsFile` checks the raw bytes and
 * hands them to `readIcs`, which checks the calendar as a whole, joins folded lines, cuts out the
 * events and lets `buildRow` fill one row for each. Trouble with the whole text refuses
 * everything, while trouble with one event only sets that row's `problem`. Rows without a problem
 * are then compared with the vault and with earlier rows to find duplicates. The rest gives row
 * identities, JSON and a text that stands for the vault's content.
 */
#include "core/calendar/ics_review.hpp"

#include "core/calendar/json_read.hpp"
#include "core/text/utf8.hpp"
#include "core/time/date_values.hpp"

#include <boost/json/serialize.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <unordered_set>

namespace vemo {

using calendar_json::objectMember;
using calendar_json::stringMember;

namespace {

using Rows = OrMessage<std::vector<ReviewRow>>;

// These get the general message for unsupported content. A name in neither list is refused as
// well, with a message that names it.
constexpr std::array<std::string_view, 11> kRefusedNames = {
    "RRULE", "RDATE", "EXDATE", "RECURRENCE-ID", "ATTENDEE", "ORGANIZER",
    "BEGIN", "END",   "TRIGGER", "DURATION",     "ATTACH"};
// Of these, the ones that `isEventMember` does not accept have no field in the row; `buildRow`
// lists them at the end of the body.
constexpr std::array<std::string_view, 14> kAllowedNames = {
    "UID",     "DTSTART",       "DTEND",    "SUMMARY", "DESCRIPTION", "LOCATION", "DTSTAMP",
    "CREATED", "LAST-MODIFIED", "SEQUENCE", "TRANSP",  "STATUS",      "CLASS",    "CATEGORIES"};

template <std::size_t N>
bool oneOf(const std::array<std::string_view, N>& names, std::string_view name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// These five fill fields of the row, so they are left out of the metadata list.
bool isEventMember(std::string_view base) {
  return base == "DTSTART" || base == "DTEND" || base == "SUMMARY" || base == "DESCRIPTION" || base == "LOCATION";
}

// Removes every line break followed by a blank or a tab, with that blank or tab.
std::string unfold(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The loop's own step drops the third character. `SUMMARY:Lun`, CRLF, blank, `ch` becomes
    // `SUMMARY:Lunch`.
    if (c == '\r' && i + 2 < text.size() && text[i + 1] == '\n' && (text[i + 2] == ' ' || text[i + 2] == '\t')) {
      i += 2;
      continue;
    }
    if (c == '\n' && i + 1 < text.size() && (text[i + 1] == ' ' || text[i + 1] == '\t')) {
      i += 1;
      continue;
    }
    out += c;
  }
  return out;
}

// The lines are views into `text`, which must outlive them.
std::vector<std::string_view> splitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t pos = 0;
  // With `<=`, a text that ends in a line break gives one last empty line, and an empty text gives
  // one line. `buildRow` skips empty lines.
  while (pos <= text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(pos, end - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    pos = end + 1;
  }
  return lines;
}

// Reads left to right once, so an escaped backslash followed by `n` gives a backslash and an `n`,
// not a line break. A backslash before any other character, or at the very end, stays as written.
std::string unescape(std::string_view value) {
  std::string out;
  out.reserve(value.size());
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size()) {
      const char next = value[i + 1];
      if (next == 'n' || next == 'N') {
        out += '\n';
        ++i;
        continue;
      }
      if (next == ',' || next == ';' || next == '\\') {
        out += next;
        ++i;
        continue;
      }
    }
    out += value[i];
  }
  return out;
}

// Empty text counts as blank. `decodeAt` moves `pos` on, which is what ends the loop.
bool isBlank(std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size())
    if (!text::isWhiteSpace(text::decodeAt(text, pos))) return false;
  return true;
}

// True for empty text, so callers check the length first.
bool allDigits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// `day` marks a date without a clock time; `buildRow` uses it to compare start with end and to set
// `allDay`.
struct IcsDate {
  std::string value;
  bool day = false;
};

// 8 digits → a Day; 8 digits, T and 6 digits → a LocalDateTime with seconds.
std::optional<IcsDate> readIcsDate(std::string_view v) {
  auto day = [&] { return std::string(v.substr(0, 4)) + "-" + std::string(v.substr(4, 2)) + "-" + std::string(v.substr(6, 2)); };
  if (v.size() == 8 && allDigits(v)) return IcsDate{day(), true};
  // `20260203T120000` becomes `2026-02-03T12:00:00`. With a final `Z` it has 16 characters and is
  // not read. Only the shape is checked here: `20260230` passes, and `validEvent` refuses it
  // later.
  if (v.size() == 15 && allDigits(v.substr(0, 8)) && v[8] == 'T' && allDigits(v.substr(9))) {
    return IcsDate{day() + "T" + std::string(v.substr(9, 2)) + ":" + std::string(v.substr(11, 2)) + ":" +
                       std::string(v.substr(13, 2)),
                   false};
  }
  return std::nullopt;
}

bool validEvent(const ReviewRow& row) {
  // The limits count UTF-16 units, not bytes, and the body includes the metadata that `buildRow`
  // added.
  if (isBlank(row.title) || text::utf16Length(row.title) > 2000 || text::utf16Length(row.body) > 20000) return false;
  if (!isValidDay(std::string_view(row.start).substr(0, 10)) || !isValidDay(std::string_view(row.end).substr(0, 10)))
    return false;
  // Each value must read back as itself: no 24:00, 61st second or 30 February.
  if (!isValidRange(row.start, row.start) || !isValidRange(row.end, row.end)) return false;
  // Strictly later, so an all-day event needs an end of at least the next day.
  return parseLocal(row.end) > parseLocal(row.start);
}

// The zero bytes keep the parts apart; without them, title `A1` with start `2` would give the same
// key as title `A` with start `12`.
std::string duplicateKey(std::string_view title, std::string_view start, std::string_view end) {
  std::string key(title);
  key += '\0';
  key += start;
  key += '\0';
  key += end;
  return key;
}

// Names are case-insensitive (RFC 5545 §3.1); they are compared in upper case.
std::string upperAscii(std::string_view text) {
  std::string out(text);
  // Changes ASCII letters alone, so other UTF-8 bytes stay as they are and the length is the same.
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

// The colon that starts a content line's value: the first one outside a quoted parameter value
// (RFC 5545 §3.1–3.2), so `ALTREP="cid:x@y":Text` has the value `Text`.
std::size_t valueColon(std::string_view line) {
  bool quoted = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    // A quote that is never closed hides the later colons, so the line has no value and its event
    // is refused.
    if (line[i] == '"') quoted = !quoted;
    else if (line[i] == ':' && !quoted) return i;
  }
  return std::string_view::npos;
}

// `name` and `value` point into the unfolded text, so a Property must not outlive it.
struct Property {
  std::string_view name;  // as written, with its parameters
  std::string base;       // the name alone, in upper case
  std::string_view value;
};

// The event's own SUMMARY, outside any component nested in it (an alarm has one too).
std::optional<std::string_view> ownSummary(std::span<const std::string_view> lines) {
  int depth = 0;
  for (std::string_view line : lines) {
    const auto colon = valueColon(line);
    // This also runs on events that were refused for such a line, so it must step over it.
    if (colon == std::string_view::npos) continue;
    const std::string name = upperAscii(line.substr(0, colon));
    const std::string base = name.substr(0, name.find(';'));
    if (base == "BEGIN") ++depth;
    else if (base == "END") --depth;
    else if (depth == 0 && base == "SUMMARY") return line.substr(colon + 1);
  }
  return std::nullopt;
}

// Fills the row from one event's lines; a refusal sets `problem`.
void buildRow(std::span<const std::string_view> lines, ReviewRow& row) {
  std::vector<Property> props;
  std::unordered_set<std::string> seen;
  // Early refusals come before the title is set, so the summary is looked up again from the raw
  // lines. Fields filled before a late refusal stay in the row.
  auto fail = [&](std::string message) {
    row.problem = "Error: " + message;
    // Still name the row after its summary, so the review shows which event was refused.
    if (auto summary = ownSummary(lines)) row.title = unescape(*summary);
  };
  for (std::string_view line : lines) {
    if (line.empty()) continue;
    const auto colon = valueColon(line);
    if (colon == std::string_view::npos) return fail(std::string(kIcsUnsupported));
    Property p{line.substr(0, colon), {}, line.substr(colon + 1)};
    const std::string upperName = upperAscii(p.name);
    p.base = upperName.substr(0, upperName.find(';'));
    // The time zone is searched for in the name with its parameters, because the base of
    // `DTSTART;TZID=Europe/Prague` is just `DTSTART`. The refused names include `BEGIN`, so an
    // event with an alarm inside is refused as well.
    if (upperName.find("TZID=") != std::string::npos || oneOf(kRefusedNames, p.base))
      return fail(std::string(kIcsUnsupported));
    if (!oneOf(kAllowedNames, p.base)) return fail("Unsupported ICS property: " + std::string(p.name));
    // Compared by base, so `SUMMARY` and `SUMMARY;LANGUAGE=en` count as a repeat. This is what
    // lets `valueOf` return the first match.
    if (!seen.insert(p.base).second) return fail("Repeated ICS property: " + std::string(p.name));
    props.push_back(std::move(p));
  }
  auto valueOf = [&](std::string_view base) -> std::optional<std::string_view> {
    for (const auto& p : props)
      if (p.base == base) return p.value;
    return std::nullopt;
  };
  if (auto transp = valueOf("TRANSP"); transp && *transp != "OPAQUE") return fail(std::string(kIcsTransparent));
  if (auto status = valueOf("STATUS"); status && *status == "CANCELLED") return fail(std::string(kIcsCancelled));

  // A missing property reads as empty text. For the title, `validEvent` turns that into a refusal
  // at the end.
  row.title = unescape(valueOf("SUMMARY").value_or(""));
  row.body = unescape(valueOf("DESCRIPTION").value_or(""));
  row.location = unescape(valueOf("LOCATION").value_or(""));
  bool heading = false;
  for (const auto& p : props) {
    if (isEventMember(p.base)) continue;
    // The heading is written before the first such property, so an event without any keeps its
    // body unchanged.
    if (!heading) {
      row.body += "\n\n";
      row.body += kIcsMetadataHeading;
      heading = true;
    }
    row.body += '\n';
    // The name is kept as written, with its parameters: `UID:42` gives the line `UID: 42`.
    row.body += p.name;
    row.body += ": ";
    row.body += unescape(p.value);
  }

  // A missing date reads as empty text, which `readIcsDate` does not accept, so it is refused like
  // one in the wrong form.
  auto start = readIcsDate(valueOf("DTSTART").value_or(""));
  auto end = readIcsDate(valueOf("DTEND").value_or(""));
  if (!start || !end) return fail(std::string(kIcsNotFloating));
  if (start->day != end->day) return fail(std::string(kIcsTypesDiffer));
  row.start = start->value;
  row.end = end->value;
  row.allDay = start->day;
  // Comes last because it reads the title, body, start and end set above.
  if (!validEvent(row)) return fail(std::string(kIcsInvalidEvent));
}

}  // namespace

Rows readIcs(std::string_view text, std::span<const RecordPtr> records, const RowIdSource& newId) {
  if (text.size() > kMaxIcsBytes) return Rows::refuse(kIcsIncomplete);
  // Used for searching only; the rows are built from the text in its own case.
  const std::string upper = upperAscii(text);
  if (upper.find("BEGIN:VCALENDAR") == std::string::npos || upper.find("END:VCALENDAR") == std::string::npos)
    return Rows::refuse(kIcsIncomplete);
  for (std::string_view component : {"BEGIN:VTIMEZONE", "BEGIN:VTODO", "BEGIN:VJOURNAL"})
    if (upper.find(component) != std::string::npos) return Rows::refuse(kIcsComponents);

  // Must live until the rows are built: `lines` points into it, and `events` points into `lines`.
  const std::string unfolded = unfold(text);
  const auto lines = splitLines(unfolded);
  std::vector<std::span<const std::string_view>> events;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (upperAscii(lines[i]) != "BEGIN:VEVENT") continue;
    std::size_t j = i + 1;
    while (j < lines.size() && upperAscii(lines[j]) != "END:VEVENT") ++j;
    if (j == lines.size()) break;  // an event that never ends is not an event
    // Holds the lines between the two markers, without the markers. Setting `i` to the end marker
    // lets the search go on after it.
    events.emplace_back(lines.data() + i + 1, j - i - 1);
    i = j;
  }
  if (events.empty() || events.size() > kMaxIcsEvents) return Rows::refuse(kIcsEventCount);

  // Keys of what the vault already holds. Any record with a time counts, whether or not it belongs
  // to a calendar.
  std::unordered_set<std::string> existing;
  for (const auto& record : records) {
    const auto* time = objectMember(record->fields(), "time");
    if (time == nullptr) continue;
    existing.insert(duplicateKey(stringMember(record->fields(), "title"), stringMember(*time, "start"),
                                 stringMember(*time, "end")));
  }
  std::unordered_set<std::string> earlier;
  std::vector<ReviewRow> rows;
  rows.reserve(events.size());
  for (std::size_t k = 0; k < events.size(); ++k) {
    ReviewRow row;
    // The identity source gets the position from zero, while the key shown in the row counts from
    // one.
    row.id = newId(k);
    row.key = std::to_string(k + 1);
    buildRow(events[k], row);
    if (row.problem.empty()) {
      std::string key = duplicateKey(row.title, row.start, row.end);
      // A row that matches the vault is not added to `earlier`, and need not be: a later copy
      // matches the vault too. Of two equal new events, the first stays selected and the second is
      // marked.
      row.duplicate = existing.contains(key) || !earlier.insert(std::move(key)).second;
    }
    row.selected = row.problem.empty() && !row.duplicate;
    rows.push_back(std::move(row));
  }
  return rows;
}

Rows reviewIcsFile(std::string_view bytes, std::span<const RecordPtr> records, const RowIdSource& newId) {
  // The same limit as in `readIcs`, tested first so that a large file gets its own message and is
  // not decoded.
  if (bytes.size() > kMaxIcsBytes) return Rows::refuse(kIcsFileTooLarge);
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const std::size_t at = pos;
    // A real U+FFFD is three bytes; a replacement for bad input is made from fewer or other ones.
    if (text::decodeAt(bytes, pos) == text::kReplacement && bytes.substr(at, pos - at) != "\xEF\xBF\xBD")
      return Rows::refuse(kIcsNotUtf8);
  }
  // A byte-order mark is not part of the text.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return readIcs(bytes, records, newId);
}

// Gives other code the same check that `buildRow` ends with.
bool isValidReviewEvent(const ReviewRow& row) { return validEvent(row); }

// Writes 16 bytes as a version 4 UUID after `item:`. Missing bytes count as zero and bytes past
// the sixteenth are ignored, so distinct identities depend on the caller giving enough random
// ones.
std::string rowIdFromBytes(std::span<const std::uint8_t> bytes) {
  std::array<std::uint8_t, 16> b{};
  for (std::size_t i = 0; i < b.size() && i < bytes.size(); ++i) b[i] = bytes[i];
  // Sets the version digit to 4, so `FF` becomes `4F`. The next line sets the variant bits, so
  // there `FF` becomes `BF`.
  b[6] = static_cast<std::uint8_t>((b[6] & 0x0F) | 0x40);
  b[8] = static_cast<std::uint8_t>((b[8] & 0x3F) | 0x80);
  static constexpr char kHex[] = "0123456789abcdef";
  std::string id = "item:";
  for (std::size_t i = 0; i < b.size(); ++i) {
    // Hyphens before these bytes give the usual groups of 8, 4, 4, 4 and 12 digits.
    if (i == 4 || i == 6 || i == 8 || i == 10) id += '-';
    id += kHex[b[i] >> 4];
    id += kHex[b[i] & 0x0F];
  }
  return id;
}

boost::json::object toJson(const ReviewRow& row) {
  return boost::json::object{
      {"id", row.id},
      {"title", row.title},
      {"body", row.body},
      {"fields", boost::json::object{{"start", row.start}, {"end", row.end}, {"allDay", row.allDay},
                                     {"location", row.location}}},
      {"key", row.key},
      {"parent", row.parent},
      {"duplicate", row.duplicate},
      {"problem", row.problem},
      {"selected", row.selected}};
}

// Writes the vault as a list of record and body pairs, `[[record,body],…]`. Sorting by identity
// makes the text independent of the order in which the state visits its records. An empty vault
// gives `[]`.
std::string vaultFingerprint(const VaultState& state) {
  std::vector<std::pair<std::string_view, const Record*>> sorted;
  sorted.reserve(state.recs().size());
  // Holds views and plain pointers into the state, good only while this call uses it.
  state.recs().forEach([&](std::string_view id, const RecordPtr& r) { sorted.emplace_back(id, r.get()); });
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string out = "[";
  for (std::size_t i = 0; i < sorted.size(); ++i) {
    if (i > 0) out += ',';
    out += '[';
    out += sorted[i].second->json();
    out += ',';
    BodyPtr body = state.bodyEntry(sorted[i].first);
    // A record without a body gets an empty JSON string, so the pair keeps two members.
    out += body ? body->json() : std::string("\"\"");
    out += ']';
  }
  out += ']';
  return out;
}

}  // namespace vemo
