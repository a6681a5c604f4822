#pragma once
// Argument readers shared by the calendar calls over given records (calendar_calls.cpp) and
// over the open session (calendar_session_calls.cpp), so both read a query the same way:
//
//   EventSearch search = eventSearchArg(args);   // {query, calendar?, range?: {first, last}}
//   auto rows = readIcs(text, records, rowIdsFromHex(args));
#include "core/calendar/free_windows.hpp"
#include "core/calendar/ics_review.hpp"
#include "core/calendar/search_events.hpp"
#include "core/wasm/call_table.hpp"

#include <boost/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vemo::calendar_args {

inline boost::json::value error(std::string_view message) { return boost::json::object{{"error", message}}; }

template <class T>
boost::json::array jsonList(const std::vector<T>& items) {
  boost::json::array out;
  out.reserve(items.size());
  for (const auto& item : items) out.push_back(toJson(item));
  return out;
}

inline std::optional<std::string_view> optionalString(const boost::json::object& args, std::string_view name) {
  const auto* v = args.if_contains(name);
  if (v == nullptr || v->is_null()) return std::nullopt;
  if (!v->is_string()) throw calls::BadArguments("argument " + std::string(name) + " must be a string");
  return std::string_view(v->get_string());
}

inline std::size_t countArg(const boost::json::object& args, std::string_view name) {
  const double n = calls::numberArg(args, name);
  if (!std::isfinite(n) || n < 0 || n > 1e6) throw calls::BadArguments("argument " + std::string(name) + " must be a count");
  return static_cast<std::size_t>(n);
}

// {query, calendar?, range?: {first, last}}
inline EventSearch eventSearchArg(const boost::json::object& args) {
  EventSearch search{std::string(calls::stringArg(args, "query")), std::nullopt, std::nullopt};
  if (auto calendar = optionalString(args, "calendar")) search.calendar = std::string(*calendar);
  if (const auto* range = args.if_contains("range"); range != nullptr && !range->is_null()) {
    if (!range->is_object()) throw calls::BadArguments("argument range must be {first, last}");
    search.range = DayRange{std::string(calls::stringArg(range->get_object(), "first")),
                            std::string(calls::stringArg(range->get_object(), "last"))};
  }
  return search;
}

// {calendars: [id…], day, from, until, minimum}
inline FreeWindowQuery freeWindowQueryArg(const boost::json::object& args) {
  FreeWindowQuery q;
  for (const auto& id : calls::arrayArg(args, "calendars")) {
    if (!id.is_string()) throw calls::BadArguments("calendars must be strings");
    q.calendars.emplace(id.get_string());
  }
  q.day = std::string(calls::stringArg(args, "day"));
  q.from = std::string(calls::stringArg(args, "from"));
  q.until = std::string(calls::stringArg(args, "until"));
  q.minimum = calls::numberArg(args, "minimum");
  return q;
}

// `random`: hex text of 16 bytes per imported event (the page's crypto.getRandomValues), read
// into the row id of each event in turn; rows whose bytes are missing count them as 0.
class RowIdsFromHex {
 public:
  explicit RowIdsFromHex(const boost::json::object& args) {
    const std::string_view hex = args.contains("random") ? calls::stringArg(args, "random") : std::string_view();
    bytes_.reserve(hex.size() / 2);
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
      bytes_.push_back(static_cast<std::uint8_t>(nibble(hex[i]) * 16 + nibble(hex[i + 1])));
    }
  }

  auto operator()(std::size_t k) const {
    const std::size_t at = std::min(bytes_.size(), k * 16);
    return rowIdFromBytes(std::span<const std::uint8_t>(bytes_).subspan(at, std::min<std::size_t>(16, bytes_.size() - at)));
  }

 private:
  static int nibble(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    throw calls::BadArguments("argument random must be hex text");
  }

  std::vector<std::uint8_t> bytes_;
};

}  // namespace vemo::calendar_args
