#pragma once
// Free time windows of one day across chosen calendars (the local availability preview).
//
// Every event of a chosen calendar (hidden ones too) is busy from its start minus its `before`
// buffer to its end plus its `after` buffer; an all-day event blocks its days from midnight to
// midnight. The gaps inside the window that last at least the minimum are free:
//
//   freeWindows(records, {"Personal"}, "2026-02-03", "09:00", "17:00", 30)
//     with one event 10:00–11:00 and a 15-minute `before` buffer
//     → 09:00–09:45, 11:00–17:00
#include "core/records/state/record.hpp"
#include "core/time/or_message.hpp"

#include <boost/json/array.hpp>

#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

inline constexpr std::string_view kChooseWindow =
    "Choose a valid date, time range and duration (5–480 minutes).";
inline constexpr std::string_view kEndLaterSameDay = "End must be later on the same day.";
inline constexpr std::string_view kSelectCalendar = "Select at least one calendar.";

struct FreeWindow {
  std::string from;   // ClockTime
  std::string until;  // ClockTime

  bool operator==(const FreeWindow&) const = default;
};

struct FreeWindowQuery {
  std::set<std::string, std::less<>> calendars;
  std::string day;
  std::string from;
  std::string until;
  double minimum = 30;  // minutes, a whole number 5–480
};

OrMessage<std::vector<FreeWindow>> freeWindows(std::span<const RecordPtr> records, const FreeWindowQuery& query);

boost::json::array toJson(const std::vector<FreeWindow>& windows);

}  // namespace vemo
