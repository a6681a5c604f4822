/*
 * Checks version-1 vaults and converts calendar ones into version-2 documents. A document already
 * marked as version 2 is only checked and copied. Otherwise `checkVersion1` must pass first,
 * because the conversion then reads members without testing them. Each item becomes an event
 * record placed after the baseline records, its instants rewritten as device wall-clock time
 * through the `ZoneOffset` callback. `parseDateText` reads timestamps for both steps and answers
 * NaN for text it does not accept. The finished document has to pass the version-2 check before it
 * is returned.
 */
#include "core/vault/version1.hpp"

#include "core/records/document/baseline.hpp"
#include "core/records/document/vault_document.hpp"
#include "core/text/normalize.hpp"
#include "core/text/utf8.hpp"
#include "core/time/date_values.hpp"
#include "core/time/event_source.hpp"

#include <boost/json/array.hpp>

#include <array>
#include <cmath>
#include <unordered_set>

namespace vemo {
namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value of the digits at [pos, pos + n), or -1.
int digitsAt(std::string_view s, std::size_t pos, std::size_t n) {
  // The bound is tested here so that callers may pass a position past the end. In `2026-0` the
  // month needs two digits at 5, 7 exceeds the length 6, and the answer is -1.
  if (pos + n > s.size()) return -1;
  int v = 0;
  for (std::size_t i = pos; i < pos + n; ++i) {
    if (!isDigit(s[i])) return -1;
    v = v * 10 + (s[i] - '0');
  }
  return v;
}

bool isBlank(std::string_view text) {
  std::size_t pos = 0;
  // `decodeAt` advances `pos`, which is what ends the loop. Empty text counts as blank.
  while (pos < text.size())
    if (!text::isWhiteSpace(text::decodeAt(text, pos))) return false;
  return true;
}

// A parsed JSON number may be held as any of three kinds, so 1 and 1.0 both match, while the
// string "1" does not.
bool isOne(const boost::json::value* v) {
  if (v == nullptr) return false;
  if (v->is_int64()) return v->get_int64() == 1;
  if (v->is_uint64()) return v->get_uint64() == 1;
  return v->is_double() && v->get_double() == 1.0;
}

bool isTwo(const boost::json::value* v) {
  if (v == nullptr) return false;
  if (v->is_int64()) return v->get_int64() == 2;
  if (v->is_uint64()) return v->get_uint64() == 2;
  return v->is_double() && v->get_double() == 2.0;
}

// YYYY-MM-DDTHH:MM:SS.mmmZ naming a real moment.
bool isVersion1Instant(std::string_view s) {
  // The length is tested first, which keeps the fixed positions after it in range. The first ten
  // characters are left to `isValidDay`.
  if (s.size() != 24 || s[10] != 'T' || s[13] != ':' || s[16] != ':' || s[19] != '.' || s[23] != 'Z') return false;
  if (!isValidDay(s.substr(0, 10)) || digitsAt(s, 20, 3) < 0) return false;
  const int h = digitsAt(s, 11, 2), m = digitsAt(s, 14, 2), sec = digitsAt(s, 17, 2);
  // An hour of 24 is refused here, although `parseDateText` takes 24:00. Digits that could not be
  // read arrive as -1 and fail too.
  return h >= 0 && h <= 23 && m >= 0 && m <= 59 && sec >= 0 && sec <= 59;
}

// The wall-clock reading on this device of an instant, as YYYY-MM-DDTHH:MM:SS.
std::string deviceWallClock(double instant, const ZoneOffset& zone) {
  // The offset is in minutes, is added to UTC and is looked up for this very instant. With an
  // offset of 60, 09:30Z reads as 10:30.
  return formatLocal(instant + zone(instant) * kMillisPerMinute);
}

}  // namespace

// Takes a year, year-month or full date, optionally followed by `T`, hours and minutes, then
// seconds, a fraction and a zone. The result is in UTC milliseconds; NaN must be tested with
// `isnan`, as it equals nothing.
double parseDateText(std::string_view s, const ZoneOffset& zone) {
  constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
  const int year = digitsAt(s, 0, 4);
  if (year < 0) return kNaN;
  int month = 1, day = 1;
  std::size_t pos = 4;
  if (pos < s.size() && s[pos] == '-') {
    month = digitsAt(s, pos + 1, 2);
    pos += 3;
    if (pos < s.size() && s[pos] == '-') {
      day = digitsAt(s, pos + 1, 2);
      pos += 3;
    }
  }
  // Unreadable digits arrive as -1 and fail here. The month is tested before `daysInMonth` gets
  // it, and 2026-02-30 fails because that month has 28 days.
  if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month)) return kNaN;
  const double date = parseLocal(makeDay(year, month, day));
  if (pos == s.size()) return date;  // date-only forms are UTC
  if (s[pos] != 'T') return kNaN;
  const int h = digitsAt(s, pos + 1, 2);
  if (pos + 3 >= s.size() || s[pos + 3] != ':') return kNaN;
  const int m = digitsAt(s, pos + 4, 2);
  pos += 6;
  int sec = 0;
  double millis = 0;
  if (pos < s.size() && s[pos] == ':') {
    sec = digitsAt(s, pos + 1, 2);
    pos += 3;
    if (pos < s.size() && s[pos] == '.') {
      std::size_t end = pos + 1;
      while (end < s.size() && isDigit(s[end])) ++end;
      if (end == pos + 1) return kNaN;
      // Milliseconds from the first three digits; further digits are dropped.
      const std::string frac = std::string(s.substr(pos + 1, std::min<std::size_t>(3, end - pos - 1)));
      // Scales by the number of digits kept: `.5` gives 5 × 100 = 500, and `.1239` keeps 123 × 1 =
      // 123.
      millis = std::stod(frac) * std::pow(10.0, 3 - static_cast<double>(frac.size()));
      pos = end;
    }
  }
  // Catches the -1 of any time part read above. Hour 24 passes only as exactly 24:00, so
  // 2026-01-31T24:00 means the start of 1 February.
  if (h < 0 || m < 0 || sec < 0 || m > 59 || sec > 59 || h > 24 || (h == 24 && (m > 0 || sec > 0 || millis > 0)))
    return kNaN;
  const double wall = date + ((h * 60.0 + m) * 60.0 + sec) * 1000.0 + millis;
  // The offset belongs to an instant that is not known yet. The inner call guesses it from the
  // wall time, and the outer one looks it up again at the corrected moment, which can differ near
  // a clock change. With a steady 60, 09:30 becomes 08:30.
  if (pos == s.size()) {
    // No zone: local time. Take the offset in force around that wall-clock moment.
    return wall - zone(wall - zone(wall) * kMillisPerMinute) * kMillisPerMinute;
  }
  if (s[pos] == 'Z' && pos + 1 == s.size()) return wall;
  if ((s[pos] == '+' || s[pos] == '-') && s.size() == pos + 6 && s[pos + 3] == ':') {
    const int oh = digitsAt(s, pos + 1, 2), om = digitsAt(s, pos + 4, 2);
    if (oh < 0 || om < 0 || oh > 23 || om > 59) return kNaN;
    const double offset = (oh * 60.0 + om) * kMillisPerMinute;
    // A plus sign means ahead of UTC, so the offset is taken off: 10:00+02:00 is 08:00 UTC.
    return s[pos] == '+' ? wall - offset : wall + offset;
  }
  return kNaN;
}

// Stops at the first failure and returns its message; no value means the document passed.
std::optional<std::string> checkVersion1(const boost::json::value& document, std::string_view kind) {
  const auto* doc = document.if_object();
  if (doc == nullptr || !isOne(doc->if_contains("version"))) return std::string(kInvalidVersion1Vault);
  const auto* items = doc->if_contains("items");
  if (items == nullptr || !items->is_array() || items->get_array().size() > kMaxVersion1Items)
    return std::string(kInvalidVersion1Vault);
  // Any zone reads a date-time the same way for the question "is it a date".
  const ZoneOffset utc = [](double) { return 0; };
  // The views point into `document`, which outlives this set, so no id is copied.
  std::unordered_set<std::string_view> seen;
  for (const auto& value : items->get_array()) {
    const auto* item = value.if_object();
    if (item == nullptr) return std::string(kInvalidVersion1Item);
    const auto* id = item->if_contains("id");
    const auto* done = item->if_contains("done");
    // The order matters: an id is inserted only once it is known to be a non-empty string, and a
    // failed insertion means a duplicate.
    if (id == nullptr || !id->is_string() || id->get_string().empty() ||
        !seen.insert(std::string_view(id->get_string())).second || done == nullptr || !done->is_bool())
      return std::string(kInvalidVersion1Item);
    // Each field must be present as a string, though it may be empty. Limits count UTF-16 units,
    // so a character outside the basic plane counts as two.
    static constexpr std::array<std::pair<std::string_view, std::size_t>, 6> kFields = {{
        {"title", 1000}, {"body", 500000}, {"date", 1000}, {"end", 1000}, {"folder", 1000}, {"updated", 1000}}};
    for (const auto& [name, limit] : kFields) {
      const auto* field = item->if_contains(name);
      if (field == nullptr || !field->is_string() || text::utf16Length(field->get_string()) > limit)
        return std::string(kInvalidVersion1Field);
    }
    // `at` and `get_string` need no test here, since the loop above has proved these fields.
    if (isBlank(item->at("title").get_string()) || std::isnan(parseDateText(item->at("updated").get_string(), utc)))
      return std::string(kInvalidVersion1Item);
    if (kind == "calendar") {
      std::string_view date = item->at("date").get_string();
      std::string_view end = item->at("end").get_string();
      // Both texts have the same fixed-width UTC form once checked, so comparing them as text
      // compares them in time. Equal times are refused.
      if (!isVersion1Instant(date) || !isVersion1Instant(end) || !(end > date))
        return std::string(kInvalidVersion1Time);
    }
  }
  return std::nullopt;
}

OrMessage<boost::json::object> toVersion2(const boost::json::value& document, std::string_view kind,
                                          const ZoneOffset& zone) {
  using Result = OrMessage<boost::json::object>;
  if (const auto* doc = document.if_object(); doc != nullptr && isTwo(doc->if_contains("version"))) {
    if (auto failure = checkVaultDocument(document)) return Result::refuse(*failure);
    return *doc;
  }
  if (auto failure = checkVersion1(document, kind)) return Result::refuse(*failure);
  // Only the calendar's version-1 items are events this product can carry over.
  if (kind != "calendar") return Result::refuse(kInvalidVersion1Vault);

  boost::json::array recs;
  for (auto& record : newVault()) recs.push_back(std::move(record));
  for (const auto& value : document.at("items").get_array()) {
    const auto& item = value.get_object();
    auto text = [&](std::string_view key) { return std::string_view(item.at(key).get_string()); };
    const std::string oldId(text("id"));
    // This one timestamp fills both `created` and `updated`.
    const std::string updated = deviceWallClock(parseDateText(text("updated"), zone), zone);
    // Events keep hours and minutes; their seconds become 00 like every stored event time.
    auto eventTime = [&](std::string_view instant) {
      // The first 16 characters run up to the minutes: with an offset of 60, 09:30:45Z reads
      // 10:30:45 and is stored as 10:30:00.
      return deviceWallClock(parseDateText(instant, zone), zone).substr(0, 16) + ":00";
    };
    boost::json::object time{{"start", eventTime(text("date"))},
                             {"end", eventTime(text("end"))},
                             {"allDay", false},
                             {"source", kLocalSource},
                             {"calendar", "Personal"}};
    // An empty body leaves `description` out instead of storing an empty one.
    if (!text("body").empty()) time["description"] = text("body");
    // Ids stay distinct because duplicates were refused earlier. The id also ends the slug, so two
    // items with the same title and ids 7 and 8 end in `-7` and `-8`.
    recs.push_back(boost::json::object{{"id", "item:" + oldId},
                                       {"type", "item"},
                                       {"slug", slugify(text("title"), 60) + "-" + oldId},
                                       {"title", text("title")},
                                       {"aliases", boost::json::array()},
                                       {"archived", nullptr},
                                       {"created", updated},
                                       {"updated", updated},
                                       {"createdBy", "manual"},
                                       {"updatedBy", "manual"},
                                       {"time", std::move(time)}});
  }
  boost::json::object converted = emptyVaultDocument();
  converted["recs"] = std::move(recs);
  // Old ids and titles were never held to version-2 rules, so one record that breaks them refuses
  // the whole conversion.
  if (auto failure = checkVaultDocument(converted)) return Result::refuse(*failure);
  return converted;
}

}  // namespace vemo
