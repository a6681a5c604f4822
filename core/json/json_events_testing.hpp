#pragma once
// The events of a JSON text as one comparable log, read by the whole-buffer reader and by
// Boost's parser, for the reader's tests and fuzz target:
//
//   auto ours = readerEvents(R"({"a":[1,"x"]})");   // "{ k1:a [ i:1 s1:x ]2 }1"
//   auto boost = boostEvents(R"({"a":[1,"x"]})");
//   eventsAgree(*ours, *boost)                        // true
//
// Keys and strings are logged with their byte length, so any byte in them is unambiguous. A
// number the reader leaves to Boost logs "x"; Boost's own int64 logs "i:v" and any other number "x".
#include "core/json/json_events.hpp"

#include <boost/json/basic_parser_impl.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vemo::testing {

class EventLog {
 public:
  static constexpr std::size_t max_object_size = std::size_t(-1);
  static constexpr std::size_t max_array_size = std::size_t(-1);
  static constexpr std::size_t max_key_size = std::size_t(-1);
  static constexpr std::size_t max_string_size = std::size_t(-1);

  explicit EventLog(bool inexactAllowed = true) : inexactAllowed_(inexactAllowed) {}

  std::string log;

  bool on_document_begin(boost::system::error_code&) { return true; }
  bool on_document_end(boost::system::error_code&) { return true; }
  bool on_object_begin(boost::system::error_code&) { return add("{"); }
  bool on_object_end(std::size_t n, boost::system::error_code&) { return add("}" + std::to_string(n)); }
  bool on_array_begin(boost::system::error_code&) { return add("["); }
  bool on_array_end(std::size_t n, boost::system::error_code&) { return add("]" + std::to_string(n)); }
  bool on_key_part(boost::json::string_view s, std::size_t, boost::system::error_code&) {
    return piece(s);
  }
  bool on_key(boost::json::string_view s, std::size_t, boost::system::error_code&) { return text("k", s); }
  bool on_string_part(boost::json::string_view s, std::size_t, boost::system::error_code&) {
    return piece(s);
  }
  bool on_string(boost::json::string_view s, std::size_t, boost::system::error_code&) { return text("s", s); }
  bool on_number_part(boost::json::string_view, boost::system::error_code&) { return true; }
  bool on_int64(std::int64_t i, boost::json::string_view, boost::system::error_code&) {
    return add("i:" + std::to_string(i));
  }
  bool on_uint64(std::uint64_t, boost::json::string_view, boost::system::error_code&) { return add("x"); }
  bool on_double(double, boost::json::string_view, boost::system::error_code&) { return add("x"); }
  bool on_bool(bool b, boost::system::error_code&) { return add(b ? "t" : "f"); }
  bool on_null(boost::system::error_code&) { return add("n"); }
  bool on_comment_part(boost::json::string_view, boost::system::error_code&) { return true; }
  bool on_comment(boost::json::string_view, boost::system::error_code&) { return true; }
  bool on_inexact_number() { return inexactAllowed_ && add("x"); }

 private:
  bool add(const std::string& event) {
    if (!log.empty()) log += ' ';
    log += event;
    return true;
  }
  bool piece(boost::json::string_view s) {
    pieces_.append(s.data(), s.size());
    return true;
  }
  bool text(std::string_view kind, boost::json::string_view last) {
    pieces_.append(last.data(), last.size());
    add(std::string(kind) + std::to_string(pieces_.size()) + ":" + pieces_);
    pieces_.clear();
    return true;
  }

  bool inexactAllowed_;
  std::string pieces_;
};

inline constexpr std::size_t kEventsDepth = 64;

// The reader's log, or nothing when it gave up.
inline std::optional<std::string> readerEvents(std::string_view json, bool inexactAllowed = true) {
  EventLog log(inexactAllowed);
  if (!readJsonEvents(json, log, kEventsDepth)) return std::nullopt;
  return log.log;
}

// Boost's log (default options), or nothing when it refused the text.
inline std::optional<std::string> boostEvents(std::string_view json) {
  boost::json::parse_options options;
  options.max_depth = kEventsDepth;
  boost::json::basic_parser<EventLog> parser(options);
  boost::system::error_code ec;
  std::size_t used = parser.write_some(false, json.data(), json.size(), ec);
  if (ec || used != json.size()) return std::nullopt;
  return parser.handler().log;
}

// Whether the logs say the same, where the reader's "x" may stand for any number of Boost's.
inline bool eventsAgree(std::string_view ours, std::string_view boost) {
  // Strings hold spaces, so the logs are walked event by event, skipping each text by its length.
  auto next = [](std::string_view& log) {
    std::size_t end = log.find(' ');
    if ((log.starts_with('k') || log.starts_with('s')) && log.size() > 1) {
      std::size_t colon = log.find(':');
      std::size_t length = std::stoul(std::string(log.substr(1, colon - 1)));
      end = colon + 1 + length;
    }
    std::string_view event = log.substr(0, end);
    log.remove_prefix(std::min(log.size(), end == std::string_view::npos ? log.size() : end + 1));
    return event;
  };
  while (!ours.empty() && !boost.empty()) {
    std::string_view a = next(ours);
    std::string_view b = next(boost);
    if (a != b && !(a == "x" && (b == "x" || b.starts_with("i:")))) return false;
  }
  return ours.empty() && boost.empty();
}

}  // namespace vemo::testing
