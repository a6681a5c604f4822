#pragma once
// Where an event comes from. An event made on this device has the source `atrium` and can be
// changed here; every other source (a calendar feed such as Google Calendar, an imported file,
// seeded examples) owns its events, and this device only shows them.
//
//   isFeedTime({"start": …, "source": "google"})   == true
//   isFeedTime({"start": …, "source": "atrium"})   == false
#include <boost/json/object.hpp>

#include <string_view>

namespace vemo {

// The `source` of an event made on this device.
inline constexpr std::string_view kLocalSource = "atrium";

// The refusal of a change that only the event's source may make.
inline constexpr std::string_view kFeedEventRefusal = "This event comes from Google Calendar. Change it there.";

// Whether an event's stored `time` object comes from elsewhere: its `source` is not the local
// one (a missing source counts as elsewhere; the record check requires one).
inline bool isFeedTime(const boost::json::object& time) {
  const auto* source = time.if_contains("source");
  return source == nullptr || !source->is_string() || source->get_string() != kLocalSource;
}

}  // namespace vemo
