/*
 * Supplies the helpers that calendar operations are built from: registration, text clean-up, event
 * times, reminder offsets and the stored catalogue. Input is brought into one stored form first,
 * so later code can compare days and times as plain strings. Failures come back as values holding
 * a message for the user; the exception is a refused registration, which throws. Catalogue changes
 * start from the copy made by catalogJson and end in saveCatalog, which validates the whole object
 * before it patches the settings record.
 */
#include "core/calendar/calendar_ops.hpp"

#include "core/calendar/calendar_catalog.hpp"
#include "core/calendar/calendar_checks.hpp"
#include "core/calendar/json_read.hpp"
#include "core/calendar/repeat_rule.hpp"
#include "core/json/ordered_json.hpp"
#include "core/text/unicode_platform.hpp"
#include "core/text/utf8.hpp"
#include "core/time/date_values.hpp"
#include "core/time/event_source.hpp"

#include <stdexcept>
#include <unordered_set>

namespace vemo {

namespace json = boost::json;

// Runs registerCalendarChecks for each operation added, so that function has to tolerate repeated
// calls.
void addCalendarOp(OpRegistry& registry, std::string name, std::string label, bool undoable,
                   std::initializer_list<const char*> roles, OpExec exec, std::vector<FreshId> ids) {
  // Every program that can change a vault checks calendar data in its document check.
  registerCalendarChecks();
  OpDef def;
  def.name = std::move(name);
  def.label = std::move(label);
  def.undoable = undoable;
  for (const char* role : roles) def.roles.emplace_back(role);
  def.ids = std::move(ids);
  def.exec = std::move(exec);
  if (auto refused = registry.add(std::move(def))) throw std::logic_error(refused->message);
}

// Walks the text once by code point, noting where the first visible character starts and where the
// last one ends. For " Two " these are 1 and 4, so three bytes from 1 are kept. If no visible
// character turns up, first stays at the size and the result is empty.
std::string trimText(std::string_view text) {
  const std::string clean = text::sanitizeUtf8(text);
  std::size_t first = clean.size(), lastEnd = 0, pos = 0;
  while (pos < clean.size()) {
    const std::size_t at = pos;
    if (!text::isWhiteSpace(text::decodeAt(clean, pos))) {
      if (first == clean.size()) first = at;
      lastEnd = pos;
    }
  }
  return first == clean.size() ? std::string() : clean.substr(first, lastEnd - first);
}

bool isBlankText(std::string_view text) { return trimText(text).empty(); }

std::string foldCase(std::string_view text) { return text::lowerCase(text::sanitizeUtf8(text)); }

// Lengths are counted in UTF-16 units, while the cut is a byte position between whole code points.
// A character from 0x10000 up counts as two, so it is never split: after 46 units it would reach
// 48, and the loop stops at 46. The ellipsis takes the last of the 48 units.
std::string shortTitle(std::string_view title) {
  const std::string clean = text::sanitizeUtf8(title);
  if (text::utf16Length(clean) <= 48) return clean;
  std::size_t units = 0, pos = 0, cut = 0;
  while (pos < clean.size()) {
    std::size_t next = pos;
    const std::size_t width = text::decodeAt(clean, next) >= 0x10000 ? 2 : 1;
    if (units + width > 47) break;
    units += width;
    pos = cut = next;
  }
  return clean.substr(0, cut) + "\u2026";
}

// The limits count what follows the prefix, so "local-2" after "local-" has length 1. Bytes of
// non-ASCII letters fail the test, because just the ASCII ranges are accepted.
bool isPrefixedIdentity(std::string_view text, std::string_view prefix, std::size_t min, std::size_t max) {
  if (!text.starts_with(prefix)) return false;
  const std::string_view rest = text.substr(prefix.size());
  if (rest.size() < min || rest.size() > max) return false;
  for (char c : rest) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    if (!ok) return false;
  }
  return true;
}

namespace {

// The size is tested first, which keeps the fixed indexes within the text.
bool isClockText(std::string_view c) {
  auto digit = [](char ch) { return ch >= '0' && ch <= '9'; };
  return c.size() == 5 && digit(c[0]) && digit(c[1]) && c[2] == ':' && digit(c[3]) && digit(c[4]);
}

// Gives an empty view when the text is too short, where substr alone would throw for a position
// past the end. A bare day therefore has an empty clock part.
std::string_view cut(std::string_view text, std::size_t at, std::size_t n) {
  return at >= text.size() ? std::string_view() : text.substr(at, n);
}

}  // namespace

// Cuts fixed positions out of both texts: the day is characters 0–9 and the clock 11–15. An
// all-day end is the day after the last one, so an end equal to the start is refused, and a
// missing or invalid end becomes the next day.
OrError<NormalisedTime> normaliseEventTime(std::string_view start, std::string_view end, bool allDay) {
  const std::string startDay(cut(start, 0, 10));
  if (!isValidDay(startDay)) return OpError::invalid("Pick a day", "start");
  const std::string_view endDay = cut(end, 0, 10);
  if (allDay) {
    const std::string last = isValidDay(endDay) ? std::string(endDay) : addDays(startDay, 1);
    if (!(last > startDay)) return OpError::invalid("The event must end after it starts", "end");
    return NormalisedTime{startDay, last, true};
  }
  const std::string_view startClock = cut(start, 11, 5), endClock = cut(end, 11, 5);
  if (!isClockText(startClock) || !isClockText(endClock) || !isValidDay(endDay)) {
    return OpError::invalid("Pick a start and an end time", "start");
  }
  // Seconds are replaced by ":00", so 10:00:10 to 10:00:50 becomes an empty span and is refused.
  // The fixed width makes string order the same as time order.
  NormalisedTime out{startDay + "T" + std::string(startClock) + ":00",
                     std::string(endDay) + "T" + std::string(endClock) + ":00", false};
  if (!(out.end > out.start)) return OpError::invalid("The event must end after it starts", "end");
  return out;
}

// The result is negative when b is earlier than a.
double minutesBetween(std::string_view a, std::string_view b) {
  return (parseLocal(b) - parseLocal(a)) / kMillisPerMinute;
}

// The pointer leads into the record's own data, so the record must outlive its use.
const json::object* timeOf(const Record& record) {
  const auto* v = record.field("time");
  return v != nullptr && v->is_object() ? &v->get_object() : nullptr;
}

bool isEditableEvent(const Record& record) {
  const json::object* time = timeOf(record);
  if (time == nullptr || isFeedTime(*time)) return false;
  auto membership = seriesOf(calendar_json::stringMember(*time, "recurrence"));
  return !(membership && membership->cancelled);
}

// One bad entry refuses the whole list instead of being skipped. Order and duplicates are kept,
// since addOffsetReminders derives its keys from the positions.
OrError<std::vector<long long>> readOffsets(const json::value* offsets) {
  std::vector<long long> out;
  if (offsets == nullptr || offsets->is_null()) return out;
  const OpError bad = OpError::invalid("Invalid reminder offsets.");
  if (!offsets->is_array() || offsets->get_array().size() > 20) return bad;
  for (const auto& v : offsets->get_array()) {
    auto n = calendar_json::wholeNumber(&v);
    if (!n || *n < -525600 || *n > 0) return bad;
    out.push_back(*n);
  }
  return out;
}

// The list is read completely before the first reminder is added, so a bad entry adds none.
// Offsets -5 and -60 get the keys template-0 and template-1. A refused reminder.add ends the loop
// and is passed on.
Status addOffsetReminders(ExecContext& ctx, std::string_view id, const json::value* offsets) {
  auto list = readOffsets(offsets);
  if (!list) return list.error();
  for (std::size_t k = 0; k < list->size(); ++k) {
    VEMO_TRY(ctx.runNested("reminder.add",
                           json::object{{"id", id},
                                        {"key", "template-" + std::to_string(k)},
                                        {"entry", json::object{{"offset", (*list)[k]}, {"from", "time"}}}}));
  }
  return std::nullopt;
}

boost::json::object catalogJson(const VaultState& state) {
  RecordPtr settings = state.record(kSettingsId);
  const json::value* stored = settings ? settings->field("plumeCalendar") : nullptr;
  json::object out;
  if (stored != nullptr && stored->is_object()) {
    out = stored->get_object();
  } else {
    out = json::object{{"version", 1},
                       {"calendars", json::array{json::object{{"id", kPersonalCalendar},
                                                              {"name", "Personal"},
                                                              {"color", "teal"},
                                                              {"visible", true},
                                                              {"source", json::object{{"kind", "local"}}}}}},
                       {"defaultId", kPersonalCalendar},
                       {"templates", json::array()}};
  }
  // operator[] inserts a null for a missing key, so this covers both an absent list and one of the
  // wrong type. get_array below needs a real array.
  if (!out["calendars"].is_array()) out["calendars"] = json::array();
  auto& calendars = out["calendars"].get_array();
  std::unordered_set<std::string> ids;
  for (const auto& c : calendars) {
    if (c.is_object()) ids.insert(std::string(calendar_json::stringMember(c.get_object(), "id")));
  }
  // Adds the catalogue entries that the stored list lacks. Comparing ids keeps a stored calendar
  // from appearing twice, and stored objects keep members that are not rebuilt here.
  for (const auto& entry : calendarCatalog(state).calendars()) {
    if (ids.contains(entry.id)) continue;
    calendars.push_back(json::object{{"id", entry.id},
                                     {"name", entry.name},
                                     {"color", entry.color},
                                     {"visible", entry.visible},
                                     {"source", json::object{{"kind", entry.sourceKind}}}});
  }
  return out;
}

// The default gets the same test as an explicit id, so a default that is missing or not local is
// refused too.
OrError<std::string> localCalendarFor(const VaultState& state, std::optional<std::string_view> id) {
  const CalendarCatalog& catalog = calendarCatalog(state);
  const std::string chosen(id ? *id : std::string_view(catalog.defaultId()));
  const CalendarEntry* entry = catalog.find(chosen);
  if (entry == nullptr || entry->sourceKind != "local") return OpError::invalid(std::string(kChooseLocalCalendar));
  return chosen;
}

// Validation comes first, so an invalid catalogue never reaches the patch. The whole member is
// replaced, which means callers must pass a complete catalogue and not just the changed part.
Status saveCatalog(ExecContext& ctx, json::object catalog) {
  if (auto message = validateCatalog(catalog)) return OpError::invalid(std::move(*message));
  if (!ctx.get(kSettingsId)) return OpError::invalid("Calendar settings are unavailable.");
  auto patched = ctx.patch(kSettingsId, FieldEdit().put("plumeCalendar", std::move(catalog)));
  if (!patched) return patched.error();
  return std::nullopt;
}

OpOutcome toastOutcome(std::string text, bool undo) {
  return OpOutcome{Toast{std::move(text), undo, std::nullopt}, std::nullopt, {}};
}

}  // namespace vemo
