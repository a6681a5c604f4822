/*
 * Works out which reminder entries are due, showing or late for a given state and time. Two lists
 * are memoised on the state: the owners, and built from them the entries that may fire, which
 * dueReminders cuts at now. isShowing and isLate judge a single entry without those lists. Moments
 * are compared as text, so they must share one fixed-width form for text order to be time order.
 */
#include "core/reminders/due_reminders.hpp"

#include "core/time/date_values.hpp"

#include <algorithm>

namespace vemo {
namespace {

struct Pending {
  RecordPtr record;
  // Positions in the owners list and in the record's own entries; dueReminders uses them to undo
  // the sort by moment.
  std::size_t owner = 0, entry = 0;
  std::string key;
  std::string moment;
};

bool canFire(const Record& record, const ReminderEntry& entry) {
  return !isDoneTodo(record) && !isArchived(record) && !entry.handled && !entry.waiting;
}

// Entries that may fire on this state, sorted by moment.
const std::vector<Pending>& pending(const VaultState& state) {
  return state.memo<std::vector<Pending>>("reminders:pending", [&] {
    std::vector<Pending> out;
    const RecordList& owners = reminderOwners(state);
    for (std::size_t o = 0; o < owners.size(); ++o) {
      const RecordPtr& r = owners[o];
      // canFire repeats this test; making it here avoids reading the entries of an owner that
      // cannot fire.
      if (isDoneTodo(*r) || isArchived(*r)) continue;
      const auto entries = remindersOf(*r);
      for (std::size_t i = 0; i < entries.size(); ++i) {
        const ReminderEntry& e = entries[i];
        if (!canFire(*r, e)) continue;
        auto moment = reminderMoment(*r, e);
        if (!moment) continue;
        // Equal counts as already fired: moment 09:45:00 with fired 09:45:00 stays out.
        if (e.fired && *moment <= completeMoment(*e.fired)) continue;
        out.push_back({r, o, i, e.key, std::move(*moment)});
      }
    }
    std::stable_sort(out.begin(), out.end(), [](const Pending& a, const Pending& b) { return a.moment < b.moment; });
    return out;
  });
}

}  // namespace

const RecordList& reminderOwners(const VaultState& state) {
  return state.memo<RecordList>("reminders:owners", [&] {
    RecordList owners;
    state.recs().forEach([&](std::string_view, const RecordPtr& r) {
      const auto* list = r->field("reminders");
      if (list && list->is_array() && !list->get_array().empty()) owners.push_back(r);
    });
    return owners;
  });
}

std::vector<DueReminder> dueReminders(const VaultState& state, std::string_view now) {
  const std::vector<Pending>& all = pending(state);
  const std::string cut = completeMoment(now);
  // upper_bound keeps moments equal to cut, so a 09:45:00 reminder is due at exactly 09:45:00.
  const auto end = std::upper_bound(all.begin(), all.end(), cut,
                                    [](const std::string& t, const Pending& p) { return t < p.moment; });
  std::vector<const Pending*> due;
  // Sorting pointers leaves the memoised list in moment order for the next call.
  for (auto it = all.begin(); it != end; ++it) due.push_back(&*it);
  std::sort(due.begin(), due.end(), [](const Pending* a, const Pending* b) {
    return a->owner != b->owner ? a->owner < b->owner : a->entry < b->entry;
  });
  std::vector<DueReminder> out;
  out.reserve(due.size());
  for (const Pending* p : due) out.push_back({p->record, p->key, p->moment});
  return out;
}

bool isShowing(const Record& record, const ReminderEntry& entry, std::string_view now) {
  if (!canFire(record, entry) || !entry.fired) return false;
  // Only the date parts are compared, so a firing later on the same day still passes.
  if (entry.fired->substr(0, 10) > now.substr(0, 10)) return false;
  return !(entry.snoozed && completeMoment(*entry.snoozed) > completeMoment(now));
}

bool isLate(const Record& record, const ReminderEntry& entry, std::string_view fired) {
  auto moment = reminderMoment(record, entry);
  if (!moment) return false;
  // Exactly two minutes is not yet late.
  return parseLocal(fired) - parseLocal(*moment) > kLateAfterMillis;
}

}  // namespace vemo
