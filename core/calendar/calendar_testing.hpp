/*
 * Makes event records directly, without a vault session. event() builds a local event, and with()
 * and withTime() derive changed copies from it, leaving the original record as it was.
 */
#pragma once
// Event records for the calendar tests.
#include "core/records/state/record.hpp"

#include <boost/json.hpp>

#include <string>
#include <string_view>

namespace vemo::testing_calendar {

// The slug is what follows the five characters of "item:", so a shorter id throws. allDay is taken
// as given and not worked out from the start.
inline RecordPtr event(std::string_view id, std::string_view title, std::string_view start, std::string_view end,
                       std::string_view calendar = "Personal", bool allDay = false) {
  return makeRecord(boost::json::object{
      {"id", id},
      {"type", "item"},
      {"slug", id.substr(5)},
      {"title", title},
      {"time", boost::json::object{{"start", start}, {"end", end}, {"allDay", allDay}, {"source", "atrium"},
                                   {"calendar", calendar}}}});
}

// The record with `extra` members merged over its own (objects replace whole members).
inline RecordPtr with(const RecordPtr& record, const boost::json::object& extra) {
  boost::json::object fields = record->fields();
  for (const auto& [k, v] : extra) fields[k] = v;
  return makeRecord(std::move(fields));
}

// Merges inside the time object, so members not named in extra survive, whereas with() would
// replace the whole time. A record without a time object makes as_object throw.
inline RecordPtr withTime(const RecordPtr& record, const boost::json::object& extra) {
  boost::json::object fields = record->fields();
  auto& time = fields["time"].as_object();
  for (const auto& [k, v] : extra) time[k] = v;
  return makeRecord(std::move(fields));
}

}  // namespace vemo::testing_calendar
