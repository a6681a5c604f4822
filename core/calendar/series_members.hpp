#pragma once
// The occurrences a series edit reaches.
//
//   seriesMembers(records, occurrence3, "future")   // occurrences 3, 4, … that are not cancelled
//   seriesMembers(records, occurrence3, "one")      // occurrence 3 alone
//   seriesMembers(records, plainEvent, "all")       // the event alone
#include "core/records/state/record.hpp"
#include "core/time/or_message.hpp"

#include <span>
#include <string_view>
#include <vector>

namespace vemo {

inline constexpr std::string_view kChooseScope = "Choose which events to change.";

// `records` are the vault's records in order (only those with a `time` are looked at).
OrMessage<std::vector<RecordPtr>> seriesMembers(std::span<const RecordPtr> records, const RecordPtr& record,
                                                std::string_view scope);

}  // namespace vemo
