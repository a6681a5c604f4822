#include "core/calendar/series_members.hpp"

#include "core/calendar/repeat_rule.hpp"

namespace vemo {

OrMessage<std::vector<RecordPtr>> seriesMembers(std::span<const RecordPtr> records, const RecordPtr& record,
                                                std::string_view scope) {
  using Members = OrMessage<std::vector<RecordPtr>>;
  if (scope != "one" && scope != "future" && scope != "all") return Members::refuse(kChooseScope);
  auto own = seriesOfRecord(record->fields());
  if (!own || scope == "one") return std::vector<RecordPtr>{record};
  std::vector<RecordPtr> members;
  for (const auto& r : records) {
    auto m = seriesOfRecord(r->fields());
    if (!m || m->series != own->series || m->cancelled) continue;
    if (scope == "future" && m->index < own->index) continue;
    members.push_back(r);
  }
  return members;
}

}  // namespace vemo
