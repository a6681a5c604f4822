/*
 * Works out which occurrences of a series an edit reaches, and sums them up for display.
 * `seriesMembers` picks the records by scope, and `seriesScopeFacts` counts over that same
 * selection, so the figures match what the scope covers.
 */
#include "core/calendar/series_members.hpp"

#include "core/calendar/repeat_rule.hpp"

namespace vemo {

OrMessage<std::vector<RecordPtr>> seriesMembers(std::span<const RecordPtr> records, const RecordPtr& record,
                                                std::string_view scope) {
  using Members = OrMessage<std::vector<RecordPtr>>;
  // Checked before the series is read, so an unknown scope is refused even for an event that does
  // not repeat.
  if (scope != "one" && scope != "future" && scope != "all") return Members::refuse(kChooseScope);
  auto own = seriesOfRecord(record->fields());
  // Returns the record as it is, even if it is marked cancelled.
  if (!own || scope == "one") return std::vector<RecordPtr>{record};
  std::vector<RecordPtr> members;
  for (const auto& r : records) {
    auto m = seriesOfRecord(r->fields());
    if (!m || m->series != own->series || m->cancelled) continue;
    // "Future" goes by index and not by date, so an occurrence moved to another day keeps its
    // place.
    if (scope == "future" && m->index < own->index) continue;
    members.push_back(r);
  }
  return members;
}

namespace {

// The day part of a record's stored start ("" without one).
std::string_view startDayOf(const Record& record) {
  const auto* time = record.fields().if_contains("time");
  if (time == nullptr || !time->is_object()) return {};
  const auto* start = time->get_object().if_contains("start");
  if (start == nullptr || !start->is_string()) return {};
  return std::string_view(start->get_string()).substr(0, 10);
}

}  // namespace

OrMessage<std::optional<SeriesScopeFacts>> seriesScopeFacts(std::span<const RecordPtr> records, const RecordPtr& record,
                                                            std::string_view scope, std::string_view today) {
  using Facts = OrMessage<std::optional<SeriesScopeFacts>>;
  auto members = seriesMembers(records, record, scope);
  if (!members.ok()) return Facts::refuse(members.message());
  auto own = seriesOfRecord(record->fields());
  // An empty optional inside a successful result, which callers must tell apart from a refusal.
  if (!own) return std::optional<SeriesScopeFacts>();
  SeriesScopeFacts facts{.frequency = own->rule.frequency, .index = own->index, .exception = own->exception};
  for (const auto& member : members.value()) {
    facts.affected += 1;
    auto m = seriesOfRecord(member->fields());
    if (m && m->exception) facts.exceptions += 1;
    // Strictly before, so an occurrence that starts today is not past.
    if (startDayOf(*member) < today) facts.past += 1;
  }
  return std::optional<SeriesScopeFacts>(facts);
}

}  // namespace vemo
