#pragma once
// The calendars every calendar view reads: the stored catalogue (the settings record's
// `plumeCalendar`, or the default one calendar "Personal") followed by one implicit grey entry
// for every calendar an event names that the catalogue lacks.
//
//   CalendarCatalog c = effectiveCatalog(nullptr, records);
//   c.find("Personal")->color == "teal";
//   c.find("Work")->name == "Work"      // implicit: some event names "Work"
//   c.isVisible("Unknown")              // true: a missing calendar counts as visible
//
// The catalogue a vault stores has passed its validation; entries read here that lack an
// identity are skipped rather than trusted.
#include "core/records/state/record.hpp"
#include "core/records/state/vault_state.hpp"

#include <boost/json/value.hpp>

#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vemo {

inline constexpr std::string_view kPersonalCalendar = "Personal";

struct CalendarEntry {
  std::string id;
  std::string name;
  std::string color = "gray";
  bool visible = true;
  std::string sourceKind = "local";  // local or imported
};

class CalendarCatalog {
 public:
  CalendarCatalog() = default;
  CalendarCatalog(std::vector<CalendarEntry> calendars, std::string defaultId);

  const std::vector<CalendarEntry>& calendars() const { return calendars_; }
  const std::string& defaultId() const { return defaultId_; }
  const CalendarEntry* find(std::string_view id) const;
  // False only for an entry that exists and is hidden.
  bool isVisible(std::string_view id) const;
  // The entry's colour; a missing calendar is teal when it is Personal, else gray.
  std::string_view colorOf(std::string_view id) const;
  // The entry's name, else the identity itself.
  std::string_view nameOf(std::string_view id) const;
  // Appends an entry unless its identity exists.
  void add(CalendarEntry entry);

 private:
  std::vector<CalendarEntry> calendars_;
  std::string defaultId_ = std::string(kPersonalCalendar);
  std::unordered_map<std::string, std::size_t> index_;
};

CalendarCatalog defaultCatalog();

// `stored` is the settings record's `plumeCalendar` (null or absent for the default catalogue);
// `records` are scanned in order for `time.calendar` identities the catalogue lacks.
CalendarCatalog effectiveCatalog(const boost::json::value* stored, std::span<const RecordPtr> records);

// The effective catalogue of a state, computed once per state.
const CalendarCatalog& calendarCatalog(const VaultState& state);

}  // namespace vemo
