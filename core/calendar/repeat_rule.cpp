/*
 * Reads and writes repeat rules and finds the series an event belongs to. readRepeatRule refuses a
 * rule as soon as one field fails its check, and toJson writes a valid rule back in a form it
 * accepts. seriesOfRecord takes the recurrence text from a record and hands it to seriesOf, which
 * checks the marker, identity, index and flags and reads the embedded rule with readRepeatRule. A
 * bad rule is refused with a message, while a bad membership simply gives none.
 */
#include "core/calendar/repeat_rule.hpp"

#include "core/calendar/json_read.hpp"
#include "core/time/date_values.hpp"

#include <boost/json/parse.hpp>

#include <algorithm>

namespace vemo {
namespace {

using calendar_json::wholeNumber;

bool isFrequency(std::string_view f) {
  return f == "daily" || f == "weekly" || f == "monthly" || f == "yearly";
}

// `item:` followed by 1–180 characters that are not white space.
bool isSeriesIdentity(std::string_view id) {
  if (!id.starts_with("item:")) return false;
  std::string_view rest = id.substr(5);
  if (rest.empty()) return false;
  std::size_t chars = 0;
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(rest[i]);
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') return false;
    // No-break and other Unicode spaces that can appear in pasted text.
    if (rest.substr(i).starts_with("\xC2\xA0") || rest.substr(i).starts_with("\xE2\x80\xAF") ||
        rest.substr(i).starts_with("\xE3\x80\x80") || rest.substr(i).starts_with("\xEF\xBB\xBF"))
      return false;
    // UTF-8 continuation bytes have the form 10xxxxxx and are not counted, so é is two bytes but
    // one character towards the limit of 180.
    if ((c & 0xC0) != 0x80) ++chars;
  }
  return chars <= 180;
}

}  // namespace

OrMessage<RepeatRule> readRepeatRule(const boost::json::value& value) {
  auto refuse = [] { return OrMessage<RepeatRule>::refuse(kInvalidRepeatRule); };
  if (!value.is_object()) return refuse();
  const auto& o = value.get_object();
  RepeatRule rule;
  const auto* frequency = o.if_contains("frequency");
  if (frequency == nullptr || !frequency->is_string() || !isFrequency(frequency->get_string()))
    return refuse();
  rule.frequency = std::string(frequency->get_string());
  auto interval = wholeNumber(o.if_contains("interval"));
  if (!interval || *interval < 1 || *interval > 99) return refuse();
  rule.interval = static_cast<int>(*interval);
  // null counts as not given. contains must come first because at throws on a missing key.
  const bool hasCount = o.contains("count") && !o.at("count").is_null();
  const bool hasUntil = o.contains("until") && !o.at("until").is_null();
  // Equal flags mean that both ends or neither were given. Past this line exactly one is set, so
  // the else branch below can rely on until.
  if (hasCount == hasUntil) return refuse();
  if (hasCount) {
    auto count = wholeNumber(o.if_contains("count"));
    if (!count || *count < 1 || *count > 366) return refuse();
    rule.count = static_cast<int>(*count);
  } else {
    const auto& until = o.at("until");
    if (!until.is_string() || !isValidDay(until.get_string())) return refuse();
    rule.until = std::string(until.get_string());
  }
  if (const auto* weekdays = o.if_contains("weekdays"); weekdays != nullptr && !weekdays->is_null()) {
    // An absent or null list leaves weekdays empty, but a list that is present must name at least
    // one day.
    if (!weekdays->is_array() || weekdays->get_array().empty()) return refuse();
    for (const auto& d : weekdays->get_array()) {
      auto day = wholeNumber(&d);
      if (!day || *day < 0 || *day > 6) return refuse();
      // Order and repeats are kept as given, so [4,1] and [1,4] make rules that compare unequal.
      rule.weekdays.push_back(static_cast<int>(*day));
    }
  }
  return rule;
}

boost::json::object toJson(const RepeatRule& rule) {
  boost::json::object o{{"frequency", rule.frequency}, {"interval", rule.interval}};
  if (rule.count) o["count"] = *rule.count;
  if (rule.until) o["until"] = *rule.until;
  // An empty list is left out, because readRepeatRule would refuse it on the way back.
  if (!rule.weekdays.empty()) {
    boost::json::array days;
    for (int d : rule.weekdays) days.push_back(d);
    o["weekdays"] = std::move(days);
  }
  return o;
}

std::optional<SeriesMembership> seriesOf(std::string_view text) {
  // Text that does not open with a brace is turned away without parsing, even if only white space
  // comes before it.
  if (text.empty() || text.front() != '{') return std::nullopt;
  boost::system::error_code ec;
  boost::json::parse_options options;
  // Bounds the nesting, so deeper text ends as a parse error.
  options.max_depth = 16;
  // With an error code, malformed text is reported through ec instead of being thrown, which keeps
  // the result a plain none.
  boost::json::value v = boost::json::parse(text, ec, {}, options);
  if (ec || !v.is_object()) return std::nullopt;
  const auto& o = v.get_object();
  auto mark = wholeNumber(o.if_contains("plumeSeries"));
  if (!mark || *mark != 1) return std::nullopt;
  SeriesMembership m;
  const auto* series = o.if_contains("series");
  if (series == nullptr || !series->is_string() || !isSeriesIdentity(series->get_string()))
    return std::nullopt;
  m.series = std::string(series->get_string());
  auto index = wholeNumber(o.if_contains("index"));
  // Counting starts at 0, so the longest series of 366 occurrences ends at index 365.
  if (!index || *index < 0 || *index > 365) return std::nullopt;
  m.index = static_cast<int>(*index);
  // A missing flag stays false, but one that is not a boolean voids the whole membership.
  for (auto [key, flag] : {std::pair{"exception", &m.exception}, std::pair{"cancelled", &m.cancelled}}) {
    if (const auto* b = o.if_contains(key)) {
      if (!b->is_bool()) return std::nullopt;
      *flag = b->get_bool();
    }
  }
  const auto* rule = o.if_contains("rule");
  if (rule == nullptr) return std::nullopt;
  auto read = readRepeatRule(*rule);
  if (!read.ok()) return std::nullopt;
  m.rule = std::move(read.value());
  return m;
}

std::optional<SeriesMembership> seriesOfRecord(const boost::json::object& record) {
  const auto* time = calendar_json::objectMember(record, "time");
  if (time == nullptr) return std::nullopt;
  std::string_view text = calendar_json::stringMember(*time, "recurrence");
  // Cheap rejection: most events repeat nothing.
  if (text.find("plumeSeries") == std::string_view::npos) return std::nullopt;
  return seriesOf(text);
}

std::string occurrenceId(std::string_view series, int index) {
  std::string id(series);
  // Index 0 is the series identity itself; item:abc with index 3 gives item:abc-r3.
  if (index >= 1) id += "-r" + std::to_string(index);
  return id;
}

}  // namespace vemo
