#pragma once
// Side-by-side placement of one day's timed entries.
//
// Overlapping entries form a cluster; inside it each entry takes the first lane that is free
// at its start, and every entry of the cluster is told how many lanes the cluster opened.
// Entries shorter than 15 minutes are laid out as 15 minutes long:
//
//   09:00–10:00, 09:30–10:30, 10:00–11:00  →  lanes 0, 1, 0, each of 2
//   10:00–10:05                            →  top 600, height 15
#include "core/calendar/timeline.hpp"

#include <boost/json/object.hpp>

#include <span>
#include <vector>

namespace vemo {

inline constexpr int kMinimumLayoutMinutes = 15;

struct LayoutBlock {
  DayEntry item;
  int top = 0;     // start minute
  int height = 0;  // minutes
  int lane = 0;    // 0-based
  int lanes = 1;   // lanes of the overlap cluster
};

// Entries without a start are left out; blocks come in placement order (by start, longer first).
std::vector<LayoutBlock> layoutLanes(std::span<const DayEntry> entries);

// {"item": entry, "top", "height", "lane", "lanes"}
boost::json::object toJson(const LayoutBlock& block);

}  // namespace vemo
