#pragma once
// JSON forms of the time values, as the page's calls and the `vemo` tool give them. Keys appear
// in a fixed order and absent values are left out:
//
//   {"title":"drinks","start":"2026-02-05T19:00","end":"2026-02-05T20:00","allDay":false,
//    "location":"","offsets":[],"defaultTime":false}
#include "core/time/event_text.hpp"
#include "core/time/event_time.hpp"
#include "core/time/quick_add.hpp"

#include <boost/json/value.hpp>

#include <optional>

namespace vemo {

boost::json::object toJson(const QuickAdd& q);
boost::json::object toJson(const EventTextResult& r);
boost::json::object toJson(const EventTime& t);

// Reads the `time` object of an event; none when start, end or allDay have the wrong type.
std::optional<EventTime> eventTimeFromJson(const boost::json::value& v);

// A lookup over plain data: {"tags": {tag: id}, "handles": {handle: id},
// "persons": [{"id", "title", "handle"}]}. Used by the tool, the page's calls and tests until
// the vault state answers these questions itself.
class JsonQuickAddLookup : public QuickAddLookup {
 public:
  explicit JsonQuickAddLookup(const boost::json::object& vault);
  std::optional<std::string> contextByTag(std::string_view tag) const override;
  std::optional<std::string> personByHandle(std::string_view handle) const override;
  std::vector<QuickAddPerson> suggestablePersons() const override;

 private:
  boost::json::object vault_;
};

}  // namespace vemo
