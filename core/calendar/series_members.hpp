#pragma once
// The occurrences a series edit reaches.
//
//   seriesMembers(records, occurrence3, "future")   // occurrences 3, 4, … that are not cancelled
//   seriesMembers(records, occurrence3, "one")      // occurrence 3 alone
//   seriesMembers(records, plainEvent, "all")       // the event alone
//   seriesScopeFacts(records, occurrence3, "future", "2026-02-05")
//       // {frequency "daily", index 3, exception false, affected 2, exceptions 0, past 0}
#include "core/records/state/record.hpp"
#include "core/time/or_message.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vemo {

inline constexpr std::string_view kChooseScope = "Choose which events to change.";

// `records` are the vault's records in order (only those with a `time` are looked at).
OrMessage<std::vector<RecordPtr>> seriesMembers(std::span<const RecordPtr> records, const RecordPtr& record,
                                                std::string_view scope);

// What the event sheet says of an occurrence and of the edit scope chosen for it.
struct SeriesScopeFacts {
  std::string frequency;
  int index = 0;
  bool exception = false;
  int affected = 0;    // members the scope reaches
  int exceptions = 0;  // of those, occurrences edited on their own
  int past = 0;        // of those, occurrences starting before `today` (a Day)
};

// None for a record outside any series; a refusal for an unknown scope.
OrMessage<std::optional<SeriesScopeFacts>> seriesScopeFacts(std::span<const RecordPtr> records, const RecordPtr& record,
                                                            std::string_view scope, std::string_view today);

}  // namespace vemo
