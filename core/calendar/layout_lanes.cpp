/*
 * Places a day's entries in one sweep by start time, giving each the first free lane. A cluster's
 * lane count is known only once it ends, so it is written back into the cluster's blocks then.
 */
#include "core/calendar/layout_lanes.hpp"

#include "core/time/date_values.hpp"

#include <algorithm>

namespace vemo {

std::vector<LayoutBlock> layoutLanes(std::span<const DayEntry> entries) {
  struct Placed {
    const DayEntry* entry;
    int s;
    int e;
  };
  std::vector<Placed> placed;
  placed.reserve(entries.size());
  for (const auto& entry : entries) {
    if (!entry.start) continue;
    const int s = minutesOf(*entry.start);
    const int end = entry.end ? minutesOf(*entry.end) : s;
    // An entry with no end, or one before its start, also gets the minimum length.
    placed.push_back({&entry, s, std::max(s + kMinimumLayoutMinutes, end)});
  }
  std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
    return a.s != b.s ? a.s < b.s : a.e > b.e;
  });

  std::vector<LayoutBlock> blocks;
  blocks.reserve(placed.size());
  std::vector<int> laneEnds;
  std::size_t clusterStart = 0;
  int clusterEnd = 0;
  auto closeCluster = [&] {
    const int lanes = static_cast<int>(laneEnds.size());
    for (std::size_t i = clusterStart; i < blocks.size(); ++i) blocks[i].lanes = lanes;
    laneEnds.clear();
    clusterStart = blocks.size();
  };
  for (const auto& p : placed) {
    // Touching is not overlapping: an entry at 10:00 opens a new cluster when the previous one
    // ends at 10:00.
    if (!blocks.empty() && p.s >= clusterEnd) closeCluster();
    if (blocks.size() == clusterStart) clusterEnd = p.e;
    clusterEnd = std::max(clusterEnd, p.e);
    int lane = 0;
    while (lane < static_cast<int>(laneEnds.size()) && laneEnds[lane] > p.s) ++lane;
    if (lane == static_cast<int>(laneEnds.size())) laneEnds.push_back(p.e);
    else laneEnds[lane] = p.e;
    // The lane count of 1 is provisional until closeCluster replaces it.
    blocks.push_back(LayoutBlock{*p.entry, p.s, p.e - p.s, lane, 1});
  }
  // No later entry closes the last cluster, so it is done here.
  closeCluster();
  return blocks;
}

boost::json::object toJson(const LayoutBlock& block) {
  return boost::json::object{{"item", toJson(block.item)}, {"top", block.top}, {"height", block.height},
                             {"lane", block.lane}, {"lanes", block.lanes}};
}

}  // namespace vemo
